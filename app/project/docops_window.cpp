// The document's operations on the main window's project life: the start's defaults, a close,
// a new project, what the link reads into it or builds of it, and the exit.
#include "app/project/docops.h"

#include "app/project/memimage.h"
#include "app/project/pagedata.h"
#include "app/project/pagesettings.h"

#include <array>
#include <utility>

namespace kes {

namespace {

// No project's link: the first one, the panel ports' settings as given, the default port and
// station, controller 87, the system records anew.
void TakeNoProjectLink(ProjectDoc& doc, std::array<std::uint8_t, 2> ports)
{
    // The ports array is copied whole: the start passes {4, 4} and a close passes {0, 0}.
    doc.ComSetByte = ports;
    doc.LinkIndex = 0;
    doc.UseDefaultPort = 1;
    doc.UseDefaultStation = 1;
    doc.MachineId = 87;
    doc.ResetSystemRecords();
}

} // namespace

// A null host leaves the document with no one to store the editors' work or show its messages.
void DocOps::ServeFrom(DocHost* host) { doc_.SetHost(host); }

// Nothing is announced and no flag is touched, so whatever listens later reads these values as its
// starting state.
void DocOps::TakeStartDefaults()
{
    doc_.OffsetList.clear();
    doc_.UserMenuOffsetList.clear();
    ResetMemoryImage(doc_);
    doc_.HasRtc = true;
    TakeNoProjectLink(doc_, {4, 4});
    doc_.PanelModelIndex = 0;
    doc_.PortSlaveMode = {0, 0};
    doc_.PgDataList.clear();
    doc_.RecentFiles.clear();
    doc_.ImagePgDataList.clear();
    doc_.MsgTable.clear();
    // A fresh empty record replaces any held one, so StartScreenData is non-null after the start.
    doc_.StartScreenData = std::make_unique<PgDataStr>();
    doc_.PortInternalCode = 0;
    doc_.DefaultZoom = 4;
}

void DocOps::SetProgramFolders(std::string appDir, std::string configDir, std::string dataDir)
{
    doc_.AppDir = std::move(appDir);
    doc_.ConfigDir = std::move(configDir);
    doc_.DataDir = std::move(dataDir);
}

void DocOps::SetProjectVersion(std::uint32_t version) { doc_.PrjVersion = version; }

void DocOps::CloseProject()
{
    doc_.PgDataList.clear();
    doc_.ImagePgDataList.clear();
    // The record is kept and only its bytes go. The null check covers a document that LetGoAtExit
    // reset.
    if (doc_.StartScreenData)
        doc_.StartScreenData->Data.clear();
    doc_.KeptTitles = {};
    doc_.KeptStartScreen = {};
    TakeNoProjectLink(doc_, {0, 0});
    // The flags are set directly rather than through MarkUnmodified, so the single Announce below
    // carries Flags with the rest; Compiled keeps its value.
    doc_.Opened = 0;
    doc_.Modified = 0;
    Announce(kWholeProject | DocChange::Flags);
}

void DocOps::CloseKeypadProject()
{
    // The page list, the link, the ports and the system records are left as they are; only the
    // menu screens, the controller and the two flags change.
    doc_.ImagePgDataList.clear();
    doc_.MachineId = 87;
    doc_.Opened = 0;
    doc_.Modified = 0;
    Announce(kWholeProject | DocChange::Flags);
}

void DocOps::UseFirstLink() { doc_.LinkIndex = 0; }

void DocOps::BeginNewProject()
{
    doc_.OffsetList.clear();
    // Neither step is announced; the new-project operations that follow tell the listeners.
    doc_.ResetSysPgSys();
}

void DocOps::TakeNewKeypadDefaults()
{
    KeySetData& keys = doc_.KeySetRec;
    keys.CommAddr = 1;
    keys.Port = 0;
    keys.StartChar = 2;
    keys.EndChar = 3;
    for (std::size_t i = 0; i < keys.KeyCodes.size(); ++i)
        keys.KeyCodes[i] = static_cast<std::uint8_t>('0' + i);
    // Only Compiled is cleared; Modified keeps its value.
    doc_.Compiled = 0;
    Announce(DocChange::Settings | DocChange::Flags);
}

void DocOps::TakeNewProjectDefaults()
{
    ResetMemoryImage(doc_);
    doc_.ResetSysClockWrite();
    doc_.ResetPowerOnMacro();
    doc_.ResetSysFunKeys();
    doc_.ResetParaDataSet();
    doc_.ResetSysPgSys();
    // The project is stamped with this program's data version, not the version of any project read
    // before.
    doc_.PrjVersion = doc_.DataVersion;
    doc_.Opened = 1;
    // Opened is set first so that the one announcement MarkEdited makes carries it with modified
    // and not compiled.
    MarkEdited(kWholeProject | DocChange::Flags);
}

void DocOps::TakeUploadedUpDown(bool on)
{
    doc_.EnableUpDown = on;
    // Announced but not marked edited: the value is the panel's as uploaded.
    Announce(DocChange::Settings);
}

// Announces nothing and changes no flag.
bool DocOps::AppendPagesToImage() { return kes::AppendPagesToImage(doc_); }

void DocOps::ClearAllPageJumps(PageData* active)
{
    kes::ClearAllPgJumps(doc_, active);
    // Marked edited whether or not any jump was there to clear.
    MarkEdited(DocChange::PageRecords | DocChange::Settings);
}

void DocOps::LetGoAtExit()
{
    // The name, the flags and the listeners are left untouched, and nothing is announced.
    doc_.SysPgJumps.clear();
    doc_.MemImage.clear();
    doc_.MemImageLen = 0;
    doc_.OffsetList.clear();
    doc_.PgDataList.clear();
    doc_.UserMenuOffsetList.clear();
    doc_.ImagePgDataList.clear();
    doc_.StartScreenData.reset();
    doc_.RecentFiles.clear();
    doc_.MsgTable.clear();
}

} // namespace kes
