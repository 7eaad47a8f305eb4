#pragma once
// The parts of the file writer that fileio.cpp and fileset.cpp share. Every path here is the
// file system's name (OsPath); an error names its file in the code page again.
#include "platform/fileio.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kes::fileio {

void SetError(FileError* error, FileOp op, const std::string& path, int err, FileFault fault = FileFault::System);

// A temporary file being written: its descriptor stays open, holding a lock, until the file
// is renamed into place, so that a writer of the same file does not take it for a leftover
// of a killed run. A killed writer's lock goes with it.
struct Temp {
    std::string path;
    int fd = -1;
    Temp() = default;
    Temp(const Temp&) = delete;
    Temp& operator=(const Temp&) = delete;
    Temp(Temp&& o) noexcept : path(std::move(o.path)), fd(std::exchange(o.fd, -1)) {}
    ~Temp();
    // Removes the file (when it is still a temporary) and lets it go.
    void Drop();
};

// The permissions of a scratch folder (ScratchFolder): its maker's alone, as the sweep finds it.
constexpr unsigned kScratchMode = 0700;
// What the library makes in a scratch folder: files named "tmp." and ten letters or digits
// (libxlsxwriter's parts). Nothing else in one is ever removed (a link so named goes itself).
constexpr std::string_view kScratchPartMark = "tmp.";
constexpr std::size_t kScratchPartChars = 10;
bool IsScratchPartName(const std::string& name);

// What became of a file or folder a write made, at its removal.
enum class Removal {
    Gone,    // removed, or not there
    Kept,    // not what the write made, or a live writer's: it stays, and its record may go
    Stopped, // the write's own, but its removal failed: its record stays for a later sweep
};
// Removes the library's parts from the scratch folder open at fd: Gone once it is empty, Kept
// when anything else lies in it.
Removal EmptyScratchFolder(int fd);
// A temporary of target is named target + kTempMark and kTempChars letters or digits.
constexpr std::string_view kTempMark = ".tmp";
constexpr std::size_t kTempChars = 6;
// A name for a temporary of target, its characters random.
std::string NewTempName(const std::string& target);

// The record of the temporaries one write makes, a file in the folder "Writing" of the user's
// settings folder (UserDir(UserFolder::Config)): each temporary is named there before it is
// made, and the record goes when the write ends (the folder stays). Its writer holds a lock on it while it lives,
// so that the record of a killed write names exactly what that write left, wherever it lies,
// and SweepWriteRecords removes that and nothing else. A record that can not be made (no
// settings folder to write to) leaves the write unrecorded, as it would be without one.
class WriteRecord {
public:
    WriteRecord() = default;
    ~WriteRecord(); // End without a step
    WriteRecord(const WriteRecord&) = delete;
    WriteRecord& operator=(const WriteRecord&) = delete;
    // Makes the record naming temps, each before it is made, and intent, a set's intent file
    // (empty for none): while that lies there, what the record names is that set's. The
    // temporaries are plain files, or scratch folders (ScratchFolder) where folders is true.
    void Begin(const std::vector<std::string>& temps, const std::string& intent, const WriteWatch* watch,
               bool folders = false);
    // Names one more temporary, made in place of a name another file took.
    void Add(const std::string& temp);
    // The write is over, its temporaries renamed or removed: the record goes.
    void End(const WriteWatch* watch);
    // The write stopped with temporaries its committed intent still names: the record stays,
    // unlocked, for the open of that set.
    void Leave();

private:
    std::string name_; // in the records' folder
    int folder_ = -1;  // the records' folder
    int fd_ = -1;
    char kind_ = 'T'; // how the record names its temporaries
};

// Removes what the records of killed writes name (plain files named as temporaries, and the
// scratch folders a record says its write made, with the library's parts in them; never through
// a link, never one another run still holds) and the records; when files is not empty, only the
// records that name a temporary of one of files. A record whose intent file lies there is left
// for the recovery of that set, which sweeps it after it; one whose write's own leftover could
// not be removed stays for the next sweep. Records are kept, and swept, only in a real folder of
// the user's (never through a link).
void SweepWriteRecords(const std::vector<std::string>& files);

// Writes one temporary file beside file.Path, flushed to disk, at tmp.path (a name the record
// holds, from NewTempName; one another file took gives way to a new name, recorded first). On
// a failure it is removed again and tmp.path is empty.
bool WriteTemp(std::size_t index, const FileToWrite& file, Temp& tmp, WriteRecord& record, FileError* error,
               const WriteWatch* watch);
void RemoveAll(std::vector<Temp>& tmps);
void Step(const WriteWatch* watch);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string InFolder(const std::string& folder, const std::string& name);
bool SyncFolder(const std::string& folder, FileError* error);

// The file a write of path replaces (see WriteFilesAtomic): target gets it. False (error set)
// when it is refused: a link that leads nowhere, round in a loop or to what is no plain file,
// or a file that exists read-only or is no plain file.
bool WriteTargetOs(const std::string& path, std::string& target, FileError* error);
// The end of path's chain of symbolic links, whatever lies there; path itself when it is no
// link or the chain can not be followed.
std::string LinkEndOs(const std::string& path);
// What a removal of path removes may go: nothing there, a link (it goes itself), or a plain
// file the user may change.
bool RemovableOs(const std::string& path, FileError* error);

// name is that of a temporary of target (NewTempName's form).
bool IsTempOf(const std::string& name, const std::string& target);

bool ReadLimitedOs(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t* size,
                   FileError* error);
bool FileExistsOs(const std::string& path);
// Anything lies at path, a link (a broken one too) as itself.
bool SomethingAtOs(const std::string& path);

} // namespace kes::fileio
