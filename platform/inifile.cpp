/*
 * Parses INI text into an ordered list of sections, each holding its keys and its raw comment or
 * blank lines, with lines before the first section kept apart, so that ToText writes back what was
 * read along with any edits. Look-ups go through lower-cased hash maps that BuildIndex builds
 * lazily. Any change that adds, moves or removes entries clears indexed_ so that the maps are
 * rebuilt. The constructor reads the file under a byte bound and SetText enforces the line and
 * section bounds. A file that was present but not taken leaves loadError_ set, and UpdateFile
 * checks it before replacing the file.
 */
#include "platform/inifile.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kes {
namespace {

// Strips only spaces and tabs, and returns a view into s, so the result must not outlive the text
// it was cut from.
std::string_view Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(const std::string& text)
{
    std::string l = text;
    for (char& c : l)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

} // namespace

bool ParseIniInteger(const std::string& raw, int& value)
{
    // An optional sign comes first, then an optional "$" or "0x" prefix that switches to base 16;
    // a prefix with no digits after it, such as "0x", fails.
    const std::string_view t = Trim(raw);
    if (t.empty())
        return false;
    bool neg = false;
    std::size_t i = 0;
    if (t[i] == '-' || t[i] == '+') {
        neg = t[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        int d;
        char c = t[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        // Checked after every digit, so v stays near 32 bits and cannot overflow long long
        // whatever the length of the input.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    // For example "$FFFFFFFF" parses to 4294967295, which is above INT_MAX, so it becomes -1;
    // "-$FFFFFFFF" is not wrapped and fails the range check below.
    if (base == 16 && !neg && v > INT_MAX)
        v -= 0x100000000LL; // hexadecimal literals wrap to the 32-bit pattern
    if (neg)
        v = -v;
    // Decimal "3000000000" passes the loop's bound but fails here, while "-2147483648" is
    // accepted.
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName))
{
    std::string text;
    FileError error;
    if (ReadFileText(fileName_, kMaxIniBytes, text, &error)) {
        // loaded_ is true only when the read succeeded and SetText accepted the text.
        loaded_ = SetText(text);
        return;
    }
    // A missing file is an empty INI; anything else in its place is one that could not be read.
    if (SomethingAt(fileName_))
        loadError_ = error;
}

bool TIniFile::SetText(std::string_view text)
{
    // Everything is reset first, so text that is refused leaves an empty INI rather than a mix of
    // old and new content.
    indexed_ = false;
    preamble_.clear();
    sections_.clear();
    loadError_ = {};
    // Refused at the first line past a bound, before the rest costs anything.
    const auto refuse = [&](FileFault fault, std::size_t bound) {
        preamble_.clear();
        sections_.clear();
        loadError_ = FileError{FileOp::Read, fault, fileName_, 0, bound};
        return false;
    };
    std::size_t lines = 0;
    LineCursor cursor(text);
    for (std::string_view rawLine; cursor.Next(rawLine);) {
        if (++lines > kMaxIniLines)
            return refuse(FileFault::TooManyLines, kMaxIniLines);
        const std::string_view line = Trim(rawLine);
        if (!line.empty() && line[0] == '[') {
            // The count is checked before the push, so at most kMaxIniSections sections are ever
            // held.
            if (sections_.size() == kMaxIniSections)
                return refuse(FileFault::TooManySections, kMaxIniSections);
            // The name runs to the first ']', or to the end of the line if there is none; "[ Main
            // ] x" gives "Main". Duplicate section names each get their own Section.
            const std::size_t close = line.find(']');
            const std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            sections_.push_back(Section{std::string(name), {}});
            continue;
        }
        const std::size_t eq = line.find('=');
        // A line with no '=', with '=' first, or starting with ';' after trimming is kept raw as a
        // comment.
        const bool comment = line.empty() || line[0] == ';' || eq == std::string_view::npos || eq == 0;
        if (sections_.empty()) {
            // Before any section every line, key lines included, is kept raw and is never looked
            // up.
            preamble_.emplace_back(rawLine);
            continue;
        }
        if (comment) {
            sections_.back().entries.push_back(Entry{"", std::string(rawLine)});
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        // Quotes are stripped only when there are at least two characters: "'abc'" gives abc,
        // while a lone quote character stays as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        sections_.back().entries.push_back(Entry{std::string(key), std::string(value)});
    }
    return true;
}

void TIniFile::BuildIndex() const
{
    sectionAt_.clear();
    entryAt_.assign(sections_.size(), {});
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        // try_emplace keeps the first of any duplicate names, so later duplicates are stored but
        // never found. Comment entries, which have empty keys, are never indexed.
        sectionAt_.try_emplace(Lower(sections_[i].name), i);
        const std::vector<Entry>& entries = sections_[i].entries;
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (!entries[j].key.empty())
                entryAt_[i].try_emplace(Lower(entries[j].key), j);
    }
    indexed_ = true;
}

const TIniFile::Section* TIniFile::FindSection(const std::string& name) const
{
    if (!indexed_)
        BuildIndex();
    const auto it = sectionAt_.find(Lower(name));
    return it == sectionAt_.end() ? nullptr : &sections_[it->second];
}

TIniFile::Section* TIniFile::FindSection(const std::string& name)
{
    return const_cast<Section*>(static_cast<const TIniFile*>(this)->FindSection(name));
}

const TIniFile::Entry* TIniFile::FindEntry(const std::string& section, const std::string& ident) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    // entryAt_ is indexed by section position, found from the pointer's offset into sections_;
    // FindSection has already built the index this relies on.
    const auto& keys = entryAt_[static_cast<std::size_t>(s - sections_.data())];
    const auto it = keys.find(Lower(ident));
    return it == keys.end() ? nullptr : &s->entries[it->second];
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const
{
    const Entry* e = FindEntry(section, ident);
    return e ? e->value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const
{
    const Entry* e = FindEntry(section, ident);
    int v;
    return (e && ParseIniInteger(e->value, v)) ? v : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const
{
    // def is mapped to 1 or 0, so a missing or non-numeric value returns def, and any non-zero
    // number such as "2" is true.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    if (const Entry* e = FindEntry(section, ident)) {
        // Only the value changes, so the positions held in the index stay valid and indexed_ is
        // left set.
        const_cast<Entry*>(e)->value = value;
        return;
    }
    Section* s = FindSection(section);
    // The index is cleared before the push and the insert, since these can reallocate sections_ or
    // shift entry positions.
    indexed_ = false;
    if (!s) {
        sections_.push_back(Section{section, {}});
        s = &sections_.back();
    }
    // New keys go after the last key, before trailing blank lines.
    auto pos = s->entries.end();
    // Steps back over trailing blank comment entries: with entries [a=1, "", " "], the new key
    // lands at index 1. A ';' comment is not skipped because its trimmed text is not empty.
    while (pos != s->entries.begin() && std::prev(pos)->key.empty() && Trim(std::prev(pos)->value).empty())
        --pos;
    s->entries.insert(pos, Entry{ident, value});
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

bool TIniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    return FindEntry(section, ident) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.empty())
                keys.push_back(e.key);
    return keys;
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    // Removes every matching key case-insensitively, including duplicates that look-ups never
    // reached.
    if (Section* s = FindSection(section))
        s->entries.erase(std::remove_if(s->entries.begin(), s->entries.end(),
                                        [&](const Entry& e) { return !e.key.empty() && SameText(e.key, ident); }),
                         s->entries.end());
    indexed_ = false;
}

std::string TIniFile::ToText() const
{
    // Headers are rewritten as "[name]" and keys as trimmed "key=value" without quotes, so text
    // after ']' and the original spacing are dropped; preamble and comment lines come back raw.
    std::string out;
    for (const std::string& l : preamble_)
        out += l + "\r\n";
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += (e.key.empty() ? e.value : e.key + "=" + e.value) + "\r\n";
    }
    return out;
}

bool TIniFile::UpdateFile(const WriteWatch* watch)
{
    // A link that leads to nothing holds nothing to keep. A folder or what is no plain file
    // (through links or not) the writer refuses itself, naming the link and where it leads.
    const FileFault fault = loadError_.Fault;
    const bool nothingThere = fault == FileFault::System && loadError_.Errno == ENOENT;
    const bool writerRefuses = fault == FileFault::Folder || fault == FileFault::NoPlainFile;
    // Any other load failure blocks the write and is reported through LastError().
    if (loadError_.Failed() && !nothingThere && !writerRefuses) {
        lastError_ = loadError_;
        return false;
    }
    // Cleared before writing, so a successful write leaves no error from an earlier call.
    lastError_ = {};
    return WriteFileAtomic(fileName_, ToText(), &lastError_, watch);
}

} // namespace kes
