// A run's lock on a file tells another run, or another lock of the same run, that the file is
// in use and by whom, for as long as its holder lives, and each holder is said until the last
// lets go: a holder that was killed leaves a file that the next run takes over without a word, as
// it does a file that names a live process but holds nothing. The lock lies beside the file a link leads to; where none
// can be made nothing is held and nothing is refused, and a lock file that is not plainly the program's own is never
// written to; one of the program's own that this run can not write holds nothing. The last holder removes the lock file
// wherever its folder went meanwhile. A file's stamp changes with every replacement or write.
#include "platform/filelock.h"

#include "platform/fileio.h"

#include "bindsocket.h"
#include "inchild.h"
#include "unwritablelock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kes {
namespace {

std::string HostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A run in a child process that takes the lock of path, beside whoever holds it, and holds it until
// it is killed.
struct Holder : test::LiveChild {
    explicit Holder(const std::string& path)
        : LiveChild([path] {
              auto* lock = new FileLock; // the child is killed holding it
              lock->Take(path);
              return lock->Held();
          })
    {}
};

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
    std::string Path(const std::string& name) const { return temp_.path().toStdString() + "/" + name; }
    std::string Text(const std::string& path) const
    {
        std::string text;
        ReadFileText(path, 1u << 20, text, nullptr);
        return text;
    }

private:
    QTemporaryDir temp_;
};

TEST_F(FileLockTest, AHolderIsSaidWhileItLivesAndTakenOverWithoutAWordOnceItIsGone)
{
    const std::string file = Path("plant.zqf");
    const std::string lockFile = Path(".~lock.plant.zqf#");
    EXPECT_EQ(LockPathOf(file), lockFile);
    const std::time_t before = std::time(nullptr);
    struct Case {
        const char* name;
        // Sets the file's lock up; the pid that must be said to hold it, 0 when it is free.
        std::function<pid_t(std::unique_ptr<Holder>&, FileLock&)> arrange;
    };
    const Case cases[] = {
        {"nobody holds it", [](auto&, FileLock&) { return pid_t(0); }},
        {"another lock of this run",
         [&](auto&, FileLock& other) {
             EXPECT_EQ(other.Take(file), FileLock::Outcome::Taken);
             return ::getpid();
         }},
        {"a live run",
         [&](std::unique_ptr<Holder>& h, FileLock&) {
             h = std::make_unique<Holder>(file);
             EXPECT_TRUE(h->Ok());
             return h->Pid();
         }},
        {"a run that was killed",
         [&](std::unique_ptr<Holder>& h, FileLock&) {
             h = std::make_unique<Holder>(file);
             EXPECT_TRUE(h->Ok());
             h->Kill();
             EXPECT_TRUE(FileExists(lockFile)) << "a killed run removes nothing";
             return pid_t(0);
         }},
        {"a file whose words name a live process, but that nobody holds",
         [&](auto&, FileLock&) {
             EXPECT_TRUE(WriteFileAtomic(lockFile, "host=" + HostName() + "\npid=1\nuser=root\nsince=1\n", nullptr));
             return pid_t(0);
         }},
        {"an empty file",
         [&](auto&, FileLock&) {
             EXPECT_TRUE(WriteFileAtomic(lockFile, "", nullptr));
             return pid_t(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Holder> child;
        FileLock other;
        const pid_t holder = c.arrange(child, other);

        LockHolder said;
        EXPECT_EQ(FileLock::HeldElsewhere(file, &said), holder != 0);
        FileLock mine;
        LockHolder who;
        const FileLock::Outcome got = mine.Take(file, &who);
        if (holder != 0) {
            EXPECT_EQ(got, FileLock::Outcome::Shared);
            EXPECT_TRUE(mine.Held()) << "held beside the other";
            EXPECT_EQ(who.Pid, holder);
            EXPECT_EQ(who.Host, HostName());
            EXPECT_FALSE(who.User.empty());
            EXPECT_GE(who.Since, before);
            EXPECT_EQ(said.Pid, holder);
            mine.Release();
            EXPECT_TRUE(FileExists(lockFile)) << "the other still holds it";
        } else {
            ASSERT_EQ(got, FileLock::Outcome::Taken);
            EXPECT_TRUE(mine.Held());
            EXPECT_EQ(mine.Of(), file);
            // The file names this run now, and another lock is told so.
            EXPECT_NE(Text(lockFile).find("pid=" + std::to_string(::getpid()) + "\n"), std::string::npos)
                << Text(lockFile);
            LockHolder now;
            EXPECT_TRUE(FileLock::HeldElsewhere(file, &now));
            EXPECT_EQ(now.Pid, ::getpid());
            mine.Release();
            EXPECT_FALSE(FileExists(lockFile)) << "letting go removes the lock file";
            EXPECT_FALSE(FileLock::HeldElsewhere(file));
        }
        child.reset();
        other.Release();
        fs::remove(lockFile);
    }
}

// Three runs on one file: the first lets go while the second still works on it, and the third is
// told of the second; the lock file goes with the last holder only.
TEST_F(FileLockTest, EveryHolderIsSaidUntilTheLastLetsGo)
{
    const std::string file = Path("plant.zqf");
    const std::string lockFile = Path(".~lock.plant.zqf#");
    FileLock first;
    ASSERT_EQ(first.Take(file), FileLock::Outcome::Taken);
    Holder second(file);
    ASSERT_TRUE(second.Ok());
    first.Release();
    ASSERT_TRUE(FileExists(lockFile));
    FileLock third;
    LockHolder who;
    EXPECT_EQ(third.Take(file, &who), FileLock::Outcome::Shared);
    EXPECT_EQ(who.Pid, second.Pid());
    // Taking the lock it holds again tells it who else holds it still.
    EXPECT_EQ(third.Take(file, &who), FileLock::Outcome::Shared);
    second.Kill();
    EXPECT_EQ(third.Take(file), FileLock::Outcome::Taken);
    EXPECT_EQ(first.Take(file), FileLock::Outcome::Shared);
    third.Release();
    EXPECT_TRUE(FileExists(lockFile));
    first.Release();
    EXPECT_FALSE(FileExists(lockFile));
}

// Two paths to one file, through a link from another folder, meet at one lock; a folder where no
// lock can be made holds none, refuses nothing, and says nobody holds it.
TEST_F(FileLockTest, TheLockLiesBesideTheFileALinkLeadsToAndNoneIsMadeWhereNoneCanBe)
{
    fs::create_directories(Path("work"));
    fs::create_directories(Path("links"));
    ASSERT_TRUE(WriteFileAtomic(Path("work/plant.zqf"), "project", nullptr));
    fs::create_symlink(Path("work/plant.zqf"), Path("links/mine.zqf"));
    EXPECT_EQ(LockPathOf(Path("links/mine.zqf")), Path("work/.~lock.plant.zqf#"));
    FileLock viaLink;
    ASSERT_EQ(viaLink.Take(Path("links/mine.zqf")), FileLock::Outcome::Taken);
    EXPECT_FALSE(fs::exists(Path("links/.~lock.mine.zqf#")));
    FileLock direct;
    EXPECT_EQ(direct.Take(Path("work/plant.zqf")), FileLock::Outcome::Shared);
    direct.Release();
    viaLink.Release();
    EXPECT_TRUE(fs::is_symlink(Path("links/mine.zqf")));

    if (::geteuid() == 0)
        return; // permissions do not hold the superuser back
    fs::create_directories(Path("shut"));
    ASSERT_EQ(::chmod(Path("shut").c_str(), 0555), 0);
    FileLock none;
    EXPECT_EQ(none.Take(Path("shut/plant.zqf")), FileLock::Outcome::NotMade);
    EXPECT_FALSE(none.Held());
    EXPECT_FALSE(FileLock::HeldElsewhere(Path("shut/plant.zqf")));
    ::chmod(Path("shut").c_str(), 0755);
}

// The program's own lock file that this run may not write (made read-only in a folder made
// read-only, or with no access at all) is not taken, and is not said to be another's: nothing is
// held, the outcome says why, and the file is left as it lies. Run as a user whom permissions
// hold back.
TEST_F(FileLockTest, TheProgramsOwnLockFileThatCanNotBeWrittenHoldsNothing)
{
    for (const test::UnwritableLock& c : test::kUnwritableLocks) {
        SCOPED_TRACE(c.name);
        const std::string folder = Path(c.folder), file = folder + "/plant.zqf";
        const std::string lock = folder + "/.~lock.plant.zqf#";
        ASSERT_TRUE(c.Make(folder, lock));
        const std::string said = test::InChildAsUser([&] {
            FileLock taken;
            const FileLock::Outcome got = taken.Take(file);
            return std::to_string(static_cast<int>(got)) + (taken.Held() ? " held" : " not held") +
                   (FileLock::HeldElsewhere(file) ? ", another's" : "");
        });
        EXPECT_EQ(said, std::to_string(static_cast<int>(FileLock::Outcome::NotWritable)) + " not held");
        test::UnwritableLock::Open(folder);
        EXPECT_EQ(Text(lock), std::string(512, '\0'));
        EXPECT_EQ(fs::status(lock).permissions(), static_cast<fs::perms>(c.file));
    }
}

// Something in the lock file's place that the program did not make as its lock is left as it lies,
// its bytes and what they lead to untouched, and nothing is held: a file of the user's hard-linked
// there (one file of two names), a link to one, a folder, a FIFO, a socket and, where this run may
// change owners, another user's file. Nobody is said to hold it.
TEST_F(FileLockTest, ALockFileThatIsNotPlainlyTheProgramsOwnIsLeftAsItLies)
{
    const std::string file = Path("plant.zqf");
    const std::string lockFile = Path(".~lock.plant.zqf#");
    const std::string precious(2000, 'p');
    const std::string user = Path("holiday.txt");
    struct Case {
        const char* name;
        std::function<bool()> arrange; // false: this case can not be made here
        bool userFile;                 // the user's file is what lies behind it
    };
    const Case cases[] = {
        {"a hard link to a file of the user's",
         [&] {
             fs::create_hard_link(user, lockFile);
             return true;
         },
         true},
        {"a link to a file of the user's",
         [&] {
             fs::create_symlink(user, lockFile);
             return true;
         },
         true},
        {"a folder",
         [&] {
             fs::create_directory(lockFile);
             return true;
         },
         false},
        {"a FIFO", [&] { return ::mkfifo(lockFile.c_str(), 0644) == 0; }, false},
        {"a socket", [&] { return test::BindSocket(lockFile); }, false},
        {"another user's file",
         [&] {
             fs::copy_file(user, lockFile);
             return ::chown(lockFile.c_str(), 65534, 65534) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(user, precious, nullptr));
        if (!c.arrange()) {
            fs::remove_all(lockFile);
            continue;
        }
        const auto before = fs::symlink_status(lockFile).type();
        FileLock lock;
        EXPECT_EQ(lock.Take(file), FileLock::Outcome::Unusable);
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(FileLock::HeldElsewhere(file));
        lock.Release();
        EXPECT_EQ(fs::symlink_status(lockFile).type(), before) << "it lies as it lay";
        EXPECT_EQ(Text(user), precious);
        if (c.userFile && before == fs::file_type::regular) {
            EXPECT_EQ(Text(lockFile), precious);
        }
        fs::remove_all(lockFile);
        fs::remove(user);
    }
}

// The last holder removes the lock file in the folder it lies in then: a project folder renamed
// while the project is open keeps no lock once the run lets go.
TEST_F(FileLockTest, TheLastHolderRemovesTheLockWhereverItsFolderWent)
{
    fs::create_directories(Path("work"));
    FileLock lock;
    ASSERT_EQ(lock.Take(Path("work/plant.zqf")), FileLock::Outcome::Taken);
    fs::rename(Path("work"), Path("moved"));
    ASSERT_TRUE(fs::exists(Path("moved/.~lock.plant.zqf#")));
    lock.Release();
    EXPECT_FALSE(fs::exists(Path("moved/.~lock.plant.zqf#")));
    EXPECT_TRUE(fs::is_empty(Path("moved")));
}

// What another run's save or another program does to a file changes its stamp, even where its
// size and time of writing stay the same; reading it changes nothing.
TEST_F(FileLockTest, AStampChangesWithEveryReplacementOrWriteOfTheFile)
{
    const std::string file = Path("plant.zqf");
    const auto sameTime = [&](const struct stat& was) {
        const struct timespec times[2] = {was.st_atim, was.st_mtim};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    };
    struct Case {
        const char* name;
        std::function<void(const struct stat& was)> act;
        bool changed;
    } cases[] = {
        {"read", [&](const struct stat&) { Text(file); }, false},
        {"replaced by a save of the same size and time",
         [&](const struct stat& was) {
             ASSERT_TRUE(WriteFileAtomic(file, "PROJECT", nullptr));
             sameTime(was);
         },
         true},
        {"written in place, the same size",
         [&](const struct stat&) {
             // The file system's clock moves in steps of a few milliseconds.
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             std::FILE* f = std::fopen(file.c_str(), "r+");
             ASSERT_NE(f, nullptr);
             std::fputs("Project", f);
             std::fclose(f);
         },
         true},
        {"grown, its time put back",
         [&](const struct stat& was) {
             std::FILE* f = std::fopen(file.c_str(), "a");
             ASSERT_NE(f, nullptr);
             std::fputs("+", f);
             std::fclose(f);
             sameTime(was);
         },
         true},
        {"removed", [&](const struct stat&) { fs::remove(file); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(file, "project", nullptr));
        const FileStamp before = StampOf(file);
        EXPECT_TRUE(before.Exists);
        struct stat was;
        ASSERT_EQ(::stat(file.c_str(), &was), 0);
        c.act(was);
        EXPECT_EQ(StampOf(file) != before, c.changed);
    }
    fs::remove(file);
    EXPECT_FALSE(StampOf(file).Exists);
    EXPECT_TRUE(StampOf(file) == StampOf(Path("other")));
}

} // namespace
} // namespace kes
