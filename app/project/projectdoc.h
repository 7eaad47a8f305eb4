#pragma once
// The open project as the main window holds it: the project state, the stored pages, the
// start-up screen and the user-menu screens, and the compiled panel memory image. Everything
// that reads or writes project files, builds the image or checks the project works on it,
// without windows; the program owns one and the main window works on it.
#include "app/model/projectstate.h"
#include "app/project/dochost.h"
#include "app/project/pgdatastr.h"
#include "app/project/prjhold.h"
#include "app/project/projecterror.h"
#include "platform/bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kes {

struct WriteWatch;

using PgDataVector = std::vector<std::unique_ptr<PgDataStr>>;

class ProjectDoc : public ProjectState {
public:
    ProjectDoc();
    ~ProjectDoc();
    ProjectDoc(const ProjectDoc&) = delete;
    ProjectDoc& operator=(const ProjectDoc&) = delete;

    // ---- Stored pages (the list owns its records)
    PgDataVector PgDataList;      // pages, in page order
    PgDataVector ImagePgDataList; // user-menu screens
    std::unique_ptr<PgDataStr> StartScreenData = std::make_unique<PgDataStr>();

    // ---- Companion files that read not at all or in part, kept until what they hold is changed
    // A title file that is none (or does not read) while the pages have no titles, a start-up
    // screen file that did not read whole while the start-up screen is what the open took of it:
    // a save leaves the file where it lies, and writes its bytes at another name when it was
    // read whole.
    struct KeptFile {
        std::string Path; // empty: none kept
        Bytes Data;       // the file, when Whole
        bool Whole = false;
        Bytes Taken = {};    // the start-up screen's: its records the open took (none from a file that did not read)
        bool InPart = false; // the start-up screen's: records of it were cut off and left out
        bool Held() const { return !Path.empty(); }
    };
    KeptFile KeptTitles;
    KeptFile KeptStartScreen;
    // The start-up screen is what the open took of the start-up screen file it kept: a save
    // leaves that file as it lies.
    bool StartScreenAsKept() const
    {
        if (!KeptStartScreen.Held())
            return false;
        return StartScreenData ? StartScreenData->Data == KeptStartScreen.Taken : KeptStartScreen.Taken.empty();
    }
    // ... and records of that screen were left out: it reads in part until it is changed.
    bool StartScreenInPart() const { return StartScreenAsKept() && KeptStartScreen.InPart; }

    // ---- What this run holds of the project's files on disk: the lock beside the project file,
    // its working copy's slot, the project file as last read or written here
    ProjectHold Hold;

    // ---- Where the project's own files are: the base path (no extension) it was opened from or
    // last saved to; empty for a project never saved (new, uploaded). The files at any other base
    // are not the project's: a save there asks before it replaces or removes one.
    std::string OwnFilesBase;

    // ---- The panel memory image of the last build
    Bytes MemImage;                      // sized to the model's area, 0xFF where unused
    std::int32_t MemImageLen = 0;        // used length: header and pages
    std::vector<std::string> OffsetList; // page starts as decimal texts, then the end
    std::int32_t ImageHeaderLen = 0;
    std::vector<std::string> UserMenuOffsetList;

    // ---- The program around the document (given at start-up; null: headless use)
    void SetHost(DocHost* host) { host_ = host; }
    DocHost* Host() const { return host_; }
    // The open editors store what they hold into the records (before a build or save reads them).
    // The host's edit mode; the page windows' without a host.
    Editing EditMode() const { return host_ ? host_->EditMode() : Editing::Pages; }
    void SetEditMode(Editing m) const
    {
        if (host_)
            host_->SetEditMode(m);
    }
    bool StoreActivePage() const { return !host_ || host_->StoreActivePage(); }
    bool StoreStartScreen() const { return !host_ || host_->StoreStartScreen(); }
    // The first step of every command that reads or writes the whole project: what the user
    // still types into the inspector goes to its object (DocHost::TakePendingEdit), then every
    // open window is stored into its record (DocHost::StoreOpenWindows; a project not modified
    // has each window as its record holds it). False, after telling the user, while a window
    // could not be stored: the command goes no further, and the project stays modified.
    [[nodiscard]] bool TakeOpenEdits() const
    {
        if (!host_)
            return true;
        host_->TakePendingEdit();
        return StoreOpenWindows(StoreTelling::EachCommand);
    }
    // Every open window stored into its record, a window that can not be stored named as
    // telling says (DocHost::StoreOpenWindows); true without a host or while not modified.
    bool StoreOpenWindows(StoreTelling telling) const
    {
        if (!host_ || !Modified)
            return true;
        if (!host_->StoreOpenWindows(telling))
            return false;
        storedAt_ = Changes;
        return true;
    }
    // Every open window went into its record and nothing changed since: a build that stores
    // the open page first finds it stored (a command's first step stored it, TakeOpenEdits).
    bool OpenWindowsStored() const { return storedAt_ == Changes; }
    // The changes of the project told so far (DocOps counts each it announces).
    std::uint64_t Changes = 0;
    // Shows message n of the message table; dropped without a host.
    void Report(int n) const
    {
        if (host_)
            host_->ShowMsg(n);
    }
    // Handed to the writer of every save of the project's files and of the main window's
    // settings files (tests: a full disk, a kill after a step); none in the program.
    const WriteWatch* SaveWatch = nullptr;

    // ---- System records that the image header fills, each to "none"
    void ResetSysFunKeys();
    void ResetSysPgSys();
    void ClearSysPgJumps() { SysPgJumps.clear(); }
    void ResetSysClockWrite() { InitDevRef(SysClockWrite.Ref); }
    // All records the image header carries: keys, parameter set, buzzer and lamp, jumps,
    // clock write and power-on macro.
    void ResetHeaderRecords();
    // The default password of a new project in every slot, level 0.
    void ResetUserPasswords();
    // Every system record (new project, close), in the order closing a project resets them.
    void ResetSystemRecords();

private:
    DocHost* host_ = nullptr;
    // Changes when every open window was last stored whole.
    mutable std::optional<std::uint64_t> storedAt_;
};

// The offset list's texts as numbers; false when one is not a decimal number of 32 bits.
bool OffsetsOf(const std::vector<std::string>& list, std::vector<std::uint32_t>& out);

} // namespace kes
