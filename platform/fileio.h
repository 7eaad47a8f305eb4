#pragma once
// Small file helpers shared by every reader and writer.
#include "platform/fileends.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kes {

namespace fileio {
class WriteRecord;
}

// Paths are texts of the program, held in the code page (platform/codepage.h) as every other:
// those the user chose (QStringToAnsi of a dialog's choice) and those made of a project's name.
// The file system names files in UTF-8, as Qt does: every function here takes a path in the
// code page and calls the system with its file system name, and an error names its file in
// the code page. Code that hands a path to the system or to a library itself converts it.
std::string OsPath(const std::string& path);
// The path in the code page of a file system name (the program's folder, the user's folders).
std::string AnsiPath(const std::string& osPath);

// Why a file could not be read, written or removed: which file, what was done and why, as
// codes and numbers. The window that tells the user words it from the message table
// (kes::FileErrorText, app/ui/errortext.h).
enum class FileOp : std::uint8_t { None, Read, Write, Remove };
enum class FileFault : std::uint8_t {
    System,          // the system refused: Errno says why
    Folder,          // a folder lies in the file's place
    NoPlainFile,     // a device, a FIFO or another thing that is no plain file lies there
    TooLarge,        // larger than Limit, the largest file of its kind
    TooManySections, // an INI-style file of more than Limit sections
    TooManyLines,    // an INI-style file of more than Limit lines
    ReadOnly,        // a file that exists read-only is refused rather than replaced (Target: through a link)
    // A write through a symbolic link (Path) whose chain of links ends at Target:
    LinkToNothing,     // nothing is there
    LinkToFolder,      // a folder is there
    LinkToNoPlainFile, // a device, a FIFO or a socket is there
    LinkLoop,          // it goes round in a loop, or through more than Limit links; Target: its first step
    Incomplete,        // its writer (a library) left it cut off or with a hole after Limit bytes
    FolderNotWritable, // no file can be made in its folder (Target): read-only, or access is denied
    InUse,             // another run of the program is saving it, and was still at it after a wait
};
struct FileError {
    // Brace lists name the first fields in this order; those left out keep their defaults.
    FileError(FileOp op = FileOp::None, FileFault fault = FileFault::System, std::string path = {}, int err = 0,
              std::uint64_t limit = 0, std::string target = {})
        : Op(op), Fault(fault), Path(std::move(path)), Errno(err), Limit(limit), Target(std::move(target))
    {}
    FileOp Op; // None: nothing failed
    FileFault Fault;
    std::string Path;
    int Errno;           // System: the error number
    std::uint64_t Limit; // TooLarge: the bound, in bytes; TooMany...: the bound; LinkLoop: the most links followed;
                         // Incomplete: the bytes it holds
    std::string Target;  // a fault of a link: where it leads; FolderNotWritable: the folder
    bool Failed() const { return Op != FileOp::None; }
};

// The whole of a plain file. False with *error set (when given) on failure, when something
// else lies in its place (a folder, a device, a FIFO) and when it is larger than limit: the
// largest file of its kind, so that a damaged or hostile one costs no more than that.
bool ReadFileText(const std::string& path, std::size_t limit, std::string& text, FileError* error);
bool ReadFileBytes(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, FileError* error);
// At most limit bytes from the start of a plain file, so that a file grown past any real one
// costs no more than that; *size (when given) gets the whole file's size.
bool ReadFileLimited(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t* size,
                     FileError* error);

// What lies at a path, as the reads above find it (a FIFO is not waited on): a plain file they
// read, nothing, a folder, something else (a device, a FIFO, a socket), a file the user may not
// read, or one that does not open for another reason (a link to itself).
enum class PathKind { Plain, Nothing, Folder, NoPlainFile, NoAccess, Unreadable };
PathKind WhatLiesAt(const std::string& path);

// Handed to a write by a caller that watches it (tests: a full disk, a kill after a step);
// an empty member does nothing.
struct WriteWatch {
    // Before each block written to a temporary file, with the file's index and the offset of
    // the block; true makes that write fail as a full disk would.
    std::function<bool(std::size_t file, std::size_t offset)> Fault;
    // After every step of WriteFileSet, WriteFilesAtomic and FileByName that changes the disk (the
    // record of its temporaries made, a temporary made or written, a part of it written, the
    // intent committed, a rename, a removal, a sync, the intent removed, the record removed).
    std::function<void()> Step;
    // Before each step that carries out a committed save (WriteFileSet, RecoverFileSet): with
    // Write and the file, a temporary renamed over it; with Write and a folder, the folder synced;
    // with Remove, a file removed (the intent file too). An error number makes that step fail as
    // the system would; 0 lets it run.
    std::function<int(FileOp op, const std::string& path)> Fail;
};

// Every write below replaces the file path names: when path is a symbolic link (or a chain of
// them, at most kMaxLinks) the file at its end is replaced in its own folder, and the link
// stays. A link that leads to nothing, to something that is no plain file or round in a loop
// is refused, as is a file that exists read-only.
constexpr int kMaxLinks = 40; // the system's own bound on links in one path

// Writes to a temporary file in the same folder, flushes it and renames it over path,
// so that a failed write leaves the previous file intact. Every temporary is named in a record
// of the write's own before it is made (see RemoveStaleTemporaries); those of path that a
// killed write's record names are removed first (a write of another run still making one
// keeps it).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileError* error,
                     const WriteWatch* watch = nullptr);

// Several files written as one: every file goes to a temporary file in its folder, then each
// is renamed over its target. On a failure before the renames every temporary file is
// removed and no target changes. WriteFileAtomic is this with one file. A target that
// exists read-only is refused, not replaced.
struct FileToWrite {
    std::string Path;
    std::span<const std::uint8_t> Data;
};
bool WriteFilesAtomic(const std::vector<FileToWrite>& files, FileError* error, const WriteWatch* watch = nullptr);

// A file made by code that writes only to a file it names itself (a library): it writes a
// temporary beside path, which holds a lock as every temporary above does, and Commit syncs
// that and renames it over path as WriteFileAtomic does its bytes, once the temporary ends as
// a whole file of the format end names: the library's word that it succeeded is not taken over
// what the file holds. A temporary not committed goes with this; the one a killed run left
// goes at the next write of path and at the next start.
class FileByName {
public:
    FileByName(const std::string& path, FileEnd end, const WriteWatch* watch = nullptr);
    ~FileByName();
    FileByName(const FileByName&) = delete;
    FileByName& operator=(const FileByName&) = delete;
    // Makes the temporary; a target that exists read-only or is no plain file is refused.
    bool Begin(FileError* error);
    // What the writer writes to: the temporary (empty before Begin and after Commit), by its file
    // system name (for fopen; QFile::decodeName for Qt).
    const std::string& TempPath() const { return temp_; }
    // Said by a writer that wrote a part of the file (a sheet): a step for the watch.
    void Wrote();
    // The temporary, written and closed by its writer, replaces path. A temporary that is no
    // whole file of its format is refused: the disk is full when its file system has no room
    // left, else it is Incomplete.
    bool Commit(FileError* error);
    // Said by a writer that failed, err being the system's error it met (0: none it knows of):
    // *error says what the file met, the full disk when its file system has no room left, else
    // err. False (error untouched) when neither says anything.
    bool WriterFailed(int err, FileError* error) const;

private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    FileEnd end_;
    std::unique_ptr<fileio::WriteRecord> record_; // names temp_ while it is there
    const WriteWatch* watch_;
};

// A folder for the temporary files of a library that makes its own (libxlsxwriter's parts while
// it assembles a workbook), which a kill between making and removing one would leave: a
// temporary of base (base + ".tmp" and six characters) that holds a lock while it is used and
// goes with what is in it when this goes. One a killed run left goes at the next Make for base
// and with RemoveStaleTemporaries(); a live run's stays.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& base);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Make(FileError* error);
    // The folder (empty before Make), by its file system name.
    const std::string& Path() const { return path_; }

private:
    std::string base_;
    std::string path_;
    int fd_ = -1;
    std::unique_ptr<fileio::WriteRecord> record_; // names path_ while it is there
};

// A set of files in one folder replaced as a whole, so that a kill or a power cut at any
// point leaves either every old file or every new one: the temporaries are synced (beside the
// files, in the folder of each one a link leads to), then an intent file naming them, each
// with its length and checksum (written and renamed into place, the folder synced) commits
// the save; the renames and removals follow, the folders are synced and the intent removed.
// RecoverFileSet, run before the files are read, finishes a committed save and removes
// the temporaries of one killed before it committed. A file removed that is a link goes
// itself; what it leads to stays. The writer holds a lock on its intent file from its making
// to its removal: a recovery waits while another run's save of the same files is under way (an
// open, a save), and one save commits only once another's intent is gone, so that two runs
// never carry out one save, nor two saves, at once.
struct FileSet {
    std::string Intent;               // the intent file's path, in the files' folder
    std::vector<FileToWrite> Files;   // replaced; a set has at least one
    std::vector<std::string> Removed; // removed when the new files are in place
};
// What a recovery did with the intent file of a save that did not finish: carried it out, or not
// and why.
struct SaveRecordProblem {
    enum class Kind : std::uint8_t {
        None,        // there was none
        CarriedOut,  // a committed save, finished
        Damaged,     // this program did not write it (damaged, forged, past any real size)
        NotMatching, // a file it names does not match its length and checksum, or it holds none
        NotItsKind,  // a file it would put in place does not read as the file it replaces
    };
    Kind What = Kind::None;
    std::string Path; // the intent file
    // Not carried out.
    bool Failed() const { return What == Kind::Damaged || What == Kind::NotMatching || What == Kind::NotItsKind; }
};
// How a recovery waits for another run's save of the same files, whose writer holds the save's
// record from its making to its removal: Wait is called each time the record at intent is found
// held, and returns once it was let go (true) or when the caller gives up (false). Without one,
// a recovery waits unseen, some seconds at most: the program hands one to every save and open,
// which waits in sight or not at all.
class SaveWait {
public:
    virtual ~SaveWait() = default;
    virtual bool Wait(const std::string& intent) = 0;
};
// Whether the file at path (a temporary of a save, or target itself once renamed) reads as what
// the caller's saves put at target: a project file as a project, a title file as titles. A
// record is carried out only when each file it puts in place does; empty: any file does.
using ReadsAs = std::function<bool(const std::string& target, const std::string& path)>;
// A save of a set first deals with an intent file an earlier save of its files left, as
// RecoverFileSet does (with reads); *earlier (when given) says what it found and did. False
// (error set) when nothing changed; true once the save committed: the new files are the set's
// from then on. A step after the commit that fails is tried again; one that still fails leaves
// the rest to the next recovery of the set (an open, a save), *unfinished (when given) is set
// and error says what failed. Another run's save of the files under way, found before the save
// begins or at its commit, is waited for as wait says (RecoverFileSet); one still under way after
// the wait leaves the files as they were (FileFault::InUse).
bool WriteFileSet(const FileSet& set, FileError* error, const WriteWatch* watch = nullptr,
                  SaveRecordProblem* earlier = nullptr, const ReadsAs& reads = {}, bool* unfinished = nullptr,
                  SaveWait* wait = nullptr);
// What a save of one set of files may do, as the caller knows its saves: each replaces the first
// of Written and may replace the others; it may remove each of Removed.
struct FileSetTargets {
    std::vector<std::string> Written;
    std::vector<std::string> Removed;
};
// Whether another holds the record of a save at intent with any lock, exclusive or shared, so that
// a recovery of those files would wait: its save of them, or its recovery, is under way.
bool SaveUnderWay(const std::string& intent);
// False (error set) when a committed save could not be finished, or another run's save of the
// files was still under way after a wait (FileFault::InUse: wait gave up, or the wait's bound passed); the files must
// not be read then. Only an intent file this program could have written is carried out: one that names anything but
// what targets allows, or does not replace the first file, is damaged; one whose files do not match it, or whose files
// do not read as reads wants them to, is not carried out either. Such a one is removed, and no file it names is renamed
// or removed for it; *problem (when given) says why, or that it was carried out. watch sees the steps of finishing a
// committed save.
bool RecoverFileSet(const std::string& intent, const FileSetTargets& targets, FileError* error,
                    SaveRecordProblem* problem = nullptr, const WriteWatch* watch = nullptr, const ReadsAs& reads = {},
                    SaveWait* wait = nullptr);
// Removes what the writes of this program that were killed part way left, wherever it lies:
// each write names its temporaries in a record of its own in the user's settings folder before
// it makes them, and the record of a killed write stays. What those records name goes, as a
// write of this program leaves it: a plain file named as a temporary, and a scratch folder only
// where the record says the write made one (never the inside of any other folder, never through
// a link, never what another run still writes); anything else there stays, and the record goes.
// A committed save's temporaries stay for the open of its files. The program runs it at start;
// each write also sweeps what a killed write of its own files left.
void RemoveStaleTemporaries();
// The file a write of path replaces: the end of its chain of symbolic links, or path itself
// when it is no link or the chain can not be followed.
std::string WriteTargetOf(const std::string& path);

// Keeps what lies at path, a file the program can not use, by renaming it beside itself to
// path + suffix (path + suffix + "." + n when that name is taken; nothing is replaced), so that
// the file the program writes in its place loses nothing of the user's. Behind a link, the file
// it leads to is renamed beside itself, an empty one takes its name and the link stays.
// *kept (when given) gets the name it has now; false with *error set when it can not be moved.
bool SetAside(const std::string& path, const std::string& suffix, std::string* kept, FileError* error);

// Lines split at LF with a trailing CR removed (CR LF and LF files read alike).
std::vector<std::string> SplitLines(std::string_view text);
// The same lines one at a time, none held: a reader that bounds what it takes stops where it
// wants, whatever the text holds after.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // The next line; false past the last.
    bool Next(std::string_view& line);
    // No line follows.
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool FileExists(const std::string& path);
// a and b name one thing on disk (links followed); false when either is not there.
bool SameFile(const std::string& a, const std::string& b);
// Anything lies at path: a file, a folder, a device, a FIFO, a link (a broken one too).
bool SomethingAt(const std::string& path);

// The program directory with a trailing '/': the executable's folder unless set.
std::string AppDir();
void SetAppDir(const std::string& dir);

// Where the program keeps what it writes, with a trailing '/': the program directory when it
// can be written (a build folder), else the desktop's per-user folder, made when missing:
// Config ($XDG_CONFIG_HOME, else ~/.config) for the settings files, Data ($XDG_DATA_HOME,
// else ~/.local/share) for working copies, new projects and simulator files; each + "kestrova/".
enum class UserFolder { Config, Data };
std::string UserDir(UserFolder folder);

} // namespace kes
