// An open or a save the user started that meets another run's save of its project (the save's
// record held by its writer, or by any lock another holds) waits for it in sight: the busy cursor
// at once and, past a second, a message with Cancel that goes by itself once the save is over,
// after which the project opens or is saved; Cancel leaves the other run's save alone, opens
// nothing and says nothing more, or says the save was not done and leaves the files and the
// project as they were. The working copy, written by a timer, waits for no one: it is left for
// the next time, unsaid. An earlier save that can not be finished (its record unreadable to the
// user) is said as that, never as a damaged project.
#include "inchild.h"
#include "prjcommandstest.h"

#include "app/project/prjfile.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/savewait.h"
#include "app/ui/errortext.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

constexpr int kMsgFileDamaged = 470;             // "The project file is damaged and was not opened:"
constexpr int kMsgEarlierSaveNotFinished = 1232; // "The project was not opened: an earlier save of it ..."
constexpr int kMsgWaitingForSave = 1233;         // "Another run of the program is saving %1. ..."
constexpr int kMsgWaitingToSave = 1234;          // "... This save goes on once that save is over; ..."
constexpr int kMsgInUse = 1193;                  // "another run of the program is saving it and has not finished; ..."

// How the record of a save lies beside the project: held with an exclusive lock, as a writer of
// this program holds it, or a shared one, by another descriptor of this process or by another
// process; or lying there held by none, as a killed run left it.
enum class Holder { Exclusive, Shared, SharedElsewhere, Stale };

// Another run's save of the project at base under way: its record there, held as holder says. It
// ends as a save does: the record goes, then the hold.
class OtherRunsSave {
public:
    explicit OtherRunsSave(std::string base, Holder holder = Holder::Exclusive, const char* text = "KESTROVA SAVE 2\n")
        : record_(std::move(base) + ".saving")
    {
        std::FILE* f = std::fopen(record_.c_str(), "wb");
        if (!f)
            return;
        std::fputs(text, f);
        std::fclose(f);
        switch (holder) {
        case Holder::Exclusive:
        case Holder::Shared:
            fd_ = ::open(record_.c_str(), O_RDONLY | O_CLOEXEC);
            held_ = fd_ >= 0 && ::flock(fd_, holder == Holder::Exclusive ? LOCK_EX : LOCK_SH) == 0;
            break;
        case Holder::SharedElsewhere: {
            const std::string record = record_;
            elsewhere_ = std::make_unique<LiveChild>([record] {
                const int fd = ::open(record.c_str(), O_RDONLY | O_CLOEXEC);
                return fd >= 0 && ::flock(fd, LOCK_SH) == 0;
            });
            held_ = elsewhere_->Ok();
            break;
        }
        case Holder::Stale:
            held_ = true;
            break;
        }
    }
    ~OtherRunsSave() { End(); }
    OtherRunsSave(const OtherRunsSave&) = delete;
    OtherRunsSave& operator=(const OtherRunsSave&) = delete;

    bool Held() const { return held_; }
    void End()
    {
        if (fd_ < 0 && !elsewhere_)
            return;
        ::unlink(record_.c_str());
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        elsewhere_.reset();
    }
    const std::string& Record() const { return record_; }

private:
    std::string record_;
    int fd_ = -1;
    std::unique_ptr<LiveChild> elsewhere_;
    bool held_ = false;
};

using SaveWaitTest = PrjCommandsTest;

bool CursorIs(Qt::CursorShape shape)
{
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == shape;
}

// Watches a command's wait in sight for another run's save. No wait may go on without a word:
// five seconds from the first tick that finds the busy cursor (where the wait began) the hold is
// ended and EndedUnsaid set. The message box is noted and answered: Cancel, or the hold ended and
// the box seen to go by itself. A file dialog on the way is answered by choose, and the time to
// the message runs from then (Since, else from where the test starts it).
class SeenWait {
public:
    SeenWait(std::function<void()> endHold, bool cancel, std::function<void(QFileDialog&)> choose)
        : endHold_(std::move(endHold)), choose_(std::move(choose)), cancel_(cancel)
    {
        bound_.setSingleShot(true);
        QObject::connect(&bound_, &QTimer::timeout, [this] {
            EndedUnsaid = true;
            endHold_();
        });
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            if (!CursorIs(Qt::WaitCursor))
                return;
            watch_.stop();
            bound_.start(5000);
        });
        watch_.start(5);
    }

    // The prompt's answer to each dialog.
    void OnExec(QDialog& d)
    {
        if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
            choose_(*chooser);
            Since.start();
            return;
        }
        auto& box = static_cast<QMessageBox&>(d);
        bound_.stop();
        SaidAfter = Since.elapsed();
        Said = box.text();
        Cancellable = box.button(QMessageBox::Cancel) != nullptr;
        if (cancel_) {
            box.button(QMessageBox::Cancel)->click();
            return;
        }
        endHold_();
        QElapsedTimer waited;
        waited.start();
        while (box.isVisible() && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(box.isVisible()) << "it goes by itself";
    }

    // The command returned.
    void Done() { bound_.stop(); }

    QElapsedTimer Since;
    bool EndedUnsaid = false;
    qint64 SaidAfter = -1;
    QString Said;
    bool Cancellable = false;

private:
    std::function<void()> endHold_;
    std::function<void(QFileDialog&)> choose_;
    bool cancel_;
    QTimer bound_;
    QTimer watch_;
};

TEST_F(SaveWaitTest, AnOpenWaitsInSightForAnotherRunsSaveAndMayBeCancelled)
{
    enum class Then { EndsUnseen, EndsWhileSaid, Cancelled };
    const struct {
        const char* name;
        Then then;
    } cases[] = {
        {"the save ends within the first second: the cursor alone shows it", Then::EndsUnseen},
        {"the save ends while the message shows: it goes by itself and the project opens", Then::EndsWhileSaid},
        {"the user cancels: nothing opens", Then::Cancelled},
    };
    WriteProject(Dir() + "P", 2);
    const std::string file = Dir() + "P.zqf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        OtherRunsSave save(Dir() + "P");
        ASSERT_TRUE(save.Held());
        QElapsedTimer since;
        // The wait lets the window's timers run: the first tick that finds the busy cursor is
        // where the wait began.
        bool busyAtOnce = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!CursorIs(Qt::WaitCursor))
                return;
            busyAtOnce = true;
            watch.stop();
            if (c.then == Then::EndsUnseen)
                save.End();
        });
        watch.start(5);
        qint64 saidAfter = -1;
        QString said;
        bool cancellable = false, busyWhileSaid = false;
        prompt.onExec = [&](QDialog& d) {
            auto& box = static_cast<QMessageBox&>(d);
            saidAfter = since.elapsed();
            said = box.text();
            cancellable = box.button(QMessageBox::Cancel) != nullptr;
            busyWhileSaid = CursorIs(Qt::BusyCursor);
            if (c.then == Then::Cancelled) {
                box.button(QMessageBox::Cancel)->click();
                return;
            }
            save.End();
            QElapsedTimer bound;
            bound.start();
            while (box.isVisible() && bound.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            EXPECT_FALSE(box.isVisible()) << "it goes by itself";
        };
        prompt.shown.clear();
        since.start();
        OpenRecent(file);
        prompt.onExec = nullptr;

        EXPECT_TRUE(busyAtOnce);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is given back";
        EXPECT_EQ(prompt.shown, std::vector<QString>{}) << "nothing else is said";
        if (c.then == Then::EndsUnseen) {
            EXPECT_EQ(prompt.execCount, 0) << "no message within the first second";
        } else {
            EXPECT_EQ(prompt.execCount, 1);
            EXPECT_GE(saidAfter, 1000) << "the message waits a second";
            EXPECT_EQ(said, Msg(kMsgWaitingForSave).arg(QString::fromStdString(file)));
            EXPECT_TRUE(cancellable);
            EXPECT_TRUE(busyWhileSaid);
        }
        if (c.then == Then::Cancelled) {
            EXPECT_EQ(Main()->Doc().Opened, 0);
            EXPECT_TRUE(Main()->Doc().PrjName.empty());
            EXPECT_TRUE(SomethingAt(save.Record())) << "the other run's save is left alone";
            EXPECT_FALSE(SomethingAt(Dir() + ".~lock.P.zqf#")) << "the open's lock is let go";
        } else {
            EXPECT_EQ(Main()->Doc().PrjName, "P");
            EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u);
        }
        prompt.execCount = 0;
        Close();
    }
}

// Whatever holds the record (a lock the open's own can not be taken beside, exclusive or shared,
// here or in another process), the open from the command line and from File > Open says so past
// a second with Cancel: the project opens once the hold ends, Cancel opens nothing. A record no
// one holds is dealt with at once and the project opens. No open waits without a word: where the
// message does not come, the hold is ended after some seconds so that the test ends.
TEST_F(SaveWaitTest, WhateverHoldsTheRecordTheOpenSaysSoOrOpens)
{
    const struct {
        const char* name;
        Holder holder;
    } holders[] = {
        {"an exclusive lock", Holder::Exclusive},
        {"a shared lock", Holder::Shared},
        {"a shared lock of another process", Holder::SharedElsewhere},
        {"no lock: a record a killed run left", Holder::Stale},
    };
    enum class Opener { CommandLine, FileOpen };
    const struct {
        const char* name;
        Opener opener;
    } openers[] = {{"from the command line", Opener::CommandLine}, {"through File > Open", Opener::FileOpen}};
    WriteProject(Dir() + "P", 2);
    const std::string file = Dir() + "P.zqf";
    for (const auto& h : holders)
        for (const auto& o : openers)
            for (const bool cancel : {false, true}) {
                if (h.holder == Holder::Stale && cancel)
                    continue; // nothing to cancel
                SCOPED_TRACE(std::string(h.name) + ", " + o.name + (cancel ? ", cancelled" : ", the hold ends"));
                OtherRunsSave save(Dir() + "P", h.holder, "x\n");
                ASSERT_TRUE(save.Held());
                if (o.opener == Opener::FileOpen)
                    Start();
                SeenWait seen([&] { save.End(); }, cancel,
                              [&](QFileDialog& chooser) {
                                  chooser.selectFile(QString::fromStdString(file));
                                  chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
                              });
                prompt.execCount = 0;
                prompt.onExec = [&](QDialog& d) { seen.OnExec(d); };
                prompt.shown.clear();
                if (o.opener == Opener::CommandLine) {
                    seen.Since.start();
                    Start({QString::fromStdString(file)});
                } else {
                    Main()->Action("MmOpen")->trigger();
                }
                prompt.onExec = nullptr;
                seen.Done();

                EXPECT_FALSE(seen.EndedUnsaid) << "the open waited five seconds without a word";
                EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is given back";
                const int dialogs = o.opener == Opener::FileOpen ? 1 : 0;
                if (h.holder == Holder::Stale) {
                    EXPECT_EQ(prompt.execCount, dialogs) << "no wait";
                    EXPECT_FALSE(SomethingAt(save.Record())) << "the record is dealt with";
                } else {
                    EXPECT_EQ(prompt.execCount, dialogs + 1);
                    EXPECT_GE(seen.SaidAfter, ShownSaveWait::kUnseenMillis) << "the message waits a second";
                    EXPECT_EQ(seen.Said, Msg(kMsgWaitingForSave).arg(QString::fromStdString(file)));
                    EXPECT_TRUE(seen.Cancellable);
                }
                if (cancel) {
                    EXPECT_EQ(prompt.shown, std::vector<QString>{}) << "nothing more is said";
                    EXPECT_EQ(Main()->Doc().Opened, 0);
                    EXPECT_TRUE(Main()->Doc().PrjName.empty());
                    EXPECT_TRUE(SomethingAt(save.Record())) << "the other run's save is left alone";
                    EXPECT_FALSE(SomethingAt(Dir() + ".~lock.P.zqf#")) << "the open's lock is let go";
                } else {
                    EXPECT_EQ(Main()->Doc().PrjName, "P");
                    EXPECT_EQ(Main()->Doc().PgDataList.size(), 2u);
                }
                save.End();
                ::unlink(save.Record().c_str());
                Close();
            }
}

// The pages of the project file at path; -1 when it does not read.
int PagesIn(const std::string& path)
{
    Bytes bytes;
    ParsedProjectFile parsed;
    if (!ReadFileLimited(path, kMaxProjectFileBytes, bytes, nullptr, nullptr) ||
        ParseProjectFile(bytes, parsed) != ProjectError::None)
        return -1;
    return static_cast<int>(parsed.Chunks.size()) - 1;
}

// The names in a folder.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Whatever holds the record of the files a save replaces (another run's save under way, found
// before the save begins or once it has written its files and would commit them), File > Save,
// Save As and the close's Yes say so past a second with Cancel, as an open does: the save ends
// once the hold ends; Cancel says the save was not done and leaves every file, the project's
// name and its modified mark as they were. No save waits without a word: where the message does
// not come, the hold is ended after some seconds so that the test ends.
TEST_F(SaveWaitTest, WhateverHoldsTheRecordASaveSaysSoAndMayBeCancelled)
{
    const struct {
        const char* name;
        Holder holder;
    } holders[] = {{"an exclusive lock", Holder::Exclusive}, {"a shared lock", Holder::Shared}};
    enum class Command { Save, SaveAs, CloseYes, SaveMeetsItAtTheCommit };
    const struct {
        const char* name;
        Command command;
    } commands[] = {
        {"File > Save", Command::Save},
        {"File > Save As another project's files", Command::SaveAs},
        {"Yes to the close's question", Command::CloseYes},
        {"File > Save, the record made while it writes", Command::SaveMeetsItAtTheCommit},
    };
    for (const auto& h : holders)
        for (const auto& c : commands)
            for (const bool cancel : {false, true}) {
                SCOPED_TRACE(std::string(h.name) + ", " + c.name + (cancel ? ", cancelled" : ", the hold ends"));
                const bool saveAs = c.command == Command::SaveAs;
                // The files the save replaces: the project's own, or those Save As chooses.
                const std::string base = Dir() + (saveAs ? "Q" : "P");
                WriteProject(Dir() + "P", 2);
                ::unlink((Dir() + "Q.zqf").c_str());
                Start();
                OpenRecent(Dir() + "P.zqf");
                ASSERT_EQ(Main()->Doc().PrjName, "P");
                Main()->MmAddPgClick();
                ASSERT_TRUE(Main()->Doc().Modified);
                const std::string before = ReadFile("P.zqf");

                std::unique_ptr<OtherRunsSave> save;
                const auto hold = [&] {
                    if (!save)
                        save = std::make_unique<OtherRunsSave>(base, h.holder);
                };
                WriteWatch writing;
                writing.Step = hold;
                if (c.command == Command::SaveMeetsItAtTheCommit)
                    MainDoc().SaveWatch = &writing;
                else
                    hold();
                const std::set<std::string> names = NamesIn(Dir());
                SeenWait seen([&] { save->End(); }, cancel,
                              [&](QFileDialog& chooser) {
                                  chooser.selectFile(QString::fromStdString(base + ".zqf"));
                                  static_cast<QDialog&>(chooser).done(QDialog::Accepted);
                              });
                prompt.execCount = 0;
                prompt.onExec = [&](QDialog& d) { seen.OnExec(d); };
                prompt.shown.clear();
                // Save As asks about the record in its way (another project's files), the close
                // whether to save.
                prompt.answers = {Answer::Yes};
                seen.Since.start();
                switch (c.command) {
                case Command::Save:
                case Command::SaveMeetsItAtTheCommit:
                    Main()->Action("MmSave")->trigger();
                    break;
                case Command::SaveAs:
                    Main()->Action("MmSaveAs")->trigger();
                    break;
                case Command::CloseYes:
                    Main()->MmClosePrjClick();
                    break;
                }
                prompt.onExec = nullptr;
                MainDoc().SaveWatch = nullptr;
                seen.Done();

                ASSERT_TRUE(save && save->Held());
                EXPECT_FALSE(seen.EndedUnsaid) << "the save waited five seconds without a word";
                EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the cursor is given back";
                EXPECT_EQ(prompt.execCount, saveAs ? 2 : 1);
                EXPECT_GE(seen.SaidAfter, ShownSaveWait::kUnseenMillis) << "the message waits a second";
                EXPECT_EQ(seen.Said, Msg(kMsgWaitingToSave).arg(QString::fromStdString(base + ".zqf")));
                EXPECT_TRUE(seen.Cancellable);
                const std::size_t asked = saveAs || c.command == Command::CloseYes ? 1 : 0;
                if (cancel) {
                    ASSERT_EQ(prompt.shown.size(), asked + 1);
                    EXPECT_TRUE(prompt.shown.back().startsWith(Msg(kMsgSaveFailed) + QStringLiteral("\n")))
                        << prompt.shown.back().toStdString();
                    EXPECT_TRUE(prompt.shown.back().contains(Msg(kMsgInUse))) << prompt.shown.back().toStdString();
                    EXPECT_EQ(ReadFile("P.zqf"), before);
                    std::set<std::string> expected = names;
                    expected.insert(FileNamePart(save->Record()));
                    EXPECT_EQ(NamesIn(Dir()), expected) << "no file made or removed but the other run's record";
                    EXPECT_TRUE(SomethingAt(save->Record())) << "the other run's save is left alone";
                    EXPECT_EQ(Main()->Doc().Opened, 1);
                    EXPECT_EQ(Main()->Doc().PrjName, "P");
                    EXPECT_TRUE(Main()->Doc().Modified);
                } else {
                    EXPECT_EQ(prompt.shown.size(), asked)
                        << (prompt.shown.empty() ? "" : prompt.shown.back().toStdString());
                    EXPECT_EQ(PagesIn(base + ".zqf"), 3) << "saved with the page added";
                    if (saveAs) {
                        EXPECT_EQ(ReadFile("P.zqf"), before);
                    }
                    if (c.command == Command::CloseYes) {
                        EXPECT_EQ(Main()->Doc().Opened, 0);
                    } else {
                        EXPECT_EQ(Main()->Doc().PrjName, saveAs ? "Q" : "P");
                        EXPECT_FALSE(Main()->Doc().Modified);
                    }
                }
                save->End();
                ::unlink(save->Record().c_str());
                Close();
            }
}

// The working copy, written by a timer while the user works, never stops the program for another
// run's save of its files: no cursor, no message, no wait; the next tick writes it.
TEST_F(SaveWaitTest, TheWorkingCopyIsLeftForTheNextTickUnsaid)
{
    WriteProject(Dir() + "P", 2);
    Start();
    OpenRecent(Dir() + "P.zqf");
    ASSERT_EQ(Main()->Doc().PrjName, "P");
    Main()->Ops().SetAutoSave(true, 10);
    Main()->MmAddPgClick();
    const std::string copy = WorkingCopyBase(MainDoc().WriteDir(), "P");
    for (const Holder holder : {Holder::Exclusive, Holder::Shared}) {
        SCOPED_TRACE(holder == Holder::Exclusive ? "an exclusive lock" : "a shared lock");
        ::unlink((copy + ".zqf").c_str());
        OtherRunsSave save(copy, holder);
        ASSERT_TRUE(save.Held());
        bool busy = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { busy = busy || QApplication::overrideCursor(); });
        watch.start(1);
        prompt.shown.clear();
        prompt.execCount = 0;
        QElapsedTimer took;
        took.start();
        Main()->AutoSaveTick();
        EXPECT_LT(took.elapsed(), ShownSaveWait::kUnseenMillis) << "no wait";
        EXPECT_FALSE(busy);
        EXPECT_EQ(prompt.execCount, 0);
        EXPECT_EQ(prompt.shown, std::vector<QString>{});
        EXPECT_FALSE(SomethingAt(copy + ".zqf"));
        EXPECT_TRUE(SomethingAt(save.Record())) << "the other run's save is left alone";

        save.End();
        Main()->AutoSaveTick();
        EXPECT_EQ(prompt.shown, std::vector<QString>{});
        EXPECT_EQ(PagesIn(copy + ".zqf"), 3) << "the next tick writes it";
    }
}

// A record of an earlier save this user may not read (a save by another user of a shared folder)
// can not be finished, and the open says so; it does not call the project damaged.
TEST_F(SaveWaitTest, ARecordTheUserMayNotReadIsSaidAsAnEarlierSaveNotFinished)
{
    WriteProject(Dir() + "P", 1);
    const std::string record = Dir() + "P.saving";
    WriteFile("P.saving", "KESTROVA SAVE 2\n");
    fs::permissions(record, fs::perms::none);
    Start();
    const std::string said = InChildAsUser([&] {
        if (::access(record.c_str(), R_OK) == 0)
            return std::string("readable");
        prompt.shown.clear();
        OpenRecent(Dir() + "P.zqf");
        std::string out = Main()->Doc().PrjName;
        for (const QString& shown : prompt.shown)
            out += "|" + shown.toStdString();
        return out;
    });
    fs::permissions(record, fs::perms::owner_all);
    const FileError unread{FileOp::Read, FileFault::System, record, EACCES};
    EXPECT_EQ(said,
              "|" + (Msg(kMsgEarlierSaveNotFinished) + QStringLiteral("\n") + FileErrorText(unread)).toStdString());
    EXPECT_EQ(said.find(Msg(kMsgFileDamaged).toStdString()), std::string::npos);
}

} // namespace
} // namespace kes::test
