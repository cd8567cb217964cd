export function MainLayout({ name, version }: { name: string; version: string }) {
  return (
    <div className="main-layout">
      <header className="main-layout__header">
        <h1>{name}</h1>
        <span className="main-layout__version" data-testid="app-version">
          {version}
        </span>
      </header>
      <main className="main-layout__body">
        <p>Local-first eBay inventory management for the desktop</p>
      </main>
    </div>
  );
}
