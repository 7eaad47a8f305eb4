// What lies beside a project, or in the settings folder, that the program did not write changes
// nothing it should not, through the main window's own commands: a lock file that is not the
// program's own is said and left as it lies, its project open without a lock, and one of the
// program's own that can not be written is said as what it is; the start removes nothing a forged
// record of a write names but what a write of the program leaves; a save through a link writes
// the file it checked, and its question names that file; a save into a folder that takes no new
// file says that of the folder, and one in a folder that can not be read is saved whole; a
// project the user may not read, or whose folder is closed to the user, is said as that. No lock
// of the run's stays behind once it lets go, also in a project folder renamed while the project
// was open.
#include "inchild.h"
#include "prjcommandstest.h"
#include "unwritablelock.h"

#include "app/projectui/prjcommands.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/errortext.h"
#include "platform/fileio.h"
#include "platform/filelock.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMsgUnusableLock = 1180;
constexpr int kMsgLockNotWritable = 1200;
constexpr int kMsgChangedOnDisk = 1043;
constexpr int kMsgNewVersion = 102;
constexpr int kMsgFolderNotWritable = 1183;
constexpr int kMsgNoAccess = 967;   // "it is read-only or access is denied"
constexpr int kMsgMayNotRead = 984; // "You do not have permission to read it."
constexpr int kMsgNotOpened = 1231; // "The project was not opened:"

using ForeignFilesTest = PrjCommandsTest;

// A file of the user's hard-linked in the lock file's place, or a link to one, is never written to:
// the open says the lock is not the program's own, once, and opens the project; its saves and its
// close leave the lock file and the user's file as they were.
TEST_F(ForeignFilesTest, ALockFileThatIsNotTheProgramsOwnIsSaidAndLeftAsItLies)
{
    const std::string letter(3000, 'L');
    const std::string lock = Path(".~lock.P.zqf#");
    const struct {
        const char* name;
        std::function<void()> place;
    } cases[] = {
        {"a hard link to a file of the user's", [&] { fs::create_hard_link(Path("letter.txt"), lock); }},
        {"a link to a file of the user's", [&] { fs::create_symlink(Path("letter.txt"), lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProject(Dir() + "P", 1);
        WriteFile("letter.txt", letter);
        c.place();
        Start();
        prompt.shown.clear();
        OpenRecent(Path("P.zqf"));
        EXPECT_EQ(prompt.shown,
                  std::vector<QString>{Msg(kMsgUnusableLock) + QStringLiteral("\n") + QString::fromStdString(lock)});
        EXPECT_EQ(Main()->Doc().PrjName, "P");
        EXPECT_EQ(Main()->Doc().PgDataList.size(), 1u);
        Main()->MmAddPgClick();
        prompt.shown.clear();
        EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        EXPECT_TRUE(prompt.shown.empty()) << "said once: " << prompt.shown.front().toStdString();
        Close();
        EXPECT_EQ(ReadFile("letter.txt"), letter);
        EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "left where it lies";
        fs::remove(lock);
        fs::remove(Path("letter.txt"));
    }
}

// The program's own lock file beside a project that this run may not write (made read-only in a
// folder made read-only, or with no access at all) is said as what it is, once, and the project
// opens without a lock; the lock file stays as it lay. Run as a user whom permissions hold back.
TEST_F(ForeignFilesTest, TheProgramsOwnLockThatCanNotBeWrittenIsSaidAsWhatItIs)
{
    for (const UnwritableLock& c : kUnwritableLocks) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path(c.folder), lock = folder + "/.~lock.P.zqf#";
        fs::create_directories(folder);
        WriteProject(folder + "/P", 1);
        ASSERT_TRUE(c.Make(folder, lock));
        Start();
        const QString want = Msg(kMsgLockNotWritable) + QStringLiteral("\n") + QString::fromStdString(lock);
        const std::string said = InChildAsUser([&] {
            prompt.shown.clear();
            OpenRecent(folder + "/P.zqf");
            std::string out = Main()->Doc().PrjName;
            for (const QString& shown : prompt.shown)
                out += "|" + shown.toStdString();
            return out;
        });
        Close();
        EXPECT_EQ(said, "P|" + want.toStdString());
        UnwritableLock::Open(folder);
        EXPECT_EQ(fs::status(lock).permissions(), static_cast<fs::perms>(c.file));
    }
}

// The run's lock on its project goes when the run lets go of the project, by a close or by the
// exit, also when the project's folder was renamed while it was open.
TEST_F(ForeignFilesTest, NoLockStaysBehindInAFolderRenamedWhileTheProjectWasOpen)
{
    const struct {
        const char* name;
        std::function<void()> letGo;
    } cases[] = {
        {"closed, then the program left",
         [&] {
             Main()->MmClosePrjClick();
             Close();
         }},
        {"the program left", [&] { Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(Path("work"));
        WriteProject(Path("work/P"), 1);
        Start();
        OpenRecent(Path("work/P.zqf"));
        ASSERT_EQ(Main()->Doc().PrjName, "P");
        ASSERT_TRUE(fs::exists(Path("work/.~lock.P.zqf#")));
        fs::rename(Path("work"), Path("moved"));
        MainDoc().Modified = 0;
        c.letGo();
        EXPECT_FALSE(fs::exists(Path("moved/.~lock.P.zqf#")));
        fs::remove_all(Path("moved"));
    }
}

// The window's prompt, which also does what a test wants at a message: another program's step
// between two of the save's.
struct PromptBetween : ScriptedPrompt {
    std::function<void(const QString&)> onMessage;
    Answer Message(const QString& text, Buttons buttons, MsgKind kind) override
    {
        if (onMessage)
            onMessage(text);
        return ScriptedPrompt::Message(text, buttons, kind);
    }
};

// A project opened through a link is saved to the file the link led to when the save checked it
// for changes, however the link is turned after the check: the file at its other end stays as it
// was. A link turned before the save is asked about, naming the file it leads to now, which is the
// file the save writes; No writes nothing.
TEST_F(ForeignFilesTest, ASaveThroughALinkWritesTheFileItCheckedAndNamesIt)
{
    WriteProject(Path("b"), 2);
    const std::string b = ReadFile("b.zqf");
    const struct {
        const char* name;
        bool turnedFirst; // the link is turned before the save, else between its check and its write
        Answer answer;
        const char* written; // what the save wrote: "a.zqf", "b.zqf" or nothing
    } cases[] = {
        {"turned after the check", false, Answer::Ok, "a.zqf"},
        {"turned before the save, kept", true, Answer::No, nullptr},
        {"turned before the save, replaced", true, Answer::Yes, "b.zqf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProject(Path("a"), 1);
        WriteFile("b.zqf", b);
        fs::remove(Path("P.zqf"));
        fs::create_symlink(Path("a.zqf"), Path("P.zqf"));
        PromptBetween asks;
        StartupOptions o = Options();
        o.prompt = &asks;
        StartMain(NewDoc(), o);
        OpenRecent(Path("P.zqf"));
        ASSERT_EQ(Main()->Doc().PgDataList.size(), 1u);
        const std::string a = ReadFile("a.zqf");
        Main()->MmAddPgClick();
        const auto turn = [&] {
            fs::remove(Path("P.zqf"));
            fs::create_symlink(Path("b.zqf"), Path("P.zqf"));
        };
        if (c.turnedFirst) {
            turn();
        } else {
            // An older project's save says so between its check and its write.
            MainDoc().PrjVersion = 100;
            asks.onMessage = [&](const QString& text) {
                if (text == Msg(kMsgNewVersion))
                    turn();
            };
        }
        asks.shown.clear();
        asks.answers = {c.answer};
        EXPECT_EQ(TbSaveClick(Main()->ProjectHost()), c.written ? 1 : 2);
        asks.onMessage = nullptr;
        ASSERT_FALSE(asks.shown.empty());
        if (c.turnedFirst) {
            EXPECT_EQ(asks.shown.front(), Msg(kMsgChangedOnDisk) + QStringLiteral("\n") +
                                              QString::fromStdString(Path("P.zqf")) + QStringLiteral(" \u2192 ") +
                                              QString::fromStdString(Path("b.zqf")));
        }
        const bool wroteA = c.written && std::string(c.written) == "a.zqf";
        const bool wroteB = c.written && std::string(c.written) == "b.zqf";
        EXPECT_EQ(ReadFile("a.zqf") == a, !wroteA);
        EXPECT_EQ(ReadFile("b.zqf") == b, !wroteB);
        EXPECT_TRUE(fs::is_symlink(Path("P.zqf")));
        Close();
    }
}

// A save into a project folder that takes no new file, the project file itself writable, says it
// is the folder, naming it (run by a child whom permissions hold back, wherever the build lies).
TEST_F(ForeignFilesTest, ASaveIntoAFolderThatTakesNoNewFileSaysItIsTheFolder)
{
    fs::create_directories(Path("shut"));
    WriteProject(Path("shut/P"), 1);
    Start();
    OpenRecent(Path("shut/P.zqf"));
    ASSERT_EQ(Main()->Doc().PrjName, "P");
    Main()->MmAddPgClick();
    fs::permissions(Path("shut"), fs::perms::owner_read | fs::perms::owner_exec);
    for (const char* ext : {".zqf", ".Til"})
        fs::permissions(Path("shut/P") + ext, fs::perms::all);
    const std::string before = ReadFile("shut/P.zqf");
    static constexpr const char* kUnreachable = "unreachable";
    const std::string said = InChildAsUser([this] {
        // The test's folder lies under one closed to the tests' user (another user's build, run
        // by the superuser): there is no save to try.
        if (::access(Path("shut/P.zqf").c_str(), W_OK) != 0)
            return std::string(kUnreachable);
        prompt.shown.clear();
        if (TbSaveClick(Main()->ProjectHost()) != 2 || prompt.shown.size() != 1)
            return std::string("saved, or said other than once");
        return prompt.shown.front().toStdString();
    });
    fs::permissions(Path("shut"), fs::perms::owner_all);
    if (said == kUnreachable)
        GTEST_SKIP() << "a folder above " << Dir() << " is closed to the user the tests run as";
    const FileError shut{FileOp::Write, FileFault::FolderNotWritable, Path("shut/P.zqf"), EACCES, 0, Path("shut")};
    EXPECT_EQ(said, (Msg(kMsgSaveFailed) + QStringLiteral("\n") + FileErrorText(shut)).toStdString());
    EXPECT_NE(said.find(Msg(kMsgFolderNotWritable).arg(QString::fromStdString(Path("shut"))).toStdString()),
              std::string::npos);
    EXPECT_EQ(said.find(Msg(kMsgNoAccess).toStdString()), std::string::npos) << "the file is not read-only";
    EXPECT_EQ(ReadFile("shut/P.zqf"), before);
}

// A project in a folder the user may write and pass through but not read (mode 0311) is saved
// whole, and a save of it left unfinished there (its record's removal failing) is finished by
// the next open: no open is left unable to finish it (run by a child whom permissions hold back).
TEST_F(ForeignFilesTest, AProjectInAFolderThatCanNotBeReadIsSavedWholeAndOpensAgain)
{
    constexpr int kMsgSaveFinishedAtOpen = 1181;
    const std::string folder = Path("blind"), intent = folder + "/P.saving";
    const struct {
        const char* name;
        bool recordStays; // the removal of the save's record fails: the save is left to the next open
    } cases[] = {
        {"a save", false},
        {"a save whose record stays", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(folder);
        WriteProject(folder + "/P", 1);
        fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec |
                                    fs::perms::others_exec);
        Start();
        const std::string said = InChildAsUser([&] {
            if (::access((folder + "/P.zqf").c_str(), W_OK) != 0)
                return std::string("unreachable");
            std::string out;
            const auto shown = [&](const char* when) {
                out += std::string(when) + ":";
                for (const QString& m : prompt.shown)
                    out += " [" + m.toStdString() + "]";
                prompt.shown.clear();
                out += "\n";
            };
            prompt.shown.clear();
            OpenRecent(folder + "/P.zqf");
            shown("open");
            Main()->MmAddPgClick();
            WriteWatch failing;
            failing.Fail = [&](FileOp op, const std::string& file) {
                return c.recordStays && op == FileOp::Remove && file == intent ? EIO : 0;
            };
            MainDoc().SaveWatch = &failing;
            const int saved = TbSaveClick(Main()->ProjectHost());
            MainDoc().SaveWatch = nullptr;
            out += "saved " + std::to_string(saved) + (prompt.shown.empty() ? "" : ", said") + ", record " +
                   (SomethingAt(intent) ? "stays" : "gone") + "\n";
            prompt.shown.clear();
            Main()->MmClosePrjClick();
            OpenRecent(folder + "/P.zqf");
            shown("again");
            out += "pages " + std::to_string(Main()->Doc().PgDataList.size()) + ", record " +
                   (SomethingAt(intent) ? "stays" : "gone") + "\n";
            return out;
        });
        const std::string finished =
            " [" + Msg(kMsgSaveFinishedAtOpen).arg(QString::fromStdString(folder + "/P.zqf")).toStdString() + "]";
        Close();
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
        if (said == "unreachable")
            GTEST_SKIP() << "a folder above " << Dir() << " is closed to the user the tests run as";
        EXPECT_EQ(said, c.recordStays
                            ? "open:\nsaved 1, said, record stays\nagain:" + finished + "\npages 2, record gone\n"
                            : "open:\nsaved 1, record gone\nagain:\npages 2, record gone\n");
    }
}

// A project the user may not read, in a folder closed to the user (mode 0000) or itself closed,
// opened from the recent files or named in the open dialog, is said as that: not as no file, not
// as a damaged file. Nothing opens.
TEST_F(ForeignFilesTest, AProjectTheUserMayNotReadIsSaidAsThatNotAsMissingOrDamaged)
{
    const std::string file = Path("shut/P.zqf");
    const struct {
        const char* name;
        std::string closed;
        int lead; // the message before the file's name; 0: none
        int why;
    } cases[] = {
        {"its folder closed", Path("shut"), 0, kMsgMayNotRead},
        {"the file closed", file, kMsgNotOpened, kMsgNoAccess},
    };
    static constexpr const char* kUnreachable = "unreachable";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(Path("shut"));
        WriteProject(Path("shut/P"), 1);
        fs::permissions(c.closed, fs::perms::none);
        Start();
        const std::string said = InChildAsUser([&] {
            // The test's own folder closed to the tests' user (another user's build, run by the
            // superuser): nothing to tell apart.
            if (::access(Dir().c_str(), X_OK) != 0)
                return std::string(kUnreachable);
            if (::access(file.c_str(), R_OK) == 0)
                return std::string("the file is open to the user");
            std::string out;
            for (const bool dialog : {false, true}) {
                prompt.shown.clear();
                if (dialog) {
                    prompt.onExec = [&](QDialog& d) {
                        auto& chooser = static_cast<QFileDialog&>(d);
                        chooser.selectFile(QString::fromStdString(file));
                        chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
                    };
                    Main()->Action("MmOpen")->trigger();
                    prompt.onExec = nullptr;
                } else {
                    OpenRecent(file);
                }
                out += Main()->Doc().PrjName;
                for (const QString& shown : prompt.shown)
                    out += "|" + shown.toStdString();
                out += "\n--\n";
            }
            return out;
        });
        fs::permissions(c.closed, fs::perms::owner_all);
        const QString want = (c.lead ? Msg(c.lead) + QStringLiteral("\n") : QString()) + QString::fromStdString(file) +
                             QStringLiteral("\n") + Msg(c.why);
        Close();
        fs::remove_all(Path("shut"));
        if (said == kUnreachable)
            GTEST_SKIP() << "a folder above " << Dir() << " is closed to the user the tests run as";
        const std::string once = "|" + want.toStdString() + "\n--\n";
        EXPECT_EQ(said, once + once);
    }
}

// A record in the settings folder that names a folder of the user's as a temporary, or a link
// named as one, removes nothing at the start: what they hold stays, and the record goes.
TEST_F(ForeignFilesTest, TheStartRemovesNothingAForgedRecordNamesButWhatAWriteLeaves)
{
    const std::string photos = Path("Photos.tmp2024ab");
    fs::create_directories(photos);
    WriteFile("Photos.tmp2024ab/1.jpg", "a photo");
    fs::permissions(photos, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    WriteFile("notes", "kept");
    fs::create_symlink(Path("notes"), Path("Notes.tmpLINK01"));
    WriteFile("P.zqf.tmpDEAD01", "left by a killed save");
    std::string record("KESTROVA WRITING 1", 19);
    for (const std::string& t : {photos, Path("Notes.tmpLINK01"), Path("P.zqf.tmpDEAD01")})
        for (const char kind : {'T', 'D'})
            record += kind + t + '\0';
    fs::create_directories(Path("Writing"));
    WriteFile("Writing/write.FORGED", record);
    Start();
    EXPECT_EQ(ReadFile("Photos.tmp2024ab/1.jpg"), "a photo");
    EXPECT_TRUE(fs::is_symlink(Path("Notes.tmpLINK01")));
    EXPECT_EQ(ReadFile("notes"), "kept");
    EXPECT_FALSE(fs::exists(Path("P.zqf.tmpDEAD01")));
    EXPECT_TRUE(fs::is_empty(Path("Writing")));
}

} // namespace
} // namespace kes::test
