// Two runs of the program on one project, as two main windows over two documents in one
// process (they share the program's folder and its DocFiles, as two runs do), and a child
// process for a run that lives on or is killed: opening a project another run holds is said,
// with who holds it, and opens only when the user wants it; a save over what another run saved
// meanwhile is asked and refused on No; each run writes and removes only its own working copy;
// a new project takes a name no other run's unsaved project has, and a working copy with no slot
// left is said. A killed run blocks nothing: its lock is taken over without a word and its working
// copy is offered as before. The user menu is held as a project is.
#include "shellfixture.h"

#include "app/model/lxtypecore.h"
#include "app/project/headerlib.h"
#include "app/project/prjhold.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/ui/msgtable.h"
#include "inchild.h"
#include "platform/fileio.h"
#include "platform/filelock.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

namespace kes::test {
namespace {

constexpr int kMsgOpenElsewhere = 1040;
constexpr int kMsgChangedOnDisk = 1043;
constexpr int kMsgFilesThere = 1030;
constexpr int kMsgSaveWhereOpen = 1192;
constexpr int kMsgWorkingCopy = 121;
constexpr int kMsgNoWorkingCopy = 1044;

class InstancesTest : public StartedShell {
protected:
    void SetUp() override
    {
        StartedShell::SetUp();
        StartupOptions o = Options();
        o.prompt = &prompt2;
        two_ = StartUp(doc2_, o).window;
        // Both keep their projects in the program's DocFiles, beside the working copies.
        project = Path("DocFiles/P.zqf");
        for (TKhm* w : {One(), Two()}) {
            w->Ops().SetAutoSave(true, 5);
            w->OpenDlg().InitialDir = Path("DocFiles");
        }
    }
    void TearDown() override
    {
        for (TKhm* w : {One(), Two()}) {
            DocOf(w).Modified = 0;
            w->FormClose();
        }
        ShutDown(two_);
        StartedShell::TearDown();
    }
    TKhm* One() { return Main(); }
    TKhm* Two() { return two_; }
    // The document each window was handed, which the test arranges.
    ProjectDoc& DocOf(TKhm* w) { return w == One() ? MainDoc() : doc2_; }
    ScriptedPrompt& Asks(TKhm* w) { return w == One() ? prompt : prompt2; }

    // A new project of one page under name (the form's own name when empty), not saved.
    void New(TKhm* w, const QString& name = {})
    {
        Asks(w).onExec = [=](QDialog& d) {
            auto& f = static_cast<TLxType&>(d);
            // The form offers the name the window chose.
            f.FileName_Txt->setText(name.isEmpty() ? QString::fromStdString(w->Doc().PrjName) : name);
            f.OkBtn->click();
        };
        w->MmNewClick();
        Asks(w).onExec = nullptr;
    }
    // Opens path as the recent-file item does, answering the questions of the open with answers.
    void Open(TKhm* w, const std::string& path, std::vector<Answer> answers = {})
    {
        Asks(w).shown.clear();
        Asks(w).answers = std::move(answers);
        DocOf(w).RecentFiles = {path};
        w->RefreshRecentFileItems();
        w->Action("MmFile1")->trigger();
    }
    // The pages of the project at base as the program reads them; -1 when it does not read.
    int Pages(const std::string& base)
    {
        ProjectDoc doc;
        doc.AppDir = Dir();
        LxTypeCore core(doc);
        core.LoadModelList();
        core.LoadMachineList();
        const HeaderLib lib;
        const ReadOutcome r = ReadProjectFiles(doc, base, &core, lib.Decoders());
        EXPECT_EQ(r.Error, ProjectError::None) << r.Path << " " << r.File.Path << " " << r.File.Errno;
        return r.Error == ProjectError::None ? static_cast<int>(doc.PgDataList.size()) : -1;
    }
    bool Said(TKhm* w, int msg) const
    {
        const ScriptedPrompt& p = w == Main() ? prompt : prompt2;
        for (const QString& s : p.shown)
            if (s.startsWith(Msg(msg).section(QStringLiteral("%1"), 0, 0)))
                return true;
        return false;
    }

    ScriptedPrompt prompt2;
    std::string project; // DocFiles/P.zqf

private:
    ProjectDoc doc2_;
    TKhm* two_ = nullptr;
};

// The one project both runs work on: made and saved by the first, of one page.
class OneProjectTest : public InstancesTest {
protected:
    void SetUp() override
    {
        InstancesTest::SetUp();
        New(One(), QStringLiteral("P"));
        ASSERT_TRUE(One()->SaveProject());
        ASSERT_EQ(One()->OpenDlg().FileName, project);
        ASSERT_EQ(Pages(Path("DocFiles/P")), 1);
    }
};

TEST_F(OneProjectTest, AProjectAnotherRunHoldsIsSaidAtOpenWithWhoHoldsIt)
{
    struct Case {
        const char* name;
        Answer answer;
        bool opened;
    } cases[] = {
        {"not opened", Answer::No, false},
        {"opened anyway", Answer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Two(), project, {c.answer});
        ASSERT_FALSE(prompt2.shown.empty());
        const QString& said = prompt2.shown.front();
        EXPECT_TRUE(said.startsWith(Msg(kMsgOpenElsewhere).section(QStringLiteral("%1"), 0, 0))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::number(::getpid()))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QString::fromStdString(project))) << said.toStdString();
        EXPECT_EQ(Two()->Doc().Opened, c.opened ? 1 : 0);
        EXPECT_EQ(Two()->Doc().PrjName, c.opened ? "P" : "");
        EXPECT_EQ(Two()->Doc().PgDataList.size(), c.opened ? 1u : 0u);
        // The first run's working copy is its own, not one left behind: it is not offered.
        EXPECT_FALSE(Said(Two(), kMsgWorkingCopy));
        // The lock stays the first run's.
        LockHolder holder;
        EXPECT_TRUE(FileLock::HeldElsewhere(project, &holder));
        Two()->MmClosePrjClick();
    }
    // Once the first run closed the project, the second opens it without a word.
    One()->MmClosePrjClick();
    Open(Two(), project);
    EXPECT_TRUE(prompt2.shown.empty()) << prompt2.shown.front().toStdString();
    EXPECT_EQ(Two()->Doc().Opened, 1);
}

// The first run adds two pages and saves; the second, still on the project as it read it, saves:
// it is asked before that replaces the first run's work, and No keeps it.
TEST_F(OneProjectTest, ASaveOverWhatAnotherRunSavedMeanwhileIsAsked)
{
    struct Case {
        const char* name;
        Answer answer;
        int pagesOnDisk;
    } cases[] = {
        {"No keeps the other run's save", Answer::No, 3},
        {"Yes replaces it", Answer::Yes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(Two(), project, {Answer::Yes});
        ASSERT_EQ(Two()->Doc().PgDataList.size(), 1u);

        One()->MmAddPgClick();
        One()->MmAddPgClick();
        prompt.shown.clear();
        ASSERT_TRUE(One()->SaveProject());
        EXPECT_TRUE(prompt.shown.empty()) << "nobody else wrote it since the first run saved it";
        ASSERT_EQ(Pages(Path("DocFiles/P")), 3);

        DocOf(Two()).Modified = 1;
        prompt2.shown.clear();
        prompt2.answers = {c.answer};
        EXPECT_EQ(Two()->SaveProject(), c.answer == Answer::Yes);
        ASSERT_EQ(prompt2.shown.size(), 1u);
        EXPECT_EQ(prompt2.shown[0], Msg(kMsgChangedOnDisk) + QStringLiteral("\n") + QString::fromStdString(project));
        EXPECT_EQ(Pages(Path("DocFiles/P")), c.pagesOnDisk);
        EXPECT_EQ(Two()->Doc().Modified, c.answer == Answer::Yes ? 0 : 1);

        // Once it saved, its next save is its own again; the other run is asked in turn.
        if (c.answer == Answer::Yes) {
            prompt2.shown.clear();
            EXPECT_TRUE(Two()->SaveProject());
            EXPECT_TRUE(prompt2.shown.empty());
            prompt.shown.clear();
            prompt.answers = {Answer::No};
            EXPECT_FALSE(One()->SaveProject());
            EXPECT_TRUE(Said(One(), kMsgChangedOnDisk));
        }
        // The next case starts from a project of one page again.
        DocOf(Two()).Modified = 0;
        Two()->MmClosePrjClick();
        DocOf(One()).Modified = 0;
        New(One(), QStringLiteral("P"));
        prompt.answers = {Answer::Yes}; // a new project replaces the files of the name
        ASSERT_TRUE(One()->SaveProject());
        ASSERT_EQ(Pages(Path("DocFiles/P")), 1);
    }
}

// Both runs write their working copy on every tick, each its own; a close removes only the
// closing run's.
TEST_F(OneProjectTest, EachRunWritesAndRemovesOnlyItsOwnWorkingCopy)
{
    Open(Two(), project, {Answer::Yes});
    One()->MmAddPgClick();
    One()->MmAddPgClick();
    One()->AutoSaveTick();
    Two()->AutoSaveTick();
    One()->AutoSaveTick();
    EXPECT_EQ(Pages(Path("DocFiles/~P")), 3);
    EXPECT_EQ(Pages(Path("DocFiles/~~P")), 1);

    prompt.answers = {Answer::No};
    One()->MmClosePrjClick();
    EXPECT_FALSE(FileExists(Path("DocFiles/~P.zqf")));
    EXPECT_EQ(Pages(Path("DocFiles/~~P")), 1) << "the second run still edits";
    Two()->AutoSaveTick();
    EXPECT_FALSE(FileExists(Path("DocFiles/~P.zqf")));

    // A run opening the project now finds the second run's copy, which is no copy left behind.
    Open(One(), project);
    EXPECT_FALSE(Said(One(), kMsgWorkingCopy));
    EXPECT_TRUE(Said(One(), kMsgOpenElsewhere));

    prompt2.answers = {Answer::No};
    Two()->MmClosePrjClick();
    EXPECT_FALSE(FileExists(Path("DocFiles/~~P.zqf")));
    EXPECT_FALSE(FileExists(Path("DocFiles/~~P.Til")));
}

// Save As onto the name of a project the other run works on leaves that run's working copy.
TEST_F(OneProjectTest, SaveAsLeavesTheWorkingCopyOfAnotherRun)
{
    New(Two(), QStringLiteral("Q"));
    ASSERT_TRUE(Two()->SaveProject());
    Two()->AutoSaveTick();
    ASSERT_EQ(Pages(Path("DocFiles/~Q")), 1);
    One()->AutoSaveTick();
    ASSERT_TRUE(FileExists(Path("DocFiles/~P.zqf")));

    prompt.onExec = [&](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Path("DocFiles/Q.zqf")));
        d.done(QDialog::Accepted);
    };
    One()->MmAddPgClick();
    prompt.shown.clear();
    prompt.answers = {Answer::Yes, Answer::Yes}; // the other run has it open; its project files are replaced
    One()->Action("MmSaveAs")->trigger();
    prompt.onExec = nullptr;
    EXPECT_TRUE(Said(One(), kMsgSaveWhereOpen));
    EXPECT_TRUE(Said(One(), kMsgFilesThere));
    ASSERT_EQ(One()->Doc().PrjName, "Q");
    EXPECT_EQ(Pages(Path("DocFiles/~Q")), 1) << "the other run's working copy";
    EXPECT_FALSE(FileExists(Path("DocFiles/~P.zqf"))) << "this run's copy of the project under its old name";
    One()->AutoSaveTick();
    EXPECT_EQ(Pages(Path("DocFiles/~~Q")), 2);
    EXPECT_EQ(Pages(Path("DocFiles/~Q")), 1);
}

// Save As onto a project another run has open (another window, or a run in a child process)
// says who has it, as its open does, before anything else: No saves nothing and leaves every
// file there as it was; Yes goes on to the question of the files it replaces.
TEST_F(OneProjectTest, ASaveAsOntoAProjectAnotherRunHasOpenSaysWhoHasIt)
{
    New(Two(), QStringLiteral("Q"));
    ASSERT_TRUE(Two()->SaveProject());
    const std::string q = Path("DocFiles/Q.zqf");
    struct Case {
        const char* name;
        bool child;
    } cases[] = {{"another window", false}, {"a run in a child process", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LiveChild> child;
        pid_t holder = ::getpid();
        if (c.child) {
            DocOf(Two()).Modified = 0;
            Two()->MmClosePrjClick();
            child = std::make_unique<LiveChild>([&] {
                auto* hold = new ProjectHold; // the child is killed holding it
                return hold->TakeLock(q) == FileLock::Outcome::Taken;
            });
            ASSERT_TRUE(child->Ok());
            holder = child->Pid();
        }
        const std::string zqf = ReadFile("DocFiles/Q.zqf"), til = ReadFile("DocFiles/Q.Til");
        One()->MmAddPgClick();
        const auto saveAs = [&](std::vector<Answer> answers) {
            prompt.shown.clear();
            prompt.answers = std::move(answers);
            prompt.onExec = [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(q));
                d.done(QDialog::Accepted);
            };
            One()->Action("MmSaveAs")->trigger();
            prompt.onExec = nullptr;
            prompt.answers.clear();
        };
        saveAs({Answer::No});
        ASSERT_EQ(prompt.shown.size(), 1u);
        const QString& said = prompt.shown[0];
        EXPECT_TRUE(said.startsWith(Msg(kMsgSaveWhereOpen).section(QStringLiteral("%1"), 0, 0))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::number(holder))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QString::fromStdString(q))) << said.toStdString();
        EXPECT_EQ(One()->Doc().PrjName, "P");
        EXPECT_EQ(DocOf(One()).Modified, 1);
        EXPECT_EQ(ReadFile("DocFiles/Q.zqf"), zqf);
        EXPECT_EQ(ReadFile("DocFiles/Q.Til"), til);
        EXPECT_FALSE(SomethingAt(Path("DocFiles/Q.saving")));

        saveAs({Answer::Yes, Answer::Yes});
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgSaveWhereOpen).section(QStringLiteral("%1"), 0, 0)));
        EXPECT_TRUE(prompt.shown[1].startsWith(Msg(kMsgFilesThere)));
        EXPECT_EQ(One()->Doc().PrjName, "Q");
        EXPECT_EQ(Pages(Path("DocFiles/Q")), 2);
        // Back to the project P for the next case, which it has open.
        DocOf(One()).Modified = 0;
        One()->MmClosePrjClick();
        Open(One(), project);
        ASSERT_EQ(One()->Doc().PrjName, "P");
    }
}

// A new project is offered a name that no other run's project, saved or not, has; one that
// takes such a name anyway is asked about before its first save replaces the other's.
TEST_F(InstancesTest, ANewProjectKeepsClearOfAnotherRunsNewProject)
{
    New(One());
    EXPECT_EQ(One()->Doc().PrjName, "Doc0");
    New(Two());
    EXPECT_EQ(Two()->Doc().PrjName, "Doc1");

    DocOf(Two()).Modified = 0;
    Two()->MmClosePrjClick();
    New(Two(), QStringLiteral("Doc0"));
    ASSERT_TRUE(One()->SaveProject());
    prompt2.shown.clear();
    prompt2.answers = {Answer::No};
    EXPECT_FALSE(Two()->SaveProject());
    EXPECT_TRUE(Said(Two(), kMsgFilesThere));
}

// A run in a child process holds the project and has written its working copy; it lives on, or
// is killed as a crash would. The live one is said at open and its copy is not offered; the
// killed one blocks nothing: its lock is taken over without a word and its copy is offered.
TEST_F(OneProjectTest, ARunThatWasKilledLeavesNothingThatBlocksTheNextOpen)
{
    One()->MmClosePrjClick();
    struct Case {
        const char* name;
        bool killed;
    } cases[] = {{"a live run", false}, {"a killed run", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveChild child([this] {
            auto* hold = new ProjectHold; // the child is killed holding it
            const std::string base = hold->WorkingCopy(Dir(), "P");
            std::vector<std::uint8_t> bytes;
            return hold->TakeLock(project) == FileLock::Outcome::Taken && base == Path("DocFiles/~P") &&
                   ReadFileBytes(project, 1 << 24, bytes, nullptr) &&
                   WriteFileAtomic(base + ".zqf", std::string(bytes.begin(), bytes.end()), nullptr);
        });
        ASSERT_TRUE(child.Ok());
        const pid_t pid = child.Pid();
        if (c.killed)
            child.Kill();

        Open(One(), project, {c.killed ? Answer::Yes : Answer::No});
        if (c.killed) {
            EXPECT_FALSE(Said(One(), kMsgOpenElsewhere));
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0],
                      Msg(kMsgWorkingCopy) + QString::fromStdString(Path("DocFiles/~P.zqf")) + QStringLiteral("?"));
            EXPECT_EQ(One()->Doc().Opened, 1);
            EXPECT_EQ(One()->Doc().Modified, 1) << "opened from the working copy";
            LockHolder holder;
            EXPECT_TRUE(FileLock::HeldElsewhere(project, &holder));
            EXPECT_EQ(holder.Pid, ::getpid());
            DocOf(One()).Modified = 0;
            One()->MmClosePrjClick();
            EXPECT_FALSE(FileExists(Path("DocFiles/~P.zqf"))) << "taken up, it is this run's";
        } else {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_TRUE(prompt.shown[0].contains(QString::number(pid))) << prompt.shown[0].toStdString();
            EXPECT_EQ(One()->Doc().Opened, 0);
            EXPECT_TRUE(FileExists(Path("DocFiles/~P.zqf"))) << "the live run's copy";
            child.Kill();
            // What the killed run left is offered at the next open, and may be refused.
            Open(One(), project, {Answer::No});
            EXPECT_FALSE(Said(One(), kMsgOpenElsewhere));
            EXPECT_TRUE(Said(One(), kMsgWorkingCopy));
            EXPECT_EQ(One()->Doc().Modified, 0);
            One()->MmClosePrjClick();
        }
    }
}

// Both runs edit the user menu of one panel family: the second is told at open, and a save over
// what the first saved meanwhile is asked and refused on No.
TEST_F(InstancesTest, TheUserMenuIsHeldAsAProjectIs)
{
    ProjectDoc menu;
    menu.MachineId = 87;
    menu.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
    const Bytes file = EncodeUserMenuFile(menu, UserMenuPort{});
    const std::string path = UserMenuWritePath(One()->Doc(), 0);
    QDir().mkpath(QString::fromStdString(FolderPart(path)));
    ASSERT_TRUE(WriteFileAtomic(path, std::string(file.begin(), file.end()), nullptr));
    One()->Action("LX041")->trigger();
    ASSERT_EQ(One()->View().EditMode(), Editing::UserMenu);
    prompt2.answers = {Answer::Yes};
    Two()->Action("LX041")->trigger();
    ASSERT_EQ(Two()->View().EditMode(), Editing::UserMenu);
    EXPECT_TRUE(Said(Two(), kMsgOpenElsewhere));

    DocOf(One()).Modified = 1;
    prompt.answers = {Answer::Yes};
    ASSERT_EQ(One()->SaveUserMenu(), 6);
    const std::string saved = ReadFile(path.substr(Dir().size()));
    Two()->Doc().ImagePgDataList[0]->Data.assign(40, 1);
    DocOf(Two()).Modified = 1;
    prompt2.shown.clear();
    prompt2.answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(Two()->SaveUserMenu(), 2);
    EXPECT_TRUE(Said(Two(), kMsgChangedOnDisk));
    EXPECT_EQ(ReadFile(path.substr(Dir().size())), saved);
    for (TKhm* w : {One(), Two()}) {
        DocOf(w).Modified = 0;
        w->MmClosePrjClick();
    }
}

// Working copies that runs left in every slot of a name are offered at the next open, never
// written over: a run that finds no slot for its own says so.
TEST_F(InstancesTest, ARunThatFindsNoSlotForItsWorkingCopySaysSo)
{
    for (int slot = 0; slot < kWorkingCopySlots; ++slot)
        ASSERT_TRUE(WriteFileAtomic(WorkingCopyBase(Dir(), "P", slot) + ".zqf", "left", nullptr));
    prompt.shown.clear();
    New(One(), QStringLiteral("P"));
    ASSERT_EQ(One()->Doc().Opened, 1);
    EXPECT_TRUE(Said(One(), kMsgNoWorkingCopy));
    for (int slot = 0; slot < kWorkingCopySlots; ++slot)
        EXPECT_EQ(ReadFile(WorkingCopyBase(Dir(), "P", slot).substr(Dir().size()) + ".zqf"), "left") << slot;
}

} // namespace
} // namespace kes::test
