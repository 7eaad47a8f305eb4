#include "app/project/prjhold.h"

#include "app/project/prjio.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QDir>

#include <cstdio>

namespace kes {
namespace {

constexpr const char* kCopyFiles[] = {".zqf", ".Til", ".Sta"};

// A project opened from a working copy has no working copy of its own.
bool HasWorkingCopies(const std::string& prjName) { return !prjName.empty() && prjName.front() != '~'; }

} // namespace

FileLock::Outcome ProjectHold::TakeLock(const std::string& prjPath, LockHolder* holder)
{
    lockTaken_ = prjPath;
    return lock_.Take(prjPath, holder);
}

std::vector<std::string> ProjectHold::LeftWorkingCopies(const std::string& writeDir, const std::string& prjName)
{
    std::vector<std::string> left;
    if (!HasWorkingCopies(prjName))
        return left;
    for (int slot = 0; slot < kWorkingCopySlots; ++slot) {
        const std::string base = WorkingCopyBase(writeDir, prjName, slot);
        if (FileExists(base + kPrjExt) && !FileLock::HeldElsewhere(base + kPrjExt))
            left.push_back(base);
    }
    return left;
}

bool ProjectHold::TakeWorkingCopy(const std::string& base)
{
    // A slot whose lock file is not the program's own is taken unheld, as where none can be made.
    if (slot_.Take(base + kPrjExt) == FileLock::Outcome::Shared) {
        slot_.Release();
        return false;
    }
    slotBase_ = base;
    return true;
}

std::string ProjectHold::WorkingCopy(const std::string& writeDir, const std::string& prjName)
{
    if (!HasWorkingCopies(prjName))
        return {};
    for (int slot = 0; slot < kWorkingCopySlots; ++slot)
        if (!slotBase_.empty() && slotBase_ == WorkingCopyBase(writeDir, prjName, slot))
            return slotBase_;
    // A slot of another name (the project was named anew) is let go; its copy stays for the next
    // open of that name.
    slot_.Release();
    slotBase_.clear();
    QDir().mkpath(AnsiToQString(FolderPart(WorkingCopyBase(writeDir, prjName))));
    bool unmade = false;
    for (int slot = 0; slot < kWorkingCopySlots; ++slot) {
        const std::string base = WorkingCopyBase(writeDir, prjName, slot);
        // A copy a run left is offered at the next open of its project, never written over.
        if (SomethingAt(base + kPrjExt))
            continue;
        switch (slot_.Take(base + kPrjExt)) {
        case FileLock::Outcome::Taken:
            slotBase_ = base;
            return base;
        case FileLock::Outcome::NotMade:
            unmade = true;
            break;
        case FileLock::Outcome::Shared: // another run's
            slot_.Release();
            break;
        case FileLock::Outcome::NotWritable: // the program's, but it can not be written: left alone
        case FileLock::Outcome::Unusable:    // not the program's: left alone, and so is the slot
            break;
        }
    }
    return unmade ? WorkingCopyBase(writeDir, prjName) : std::string();
}

void ProjectHold::DropWorkingCopy()
{
    if (slotBase_.empty())
        return;
    for (const char* ext : kCopyFiles)
        std::remove(OsPath(slotBase_ + ext).c_str());
    slot_.Release();
    slotBase_.clear();
}

void ProjectHold::Stamp(const std::string& prjPath, const FileStamp& stamp)
{
    stamped_ = prjPath;
    stamp_ = stamp;
}

bool ProjectHold::ChangedOnDisk(const std::string& prjPath, const std::string& file) const
{
    return !stamped_.empty() && prjPath == stamped_ && StampOf(file.empty() ? prjPath : file) != stamp_;
}

void ProjectHold::Release()
{
    lock_.Release();
    lockTaken_.clear();
    slot_.Release();
    slotBase_.clear();
    stamped_.clear();
    stamp_ = {};
    leftSave_ = {};
    copyFailed_ = false;
}

} // namespace kes
