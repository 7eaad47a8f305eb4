#pragma once
// What a run holds of the files of the project it has open, so that two runs on one project
// neither lose each other's work without a word nor remove it: the lock beside the project
// file, which tells another run's open who has the project; the working copy's slot, one per
// run of that project name, so that a run writes and removes only its own working copy; and the
// project file as this run last read or wrote it, so that a save sees what another wrote
// meanwhile. A killed run's locks are taken over without a word; its working copy stays and is
// offered at the next open of its project.
#include "platform/filelock.h"

#include <string>
#include <utility>
#include <vector>

namespace kes {

// Slots of working copies of one project name, one per run: "~name", "~~name", ... (no project
// name begins with "~", so no slot of one name is a slot of another).
inline constexpr int kWorkingCopySlots = 8;

class ProjectHold {
public:
    // ---- The project file's lock
    // Takes the lock of the project file at prjPath, letting go of the one held before. Shared
    // when another live run holds it as well: *holder says who. A lock that can not be made (in a
    // folder that can not be written) is not held, and is no refusal; nor is a lock file that is
    // not plainly the program's own (Unusable), which is left as it lies, or one of the program's
    // that can not be written (NotWritable): the caller says so.
    FileLock::Outcome TakeLock(const std::string& prjPath, LockHolder* holder = nullptr);
    // The project file whose lock was taken last, held or not; empty once let go.
    const std::string& LockTaken() const { return lockTaken_; }
    // The project file whose lock is held; empty when none is.
    const std::string& LockedPath() const { return lock_.Of(); }

    // ---- The working copy
    // The working copies of prjName under writeDir whose run is gone (no live run holds their
    // slot): their base paths, in slot order.
    static std::vector<std::string> LeftWorkingCopies(const std::string& writeDir, const std::string& prjName);
    // Takes the slot at base (one of those left) as this run's; false when a live run holds it.
    bool TakeWorkingCopy(const std::string& base);
    // This run's working copy of prjName under writeDir: the base of the slot it holds, else of the
    // first slot that no live run holds and no working copy lies in, which it takes. Empty when
    // every slot is held or taken by a left copy. Where no lock can be made, the first slot's:
    // its write then says why it fails.
    std::string WorkingCopy(const std::string& writeDir, const std::string& prjName);
    // The base of the working copy this run holds; empty when none.
    const std::string& HeldWorkingCopy() const { return slotBase_; }
    // Removes this run's working copy and lets go of its slot; the others' stay.
    void DropWorkingCopy();
    // A failed write of the working copy is said once until a write of it or a save succeeds, so
    // that the periodic write on a full disk does not stop the user at every tick: true for the
    // first failure since then, which is to be said.
    bool FirstCopyFailure() { return !std::exchange(copyFailed_, true); }
    // A write of the working copy, or a save, succeeded.
    void Written() { copyFailed_ = false; }

    // ---- The project file as this run last read or wrote it
    void Stamp(const std::string& prjPath, const FileStamp& stamp);
    void Stamp(const std::string& prjPath) { Stamp(prjPath, StampOf(prjPath)); }
    // The file at prjPath is not as this run read or wrote it (another run saved it, another
    // program changed it, it appeared); false for any file but the one stamped. file, when given,
    // is the one looked at in its place: where prjPath's links lead, as the caller resolved them.
    bool ChangedOnDisk(const std::string& prjPath, const std::string& file = {}) const;

    // ---- A save of this run's whose last steps were left to the next open or save
    // Its intent file as it lay then (an empty stamp: none was left).
    void LeaveSave(const FileStamp& intent) { leftSave_ = intent; }
    // The intent file that lies there now (its stamp) is the one this run's save left.
    bool LeftSave(const FileStamp& intent) const { return leftSave_.Exists && intent == leftSave_; }

    // Lets go of everything (the project is closed): the lock files go, the working copy stays.
    void Release();

private:
    FileLock lock_;
    std::string lockTaken_;
    FileLock slot_;
    std::string slotBase_;
    std::string stamped_;
    FileStamp stamp_;
    FileStamp leftSave_;
    bool copyFailed_ = false;
};

} // namespace kes
