// Lxe.ini is read by line position: a file written by the program reads back the same; only
// the value position of a line counts; empty folders give their defaults; a short, damaged or
// overlong file keeps the design values of what it does not hold and never shifts lines; a
// count of recent files past the paths written never takes the file's own keys for paths.
#include "app/shell/lxeini.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kes {
namespace {

const std::string kApp = "/opt/kes/";

LxeSettings Sample()
{
    LxeSettings s;
    s.Version = 120;
    s.ComNumber = 3;
    s.Baud = 38400;
    s.WindowState = 2;
    s.Width = 1000;
    s.Height = 700;
    s.Path = "/home/u/projects";
    s.BmpPath = "/home/u/pictures";
    s.RecentFiles = {"/home/u/projects/a.zqf", "/home/u/projects/b.zqf"};
    s.FontName = "DejaVu Sans";
    s.FontSize = 10;
    s.AutoSave = true;
    s.SaveTimeInterval = 5;
    s.Language = 0;
    return s;
}

void ExpectSame(const LxeSettings& a, const LxeSettings& b)
{
    EXPECT_EQ(a.Version, b.Version);
    EXPECT_EQ(a.ComNumber, b.ComNumber);
    EXPECT_EQ(a.Baud, b.Baud);
    EXPECT_EQ(a.WindowState, b.WindowState);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.Path, b.Path);
    EXPECT_EQ(a.BmpPath, b.BmpPath);
    EXPECT_EQ(a.RecentFiles, b.RecentFiles);
    EXPECT_EQ(a.FontName, b.FontName);
    EXPECT_EQ(a.FontSize, b.FontSize);
    EXPECT_EQ(a.AutoSave, b.AutoSave);
    EXPECT_EQ(a.SaveTimeInterval, b.SaveTimeInterval);
    EXPECT_EQ(a.Language, b.Language);
}

TEST(LxeIni, WrittenFileReadsBackTheSameWithEitherLineEnd)
{
    const LxeSettings s = Sample();
    std::string text = FormatLxeIni(s);
    EXPECT_EQ(text.substr(0, 34), "[Version]=120\n[COM]=3\n[Baud]=38400");
    LxeSettings back;
    ParseLxeIni(text, kApp, back);
    ExpectSame(back, s);

    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LxeSettings fromCrLf;
    ParseLxeIni(crlf, kApp, fromCrLf);
    ExpectSame(fromCrLf, s);
}

TEST(LxeIni, OnlyThePositionOfAValueCounts)
{
    LxeSettings s;
    // Misspelled keys of the right length, a number with blanks, a sign and trailing text.
    ParseLxeIni("[Vxrsion]=99\n[CXM]=  +7x\n[Baud]=-1\n[WindowStatX]=1\n[Width]=abc\n[Height]=\n", kApp, s);
    EXPECT_EQ(s.Version, 99);
    EXPECT_EQ(s.ComNumber, 7);
    EXPECT_EQ(s.Baud, -1);
    EXPECT_EQ(s.WindowState, 1);
    EXPECT_EQ(s.Width, 0);
    EXPECT_EQ(s.Height, 0);
}

TEST(LxeIni, EmptyFoldersAndEmptyRecentListAndLongPaths)
{
    const std::string longPath = "/" + std::string(300, 'd') + "/x.zqf";
    const std::string text = "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n"
                             "[Path]=\n[BmpPath]=\n[Files]=1\n" +
                             longPath +
                             "\n[Font]=Sans\n[FontSize]=12\n"
                             "[AutoSave]=1\n[SaveTimeInterval]=-1\n";
    LxeSettings s;
    ParseLxeIni(text, kApp, s);
    EXPECT_EQ(s.Path, kApp + "DocFiles");
    EXPECT_EQ(s.BmpPath, kApp + "BmpGroup/darrow");
    ASSERT_EQ(s.RecentFiles.size(), 1u);
    EXPECT_EQ(s.RecentFiles[0], longPath);
    // The lines after the long path are in their places.
    EXPECT_EQ(s.FontName, "Sans");
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_TRUE(s.AutoSave);
    EXPECT_EQ(s.SaveTimeInterval, -1);

    // "[Files]=0" is followed directly by the font line.
    LxeSettings none = Sample();
    none.RecentFiles.clear();
    LxeSettings back;
    back.RecentFiles = {"stale"};
    ParseLxeIni(FormatLxeIni(none), kApp, back);
    EXPECT_TRUE(back.RecentFiles.empty());
    EXPECT_EQ(back.FontName, "DejaVu Sans");
}

// A count larger than the path lines present: the file's own keys that follow are no recent
// files (they showed in the File menu and were written back), and the settings read on from
// them. Every key of the file ends the list, whatever its value.
TEST(LxeIni, ACountPastThePathsNeverTakesTheFilesKeys)
{
    const std::string head = "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n"
                             "[Path]=/p\n[BmpPath]=/b\n";
    const std::string tail = "[Font]=\n[FontSize]=9\n[AutoSave]=1\n[SaveTimeInterval]=3\n[Language]=0\n";
    LxeSettings s;
    ParseLxeIni(head + "[Files]=5\n/p/a.zqf\n/p/b.zqf\n" + tail, kApp, s);
    EXPECT_EQ(s.RecentFiles, (std::vector<std::string>{"/p/a.zqf", "/p/b.zqf"}));
    EXPECT_EQ(s.FontName, "");
    EXPECT_EQ(s.FontSize, 9);
    EXPECT_TRUE(s.AutoSave);
    EXPECT_EQ(s.SaveTimeInterval, 3);
    EXPECT_EQ(s.Language, 0);
    EXPECT_NE(FormatLxeIni(s).find("[Files]=2\n/p/a.zqf\n/p/b.zqf\n[Font]=\n"), std::string::npos);

    for (const char* key :
         {"[Version]=", "[COM]=", "[Baud]=", "[WindowState]=", "[Width]=", "[Height]=", "[Path]=", "[BmpPath]=",
          "[Files]=", "[Font]=", "[FontSize]=", "[AutoSave]=", "[SaveTimeInterval]=", "[Language]="}) {
        LxeSettings t;
        ParseLxeIni(head + "[Files]=3\n/p/a.zqf\n" + key + "1\n/p/c.zqf\n", kApp, t);
        EXPECT_EQ(t.RecentFiles, std::vector<std::string>{"/p/a.zqf"}) << key;
    }
}

TEST(LxeIni, ShortOrDamagedFilesKeepTheDesignValues)
{
    const LxeSettings design;
    const struct {
        const char* name;
        std::string text;
        int width;          // expected
        std::size_t recent; // expected count of recent files
        const char* font;   // expected
    } cases[] = {
        {"empty", "", design.Width, 0, "Times New Roman"},
        {"three lines", "[Version]=1\n[COM]=2\n[Baud]=3\n", design.Width, 0, "Times New Roman"},
        {"count past the end",
         "[Version]=1\n[COM]=2\n[Baud]=3\n[WindowState]=0\n[Width]=640\n[Height]=480\n"
         "[Path]=/p\n[BmpPath]=/b\n[Files]=9\n/a.zqf\n[Font]=X\n",
         640, 1, "X"},
        {"count past the end of the file",
         "[Version]=1\n[COM]=2\n[Baud]=3\n[WindowState]=0\n[Width]=640\n[Height]=480\n"
         "[Path]=/p\n[BmpPath]=/b\n[Files]=9\n/a.zqf\n/b.zqf\n",
         640, 2, "Times New Roman"},
        {"negative count",
         "[Version]=1\n[COM]=2\n[Baud]=3\n[WindowState]=0\n[Width]=640\n[Height]=480\n"
         "[Path]=/p\n[BmpPath]=/b\n[Files]=-2\n[Font]=X\n",
         640, 0, "X"},
        {"more than five",
         "[Version]=1\n[COM]=2\n[Baud]=3\n[WindowState]=0\n[Width]=640\n[Height]=480\n"
         "[Path]=/p\n[BmpPath]=/b\n[Files]=7\n1\n2\n3\n4\n5\n6\n7\n[Font]=Y\n",
         640, 5, "Y"},
        {"binary", std::string("\0\xff\x01\n\n\n", 6), design.Width, 0, "Times New Roman"},
    };
    for (const auto& c : cases) {
        LxeSettings s;
        ParseLxeIni(c.text, kApp, s);
        EXPECT_EQ(s.Width, c.width) << c.name;
        EXPECT_EQ(s.RecentFiles.size(), c.recent) << c.name;
        EXPECT_EQ(s.FontName, c.font) << c.name;
    }
    LxeSettings untouched;
    EXPECT_FALSE(ReadLxeIni("/nonexistent/Lxe.ini", kApp, untouched));
    EXPECT_EQ(untouched.Width, design.Width);

    // Sizes no session has (a window of 8003 x 47980, a 5000-point font) give the design values
    // instead of coming back at every start.
    for (const auto& [w, h, font] : {std::tuple{8003, 47980, 5000}, std::tuple{-5, 400, 9}, std::tuple{640, 480, -2}}) {
        LxeSettings s;
        s.Width = w;
        s.Height = h;
        s.FontSize = font;
        BoundLxeSettings(s);
        EXPECT_LE(s.Width, 16384);
        EXPECT_GE(s.Height, 0);
        EXPECT_TRUE(s.FontSize >= 6 && s.FontSize <= 72) << font;
    }
}

} // namespace
} // namespace kes

namespace kes {
namespace {

// The chosen language is a fourteenth line: a file without it (an older one) keeps what the
// settings had (none, by design), a value outside the three languages reads as no choice, and
// settings without a choice write no such line.
TEST(LxeIni, TheChosenLanguageLineIsOptional)
{
    LxeSettings noChoice = Sample();
    noChoice.Language = -1;
    const std::string thirteen = FormatLxeIni(noChoice);
    EXPECT_EQ(thirteen.find("[Language]"), std::string::npos);
    const struct {
        std::string tail;
        int language;
    } cases[] = {
        {"", 0}, {"[Language]=1\n", 1}, {"[Language]=2\n", 2}, {"[Language]=7\n", -1}, {"[Language]=-1\n", -1}};
    for (const auto& c : cases) {
        LxeSettings s;
        s.Language = 0;
        ParseLxeIni(thirteen + c.tail, kApp, s);
        EXPECT_EQ(s.Language, c.language) << c.tail;
        EXPECT_EQ(s.SaveTimeInterval, 5) << c.tail;
    }
}

} // namespace
} // namespace kes

namespace kes {
namespace {

// The folders, recent files and font name are bytes of the code page of the run that writes
// them, and the file says which: a run of another code page reads the same folders and files.
// A recent file that run's code page can not name stays listed (and the file is then written
// in UTF-8) for a run that can; a folder it can not name gives the default.
TEST(LxeIni, PathsNameTheSameFilesInARunOfAnotherCodePage)
{
    const std::string both = "/home/u/泵站/水泵.zqf";     // characters of 950 and 936 alike
    const std::string simplified = "/home/u/运行/泵.zqf"; // "运" has none in 950, "泵" none in 1252
    const std::string docFiles = kApp + "DocFiles";
    const struct {
        const char* name;
        int written, read;
        std::string folder;              // UTF-8
        std::vector<std::string> recent; // UTF-8
        std::string folderRead;          // UTF-8
    } cases[] = {
        {"936 then 950", 936, 950, "/home/u/泵站", {both}, "/home/u/泵站"},
        {"950 then 936", 950, 936, "/home/u/泵站", {both, "/p/a.zqf"}, "/home/u/泵站"},
        {"a recent file and a folder 950 can not name", 936, 950, "/home/u/运行", {simplified, both}, docFiles},
        {"936 then 1252", 936, 1252, "/home/u/泵站", {both}, docFiles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string first;
        std::string ansiFolder;
        {
            ScopedCodePage cp(c.written);
            LxeSettings s = Sample();
            ansiFolder = Utf8ToAnsi(c.folder);
            s.Path = ansiFolder;
            s.RecentFiles = c.recent;
            first = FormatLxeIni(s);
        }
        // A reader by position of the writing run's code page takes the folder as it is.
        EXPECT_NE(first.find("\n[Path]=" + ansiFolder + "\n"), std::string::npos);
        std::string second;
        {
            ScopedCodePage cp(c.read);
            LxeSettings back;
            ParseLxeIni(first, kApp, back);
            EXPECT_EQ(back.RecentFiles, c.recent);
            EXPECT_EQ(AnsiToUtf8(back.Path), c.folderRead);
            EXPECT_EQ(back.FontName, "DejaVu Sans");
            EXPECT_EQ(back.Language, 0) << "the line by position";
            second = FormatLxeIni(back);
        }
        ScopedCodePage cp(c.written);
        LxeSettings again;
        ParseLxeIni(second, kApp, again);
        EXPECT_EQ(again.RecentFiles, c.recent) << "back in a run of the first code page";
    }

    // A file that names no code page (of an earlier program) is in the code page in use.
    ScopedCodePage cp(950);
    LxeSettings older;
    ParseLxeIni("[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n[Path]=" +
                    Utf8ToAnsi("/home/u/泵站") + "\n[BmpPath]=/b\n[Files]=1\n" + Utf8ToAnsi(both) + "\n[Font]=X\n",
                kApp, older);
    EXPECT_EQ(older.RecentFiles, std::vector<std::string>{both});
    EXPECT_EQ(AnsiToUtf8(older.Path), "/home/u/泵站");
}

} // namespace
} // namespace kes
