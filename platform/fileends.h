#pragma once
// Whether a file a library wrote by its name is a whole file of its format, read from the file
// itself: a library whose writes failed part way (a full disk) may still report success, and
// what it left is then cut off, or has a hole where a write failed.
#include <cstdint>

namespace kes {

enum class FileEnd : std::uint8_t {
    Pdf, // the trailer's "startxref" leads to the cross-reference table, then "%%EOF" ends it
    Zip, // the end record leads to the central directory, which ends where the end record begins
};

// fd: the file, open for reading; size: its size in bytes.
bool EndsWhole(FileEnd end, int fd, std::uint64_t size);

} // namespace kes
