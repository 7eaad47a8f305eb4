#pragma once
// A lock each run holds on a file it works on, so that another run of the program learns at
// once that the file is in use, and by whom. The lock is a small file beside the end of the
// file's links, ".~lock.<name>#" (no temporary and no file of a save set is so named), with a
// record per run that holds it naming that run; a lock of the system on its record holds it
// while the run lives. A killed run leaves its record but not the hold, and the next run takes it
// over without a word; the last run to let go removes the file. It is the one file the program
// writes in place rather than through the writer of fileio.h, as a file renamed into its place
// would lose the holds. What a record says of its run is a notice; a run whose record could not
// be written holds the lock all the same. A lock file that is not plainly the program's own (a file
// of more than one name, what is no plain file, a link, another user's) is never written to: it is
// left as it lies and nothing is held.
#include <cstdint>
#include <string>

namespace kes {

// Who holds a lock, as its record says (empty and 0 where it says nothing).
struct LockHolder {
    std::string Host;
    std::string User;
    std::int64_t Pid = 0;
    std::int64_t Since = 0; // seconds since 1970
};

// The file at path (links followed) as a save or an edit changes it: which file lies there (a save
// renames a new one into place), its size and when it was last written. Equal stamps: nobody
// wrote it in between.
struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t Modified = 0; // nanoseconds since 1970
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// The lock file of path: ".~lock.<name>#" beside the file path's links lead to.
std::string LockPathOf(const std::string& path);

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Outcome {
        Taken,       // this lock alone holds it now
        Shared,      // other live runs (or other locks of this run) hold it too; this one as well
                     // unless every record is held
        NotMade,     // its file could not be made (a folder that can not be written): nothing is held
        NotWritable, // its file is plainly the program's own but can not be written (read-only, on a
                     // read-only file system, access denied): nothing is held
        Unusable     // what lies in its place is not plainly a lock of this program's: left as it is, nothing is held
    };
    // Takes the lock of path, letting go of the one held before (nothing changes when path is the
    // one held). Shared: *holder (when given) says who else holds it.
    Outcome Take(const std::string& path, LockHolder* holder = nullptr);
    // Lets go; the last holder removes the lock file, also where its folder was renamed meanwhile.
    void Release();
    bool Held() const { return fd_ >= 0; }
    // The path whose lock is held, as the caller named it; empty when none is.
    const std::string& Of() const { return of_; }

    // Whether a live run, or another lock of this one, holds path's lock (*holder, when given,
    // says who), asked without taking it.
    static bool HeldElsewhere(const std::string& path, LockHolder* holder = nullptr);

private:
    std::string of_;
    std::string name_; // the lock file's name in its folder
    int folder_ = -1;  // the folder it lies in, wherever that goes while it is held
    int fd_ = -1;
    int record_ = -1;      // the record this lock holds
    bool byWords_ = false; // the file system keeps no locks: the records' words decide
};

} // namespace kes
