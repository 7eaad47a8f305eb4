#pragma once
// The one writer of the open project for the windows: they hold the document as const
// (TKhm::Doc(), the hosts' Doc()) and change it through these operations, named for what they
// do. Each operation that changes what is saved marks the project modified and not compiled,
// and every operation announces what it changed to the registered listeners: once, when the
// outermost Batch of a command ends, or at once without one. The project layer's own code
// (files, compile, page reading) works on ProjectDoc& under the operations that run it.
#include "app/project/dochost.h"
#include "app/project/doclistener.h"
#include "app/project/linkrewrite.h"
#include "app/project/memimage.h"
#include "app/project/pagelist.h"
#include "app/project/plcaddrmap.h"
#include "app/project/prjio.h"
#include "app/project/projectdoc.h"
#include "app/project/usermenu.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kes {

class PageData;

class DocOps {
public:
    explicit DocOps(ProjectDoc& doc) : doc_(doc) {}
    DocOps(const DocOps&) = delete;
    DocOps& operator=(const DocOps&) = delete;

    const ProjectDoc& Doc() const { return doc_; }

    // ---- Listeners: a part registers for its life and is told every change after.
    void Listen(DocListener& listener);
    void Unlisten(DocListener& listener);
    // Changes made while one lives (nested: while the outermost lives) are announced once, when
    // it goes, with every kind they changed.
    class Batch {
    public:
        explicit Batch(DocOps& ops);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DocOps& ops_;
    };
    // Tells the listeners (or the batch) of a change; the operations call it, and so do the
    // owners of what the listeners show beside the document (the edit mode, the language).
    void Announce(DocChanges what);
    // Tells the listeners at once what the batch holds so far: a window a command keeps open
    // whose own actions each show behind it (a page retitled in the page list as it is typed).
    void TellNow();
    // How many announcements reached the listeners so far.
    int Announcements() const { return announced_; }
    // The command at work: a number each outermost Batch takes as it begins (never 0), or 0
    // while none lives. What a command's several steps would each say, it says once (a window
    // that can not be stored is named once however many of its steps try to store it).
    std::uint64_t Command() const { return batchDepth_ > 0 ? command_ : 0; }

    // ---- Flags
    // What is saved changed (what: its kind): modified and not compiled.
    void MarkEdited(DocChanges what);
    // A build made the image of what is saved: compiled.
    void MarkCompiled();
    // What is saved is as on disk (read, written): not modified.
    void MarkUnmodified();
    // The project is open, read from its files or taken from the panel, and compiled.
    void MarkOpened();

    // ---- Pages
    // An empty page record appended at the end of the page list (InsertPage past the last).
    void AddPage();
    // What an editor holds stored into the record it edits (page index, the start-up screen,
    // user-menu screen index): the edit was marked when it was made. False when there is no
    // such record.
    bool StorePage(int index, Bytes data);
    bool StoreStartScreen(Bytes data);
    bool StoreMenuScreen(int index, Bytes data);

    // ---- The page list (docops_pages.cpp): each tells where every former page went
    // A new empty page before position at (at the end when at is past it).
    PageRenumbering InsertPage(int at);
    // Removes the page at position at, when there is one.
    PageRenumbering DeletePage(int at);
    // Moves the page at from to position to.
    PageRenumbering MovePage(int from, int to);
    // A page's new title.
    void RetitlePage(int index, const std::string& title);

    // ---- The panel memory image (what a build makes of the stored pages; never saved)
    // The image made anew from the stored records, in a buffer sized to the edit mode's area and
    // cleared first; false, after message 26, when they do not fit.
    bool RebuildImage();
    // The same over the buffer as the last build left it, without the reset, grown only to an
    // area that became larger (BuildPageImage).
    bool BuildImage();
    // The same build of the records as they stand, the open windows not stored first
    // (BuildRecordsImage): the working copy's.
    bool BuildImageOfRecords();
    // False, after message 26, when extra more bytes on the open page would not fit
    // (ImageWouldOverflow); the open page is stored first, unless its size is counted (open).
    bool WouldOverflow(std::int64_t extra, std::optional<CountedPage> open = std::nullopt);
    // The room left, measured once for a series of additions (ImageRoom).
    ImageRoom MeasureRoom();

    // ---- What a shared settings dialog edits: 0 the current page's records, 1 the system's.
    void SetEditScope(std::uint8_t scope);

    // ---- The language: its index (LangIndex), the project's copy of the messages in the code
    // page and the window caption's prefix; announced (Language) when the index changed.
    void SetLanguage(int langIndex, std::vector<std::string> messages, std::string captionPrefix);
    // The recent files (file system names, newest first, at most max); a path put first, once.
    void SetRecentFiles(std::vector<std::string> files);
    void AddRecentFile(const std::string& path, std::size_t max);
    // The working copy is written every minutes (-1: only before compiling) when on.
    void SetAutoSave(bool on, std::int32_t minutes);
    // The zoom newly opened page windows take.
    void SetDefaultZoom(std::int32_t zoom);
    // The check-result window floats (kept in the layout file).
    void SetMessageWindowFloats(bool floats);
    // Every request re-arms the reply time-out (MmTimeOut).
    void SetReplyTimeOut(bool on);

    // ---- The controller and the project's switches
    // The project's controller (the address map converted its references, an upload read it);
    // its device table and model data are the model form's to load (LxTypeCore::SelectMachine).
    void SetMachine(std::int16_t machineId);
    // The address map of the project's references, to convert them to another controller.
    PlcAddrMap AddressMap();
    // Converts every reference of the project through map (PlcAddrMap::ApplyAddressMap; openPage:
    // the page open in the editor, -1 none); the controller is the map's target then. False when
    // a reference found no place in the target.
    bool ConvertAddresses(PlcAddrMap& map, int openPage);
    // Drops the references that need a bit device the map's target lacks (RewriteTargetRefs).
    void DropBitlessReferences(PlcAddrMap& map);
    // Up and Down become function keys (on) or move again (off): the stored pages and the open
    // one (active, may be null) follow.
    void SetEnableUpDown(bool on, PageData* active);

    // ---- The panel link's settings (docops_link.cpp)
    // The station the link addresses the panel at.
    void SetStation(std::uint8_t station);
    // The panel ports' settings and the project's default link and station: the device references
    // of the stored pages and the system records take the link and station its switches ask for
    // (those of an open page's live objects are its window's to rewrite, with p.Rewrite()).
    void SetPortProtocol(const PortProtocol& p);
    // The key settings of the keypad and text panels.
    void SetKeySettings(const KeySetData& keys);
    // The panel as the link identified it before a transfer: its model (another than the
    // project's is a change of the project) and its firmware version, which sizes the system
    // block and is not saved.
    void TakePanelIdentity(std::int16_t model, std::uint32_t firmware);
    // What the link's readers take from a panel into the project (app/comm/projectlink.h: the
    // system block, an uploaded image): `read` fills the document as a file's reader does, and
    // the operation tells what changed.
    void ReadFromPanel(DocChanges what, const std::function<void(ProjectDoc&)>& read);

    // ---- The project at work and its files (docops_files.cpp)
    // What the document holds is the project at work as it came (opened, uploaded): not
    // modified, compiled, opened (MarkUnmodified and MarkOpened, told once).
    void TakeAsOpened();
    // The project read is a working copy, newer than its files: a close asks to save it; the
    // build it was written from stays compiled.
    void MarkWorkingCopyTaken();
    // The project is at work under its name (a save put it there): opened; compiled as it was.
    void MarkAtWork();
    // No project is at work (an open that failed, once the window let the one it had go):
    // not opened, no name. Every part that shows a project shows none now.
    void TakeNoProject();
    // The project's name: its files' name without the extension.
    void SetProjectName(std::string name);
    // What the new-project form chose: the name, the controller and the panel model (the
    // form's model core loads their data).
    void TakeNewProjectChoice(std::string name, std::int16_t machineId, std::int16_t panelModelIndex);
    // The image's page offsets are forgotten: the project is let go for another.
    void ClearPageOffsets();
    // What this run holds of the project's files: the lock, the working copy's slot, the stamp
    // of the file last read or written.
    ProjectHold& Hold() { return doc_.Hold; }
    // The files at base (no extension) are the project's own (ProjectDoc::OwnFilesBase).
    void SetOwnFiles(std::string base);
    // Reads the project at base into the document (ReadProjectFiles); when it read, the up/down
    // switch is the file's. Flags and name are the caller's; wait waits for another run's save.
    ReadOutcome ReadProject(const std::string& base, LxTypeCore* type, const HeaderDecoders& dec,
                            SaveWait* wait = nullptr);
    // An older project's pages were read under their version: its image is made anew at ours.
    void ConvertOlderProject();
    // Writes the project's files at base (WriteProjectFiles); once written they are its own and
    // it is saved. Another run's save of them under way is waited for as wait says.
    WriteOutcome SaveProject(const std::string& base, const ProjectFileExtras& x, const ConfirmReplace& confirm,
                             SaveWait& wait, const std::string& prjFile = {});
    // Writes the working copy at base, waiting as wait says for another run's save of it; no
    // flag changes.
    WriteOutcome WriteWorkingCopy(const std::string& base, const ProjectFileExtras& x, SaveWait& wait);
    // The user-menu file of the screens (EncodeUserMenuFile), its offsets kept.
    Bytes EncodeUserMenu(const UserMenuPort& port);
    // ---- A user-menu file opened: the panel model is the file's, then its head's controller
    // (the model form loads its data), version and station, the image sized to the model; the
    // file is checked against them (CheckUserMenu). Then each screen at its offset of the image,
    // and the end of the last.
    void SetUserMenuModel(std::int16_t panelModelIndex);
    ProjectError TakeUserMenuHead(const ParsedUserMenu& m, LxTypeCore* model);
    void AddMenuScreen(Bytes data, std::uint32_t offset);
    void EndMenuScreens(std::uint32_t end);

    // ---- The main window's project life: the start, a close, a new project, the exit
    // (docops_window.cpp)
    // Where the document asks the editors to store what they hold and shows its messages (null:
    // nowhere, the window is going).
    void ServeFrom(DocHost* host);
    // The start's defaults, before any part listens: no pages, menu screens or offsets, an empty
    // image and start-up screen, no recent files or messages, the first link at both ports'
    // defaults, controller 87 on panel model 0, the system records reset, zoom 4.
    void TakeStartDefaults();
    // The program's folder and the user's own for the settings and what the program writes
    // (empty: the program's).
    void SetProgramFolders(std::string appDir, std::string configDir, std::string dataDir);
    // The data version the project's records are read and written at.
    void SetProjectVersion(std::uint32_t version);
    // A close took the project to none: its pages, menu screens, start-up screen and kept
    // titles go, the link and ports are a new project's, controller 87, the system records
    // reset; not opened, not modified. The name stays until another takes it (TakeNoProject).
    void CloseProject();
    // The same for a keypad type, which has no pages: its menu screens go, controller 87; not
    // opened, not modified; its link and records stay.
    void CloseKeypadProject();
    // A new project's form starts from the first link.
    void UseFirstLink();
    // The new-project form chose: no offsets of another image, the page change records reset.
    void BeginNewProject();
    // A new keypad type's key settings (station 1, port 0, STX/ETX, keys '0'...), not compiled.
    void TakeNewKeypadDefaults();
    // A new project's image and system records, at this program's data version: opened,
    // modified and not compiled.
    void TakeNewProjectDefaults();
    // The panel's Up and Down switch as an upload's system block has it (the pages are the
    // panel's as they came).
    void TakeUploadedUpDown(bool on);
    // The image's page part made anew after its header, for a download (AppendPagesToImage);
    // false when a page does not fit.
    bool AppendPagesToImage();
    // Every page jump goes: the system's, the open page's (active, may be null) and the stored
    // pages' (a parameter register changes the pages itself: SetParameterRegister).
    void ClearAllPageJumps(PageData* active);
    // The program is leaving: the document lets go of everything it held (the image, the
    // lists, the start-up screen, the recent files, the messages); no one is told.
    void LetGoAtExit();

    // ---- The system records a system dialog hands back (docops_system.cpp): each takes the
    // record whole and marks the project edited (Settings) when it differs from the one held.
    void SetSysFunKeys(const std::array<PgFunKeyRec, kFunKeyCount>& keys,
                       const std::array<std::uint8_t, kFunKeyCount>& used);
    void SetSysPgJumps(const std::vector<PgJmpRec>& jumps);
    void SetSysBuzzer(const PgSysRec& rec);
    void SetSysAlarmLamp(const PgSysRec& rec);
    void SetPowerOnMacro(const MacPowerOnRec& rec);
    // No power-on macro (ProjectState::ResetPowerOnMacro).
    void ClearPowerOnMacro();
    void SetUserPasswords(const std::array<PassWordRec, kPasswordSlots>& passwords);
    void SetClockWrite(const PLCValSetRec& rec);
    // The parameter register. A defined one changes the pages itself: every page-change
    // condition goes, the system's, those of the open page (active, may be null) and those of
    // every stored page.
    void SetParameterRegister(const ParaDataSetRec& rec, PageData* active);

private:
    // Everything the window shows of a project, its flags aside.
    static constexpr DocChanges kWholeProject =
        DocChange::Pages | DocChange::PageRecords | DocChange::Titles | DocChange::Models | DocChange::Settings;

    void Deliver(DocChanges what);

    ProjectDoc& doc_;
    std::vector<DocListener*> listeners_;
    int batchDepth_ = 0;
    std::uint64_t command_ = 0;
    DocChanges pending_;
    int announced_ = 0;
};

} // namespace kes
