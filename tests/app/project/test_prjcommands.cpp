// The project commands of the main window: a project named on the command line opens; the
// working copy is offered and taken or left; a save that can not write keeps the project
// modified with a message and the old files; a damaged file opens nothing; compile refuses a
// project over the memory area with its message and lists the check's findings (a check that
// finds nothing empties the list); the
// check-result lines name the page and object a double click goes to; simulate writes its file
// also when no simulator is there to start, and starts the one there through the window's opener. A recent file opens
// as a checked project with at least one page, and one that is gone says so, also when its working copy is refused.
// Texts of another code page than the one in use are told of once when the project opens; a serial port the user typed
// is kept whatever port number the project holds. A command line naming anything but a plain file says so and leaves
// the program running without a project; a recent file or the open dialog's choice that is no plain file is said as
// what lies there. A page title costs an open what its bytes cost. A save record whose files do not match it is said
// and not carried out. A save replaces or removes no file but the project's own without asking first, whichever way it
// comes; one whose folder is gone says where it went. A start-up screen file with bytes past its whole chunks keeps
// the screen of the last and says what was left out.
#include "bindsocket.h"
#include "codepageenv.h"
#include "cputime.h"
#include "prjcommandstest.h"
#include "prjtest.h"
#include "recordingpages.h"

#include "app/comm/linkport.h"
#include "app/comm/portnames.h"
#include "app/comm/simfile.h"
#include "app/editor/pageeditor.h"
#include "app/editor/thmpage.h"
#include "app/project/memimage.h"
#include "app/project/objfactory.h"
#include "app/project/pgdataenc.h"
#include "app/project/prjfile.h"
#include "app/project/prjio.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tfrmmsgshow.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_comm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "objects/tsttxt.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "tests/support/formfinder.h"
#include "tests/support/recordingopener.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QToolBar>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

// The check-result window the program shows, found as a user finds it.
TFrmMsgShow* ResultWindow() { return FindForm<TFrmMsgShow>(QStringLiteral("FrmMsgShow")); }

TEST_F(PrjCommandsTest, CommandLineOpensTheProject)
{
    QDir().mkpath(QString::fromStdString(Dir() + "work"));
    WriteProject(Dir() + "work/plant", 2);
    Start({QString::fromStdString(Dir() + "work/plant.zqf")});
    ASSERT_EQ(Main()->Doc().PgDataList.size(), 2u);
    EXPECT_EQ(Main()->Doc().PgDataList[1]->Title, "P1");
    EXPECT_EQ(Main()->Doc().PrjName, "plant");
    EXPECT_EQ(Main()->Doc().MachineId, 3);
    EXPECT_EQ(Main()->Doc().Opened, 1);
    EXPECT_EQ(Main()->Doc().Modified, 0);
    ASSERT_FALSE(Main()->Doc().RecentFiles.empty());
    EXPECT_EQ(Main()->Doc().RecentFiles.front(), Dir() + "work/plant.zqf");
    EXPECT_TRUE(Main()->windowTitle().endsWith(QString::fromStdString(Dir() + "work/plant.zqf")));
    EXPECT_TRUE(prompt.shown.empty()) << (prompt.shown.empty() ? std::string() : prompt.shown[0].toStdString());
}

// Only a plain file named on the command line is read, through a link too. Anything else in its
// place is said at once (a FIFO is not waited on) with the file and why, and the program runs
// with no project, ready to make or open one.
TEST_F(PrjCommandsTest, ACommandLinePathThatIsNoPlainFileIsSaidAndTheProgramRunsWithoutAProject)
{
    QDir().mkpath(QString::fromStdString(Dir() + "work"));
    WriteProject(Dir() + "work/plant", 2);
    const std::string at = Dir() + "work/named.zqf";
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
        int why; // the reason's message; 0: the project opens
    };
    std::vector<Case> cases = {
        {"a link to a project file", at, [&] { fs::create_symlink(Dir() + "work/plant.zqf", at); }, 0},
        {"a missing file", at, [] {}, 981},
        {"a folder", at, [&] { fs::create_directory(at); }, 982},
        {"a FIFO", at, [&] { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, 983},
        {"/dev/zero", "/dev/zero", [] {}, 983},
        {"a link to itself", at, [&] { fs::create_symlink(at, at); }, 985},
    };
    // Permissions do not hold the superuser back.
    if (::geteuid() != 0)
        cases.push_back({"a file the user may not read", at,
                         [&] {
                             fs::copy_file(Dir() + "work/plant.zqf", at);
                             fs::permissions(at, fs::perms::none);
                         },
                         984});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(at);
        c.make();
        prompt.shown.clear();
        prompt.kinds.clear();
        ::alarm(10);
        Start({QString::fromStdString(c.path)});
        ::alarm(0);
        ASSERT_NE(Main(), nullptr);
        Main()->FormActivate();
        if (c.why == 0) {
            EXPECT_EQ(Main()->Doc().Opened, 1);
            EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u);
            EXPECT_TRUE(prompt.shown.empty()) << (prompt.shown.empty() ? std::string() : prompt.shown[0].toStdString());
        } else {
            EXPECT_EQ(Main()->Doc().Opened, 0);
            EXPECT_TRUE(Main()->Doc().PrjName.empty());
            EXPECT_TRUE(Main()->OpenDlg().FileName.empty());
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0], Msg(980) + QStringLiteral("\n") + QString::fromStdString(c.path) +
                                           QStringLiteral("\n") + Msg(c.why));
            EXPECT_EQ(prompt.kinds[0], MsgKind::Error);
            EXPECT_TRUE(Main()->FindAction("MmNew")->isEnabled());
            EXPECT_TRUE(Main()->FindAction("MmOpen")->isEnabled());
        }
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
    }
}

// What lies in a project file's place and is no plain file (a FIFO, a socket, a device, a folder),
// opened from the recent files or chosen in the open dialog, is said as what it is (a FIFO is not
// waited on), not as no file at all, and nothing opens.
TEST_F(PrjCommandsTest, AnOpenOfWhatIsNoPlainFileSaysWhatLiesThere)
{
    const std::string at = Dir() + "named.zqf";
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> make;
        int why;
        bool dialog; // chosen in the open dialog too (which gives a name without one its ".zqf")
    };
    const Case cases[] = {
        {"a FIFO", at, [&] { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, 983, true},
        {"a socket", at, [&] { ASSERT_TRUE(BindSocket(at)); }, 983, true},
        {"/dev/zero", "/dev/zero", [] {}, 983, false},
        {"a folder", at, [&] { fs::create_directory(at); }, 982, false},
    };
    for (const Case& c : cases)
        for (const bool dialog : {false, true}) {
            if (dialog && !c.dialog)
                continue;
            SCOPED_TRACE(std::string(c.name) + (dialog ? ", chosen in the open dialog" : ", a recent file"));
            fs::remove_all(at);
            c.make();
            Start();
            prompt.shown.clear();
            ::alarm(10);
            if (dialog) {
                prompt.onExec = [&](QDialog& d) {
                    auto& chooser = static_cast<QFileDialog&>(d);
                    chooser.selectFile(QString::fromStdString(c.path));
                    chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
                };
                Main()->Action("MmOpen")->trigger();
                prompt.onExec = nullptr;
            } else {
                OpenRecent(c.path);
            }
            ::alarm(0);
            EXPECT_EQ(prompt.shown,
                      std::vector<QString>{QString::fromStdString(c.path) + QStringLiteral("\n") + Msg(c.why)});
            EXPECT_EQ(Main()->Doc().Opened, 0);
            EXPECT_TRUE(Main()->Doc().PrjName.empty());
            Close();
        }
}

// A page title costs the open of its project about what reading its bytes costs: the CPU time of
// an open grows with the title no faster than its size does, and one of 64 KiB (the longest a
// title field takes) costs at most as much again as a title of a few bytes, and 100 ms (its page
// window laid the whole title out in its caption at every turn: 1.1 s in a release build).
TEST_F(PrjCommandsTest, ATitleCostsAnOpenNoMoreThanItsBytes)
{
    const auto openWithTitle = [&](std::size_t bytes) {
        WriteProject(Dir() + "T", 2);
        WriteFileAtomic(Dir() + "T.Til", "[Title]\r\n" + std::string(bytes, 'a') + "\r\nB\r\n", nullptr);
        std::chrono::milliseconds best = std::chrono::hours(1);
        for (int run = 0; run < 3; ++run) {
            Start();
            const CpuStopwatch cpu;
            OpenRecent(Dir() + "T.zqf");
            best = std::min(best, cpu.Elapsed());
            EXPECT_EQ(Main()->Doc().PgDataList.at(0)->Title.size(), bytes);
            Close();
        }
        return best;
    };
    const auto few = openWithTitle(2), some = openWithTitle(16 * 1024), most = openWithTitle(kMaxPageTitleBytes);
    std::printf("open: %lld ms of CPU time with a title of 2 bytes, %lld ms of 16 KiB, %lld ms of 64 KiB\n",
                static_cast<long long>(few.count()), static_cast<long long>(some.count()),
                static_cast<long long>(most.count()));
    EXPECT_LE(most - few, 4 * std::max(some - few, std::chrono::milliseconds(0)) + std::chrono::milliseconds(60));
    EXPECT_LE(most, 2 * few + std::chrono::milliseconds(100));
}

TEST_F(PrjCommandsTest, WorkingCopyIsOffered)
{
    WriteProject(Dir() + "plant", 2);
    WriteProject(Dir() + "DocFiles/~plant", 3);
    for (const Answer a : {Answer::Yes, Answer::No}) {
        Start();
        prompt.answers = {a};
        Main()->OpenDlg().FileName = Dir() + "plant.zqf";
        ASSERT_TRUE(Main()->ReadProjectFiles());
        EXPECT_EQ(Main()->Doc().PgDataList.size(), a == Answer::Yes ? 3u : 2u);
        EXPECT_EQ(Main()->Doc().Modified, a == Answer::Yes ? 1 : 0);
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_TRUE(prompt.shown.front().startsWith(Msg(121)));
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
        WriteProject(Dir() + "DocFiles/~plant", 3);
    }
}

// A page whose record reads only in part is named when the project opens (page, byte and why),
// and a save keeps its unread bytes while the page is not changed.
TEST_F(PrjCommandsTest, APageThatReadsInPartIsReportedAndKeptWhole)
{
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KES_BIN_DIR "/libMorvik.so"), QString::fromStdString(Dir() + "libMorvik.so")));
    WriteProject(Dir() + "plant", 2, 10, Bytes(6, 0xFF));
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    ASSERT_TRUE(Shown(kMsgPartlyRead));
    const QString& report = prompt.shown.back();
    EXPECT_TRUE(report.contains(Msg(46) + QStringLiteral(": 0\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(Msg(1302).arg(10).section(QLatin1Char('('), 0, 0))) << report.toStdString();
    EXPECT_FALSE(report.contains(Msg(46) + QStringLiteral(": 1"))) << "page 1 reads whole";
    const Bytes page0 = Main()->Doc().PgDataList[0]->Data;
    ASSERT_EQ(page0.size(), 16u);
    MainDoc().Modified = 1;
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    EXPECT_EQ(Main()->Doc().PgDataList[0]->Data, page0) << "the unread bytes stay";
}

// Texts written in another code page than the one in use (here a static text in Traditional
// Chinese) are told of once when the project opens, naming the code page that reads them and
// how to start in it: the language, where the locale leaves the choice to it, else the
// environment variable. In that code page nothing is said.
TEST_F(PrjCommandsTest, TextsOfAnotherCodePageAreToldOfOnceWhenTheProjectOpens)
{
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KES_BIN_DIR "/libMorvik.so"), QString::fromStdString(Dir() + "libMorvik.so")));
    const std::string pumpStart = "\xAC\xA6\xAE\xFA\xB1\xD2\xB0\xCA"; // in code page 950
    WriteProject(Dir() + "plant", 1, 10, {}, [&](ProjectDoc& d, const LxTypeCore& core) {
        const PageEnv env(d, core);
        PageData page;
        page.Zoom = d.DefaultZoom;
        page.GridWidth = d.GridWidth;
        page.GridHeight = d.GridHeight;
        page.ResetPgSettings(d);
        std::unique_ptr<TLxObj> text = NewPageObj(page, env, ObjKind::StTxt);
        dynamic_cast<TStTxt&>(*text).Lines = {"Motor", pumpStart};
        page.AppendObj(std::move(text));
        auto rec = std::make_unique<PgDataStr>();
        rec->Title = "Pumps";
        page.PgIndex = 1;
        RecEncodeEnv encode;
        encode.FontExists = [](const std::string&) { return true; };
        PgDataChx(page, rec->Data, 0, kEncFile, &page.ObjList, encode);
        d.PgDataList.push_back(std::move(rec));
    });
    struct Case {
        const char* variable; // KESTROVA_CODEPAGE
        int inUse;
        const char* how; // what the message says to do; null: no message
    } cases[] = {
        {nullptr, 1252, "choose Settings > Language > Traditional Chinese and start the program again"},
        {"1252", 1252, "start the program with the environment variable KESTROVA_CODEPAGE=950."},
        {"950", 950, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inUse);
        const ScopedCodePageEnvironment environment(c.variable);
        const ScopedCodePage restore(AnsiCodePage());
        Start();
        ASSERT_EQ(AnsiCodePage(), c.inUse);
        prompt.shown.clear();
        Main()->OpenDlg().FileName = Dir() + "plant.zqf";
        ASSERT_TRUE(Main()->ReadProjectFiles());
        ASSERT_EQ(Main()->Doc().PgDataList.size(), 2u);
        const QString told = Msg(870).arg(950).arg(c.inUse);
        const auto count = std::count_if(prompt.shown.begin(), prompt.shown.end(),
                                         [&](const QString& s) { return s.startsWith(told); });
        EXPECT_EQ(count, c.how ? 1 : 0);
        if (c.how && count == 1) {
            const QString& shown = *std::find_if(prompt.shown.begin(), prompt.shown.end(),
                                                 [&](const QString& s) { return s.startsWith(told); });
            EXPECT_TRUE(shown.contains(QLatin1String(c.how))) << shown.toStdString();
        }
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
    }
}

// A serial port path the user typed stays when a project is opened, whatever port number the
// project holds: none, the first of the machine's ports (none there: no port's), one past them.
TEST_F(PrjCommandsTest, ATypedPortIsKeptAcrossOpen)
{
    const std::string typed = "/dev/pts/7";
    const std::uint8_t past = static_cast<std::uint8_t>(SerialPortNames().size() + 1);
    struct Case {
        const char* name;
        std::uint8_t stored;
    } cases[] = {{"no port stored", 0}, {"the machine's first port", 1}, {"a port the machine lacks", past}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        extras.PortNumber = c.stored;
        WriteProject(Dir() + "plant", 1);
        Main()->Link()->Port().Settings().name = typed; // as Communication Settings leaves it
        Main()->OpenDlg().FileName = Dir() + "plant.zqf";
        ASSERT_TRUE(Main()->ReadProjectFiles());
        EXPECT_EQ(Main()->Link()->Port().Settings().name, typed);
        EXPECT_EQ(Main()->Link()->PortNumber(), 0) << "a typed path is no port of the list";
        MainDoc().Modified = 0;
        Main()->MmClosePrjClick();
    }
}

// A start-up screen file whose whole chunks are followed by bytes that make no chunk, or that
// holds more than one, opens with the screen of its last whole chunk and says what was left out
// and that the file is kept; a save that leaves the screen as it is leaves the file byte for
// byte, and the next open says the same again.
TEST_F(PrjCommandsTest, AStartScreenFileWithBytesPastItsChunksKeepsItsScreen)
{
    constexpr int kMsgBytesLeftOut = 976, kMsgEarlierChunks = 1320, kMsgKeptUntilChanged = 1323;
    const Bytes screen{0, 5, 0, 7, 1, 2, 3};
    WriteProject(Dir() + "plant", 1, 10, {},
                 [&](ProjectDoc& doc, const LxTypeCore&) { doc.StartScreenData->Data = screen; });
    const std::string written = ReadFile("plant.Sta");
    const std::string chunk2 = std::string("\0\0\0\0\x06\0\0\0\0\x05\0\x06\x07\x07", 14);
    const struct {
        const char* name;
        std::string tail;
        Bytes kept;
        std::size_t earlier, past; // bytes left out before the screen's chunk and after it
    } cases[] = {
        {"three stray bytes", "ABC", screen, 0, 3},
        {"a chunk whose length runs past the file", std::string("\0\0\0\0\x64\0\0\0\x09\x09", 10), screen, 0, 10},
        {"a chunk that does not start at 0", std::string("\x01\0\0\0\x02\0\0\0\x09\x09", 10), screen, 0, 10},
        {"a second whole chunk, then a stray byte", chunk2 + "U", Bytes{0, 5, 0, 6, 7, 7}, 8 + screen.size(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("plant.Sta", written + c.tail);
        for (int open = 0; open < 2; ++open) {
            Start();
            prompt.shown.clear();
            OpenRecent(Path("plant.zqf"));
            const QString path = QString::fromStdString(Path("plant.Sta")) + QStringLiteral(": ");
            QString said = Msg(kMsgLeftOut);
            if (c.earlier > 0)
                said += QStringLiteral("\n") + path + Msg(kMsgEarlierChunks).arg(c.earlier);
            said += QStringLiteral("\n") + path + Msg(kMsgBytesLeftOut).arg(c.past);
            said += QStringLiteral("\n") + path + Msg(kMsgKeptUntilChanged);
            EXPECT_EQ(prompt.shown, std::vector<QString>{said}) << "open " << open;
            EXPECT_EQ(Main()->Doc().StartScreenData->Data, c.kept);
            Main()->MmAddPgClick();
            EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
            EXPECT_EQ(ReadFile("plant.Sta"), written + c.tail) << "the save left the file as it lies";
            Close();
        }
        prompt.shown.clear();
    }
}

TEST_F(PrjCommandsTest, DamagedFileOpensNothing)
{
    WriteFile("bad.zqf", std::string(100, '\0'));
    Start();
    Main()->OpenDlg().FileName = Dir() + "bad.zqf";
    EXPECT_FALSE(Main()->ReadProjectFiles());
    EXPECT_TRUE(Shown(kMsgFileDamaged));
    EXPECT_TRUE(Main()->Doc().PgDataList.empty());
    EXPECT_TRUE(Main()->Doc().PrjName.empty());
}

// A save record whose temporary does not hold what the record says (700 bytes of noise where
// the earlier version's record, without checksums, names it) is not carried out: the good
// project file opens byte for byte as it was, and the open says why. The record goes; the file
// it names stays as it lies, as no write of the program made it.
TEST_F(PrjCommandsTest, ASaveRecordWhoseTemporaryDoesNotMatchIsSaidAndTheProjectOpensAsItWas)
{
    WriteProject(Dir() + "plant", 2);
    const std::string before = ReadFile("plant.zqf");
    std::string noise(700, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919u + 13u) >> 3);
    WriteFile("plant.zqf.tmpAAAAAA", noise);
    WriteFile("plant.saving", "KESTROVA SAVE 1\nW plant.zqf.tmpAAAAAA\tplant.zqf\nEND\n");
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    EXPECT_TRUE(Shown(kMsgIntentNotMatching));
    EXPECT_TRUE(prompt.shown.front().endsWith(QString::fromStdString(Dir() + "plant.saving")));
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u);
    EXPECT_EQ(ReadFile("plant.zqf"), before);
    EXPECT_EQ(ReadFile("plant.zqf.tmpAAAAAA"), noise);
    EXPECT_FALSE(SomethingAt(Dir() + "plant.saving"));
}

// A save record of removals alone, which no save of the program writes (every save replaces the
// project file), is said when the project named on the command line opens and not carried out:
// the project, its titles and its start-up screen open as they are, their files byte for byte.
TEST_F(PrjCommandsTest, ASaveRecordOfRemovalsAloneIsSaidAndTheProjectOpensWhole)
{
    const char* records[] = {
        "KESTROVA SAVE 2\nR plant.zqf\nR plant.Til\nR plant.Sta\nEND\n",
        "KESTROVA SAVE 2\nR plant.Til\nR plant.Sta\nEND\n",
    };
    const Bytes screen = {0, 5, 0, 7, 1, 2, 3};
    const std::vector<std::string> files = {"plant.zqf", "plant.Til", "plant.Sta"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        WriteProject(Dir() + "plant", 2, 10, {},
                     [&](ProjectDoc& doc, const LxTypeCore&) { doc.StartScreenData->Data = screen; });
        std::vector<std::string> before;
        for (const std::string& f : files)
            before.push_back(ReadFile(f));
        WriteFile("plant.saving", record);
        prompt.shown.clear();
        Start({QString::fromStdString(Dir() + "plant.zqf")});
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(Shown(kMsgIntentDamaged)) << prompt.shown.front().toStdString();
        EXPECT_TRUE(prompt.shown.front().endsWith(QString::fromStdString(Dir() + "plant.saving")));
        ASSERT_EQ(Main()->Doc().PgDataList.size(), 2u);
        EXPECT_EQ(Main()->Doc().PgDataList[1]->Title, "P1");
        EXPECT_EQ(Main()->Doc().StartScreenData->Data, screen);
        for (std::size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(ReadFile(files[i]), before[i]) << files[i];
        EXPECT_FALSE(SomethingAt(Dir() + "plant.saving"));
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
    }
}

TEST_F(PrjCommandsTest, FailedSaveKeepsModifiedAndTheOldFiles)
{
    WriteProject(Dir() + "plant", 2);
    const std::string before = ReadFile("plant.zqf");
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    Main()->Doc().PgDataList[0]->Data.assign(500, 7);
    MainDoc().Modified = 1;
    const WriteWatch full{[](std::size_t, std::size_t) { return true; }, {}, {}};
    MainDoc().SaveWatch = &full;
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 2);
    MainDoc().SaveWatch = nullptr;
    EXPECT_TRUE(Shown(kMsgSaveFailed));
    EXPECT_EQ(Main()->Doc().Modified, 1);
    EXPECT_EQ(ReadFile("plant.zqf"), before);

    prompt.shown.clear();
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(Main()->Doc().Modified, 0);
    EXPECT_NE(ReadFile("plant.zqf"), before);
}

// A save writes the project's files where nothing lies or over its own (those it was opened from
// or saved to last). Whatever else lies in the way of the set, another project's files or ones
// left over, is named in one question before anything changes, a link with the file its bytes
// would go to: No leaves every file as it was and the project unsaved, Yes replaces them. Every
// way to a save asks alike; one whose folder is gone goes to DocFiles and says so.
TEST_F(PrjCommandsTest, ASaveAsksBeforeItReplacesOrRemovesFilesThatAreNotTheProjects)
{
    enum Via { SaveAs, NewNamed, NewDefaultName, CloseAsks, FolderGone };
    struct Case {
        const char* name;
        Via via;
        std::string base;               // where the files in the way lie
        std::vector<std::string> there; // of ".zqf", ".Til", ".Sta"; "->.Til": a link to another folder's file
    };
    const std::string work = Dir() + "work/";
    const std::string usb = Dir() + "usb/";
    const std::string linked = Dir() + "keep/titles";
    const Case cases[] = {
        {"save as where a title link and a start-up screen file lie", SaveAs, work + "N", {"->.Til", ".Sta"}},
        {"save as over another project", SaveAs, work + "N", {".zqf", ".Til", ".Sta"}},
        {"a new project named as one in its folder, saved", NewNamed, work + "N", {".zqf", ".Til"}},
        {"a new project's own name beside a title file left over", NewDefaultName, work + "Doc0", {".Til"}},
        {"the save a close asks for", CloseAsks, work + "N", {".Sta"}},
        {"the folder gone, DocFiles holding a project of the name", FolderGone, Dir() + "DocFiles/N", {".zqf", ".Til"}},
    };
    const auto typeName = [&](const char* name) {
        prompt.onExec = [name](QDialog& d) {
            auto& form = static_cast<TLxType&>(d);
            if (name)
                form.FileName_Txt->setText(QString::fromLatin1(name));
            form.OkBtn->click();
        };
    };
    const auto lastShown = [&] { return prompt.shown.empty() ? QString() : prompt.shown.back(); };
    for (const Case& c : cases) {
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ": yes" : ": no"));
            for (const std::string& d : {work, usb, Dir() + "usb-pulled", Dir() + "DocFiles", Dir() + "keep"})
                fs::remove_all(d);
            fs::create_directories(work);
            fs::create_directories(Dir() + "keep");
            fs::create_directories(usb);
            fs::create_directories(FolderPart(c.base));
            WriteFile("keep/titles", "titles of another project");
            std::map<std::string, std::string> before; // every file in the way, read through its link
            QString lines;
            for (const std::string& t : c.there) {
                const bool link = t.front() == '-';
                const std::string file = c.base + (link ? t.substr(2) : t);
                if (link)
                    fs::create_symlink(linked, file);
                else
                    ASSERT_TRUE(WriteFileAtomic(file, "another project's " + t, nullptr));
                ASSERT_TRUE(ReadFileText(file, 1024, before[file], nullptr));
                lines += QStringLiteral("\n") + QString::fromStdString(file) +
                         (link ? QStringLiteral(" \u2192 ") + QString::fromStdString(linked) : QString());
            }
            Start(); // the message table is loaded
            Main()->OpenDlg().InitialDir = Dir() + "work";
            const QString why = c.via == FolderGone ? Msg(1032) + QStringLiteral("\n") +
                                                          QString::fromStdString(Dir() + "usb") + QStringLiteral("\n\n")
                                                    : QString();
            const QString question = why + Msg(1030) + lines + QStringLiteral("\n\n") + Msg(1031);
            if (c.via == SaveAs || c.via == FolderGone) {
                const std::string mine = c.via == SaveAs ? work + "mine" : usb + "N";
                WriteProject(mine, 2);
                Main()->OpenDlg().FileName = mine + ".zqf";
                ASSERT_TRUE(Main()->ReadProjectFiles());
                MainDoc().Modified = 1;
            } else {
                typeName(c.via == NewDefaultName ? nullptr : "N");
                Main()->MmNewClick();
                prompt.onExec = nullptr;
                ASSERT_EQ(Main()->Doc().PrjName, FileNamePart(c.base));
            }
            const QString title = Main()->windowTitle();
            prompt.shown.clear();
            switch (c.via) {
            case SaveAs:
                prompt.onExec = [&](QDialog& d) {
                    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(c.base + ".zqf"));
                    d.done(QDialog::Accepted);
                };
                prompt.answers = {answer};
                EXPECT_EQ(MmSaveAsClick(Main()->ProjectHost()), answer == Answer::Yes ? 1 : 2);
                prompt.onExec = nullptr;
                break;
            case FolderGone:
                fs::rename(Dir() + "usb", Dir() + "usb-pulled");
                [[fallthrough]];
            case NewNamed:
            case NewDefaultName:
                prompt.answers = {answer};
                EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), answer == Answer::Yes ? 1 : 2);
                break;
            case CloseAsks:
                prompt.answers = {Answer::Yes, answer};
                Main()->MmClosePrjClick();
                break;
            }
            EXPECT_EQ(std::count(prompt.shown.begin(), prompt.shown.end(), question), 1)
                << (prompt.shown.empty() ? std::string("nothing asked") : prompt.shown.back().toStdString());
            if (answer == Answer::No) {
                for (const auto& [file, bytes] : before) {
                    std::string now;
                    EXPECT_TRUE(ReadFileText(file, 1024, now, nullptr)) << file;
                    EXPECT_EQ(now, bytes) << file;
                }
                EXPECT_FALSE(FileExists(c.base + ".zqf") && !before.count(c.base + ".zqf"));
                if (c.there.front() == "->.Til") {
                    EXPECT_TRUE(fs::is_symlink(c.base + ".Til"));
                }
                EXPECT_EQ(Main()->Doc().Modified, 1) << "the project is not saved";
                EXPECT_EQ(Main()->Doc().Opened, 1) << "a close is refused";
                EXPECT_EQ(Main()->windowTitle(), title) << "the project still names its own place";
                EXPECT_EQ(lastShown(), question) << "nothing else said";
            } else {
                EXPECT_TRUE(FileExists(c.base + ".zqf"));
                for (const auto& [file, bytes] : before) {
                    std::string now;
                    ReadFileText(file, 1024, now, nullptr);
                    EXPECT_NE(now, bytes) << file << " is replaced or removed";
                }
                EXPECT_FALSE(SomethingAt(c.base + ".Sta")) << "no start-up screen: its file goes";
                EXPECT_EQ(fs::is_symlink(c.base + ".Til"), c.there.front() == "->.Til") << "a link stays";
                EXPECT_EQ(Main()->Doc().Modified, 0);
                if (c.via == FolderGone) {
                    EXPECT_EQ(lastShown(),
                              why + Msg(1033) + QStringLiteral("\n") + QString::fromStdString(c.base + ".zqf"));
                }
            }
            prompt.answers.clear();
            MainDoc().Modified = 0;
            Main()->FormClose();
            ShutDownMain();
        }
    }
}

// The project's own files are saved over without a question: those it was opened from, also
// through Save As onto them, and those it was saved to last.
TEST_F(PrjCommandsTest, TheProjectsOwnFilesAreSavedOverWithoutAQuestion)
{
    WriteProject(Dir() + "plant", 2);
    WriteFile("plant.Sta", "a start-up screen file this project does not read");
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    prompt.shown.clear();
    for (const char* target : {"plant.zqf", "plant.zqf", "other.zqf", "other.zqf"}) {
        SCOPED_TRACE(target);
        prompt.onExec = [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Dir() + target));
            d.done(QDialog::Accepted);
        };
        MainDoc().Modified = 1;
        EXPECT_EQ(MmSaveAsClick(Main()->ProjectHost()), 1);
        MainDoc().Modified = 1;
        EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        EXPECT_EQ(Main()->Doc().Modified, 0);
    }
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
    prompt.onExec = nullptr;
}

TEST_F(PrjCommandsTest, CompileOverTheAreaIsRefused)
{
    WriteProject(Dir() + "plant", 2);
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    MmTranslateClick(Main()->ProjectHost());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown.front(), Msg(63) + QStringLiteral("\n\n") + Msg(84) + QStringLiteral("1%"));
    EXPECT_EQ(Main()->Doc().Compiled, 1);

    prompt.shown.clear();
    MainDoc().Compiled = 0;
    Main()->Doc().PgDataList[1]->Data.assign(
        static_cast<std::size_t>(Main()->Doc().ObjDataAddrEnd - Main()->Doc().ObjDataAddr), 1);
    MmTranslateClick(Main()->ProjectHost());
    EXPECT_EQ(prompt.shown, (std::vector<QString>{Msg(26), Msg(27)}));
    EXPECT_EQ(Main()->Doc().Compiled, 0);
    // A save of such a project writes nothing.
    const std::string before = ReadFile("plant.zqf");
    prompt.shown.clear();
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 2);
    EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(26)});
    EXPECT_EQ(ReadFile("plant.zqf"), before);
}

TEST_F(PrjCommandsTest, CheckFindingsGoToTheResultWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithAKeyFinding());
    MmTranslateClick(Main()->ProjectHost());
    EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(27)});
    ASSERT_NE(ResultWindow(), nullptr);
    ASSERT_EQ(ResultWindow()->lsbChk->count(), 1);
    EXPECT_EQ(ResultWindow()->lsbChk->item(0)->text(),
              QStringLiteral("[Error]System Funtion key set fail!!(Funtion key Set 2):User-Level set fail!!"));

    // The double click asks the page windows the window was given.
    RecordingPages pages;
    ResultWindow()->Pages = &pages;
    ResultWindow()->lsbChk->setCurrentRow(0);
    ResultWindow()->lsbChkDblClick();
    ResultWindow()->SetLines({"[Error]Button [3,4] (Page number 0) : Funtion key Set"},
                             {"Page number", "System Funtion key set fail!!", {}});
    ResultWindow()->lsbChk->setCurrentRow(0);
    ResultWindow()->lsbChkDblClick();
    EXPECT_EQ(pages.calls, (std::vector<std::string>{"open 0", "open 0", "select 13 3,4"}));
}

// A compile after what the check found was mended succeeds and leaves no finding listed: the
// lines of the earlier check no longer hold.
TEST_F(PrjCommandsTest, ACheckThatFindsNothingEmptiesTheResultWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithAKeyFinding());
    MmTranslateClick(Main()->ProjectHost());
    ASSERT_NE(ResultWindow(), nullptr);
    ASSERT_EQ(ResultWindow()->lsbChk->count(), 1);

    prompt.shown.clear();
    MainDoc().SysFunKeys[2].UserLevel = 0;
    MmTranslateClick(Main()->ProjectHost());
    EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(63) + QStringLiteral("\n\n") + Msg(84) + QStringLiteral("1%")});
    ASSERT_NE(ResultWindow(), nullptr);
    EXPECT_EQ(ResultWindow()->lsbChk->count(), 0);
}

TEST_F(PrjCommandsTest, ARecentProjectWithoutPagesGetsItsFirstPageItsLayoutAndTheCheck)
{
    // The system's keys are read through the decoder library.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KES_BIN_DIR "/libMorvik.so"), QString::fromStdString(Dir() + "libMorvik.so")));
    WriteProject(Dir() + "plant", 0, 10, {}, [](ProjectDoc& d, const LxTypeCore&) {
        d.SysFunKeyUsed[2] = 1;
        d.SysFunKeys[2].ButtonType = kes::BtnType::SetOn;
        d.SysFunKeys[2].UserLevel = 3; // no password carries it: the check finds it
    });
    Start();
    MainDoc().RecentFiles = {Dir() + "plant.zqf"};
    Main()->RefreshRecentFileItems();
    Main()->Action("MmFile1")->trigger();
    EXPECT_EQ(Main()->Doc().PrjName, "plant");
    EXPECT_EQ(Main()->View().EditMode(), kes::Editing::Pages);
    ASSERT_EQ(Main()->Doc().PgDataList.size(), 1u);
    EXPECT_NE(Main()->PageEd()->Current(), nullptr);
    EXPECT_FALSE(Main()->ObjToolBar()->isHidden()) << "the layout is restored";
    ASSERT_NE(ResultWindow(), nullptr);
    EXPECT_EQ(ResultWindow()->lsbChk->count(), 1);
    EXPECT_EQ(Main()->Doc().RecentFiles.front(), Dir() + "plant.zqf");
}

// What the main window offers follows an open once it is done, made again once from what the
// project now holds: a recent project that opens offers its commands, and one that is gone leaves
// no project at work and none of them.
TEST_F(PrjCommandsTest, AnOpenMakesTheCommandsAgainOnceFromWhatItLeft)
{
    WriteProject(Dir() + "plant", 2);
    struct Case {
        const char* name;
        std::string recent;
        bool opens;
    };
    for (const Case& c : {Case{"a project that opens", Dir() + "plant.zqf", true},
                          Case{"a project that is gone", Dir() + "gone.zqf", false}}) {
        SCOPED_TRACE(c.name);
        // Gone: over the project that was open.
        Start(c.opens ? QStringList{} : QStringList{QString::fromStdString(Dir() + "plant.zqf")});
        ASSERT_EQ(Main()->Action("MmSave")->isEnabled(), !c.opens);
        MainDoc().RecentFiles = {c.recent};
        Main()->RefreshRecentFileItems();
        const int before = Main()->CommandStateRefreshes();
        Main()->Action("MmFile1")->trigger();
        EXPECT_EQ(Main()->Doc().PgDataList.size(), c.opens ? 2u : 0u);
        EXPECT_EQ(Main()->CommandStateRefreshes() - before, 1);
        EXPECT_EQ(Main()->Action("MmSave")->isEnabled(), c.opens);
        EXPECT_EQ(Main()->Action("MmCompile")->isEnabled(), c.opens);
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
    }
}

TEST_F(PrjCommandsTest, AGoneRecentFileWhoseWorkingCopyIsRefusedIsReportedGone)
{
    WriteProject(Dir() + "DocFiles/~plant", 2);
    const std::string gone = Dir() + "plant.zqf";
    for (const Answer a : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(a == Answer::No ? "No" : "Yes");
        Start();
        MainDoc().RecentFiles = {gone};
        Main()->RefreshRecentFileItems();
        prompt.shown.clear();
        prompt.answers = {a};
        Main()->Action("MmFile1")->trigger();
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_TRUE(prompt.shown.front().startsWith(Msg(121)));
        EXPECT_FALSE(Shown(kMsgFileDamaged));
        if (a == Answer::No) {
            EXPECT_EQ(prompt.shown.back(), Msg(82));
            EXPECT_TRUE(Main()->Doc().PgDataList.empty());
            EXPECT_TRUE(Main()->Doc().PrjName.empty());
            EXPECT_EQ(Main()->Doc().RecentFiles, std::vector<std::string>{gone}) << "the entry stays";
        } else {
            EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u) << "the working copy is opened";
            EXPECT_EQ(Main()->Doc().Modified, 1);
        }
        MainDoc().Modified = 0;
        Main()->FormClose();
        ShutDownMain();
        WriteProject(Dir() + "DocFiles/~plant", 2);
    }
}

TEST_F(PrjCommandsTest, SimulateWritesTheSimFileEvenWithoutTheSimulator)
{
    WriteProject(Dir() + "plant", 2);
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    ASSERT_FALSE(FileExists(Dir() + "LxSim"));
    for (const bool online : {false, true}) {
        QFile::remove(QString::fromStdString(Dir() + "plant.sim"));
        prompt.shown.clear();
        prompt.kinds.clear();
        MmSimClick(Main()->ProjectHost(), online);
        EXPECT_TRUE(FileExists(Dir() + "plant.sim")) << online;
        EXPECT_TRUE(Shown(kMsgNoSimulator)) << "only starting the program fails";
        EXPECT_EQ(prompt.kinds, std::vector<MsgKind>{MsgKind::Error}) << "shown as a failure";
    }
}

// The simulator beside the program is started on the file just written, on line or not, through
// the window's opener; one that does not start says so.
TEST_F(PrjCommandsTest, SimulateStartsTheSimulatorOnItsFileThroughTheOpener)
{
    WriteProject(Dir() + "plant", 2);
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    const std::string program = Main()->Doc().AppDir + "LxSim";
    struct Gone {
        std::string path;
        ~Gone() { QFile::remove(QString::fromStdString(path)); }
    } gone{program};
    ASSERT_TRUE(WriteFileAtomic(program, "", nullptr));
    auto fake = std::make_unique<RecordingOpener>();
    RecordingOpener& opener = *fake;
    Main()->UseFileOpener(std::move(fake));
    const QString sim = QString::fromStdString(Main()->Doc().WriteDir() + "plant.sim");
    struct Case {
        bool online;
        bool starts;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        prompt.shown.clear();
        opener.started.clear();
        opener.starts = c.starts;
        MmSimClick(Main()->ProjectHost(), c.online);
        QStringList want{QString::fromStdString(program), sim};
        if (c.online)
            want << QStringLiteral("/OnLine");
        EXPECT_EQ(opener.started, std::vector<QStringList>{want}) << c.online;
        EXPECT_EQ(Shown(kMsgSimNotStarted), !c.starts) << c.starts;
    }
}

TEST(SimStart, StartsTheSimulatorBesideTheProgram)
{
    PrjDir dir("simstart");
    EXPECT_EQ(SimulatorPath(dir.Path()), "");
    const std::string program = dir / "LxSim";
    {
        // The arguments land whole or not at all: the file appears by a rename once written.
        std::ofstream(program) << "#!/bin/sh\nd=$(dirname \"$0\")\n"
                                  "printf '%s|' \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_EQ(SimulatorPath(dir.Path()), program);
    DesktopFileOpener opener;
    ASSERT_TRUE(StartSimulator(opener, program, dir / "my \"x\".sim", true));
    QElapsedTimer t;
    t.start();
    std::string args;
    while (t.elapsed() < 30000 && !ReadFileText(dir / "args.txt", 1u << 30, args, nullptr))
        QThread::msleep(20);
    EXPECT_EQ(args, dir / "my \"x\".sim|/OnLine|");
    EXPECT_FALSE(StartSimulator(opener, dir / "missing", dir / "a.sim", false));
}

// A line is read with the words its check wrote it with: each language's, and the names of
// the kinds as the captions were then.
TEST(CheckLine, WhatADoubleClickOpens)
{
    const CheckWords english{"Page number", "System Funtion key set fail!!", {}};
    // Simplified Chinese in code page 936.
    const CheckWords chinese{
        "\xBB\xAD\xC3\xE6\xB1\xE0\xBA\xC5", "\xCF\xB5\xCD\xB3", {"A", "B", "C", "\xB0\xB4\xC5\xA5", "E"}};
    CheckWords alike = english;
    alike.Names.Lighter = alike.Names.StTxt; // two kinds the captions name alike
    CheckWords bracketed = english;
    bracketed.Names.Btn = "Key [F1]";
    const std::vector<ObjKind> none;
    struct Case {
        const char* line;
        const CheckWords& words;
        bool found;
        int page;
        std::vector<ObjKind> kinds; // none: no object
        int x, y;
    };
    const Case cases[] = {
        {"[Error]Static Text [5,6] (Page number 2) : The font X is not installed!!",
         english,
         true,
         2,
         {ObjKind::StTxt},
         5,
         6},
        {"[Error]Button [130,3] (Page number 0) : x", english, true, 0, {ObjKind::LxBtn}, 130, 3},
        {"[Error]\xB0\xB4\xC5\xA5 [130,3] (\xBB\xAD\xC3\xE6\xB1\xE0\xBA\xC5 0) : x",
         chinese,
         true,
         0,
         {ObjKind::LxBtn},
         130,
         3},
        {"[Error]\xCF\xB5\xCD\xB3(x 2):y", chinese, true, 0, none, 0, 0},
        {"[Error]Static Text [5,6] (Page number 1) : x", alike, true, 1, {ObjKind::StTxt, ObjKind::Light}, 5, 6},
        {"[Error]Key [F1] [7,8] (Page number 3) : x", bracketed, true, 3, {ObjKind::LxBtn}, 7, 8},
        {"[Error]Funtion key Set (Page number 11) : User-Level set fail!!", english, true, 11, none, 0, 0},
        {"[Error]System Funtion key set fail!!(Funtion key Set 2):User-Level set fail!!", english, true, 0, none, 0, 0},
        // Not the words it was written with: an English line read with the Chinese ones.
        {"[Error]Button [3,4] (Page number 1) : x", chinese, false, 0, none, 0, 0},
        {"[Error]Gauge [3,4] (Page number 1) : x", english, true, 1, none, 0, 0},
        {"[Error]Button [3,x] (Page number 1) : x", english, true, 1, none, 0, 0},
        {"[Error]Button [3,4] (Page number x) : y", english, false, 0, none, 0, 0},
        {"[Error]Button [3,4] (Page number 1", english, false, 0, none, 0, 0},
        {"[Error]Please change windows display settings", english, false, 0, none, 0, 0},
    };
    for (const Case& c : cases) {
        const auto t = ParseCheckLine(c.line, c.words);
        ASSERT_EQ(t.has_value(), c.found) << c.line;
        if (!t)
            continue;
        EXPECT_EQ(t->Page, c.page) << c.line;
        EXPECT_EQ(t->HasObject, !c.kinds.empty()) << c.line;
        EXPECT_EQ(t->Kinds, c.kinds) << c.line;
        if (t->HasObject) {
            EXPECT_EQ(t->X, c.x) << c.line;
            EXPECT_EQ(t->Y, c.y) << c.line;
        }
    }
}

} // namespace
} // namespace kes::test
