// The records of the temporaries the writes make (WriteRecord), and the sweep of what the
// records of killed writes name (SweepWriteRecords).
#include "platform/fileio.h"
#include "platform/fileio_os.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kes::fileio {
namespace {

// A record: this head, then one entry per line of the write, each ended by a NUL (a path may
// hold any other byte):
//   I<path>   the intent file of a set (WriteFileSet), at most one
//   T<path>   a temporary file, named before it is made
//   D<path>   a scratch folder (ScratchFolder), named before it is made
// Paths are absolute, by their file system names, their folders' links resolved. An entry without
// its NUL was cut by a kill before its temporary was made, and is left out.
constexpr std::string_view kRecordHead = "KESTROVA WRITING 1";
// A write names a few files: a record past this is none of ours.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// The records lie in this folder of the settings folder, each named so. The folder stays once
// made: removed when it looked empty, it could go between another run's making it and making its
// record there, and that run's write would go unrecorded.
constexpr std::string_view kRecordFolder = "Writing";
constexpr std::string_view kRecordPrefix = "write.";
constexpr std::size_t kRecordChars = 6;
// An empty record is a killed writer's once it is this old (see SweepRecord).
constexpr std::time_t kYoungRecordSeconds = 60;

// The records' folder, opened: a folder of the user's own, never a link (the sweep would remove
// what lies where it leads) nor another user's; -1 for anything else, and then no write is
// recorded and nothing swept. make: made first where it is not there.
int OpenRecordFolder(bool make)
{
    const std::string folder = InFolder(OsPath(UserDir(UserFolder::Config)), std::string(kRecordFolder));
    if (make)
        ::mkdir(folder.c_str(), 0700);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A path as a record names it: absolute (a relative one taken against the working folder) and
// its folder's links resolved, so that a sweep that runs elsewhere finds it without following
// a link.
std::string Resolved(const std::string& path)
{
    std::string absolute = path;
    if (path.empty() || path.front() != '/') {
        std::array<char, 4096> cwd{};
        if (!::getcwd(cwd.data(), cwd.size()))
            return path;
        absolute = InFolder(cwd.data(), path);
    }
    char* real = ::realpath(FolderOf(absolute).c_str(), nullptr);
    if (!real)
        return absolute;
    const std::string folder(real);
    std::free(real);
    return InFolder(folder, NameOf(absolute));
}

// Letters and digits drawn at random; without the system's randomness a clock's bits do, as
// every name made of them is made exclusively.
std::string RandomChars(std::size_t n)
{
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string bytes(n, '\0');
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        auto x = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
        for (char& b : bytes) {
            b = static_cast<char>(x);
            x = x * 6364136223846793005u + 1442695040888963407u;
        }
    }
    for (char& b : bytes)
        b = kChars[static_cast<unsigned char>(b) % kChars.size()];
    return bytes;
}

void WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

std::string Entry(char kind, const std::string& path)
{
    std::string e(1, kind);
    e += Resolved(path);
    e += '\0';
    return e;
}

// The name of one of our records: the prefix and mkostemp's six characters.
bool IsRecordName(const std::string& name)
{
    return name.size() == kRecordPrefix.size() + kRecordChars && name.rfind(kRecordPrefix, 0) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kRecordPrefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A temporary's path as a record holds it: absolute, and named as one (NewTempName's form), so
// that a record could not name any other file.
bool IsTempPath(const std::string& path)
{
    const std::string name = NameOf(path);
    constexpr std::size_t kSuffix = kTempMark.size() + kTempChars;
    return !path.empty() && path.front() == '/' && name.size() > kSuffix &&
           IsTempOf(name, name.substr(0, name.size() - kSuffix));
}

struct Parsed {
    std::string intent;
    std::vector<std::string> temps;   // plain files
    std::vector<std::string> folders; // scratch folders
};

bool ParseRecord(std::string_view text, Parsed& out)
{
    if (text.size() < kRecordHead.size() + 1 || text.substr(0, kRecordHead.size()) != kRecordHead ||
        text[kRecordHead.size()] != '\0')
        return false;
    text.remove_prefix(kRecordHead.size() + 1);
    for (;;) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos)
            return true;
        const std::string_view entry = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (entry.size() < 2)
            continue;
        const std::string path(entry.substr(1));
        if (entry.front() == 'I' && path.front() == '/')
            out.intent = path;
        else if (entry.front() == 'T' && IsTempPath(path))
            out.temps.push_back(path);
        else if (entry.front() == 'D' && IsTempPath(path))
            out.folders.push_back(path);
    }
}

// The record names a temporary of one of files (absolute paths).
bool NamesTempOf(const Parsed& record, const std::vector<std::string>& files)
{
    const auto named = [&](const std::vector<std::string>& temps) {
        return std::any_of(temps.begin(), temps.end(), [&](const std::string& t) {
            return std::any_of(files.begin(), files.end(), [&](const std::string& f) {
                return FolderOf(t) == FolderOf(f) && IsTempOf(NameOf(t), NameOf(f));
            });
        });
    };
    return named(record.temps) || named(record.folders);
}

// The folder path lies in, reached from the root one name at a time, none a link; name is set
// to the last. -1 where a link (or anything but a folder) lies on the way.
int OpenFolderOf(const std::string& path, std::string& name)
{
    if (path.empty() || path.front() != '/')
        return -1;
    int at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t pos = 1; at >= 0;) {
        const std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos) {
            name = path.substr(pos);
            return at;
        }
        const std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".")
            continue;
        const int next = ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(at);
        at = next;
    }
    return -1;
}

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A temporary file a killed write left: a plain file of the user's that no live writer holds.
Removal RemoveTempFile(int folder, const std::string& name)
{
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Removal::Gone : Removal::Kept;
    // Looked at before it is opened: a device is not even opened.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return Removal::Kept;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Removal::Kept;
    struct stat held;
    Removal r = Removal::Kept;
    if (::fstat(fd, &held) == 0 && SameInode(st, held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        r = ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? Removal::Gone : Removal::Stopped;
    ::close(fd);
    return r;
}

// A scratch folder a killed write made: its maker's alone, as the write makes it, and no live
// writer's; of what lies in it only the library's parts go, and the folder goes when nothing
// else is left in it.
Removal RemoveScratch(int folder, const std::string& name)
{
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Removal::Gone : Removal::Kept;
    const auto ours = [](const struct stat& s) {
        return S_ISDIR(s.st_mode) && s.st_uid == ::geteuid() && (s.st_mode & 07777) == kScratchMode;
    };
    if (!ours(st))
        return Removal::Kept;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Removal::Kept;
    struct stat held;
    Removal r = Removal::Kept;
    if (::fstat(fd, &held) == 0 && SameInode(st, held) && ours(held) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        r = EmptyScratchFolder(fd);
        if (r == Removal::Gone && ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            r = Removal::Stopped;
    }
    ::close(fd);
    return r;
}

// What one entry of a record names, reached without following a link.
Removal RemoveNamed(const std::string& path, bool scratch)
{
    std::string name;
    const int folder = OpenFolderOf(path, name);
    if (folder < 0)
        return errno == ENOENT ? Removal::Gone : Removal::Kept;
    const Removal r = scratch ? RemoveScratch(folder, name) : RemoveTempFile(folder, name);
    ::close(folder);
    return r;
}

// One record in the records' folder, when no live writer holds it: what it names goes, and it
// with it; it stays while a removal of what its write made failed.
void SweepRecord(int folder, const std::string& name, const std::vector<std::string>& files)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st;
    // A live writer holds its record's lock; one removed meanwhile is done with.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0 ||
        static_cast<std::uint64_t>(st.st_size) > kMaxRecordBytes) {
        ::close(fd);
        return;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    const ssize_t n = ::read(fd, text.data(), text.size());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    Parsed record;
    // Its head cut: its writer was killed before it named anything. Empty: the same, or its
    // writer made it a moment ago and has yet to lock it; taken from it, the writer makes
    // another, and another run starting over and over would take each one, so a young one stays.
    const bool ours = ParseRecord(text, record) || kRecordHead.substr(0, text.size()) == text;
    const bool young = text.empty() && std::time(nullptr) - st.st_ctime < kYoungRecordSeconds;
    // A committed save's temporaries are its intent's until the open of that set carries it out.
    if (!ours || young || (!files.empty() && !NamesTempOf(record, files)) ||
        (!record.intent.empty() && SomethingAtOs(record.intent))) {
        ::close(fd);
        return;
    }
    // Only what a write of the program leaves: a plain file where it named a temporary file, a
    // folder of its own making where it named a scratch folder, and of that only the library's
    // parts. Never through a link, and never what another run still writes.
    bool stopped = false;
    for (const std::string& t : record.temps)
        stopped = RemoveNamed(t, false) == Removal::Stopped || stopped;
    for (const std::string& f : record.folders)
        stopped = RemoveNamed(f, true) == Removal::Stopped || stopped;
    if (!stopped)
        ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
}

} // namespace

std::string NewTempName(const std::string& target) { return target + std::string(kTempMark) + RandomChars(kTempChars); }

bool IsScratchPartName(const std::string& name)
{
    return name.size() == kScratchPartMark.size() + kScratchPartChars && name.rfind(kScratchPartMark, 0) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kScratchPartMark.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

Removal EmptyScratchFolder(int fd)
{
    const int listed = ::dup(fd);
    DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!d) {
        if (listed >= 0)
            ::close(listed);
        return Removal::Kept;
    }
    Removal r = Removal::Gone;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        // A link goes itself, never what it names.
        struct stat st;
        if (!IsScratchPartName(n) || ::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            r = Removal::Kept;
        else if (::unlinkat(fd, n.c_str(), 0) != 0 && errno != ENOENT && r == Removal::Gone)
            r = Removal::Stopped;
    }
    ::closedir(d);
    return r;
}

WriteRecord::~WriteRecord() { End(nullptr); }

void WriteRecord::Begin(const std::vector<std::string>& temps, const std::string& intent, const WriteWatch* watch,
                        bool folders)
{
    kind_ = folders ? 'D' : 'T';
    // Made and locked, and still there once locked: a sweep may take an empty record it finds
    // unlocked for one a killed writer left, and then this one makes another.
    for (int tries = 0; fd_ < 0 && tries < 10; ++tries) {
        const int folder = OpenRecordFolder(true);
        if (folder < 0)
            return;
        std::string name = std::string(kRecordPrefix) + RandomChars(kRecordChars);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat st;
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            fd_ = fd;
            folder_ = folder;
            name_ = std::move(name);
            break;
        }
        // The name taken, or the folder removed meanwhile (it is made again): another try.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        ::close(folder);
        if (fd < 0 && err != EEXIST && err != ENOENT)
            return;
    }
    if (fd_ < 0)
        return;
    std::string text(kRecordHead);
    text += '\0';
    if (!intent.empty())
        text += Entry('I', intent);
    for (const std::string& t : temps)
        text += Entry(kind_, t);
    WriteAll(fd_, text);
    Step(watch);
}

void WriteRecord::Add(const std::string& temp)
{
    if (fd_ >= 0)
        WriteAll(fd_, Entry(kind_, temp));
}

void WriteRecord::End(const WriteWatch* watch)
{
    if (fd_ < 0)
        return;
    // Removed while its lock is held: a sweep that opened it finds it gone.
    ::unlinkat(folder_, name_.c_str(), 0);
    Leave();
    Step(watch);
}

void WriteRecord::Leave()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::close(folder_);
    fd_ = -1;
    folder_ = -1;
    name_.clear();
}

void SweepWriteRecords(const std::vector<std::string>& files)
{
    const int folder = OpenRecordFolder(false);
    if (folder < 0)
        return;
    const int listed = ::dup(folder);
    DIR* d = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!d) {
        if (listed >= 0)
            ::close(listed);
        ::close(folder);
        return;
    }
    std::vector<std::string> records;
    while (const dirent* e = ::readdir(d))
        if (IsRecordName(e->d_name))
            records.push_back(e->d_name);
    ::closedir(d);
    std::vector<std::string> resolved;
    for (const std::string& f : files)
        resolved.push_back(Resolved(f));
    for (const std::string& r : records)
        SweepRecord(folder, r, resolved);
    ::close(folder);
}

} // namespace kes::fileio
