#pragma once
// The parts of the file writer that fileio.cpp and fileset.cpp share. Every path here is the
// file system's name (OsPath); an error names its file in the code page again.
#include "platform/fileio.h"

#include <cstdint>
#include <string>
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

// Writes one temporary file beside file.Path, flushed to disk. On a failure it is removed
// again and tmp.path is empty.
bool WriteTemp(std::size_t index, const FileToWrite& file, Temp& tmp, FileError* error, const WriteWatch* watch);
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

// A temporary of target is named target + ".tmp" and six letters or digits (mkstemp's).
bool IsTempOf(const std::string& name, const std::string& target);
// Removes the temporaries of the named files that a killed write left in folder.
void RemoveStaleTemps(const std::string& folder, const std::vector<std::string>& names);

bool ReadLimitedOs(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes, std::uint64_t* size,
                   FileError* error);
bool FileExistsOs(const std::string& path);
// Anything lies at path, a link (a broken one too) as itself.
bool SomethingAtOs(const std::string& path);

} // namespace kes::fileio
