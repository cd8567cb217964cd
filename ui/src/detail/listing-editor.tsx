// The listing drawer's content: one listing's header, tabs and footer. It keeps the current tab
// and the typed photo address while the drawer stays open, also when another listing opens.
import * as RadixDialog from "@radix-ui/react-dialog";
import { useState } from "react";
import { listingDetail, type ListingDetail } from "../api/store-views";
import { Spinner } from "../kit/spinner";
import { errorWording } from "../kit/wording";
import { useStoreQuery } from "../state/use-store-query";
import { DetailHeader } from "./detail-header";
import { EditorFooter } from "./editor-footer";
import { EditorTabRow } from "./editor-tab-row";
import { panelId, tabId, type TabId } from "./editor-tabs";
import { EssentialsTab } from "./essentials-tab";
import { PhotosTab } from "./photos-tab";
import { RawDataTab } from "./raw-data-tab";
import { SpecificsTab } from "./specifics-tab";
import "./listing-editor.css";

const SLICES = ["listings", "changes"];
const MISSING = "This listing is no longer in this workspace.";

type TabContentProps = { tab: TabId; detail: ListingDetail; photoText: string; onPhotoTextChange(text: string): void };

function TabContent({ tab, detail, photoText, onPhotoTextChange }: TabContentProps) {
  if (tab === "photos") return <PhotosTab detail={detail} photoText={photoText} onPhotoTextChange={onPhotoTextChange} />;
  if (tab === "itemSpecifics") return <SpecificsTab detail={detail} />;
  if (tab === "rawData") return <RawDataTab detail={detail} />;
  return <EssentialsTab detail={detail} />;
}

export function ListingEditor({ listingId }: { listingId: string }) {
  const [tab, setTab] = useState<TabId>("essentials");
  const [photoText, setPhotoText] = useState("");
  const state = useStoreQuery(() => listingDetail(listingId), SLICES, [listingId]);
  if (state.kind === "loading") {
    return (
      <div className="listing-editor__message" role="status" aria-label="Loading listing">
        <Spinner size={16} />
      </div>
    );
  }
  if (state.kind === "failed" || !state.value) {
    return (
      <RadixDialog.Description className="listing-editor__message">
        {state.kind === "failed" ? errorWording(state.error) : MISSING}
      </RadixDialog.Description>
    );
  }
  const detail = state.value;
  return (
    <div className="listing-editor">
      <DetailHeader detail={detail} />
      <EditorTabRow detail={detail} current={tab} onSelect={setTab} />
      <div className="listing-editor__content" id={panelId} role="tabpanel" aria-labelledby={tabId(tab)}>
        <TabContent
          key={detail.listingId}
          tab={tab}
          detail={detail}
          photoText={photoText}
          onPhotoTextChange={setPhotoText}
        />
      </div>
      <EditorFooter detail={detail} />
    </div>
  );
}
