// Start-up and the two settings files: what the program writes when it closes is what it
// restores at the next start (Lxe.ini at creation with the edit tool bar, the other tool bars
// when a project opens); missing or damaged files give the defaults (the built-in English
// texts for damaged language files, named in one report at start-up); a command line naming
// no file opens nothing; a language file past the INI reader's bounds costs a glance. A settings file the program can
// not use is said at start and kept aside, byte for byte, before the defaults are written; a count of recent files past
// the paths written shows and writes back the paths alone. Without a layout file the windows stand as the shipped one
// puts them.
#include "codepageenv.h"
#include "cputime.h"
#include "shellfixture.h"

#include "app/comm/linkport.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/lxeini.h"
#include "app/shell/startup.h"
#include "app/shell/taboutbox.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_comm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/shell/tlogo.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <tuple>

namespace kes::test {
namespace {

class StartupTest : public ShellFixture {
protected:
    void Start(QStringList args = {})
    {
        StartMain(NewDoc(), Options(std::move(args)));
        Main()->show();
    }
    void Stop()
    {
        Main()->FormClose();
        ShutDownMain();
    }
    void TearDown() override
    {
        if (Main())
            ShutDownMain();
        ShellFixture::TearDown();
    }
    // Lets the main window lay out its tool bars.
    static void Settle()
    {
        Main()->layout()->activate();
        QCoreApplication::processEvents();
    }
    // The shown docked tool bars in layout order: row by row, left to right.
    static std::vector<std::string> DockedOrder()
    {
        std::vector<std::pair<QPoint, std::string>> bars;
        for (QToolBar* b : {Main()->EditToolBar(), Main()->ObjToolBar(), Main()->GeomToolBar(), Main()->PosTooBar(),
                            Main()->PostSetToolBar()})
            if (!Main()->ToolBarFloats(b) && !b->isHidden())
                bars.emplace_back(b->pos(), b->objectName().toStdString());
        std::sort(bars.begin(), bars.end(), [](const auto& a, const auto& b) {
            return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
        });
        std::vector<std::string> names;
        for (const auto& b : bars)
            names.push_back(b.second);
        return names;
    }
};

TEST_F(StartupTest, SettingsWrittenAtCloseAreReadBackAtTheNextStart)
{
    std::remove(Path("Lxe.ini").c_str());
    Start();
    EXPECT_FALSE(Main()->LxeIniRead());
    Main()->resize(900, 640);
    Main()->AddRecentFile("/p/one.zqf");
    Main()->AddRecentFile("/p/two.zqf");
    Main()->Ops().SetAutoSave(true, 7);
    Main()->Link()->Port().Settings().baud = 19200;
    Main()->OpenDlg().InitialDir = Dir() + "DocFiles";
    Main()->BmpDlg().InitialDir = "/pictures";
    Main()->TakeWindowFont("DejaVu Sans", 11);
    Stop();

    Start();
    EXPECT_TRUE(Main()->LxeIniRead());
    EXPECT_EQ(Main()->width(), 900);
    EXPECT_EQ(Main()->height(), 640);
    EXPECT_EQ(Main()->Doc().RecentFiles, (std::vector<std::string>{"/p/two.zqf", "/p/one.zqf"}));
    EXPECT_EQ(Main()->Doc().AutoSave, 1);
    EXPECT_EQ(Main()->Doc().SaveTimeInterval, 7);
    EXPECT_EQ(Main()->Link()->Port().Settings().baud, 19200);
    EXPECT_EQ(Main()->Link()->Port().Settings().dataBits, 7);
    EXPECT_EQ(Main()->Link()->Port().Settings().parity, LinkParity::Even);
    EXPECT_EQ(Main()->OpenDlg().InitialDir, Dir() + "DocFiles");
    EXPECT_EQ(Main()->BmpDlg().InitialDir, "/pictures");
    EXPECT_EQ(Main()->font().family(), "DejaVu Sans");
    EXPECT_EQ(Main()->font().pointSize(), 11);
    EXPECT_EQ(Main()->Doc().PrjVersion, 120u);
    // The recent files are shown above Exit.
    EXPECT_TRUE(Main()->Action("MmFile2")->isVisible());
    EXPECT_FALSE(Main()->Action("MmFile3")->isVisible());
    EXPECT_EQ(Main()->Action("MmFile1")->data().toString(), "/p/two.zqf");
    Stop();
}

TEST_F(StartupTest, ARecentFileCountPastThePathsShowsAndWritesThePathsAlone)
{
    WriteFile("Lxe.ini", "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n"
                         "[Path]=/p\n[BmpPath]=/b\n[Files]=5\n/p/a.zqf\n/p/b.zqf\n[Font]=\n[FontSize]=9\n"
                         "[AutoSave]=0\n[SaveTimeInterval]=-1\n");
    Start();
    EXPECT_EQ(Main()->Doc().RecentFiles, (std::vector<std::string>{"/p/a.zqf", "/p/b.zqf"}));
    Main()->RefreshRecentFileItems();
    EXPECT_TRUE(Main()->Action("MmFile2")->isVisible());
    EXPECT_FALSE(Main()->Action("MmFile3")->isVisible());
    Stop();
    const std::string written = ReadFile("Lxe.ini");
    EXPECT_NE(written.find("[Files]=2\n/p/a.zqf\n/p/b.zqf\n[Font]="), std::string::npos) << written;
}

// The window's face, which its dialogs take, is drawn in the family the panel pictures draw it in,
// whatever family the desktop lets stand in for it (with the URW fonts, Nimbus Roman stood in for
// Times New Roman and the dialogs grew): Lxe.ini keeps the face it named, and new objects take it.
TEST_F(StartupTest, TheWindowsFaceIsDrawnInTheFamilyOfTheFaceTableAndKeptAsNamed)
{
    const struct {
        const char* name;
        const char* face; // in Lxe.ini; none: no file
        int points;
        const char* family;
    } cases[] = {
        {"no settings file", nullptr, 9, "DejaVu Serif"},
        {"a face of the table", "Arial", 11, "DejaVu Sans"},
        {"a family installed here", "DejaVu Sans Mono", 10, "DejaVu Sans Mono"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Path("Lxe.ini").c_str());
        if (c.face)
            WriteFile("Lxe.ini", "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n"
                                 "[Path]=/p\n[BmpPath]=/b\n[Files]=0\n[Font]=" +
                                     std::string(c.face) + "\n[FontSize]=" + std::to_string(c.points) +
                                     "\n[AutoSave]=0\n[SaveTimeInterval]=-1\n");
        const std::string face = c.face ? c.face : "Times New Roman";
        Start();
        EXPECT_EQ(Main()->font().family().toStdString(), c.family);
        EXPECT_EQ(QFontInfo(Main()->font()).family().toStdString(), c.family);
        EXPECT_EQ(Main()->font().pointSize(), c.points);
        EXPECT_EQ(Main()->PageHost().MainFont().family().toStdString(), face) << "the font of new objects";
        Stop();
        const std::string written = ReadFile("Lxe.ini");
        EXPECT_NE(written.find("[Font]=" + face + "\n[FontSize]=" + std::to_string(c.points) + "\n"), std::string::npos)
            << written;
    }
}

// A settings file past its bound or in a form the program can not use (a folder in its
// place) is said in the start-up report and set aside as it was; the defaults written at exit
// take its place, and the next start finds nothing to say.
TEST_F(StartupTest, ASettingsFileThatCanNotBeUsedIsSaidAndKept)
{
    const std::string settings = "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n"
                                 "[Height]=600\n[Path]=/p\n[BmpPath]=/b\n[Files]=1\n/p/kept.zqf\n";
    std::string sections;
    for (int i = 0; sections.size() < kMaxIniBytes - 64; ++i)
        sections += "[S" + std::to_string(i) + "]\r\n";
    const struct {
        const char* name;
        const char* file;
        std::string bytes; // empty: a folder in the file's place
        FileFault fault;
        std::uint64_t bound;
    } cases[] = {
        {"Lxe.ini past its bound", "Lxe.ini", settings + std::string(kMaxLxeIniBytes, ' '), FileFault::TooLarge,
         kMaxLxeIniBytes},
        {"a folder as Lxe.ini", "Lxe.ini", "", FileFault::Folder, 0},
        {"Loc.ini of sections up to its size bound", "Loc.ini", sections, FileFault::TooManySections, kMaxIniSections},
        {"Loc.ini past its bound", "Loc.ini", "[ToolBar5]\r\nVisible=0\r\n" + std::string(kMaxIniBytes, ';'),
         FileFault::TooLarge, kMaxIniBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"Lxe.ini", "Loc.ini", "Lxe.ini.unusable", "Loc.ini.unusable"})
            std::filesystem::remove_all(Path(f));
        if (c.bytes.empty())
            ASSERT_EQ(::mkdir(Path(c.file).c_str(), 0755), 0);
        else
            WriteFile(c.file, c.bytes);
        prompt.shown.clear();
        Start();
        QCoreApplication::processEvents();
        const std::string kept = Path(c.file) + ".unusable";
        const FileError why{FileOp::Read, c.fault, Path(c.file), c.fault == FileFault::Folder ? EISDIR : 0, c.bound};
        const QString said =
            Msg(1008).arg(QString::fromStdString(Path(c.file)), FileFaultText(why), QString::fromStdString(kept));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown[0].startsWith(Msg(488))) << "the start-up report";
        EXPECT_TRUE(prompt.shown[0].contains(said)) << prompt.shown[0].toStdString();
        EXPECT_FALSE(Main()->Doc().RecentFiles == std::vector<std::string>{"/p/kept.zqf"});
        Stop();
        if (c.bytes.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(kept));
        } else {
            EXPECT_TRUE(ReadFile(c.file + std::string(".unusable")) == c.bytes) << "kept byte for byte";
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(Path(c.file))) << "the defaults in its place";

        prompt.shown.clear();
        Start();
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
        Stop();
    }
}

// Settings reached through a link (as dotfile managers make them) that can not be used are kept
// beside the file the link leads to, and the link stays: the defaults at exit go through it.
TEST_F(StartupTest, ASettingsFileBehindALinkIsKeptBesideItsFileAndTheLinkStays)
{
    const std::string other = Path("dotfiles");
    ASSERT_TRUE(std::filesystem::create_directory(other));
    const std::string end = other + "/Lxe.ini";
    const std::string bytes = "[Version]=120\n" + std::string(kMaxLxeIniBytes, ' ');
    WriteFile("dotfiles/Lxe.ini", bytes);
    std::filesystem::remove(Path("Lxe.ini"));
    std::filesystem::create_symlink(end, Path("Lxe.ini"));
    prompt.shown.clear();
    Start();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].contains(QString::fromStdString(end + ".unusable"))) << prompt.shown[0].toStdString();
    Stop();
    EXPECT_TRUE(std::filesystem::is_symlink(Path("Lxe.ini")));
    EXPECT_EQ(std::filesystem::read_symlink(Path("Lxe.ini")).string(), end);
    EXPECT_TRUE(ReadFile("dotfiles/Lxe.ini.unusable") == bytes) << "kept byte for byte";
    EXPECT_NE(ReadFile("dotfiles/Lxe.ini").find("[Version]="), std::string::npos) << "the defaults through the link";
}

// A settings file that can not be used and can not be set aside either (every name it could
// take is taken) is said at start as kept and not written, and it is not: the exit writes
// neither it nor anything beside it, and says nothing of it again.
TEST_F(StartupTest, ASettingsFileThatCanNotBeSetAsideIsNeverWrittenOver)
{
    std::string sections;
    for (int i = 0; sections.size() < kMaxIniBytes - 64; ++i)
        sections += "[S" + std::to_string(i) + "]\r\n";
    const struct {
        const char* file;
        std::string bytes;
        FileFault fault;
        std::uint64_t bound;
    } cases[] = {
        {"Lxe.ini", "[Version]=120\n" + std::string(kMaxLxeIniBytes, ' '), FileFault::TooLarge, kMaxLxeIniBytes},
        {"Loc.ini", sections, FileFault::TooManySections, kMaxIniSections},
    };
    constexpr int kNamesTried = 100; // by the setting aside
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const char* f : {"Lxe.ini", "Loc.ini"})
            std::filesystem::remove(Path(f));
        WriteFile(c.file, c.bytes);
        for (int n = 0; n < kNamesTried; ++n)
            WriteFile(c.file + std::string(".unusable") + (n > 0 ? "." + std::to_string(n) : ""), "taken");
        const auto names = [&] {
            return std::distance(std::filesystem::directory_iterator(Dir()), std::filesystem::directory_iterator());
        };
        const auto before = names();
        prompt.shown.clear();
        Start();
        QCoreApplication::processEvents();
        const FileError why{FileOp::Read, c.fault, Path(c.file), 0, c.bound};
        const QString said = Msg(1009).arg(QString::fromStdString(Path(c.file)), FileFaultText(why), Msg(1053));
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown[0].contains(said)) << prompt.shown[0].toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("not written in this run")));
        prompt.shown.clear();
        Main()->AddRecentFile("/p/new.zqf");
        Main()->SaveLayout();
        Stop();
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
        EXPECT_TRUE(ReadFile(c.file) == c.bytes) << "kept byte for byte";
        // The other file is written; nothing more lies beside them.
        EXPECT_EQ(names(), before + 1);
        for (int n = 0; n < kNamesTried; ++n)
            std::filesystem::remove(Path(c.file + std::string(".unusable") + (n > 0 ? "." + std::to_string(n) : "")));
    }
}

// A project named on the command line is opened at start, which writes the settings: on a full
// disk that is one more problem of the start, said in its one report with the others.
TEST_F(StartupTest, SettingsTheStartCouldNotWriteAreSaidInItsReport)
{
    Start();
    prompt.onExec = [](QDialog& d) { static_cast<TLxType&>(d).OkBtn->click(); };
    Main()->MmNewClick();
    ASSERT_TRUE(Main()->SaveProject());
    const std::string project = Main()->OpenDlg().FileName;
    Stop();

    WriteFile("Loc.ini", "[ToolBar1]\r\n" + std::string(kMaxIniBytes, ';'));
    WriteWatch full;
    full.Fault = [](std::size_t, std::size_t) { return true; };
    ProjectDoc& doc = NewDoc();
    doc.SaveWatch = &full;
    prompt.shown.clear();
    StartMain(doc, Options({QString::fromStdString(project)}));
    Main()->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 1u) << "the project is open";
    ASSERT_EQ(prompt.shown.size(), 1u) << prompt.shown.back().toStdString();
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(488))) << "the start-up report";
    const FileError lxe{FileOp::Write, FileFault::System, Path("Lxe.ini"), ENOSPC};
    EXPECT_TRUE(prompt.shown[0].contains(FileErrorText(lxe))) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains(QString::fromStdString(Path("Loc.ini.unusable"))));
    doc.SaveWatch = nullptr;
    Stop();
}

// Recent files and the project folder written by a run of one code page name the same files in
// a run of another. A recent file the code page in use can not name stays listed by its own name
// and is said when chosen; File > New names its project in a folder that is there.
TEST_F(StartupTest, PathsWrittenInOneCodePageNameTheSameFilesInAnother)
{
    const ScopedCodePage restored(AnsiCodePage());
    const std::string pumps = Dir() + "泵站";   // characters of 936 and 950 alike
    const std::string running = Dir() + "运行"; // "运" has none in 950
    for (const std::string& dir : {pumps, running}) {
        std::filesystem::create_directory(dir);
        std::ofstream(dir + "/水泵.zqf") << "x";
    }
    const struct {
        const char* name;
        std::string folder;    // the last folder of the run of 936
        std::string newFolder; // where File > New names its project in the run of 950
    } cases[] = {
        {"a folder both name", pumps, pumps},
        {"a folder 950 can not name", running, Dir() + "DocFiles"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScopedCodePageEnvironment env("936");
            Start();
            ASSERT_EQ(AnsiCodePage(), 936);
            Main()->AddRecentFile(Utf8ToAnsi(running + "/水泵.zqf"));
            Main()->AddRecentFile(Utf8ToAnsi(pumps + "/水泵.zqf"));
            Main()->OpenDlg().InitialDir = Utf8ToAnsi(c.folder);
            Stop();
        }
        ScopedCodePageEnvironment env("950");
        Start();
        ASSERT_EQ(AnsiCodePage(), 950);
        Main()->RefreshRecentFileItems();
        EXPECT_EQ(Main()->Action("MmFile1")->data().toString(), QString::fromStdString(pumps + "/水泵.zqf"));
        EXPECT_EQ(Main()->Action("MmFile2")->data().toString(), QString::fromStdString(running + "/水泵.zqf"));
        EXPECT_EQ(Main()->Action("MmFile2")->text(), QString::fromStdString(running + "/水泵.zqf"));

        prompt.onExec = [](QDialog& d) {
            auto& form = static_cast<TLxType&>(d);
            form.FileName_Txt->setText(QStringLiteral("Line"));
            form.OkBtn->click();
        };
        Main()->Action("MmNew")->trigger();
        EXPECT_TRUE(Main()->windowTitle().endsWith(QString::fromStdString(c.newFolder + "/Line.zqf")))
            << Main()->windowTitle().toStdString();
        EXPECT_TRUE(std::filesystem::is_directory(c.newFolder));

        // Chosen, the file this run can not name is said, and the new project stays.
        prompt.shown.clear();
        Main()->Action("MmFile2")->trigger();
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown[0].startsWith(Msg(998).arg(QStringLiteral("\"运\" (U+8FD0)"), QStringLiteral("950"))))
            << prompt.shown[0].toStdString();
        EXPECT_EQ(Main()->Doc().PrjName, "Line");
        // The one it can name is read (and refused: it is no project), not missed.
        MainDoc().Modified = 0;
        prompt.shown.clear();
        Main()->Action("MmFile1")->trigger();
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_NE(prompt.shown[0], Msg(82)) << "No this file!!";
        Stop();
    }
}

TEST_F(StartupTest, ToolBarLayoutWrittenAtCloseIsRestored)
{
    Start();
    // The user floats the figure tool bar and hides the position tool bar ...
    Main()->FloatToolBar(Main()->GeomToolBar(), QRect(300, 200, 250, 30));
    Main()->PostSetToolBar()->hide();
    Main()->SaveLayout();
    // ... and moves the object tool bar to the first row, the edit and text tool bars below.
    TIniFile edit(Main()->LocIniPath());
    edit.WriteInteger("ToolBar2", "Top", 0);
    edit.WriteInteger("ToolBar2", "Left", -2);
    edit.WriteInteger("ToolBar1", "Top", 60);
    edit.WriteInteger("ToolBar1", "Left", -2);
    edit.WriteInteger("ToolBar4", "Top", 62);
    edit.WriteInteger("ToolBar4", "Left", 600);
    ASSERT_TRUE(edit.UpdateFile());
    Main()->LoadLayout();
    Settle();
    const std::vector<std::string> order = DockedOrder();
    EXPECT_EQ(order, (std::vector<std::string>{"ObjToolBar", "EditToolBar", "PosTooBar"}));
    Main()->SaveLayout();
    Stop();

    TIniFile written(Path("Loc.ini"));
    EXPECT_TRUE(written.ReadBool("ToolBar3", "Location", false));
    EXPECT_EQ(written.ReadInteger("ToolBar3", "Left", 0), 300);
    EXPECT_EQ(written.ReadInteger("ToolBar3", "Top", 0), 200);
    EXPECT_FALSE(written.ReadBool("ToolBar5", "Visible", true));
    EXPECT_FALSE(written.ReadBool("ToolBar1", "Location", true));

    Start();
    Main()->LoadLayout();
    Settle();
    EXPECT_TRUE(Main()->ToolBarFloats(Main()->GeomToolBar()));
    EXPECT_EQ(Main()->GeomToolBar()->mapToGlobal(QPoint(0, 0)), QPoint(300, 200));
    EXPECT_TRUE(Main()->PostSetToolBar()->isHidden());
    EXPECT_EQ(DockedOrder(), order);
    Stop();
}

// Without a layout file (none in the settings folder and none beside the program: a user removed
// it to start afresh), a new project's tool bars, page tree and inspector stand as the shipped
// file puts them: docked, the tool bars in its rows and the tool windows in the side panel, not
// floating over each other at the screen's corner.
TEST_F(StartupTest, WithoutALayoutFileTheWindowsStandAsTheShippedOnePutsThem)
{
    struct Seen {
        std::vector<std::string> docked;
        std::vector<QPoint> at;
        std::vector<bool> floats;
        std::vector<QWidget*> side;
    };
    const auto startNew = [&] {
        Start();
        prompt.onExec = [](QDialog& d) {
            auto& f = static_cast<TLxType&>(d);
            f.FileName_Txt->setText(QStringLiteral("Fresh"));
            f.OkBtn->click();
        };
        Main()->MmNewClick();
        prompt.onExec = nullptr;
        Settle();
        Seen s;
        s.docked = DockedOrder();
        for (QToolBar* b : {Main()->EditToolBar(), Main()->ObjToolBar(), Main()->GeomToolBar(), Main()->PosTooBar(),
                            Main()->PostSetToolBar()}) {
            s.at.push_back(b->pos());
            s.floats.push_back(Main()->ToolBarFloats(b));
        }
        for (int i = 0; i < Main()->PanelTreeViewHost()->count(); ++i)
            s.side.push_back(Main()->PanelTreeViewHost()->widget(i));
        EXPECT_EQ(s.side, (std::vector<QWidget*>{Main()->PageTreeWin(), Main()->InspectorWin()}));
        const std::string written = Main()->LocIniPath();
        MainDoc().Modified = 0;
        Stop();
        return std::pair{s, written};
    };
    const auto [shipped, written] = startNew();
    EXPECT_EQ(shipped.docked.size(), 5u) << "the shipped file docks every tool bar";
    for (const std::string& f : {written, Path("Loc.ini")})
        std::remove(f.c_str());
    const Seen fresh = startNew().first;
    EXPECT_EQ(fresh.docked, shipped.docked);
    EXPECT_EQ(fresh.at, shipped.at);
    EXPECT_EQ(fresh.floats, std::vector<bool>(5, false));
    EXPECT_EQ(fresh.side.size(), 2u);
}

// A damaged or missing shipped language file gives the built-in English texts instead of
// blank menus and messages, and the start-up report names it (once per problem).
TEST_F(StartupTest, MissingOrDamagedFilesGiveTheDefaults)
{
    const struct {
        const char* name;
        const char* lxe; // null: no file
        const char* loc;
        const char* msg;
        const char* lan; // null: the shipped caption file
    } cases[] = {
        {"all missing", nullptr, nullptr, nullptr, nullptr},
        {"damaged", "\x01\x02garbage\n[COM]\n", "[ToolBar1]\nVisible=yes\nLocation=x\nLeft=--\n",
         "[Message]\nCount=-1\n", ""},
        {"short lxe, wild layout", "[Version]=120\n[COM]=2\n",
         "[ToolBar1]\nVisible=1\nLocation=0\nLeft=99999999\nTop=-99999\nWidth=0\nHeight=0\n"
         "[ToolBar3]\nVisible=1\nLocation=1\nLeft=2147483647\nTop=-2147483648\nWidth=2147483647\nHeight=-1\n"
         "[TreeViewPage]\nVisible=1\nLocation=1\nLeft=2147483647\nTop=2147483647\nWidth=2147483647\n",
         "[Message]\nM0=zero\n", "[Khm]\nKhm.MmNew.Caption=&Neu\n"},
    };
    std::string shippedLan, shippedMachines;
    ASSERT_TRUE(ReadFileText(Path("DATAEnu.Lan"), 1u << 30, shippedLan, nullptr));
    ASSERT_TRUE(ReadFileText(Path("HMI/MachineList2.hmi"), 1u << 30, shippedMachines, nullptr));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"Lxe.ini", "Loc.ini", "MultiLanEng.txt"})
            std::remove(Path(f).c_str());
        if (c.lxe)
            WriteFile("Lxe.ini", c.lxe);
        if (c.loc)
            WriteFile("Loc.ini", c.loc);
        if (c.msg)
            WriteFile("MultiLanEng.txt", c.msg);
        WriteFile("DATAEnu.Lan", c.lan ? c.lan : shippedLan);
        // A controller list that would have start-up read names without end.
        const bool damagedModels = c.lan != nullptr && *c.lan == 0;
        WriteFile("HMI/MachineList2.hmi", damagedModels ? "[FactoryType]\nTotalFactory=2147483647\n" : shippedMachines);
        const std::size_t shownBefore = prompt.shown.size();
        Start();
        QCoreApplication::processEvents();
        EXPECT_EQ(Main()->View().EditMode(), kes::Editing::Pages);
        EXPECT_EQ(Main()->Doc().LangIndex, 2);
        EXPECT_EQ(Main()->Doc().MachineId, 87);
        EXPECT_EQ(Main()->Doc().Opened, 0);
        EXPECT_GT(MessageTable().Count(), 400);
        EXPECT_EQ(Msg(31), "Do you want to save Project to ");
        EXPECT_EQ(Main()->Doc().CaptionPrefix, "Kestrova - ");
        EXPECT_EQ(Main()->Action("Mmfile")->text(), "&File");
        if (c.lan && *c.lan) {
            EXPECT_EQ(Main()->Action("MmNew")->text(), "&Neu") << "what the file holds is its own";
        }
        EXPECT_FALSE(Main()->EditToolBar()->isHidden());
        ASSERT_EQ(prompt.shown.size(), shownBefore + 1) << "one report at start-up";
        EXPECT_TRUE(prompt.shown.back().contains(QStringLiteral("MultiLanEng.txt")))
            << prompt.shown.back().toStdString();
        EXPECT_EQ(prompt.kinds.back(), MsgKind::Error) << "a problem, with the warning icon";
        EXPECT_EQ(prompt.shown.back().contains(QStringLiteral("DATAEnu.Lan")), c.lan != nullptr);
        EXPECT_EQ(prompt.shown.back().contains(QStringLiteral("MachineList2.hmi")), damagedModels);
        Main()->LoadLayout();
        Stop();
    }
}

// Language files that pass the reader's bounds (a message file of sections up to its size
// bound, a caption file of a million keys, some 13 MB) would cost seconds and hundreds of
// megabytes when read whole: they are refused at the bound they pass at start and at every
// language switch, named in the start-up report with the bound, and the built-in English texts
// stand in.
TEST_F(StartupTest, LanguageFilesPastTheirBoundsAreRefusedAtAGlance)
{
    std::string sections, keys = "[Khm]\r\n";
    for (int i = 0; sections.size() < kMaxIniBytes - 64; ++i)
        sections += "[Sectn" + std::to_string(i) + "]\r\n";
    for (int i = 0; i < 1'000'000; ++i)
        keys += "K" + std::to_string(i) + "=x\r\n";
    for (const char* file : {"MultiLanEng.txt", "MultiLanCht.txt"})
        WriteFile(file, sections);
    for (const char* file : {"DATAEnu.Lan", "DATACht.Lan"})
        WriteFile(file, keys);
    const std::size_t shownBefore = prompt.shown.size();
    Start();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.shown.size(), shownBefore + 1) << "one report at start-up";
    const QString& report = prompt.shown.back();
    for (const auto& [file, fault, bound] : {std::tuple{"MultiLanEng.txt", FileFault::TooManySections, kMaxIniSections},
                                             std::tuple{"DATAEnu.Lan", FileFault::TooLarge, kMaxIniBytes}}) {
        const QString said = FileErrorText(FileError{FileOp::Read, fault, Path(file), 0, bound});
        EXPECT_TRUE(report.contains(said)) << report.toStdString();
    }
    EXPECT_EQ(Msg(31), "Do you want to save Project to ");
    EXPECT_EQ(Main()->Action("Mmfile")->text(), "&File");

    for (const char* language : {"MmLangCht", "MmLangEng"}) {
        SCOPED_TRACE(language);
        const CpuStopwatch cpu;
        Main()->Action(language)->trigger();
        QCoreApplication::processEvents();
        EXPECT_LT(cpu.Elapsed().count(), 1000) << "ms of CPU time for a language switch";
        EXPECT_EQ(Main()->Action("Mmfile")->text(), "&File");
    }
    Stop();
}

TEST_F(StartupTest, CommandLineNamingNoFileOpensNothingAndTheSplashDoesNotWait)
{
    StartupOptions o = Options({QStringLiteral("\"") + QString::fromStdString(Path("none.zqf")) + QStringLiteral("\""),
                                QStringLiteral("extra")});
    o.splashMillis = 2000;
    const QPointer<QWidget> splash = StartMain(NewDoc(), o);
    EXPECT_EQ(Main()->OpenDlg().FileName, "");
    EXPECT_EQ(Main()->Doc().Opened, 0);
    // The splash is up while start-up has already finished.
    auto* logo = dynamic_cast<TLogo*>(splash.data());
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_FALSE(logo->Image1->pixmap().isNull());
    {
        // One version: the splash names the one the about box names.
        TAboutBox about(Main(), Main()->Doc().LangIndex, Main()->FileOpen(), Main()->Ask());
        about.show();
        EXPECT_TRUE(about.ProductName->text().endsWith(QStringLiteral(" ") + logo->Label6->text()))
            << about.ProductName->text().toStdString() << " / " << logo->Label6->text().toStdString();
    }
    ShutDownMain();
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(CommandLinePath({QStringLiteral("My"), QStringLiteral("Project.zqf")}), "My Project.zqf");
}

TEST_F(StartupTest, LayoutFileNameIgnoresLetterCase)
{
    std::remove(Path("Loc.ini").c_str());
    WriteFile("loc.ini", "[ToolBar5]\nVisible=0\n");
    Start();
    EXPECT_EQ(Main()->LocIniPath(), Path("loc.ini"));
    Main()->LoadLayout();
    EXPECT_TRUE(Main()->PostSetToolBar()->isHidden());
    Main()->SaveLayout();
    EXPECT_FALSE(FileExists(Path("Loc.ini")));
    EXPECT_NE(ReadFile("loc.ini").find("[ToolBar4]"), std::string::npos);
    Stop();
}

// Run from a read-only program folder, the user's layout starts as a copy of the shipped one;
// a copy that can not be written is noted for the report of file problems, not dropped.
TEST_F(StartupTest, AUsersLayoutCopyThatCanNotBeWrittenIsSaid)
{
    WriteFile("Loc.ini", "[ToolBar5]\nVisible=0\n");
    Start();
    TakeFileProblems();
    const std::string config = Path("config/");
    ASSERT_EQ(::mkdir(config.c_str(), 0755), 0);
    // A folder where the copy would go.
    ASSERT_EQ(::mkdir((config + "Loc.ini").c_str(), 0755), 0);
    const std::string saved = Main()->Doc().ConfigDir;
    MainDoc().ConfigDir = config;
    EXPECT_EQ(Main()->LocIniPath(), config + "Loc.ini");
    const std::vector<NotedProblem> noted = TakeFileProblems();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].File, config + "Loc.ini");
    FileError folder{FileOp::Write, FileFault::Folder, config + "Loc.ini"};
    EXPECT_EQ(noted[0].Text, FileErrorText(folder));
    MainDoc().ConfigDir = saved;
    Stop();
}

} // namespace
} // namespace kes::test
