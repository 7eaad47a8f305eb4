// A set of files replaced as a whole through an intent file (WriteFileSet), and the open's
// recovery of a save a kill left part way (RecoverFileSet).
#include "platform/fileio.h"
#include "platform/fileio_os.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace kes {
namespace {

using namespace fileio;

// CRC-32 of the IEEE 802.3 polynomial, bits reflected (0xEDB88320): zlib's, which takes
// several bytes a step where a table takes one, so that the record costs a save little.
class Crc32 {
public:
    void Add(const std::uint8_t* p, std::size_t n) { crc_ = ::crc32_z(crc_, p, n); }
    std::uint32_t Value() const { return static_cast<std::uint32_t>(crc_); }

private:
    uLong crc_ = ::crc32_z(0, nullptr, 0);
};

// The intent file: what a committed save still has to do.
//   KESTROVA SAVE 2
//   W <temporary>\t<target>\t<length>\t<checksum>   one per file replaced
//   R <target>                                       one per file removed
//   END
// A file is named by its name in the intent's folder, or by its path when it lies in another
// (the end of a link); a temporary is its target's name or path and ".tmp" and six characters.
// <length> is the temporary's size in bytes, in decimal; <checksum> its CRC-32 (Crc32 above)
// in eight lower-case hexadecimal digits. An open finishes the save only when every temporary
// named holds those bytes (or, renamed before a kill, its target does).
// "KESTROVA SAVE 1" is an earlier version's, the same without length and checksum: what it
// names can not be checked, so it is never carried out.
constexpr std::string_view kIntentHead = "KESTROVA SAVE 2";
constexpr std::string_view kUncheckedHead = "KESTROVA SAVE 1";
constexpr std::string_view kIntentEnd = "END";

// By file system paths.
struct Move {
    std::string tmp, target;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    std::string named = {}; // the target as the caller of a recovery names it
};
struct Intent {
    std::vector<Move> Moves;
    std::vector<std::string> Removes;
};

// How an intent in folder names a file.
std::string RecordName(const std::string& path, const std::string& folder)
{
    return FolderOf(path) == folder ? NameOf(path) : path;
}

std::string Hex8(std::uint32_t v)
{
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", v);
    return hex;
}

std::string IntentText(const Intent& in, const std::string& folder)
{
    std::string text(kIntentHead);
    text += '\n';
    for (const Move& m : in.Moves) {
        const std::string target = RecordName(m.target, folder);
        text += "W " + target + m.tmp.substr(m.target.size()) + "\t" + target + "\t" + std::to_string(m.size) + "\t" +
                Hex8(m.crc) + "\n";
    }
    for (const std::string& r : in.Removes)
        text += "R " + NameOf(r) + "\n";
    text += kIntentEnd;
    text += '\n';
    return text;
}

// An intent names each file of one save once: a few lines of file names. Anything longer is
// not one this program wrote, and is not read past this.
constexpr std::size_t kMaxIntentBytes = 64 * 1024;

// What an intent of a save of these files may name: each file replaced by the record's name
// of the end of its links (the first of them replaced by every save), and each one removed by
// its name.
struct Known {
    struct File {
        std::string record, path, named; // as the record names it, its path, as the caller names it
    };
    std::vector<File> Written;
    std::vector<std::string> Removed; // names
    std::size_t Files = 0;            // the files, each once
};

Known KnownOf(const FileSetTargets& targets, const std::string& folder)
{
    Known k;
    std::set<std::string> names;
    for (const std::string& t : targets.Written) {
        const std::string end = LinkEndOs(t);
        k.Written.push_back({RecordName(end, folder), end, t});
        names.insert(t);
    }
    for (const std::string& t : targets.Removed) {
        k.Removed.push_back(NameOf(t));
        names.insert(t);
    }
    k.Files = names.size();
    return k;
}

// A whole number written as the record writes it: digits only.
template <typename T> bool ParseNumber(std::string_view text, T& value, int base)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() &&
           std::all_of(text.begin(), text.end(),
                       [base](char c) { return (c >= '0' && c <= '9') || (base == 16 && c >= 'a' && c <= 'f'); });
}

enum class Parsed { Intent, Damaged, Unchecked, NotItsKind };

// Only the set's own targets and their temporaries are taken from an intent file, each at
// most once, so a foreign or damaged one can not rename or remove anything else.
Parsed ParseIntent(std::string_view text, const std::string& folder, const Known& known, Intent& in)
{
    const std::vector<std::string> lines = SplitLines(text);
    // It must open and end as a save record does, with no more lines than a save of its files writes.
    if (lines.size() < 2 || lines.back() != kIntentEnd || lines.size() > known.Files + 2)
        return Parsed::Damaged;
    if (lines.front() == kUncheckedHead)
        return Parsed::Unchecked;
    if (lines.front() != kIntentHead)
        return Parsed::Damaged;
    std::vector<std::string> named;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string target;
        if (l.rfind("W ", 0) == 0) {
            std::vector<std::string_view> fields;
            for (std::string_view rest = std::string_view(l).substr(2);;) {
                const auto tab = rest.find('\t');
                fields.push_back(rest.substr(0, tab));
                if (tab == std::string_view::npos)
                    break;
                rest.remove_prefix(tab + 1);
            }
            if (fields.size() != 4)
                return Parsed::Damaged;
            target = fields[1];
            const auto it = std::find_if(known.Written.begin(), known.Written.end(),
                                         [&](const Known::File& w) { return w.record == target; });
            Move m;
            if (it == known.Written.end() || !IsTempOf(std::string(fields[0]), target) ||
                !ParseNumber(fields[2], m.size, 10) || fields[3].size() != 8 || !ParseNumber(fields[3], m.crc, 16))
                return Parsed::Damaged;
            m.target = it->path;
            m.named = it->named;
            m.tmp = m.target + std::string(fields[0].substr(target.size()));
            in.Moves.push_back(std::move(m));
        } else if (l.rfind("R ", 0) == 0 &&
                   std::find(known.Removed.begin(), known.Removed.end(), l.substr(2)) != known.Removed.end()) {
            target = l.substr(2);
            in.Removes.push_back(InFolder(folder, target));
        } else {
            return Parsed::Damaged;
        }
        // A file named a second time.
        if (std::find(named.begin(), named.end(), target) != named.end())
            return Parsed::Damaged;
        named.push_back(target);
    }
    // Every save replaces the set's first file: a record that does not is none of ours, and
    // carried out it would only remove files.
    if (known.Written.empty() || std::none_of(in.Moves.begin(), in.Moves.end(),
                                              [&](const Move& m) { return m.target == known.Written.front().path; }))
        return Parsed::Damaged;
    return Parsed::Intent;
}

// The file at path is a plain file, not a link, of size bytes with this checksum. *missing
// tells that nothing is there.
bool Holds(const std::string& path, std::uint64_t size, std::uint32_t crc, bool* missing = nullptr)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (missing)
            *missing = errno == ENOENT;
        return false;
    }
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size;
    Crc32 sum;
    std::uint64_t read = 0;
    std::vector<std::uint8_t> block(64 * 1024);
    while (same) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0;
            break;
        }
        read += static_cast<std::uint64_t>(n);
        same = read <= size;
        sum.Add(block.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return same && read == size && sum.Value() == crc;
}

// Every file the intent replaces holds what it wrote: the temporary, or the target once the
// temporary was renamed over it.
bool Matches(const Intent& in)
{
    return std::all_of(in.Moves.begin(), in.Moves.end(), [](const Move& m) {
        bool missing = false;
        return Holds(m.tmp, m.size, m.crc, &missing) || (missing && Holds(m.target, m.size, m.crc));
    });
}

// One step of carrying out a committed intent (a rename, a removal, a sync), which the watch
// may make fail; false with errno set when it failed.
template <class Call> bool Run(const WriteWatch* watch, FileOp op, const std::string& path, Call call)
{
    if (watch && watch->Fail)
        if (const int err = watch->Fail(op, AnsiPath(path)); err != 0) {
            errno = err;
            return false;
        }
    return call();
}

// Carries out a committed intent; every step may have been done before a kill, so each
// one tolerates finding its work already done.
bool FinishIntent(const std::string& folder, const std::string& intentPath, const Intent& in, FileError* error,
                  const WriteWatch* watch)
{
    std::set<std::string> folders{folder};
    for (const Move& m : in.Moves) {
        if (!Run(watch, FileOp::Write, m.target,
                 [&] { return ::rename(m.tmp.c_str(), m.target.c_str()) == 0 || errno == ENOENT; })) {
            SetError(error, FileOp::Write, m.target, errno);
            return false;
        }
        folders.insert(FolderOf(m.target));
        Step(watch);
    }
    for (const std::string& r : in.Removes) {
        if (!Run(watch, FileOp::Remove, r, [&] { return ::unlink(r.c_str()) == 0 || errno == ENOENT; })) {
            SetError(error, FileOp::Remove, r, errno);
            return false;
        }
        Step(watch);
    }
    for (const std::string& f : folders)
        if (!Run(watch, FileOp::Write, f, [&] {
                FileError e;
                if (SyncFolder(f, &e))
                    return true;
                errno = e.Errno;
                return false;
            })) {
            SetError(error, FileOp::Write, f, errno);
            return false;
        }
    Step(watch);
    if (!Run(watch, FileOp::Remove, intentPath, [&] { return ::unlink(intentPath.c_str()) == 0 || errno == ENOENT; })) {
        SetError(error, FileOp::Remove, intentPath, errno);
        return false;
    }
    Step(watch);
    // The intent's removal need not be durable: finishing it again changes nothing.
    return true;
}

// A committed save is the set's: a step that fails (a file busy a moment, a network folder that
// drops a call) is tried again after a pause, twice, before the rest is left to the next recovery.
bool FinishIntentRetrying(const std::string& folder, const std::string& intentPath, const Intent& in, FileError* error,
                          const WriteWatch* watch)
{
    constexpr std::chrono::milliseconds kPauses[] = {std::chrono::milliseconds(20), std::chrono::milliseconds(200)};
    for (const std::chrono::milliseconds pause : kPauses) {
        if (FinishIntent(folder, intentPath, in, error, watch))
            return true;
        std::this_thread::sleep_for(pause);
    }
    return FinishIntent(folder, intentPath, in, error, watch);
}

// Each file the intent puts in place reads as the file it replaces: the temporary, or the target
// once the temporary was renamed over it.
bool ReadsAsTheirFiles(const Intent& in, const ReadsAs& reads)
{
    return !reads || std::all_of(in.Moves.begin(), in.Moves.end(), [&](const Move& m) {
        return reads(AnsiPath(m.named), AnsiPath(SomethingAtOs(m.tmp) ? m.tmp : m.target));
    });
}

// How long a recovery waits for another run's save of the same files to end: its writer holds
// the intent's lock from its making to its removal, a few syncs of the disk.
constexpr std::chrono::seconds kWaitForSave{20};

// A descriptor closed, and its lock let go, when this goes.
struct HeldFd {
    int fd = -1;
    HeldFd() = default;
    HeldFd(const HeldFd&) = delete;
    HeldFd& operator=(const HeldFd&) = delete;
    ~HeldFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Found { None, Held, Failed };

// Takes the lock of the intent open at fd that the one who carries it out holds, the exclusive
// one: true when another holds any lock of it (exclusive or shared) and it could not be taken;
// else fd holds it (or the file system keeps no locks, which is as without them).
bool HeldElsewhere(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; }

// Opens the intent file at path and takes its lock, waiting while another run holds it (its
// writer carrying out its save, another open finishing it): Held once this holds the file that
// lies at path. What is no plain file is no intent of ours; one removed meanwhile is done with.
// The caller's wait, when given, waits instead of the bounded one here.
Found TakeIntent(const std::string& path, HeldFd& held, FileError* error, SaveWait* wait)
{
    const auto until = std::chrono::steady_clock::now() + kWaitForSave;
    for (;;) {
        held.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (held.fd < 0) {
            // Gone (a save that ended removed it) is none, even where the next save's is there by now.
            const int err = errno;
            if (err == ENOENT || !FileExistsOs(path))
                return Found::None;
            SetError(error, FileOp::Read, path, err);
            return Found::Failed;
        }
        struct stat at;
        if (::fstat(held.fd, &at) != 0 || !S_ISREG(at.st_mode))
            return Found::None;
        if (!HeldElsewhere(held.fd)) {
            struct stat named;
            if (::stat(path.c_str(), &named) == 0 && named.st_dev == at.st_dev && named.st_ino == at.st_ino)
                return Found::Held;
        } else if (wait) {
            ::close(held.fd);
            held.fd = -1;
            if (!wait->Wait(AnsiPath(path))) {
                SetError(error, FileOp::Read, path, EWOULDBLOCK, FileFault::InUse);
                return Found::Failed;
            }
            continue;
        } else if (std::chrono::steady_clock::now() >= until) {
            SetError(error, FileOp::Read, path, EWOULDBLOCK, FileFault::InUse);
            return Found::Failed;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(held.fd);
        held.fd = -1;
    }
}

// At most limit bytes of the file at fd from its start; size gets the whole file's size.
bool ReadHeld(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t& size)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    size = static_cast<std::uint64_t>(st.st_size);
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit, size)));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

bool RecoverOs(const std::string& intent, const FileSetTargets& targets, FileError* error, SaveRecordProblem* problem,
               const WriteWatch* watch, const ReadsAs& reads, SaveWait* wait = nullptr)
{
    const std::string folder = FolderOf(intent);
    const Known known = KnownOf(targets, folder);
    // Held until it is carried out or dropped: no other run finishes it at the same time.
    HeldFd held;
    const Found found = TakeIntent(intent, held, error, wait);
    if (found == Found::Failed)
        return false;
    if (found == Found::Held) {
        std::vector<std::uint8_t> text;
        std::uint64_t size = 0;
        if (!ReadHeld(held.fd, kMaxIntentBytes, text, size)) {
            SetError(error, FileOp::Read, intent, errno);
            return false;
        }
        // One larger than any save record is none.
        Intent in;
        Parsed parsed = Parsed::Damaged;
        if (size <= kMaxIntentBytes)
            parsed = ParseIntent(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), folder,
                                 known, in);
        // Nothing is renamed unless every file it names is as it was written, and reads as the
        // file it replaces.
        if (parsed == Parsed::Intent && !Matches(in))
            parsed = Parsed::Unchecked;
        if (parsed == Parsed::Intent && !ReadsAsTheirFiles(in, reads))
            parsed = Parsed::NotItsKind;
        if (parsed == Parsed::Intent && !FinishIntentRetrying(folder, intent, in, error, watch))
            return false;
        if (parsed == Parsed::Intent && problem)
            *problem = {SaveRecordProblem::Kind::CarriedOut, AnsiPath(intent)};
        // Not carried out: it goes, and it is said; its temporaries go below when a record of our
        // own names them.
        if (parsed != Parsed::Intent) {
            using Kind = SaveRecordProblem::Kind;
            if (problem)
                *problem = {parsed == Parsed::Damaged     ? Kind::Damaged
                            : parsed == Parsed::Unchecked ? Kind::NotMatching
                                                          : Kind::NotItsKind,
                            AnsiPath(intent)};
            if (::unlink(intent.c_str()) != 0) {
                SetError(error, FileOp::Remove, intent, errno);
                return false;
            }
        }
    }
    // What a killed save of these files left goes, as its own record names it, once its intent
    // is dealt with; a file that no record of ours names stays, whatever its name.
    std::vector<std::string> files{intent};
    for (const Known::File& f : known.Written)
        files.push_back(f.path);
    for (const std::string& r : known.Removed)
        files.push_back(InFolder(folder, r));
    SweepWriteRecords(files);
    return true;
}

// Puts the written intent tmp in place at intent: the commit. Another run's intent there (its
// save under way, or one a kill left) is waited for and dealt with first, so that two saves of a
// set are never carried out at once. Where the file system can not rename without replacing, or
// what lies there is no intent of ours (which the recovery leaves), it is renamed over.
bool Commit(const std::string& tmp, const std::string& intent, const FileSetTargets& targets, FileError* error,
            SaveRecordProblem* earlier, const WriteWatch* watch, const ReadsAs& reads, SaveWait* wait)
{
    constexpr int kTries = 8;
    for (int tries = 1;; ++tries) {
        if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, intent.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        int err = errno;
        if (err == EEXIST && tries < kTries) {
            SaveRecordProblem found;
            if (!RecoverOs(intent, targets, error, &found, watch, reads, wait))
                return false;
            if (earlier && found.What != SaveRecordProblem::Kind::None)
                *earlier = found;
            continue;
        }
        if (err == EEXIST || err == EINVAL || err == ENOSYS) {
            if (::rename(tmp.c_str(), intent.c_str()) == 0)
                return true;
            err = errno;
        }
        SetError(error, FileOp::Write, intent, err);
        return false;
    }
}

} // namespace

bool WriteFileSet(const FileSet& named, FileError* error, const WriteWatch* watch, SaveRecordProblem* earlier,
                  const ReadsAs& reads, bool* unfinished, SaveWait* wait)
{
    if (unfinished)
        *unfinished = false;
    FileSet set = named;
    set.Intent = OsPath(set.Intent);
    // Every save of a set replaces its first file (a record that does not is none of ours).
    if (set.Files.empty()) {
        SetError(error, FileOp::Write, set.Intent, EINVAL);
        return false;
    }
    // A record left by a save of the same files in another shape: any of them replaced, any but
    // the first removed.
    FileSetTargets targets;
    for (FileToWrite& f : set.Files) {
        f.Path = OsPath(f.Path);
        targets.Written.push_back(f.Path);
        if (targets.Written.size() > 1)
            targets.Removed.push_back(f.Path);
    }
    for (std::string& r : set.Removed) {
        r = OsPath(r);
        targets.Written.push_back(r);
        targets.Removed.push_back(r);
    }
    const std::string folder = FolderOf(set.Intent);
    // A save killed earlier is finished (or its leftovers removed) before this one starts.
    if (!RecoverOs(set.Intent, targets, error, earlier, watch, reads, wait))
        return false;
    // Each file goes where its links lead; a link removed goes itself.
    for (FileToWrite& f : set.Files)
        if (!WriteTargetOs(std::string(f.Path), f.Path, error))
            return false;
    for (const std::string& r : set.Removed)
        if (!RemovableOs(r, error))
            return false;

    Intent in;
    std::set<std::string> elsewhere;
    std::vector<Temp> tmps(set.Files.size() + 1);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tmps.size(); ++i)
        names.push_back(tmps[i].path = NewTempName(i < set.Files.size() ? set.Files[i].Path : set.Intent));
    WriteRecord record;
    record.Begin(names, set.Intent, watch);
    for (std::size_t i = 0; i < set.Files.size(); ++i) {
        const FileToWrite& f = set.Files[i];
        if (!WriteTemp(i, f, tmps[i], record, error, watch)) {
            RemoveAll(tmps);
            return false;
        }
        Crc32 sum;
        sum.Add(f.Data.data(), f.Data.size());
        in.Moves.push_back({tmps[i].path, f.Path, f.Data.size(), sum.Value()});
        if (FolderOf(f.Path) != folder)
            elsewhere.insert(FolderOf(f.Path));
        Step(watch);
    }
    in.Removes = set.Removed;
    // The temporaries in other folders are there for good before the intent names them.
    for (const std::string& f : elsewhere)
        SyncFolder(f, nullptr);
    if (!elsewhere.empty())
        Step(watch);
    const std::string text = IntentText(in, folder);
    Temp& intentTmp = tmps.back();
    const FileToWrite intent{set.Intent, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
    if (!WriteTemp(set.Files.size(), intent, intentTmp, record, error, watch)) {
        RemoveAll(tmps);
        return false;
    }
    Step(watch);
    // The commit: from here on the next open finishes this save.
    if (!Commit(intentTmp.path, set.Intent, targets, error, earlier, watch, reads, wait)) {
        RemoveAll(tmps);
        return false;
    }
    intentTmp.path.clear();
    Step(watch);
    SyncFolder(folder, nullptr);
    Step(watch);
    // The save is the set's now, whatever fails from here on: what can not be finished is left
    // for the next recovery, the lock on the intent let go as this returns.
    const bool done = FinishIntentRetrying(folder, set.Intent, in, error, watch);
    // Renamed into place, or left for the next open to finish: none is dropped here.
    for (Temp& t : tmps)
        t.path.clear();
    if (done)
        record.End(watch);
    else
        record.Leave();
    if (unfinished)
        *unfinished = !done;
    return true;
}

bool RecoverFileSet(const std::string& intent, const FileSetTargets& targets, FileError* error,
                    SaveRecordProblem* problem, const WriteWatch* watch, const ReadsAs& reads, SaveWait* wait)
{
    FileSetTargets os;
    for (const std::string& t : targets.Written)
        os.Written.push_back(OsPath(t));
    for (const std::string& t : targets.Removed)
        os.Removed.push_back(OsPath(t));
    return RecoverOs(OsPath(intent), os, error, problem, watch, reads, wait);
}

bool SaveUnderWay(const std::string& intent)
{
    const std::string path = OsPath(intent);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    // The lock the recovery takes, let go at once: held by another in any way, the recovery
    // would wait on.
    struct stat st;
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && HeldElsewhere(fd);
    ::close(fd);
    return held;
}

} // namespace kes
