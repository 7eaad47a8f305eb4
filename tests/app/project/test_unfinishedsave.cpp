// A save that a kill stopped after its record committed, before its files were renamed into
// place, is finished by the next open of its name, whichever way the name comes (the command
// line, the open dialog, a recent file), which says so in one line: a Save As to a new name
// leaves no project file to find until then; the open dialog takes such a name and refuses one
// of neither. A record that can not be carried out (one whose files do not read as a project's
// among them) is said and dropped, and the name opens as what lies there. A save of the project's
// own name finishes or drops it first too, and says so, before it asks about the files it would
// replace; a save over another project's files changes nothing of theirs, an unfinished save of
// them included, before the user agrees. A save whose step after its commit fails (a file put in
// place or removed, the folder synced, its record removed) tries it again, and one that still
// fails is said as saved, its last steps left to the next open or save: the project is not marked
// changed over what lies on disk, a close asks nothing of it, and the next open shows what was saved.
#include "inchild.h"
#include "prjcommandstest.h"

#include "app/project/headerlib.h"
#include "app/projectui/prjcommands.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/errortext.h"
#include "platform/fileio.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMsgNoFile = 82;
constexpr int kMsgEarlierSaveDone = 1170;
constexpr int kMsgEarlierSaveDamaged = 1171;
constexpr int kMsgEarlierSaveNotMatching = 1172;
constexpr int kMsgSaveFinishedAtOpen = 1181;
constexpr int kMsgEarlierSaveNotItsKind = 1182;
constexpr int kMsgFilesThere = 1030;
constexpr int kMsgSavedUnfinished = 1190;
constexpr int kMsgCopyUnfinished = 1191;

class UnfinishedSaveTest : public PrjCommandsTest {
protected:
    // The project plant of three pages, with titles and a start-up screen, opened.
    void OpenPlant()
    {
        if (!SomethingAt(Dir() + "plant.zqf"))
            WriteProject(Dir() + "plant", 3, 10, {},
                         [](ProjectDoc& doc, const LxTypeCore&) { doc.StartScreenData->Data = {0, 5, 0, 7, 1, 2, 3}; });
        Start();
        Main()->OpenDlg().FileName = Dir() + "plant.zqf";
        ASSERT_TRUE(Main()->ReadProjectFiles());
    }
    // Save As of the open project to name in a run of its own, killed as soon as the save's record
    // is committed: before any of its files is renamed into place.
    void SaveAsKilledOnceCommitted(const std::string& name)
    {
        const std::string record = Dir() + name + ".saving";
        const int status = InChild([&] {
            WriteWatch watch;
            watch.Step = [&] {
                if (SomethingAt(record))
                    ::raise(SIGKILL);
            };
            MainDoc().SaveWatch = &watch;
            prompt.onExec = [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Dir() + name + ".zqf"));
                d.done(QDialog::Accepted);
            };
            MmSaveAsClick(Main()->ProjectHost());
            ::_exit(0);
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(SomethingAt(record));
    }
    // What a write leaves only while it runs, in the test's folder.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(Dir())) {
            const std::string n = e.path().filename().string();
            if (n.find(".tmp") != std::string::npos || n.find(".saving") != std::string::npos)
                left.push_back(n);
        }
        return left;
    }
};

// Each way a project's name is opened finishes a Save As to that name killed once it committed,
// and opens the project whole, saying so in one line; a record of removals alone, which no save of the
// program writes, is said, removes nothing and goes, and the name is said to hold no project.
TEST_F(UnfinishedSaveTest, EveryOpenOfANameFinishesTheSaveAsAKillLeftAndOpensTheProject)
{
    const std::string named = Dir() + "N.zqf";
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"the command line",
         [&] {
             Close();
             Start({QString::fromStdString(named)});
         }},
        {"the open dialog, the name typed as it is not listed",
         [&] {
             prompt.onExec = [&](QDialog& d) {
                 auto& dialog = static_cast<QFileDialog&>(d);
                 dialog.selectFile(QString::fromStdString(named));
                 dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
             };
             Main()->Action("MmOpen")->trigger();
             prompt.onExec = nullptr;
         }},
        {"a recent file", [&] { OpenRecent(named); }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        {
            SCOPED_TRACE("killed once committed");
            OpenPlant();
            SaveAsKilledOnceCommitted("N");
            ASSERT_FALSE(SomethingAt(named));
            prompt.shown.clear();
            o.open();
            EXPECT_EQ(prompt.shown,
                      std::vector<QString>{Msg(kMsgSaveFinishedAtOpen).arg(QString::fromStdString(named))});
            EXPECT_FALSE(prompt.shown.empty() || prompt.shown[0].contains(QLatin1Char('\n')));
            EXPECT_EQ(Main()->Doc().PrjName, "N");
            EXPECT_EQ(Main()->Doc().Opened, 1);
            ASSERT_EQ(Main()->Doc().PgDataList.size(), 3u);
            EXPECT_EQ(Main()->Doc().PgDataList[2]->Title, "P2");
            EXPECT_EQ(Main()->Doc().StartScreenData->Data, (Bytes{0, 5, 0, 7, 1, 2, 3}));
            EXPECT_EQ(ReadFile("N.Til"), ReadFile("plant.Til"));
            EXPECT_EQ(ReadFile("N.Sta"), ReadFile("plant.Sta"));
            EXPECT_EQ(Leftovers(), std::vector<std::string>{});
            Close();
            for (const char* ext : {".zqf", ".Til", ".Sta"})
                fs::remove(Dir() + "N" + ext);
        }
        {
            SCOPED_TRACE("a record of removals alone");
            OpenPlant();
            WriteFile("N.saving", "KESTROVA SAVE 2\nR N.Sta\nEND\n");
            WriteFile("N.Sta", "a start-up screen file of no project");
            prompt.shown.clear();
            o.open();
            ASSERT_EQ(prompt.shown.size(), 2u);
            EXPECT_EQ(prompt.shown[0], Msg(kMsgIntentDamaged) + QStringLiteral("\n") + QString::fromStdString(Dir()) +
                                           QStringLiteral("N.saving"));
            EXPECT_EQ(prompt.shown[1], Msg(kMsgNoFile));
            EXPECT_TRUE(Main()->Doc().PrjName.empty()) << "no project at work";
            EXPECT_EQ(ReadFile("N.Sta"), "a start-up screen file of no project");
            EXPECT_EQ(Leftovers(), std::vector<std::string>{});
            Close();
            fs::remove(Dir() + "N.Sta");
        }
    }
}

// The open dialog takes a name it does not list only when an unfinished save's record lies beside
// it: a name of neither is said over the dialog, which stays, and the project at work stays open.
TEST_F(UnfinishedSaveTest, TheOpenDialogRefusesANameOfNoFileAndNoUnfinishedSave)
{
    OpenPlant();
    prompt.shown.clear();
    bool stayed = false;
    prompt.onExec = [&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.selectFile(QString::fromStdString(Dir() + "X.zqf"));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        stayed = d.isVisible() && d.result() == QDialog::Rejected;
        d.reject();
    };
    Main()->Action("MmOpen")->trigger();
    prompt.onExec = nullptr;
    EXPECT_TRUE(stayed);
    EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(kMsgNoFile)});
    EXPECT_EQ(Main()->Doc().PrjName, "plant");
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 3u);
    EXPECT_FALSE(SomethingAt(Dir() + "X.zqf"));
}

// A save says what it found of an earlier save of its files that did not finish, before anything
// else: one a kill left once committed is carried out (another run's work, which the save then
// asks before it replaces: the project file changed on disk, or files in the way of a Save As to
// a new name, No keeping what it put in place); a record that can not be carried out is dropped,
// and the temporary it names stays.
TEST_F(UnfinishedSaveTest, ASaveSaysWhatItFoundOfAnEarlierSaveOfItsFilesThatDidNotFinish)
{
    constexpr int kChangedOnDisk = 1043;
    struct Case {
        const char* name;
        std::function<void()> leave;
        const char* saveAs; // the name saved to; null: a save of the project
        std::vector<int> said;
        std::vector<Answer> answers;
    };
    const std::string noise(700, 'x');
    const Case cases[] = {
        {"the project's own save, killed once committed",
         [&] { SaveAsKilledOnceCommitted("plant"); },
         nullptr,
         {kMsgEarlierSaveDone, kChangedOnDisk},
         {Answer::Ok, Answer::Yes}},
        {"a record of removals alone",
         [&] { WriteFile("plant.saving", "KESTROVA SAVE 2\nR plant.Sta\nEND\n"); },
         nullptr,
         {kMsgEarlierSaveDamaged},
         {}},
        {"a record whose temporary does not match it",
         [&] {
             WriteFile("plant.zqf.tmpAAAAAA", noise);
             WriteFile("plant.saving", "KESTROVA SAVE 2\nW plant.zqf.tmpAAAAAA\tplant.zqf\t700\t01234567\nEND\n");
         },
         nullptr,
         {kMsgEarlierSaveNotMatching},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPlant();
        c.leave();
        const std::string name = c.saveAs ? c.saveAs : "plant";
        prompt.shown.clear();
        prompt.answers = c.answers;
        int result = 0;
        if (c.saveAs) {
            prompt.onExec = [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Dir() + name + ".zqf"));
                d.done(QDialog::Accepted);
            };
            result = MmSaveAsClick(Main()->ProjectHost());
            prompt.onExec = nullptr;
        } else {
            result = TbSaveClick(Main()->ProjectHost());
        }
        ASSERT_EQ(prompt.shown.size(), c.said.size()) << (prompt.shown.empty() ? "" : prompt.shown[0].toStdString());
        EXPECT_EQ(prompt.shown[0], Msg(c.said[0]) + QStringLiteral("\n") + QString::fromStdString(Dir() + name) +
                                       QStringLiteral(".saving"));
        for (std::size_t i = 1; i < c.said.size(); ++i)
            EXPECT_TRUE(prompt.shown[i].startsWith(Msg(c.said[i]))) << prompt.shown[i].toStdString();
        EXPECT_EQ(result, c.saveAs ? 2 : 1);
        EXPECT_FALSE(SomethingAt(Dir() + name + ".saving"));
        // What the earlier save put in place, and what this one wrote, are whole projects.
        EXPECT_EQ(ReadFile(name + ".Til"), ReadFile("plant.Til"));
        EXPECT_EQ(ReadFile(name + ".Sta"), ReadFile("plant.Sta"));
        if (SomethingAt(Dir() + "plant.zqf.tmpAAAAAA")) {
            EXPECT_EQ(ReadFile("plant.zqf.tmpAAAAAA"), noise);
            fs::remove(Dir() + "plant.zqf.tmpAAAAAA");
        }
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        prompt.answers.clear();
        Close();
        for (const char* ext : {".zqf", ".Til", ".Sta"})
            fs::remove(Dir() + "N" + ext);
    }
}

// A record of an unfinished save whose temporary matches its length and checksum but holds no
// project (nor a title file titles) is not carried out: the open says so, once, and the project
// opens as it lay, every file as it was.
TEST_F(UnfinishedSaveTest, ARecordWhoseFilesDoNotReadAsTheProjectsIsSaidAndNotCarriedOut)
{
    const auto record = [](const std::string& name, const std::string& bytes) {
        const auto crc = ::crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc));
        return "W " + name + ".tmpAAAAAA\t" + name + "\t" + std::to_string(bytes.size()) + "\t" + hex + "\n";
    };
    struct Case {
        const char* name;
        std::function<std::string()> leave; // writes the temporaries; the record's lines
        bool noProject;                     // the project file's temporary holds none
    };
    const std::string noise(700, 'x');
    const Case cases[] = {
        {"a project file of no project",
         [&] {
             WriteFile("plant.zqf.tmpAAAAAA", noise);
             return record("plant.zqf", noise);
         },
         true},
        {"a title file of no titles",
         [&] {
             const std::string project = ReadFile("plant.zqf");
             WriteFile("plant.zqf.tmpAAAAAA", project);
             WriteFile("plant.Til.tmpAAAAAA", noise);
             return record("plant.zqf", project) + record("plant.Til", noise);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPlant();
        const std::string zqf = ReadFile("plant.zqf"), til = ReadFile("plant.Til");
        MainDoc().Modified = 0;
        Main()->MmClosePrjClick();
        WriteFile("plant.saving", "KESTROVA SAVE 2\n" + c.leave() + "END\n");
        prompt.shown.clear();
        OpenRecent(Dir() + "plant.zqf");
        EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(kMsgEarlierSaveNotItsKind) + QStringLiteral("\n") +
                                                     QString::fromStdString(Dir() + "plant.saving")});
        EXPECT_EQ(Main()->Doc().PrjName, "plant");
        EXPECT_EQ(Main()->Doc().PgDataList.size(), 3u);
        EXPECT_EQ(ReadFile("plant.zqf"), zqf);
        EXPECT_EQ(ReadFile("plant.Til"), til);
        EXPECT_EQ(ReadFile("plant.zqf.tmpAAAAAA").size(), c.noProject ? noise.size() : zqf.size());
        EXPECT_FALSE(SomethingAt(Dir() + "plant.saving"));
        Close();
        for (const char* left : {"plant.zqf.tmpAAAAAA", "plant.Til.tmpAAAAAA"})
            fs::remove(Dir() + left);
    }
}

// A Save As over another project whose own save a kill left committed asks first, naming its
// files and that save's record: No leaves every file of it as it was, the record too; Yes carries
// that save out, says so, and then writes the project over it.
TEST_F(UnfinishedSaveTest, ASaveAsOverAnotherProjectChangesNothingOfItBeforeTheUserAgrees)
{
    WriteProject(Dir() + "N", 1);
    OpenPlant();
    // Another run's Save As to N, which the user there agreed to, killed once committed.
    prompt.answers = {Answer::Yes};
    SaveAsKilledOnceCommitted("N");
    prompt.answers.clear();
    const std::string zqf = ReadFile("N.zqf"), til = ReadFile("N.Til");
    const std::vector<std::string> left = Leftovers();
    ASSERT_EQ(left.size(), 4u) << "its record and the temporaries of its three files";
    const auto saveAs = [&](Answer answer) {
        prompt.shown.clear();
        prompt.answers = {answer};
        prompt.onExec = [&](QDialog& d) {
            static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Dir() + "N.zqf"));
            d.done(QDialog::Accepted);
        };
        const int result = MmSaveAsClick(Main()->ProjectHost());
        prompt.onExec = nullptr;
        prompt.answers.clear();
        return result;
    };
    EXPECT_EQ(saveAs(Answer::No), 2);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgFilesThere))) << prompt.shown[0].toStdString();
    EXPECT_TRUE(prompt.shown[0].contains(QString::fromStdString(Dir() + "N.saving\n")));
    EXPECT_EQ(ReadFile("N.zqf"), zqf);
    EXPECT_EQ(ReadFile("N.Til"), til);
    EXPECT_EQ(Leftovers(), left);
    EXPECT_EQ(Main()->Doc().PrjName, "plant");

    EXPECT_EQ(saveAs(Answer::Yes), 1);
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgFilesThere)));
    EXPECT_EQ(prompt.shown[1],
              Msg(kMsgEarlierSaveDone) + QStringLiteral("\n") + QString::fromStdString(Dir() + "N.saving"));
    EXPECT_EQ(Main()->Doc().PrjName, "N");
    EXPECT_EQ(ReadFile("N.Til"), ReadFile("plant.Til"));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    Close();
    for (const char* ext : {".zqf", ".Til", ".Sta"})
        fs::remove(Dir() + "N" + ext);
}

// A watch that makes the step of op on the file at path fail as a disk that returns EIO, the
// first time or every time; the failures it caused.
struct FailingStep {
    FileOp op;
    std::string path;
    bool always;
    int failed = 0;
    WriteWatch watch;
    FailingStep(FileOp o, std::string p, bool a) : op(o), path(std::move(p)), always(a)
    {
        watch.Fail = [this](FileOp at, const std::string& file) {
            if (at != op || file != path || (!always && failed > 0))
                return 0;
            ++failed;
            return EIO;
        };
    }
};

// The project is changed (a page added, its start-up screen gone, which the save removes) and
// saved, or saved as a new name, while one step after the save's commit fails: every time, or
// once. Every time, the save is said as saved with what failed, and the project is not marked
// changed; the close asks nothing (also where the new name's project file is not in place yet:
// the save was said as done), and the next open finishes what was left and shows the project as
// saved. Once, it is tried again and the save is whole: nothing is said or left.
TEST_F(UnfinishedSaveTest, AStepThatFailsAfterTheCommitIsSaidAsSavedAndFinishedAtTheNextOpen)
{
    const std::string folder = Dir().substr(0, Dir().size() - 1);
    struct Case {
        const char* name;
        FileOp op;
        std::string file;
        bool always;
        const char* saveAs = nullptr; // the new name; null: a save of plant
    };
    const Case cases[] = {
        {"the project file put in place", FileOp::Write, Dir() + "plant.zqf", true},
        {"the title file put in place", FileOp::Write, Dir() + "plant.Til", true},
        {"the start-up screen file removed", FileOp::Remove, Dir() + "plant.Sta", true},
        {"the folder synced", FileOp::Write, folder, true},
        {"the save's record removed", FileOp::Remove, Dir() + "plant.saving", true},
        {"the title file put in place, failing once", FileOp::Write, Dir() + "plant.Til", false},
        {"saved as a new name, its project file put in place", FileOp::Write, Dir() + "moved.zqf", true, "moved"},
        {"saved as a new name, its record removed", FileOp::Remove, Dir() + "moved.saving", true, "moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.saveAs ? c.saveAs : "plant";
        OpenPlant();
        const std::string saved = ReadFile("plant.zqf");
        Main()->MmAddPgClick();
        MainDoc().StartScreenData->Data.clear();
        ASSERT_EQ(MainDoc().Modified, 1);
        FailingStep step(c.op, c.file, c.always);
        MainDoc().SaveWatch = &step.watch;
        prompt.shown.clear();
        if (c.saveAs) {
            prompt.onExec = [&](QDialog& d) {
                static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(Dir() + name + ".zqf"));
                d.done(QDialog::Accepted);
            };
            EXPECT_EQ(MmSaveAsClick(Main()->ProjectHost()), 1);
            prompt.onExec = nullptr;
        } else {
            EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        }
        MainDoc().SaveWatch = nullptr;
        EXPECT_EQ(step.failed, c.always ? 3 : 1) << "tried again";
        if (c.always) {
            const FileError failed{c.op, FileFault::System, c.file, EIO};
            EXPECT_EQ(prompt.shown,
                      std::vector<QString>{Msg(kMsgSavedUnfinished) + QStringLiteral("\n") + FileErrorText(failed)});
            EXPECT_TRUE(SomethingAt(Dir() + name + ".saving")) << "left for the next open";
        } else {
            EXPECT_EQ(prompt.shown, std::vector<QString>{});
            EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        }
        EXPECT_EQ(MainDoc().Modified, 0);

        // Closed without a question, and opened again as it was saved.
        prompt.shown.clear();
        prompt.answers = {Answer::No};
        Main()->MmClosePrjClick();
        EXPECT_EQ(prompt.shown, std::vector<QString>{});
        prompt.answers.clear();
        OpenRecent(Dir() + name + ".zqf");
        if (c.always)
            EXPECT_EQ(
                prompt.shown,
                std::vector<QString>{Msg(kMsgSaveFinishedAtOpen).arg(QString::fromStdString(Dir() + name + ".zqf"))});
        else
            EXPECT_EQ(prompt.shown, std::vector<QString>{});
        EXPECT_EQ(Main()->Doc().PgDataList.size(), 4u);
        EXPECT_TRUE(Main()->Doc().StartScreenData->Data.empty());
        EXPECT_FALSE(SomethingAt(Dir() + name + ".Sta"));
        EXPECT_NE(ReadFile(name + ".zqf"), saved);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
        Close();
        for (const std::string& n : {std::string("plant"), name})
            for (const char* ext : {".zqf", ".Til", ".Sta"})
                fs::remove(Dir() + n + ext);
    }
}

// A save whose project file could not be put in place is finished by the next save, which says
// so and asks nothing of the project file: what it finds there is this run's own save.
TEST_F(UnfinishedSaveTest, TheNextSaveFinishesWhatTheLastLeftAsThisRunsOwn)
{
    OpenPlant();
    Main()->MmAddPgClick();
    FailingStep step(FileOp::Write, Dir() + "plant.zqf", true);
    MainDoc().SaveWatch = &step.watch;
    prompt.shown.clear();
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    MainDoc().SaveWatch = nullptr;
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgSavedUnfinished)));

    Main()->MmAddPgClick();
    prompt.shown.clear();
    EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    EXPECT_EQ(prompt.shown, std::vector<QString>{Msg(kMsgEarlierSaveDone) + QStringLiteral("\n") +
                                                 QString::fromStdString(Dir() + "plant.saving")});
    EXPECT_EQ(MainDoc().Modified, 0);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    Close();
    Start();
    Main()->OpenDlg().FileName = Dir() + "plant.zqf";
    ASSERT_TRUE(Main()->ReadProjectFiles());
    EXPECT_EQ(Main()->Doc().PgDataList.size(), 5u);
}

// The working copy likewise: a write whose title file could not be put in place is said as
// written, and the next write finishes it without a word.
TEST_F(UnfinishedSaveTest, AWorkingCopyWhoseLastStepsFailedIsSaidAsWrittenAndFinishedByTheNext)
{
    OpenPlant();
    Main()->MmAddPgClick();
    const std::string base = Main()->Ops().Hold().WorkingCopy(MainDoc().WriteDir(), "plant");
    ASSERT_FALSE(base.empty());
    FailingStep step(FileOp::Write, base + ".Til", true);
    MainDoc().SaveWatch = &step.watch;
    prompt.shown.clear();
    EXPECT_TRUE(Main()->WriteWorkingCopy());
    MainDoc().SaveWatch = nullptr;
    EXPECT_EQ(prompt.shown,
              std::vector<QString>{Msg(kMsgCopyUnfinished) + QStringLiteral("\n") +
                                   FileErrorText({FileOp::Write, FileFault::System, base + ".Til", EIO})});
    EXPECT_TRUE(SomethingAt(base + ".saving"));
    prompt.shown.clear();
    EXPECT_TRUE(Main()->WriteWorkingCopy());
    EXPECT_EQ(prompt.shown, std::vector<QString>{});
    EXPECT_FALSE(SomethingAt(base + ".saving"));
    ProjectDoc copy;
    copy.AppDir = Dir();
    LxTypeCore core(copy);
    core.LoadModelList();
    core.LoadMachineList();
    ASSERT_EQ(ReadProjectFiles(copy, base, &core, HeaderLib().Decoders()).Error, ProjectError::None);
    ASSERT_EQ(copy.PgDataList.size(), 4u);
    EXPECT_EQ(copy.PgDataList[2]->Title, "P2");
}

} // namespace
} // namespace kes::test
