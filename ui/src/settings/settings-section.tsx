// One section of the Settings screen: a bordered panel with a caption strip (its icon and title)
// above its content. The anchor id lets other screens link to it.
import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";

type SettingsSectionProps = { id: string; title: string; icon: LucideIcon; children: ReactNode };

export function SettingsSection({ id, title, icon: Icon, children }: SettingsSectionProps) {
  const headingId = `${id}-title`;
  return (
    <section id={id} className="settings-section" aria-labelledby={headingId}>
      <h2 id={headingId} className="settings-section__title">
        <Icon size={13} aria-hidden="true" />
        {title}
      </h2>
      <div className="settings-section__body">{children}</div>
    </section>
  );
}
