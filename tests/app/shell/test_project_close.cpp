// New project, close and exit: the new-project form sets the controller, panel model, grid
// and memory map; closing asks to save only when there is something to lose, keeps everything
// (the automatic working copy included) when the user cancels, and writes the settings file;
// the keypad types are closed without a question. The question names the file a Yes writes, and
// a new project's file lies in the folder of the project last opened or saved.
// The status bar names an open project's controller and panel model in the language in force.
#include "shellfixture.h"

#include "app/projectui/prjfiles.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/lxeini.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace kes::test {
namespace {

// The program's project files, but for a save that does what the test says.
class CaseSaver : public HostProjectFiles {
public:
    CaseSaver(ProjectCommandsHost& host, std::function<bool()> save) : HostProjectFiles(host), save_(std::move(save)) {}
    bool SaveProject() override { return save_(); }

private:
    std::function<bool()> save_;
};

class ProjectCloseTest : public StartedShell {
protected:
    // Answers the new-project form with a brand, a model of it, a panel model and a name.
    void ChooseInNewProjectForm(int brand, int model, int panel, const QString& name)
    {
        prompt.onExec = [=](QDialog& d) {
            auto& f = static_cast<TLxType&>(d);
            f.Factory_Box->setCurrentIndex(brand);
            f.Factory_BoxChange();
            f.PLCType_Box->setCurrentIndex(model);
            f.MMIType_Box->setCurrentIndex(panel);
            f.FileName_Txt->setText(name);
            f.OkBtn->click();
        };
    }

    bool LxeIniWritten() const { return FileExists(Path("Lxe.ini")); }
};

TEST_F(ProjectCloseTest, NewProjectTakesControllerPanelGridAndMemoryMap)
{
    // Brand 1 model 1: controller 6 (no bit devices); panel 4: 120 x 64, two screen pixels
    // per panel pixel across.
    ChooseInNewProjectForm(1, 1, 4, QStringLiteral("  Line3  "));
    Main()->MmNewClick();

    EXPECT_EQ(Main()->Doc().MachineId, 6);
    EXPECT_EQ(Main()->Doc().PanelModelIndex, 4);
    EXPECT_EQ(Main()->Doc().GridWidth, 2);
    EXPECT_EQ(Main()->Doc().GridHeight, 1);
    EXPECT_EQ(Main()->Doc().ObjDataAddr, 0x18000);
    EXPECT_EQ(Main()->Doc().ObjDataAddrEnd, 0x40000);
    EXPECT_EQ(Main()->Doc().MainMenuAddr, 0x11000);
    EXPECT_EQ(Main()->Doc().MainMenuEnd, 0x18000);
    EXPECT_EQ(Main()->Doc().ParaAddr, 0x10000);
    EXPECT_EQ(Main()->LxType()->PanelWidth, 120);
    EXPECT_EQ(Main()->LxType()->PanelHeight, 64);
    EXPECT_EQ(Main()->Doc().PrjName, "Line3");
    EXPECT_EQ(Main()->Doc().Opened, 1);
    EXPECT_EQ(Main()->Doc().Modified, 1);
    EXPECT_EQ(Main()->Doc().Compiled, 0);
    EXPECT_EQ(Main()->Doc().PrjVersion, Main()->Doc().DataVersion);
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 1u);
    EXPECT_EQ(Main()->Doc().MemImage.size(), std::size_t(0x40000 - 0x18000));
    EXPECT_TRUE(Main()->StatusText(3).startsWith(QStringLiteral("Device Type: ")));
    EXPECT_TRUE(Main()->StatusText(3).endsWith(QStringLiteral("Octal register controller")));
    EXPECT_EQ(Main()->StatusText(4), QStringLiteral("ZQ Type: LX-05W"));
    EXPECT_FALSE(Main()->Action("TbBit")->isVisible());
    EXPECT_TRUE(Main()->Action("MmClosePrj")->isEnabled());
    EXPECT_TRUE(Main()->windowTitle().endsWith(QStringLiteral("Line3.zqf")));
}

TEST_F(ProjectCloseTest, NewProjectFormRefusesAnEmptyNameAndCancelLeavesNoProject)
{
    prompt.onExec = [](QDialog& d) {
        auto& f = static_cast<TLxType&>(d);
        f.FileName_Txt->clear();
        f.OkBtn->click();
    };
    Main()->MmNewClick();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], Msg(75));
    EXPECT_EQ(Main()->Doc().Opened, 0);
    EXPECT_TRUE(Main()->Doc().PgDataList.empty());
    EXPECT_EQ(Main()->Doc().MachineId, 87);
}

TEST_F(ProjectCloseTest, KeypadTypeMakesNoPageAndAsksBeforeClosing)
{
    ChooseInNewProjectForm(5, 0, 0, QStringLiteral("Keys"));
    Main()->MmNewClick();
    EXPECT_EQ(Main()->Doc().MachineId, 95);
    EXPECT_TRUE(Main()->Doc().PgDataList.empty());
    EXPECT_EQ(Main()->Doc().KeySetRec.StartChar, 2);
    EXPECT_EQ(Main()->Doc().KeySetRec.KeyCodes[15], '0' + 15);
    EXPECT_TRUE(Main()->Action("MmClosePrj")->isEnabled());
    EXPECT_TRUE(Main()->KeySettingWin() && Main()->KeySettingWin()->isVisible());

    // The key settings are the project: a new one that was never saved is offered for saving,
    // and the settings file is written as for any project.
    std::remove(Path("Lxe.ini").c_str());
    prompt.shown.clear();
    prompt.answers = {Answer::No};
    Main()->MmClosePrjClick();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(31)));
    EXPECT_TRUE(LxeIniWritten());
    EXPECT_TRUE(Main()->KeySettingWin() == nullptr);
}

TEST_F(ProjectCloseTest, SaveQuestionAnswers)
{
    struct Case {
        const char* name;
        Answer answer;
        bool saverSaves; // what the main window's save answers, when it has a saver
        bool hasSaver;   // false: nothing saves (the save answers false, no save is counted)
        bool closes;
    } cases[] = {
        {"cancel", Answer::Cancel, true, true, false},           {"no", Answer::No, true, true, true},
        {"yes, saved", Answer::Yes, true, true, true},           {"yes, save refused", Answer::Yes, false, true, false},
        {"yes, no saver yet", Answer::Yes, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Doc"));
        Main()->MmNewClick();
        ASSERT_EQ(Main()->Doc().Opened, 1);
        Main()->Ops().SetAutoSave(true, 3);
        Main()->StartAutoSave();
        int saves = 0;
        CaseSaver saver(Main()->ProjectHost(), [&] {
            if (!c.hasSaver)
                return false;
            ++saves;
            return c.saverSaves;
        });
        Main()->UseProjectFiles(&saver);
        std::remove(Path("Lxe.ini").c_str());
        prompt.shown.clear();
        prompt.answers = {c.answer};

        Main()->MmClosePrjClick();

        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown[0].startsWith(Msg(31)));
        EXPECT_TRUE(prompt.shown[0].endsWith(QStringLiteral("?")));
        EXPECT_EQ(saves, c.answer == Answer::Yes && c.hasSaver ? 1 : 0);
        EXPECT_EQ(Main()->Doc().Opened == 0, c.closes);
        EXPECT_EQ(Main()->Doc().PgDataList.empty(), c.closes);
        EXPECT_EQ(LxeIniWritten(), c.closes);
        // A close the user cancelled keeps the automatic working copy running.
        EXPECT_EQ(Main()->AutoSaveRunning(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(Main()->Doc().MachineId, 87);
            EXPECT_EQ(Main()->Doc().PrjName, "");
            EXPECT_EQ(Main()->StatusText(3), "");
            EXPECT_FALSE(Main()->Action("MmClosePrj")->isEnabled());
        }
        Main()->UseProjectFiles(nullptr);
        MainDoc().Modified = 0;
        Main()->StopAutoSave();
        prompt.answers = {Answer::No};
        Main()->MmClosePrjClick();
    }
}

// The question before a close names the file that Yes writes, which is the one the title
// shows: for a new project (not the "Doc0" its first default name was), a saved one, one saved
// under another name, and one whose save as was cancelled. The file saved is listed as recent.
TEST_F(ProjectCloseTest, TheSaveQuestionNamesTheFileYesWrites)
{
    enum Step { None, Save, SaveAs, SaveAsCancelled };
    struct Case {
        const char* name;
        Step step;
        const char* file; // in DocFiles
    } cases[] = {
        {"new", None, "Second.zqf"},
        {"saved", Save, "Second.zqf"},
        {"renamed", SaveAs, "Third.zqf"},
        {"save as cancelled", SaveAsCancelled, "Second.zqf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(QString::fromStdString(Path("DocFiles"))).removeRecursively();
        QDir().mkpath(QString::fromStdString(Path("DocFiles")));
        Main()->OpenDlg().InitialDir = Path("DocFiles");
        MainDoc().RecentFiles.clear();
        ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Second"));
        Main()->MmNewClick();
        ASSERT_EQ(Main()->Doc().Opened, 1);
        if (c.step == Save) {
            Main()->Action("MmSave")->trigger();
        } else if (c.step == SaveAs || c.step == SaveAsCancelled) {
            prompt.onExec = [&](QDialog& d) {
                if (c.step == SaveAsCancelled)
                    return;
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Path("DocFiles/Third.zqf")));
                d.done(QDialog::Accepted);
            };
            Main()->Action("MmSaveAs")->trigger();
        }
        const std::string file = Path(std::string("DocFiles/") + c.file);
        if (c.step == Save || c.step == SaveAs) {
            EXPECT_EQ(Main()->Doc().RecentFiles, std::vector<std::string>{file});
        }
        MainDoc().Modified = 1;
        EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Kestrova - ") + QString::fromStdString(file));
        prompt.shown.clear();
        prompt.answers = {Answer::Yes};

        Main()->MmClosePrjClick();

        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].toStdString(),
                  (Msg(31) + QString::fromStdString(file) + QStringLiteral("?")).toStdString());
        EXPECT_TRUE(FileExists(file));
        EXPECT_FALSE(FileExists(Path("DocFiles/Doc0.zqf")));
        ASSERT_FALSE(Main()->Doc().RecentFiles.empty());
        EXPECT_EQ(Main()->Doc().RecentFiles.front(), file);
        EXPECT_EQ(Main()->Action("MmFile1")->data().toString().toStdString(), file);
        // With no project the title is the product's name alone.
        EXPECT_EQ(Main()->windowTitle().toStdString(), "Kestrova");
    }
}

// File > New names its project in the folder of the project last opened or saved: a project
// opened after a save in another folder takes the new project's place with it (it stayed in the
// folder of the save).
TEST_F(ProjectCloseTest, ANewProjectGoesToTheFolderOfTheProjectLastOpenedOrSaved)
{
    for (const char* folder : {"a", "b"})
        QDir().mkpath(QString::fromStdString(Path(folder)));
    const auto saveNew = [&](const char* folder, const QString& name) {
        Main()->OpenDlg().InitialDir = Path(folder);
        Main()->SaveDlg().InitialDir.clear();
        ChooseInNewProjectForm(0, 0, 0, name);
        Main()->MmNewClick();
        Main()->Action("MmSave")->trigger();
        MainDoc().Modified = 0;
        Main()->MmClosePrjClick();
    };
    saveNew("b", QStringLiteral("Opened"));
    saveNew("a", QStringLiteral("Saved"));
    ASSERT_TRUE(FileExists(Path("a/Saved.zqf")));
    ASSERT_TRUE(FileExists(Path("b/Opened.zqf")));
    const struct {
        const char* name;
        const char* last; // the project opened last, or saved last (as)
        bool saveAs;
        const char* folder;
    } cases[] = {
        {"saved, then another opened", "b/Opened.zqf", false, "b"},
        {"opened, then saved as in another folder", "a/Moved.zqf", true, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main()->OpenDlg().FileName = Path("b/Opened.zqf");
        ASSERT_TRUE(Main()->ReadProjectFiles());
        if (c.saveAs) {
            prompt.onExec = [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Path(c.last)));
                d.done(QDialog::Accepted);
            };
            Main()->Action("MmSaveAs")->trigger();
            ASSERT_TRUE(FileExists(Path(c.last)));
        }
        MainDoc().Modified = 0;
        Main()->MmClosePrjClick();
        ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Next"));
        Main()->MmNewClick();
        const std::string file = Path(std::string(c.folder) + "/Next.zqf");
        EXPECT_EQ(Main()->SaveDlg().FileName, file);
        EXPECT_EQ(Main()->windowTitle().toStdString(), "Kestrova - " + file);
        MainDoc().Modified = 0;
        Main()->MmClosePrjClick();
    }
}

// A project named in Chinese, in a folder the desktop named in Chinese (UTF-8 on disk), is
// saved under its name as the file system spells it, closed and opened again.
TEST_F(ProjectCloseTest, AProjectNamedInChineseInAChineseFolderIsSavedAndOpenedAgain)
{
    const ScopedCodePage big5(950);
    const QString folder = QString::fromStdString(Path("")) + QString::fromUtf8("專案資料夾");
    ASSERT_TRUE(QDir().mkpath(folder));
    Main()->OpenDlg().InitialDir = QStringToAnsi(folder);
    ChooseInNewProjectForm(0, 0, 0, QString::fromUtf8("包裝機"));
    Main()->MmNewClick();
    ASSERT_EQ(Main()->Doc().PrjName, QStringToAnsi(QString::fromUtf8("包裝機")));
    Main()->Action("MmSave")->trigger();
    const QString saved = folder + QString::fromUtf8("/包裝機.zqf");
    EXPECT_TRUE(QFileInfo(saved).isFile()) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Kestrova - ") + saved);
    prompt.answers = {Answer::No};
    Main()->MmClosePrjClick();
    ASSERT_EQ(Main()->Doc().Opened, 0);
    // Nothing else is left in the folder: no working copy, no file under a name in other bytes.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.zqf")}, QDir::Files | QDir::Hidden),
              QStringList{QString::fromUtf8("包裝機.zqf")});

    Main()->OpenDlg().FileName = QStringToAnsi(saved);
    ASSERT_TRUE(Main()->ReadProjectFiles());
    EXPECT_EQ(Main()->Doc().PrjName, QStringToAnsi(QString::fromUtf8("包裝機")));
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 1u);
    MainDoc().Modified = 0;
    Main()->MmClosePrjClick();
}

// The status bar names the project's controller and panel model in the language in force: a
// switch from the menu words them again for a project opened from its file, and once the
// project is closed a switch leaves those panels empty.
TEST_F(ProjectCloseTest, TheStatusBarNamesTheModelsInTheLanguageInForce)
{
    ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Words"));
    Main()->MmNewClick();
    Main()->Action("MmSave")->trigger();
    const std::string file = Main()->SaveDlg().FileName;
    ASSERT_TRUE(FileExists(file)) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
    Main()->MmClosePrjClick();
    Main()->OpenDlg().FileName = file;
    ASSERT_TRUE(Main()->ReadProjectFiles());
    const std::string controller = Main()->StatusText(3).mid(QStringLiteral("Device Type: ").size()).toStdString();
    ASSERT_FALSE(controller.empty());
    const struct {
        const char* item;
        std::string device;
        const char* model;
    } cases[] = {{"MmLangCht", "控制器類型：", "人機類型：LX-04"},
                 {"MmLangChs", "控制器类型：", "人机类型：LX-04"},
                 {"MmLangEng", "Device Type: ", "ZQ Type: LX-04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Main()->Action(c.item)->trigger();
        EXPECT_EQ(Main()->StatusText(3).toStdString(), c.device + controller);
        EXPECT_EQ(Main()->StatusText(4).toStdString(), c.model);
    }
    MainDoc().Modified = 0;
    Main()->MmClosePrjClick();
    ASSERT_EQ(Main()->Doc().Opened, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Main()->Action(c.item)->trigger();
        EXPECT_EQ(Main()->StatusText(3).toStdString(), "");
        EXPECT_EQ(Main()->StatusText(4).toStdString(), "");
    }
}

// A path the code page can not hold (a folder named in Simplified Chinese under code page 950)
// would name another file: Save As refuses it with the path and the character, and writes nothing.
TEST_F(ProjectCloseTest, SaveAsRefusesAPathTheCodePageCanNotHold)
{
    const ScopedCodePage big5(950);
    const QString folder = QString::fromStdString(Path("")) + QString::fromUtf8("下载");
    ASSERT_TRUE(QDir().mkpath(folder));
    ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Plant"));
    Main()->MmNewClick();
    ASSERT_EQ(Main()->Doc().Opened, 1);
    prompt.shown.clear();
    prompt.onExec = [&](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(folder + QStringLiteral("/Plant.zqf"));
        d.done(QDialog::Accepted);
    };
    Main()->Action("MmSaveAs")->trigger();
    prompt.onExec = nullptr;
    ASSERT_EQ(prompt.shown.size(), 1u);
    const QString said = prompt.shown[0];
    EXPECT_TRUE(said.contains(folder + QStringLiteral("/Plant.zqf"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8("\"载\" (U+8F7D)"))) << said.toStdString();
    EXPECT_EQ(prompt.kinds[0], MsgKind::Error);
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_TRUE(QDir(QString::fromStdString(Path("")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .filter(QStringLiteral("?"))
                    .isEmpty())
        << "no file or folder under a name with \"?\" in it";
    MainDoc().Modified = 0;
    Main()->MmClosePrjClick();
}

TEST_F(ProjectCloseTest, CloseRemovesOnlyThisProjectsWorkingCopies)
{
    // A copy left by an interrupted run, of another project or of one of this name, is offered
    // when its project opens, so closing this project must not take it away: only the copy this
    // run wrote goes.
    const char* left[] = {"DocFiles/~Doc.zqf", "DocFiles/~Doc.Til", "DocFiles/~Doc.Sta", "DocFiles/~Other.zqf",
                          "DocFiles/~Other.Til"};
    for (const char* f : left)
        WriteFile(f, "x");
    Main()->Ops().SetAutoSave(true, 5);
    ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Doc"));
    Main()->MmNewClick();
    ASSERT_EQ(Main()->Doc().PrjName, "Doc");
    ASSERT_TRUE(FileExists(Path("DocFiles/~~Doc.zqf"))) << "its own copy, beside the one left";
    ASSERT_TRUE(FileExists(Path("DocFiles/~~Doc.Til")));
    prompt.answers = {Answer::No};
    Main()->MmClosePrjClick();
    ASSERT_EQ(Main()->Doc().Opened, 0);
    EXPECT_FALSE(FileExists(Path("DocFiles/~~Doc.zqf")));
    EXPECT_FALSE(FileExists(Path("DocFiles/~~Doc.Til")));
    for (const char* f : left)
        EXPECT_EQ(ReadFile(f), "x") << f;
}

TEST_F(ProjectCloseTest, ExitWithoutProjectWritesSettingsAndEditToolBarAndRemovesErrorList)
{
    WriteFile("Error.lst", "old findings");
    std::remove(Path("Loc.ini").c_str());
    EXPECT_TRUE(Main()->FormClose());
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_TRUE(LxeIniWritten());
    EXPECT_FALSE(FileExists(Path("Error.lst")));
    const std::string loc = ReadFile("Loc.ini");
    EXPECT_NE(loc.find("[ToolBar1]"), std::string::npos);
    EXPECT_EQ(loc.find("[ToolBar2]"), std::string::npos);
}

// A maximized window stays maximized through new, close and exit; Lxe.ini keeps its normal
// size and the maximized state.
TEST_F(ProjectCloseTest, TheWindowKeepsItsStateWhenProjectsCloseAndTheSizeOfItsNormalOne)
{
    Main()->show();
    Main()->resize(1000, 700);
    const QSize normal = Main()->size();
    Main()->setWindowState(Qt::WindowMaximized);
    ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Doc"));
    Main()->MmNewClick();
    MainDoc().Modified = 0;
    Main()->MmClosePrjClick();
    EXPECT_TRUE(Main()->windowState() & Qt::WindowMaximized);
    ASSERT_TRUE(LxeIniWritten());
    LxeSettings s;
    ASSERT_TRUE(ReadLxeIni(Path("Lxe.ini"), Dir(), s));
    EXPECT_EQ(s.WindowState, 2);
    EXPECT_EQ(QSize(s.Width, s.Height), normal);
}

TEST_F(ProjectCloseTest, UnwritableProgramFolderIsReported)
{
    MainDoc().AppDir = Dir() + "missing/";
    EXPECT_FALSE(Main()->WriteLxeIni());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgSettingsNotSaved)));
    EXPECT_TRUE(prompt.shown[0].contains(QStringLiteral("missing/Lxe.ini")));
}

// A full disk fails every write of Loc.ini and Lxe.ini a command makes (the layout twice on
// the way out, the edit tool bar, the settings): the command says it once, naming each file and
// the full disk, and sends the user to no folder that would take it.
TEST_F(ProjectCloseTest, AFullDiskIsSaidOnceForEveryCommandThatWritesTheSettings)
{
    WriteWatch full;
    full.Fault = [](std::size_t, std::size_t) { return true; };
    const struct {
        const char* name;
        const char* project; // a project of its own each: its save asks nothing
        std::function<void()> run;
    } commands[] = {
        {"File > Exit", "Exit", [] { Main()->FormClose(); }},
        {"File > Close Project", "Close", [] { Main()->Action("MmClosePrj")->trigger(); }},
        {"File > New, its form cancelled", "New", [] { Main()->Action("MmNew")->trigger(); }},
        {"the page tree closed", "Tree", [] { Main()->Action("MmTreeView")->trigger(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        Restart();
        ChooseInNewProjectForm(0, 0, 0, QString::fromUtf8(c.project));
        Main()->MmNewClick();
        ASSERT_FALSE(Main()->Doc().PgDataList.empty());
        ASSERT_NE(Main()->PageTreeWin(), nullptr);
        MainDoc().Modified = 0;
        ASSERT_TRUE(Main()->SaveProject());
        prompt.onExec = nullptr;
        prompt.shown.clear();
        // The exit empties the message table: the texts are taken before.
        const QString notSaved = Msg(kMsgSettingsNotSaved);
        const QString diskFull = Msg(968);
        const QString checkFolder = Msg(1052).section(QLatin1Char(' '), 0, 1);
        ASSERT_FALSE(notSaved.isEmpty() || diskFull.isEmpty() || checkFolder.isEmpty());
        MainDoc().SaveWatch = &full;
        c.run();
        MainDoc().SaveWatch = nullptr;
        ASSERT_EQ(prompt.shown.size(), 1u) << prompt.shown.back().toStdString();
        const QString& said = prompt.shown[0];
        EXPECT_TRUE(said.startsWith(notSaved)) << said.toStdString();
        EXPECT_TRUE(said.contains(diskFull)) << said.toStdString();
        EXPECT_EQ(said.count(QString::fromStdString(Path("Loc.ini"))), 1) << said.toStdString();
        EXPECT_FALSE(said.contains(checkFolder)) << said.toStdString();
    }
}

// Why the settings were not saved, as it was: a file that could not be read is kept as it is, a
// full disk is full, and only a folder that refused the write is named to be checked.
TEST_F(ProjectCloseTest, TheSettingsMessageSaysWhyTheyWereNotSaved)
{
    const std::string loc = Path("Loc.ini");
    const QString folder = QString::fromStdString(Dir()).chopped(1);
    const struct {
        const char* name;
        FileError error;
        QString says;
        bool folderNamed;
    } cases[] = {
        {"a file past its bounds",
         {FileOp::Read, FileFault::TooManySections, loc, 0, kMaxIniSections},
         Msg(1051).arg(QString::fromStdString(loc), Msg(1006).arg(kMaxIniSections)),
         false},
        {"a full disk", {FileOp::Write, FileFault::System, loc, ENOSPC}, Msg(968), false},
        {"a folder that refuses", {FileOp::Write, FileFault::System, loc, EACCES}, Msg(967), true},
        {"a read-only folder", {FileOp::Write, FileFault::System, loc, EROFS}, Msg(967), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        Main()->SettingsNotWritten(c.error);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgSettingsNotSaved)));
        EXPECT_TRUE(prompt.shown[0].contains(c.says)) << prompt.shown[0].toStdString();
        EXPECT_EQ(prompt.shown[0].contains(Msg(1052).arg(folder)), c.folderNamed) << prompt.shown[0].toStdString();
    }

    // At exit, a layout file that grew past its bounds during the run: kept, and said so.
    ChooseInNewProjectForm(0, 0, 0, QStringLiteral("Doc"));
    Main()->MmNewClick();
    MainDoc().Modified = 0;
    ASSERT_TRUE(Main()->SaveProject());
    std::string sections;
    for (std::size_t i = 0; i <= kMaxIniSections; ++i)
        sections += "[S" + std::to_string(i) + "]\r\n";
    WriteFile("Loc.ini", sections);
    prompt.shown.clear();
    const QString kept = Msg(kMsgSettingsNotSaved) + QLatin1Char('\n') + cases[0].says;
    EXPECT_TRUE(Main()->FormClose());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], kept);
    EXPECT_TRUE(ReadFile("Loc.ini") == sections) << "kept byte for byte";
}

} // namespace
} // namespace kes::test
