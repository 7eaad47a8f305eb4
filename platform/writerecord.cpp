// The records of the temporaries the writes make (WriteRecord), and the sweep of what the
// records of killed writes name (SweepWriteRecords).
#include "platform/fileio.h"
#include "platform/fileio_os.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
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
// Paths are absolute, by their file system names. An entry without its NUL was cut by a kill
// before its temporary was made, and is left out.
constexpr std::string_view kRecordHead = "KESTROVA WRITING 1";
// A write names a few files: a record past this is none of ours.
constexpr std::size_t kMaxRecordBytes = 1 << 20;
// The records lie in this folder of the settings folder, each named so, made by mkostemp. The
// folder stays once made: removed when it looked empty, it could go between another run's
// making it and making its record there, and that run's write would go unrecorded.
constexpr std::string_view kRecordFolder = "Writing";
constexpr std::string_view kRecordPrefix = "write.";
constexpr std::size_t kRecordChars = 6; // mkostemp's
// An empty record is a killed writer's once it is this old (see SweepRecord).
constexpr std::time_t kYoungRecordSeconds = 60;

std::string RecordFolder() { return InFolder(OsPath(UserDir(UserFolder::Config)), std::string(kRecordFolder)); }

// A relative path taken against the working folder, so that a record means the same to a
// sweep that runs elsewhere.
std::string Absolute(const std::string& path)
{
    if (!path.empty() && path.front() == '/')
        return path;
    std::array<char, 4096> cwd{};
    if (!::getcwd(cwd.data(), cwd.size()))
        return path;
    return InFolder(cwd.data(), path);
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
    e += Absolute(path);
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

// One record in the folder, when no live writer holds it: what it names goes, and it with it.
void SweepRecord(const std::string& path, const std::vector<std::string>& files)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st;
    // A live writer holds its record's lock; one removed meanwhile is done with.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 ||
        st.st_nlink == 0 || static_cast<std::uint64_t>(st.st_size) > kMaxRecordBytes) {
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
    // folder of its own making where it named a scratch folder. Never what a link names, never
    // the inside of any other folder, and never what another run still writes.
    struct stat at;
    for (const std::string& t : record.temps)
        if (::lstat(t.c_str(), &at) == 0 && S_ISREG(at.st_mode) && Abandoned(t))
            ::unlink(t.c_str());
    for (const std::string& f : record.folders)
        if (::lstat(f.c_str(), &at) == 0 && S_ISDIR(at.st_mode) && at.st_uid == ::geteuid() &&
            (at.st_mode & 07777) == kScratchMode && Abandoned(f))
            RemoveFolder(f);
    ::unlink(path.c_str());
    ::close(fd);
}

} // namespace

std::string NewTempName(const std::string& target)
{
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kTempChars> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        // Without the system's randomness a clock's bits do: the name is only made exclusively.
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        auto x = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(x);
            x = x * 6364136223846793005u + 1442695040888963407u;
        }
    }
    std::string name = target + std::string(kTempMark);
    for (const unsigned char b : bytes)
        name += kChars[b % kChars.size()];
    return name;
}

WriteRecord::~WriteRecord() { End(nullptr); }

void WriteRecord::Begin(const std::vector<std::string>& temps, const std::string& intent, const WriteWatch* watch,
                        bool folders)
{
    kind_ = folders ? 'D' : 'T';
    const std::string folder = RecordFolder();
    // Made and locked, and still there once locked: a sweep may take an empty record it finds
    // unlocked for one a killed writer left, and then this one makes another.
    for (int tries = 0; fd_ < 0 && tries < 10; ++tries) {
        ::mkdir(folder.c_str(), 0700);
        std::string path = InFolder(folder, std::string(kRecordPrefix) + "XXXXXX");
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            // Someone removed the folder: it is made again.
            if (errno == ENOENT)
                continue;
            return;
        }
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            fd_ = fd;
            path_ = std::move(path);
        } else {
            ::close(fd);
        }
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
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    Step(watch);
}

void WriteRecord::Leave()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void SweepWriteRecords(const std::vector<std::string>& files)
{
    const std::string folder = RecordFolder();
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> records;
    while (const dirent* e = ::readdir(d))
        if (IsRecordName(e->d_name))
            records.push_back(InFolder(folder, e->d_name));
    ::closedir(d);
    std::vector<std::string> absolute;
    for (const std::string& f : files)
        absolute.push_back(Absolute(f));
    for (const std::string& r : records)
        SweepRecord(r, absolute);
}

} // namespace kes::fileio
