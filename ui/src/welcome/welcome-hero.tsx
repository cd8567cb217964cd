// The welcome column's head: the mark, the name and what the program is for.
import { AppMark } from "../kit/app-mark";
import "./welcome-hero.css";

export function WelcomeHero() {
  return (
    <header className="welcome-hero">
      <div className="welcome-hero__brand">
        <span className="welcome-hero__tile" aria-hidden="true">
          <AppMark size={26} />
        </span>
        <h1 className="welcome-hero__name">Ozlyn</h1>
      </div>
      <p className="welcome-hero__tagline">
        Bulk-edit eBay listings <span className="welcome-hero__gradient">without fighting spreadsheets</span>.
      </p>
      <p className="welcome-hero__description">
        Import your Seller Hub export, make changes safely, review them, then generate the revision file you upload
        back to eBay.
      </p>
    </header>
  );
}
