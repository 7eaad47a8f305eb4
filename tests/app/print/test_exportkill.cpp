// An export (the object table's workbook, a printout to a PDF file) killed at any moment leaves
// its file as it was or as written whole, never a part of one. The library writes into a locked
// temporary beside the file, which the next export of the file removes when a kill left it; the
// workbook library's own temporary parts go to a locked scratch folder beside the file, which
// goes the same way, never to the private temporary folder where nothing would remove them. The
// start leaves the file as it is, and an export another run is still making keeps what it holds. A child process
// exports; the parent kills it after every step of the write, then at random moments.
#include "../shell/shellfixture.h"

#include "app/print/objdataexport.h"
#include "app/print/printjob.h"
#include "app/print/tprnset.h"
#include "app/shell/startup.h"
#include "fileerrorout.h"
#include "inchild.h"
#include "plantproject.h"
#include "platform/fileio.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kes::test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path)
{
    std::string text;
    ReadFileText(path, 1u << 30, text, nullptr);
    return text;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += " " + n;
    return out;
}

// Everything in a folder but the names given.
std::vector<std::string> Others(const std::string& folder, const std::vector<std::string>& names = {})
{
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (std::find(names.begin(), names.end(), e.path().filename().string()) == names.end())
            found.push_back(e.path().filename().string());
    return found;
}

// One export in two versions that differ throughout; the second is several write blocks
// long. Its writer hands the watch (when given) to the export.
struct Export {
    const char* name;
    std::string path;
    std::function<bool(int version, const WriteWatch* watch)> write;
    // What the versions differ in, read from a whole file (two exports of one version differ in
    // the time they carry).
    std::function<std::string(const std::string& path)> content;
};

class ExportKillTest : public ShellFixture {
protected:
    ExportKillTest() : printer(QPrinter::HighResolution)
    {
        BuildPlant(r);
        job = std::make_unique<PrintJob>(r.doc(), r.lx(), PrintChoice{}, false, r.ctx.Print);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QRect area = printer.pageLayout().paintRectPixels(360);
        units = job->Plan(PrinterGeometry(r.doc().DefaultZoom, area.width(), area.height()));
    }
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_GT(units, 2);
        fs::create_directories(Dir() + "book");
        fs::create_directories(Dir() + "sheets");
        fs::create_directories(privateTemp);
    }
    void TearDown() override
    {
        fs::remove_all(privateTemp);
        ShellFixture::TearDown();
    }

    // The scratch folders beside an export's file, and the program's folder's (none).
    std::vector<std::string> Scratches(const Export& e) const
    {
        std::vector<std::string> found;
        const std::string tmp = fs::path(e.path).filename().string() + ".tmp";
        for (const std::string& n : Others(Folder(e)))
            if (n.rfind(tmp, 0) == 0 && fs::is_directory(fs::path(Folder(e)) / n))
                found.push_back(n);
        for (const std::string& n : Others(Dir()))
            if (n.find(".tmp") != std::string::npos)
                found.push_back(n);
        return found;
    }
    // What a killed export may leave beside its file: its temporary, and the workbook its
    // scratch folder.
    static std::size_t MostLeft(const Export& e) { return std::string(e.name) == "workbook" ? 2 : 1; }

    // Where an export goes, as a user's folder: one of its own for each.
    std::string Folder(const Export& e) const { return fs::path(e.path).parent_path().string(); }

    std::vector<Export> Exports()
    {
        std::vector<Export> e;
        const std::string book = Dir() + "book/Plant.xlsx";
        e.push_back({"workbook", book,
                     [this, book](int v, const WriteWatch* watch) {
                         ObjDataResult rows;
                         rows.Columns = {"ObjName", "Descript"};
                         for (int i = 0; i < (v == 0 ? 2 : 3000); ++i)
                             rows.Rows.push_back({"object " + std::to_string(i), std::string(v == 0 ? 5 : 40, 'd')});
                         ExportError error;
                         const bool written = WriteObjDataXlsx(book, {"Name", "Description"}, rows, error, watch);
                         said = error.File;
                         library = error.Library;
                         return written;
                     },
                     [](const std::string& path) {
                         std::string cells;
                         for (const auto& [at, text] : ReadXlsxCells(path))
                             cells += at + "=" + text + ";";
                         return cells;
                     }});
        const std::string pdf = Dir() + "sheets/Plant.pdf";
        e.push_back({"printout", pdf,
                     [this, pdf](int v, const WriteWatch* watch) {
                         printer.setOutputFileName(QString::fromStdString(pdf));
                         said = {};
                         return PrintUnits(*job, printer, 1, v == 0 ? 1 : units, &said, watch);
                     },
                     [](const std::string& path) {
                         const std::string bytes = Bytes(path);
                         const bool whole = bytes.size() > 6 && bytes.compare(bytes.size() - 6, 6, "%%EOF\n") == 0;
                         return std::to_string(PdfPages(QString::fromStdString(path))) + (whole ? " pages" : " cut");
                     }});
        return e;
    }

    // A child that exports: private temporary files of its own would go to privateTemp.
    template <class Body> int Exporting(Body body)
    {
        return InChild([&] {
            ::setenv("TMPDIR", privateTemp.c_str(), 1);
            // A child that hangs fails the test instead of keeping it.
            ::alarm(60);
            body();
        });
    }

    // The program started and ended again, as the next run of it.
    void NextStart()
    {
        StartupOptions o;
        o.splashMillis = 0;
        o.prompt = &prompt;
        StartMain(NewDoc(), o);
        ShutDownMain();
    }

    ReportProject r;
    std::unique_ptr<PrintJob> job;
    QPrinter printer;
    int units = 0;
    // Why the last export failed: the file's fault, and the library that failed of its own.
    FileError said;
    std::string library;
    const std::string privateTemp = QDir::tempPath().toStdString() + "/export-private-" + std::to_string(::getpid());
};

TEST_F(ExportKillTest, AKillAfterAnyStepLeavesTheOldOrTheNewFileAndTheNextExportTidiesUp)
{
    for (const Export& e : Exports()) {
        const std::string name = fs::path(e.path).filename().string();
        ASSERT_TRUE(e.write(0, nullptr)) << e.name;
        const std::string a = e.content(e.path);
        ASSERT_TRUE(e.write(1, nullptr)) << e.name;
        const std::string b = e.content(e.path);
        ASSERT_NE(a, b) << e.name;
        for (const int to : {1, 0}) {
            int kills = 0, old = 0, fresh = 0;
            for (int step = 1;; ++step) {
                // The next export of the file takes what the killed one left.
                ASSERT_TRUE(e.write(1 - to, nullptr)) << e.name;
                EXPECT_EQ(Others(Folder(e)), std::vector<std::string>{name}) << e.name << " step " << step;
                const std::string before = Bytes(e.path);
                const int status = Exporting([&] {
                    int n = 0;
                    WriteWatch watch;
                    watch.Step = [&] {
                        if (++n == step)
                            ::raise(SIGKILL);
                    };
                    ::_exit(e.write(to, &watch) ? 0 : 1);
                });
                if (WIFEXITED(status)) {
                    EXPECT_EQ(WEXITSTATUS(status), 0) << e.name;
                    EXPECT_EQ(e.content(e.path), to == 1 ? b : a) << e.name << ": an export that ran to its end";
                    break;
                }
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << e.name << " step " << step;
                ++kills;
                const std::string now = Bytes(e.path);
                if (now == before) {
                    ++old;
                    EXPECT_EQ(fresh, 0) << e.name << ": the old file came back after a later step gave the new one";
                } else {
                    ++fresh;
                    EXPECT_EQ(e.content(e.path), to == 1 ? b : a) << e.name << " killed after step " << step;
                }
                EXPECT_LE(Others(Folder(e), {name}).size(), MostLeft(e)) << e.name << " step " << step;
                NextStart();
                EXPECT_EQ(Bytes(e.path), now) << e.name << ": the start changed the file";
                EXPECT_EQ(Joined(Others(privateTemp)), "") << e.name << " step " << step;
                EXPECT_LE(Scratches(e).size(), 1u) << e.name << " step " << step;
                ASSERT_LT(step, 50);
            }
            EXPECT_GE(kills, 4) << e.name;
            EXPECT_GT(old, 0) << e.name;
            EXPECT_GT(fresh, 0) << e.name;
            std::printf("%s, to version %d: %d kills at every step, %d old, %d new\n", e.name, to, kills, old, fresh);
        }
    }
}

// A child exporting the two versions in turn without pause, killed at a random moment (inside
// the library's writing too); the rounds per export are KES_WRITE_KILLS (60 unless set).
TEST_F(ExportKillTest, RandomKillsLeaveTheOldOrTheNewFile)
{
    const char* env = std::getenv("KES_WRITE_KILLS");
    const int rounds = env ? std::atoi(env) : 60;
    std::mt19937 rng(32);
    for (const Export& e : Exports()) {
        const std::string name = fs::path(e.path).filename().string();
        ASSERT_TRUE(e.write(0, nullptr));
        const std::string a = e.content(e.path);
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(e.write(1, nullptr));
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
        const std::string b = e.content(e.path);
        std::uniform_int_distribution<long> delay(0, 3 * std::max<long>(took.count(), 2000));
        int asA = 0, asB = 0;
        std::size_t mostLeft = 0, mostScratch = 0;
        for (int i = 0; i < rounds; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::setenv("TMPDIR", privateTemp.c_str(), 1);
                ::alarm(60);
                for (;;) {
                    e.write(0, nullptr);
                    e.write(1, nullptr);
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << e.name << " round " << i;
            const std::string now = e.content(e.path);
            if (now == a)
                ++asA;
            else if (now == b)
                ++asB;
            else
                ADD_FAILURE() << e.name << " round " << i << " left " << now;
            mostLeft = std::max(mostLeft, Others(Folder(e), {name}).size());
            EXPECT_EQ(Joined(Others(privateTemp)), "") << e.name << " round " << i;
            mostScratch = std::max(mostScratch, Scratches(e).size());
        }
        NextStart();
        EXPECT_LE(mostScratch, 1u) << e.name << ": scratch folders piled up between exports";
        ASSERT_TRUE(e.write(0, nullptr));
        EXPECT_EQ(Others(Folder(e)), std::vector<std::string>{name}) << e.name;
        EXPECT_LE(mostLeft, MostLeft(e)) << e.name << ": temporaries piled up between exports";
        std::printf("%s: %d random kills (an export takes %lld us): %d as the first version, %d as the second\n",
                    e.name, rounds, static_cast<long long>(took.count()), asA, asB);
    }
}

// An export another run is making holds its temporary (and the workbook its scratch folder):
// neither the start nor an export of the same file here takes them for leftovers; once that
// run is gone, the next export takes them.
TEST_F(ExportKillTest, TheTemporaryOfAnExportStillBeingMadeIsLeftAlone)
{
    for (const Export& e : Exports()) {
        const std::string name = fs::path(e.path).filename().string();
        // Held at its first step with its temporary made, as a slow export.
        const pid_t pid = HeldInChild([&](const auto& hold) {
            WriteWatch watch;
            watch.Step = [&] {
                if (Others(Folder(e), {name}).size() >= MostLeft(e))
                    hold();
            };
            e.write(1, &watch);
        });
        ASSERT_GT(pid, 0) << e.name;
        const std::vector<std::string> live = Others(Folder(e), {name});
        ASSERT_EQ(live.size(), MostLeft(e)) << e.name;
        // The workbook's scratch folder among them.
        const std::vector<std::string> scratch = Scratches(e);
        EXPECT_EQ(scratch.size(), MostLeft(e) - 1) << e.name;
        NextStart();
        EXPECT_TRUE(e.write(0, nullptr)) << e.name;
        EXPECT_EQ(Others(Folder(e), {name}), live) << e.name;
        EXPECT_EQ(Scratches(e), scratch) << e.name;
        KillChild(pid);
        EXPECT_TRUE(e.write(0, nullptr)) << e.name;
        EXPECT_EQ(Others(Folder(e)), std::vector<std::string>{name}) << e.name;
        EXPECT_EQ(Joined(Scratches(e)), "") << e.name;
    }
}

// An export on a full disk (a small file system of its own, filled up to the room left) or past
// the process's file size limit fails and says why, naming the file: the disk full, or the
// file left incomplete or too large. The file that was there stays byte for byte and no
// temporary or scratch folder stays beside it, whatever the library said of its writes: the
// printer's painter ends "successfully" with its sheets cut off mid-stream.
TEST_F(ExportKillTest, OnAFullDiskAnExportSaysSoAndLeavesTheOldFileAsItWas)
{
    // A mount namespace of the child's own: a full disk there is no other program's.
    const bool ownDisks = InChild([] { ::_exit(::unshare(CLONE_NEWNS) == 0 ? 0 : 1); }) == 0;
    if (!ownDisks)
        std::printf("no mount namespace may be made here: only the file size limit is tried\n");
    for (const Export& e : Exports()) {
        const std::string name = fs::path(e.path).filename().string();
        ASSERT_TRUE(e.write(1, nullptr)) << e.name;
        const std::size_t whole = Bytes(e.path).size();
        ASSERT_TRUE(e.write(0, nullptr)) << e.name;
        const std::string old = Bytes(e.path);
        ASSERT_GT(whole, 4 * 4096u) << e.name;
        const struct {
            bool fullDisk; // else a file size limit
            std::size_t room;
        } cases[] = {{true, 0}, {true, 4096}, {true, whole / 2 / 4096 * 4096}, {false, 4096}, {false, whole / 2}};
        for (const auto& c : cases) {
            if (c.fullDisk && !ownDisks)
                continue;
            const std::string what = std::string(e.name) +
                                     (c.fullDisk ? ", a full disk, room " : ", a size limit of ") +
                                     std::to_string(c.room);
            int report[2];
            ASSERT_EQ(::pipe(report), 0);
            const int status = Exporting([&] {
                ::close(report[0]);
                std::string failures;
                const auto check = [&](bool ok, const std::string& text) {
                    if (!ok)
                        failures += text + "\n";
                };
                const std::string folder = Folder(e);
                if (c.fullDisk) {
                    const std::string size = "size=" + std::to_string(whole + (1u << 20));
                    if (::unshare(CLONE_NEWNS) != 0 ||
                        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
                        ::_exit(3);
                    check(WriteFileAtomic(e.path, old, nullptr), "the old file could not be put on the small disk");
                    // The disk filled, then as much given back as the case leaves.
                    const std::string filler = folder + "/filler";
                    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
                    const std::string block(4096, 'f');
                    std::size_t filled = 0;
                    while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size()))
                        filled += block.size();
                    check(::ftruncate(fd, static_cast<off_t>(filled - std::min(filled, c.room))) == 0,
                          "no room given back");
                    ::close(fd);
                } else {
                    ::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{c.room, c.room};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                const bool written = e.write(1, nullptr);
                check(!written, "the export said it was written");
                check(Bytes(e.path) == old, "the old file changed: " + std::to_string(Bytes(e.path).size()) + " bytes");
                std::vector<std::string> left = Others(folder, {name, "filler"});
                check(left.empty(), "left beside it:" + Joined(left));
                check(said.Failed() && said.Op == FileOp::Write && said.Path == e.path,
                      "the error names no write of the file");
                check(library.empty(), "the library was blamed: " + library);
                if (c.fullDisk)
                    check(said.Fault == FileFault::System && said.Errno == ENOSPC, "not said as a full disk");
                else
                    check((said.Fault == FileFault::System && said.Errno == EFBIG) ||
                              (said.Fault == FileFault::Incomplete && said.Limit > 0 && said.Limit <= c.room),
                          "not said as a file past its limit or left incomplete");
                std::ostringstream words;
                words << said;
                failures += "said: " + words.str();
                const ssize_t n = ::write(report[1], failures.data(), failures.size());
                ::_exit(n == static_cast<ssize_t>(failures.size()) ? 0 : 4);
            });
            ::close(report[1]);
            std::string text;
            char buf[4096];
            for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;)
                text.append(buf, static_cast<std::size_t>(n));
            ::close(report[0]);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": the child ended with " << status;
            EXPECT_EQ(text.rfind("said: ", 0), 0u) << what << ":\n" << text;
            std::printf("%s: %s\n", what.c_str(), text.c_str());
            EXPECT_TRUE(Bytes(e.path) == old) << what;
            EXPECT_EQ(Others(Folder(e)), std::vector<std::string>{name}) << what;
        }
    }
}

} // namespace
} // namespace kes::test
