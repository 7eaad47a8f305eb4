// The document's operations on what the panel link sends and reads: the station, the panel ports
// and default link, the key settings of the keypad types, the panel's identity and what an upload
// brings.
#include "app/project/docops.h"

namespace kes {

void DocOps::SetStation(std::uint8_t station)
{
    if (doc_.HmiUnitAddr == station)
        return;
    doc_.HmiUnitAddr = station;
    MarkEdited(DocChange::Settings);
}

void DocOps::SetPortProtocol(const PortProtocol& p)
{
    doc_.ComSetByte = p.ComSetByte;
    doc_.PortSlaveMode = p.PortSlaveMode;
    doc_.UseDefaultPort = p.UseDefaultPort;
    doc_.LinkIndex = p.LinkIndex;
    doc_.UseDefaultStation = p.UseDefaultStation;
    doc_.DefStation = p.DefStation;
    const LinkRewrite rw = p.Rewrite();
    for (const auto& page : doc_.PgDataList)
        RewritePageLinks(page->Data, rw);
    // The header of the image holds the system records: built again.
    doc_.ImageHeaderLen = 0;
    RewriteSystemLinks(doc_, rw);
    MarkEdited(DocChange::Settings | DocChange::PageRecords);
}

void DocOps::SetKeySettings(const KeySetData& keys)
{
    if (doc_.KeySetRec == keys)
        return;
    doc_.KeySetRec = keys;
    MarkEdited(DocChange::Settings);
}

void DocOps::TakePanelIdentity(std::int16_t model, std::uint32_t firmware)
{
    doc_.PanelFwVer = firmware;
    if (doc_.PanelModelIndex == model)
        return;
    doc_.PanelModelIndex = model;
    MarkEdited(DocChange::Models);
}

void DocOps::ReadFromPanel(DocChanges what, const std::function<void(ProjectDoc&)>& read)
{
    read(doc_);
    Announce(what);
}

} // namespace kes
