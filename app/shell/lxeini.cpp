#include "app/shell/lxeini.h"

#include "app/ui/picturechoice.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

namespace kes {
namespace {

// The file's own key texts, in line order; a line's value stands at its key's length.
enum Line {
    kVersion,
    kCom,
    kBaud,
    kWindowState,
    kWidth,
    kHeight,
    kPath,
    kBmpPath,
    kFiles,
    kFont,
    kFontSize,
    kAutoSave,
    kInterval,
    kLanguage,
    kLineCount
};
constexpr std::string_view kKeys[kLineCount] = {
    "[Version]=", "[COM]=",   "[Baud]=", "[WindowState]=", "[Width]=",    "[Height]=",           "[Path]=",
    "[BmpPath]=", "[Files]=", "[Font]=", "[FontSize]=",    "[AutoSave]=", "[SaveTimeInterval]=", "[Language]="};

std::string ValueAt(const std::string& line, Line key)
{
    const std::size_t pos = kKeys[key].size();
    return line.size() > pos ? line.substr(pos) : "";
}

// Found by its key among the lines after those read by position, which no reader by position
// takes.
constexpr std::string_view kCodePageKey = "[CodePage]=";

bool IsKeyLine(std::string_view line)
{
    for (std::string_view key : kKeys)
        if (line.starts_with(key))
            return true;
    return line.starts_with(kCodePageKey);
}

int CodePageNamed(const std::string& value)
{
    const int cp = ParseLeadingLong(value);
    return cp == 950 || cp == 936 || cp == 1252 || cp == kUtf8CodePage ? cp : 0;
}

// What the file holds in its own code page, converted once the file has said which.
struct FileTexts {
    bool path = false, bmpPath = false, files = false, font = false;
    std::string pathText, bmpPathText, fontText;
    std::vector<std::string> recent;
    int codePage = 0; // none named
};

void TakeTexts(const FileTexts& f, const std::string& appDir, LxeSettings& s)
{
    const int inUse = AnsiCodePage();
    const int fileCodePage = f.codePage != 0 ? f.codePage : inUse;
    // A folder this run's code page can not name is as good as none.
    const auto folder = [&](bool read, const std::string& text, std::string& to, const char* fallback) {
        if (!read)
            return;
        if (!Recode(text, fileCodePage, inUse, to))
            to.clear();
        if (to.empty())
            to = appDir + fallback;
    };
    folder(f.path, f.pathText, s.Path, "DocFiles");
    folder(f.bmpPath, f.bmpPathText, s.BmpPath, kShippedPictures);
    if (f.font) {
        std::string font;
        if (Recode(f.fontText, fileCodePage, inUse, font))
            s.FontName = font;
    }
    if (!f.files)
        return;
    // A path whose bytes are no characters of the file's code page names no file.
    s.RecentFiles.clear();
    std::string name;
    for (const std::string& path : f.recent)
        if (Recode(path, fileCodePage, kUtf8CodePage, name))
            s.RecentFiles.push_back(name);
}

} // namespace

int ParseLeadingLong(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > INT_MAX)
            v = static_cast<long long>(INT_MAX) + 1; // keeps growing bounded
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

namespace {

// The lines up to the first the file lacks: the numbers into s, the texts into texts.
void ReadLines(const std::string& text, LxeSettings& s, FileTexts& texts)
{
    // Whole lines are read, so a long folder or file path never shifts the later lines; only
    // the lines the settings take are looked at.
    LineCursor lines(text);
    auto next = [&](std::string& line) {
        std::string_view l;
        if (!lines.Next(l))
            return false;
        line.assign(l);
        return true;
    };
    std::string line;
    if (!next(line))
        return;
    s.Version = ParseLeadingLong(ValueAt(line, kVersion));
    if (!next(line))
        return;
    // Older files hold a port number there, newer ones the port's name or path.
    const std::string com = ValueAt(line, kCom);
    const std::size_t first = com.find_first_not_of(" \t");
    const bool number = first == std::string::npos || std::isdigit(static_cast<unsigned char>(com[first])) ||
                        com[first] == '+' || com[first] == '-';
    s.ComPort = number ? std::string() : com;
    s.ComNumber = ParseLeadingLong(com);
    if (!next(line))
        return;
    s.Baud = ParseLeadingLong(ValueAt(line, kBaud));
    if (!next(line))
        return;
    s.WindowState = ParseLeadingLong(ValueAt(line, kWindowState));
    if (!next(line))
        return;
    s.Width = ParseLeadingLong(ValueAt(line, kWidth));
    if (!next(line))
        return;
    s.Height = ParseLeadingLong(ValueAt(line, kHeight));
    if (!next(line))
        return;
    texts.path = true;
    texts.pathText = ValueAt(line, kPath);
    if (!next(line))
        return;
    texts.bmpPath = true;
    texts.bmpPathText = ValueAt(line, kBmpPath);
    if (!next(line))
        return;
    const int count = ParseLeadingLong(ValueAt(line, kFiles));
    // A count of a damaged file may pass the paths written: the list ends at the end of the
    // file or at a line that is one of the file's own keys, which is never a path (a recent
    // file is a full path), and the settings read on from that line.
    texts.files = true;
    for (int i = 0; i < count; ++i) {
        LineCursor ahead = lines;
        std::string_view path;
        if (!ahead.Next(path) || IsKeyLine(path))
            break;
        lines = ahead;
        if (static_cast<int>(texts.recent.size()) < kMaxRecentFiles)
            texts.recent.emplace_back(path);
    }
    if (!next(line))
        return;
    texts.font = true;
    texts.fontText = ValueAt(line, kFont);
    if (!next(line))
        return;
    s.FontSize = ParseLeadingLong(ValueAt(line, kFontSize));
    if (!next(line))
        return;
    s.AutoSave = ParseLeadingLong(ValueAt(line, kAutoSave)) != 0;
    if (!next(line))
        return;
    s.SaveTimeInterval = ParseLeadingLong(ValueAt(line, kInterval));
    // The language is the next line by position; the code page, where it stands.
    bool languageRead = false;
    while (next(line)) {
        if (line.starts_with(kCodePageKey)) {
            texts.codePage = CodePageNamed(line.substr(kCodePageKey.size()));
        } else if (!languageRead) {
            languageRead = true;
            const int language = ParseLeadingLong(ValueAt(line, kLanguage));
            s.Language = language >= 0 && language <= 2 ? language : -1;
        }
    }
}

} // namespace

void ParseLxeIni(const std::string& text, const std::string& appDir, LxeSettings& s)
{
    FileTexts texts;
    ReadLines(text, s, texts);
    TakeTexts(texts, appDir, s);
}

// Values no screen or font of a real session reaches give the design values, so that a damaged
// file is not written back and met again at every start.
void BoundLxeSettings(LxeSettings& s)
{
    const LxeSettings design;
    constexpr int kMaxWindowSide = 16384; // wider than any screen of today
    if (s.Width < 0 || s.Width > kMaxWindowSide || s.Height < 0 || s.Height > kMaxWindowSide) {
        s.Width = design.Width;
        s.Height = design.Height;
    }
    constexpr int kMinFontSize = 6, kMaxFontSize = 72; // points
    if (s.FontSize != 0 && (s.FontSize < kMinFontSize || s.FontSize > kMaxFontSize))
        s.FontSize = design.FontSize;
}

bool ReadLxeIni(const std::string& path, const std::string& appDir, LxeSettings& settings)
{
    std::string text;
    if (!ReadFileText(path, kMaxLxeIniBytes, text, nullptr))
        return false;
    ParseLxeIni(text, appDir, settings);
    BoundLxeSettings(settings);
    return true;
}

std::string FormatLxeIni(const LxeSettings& s)
{
    // In the code page in use, which a reader by position of this run's code page takes as it
    // is, unless a recent file needs more.
    const int inUse = AnsiCodePage();
    std::string unused;
    const bool fits = std::all_of(s.RecentFiles.begin(), s.RecentFiles.end(),
                                  [&](const std::string& f) { return Recode(f, kUtf8CodePage, inUse, unused); });
    const int codePage = fits ? inUse : kUtf8CodePage;
    const auto inFile = [&](const std::string& text, int from) {
        std::string out;
        return Recode(text, from, codePage, out) ? out : text;
    };
    std::string out;
    auto line = [&](Line key, const std::string& value) {
        out += kKeys[key];
        out += value;
        out += '\n';
    };
    line(kVersion, std::to_string(s.Version));
    line(kCom, s.ComPort.empty() ? std::to_string(s.ComNumber) : s.ComPort);
    line(kBaud, std::to_string(s.Baud));
    line(kWindowState, std::to_string(s.WindowState));
    line(kWidth, std::to_string(s.Width));
    line(kHeight, std::to_string(s.Height));
    line(kPath, inFile(s.Path, inUse));
    line(kBmpPath, inFile(s.BmpPath, inUse));
    line(kFiles, std::to_string(s.RecentFiles.size()));
    for (const std::string& f : s.RecentFiles)
        out += inFile(f, kUtf8CodePage) + '\n';
    line(kFont, inFile(s.FontName, inUse));
    line(kFontSize, std::to_string(s.FontSize));
    line(kAutoSave, s.AutoSave ? "1" : "0");
    line(kInterval, std::to_string(s.SaveTimeInterval));
    if (s.Language >= 0)
        line(kLanguage, std::to_string(s.Language));
    out += std::string(kCodePageKey) + std::to_string(codePage) + '\n';
    return out;
}

bool WriteLxeIni(const std::string& path, const LxeSettings& settings, FileError* error, const WriteWatch* watch)
{
    return WriteFileAtomic(path, FormatLxeIni(settings), error, watch);
}

} // namespace kes
