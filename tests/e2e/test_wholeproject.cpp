// The commands that read or write the whole project (save, save as, the close's and the quit's
// Yes, compile, download, the simulator's file, print, the object table) first store every open
// window: a page window current or not, the start-up screen's. While one can not be stored
// (it would not read back whole) each refuses and names it, writes and builds nothing, opens no
// dialog, and the project stays modified; once the window can be stored, a save takes the edit.
// What is built for the panel (a compile, a download whether compiled or not, the simulator's
// file) is refused while a stored page does not read back whole, the page named; changed, the
// page stores as it shows and builds.
#include "e2efixture.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/projectui/prjcommands.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "platform/fileio.h"
#include "tests/decoder/recbuild.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kes::test {
namespace {

constexpr int kMsgCompiled = 63;
constexpr int kMsgTransferAsk = 80;
constexpr int kMsgStoreNotWhole = 1305;
constexpr int kMsgPagesNotWhole = 1306;

// Where the window that can not be stored stands when the command runs.
enum class Where { CurrentPage, PageLeft, StartScreen, StartScreenLeft };

class WholeProject : public E2ETest {
protected:
    void TearDown() override
    {
        Drive(nullptr);
        E2ETest::TearDown();
    }

    // The project file at path with its start-up screen file beside it, as they stand.
    Bytes FilesNow(const std::string& path) const
    {
        Bytes all;
        for (const std::string& file : {path, path.substr(0, path.size() - 4) + ".Sta"}) {
            Bytes b;
            ReadFileLimited(file, 1u << 24, b, nullptr, nullptr);
            all.insert(all.end(), b.begin(), b.end());
            all.push_back(0xA5);
        }
        return all;
    }
    std::string SimFile() const { return Main()->Doc().WriteDir() + Main()->Doc().PrjName + ".sim"; }
    // Whether a message shown begins with text.
    bool Said(const QString& text) const
    {
        return std::any_of(prompt.shown.begin(), prompt.shown.end(),
                           [&](const QString& m) { return m.startsWith(text); });
    }
    void ShowComMenu() { emit Main()->findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow(); }

    // A saved project with an edit since on a window that can not be stored: a static picture
    // one panel pixel wider than its picture (as a fault of the program once left one) does not
    // read back whole. The window is then left as where says.
    void Prepare(Where where)
    {
        NewProject();
        // The files of the case before are replaced.
        prompt.answers = {Answer::Yes};
        Trigger("MmSave");
        prompt.answers.clear();
        ASSERT_EQ(Main()->Doc().Modified, 0);
        const bool screen = where == Where::StartScreen || where == Where::StartScreenLeft;
        window_ = CurPage();
        if (screen) {
            Trigger("MmStartPg");
            window_ = Main()->Screens()->FirstPage();
            ASSERT_NE(window_, nullptr);
        }
        Drive(window_);
        QApplication::processEvents();
        picture_ = DrawWith("TbStBmp", At(10, 10), At(30, 30));
        ASSERT_NE(picture_, nullptr);
        ASSERT_NE(DrawWith("TbStTxt", At(40, 4), At(60, 12)), nullptr);
        Trigger("tbPointTo");
        step_ = StepX();
        Widen(step_);
        Drive(nullptr);
        if (where == Where::PageLeft) {
            Trigger("TbAddPg");
            ASSERT_NE(CurPage(), window_);
            ASSERT_TRUE(static_cast<THmPage*>(window_)->Live()) << "the page left was not kept live";
        } else if (where == Where::StartScreenLeft) {
            Editor()->LoadPageWindow(0);
            ASSERT_EQ(Main()->View().EditMode(), Editing::Pages);
            ASSERT_EQ(Main()->Screens()->FirstPage(), window_);
        }
        ASSERT_EQ(Main()->Doc().Modified, 1);
        name_ = window_->windowTitle();
    }
    void Widen(int by)
    {
        picture_->Width += by;
        picture_->OWidth = picture_->Width;
        picture_->RecordSelRgn();
    }

    TEditPage* window_ = nullptr;
    TLxObj* picture_ = nullptr;
    int step_ = 0;
    QString name_;
};

// The window that can not be stored, by where it stands.
struct Window {
    const char* name;
    Where where;
};

void PrintTo(const Window& w, std::ostream* out) { *out << w.name; }

class OpenWindows : public WholeProject, public ::testing::WithParamInterface<Window> {};

TEST_P(OpenWindows, EveryCommandOnTheWholeProjectRefusesWhileOneCanNotBeStored)
{
    const Where where = GetParam().where;
    const std::string other = Path("Other.zqf");
    const auto answerFile = [&](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(other));
        d.done(QDialog::Accepted);
    };
    const struct {
        const char* name;
        bool pagesOnly; // not offered on the start-up screen
        std::function<void()> run;
    } commands[] = {
        {"save", false, [&] { Trigger("MmSave"); }},
        {"save as", false,
         [&] {
             prompt.onExec = answerFile;
             Trigger("MmSaveAs");
         }},
        {"close, Yes", false,
         [&] {
             prompt.answers = {Answer::Yes};
             Trigger("MmClosePrj");
         }},
        {"compile", true, [&] { Trigger("MmTranslate"); }},
        // Compiled on the question, the transfer declined.
        {"download", true,
         [&] {
             ShowComMenu();
             prompt.answers = {Answer::Yes, Answer::No};
             Trigger("MmComWrt");
         }},
        {"simulator file", false, [&] { MmSimClick(Main()->ProjectHost(), false); }},
        {"print", false, [&] { Trigger("MmPrintmmPg"); }},
        {"print the start-up screen", false, [&] { Trigger("MmPrintStartPg"); }},
        {"object table", false, [&] { Trigger("MmPgDataSave"); }},
        {"quit, Yes", false,
         [&] {
             prompt.answers = {Answer::Yes};
             EXPECT_FALSE(Main()->FormClose());
         }},
    };
    for (const auto& c : commands) {
        if (c.pagesOnly && where == Where::StartScreen)
            continue;
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Prepare(where));
        const std::string saved = Main()->SaveDlg().FileName;
        const Bytes file = FilesNow(saved);
        ASSERT_GT(file.size(), 2u);
        std::remove(SimFile().c_str());
        prompt.shown.clear();
        const int dialogs = prompt.execCount;

        c.run();
        QApplication::processEvents();
        prompt.onExec = nullptr;
        prompt.answers.clear();

        EXPECT_TRUE(Said(Msg(kMsgStoreNotWhole).arg(name_))) << "the window was not named";
        EXPECT_EQ(prompt.execCount, dialogs) << "a dialog opened";
        EXPECT_FALSE(Said(Msg(kMsgCompiled)));
        EXPECT_FALSE(Said(Msg(kMsgTransferAsk)));
        EXPECT_EQ(Main()->Doc().Modified, 1);
        EXPECT_EQ(Main()->Doc().Compiled, 0);
        EXPECT_TRUE(FilesNow(saved) == file) << "the project's files were written";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(other)));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SimFile())));
        const bool open = !Main()->Doc().PgDataList.empty();
        EXPECT_TRUE(open) << "the project closed";
        if (!open)
            continue;

        // Stored once it reads back whole: the save goes through.
        Widen(-step_);
        prompt.shown.clear();
        Trigger("MmSave");
        EXPECT_FALSE(Said(Msg(kMsgStoreNotWhole).arg(name_)));
        EXPECT_EQ(Main()->Doc().Modified, 0);
        EXPECT_FALSE(FilesNow(saved) == file) << "the edit was not saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Where, OpenWindows,
                         ::testing::Values(Window{"CurrentPage", Where::CurrentPage},
                                           Window{"PageLeftForAnother", Where::PageLeft},
                                           Window{"StartScreen", Where::StartScreen},
                                           Window{"StartScreenLeftForAPage", Where::StartScreenLeft}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

TEST_F(WholeProject, NothingIsBuiltForThePanelFromAPageThatDoesNotReadBackWhole)
{
    // Page 1 holds a numeric display whose record frames but is cut in its body.
    NewProject();
    ASSERT_NE(DrawWith("TbStTxt", At(4, 4), At(30, 12)), nullptr);
    Trigger("TbAddPg");
    ASSERT_NE(DrawWith("TbStTxt", At(4, 20), At(30, 28)), nullptr);
    Trigger("tbPointTo");
    Editor()->LoadPageWindow(0);
    Bytes forged = Main()->Doc().PgDataList[1]->Data;
    const Bytes cut = RecBuild(2).Head(40, 40, 47, 47).Ref(1).Done();
    forged.insert(forged.end(), cut.begin(), cut.end());
    Main()->Ops().StorePage(1, forged);
    const std::string file = Path("work/Forged.zqf");
    RunWithDialog("MmSaveAs", AnswerFile(file, nullptr));
    Trigger("MmClosePrj");
    RunWithDialog("MmOpen", AnswerFile(file, nullptr));
    ASSERT_EQ(Main()->Doc().PgDataList.size(), 2u);
    ASSERT_TRUE(Main()->Doc().PgDataList[1]->Data == forged);
    ASSERT_EQ(Main()->Doc().Compiled, 1) << "compiled as the file says";

    const QString refused = Msg(kMsgPagesNotWhole).arg(QStringLiteral("1"));
    const auto refuses = [&](const char* name, const std::function<void()>& run) {
        SCOPED_TRACE(name);
        std::remove(SimFile().c_str());
        const int compiled = Main()->Doc().Compiled;
        prompt.shown.clear();
        prompt.answers = {Answer::Yes, Answer::No};
        run();
        prompt.answers.clear();
        ASSERT_EQ(prompt.shown.size(), 1u) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
        EXPECT_TRUE(prompt.shown[0].startsWith(refused)) << prompt.shown[0].toStdString();
        EXPECT_TRUE(prompt.shown[0].contains(QStringLiteral("\n%1: 1").arg(Msg(kMsgPageNumber))));
        EXPECT_EQ(Main()->Doc().Compiled, compiled);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(SimFile())));
    };
    const auto download = [&] {
        ShowComMenu();
        Trigger("MmComWrt");
    };
    const auto simulate = [&] { MmSimClick(Main()->ProjectHost(), false); };
    refuses("compile", [&] { Trigger("MmTranslate"); });
    refuses("download, compiled as opened", download);
    refuses("simulator file", simulate);
    // An edit on another page: the download asks to compile first.
    ASSERT_NE(DrawWith("TbStTxt", At(4, 40), At(30, 48)), nullptr);
    Trigger("tbPointTo");
    ASSERT_EQ(Main()->Doc().Compiled, 0);
    refuses("download after an edit", download);
    refuses("simulator file after an edit", simulate);

    // Changed, the page stores as it shows, and it all goes on.
    Editor()->LoadPageWindow(1);
    ASSERT_EQ(CurPage()->Data().PgIndex, 1);
    ASSERT_NE(DrawWith("TbStTxt", At(40, 4), At(60, 12)), nullptr);
    Trigger("tbPointTo");
    prompt.shown.clear();
    Trigger("MmTranslate");
    EXPECT_TRUE(Said(Msg(kMsgCompiled))) << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
    EXPECT_FALSE(Said(refused));
    prompt.shown.clear();
    simulate();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(SimFile())));
    EXPECT_FALSE(Said(refused));
    prompt.shown.clear();
    download();
    EXPECT_TRUE(Said(Msg(kMsgTransferAsk)));
    EXPECT_FALSE(Said(refused));
}

} // namespace
} // namespace kes::test
