#include "platform/filelock.h"

#include "platform/fileio.h"
#include "platform/fileio_os.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kes {
namespace {

// A record per run that holds the lock; a run finding every one held holds none.
constexpr int kRecords = 16;
constexpr std::size_t kRecordBytes = 512;
// A name read from a record is cut to this (a host name is at most 255 bytes).
constexpr std::size_t kMaxNameBytes = 255;

std::string LockFileOs(const std::string& osPath)
{
    const std::string end = fileio::LinkEndOs(osPath);
    return fileio::InFolder(fileio::FolderOf(end), ".~lock." + fileio::NameOf(end) + "#");
}

std::string HostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string UserName()
{
    std::vector<char> buffer(16384);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"))
        return user;
    return std::to_string(::geteuid());
}

off_t RecordAt(int record) { return static_cast<off_t>(record) * static_cast<off_t>(kRecordBytes); }

// This run's record, its bytes past the text zero.
std::string OwnRecord()
{
    std::string text = "host=" + HostName() + "\nuser=" + UserName() + "\npid=" + std::to_string(::getpid()) +
                       "\nsince=" + std::to_string(static_cast<long long>(std::time(nullptr))) + "\n";
    text.resize(kRecordBytes, '\0');
    return text;
}

LockHolder ReadRecord(int fd, int record)
{
    LockHolder h;
    std::string text(kRecordBytes, '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), RecordAt(record));
    if (n <= 0)
        return h;
    text.resize(std::min(static_cast<std::size_t>(n), text.find('\0')));
    const auto number = [](const std::string& v) -> std::int64_t {
        char* end = nullptr;
        const long long x = std::strtoll(v.c_str(), &end, 10);
        return end && *end == '\0' && x > 0 ? x : 0;
    };
    LineCursor lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, eq);
        const std::string value(line.substr(eq + 1, kMaxNameBytes));
        if (key == "host")
            h.Host = AnsiPath(value);
        else if (key == "user")
            h.User = AnsiPath(value);
        else if (key == "pid")
            h.Pid = number(value);
        else if (key == "since")
            h.Since = number(value);
    }
    return h;
}

// Where the file system keeps no locks, a record's words decide: a process of this host that
// still runs and is not this one holds it.
bool HolderLives(const LockHolder& h)
{
    if (h.Pid <= 0 || h.Pid == ::getpid() || h.Host.empty() || h.Host != AnsiPath(HostName()))
        return false;
    return ::kill(static_cast<pid_t>(h.Pid), 0) == 0 || errno == EPERM;
}

bool NoLocksHere(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == EINVAL; }

struct flock Range(short type, off_t start, off_t length)
{
    struct flock l = {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = start;
    l.l_len = length;
    return l;
}

// A lock of the system on records [first, first + count), held by this descriptor while it is
// open (and by no process: another descriptor of this run is another holder). 0, or errno.
int LockRecords(int fd, short type, int first, int count)
{
    struct flock l = Range(type, RecordAt(first), RecordAt(count));
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : errno;
}

// Whether another descriptor holds the record: 1 yes, 0 no, -1 the file system keeps no locks.
int RecordHeld(int fd, int record)
{
    struct flock l = Range(F_WRLCK, RecordAt(record), RecordAt(1));
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0)
        return -1;
    return l.l_type != F_UNLCK ? 1 : 0;
}

// The first other holder's record: true when there is one.
bool OtherHolder(int fd, int own, bool byWords, LockHolder* holder)
{
    for (int r = 0; r < kRecords; ++r) {
        if (r == own)
            continue;
        const LockHolder h = ReadRecord(fd, r);
        const int held = byWords ? (HolderLives(h) ? 1 : 0) : RecordHeld(fd, r);
        if (held == 1 || (held < 0 && HolderLives(h))) {
            if (holder)
                *holder = h;
            return true;
        }
    }
    return false;
}

// Where the records' words decide, this run's would hold the lock for as long as it lives. A
// record that can not be cleared is left: it is the file system that fails then, and the lock
// goes with the process.
void ClearRecord(int fd, int record)
{
    const std::string none(kRecordBytes, '\0');
    if (::pwrite(fd, none.data(), none.size(), RecordAt(record)) != static_cast<ssize_t>(none.size()))
        return;
}

// A lock file this program made and writes: a plain file of one name, its user's own. Anything
// else in its place (a file linked to another name, a device, a FIFO, another user's) is never
// written to.
bool PlainlyOurs(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid(); }

// The descriptor still names the file called name in folder: its last holder did not remove it
// while letting go.
bool StillThere(int fd, int folder, const std::string& name)
{
    struct stat a;
    struct stat b;
    return ::fstat(fd, &a) == 0 && ::fstatat(folder, name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string LockPathOf(const std::string& path) { return AnsiPath(LockFileOs(OsPath(path))); }

FileStamp StampOf(const std::string& path)
{
    FileStamp s;
    struct stat st;
    if (::stat(OsPath(path).c_str(), &st) != 0)
        return s;
    s.Exists = true;
    s.Device = st.st_dev;
    s.Inode = st.st_ino;
    s.Size = static_cast<std::uint64_t>(st.st_size);
    s.Modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

FileLock::~FileLock() { Release(); }

FileLock::Outcome FileLock::Take(const std::string& path, LockHolder* holder)
{
    if (Held() && of_ == path)
        return OtherHolder(fd_, record_, byWords_, holder) ? Outcome::Shared : Outcome::Taken;
    Release();
    const std::string file = LockFileOs(OsPath(path));
    const std::string name = fileio::NameOf(file);
    // Held by its folder, so that the file is found to remove however the folder is named then.
    const int folder = ::open(fileio::FolderOf(file).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Outcome::NotMade;
    const auto fail = [folder](int fd, Outcome outcome) {
        if (fd >= 0)
            ::close(fd);
        ::close(folder);
        return outcome;
    };
    // The last holder removes the file as it lets go: one opened just then is opened again, anew.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat st;
        // Looked at before it is opened: a device is not even opened.
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !PlainlyOurs(st))
            return fail(-1, Outcome::Unusable);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            // A lock file of ours that this run may not write is the program's own all the same.
            if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return fail(-1, Outcome::NotMade);
            return fail(-1, PlainlyOurs(st) ? Outcome::NotWritable : Outcome::Unusable);
        }
        if (!StillThere(fd, folder, name)) {
            ::close(fd);
            continue;
        }
        if (::fstat(fd, &st) != 0 || !PlainlyOurs(st))
            return fail(fd, Outcome::Unusable);
        int record = -1;
        bool byWords = false;
        for (int r = 0; r < kRecords && record < 0; ++r) {
            const int err = LockRecords(fd, F_WRLCK, r, 1);
            if (err == 0)
                record = r;
            else if (NoLocksHere(err))
                byWords = true;
            if (byWords && !HolderLives(ReadRecord(fd, r)))
                record = r;
        }
        if (!StillThere(fd, folder, name)) {
            ::close(fd);
            continue;
        }
        const bool others = OtherHolder(fd, record, byWords, holder);
        if (record < 0)
            return fail(fd, Outcome::Shared);
        // A record that could not be written holds all the same: its words are a notice.
        const std::string own = OwnRecord();
        if (::pwrite(fd, own.data(), own.size(), RecordAt(record)) == static_cast<ssize_t>(own.size()))
            ::fdatasync(fd);
        fd_ = fd;
        folder_ = folder;
        record_ = record;
        byWords_ = byWords;
        of_ = path;
        name_ = name;
        return others ? Outcome::Shared : Outcome::Taken;
    }
    return fail(-1, Outcome::NotMade);
}

void FileLock::Release()
{
    if (fd_ < 0)
        return;
    // The last holder: every record can be locked at once.
    const bool last = byWords_
                          ? !OtherHolder(fd_, record_, true, nullptr)
                          : LockRecords(fd_, F_WRLCK, 0, kRecords) == 0 ||
                                (LockRecords(fd_, F_RDLCK, 0, kRecords) == 0 && !OtherHolder(fd_, -1, false, nullptr));
    if (last && StillThere(fd_, folder_, name_))
        ::unlinkat(folder_, name_.c_str(), 0);
    else if (byWords_)
        ClearRecord(fd_, record_);
    ::close(fd_);
    ::close(folder_);
    fd_ = -1;
    folder_ = -1;
    record_ = -1;
    byWords_ = false;
    of_.clear();
    name_.clear();
}

bool FileLock::HeldElsewhere(const std::string& path, LockHolder* holder)
{
    const int fd = ::open(LockFileOs(OsPath(path)).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    const bool held = ::fstat(fd, &st) == 0 && PlainlyOurs(st) && OtherHolder(fd, -1, false, holder);
    ::close(fd);
    return held;
}

} // namespace kes
