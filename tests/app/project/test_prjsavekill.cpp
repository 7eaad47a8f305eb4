// A save killed at any moment leaves a project that opens as exactly the previous save or
// the new one, never a mix of the two, and the open that follows leaves no temporary file
// or intent behind, while a file of the user's named as a temporary stays. A child process saves; the parent kills it
// after every step of the save that changes the disk, then at random moments, and opens the project each time; also
// with the project's files links to files in another folder, which stay the links they were. A read-only project file
// is refused, not replaced. Another run saving all the while changes nothing of that: an open reads
// the one version or the other, never some files of each, and two runs saving at once leave one.
#include "app/project/prjio.h"
#include "inchild.h"
#include "pgrectest.h"
#include "platform/fileio.h"
#include "prjtest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kes {
namespace {

using test::Hex;
using test::InChild;
using test::Prj;
using test::PrjDir;

// Two versions that differ in every file: A has a start-up screen, B has none (its save
// removes the file) or another, more pages and a page larger than one write block.
struct Versions {
    explicit Versions(const std::string& appDir, bool bHasStartScreen = false) : a(appDir), b(appDir)
    {
        a.AddPage(300, "A0");
        a.AddPage(500, "A1");
        a.doc.StartScreenData->Data = Hex("01 02 03");
        b.AddPage(70000, "B0");
        b.AddPage(10, "B1");
        b.AddPage(20, "B2");
        b.doc.StartScreenData->Data = bHasStartScreen ? Hex("04 05 06 07") : Bytes{};
        EXPECT_TRUE(BuildPageImage(a.doc));
        EXPECT_TRUE(BuildPageImage(b.doc));
    }
    Prj a, b;
};

// What an open finds: page titles and data and the start-up screen, or the error.
std::string Opened(const std::string& appDir, const std::string& base)
{
    Prj q(appDir);
    const ReadOutcome r = ReadProjectFiles(q.doc, base, q.core.get(), HeaderDecoders{});
    if (r.Error != ProjectError::None)
        return std::string("error: ") + ProjectErrorName(r.Error) + " " + r.Path + " (" + r.File.Path + " fault " +
               std::to_string(static_cast<int>(r.File.Fault)) + " errno " + std::to_string(r.File.Errno) + ")";
    std::string s;
    for (const auto& p : q.doc.PgDataList)
        s += p->Title + ":" + test::ToHex(p->Data).substr(0, 60) + ":" + std::to_string(p->Data.size()) + "|";
    return s + "sta:" + (q.doc.StartScreenData ? test::ToHex(q.doc.StartScreenData->Data) : "");
}

ProjectFileExtras Extras() { return ProjectFileExtras{}; }

bool Save(ProjectDoc& doc, const std::string& base)
{
    return WriteProjectFiles(doc, base, Extras()).Error == ProjectError::None;
}

// A file of the user's named as a temporary of the project file, in the project's folder and in
// the one its links lead to: no save made it, and every open leaves it.
constexpr const char* kUsers = "p.zqf.tmpUSER01";

// Files a save leaves only while it runs, in the project's folder and in the one its links
// lead to.
std::vector<std::string> Leftovers(const std::string& folder)
{
    std::vector<std::string> left;
    for (const std::string& f : {folder, folder + "real"}) {
        if (!std::filesystem::is_directory(f))
            continue;
        for (const auto& e : std::filesystem::directory_iterator(f)) {
            const std::string n = e.path().filename().string();
            if ((n.find(".tmp") != std::string::npos && n != kUsers) || n.find(".saving") != std::string::npos)
                left.push_back(n);
        }
    }
    return left;
}

// Where each of the project's files at base leads, when it is a link (else empty).
std::string Links(const std::string& base)
{
    std::string links;
    for (const char* ext : {".zqf", ".Til", ".Sta"})
        links +=
            std::filesystem::is_symlink(base + ext) ? std::filesystem::read_symlink(base + ext).string() + ";" : ";";
    return links;
}

struct Tally {
    int kills = 0, old = 0, fresh = 0;
};

// A folder with both versions saved once, and what each opens as. Through links: the three
// files are links to files in the folder "real", the title file's through a chain of two.
// The program folder, and with it the settings folder where the saves record their
// temporaries, is the test's own while it lives: the start of a program another test runs
// meanwhile sweeps the records of the saves killed here only in its own.
class OwnProgramFolder {
public:
    explicit OwnProgramFolder(const std::string& folder) : saved_(AppDir()) { SetAppDir(folder); }
    ~OwnProgramFolder() { SetAppDir(saved_); }
    OwnProgramFolder(const OwnProgramFolder&) = delete;
    OwnProgramFolder& operator=(const OwnProgramFolder&) = delete;

private:
    std::string saved_;
};

struct Saved {
    explicit Saved(const std::string& name, bool throughLinks = false)
        : dir(name), own(dir.Path()), v(dir.Path(), throughLinks), base(dir / "p")
    {
        EXPECT_TRUE(Save(v.a.doc, base));
        if (throughLinks) {
            namespace fs = std::filesystem;
            const fs::path real = dir / "real";
            fs::create_directories(real);
            for (const char* ext : {".zqf", ".Til", ".Sta"})
                fs::rename(base + ext, real / (std::string("p") + ext));
            fs::create_symlink(real / "p.zqf", base + ".zqf");
            fs::create_symlink(real / "p.Sta", base + ".Sta");
            fs::create_symlink("p.Til", real / "hop.Til");
            fs::create_symlink(real / "hop.Til", base + ".Til");
        }
        links = Links(base);
        openA = Opened(dir.Path(), base);
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_TRUE(Save(v.b.doc, base));
        saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
        openB = Opened(dir.Path(), base);
        EXPECT_NE(openA, openB);
    }
    PrjDir dir;
    OwnProgramFolder own;
    Versions v;
    std::string base, links, openA, openB;
    std::chrono::microseconds saveTime{};
};

void KillAfterEveryStep(Saved& s)
{
    std::vector<std::string> users;
    for (const std::string& f : {s.dir.Path(), s.dir.Path() + "real/"})
        if (std::filesystem::is_directory(f)) {
            users.push_back(f + kUsers);
            ASSERT_TRUE(WriteFileAtomic(users.back(), "mine", nullptr));
        }
    // Both ways: A to B removes the start-up screen file, B to A writes it again.
    for (const bool toB : {true, false}) {
        ProjectDoc& from = toB ? s.v.a.doc : s.v.b.doc;
        ProjectDoc& to = toB ? s.v.b.doc : s.v.a.doc;
        const std::string& before = toB ? s.openA : s.openB;
        const std::string& after = toB ? s.openB : s.openA;
        Tally t;
        for (int step = 1;; ++step) {
            ASSERT_TRUE(Save(from, s.base));
            const int status = InChild([&] {
                int n = 0;
                WriteWatch stop;
                stop.Step = [&] {
                    if (++n == step)
                        ::raise(SIGKILL);
                };
                to.SaveWatch = &stop;
                ::_exit(Save(to, s.base) ? 0 : 1);
            });
            const std::string opened = Opened(s.dir.Path(), s.base);
            EXPECT_EQ(Leftovers(s.dir.Path()), std::vector<std::string>{}) << "step " << step;
            for (const std::string& u : users)
                EXPECT_EQ(test::FileBytes(u), Hex("6D 69 6E 65")) << "step " << step;
            EXPECT_EQ(Links(s.base), s.links) << "step " << step;
            if (WIFEXITED(status)) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(opened, after) << "a save that ran to its end";
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status)) << step;
            ++t.kills;
            if (opened == before) {
                ++t.old;
                EXPECT_EQ(t.fresh, 0) << "the old project came back after a later step gave the new one";
            } else {
                ++t.fresh;
                EXPECT_EQ(opened, after) << "killed after step " << step;
            }
            ASSERT_LT(step, 100);
        }
        EXPECT_GE(t.kills, 8);
        EXPECT_GT(t.old, 0);
        EXPECT_GT(t.fresh, 0);
        std::printf("%s: %d kills at every step, %d old, %d new\n", toB ? "A to B" : "B to A", t.kills, t.old, t.fresh);
    }
}

TEST(ProjectSaveKill, AKillAfterAnyStepOpensAsTheOldOrTheNewProject)
{
    Saved s("savekill_steps");
    KillAfterEveryStep(s);
}

TEST(ProjectSaveKill, AKillAfterAnyStepOfASaveThroughLinksOpensAsTheOldOrTheNewProjectAndKeepsTheLinks)
{
    Saved s("savekill_link_steps", true);
    ASSERT_NE(s.links, ";;;");
    KillAfterEveryStep(s);
}

// Children saving the two versions in turn without pause, as other runs of the program would, until
// they are killed.
class Savers {
public:
    Savers(Saved& s, int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0)
                for (;;) {
                    Save(i % 2 ? s.v.a.doc : s.v.b.doc, s.base);
                    Save(i % 2 ? s.v.b.doc : s.v.a.doc, s.base);
                }
            pids_.push_back(pid);
        }
    }
    ~Savers() { Kill(); }
    Savers(const Savers&) = delete;
    Savers& operator=(const Savers&) = delete;
    void Kill()
    {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pids_.clear();
    }

private:
    std::vector<pid_t> pids_;
};

// Counts what an open found: the old version, the new one, or (a failure) anything else.
void Count(Tally& t, const Saved& s, const std::string& opened, const std::string& when)
{
    if (opened == s.openA)
        ++t.old;
    else if (opened == s.openB)
        ++t.fresh;
    else
        ADD_FAILURE() << when << " opened " << opened;
}

// runs children saving at once, killed at a random moment, and the project opened after each
// round; the rounds are KES_SAVE_KILLS (100 unless set).
void RandomKills(Saved& s, int runs)
{
    const char* env = std::getenv("KES_SAVE_KILLS");
    const int rounds = env ? std::atoi(env) : 100;
    std::mt19937 rng(25);
    std::uniform_int_distribution<long> delay(0, 3 * runs * std::max<long>(s.saveTime.count(), 3000));
    Tally t;
    for (int i = 0; i < rounds; ++i) {
        Savers savers(s, runs);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        savers.Kill();
        ++t.kills;
        Count(t, s, Opened(s.dir.Path(), s.base), "round " + std::to_string(i));
        EXPECT_EQ(Leftovers(s.dir.Path()), std::vector<std::string>{}) << "round " << i;
        EXPECT_EQ(Links(s.base), s.links) << "round " << i;
    }
    std::printf("%d random kills of %d runs saving (a save takes %lld us): %d opened as A, %d as B\n", t.kills, runs,
                static_cast<long long>(s.saveTime.count()), t.old, t.fresh);
    EXPECT_EQ(t.old + t.fresh, t.kills);
}

// A child saving the two versions in turn without pause, killed at a random moment, through
// links too.
TEST(ProjectSaveKill, RandomKillsOpenAsTheOldOrTheNewProject)
{
    for (const bool throughLinks : {false, true}) {
        SCOPED_TRACE(throughLinks ? "through links" : "plain files");
        Saved s(throughLinks ? "savekill_link_random" : "savekill_random", throughLinks);
        RandomKills(s, 1);
    }
}

// Every open while another run saves over and over reads the old project or the new one whole
// (never the new project file with the old titles or start-up screen), and none is refused;
// through links too. The opens are KES_SAVE_OPENS (300 unless set).
TEST(ProjectSaveKill, AnOpenWhileAnotherRunSavesReadsTheOldOrTheNewProject)
{
    const char* env = std::getenv("KES_SAVE_OPENS");
    const int opens = env ? std::atoi(env) : 300;
    for (const bool throughLinks : {false, true}) {
        SCOPED_TRACE(throughLinks ? "through links" : "plain files");
        Saved s(throughLinks ? "saverace_link" : "saverace", throughLinks);
        Savers other(s, 1);
        Tally t;
        for (int i = 0; i < opens; ++i)
            Count(t, s, Opened(s.dir.Path(), s.base), "open " + std::to_string(i));
        other.Kill();
        // The save it was killed in is finished, or its leftovers go.
        Count(t, s, Opened(s.dir.Path(), s.base), "the open after");
        std::printf("%d opens while another run saved: %d read A, %d B\n", opens, t.old, t.fresh);
        EXPECT_GT(t.old, 0);
        EXPECT_GT(t.fresh, 0);
        EXPECT_EQ(Leftovers(s.dir.Path()), std::vector<std::string>{});
        EXPECT_EQ(Links(s.base), s.links);
    }
}

// Two runs saving at once, each the two versions in turn, killed at a random moment: one save
// commits only once the other's is carried out, so what is left opens as one version whole.
TEST(ProjectSaveKill, TwoRunsSavingAtOnceLeaveOneVersionWhole)
{
    Saved s("saverace_two");
    RandomKills(s, 2);
}

TEST(ProjectSaveKill, AReadOnlyProjectFileIsRefusedNotReplaced)
{
    PrjDir dir("savekill_ro");
    Versions v(dir.Path());
    const std::string base = dir / "p";
    ASSERT_TRUE(Save(v.a.doc, base));
    const std::string openA = Opened(dir.Path(), base);
    ASSERT_EQ(::chmod((base + ".zqf").c_str(), 0444), 0);
    v.b.doc.Modified = 1;
    const WriteOutcome w = WriteProjectFiles(v.b.doc, base, Extras());
    EXPECT_EQ(w.Error, ProjectError::CannotWrite);
    EXPECT_EQ(w.File.Fault, FileFault::ReadOnly);
    EXPECT_EQ(w.File.Path, base + ".zqf");
    EXPECT_EQ(v.b.doc.Modified, 1);
    EXPECT_EQ(Opened(dir.Path(), base), openA);
    EXPECT_TRUE(Leftovers(dir.Path()).empty());
}

} // namespace
} // namespace kes
