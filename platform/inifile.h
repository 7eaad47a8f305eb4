#pragma once
// INI files as the Windows profile functions read them: "[Section]" lines and
// "Key=Value" lines; section and key names compare without regard to case; keys and
// values are trimmed; a value in matching quotes loses them; ";" starts a comment line;
// the first of two equal keys wins. Values are bytes (ANSI code page).
//
// Unlike the profile functions, writes are kept in memory until UpdateFile(), which
// reports failure, so that no caller drops a failed write silently. Look-ups go through an
// index built once after a change, so a file of many keys (a message file) reads in linear
// time. A file larger than kMaxIniBytes, or of more sections or lines than kMaxIniSections and
// kMaxIniLines, is not read (Loaded() is false, LoadError() says why), and UpdateFile never
// replaces a file that was there but could not be read.
#include "platform/fileio.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kes {

// The largest shipped INI-style file is a caption file of some 40 KiB; a message file of all the
// 65,536 messages the table takes some 1.5 MiB. A file is read whole and indexed at several
// times its size, at start and at every language switch, so the bound stays near what real
// files hold: one of 16 MiB within the bounds below cost half a second and 130 MB at start.
inline constexpr std::size_t kMaxIniBytes = 4u << 20;
// A caption file, the largest, has a section per form (some fifty) and some 1,200 lines; the
// layout file eight sections. Within its size bound a file could hold a million lines or
// hundreds of thousands of sections, which would cost seconds to index: past these no real
// file comes, and such a file is refused as soon as its reading meets them.
inline constexpr std::size_t kMaxIniSections = 4096;
// Every line counts (keys, comments, blank lines): a message file holds one key per message
// (under a thousand; the message table takes 65,536 at most), the others fewer.
inline constexpr std::size_t kMaxIniLines = 1u << 17;

class TIniFile {
public:
    // Reads the file when it exists; a missing file is an empty INI.
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }
    // The file existed and was read.
    bool Loaded() const { return loaded_; }
    // Why a file that is there was not read (too large, of too many sections or lines,
    // unreadable, no plain file); not Failed() when it was read or is missing.
    const FileError& LoadError() const { return loadError_; }

    std::string ReadString(const std::string& section, const std::string& ident, const std::string& def) const;
    // Decimal, or hexadecimal with "0x"/"$"; anything else (or missing) gives def.
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    // An integer, non-zero = true; missing or not a number gives def.
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;

    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    std::vector<std::string> ReadSections() const;
    // Keys of a section in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;
    void DeleteKey(const std::string& section, const std::string& ident);

    // The text the file would hold (CR LF line ends).
    std::string ToText() const;
    // Writes the file (through a temporary file renamed over it, watched by watch). False with
    // LastError() set on failure, and when the file was there but not read (LoadError()): what
    // it holds is the user's, not to be replaced by what was made without it.
    bool UpdateFile(const WriteWatch* watch = nullptr);
    const FileError& LastError() const { return lastError_; }

    // Parses INI text (CR LF or LF) in place of the file's. False, with nothing taken and
    // LoadError() saying which bound, when it holds more sections or lines than its bounds.
    bool SetText(std::string_view text);

private:
    struct Entry {
        std::string key;   // empty for a comment or blank line
        std::string value; // raw line for comments
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(const std::string& name) const;
    Section* FindSection(const std::string& name);
    const Entry* FindEntry(const std::string& section, const std::string& ident) const;
    void BuildIndex() const;

    std::string fileName_;
    std::vector<std::string> preamble_; // lines before the first section
    std::vector<Section> sections_;
    bool loaded_ = false;
    FileError loadError_;
    FileError lastError_;
    // Lower-case names to the first section and, per section, to its first entry of a key;
    // rebuilt on the first look-up after a change.
    mutable std::unordered_map<std::string, std::size_t> sectionAt_;
    mutable std::vector<std::unordered_map<std::string, std::size_t>> entryAt_;
    mutable bool indexed_ = false;
};

// Parses like TIniFile::ReadInteger; false when text is not a number.
bool ParseIniInteger(const std::string& text, int& value);

} // namespace kes
