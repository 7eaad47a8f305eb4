#include "platform/fileio.h"

#include "platform/codepage.h"
#include "platform/fileio_os.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace kes {
namespace {

// The program folder by its file system name; empty until asked or set.
std::string g_appDir;

} // namespace

namespace fileio {

// Below the public functions every path is the file system's name (OsPath); an error names
// its file in the code page again, as the caller holds it.
void SetError(FileError* error, FileOp op, const std::string& path, int err, FileFault fault)
{
    if (error)
        *error = FileError{op, fault, AnsiPath(path), err, 0};
}

namespace {

// The permissions open() gives a new file: 0666 less the process's umask (mkstemp makes its
// file 0600 whatever the umask). The kernel reports the umask; reading it by setting it
// would race with other threads making files.
mode_t NewFileMode()
{
    mode_t mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8) & 0777);
                break;
            }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

} // namespace

Temp::~Temp()
{
    if (fd >= 0)
        ::close(fd);
}

void Temp::Drop()
{
    if (!path.empty())
        ::unlink(path.c_str());
    path.clear();
}

namespace {

// Makes a temporary of target at path, a name record holds, through make, which fails with
// EEXIST where the name is taken: a name another file took gives way to a new one, recorded
// before it is made. False, errno set, on a failure.
template <class Make> bool MakeRecorded(const std::string& target, std::string& path, WriteRecord& record, Make make)
{
    for (int tries = 0; !make(path); ++tries) {
        if (errno != EEXIST || tries == 100)
            return false;
        path = NewTempName(target);
        record.Add(path);
    }
    return true;
}

// Makes the locked, empty temporary of target beside it at tmp.path (MakeRecorded). False
// (tmp.path empty) on a failure.
bool MakeTemp(const std::string& target, Temp& tmp, WriteRecord& record, FileError* error)
{
    const auto create = [&tmp](const std::string& path) {
        tmp.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return tmp.fd >= 0;
    };
    if (!MakeRecorded(target, tmp.path, record, create)) {
        const int err = errno;
        SetError(error, FileOp::Write, target, err);
        // The file may be writable: it is its folder that takes no new file beside it.
        if (error && (err == EACCES || err == EPERM || err == EROFS)) {
            error->Fault = FileFault::FolderNotWritable;
            error->Target = AnsiPath(FolderOf(target));
        }
        tmp.path.clear();
        return false;
    }
    ::flock(tmp.fd, LOCK_EX);
    return true;
}

// Gives a written temporary the permissions of the file it replaces, else those of any new
// file, and flushes it to disk; errno is set on a failure.
bool SettleTemp(int fd, const std::string& target)
{
    struct stat st;
    ::fchmod(fd, ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode());
    return ::fsync(fd) == 0;
}

} // namespace

bool WriteTemp(std::size_t index, const FileToWrite& file, Temp& tmp, WriteRecord& record, FileError* error,
               const WriteWatch* watch)
{
    if (!MakeTemp(file.Path, tmp, record, error))
        return false;
    const auto fail = [&](int err) {
        SetError(error, FileOp::Write, file.Path, err);
        tmp.Drop();
        return false;
    };
    constexpr std::size_t kBlock = 64 * 1024;
    std::size_t done = 0;
    while (done < file.Data.size()) {
        const std::size_t n = std::min(kBlock, file.Data.size() - done);
        ssize_t w = -1;
        if (watch && watch->Fault && watch->Fault(index, done))
            errno = ENOSPC;
        else
            w = ::write(tmp.fd, file.Data.data() + done, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(w);
    }
    if (!SettleTemp(tmp.fd, file.Path))
        return fail(errno);
    return true;
}

void RemoveAll(std::vector<Temp>& tmps)
{
    for (Temp& t : tmps)
        t.Drop();
}

void Step(const WriteWatch* watch)
{
    if (watch && watch->Step)
        watch->Step();
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A rename or removal is only durable once its folder is synced. Some file systems cannot
// sync a folder (EINVAL): there is nothing more to do on those. Nor in a folder the user may
// write but not read (mode 0311): it can not be opened to be synced, and its files are in
// place all the same; a save there must not be left unfinished for that.
bool SyncFolder(const std::string& folder, FileError* error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM)
            return true;
        SetError(error, FileOp::Write, folder, errno);
        return false;
    }
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL) {
        SetError(error, FileOp::Write, folder, err);
        return false;
    }
    return true;
}

namespace {

// A path's chain of symbolic links followed to its end.
struct LinkChain {
    std::string end;   // the last path reached: path itself when it is no link
    std::string first; // where path leads, when it is a link
    int links = 0;     // the links followed
    int err = 0;       // why nothing could be found at end (lstat's or readlink's error), else 0
    bool loop = false; // more links than kMaxLinks: a loop
    struct stat st {}; // what lies at end
};

LinkChain FollowLinks(const std::string& path)
{
    LinkChain c;
    c.end = path;
    for (;;) {
        if (::lstat(c.end.c_str(), &c.st) != 0) {
            c.err = errno;
            return c;
        }
        if (!S_ISLNK(c.st.st_mode))
            return c;
        if (c.links == kMaxLinks) {
            c.loop = true;
            return c;
        }
        // A link's text is a path, relative to the link's folder unless it starts at the root.
        std::string text(PATH_MAX, '\0');
        const ssize_t n = ::readlink(c.end.c_str(), text.data(), text.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) {
            c.err = n < 0 ? errno : ENAMETOOLONG;
            return c;
        }
        text.resize(static_cast<std::size_t>(n));
        c.end = text.front() == '/' ? text : InFolder(FolderOf(c.end), text);
        if (c.links++ == 0)
            c.first = c.end;
    }
}

} // namespace

// A target that exists must be a plain file the user may change, reached through links or
// not; a read-only one is refused rather than replaced behind the user's back. A refusal names
// the path and, for a link, what it leads to.
bool WriteTargetOs(const std::string& path, std::string& target, FileError* error)
{
    const LinkChain c = FollowLinks(path);
    target = c.end;
    const bool link = c.links > 0;
    const auto refuse = [&](FileFault fault, int err, const std::string& to = {}) {
        if (error)
            *error = FileError{FileOp::Write,
                               fault,
                               AnsiPath(path),
                               err,
                               fault == FileFault::LinkLoop ? kMaxLinks : 0u,
                               to.empty() ? std::string() : AnsiPath(to)};
        return false;
    };
    if (c.loop)
        return refuse(FileFault::LinkLoop, ELOOP, c.first);
    if (c.err != 0 && !link)
        return true; // nothing there yet, or the write says why it can not be made
    if (c.err == ENOENT || c.err == ENOTDIR)
        return refuse(FileFault::LinkToNothing, c.err, c.end);
    if (c.err != 0)
        return refuse(FileFault::System, c.err, c.end);
    if (!S_ISREG(c.st.st_mode)) {
        const bool folder = S_ISDIR(c.st.st_mode);
        if (link)
            return refuse(folder ? FileFault::LinkToFolder : FileFault::LinkToNoPlainFile, 0, c.end);
        return refuse(folder ? FileFault::Folder : FileFault::NoPlainFile, EISDIR);
    }
    if ((c.st.st_mode & 0222) == 0 || ::access(c.end.c_str(), W_OK) != 0)
        return refuse(FileFault::ReadOnly, EACCES, link ? c.end : std::string());
    return true;
}

std::string LinkEndOs(const std::string& path)
{
    const LinkChain c = FollowLinks(path);
    return c.links > 0 && !c.loop ? c.end : path;
}

bool RemovableOs(const std::string& path, FileError* error)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return true;
    std::string same;
    return WriteTargetOs(path, same, error);
}

// NewTempName's characters are letters and digits: a name with anything else there
// (a "/" that would lead out of the folder) is none of their temporaries.
bool IsTempOf(const std::string& name, const std::string& target)
{
    const std::size_t at = target.size() + kTempMark.size();
    return name.size() == at + kTempChars && name.compare(0, target.size(), target) == 0 &&
           name.compare(target.size(), kTempMark.size(), kTempMark) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

namespace {

// Opens a plain file for reading. Anything else in its place is refused: a folder, a device
// such as /dev/zero that never ends, or a FIFO, whose open would wait for a writer (hence
// O_NONBLOCK, which reads of a plain file ignore).
// *at (when given) says what lies at path.
int OpenPlainFile(const std::string& path, struct stat& st, FileError* error, PathKind* at = nullptr)
{
    const auto found = [at](PathKind what) {
        if (at)
            *at = what;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        SetError(error, FileOp::Read, path, err);
        // A socket does not open at all.
        found(err == ENOENT || err == ENOTDIR                          ? PathKind::Nothing
              : err == EACCES || err == EPERM                          ? PathKind::NoAccess
              : ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? PathKind::NoPlainFile
                                                                       : PathKind::Unreadable);
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        SetError(error, FileOp::Read, path, errno);
        found(PathKind::Unreadable);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, FileOp::Read, path, 0, S_ISDIR(st.st_mode) ? FileFault::Folder : FileFault::NoPlainFile);
        found(S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::NoPlainFile);
        ::close(fd);
        return -1;
    }
    found(PathKind::Plain);
    return fd;
}

void TooLarge(FileError* error, const std::string& path, std::size_t limit)
{
    if (error)
        *error = FileError{FileOp::Read, FileFault::TooLarge, AnsiPath(path), 0, limit};
}

// Up to n bytes from fd, fewer only at its end; -1 (errno set) on a failure.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t r = ::read(fd, static_cast<char*>(buffer) + done, n - done);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        done += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(done);
}

bool ReadTextOs(const std::string& path, std::size_t limit, std::string& text, FileError* error)
{
    text.clear();
    struct stat st;
    const int fd = OpenPlainFile(path, st, error);
    if (fd < 0)
        return false;
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        TooLarge(error, path, limit);
        return false;
    }
    // One byte past the bound tells a file that grew since its size was taken.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    const ssize_t n = ReadUpTo(fd, text.data(), text.size());
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        text.clear();
        SetError(error, FileOp::Read, path, err);
        return false;
    }
    if (static_cast<std::size_t>(n) > limit) {
        text.clear();
        TooLarge(error, path, limit);
        return false;
    }
    text.resize(static_cast<std::size_t>(n));
    return true;
}

} // namespace

bool ReadLimitedOs(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t* size,
                   FileError* error)
{
    bytes.clear();
    struct stat st;
    const int fd = OpenPlainFile(path, st, error);
    if (fd < 0)
        return false;
    bytes.resize(std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(st.st_size)));
    const ssize_t n = ReadUpTo(fd, bytes.data(), bytes.size());
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        SetError(error, FileOp::Read, path, err);
        bytes.clear();
        return false;
    }
    // A file cut shorter since its size was taken reads as what is left.
    bytes.resize(static_cast<std::size_t>(n));
    if (size)
        *size = std::max<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), bytes.size());
    return true;
}

bool SomethingAtOs(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool FileExistsOs(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace fileio

using namespace fileio;

std::string OsPath(const std::string& path) { return AnsiToUtf8(path); }

std::string AnsiPath(const std::string& osPath) { return Utf8ToAnsi(osPath); }

bool ReadFileText(const std::string& path, std::size_t limit, std::string& text, FileError* error)
{
    return ReadTextOs(OsPath(path), limit, text, error);
}

bool ReadFileBytes(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, FileError* error)
{
    std::string text;
    if (!ReadFileText(path, limit, text, error))
        return false;
    bytes.assign(text.begin(), text.end());
    return true;
}

bool ReadFileLimited(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t* size,
                     FileError* error)
{
    return ReadLimitedOs(OsPath(path), limit, bytes, size, error);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileError* error, const WriteWatch* watch)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return WriteFilesAtomic({{path, {data, bytes.size()}}}, error, watch);
}

bool WriteFilesAtomic(const std::vector<FileToWrite>& named, FileError* error, const WriteWatch* watch)
{
    // Each file goes where its links lead.
    std::vector<FileToWrite> files = named;
    for (FileToWrite& f : files)
        if (!WriteTargetOs(OsPath(f.Path), f.Path, error))
            return false;
    // What a killed write of these files left goes first.
    std::vector<std::string> targets;
    for (const FileToWrite& f : files)
        targets.push_back(f.Path);
    SweepWriteRecords(targets);
    std::vector<Temp> tmps(files.size());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i)
        names.push_back(tmps[i].path = NewTempName(files[i].Path));
    WriteRecord record;
    record.Begin(names, {}, watch);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!WriteTemp(i, files[i], tmps[i], record, error, watch)) {
            RemoveAll(tmps);
            return false;
        }
        Step(watch);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(tmps[i].path.c_str(), files[i].Path.c_str()) != 0) {
            SetError(error, FileOp::Write, files[i].Path, errno);
            // The files renamed so far are in place: only the rest of the temporaries go.
            for (std::size_t j = 0; j < i; ++j)
                tmps[j].path.clear();
            RemoveAll(tmps);
            return false;
        }
        tmps[i].path.clear();
        Step(watch);
    }
    // The files are in place; a folder that cannot be synced only makes them less durable.
    for (const FileToWrite& f : files)
        SyncFolder(FolderOf(f.Path), nullptr);
    Step(watch);
    record.End(watch);
    return true;
}

namespace {

// A file system with less room than this is full for a library's writer, whose buffers are
// larger: the write that failed needed more.
constexpr std::uint64_t kFullBelow = 64 * 1024;

bool NoRoomLeft(int fd)
{
    struct statvfs vfs;
    return ::fstatvfs(fd, &vfs) == 0 && std::uint64_t{vfs.f_bavail} * vfs.f_frsize < kFullBelow;
}

} // namespace

FileByName::FileByName(const std::string& path, FileEnd end, const WriteWatch* watch)
    : path_(OsPath(path)), end_(end), record_(std::make_unique<WriteRecord>()), watch_(watch)
{}

FileByName::~FileByName()
{
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileByName::Begin(FileError* error)
{
    std::string target;
    if (!WriteTargetOs(path_, target, error))
        return false;
    path_ = std::move(target);
    SweepWriteRecords({path_});
    Temp tmp;
    tmp.path = NewTempName(path_);
    record_->Begin({tmp.path}, {}, watch_);
    if (!MakeTemp(path_, tmp, *record_, error))
        return false;
    temp_ = std::move(tmp.path);
    fd_ = std::exchange(tmp.fd, -1);
    Step(watch_);
    return true;
}

void FileByName::Wrote() { Step(watch_); }

bool FileByName::Commit(FileError* error)
{
    if (temp_.empty()) {
        SetError(error, FileOp::Write, path_, EBADF);
        return false;
    }
    // The writer wrote the file at the name: it must still be the one that holds the lock,
    // else what is synced and renamed would be two files.
    struct stat held, named;
    if (::fstat(fd_, &held) != 0 || ::lstat(temp_.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
        // The temporary is no longer there as it was made.
        SetError(error, FileOp::Write, temp_, ENOENT);
        return false;
    }
    if (!SettleTemp(fd_, path_)) {
        SetError(error, FileOp::Write, path_, errno);
        return false;
    }
    if (!EndsWhole(end_, fd_, static_cast<std::uint64_t>(held.st_size))) {
        if (!WriterFailed(0, error) && error) {
            SetError(error, FileOp::Write, path_, 0, FileFault::Incomplete);
            error->Limit = static_cast<std::uint64_t>(held.st_size);
        }
        return false;
    }
    Step(watch_);
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        SetError(error, FileOp::Write, path_, errno);
        return false;
    }
    temp_.clear();
    ::close(std::exchange(fd_, -1));
    Step(watch_);
    // The file is in place; a folder that cannot be synced only makes it less durable.
    SyncFolder(FolderOf(path_), nullptr);
    Step(watch_);
    record_->End(watch_);
    return true;
}

bool FileByName::WriterFailed(int err, FileError* error) const
{
    if (fd_ >= 0 && NoRoomLeft(fd_))
        err = ENOSPC;
    if (err == 0)
        return false;
    SetError(error, FileOp::Write, path_, err);
    return true;
}

ScratchFolder::ScratchFolder(const std::string& base) : base_(OsPath(base)), record_(std::make_unique<WriteRecord>()) {}

ScratchFolder::~ScratchFolder()
{
    // A folder that can not be removed stays recorded, for a later sweep to remove.
    const bool gone =
        fd_ < 0 || (EmptyScratchFolder(fd_) == Removal::Gone && (::rmdir(path_.c_str()) == 0 || errno == ENOENT));
    if (fd_ >= 0)
        ::close(fd_);
    if (!gone)
        record_->Leave();
}

bool ScratchFolder::Make(FileError* error)
{
    SweepWriteRecords({base_});
    std::string path = NewTempName(base_);
    record_->Begin({path}, {}, nullptr, true);
    if (!MakeRecorded(base_, path, *record_,
                      [](const std::string& p) { return ::mkdir(p.c_str(), kScratchMode) == 0; })) {
        SetError(error, FileOp::Write, base_, errno);
        return false;
    }
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        SetError(error, FileOp::Write, path, errno);
        ::rmdir(path.c_str());
        return false;
    }
    ::flock(fd_, LOCK_EX);
    // Whatever the umask: the sweep takes only a folder of these permissions for one of its own.
    ::fchmod(fd_, kScratchMode);
    path_ = std::move(path);
    return true;
}

void RemoveStaleTemporaries() { SweepWriteRecords({}); }

std::string WriteTargetOf(const std::string& path)
{
    const std::string os = OsPath(path);
    const std::string end = LinkEndOs(os);
    return end == os ? path : AnsiPath(end);
}

bool LineCursor::Next(std::string_view& line)
{
    if (pos_ >= text_.size())
        return false;
    const std::size_t nl = text_.find('\n', pos_);
    const std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
    std::size_t e = end;
    if (e > pos_ && text_[e - 1] == '\r')
        --e;
    line = text_.substr(pos_, e - pos_);
    pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
    return true;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    LineCursor cursor(text);
    for (std::string_view line; cursor.Next(line);)
        lines.emplace_back(line);
    return lines;
}

PathKind WhatLiesAt(const std::string& path)
{
    struct stat st;
    PathKind at = PathKind::Unreadable;
    const int fd = OpenPlainFile(OsPath(path), st, nullptr, &at);
    if (fd >= 0)
        ::close(fd);
    return at;
}

namespace {

bool RenameAside(const std::string& from, const std::string& suffix, std::string* kept, FileError* error)
{
    // Names taken by earlier files set aside are passed over; past these, something is amiss.
    constexpr int kMaxNames = 100;
    int err = EEXIST;
    for (int n = 0; n < kMaxNames && err == EEXIST; ++n) {
        std::string to = from + suffix;
        if (n > 0)
            to.append(".").append(std::to_string(n));
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            if (kept)
                *kept = AnsiPath(to);
            return true;
        }
        err = errno;
        // A file system without the flag: the name is looked at first.
        if (err == EINVAL && !SomethingAtOs(to)) {
            if (::rename(from.c_str(), to.c_str()) == 0) {
                if (kept)
                    *kept = AnsiPath(to);
                return true;
            }
            err = errno;
        } else if (err == EINVAL) {
            err = EEXIST;
        }
    }
    SetError(error, FileOp::Write, from, err);
    return false;
}

} // namespace

bool SetAside(const std::string& path, const std::string& suffix, std::string* kept, FileError* error)
{
    const std::string from = OsPath(path);
    const std::string end = LinkEndOs(from);
    struct stat st;
    if (end == from || ::stat(end.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return RenameAside(from, OsPath(suffix), kept, error);
    // Behind a link the file it leads to goes aside in its own folder and an empty one takes
    // its place, so that the link stays and what the program writes goes through it.
    if (!RenameAside(end, OsPath(suffix), kept, error))
        return false;
    const int fd = ::open(end.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (fd >= 0)
        ::close(fd);
    return true;
}

bool FileExists(const std::string& path) { return FileExistsOs(OsPath(path)); }

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(OsPath(a).c_str(), &sa) == 0 && ::stat(OsPath(b).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool SomethingAt(const std::string& path) { return SomethingAtOs(OsPath(path)); }

std::string AppDir()
{
    // Converted at each call: the code page is chosen after the first call.
    if (!g_appDir.empty())
        return AnsiPath(g_appDir);
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string dir = "./";
    if (n > 0) {
        buf[n] = 0;
        dir = buf;
        dir = dir.substr(0, dir.rfind('/') + 1);
    }
    g_appDir = dir;
    return AnsiPath(g_appDir);
}

void SetAppDir(const std::string& dir)
{
    g_appDir = OsPath(dir);
    if (!g_appDir.empty() && g_appDir.back() != '/')
        g_appDir += '/';
}

std::string UserDir(UserFolder folder)
{
    const std::string app = AppDir();
    if (::access(OsPath(app).c_str(), W_OK) == 0)
        return app;
    const bool config = folder == UserFolder::Config;
    const char* xdg = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string dir = xdg && *xdg == '/'
                          ? std::string(xdg)
                          : std::string(home && *home ? home : "/tmp") + (config ? "/.config" : "/.local/share");
    dir += "/kestrova/";
    // Each level made in turn; one that exists already is fine.
    for (std::size_t at = 1; at < dir.size(); ++at)
        if (dir[at] == '/')
            ::mkdir(dir.substr(0, at).c_str(), 0755);
    return AnsiPath(dir);
}

} // namespace kes
