// Every file of the program is written through one writer: a temporary file beside the
// target, renamed over it. A write that fails leaves the old file and no temporary behind.
// Every file is read through the readers here: what lies in a file's place and is no plain
// file, or is larger than the largest of its kind, is refused at once and said.
#include "platform/fileio.h"

#include "bindsocket.h"
#include "cputime.h"
#include "fileerrorout.h"
#include "inchild.h"
#include "ownsettings.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using kes::test::OwnSettingsFolder;

namespace {

std::string Read(const fs::path& p)
{
    std::string text;
    kes::ReadFileText(p.string(), 1u << 30, text, nullptr);
    return text;
}

// Only the targets are left in the folder: no temporary file survives a write.
std::size_t Entries(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The least of a whole PDF file: its trailer leads to its cross-reference table.
const std::string kWholePdf = "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 >>\nstartxref\n9\n%%EOF\n";

// A write in a child process that stops where body calls stop(): killed there, or held there
// as a write another run is still making (killed when this goes or by Kill).
class Child {
public:
    enum class At { Kill, Hold };
    Child(At at, const std::function<void(const std::function<void()>& stop)>& body)
    {
        if (at == At::Hold) {
            pid_ = kes::test::HeldInChild([&](const auto& hold) { body(hold); });
            stopped_ = pid_ > 0;
        } else {
            const int status = kes::test::InChild([&] { body([] { ::raise(SIGKILL); }); });
            stopped_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        }
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    void Kill()
    {
        kes::test::KillChild(pid_);
        pid_ = -1;
    }
    // It stopped where it was to (a write of fewer steps ran to its end).
    bool Stopped() const { return stopped_; }

private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

// A watch that calls stop after the step-th step.
kes::WriteWatch StopAfter(int step, const std::function<void()>& stop)
{
    auto n = std::make_shared<int>(0);
    kes::WriteWatch watch;
    watch.Step = [=] {
        if (++*n == step)
            stop();
    };
    return watch;
}

// The names in a folder that a write gives its temporaries (file + ".tmp" and six characters).
std::vector<std::string> TempsIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(FileIo, AFailedWriteKeepsTheOldFilesAndLeavesNoTemporary)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    kes::FileError error;
    ASSERT_TRUE(kes::WriteFileAtomic((dir / "a").string(), "old a", &error)) << error;
    ASSERT_TRUE(kes::WriteFileAtomic((dir / "b").string(), "old b", &error)) << error;

    // The second file's disk fills: neither target changes.
    const kes::WriteWatch secondFull{[](std::size_t file, std::size_t) { return file == 1; }, {}, {}};
    const std::string na = "new a", nb = "new b";
    const auto span = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    EXPECT_FALSE(kes::WriteFilesAtomic({{(dir / "a").string(), span(na)}, {(dir / "b").string(), span(nb)}}, &error,
                                       &secondFull));
    EXPECT_EQ(error.Op, kes::FileOp::Write);
    EXPECT_EQ(error.Errno, ENOSPC);
    EXPECT_EQ(error.Path, (dir / "b").string());
    EXPECT_EQ(Read(dir / "a"), "old a");
    EXPECT_EQ(Read(dir / "b"), "old b");
    EXPECT_EQ(Entries(dir), 2u);

    // A target that cannot be replaced (a folder that is not empty): the temporary goes too.
    fs::create_directories(dir / "c" / "inner");
    EXPECT_FALSE(kes::WriteFileAtomic((dir / "c").string(), "x", &error));
    EXPECT_EQ(Entries(dir), 3u);

    EXPECT_TRUE(kes::WriteFilesAtomic({{(dir / "a").string(), span(na)}, {(dir / "b").string(), span(nb)}}, &error));
    EXPECT_EQ(Read(dir / "a"), "new a");
    EXPECT_EQ(Read(dir / "b"), "new b");
    EXPECT_EQ(Entries(dir), 3u);
}

// A file a library writes by name replaces its target only when committed, only when the
// file at the temporary's name is still the one the writer locked (else what is synced and
// renamed would be two files) and only when it ends as a whole file of its format (a library
// whose writes failed says it succeeded all the same). The target's temporaries that a killed
// write left go first, unless a live writer holds one, and a file no write made stays whatever
// its name; whatever fails leaves the old file and no temporary of this write.
TEST(FileIo, AFileWrittenByNameReplacesItsTargetOnlyWhenCommittedWhole)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const std::string target = (dir / "out.pdf").string();
    const auto put = [](const std::string& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    const std::string fresh = kWholePdf;
    struct Case {
        const char* name;
        std::function<void(const std::string& tmp)> writer; // writes the file by its name
        bool commit;                                        // Commit is called
        std::string after;                                  // the target afterwards
        bool incomplete = false;                            // refused as no whole file
    };
    const Case cases[] = {
        {"committed", [&](const std::string& tmp) { put(tmp, fresh); }, true, fresh},
        {"written and let go", [&](const std::string& tmp) { put(tmp, fresh); }, false, "old"},
        {"the writer put another file in its place",
         [&](const std::string& tmp) {
             put(tmp + "x", fresh);
             fs::rename(tmp + "x", tmp);
         },
         true, "old"},
        {"the writer removed it", [](const std::string& tmp) { fs::remove(tmp); }, true, "old"},
        {"cut off where the disk filled", [&](const std::string& tmp) { put(tmp, fresh.substr(0, 40)); }, true, "old",
         true},
        {"a write lost before the table",
         [&](const std::string& tmp) { put(tmp, fresh.substr(0, 7) + fresh.substr(9)); }, true, "old", true},
        {"nothing written", [](const std::string&) {}, true, "old", true},
    };
    const OwnSettingsFolder settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(target, "old");
        // A write of another run killed with its temporary made; one of another run still being
        // made; a file of the user's named as a temporary, which no write made.
        const auto byName = [&](const std::function<void()>& stop) {
            const kes::WriteWatch watch = StopAfter(2, stop);
            kes::FileByName file(target, kes::FileEnd::Pdf, &watch);
            kes::FileError e;
            file.Begin(&e);
        };
        Child live(Child::At::Hold, byName);
        ASSERT_TRUE(live.Stopped());
        const std::vector<std::string> lives = TempsIn(dir);
        ASSERT_EQ(lives.size(), 1u);
        EXPECT_TRUE(Child(Child::At::Kill, byName).Stopped());
        std::vector<std::string> dead = TempsIn(dir);
        dead.erase(std::find(dead.begin(), dead.end(), lives.front()));
        ASSERT_EQ(dead.size(), 1u);
        put(target + ".tmpUSER01", "mine");
        int steps = 0;
        kes::WriteWatch watch;
        watch.Step = [&] { ++steps; };
        kes::FileError error;
        {
            kes::FileByName file(target, kes::FileEnd::Pdf, &watch);
            ASSERT_TRUE(file.Begin(&error)) << error;
            EXPECT_FALSE(fs::exists(dir / dead.front()));
            EXPECT_EQ(file.TempPath().rfind(target + ".tmp", 0), 0u) << file.TempPath();
            c.writer(file.TempPath());
            if (c.commit) {
                EXPECT_EQ(file.Commit(&error), c.after == fresh) << error;
                EXPECT_EQ(file.TempPath().empty(), c.after == fresh);
                if (c.incomplete) {
                    EXPECT_EQ(error.Fault, kes::FileFault::Incomplete) << error;
                    EXPECT_EQ(error.Path, target) << error;
                    EXPECT_EQ(error.Limit, fs::file_size(file.TempPath())) << error;
                }
            }
        }
        EXPECT_EQ(Read(target), c.after);
        EXPECT_TRUE(fs::is_regular_file(dir / lives.front()));
        EXPECT_EQ(Read(target + ".tmpUSER01"), "mine");
        live.Kill();
        fs::remove(target + ".tmpUSER01");
        {
            kes::FileByName next(target, kes::FileEnd::Pdf);
            ASSERT_TRUE(next.Begin(&error)) << error;
        }
        EXPECT_EQ(Entries(dir), 1u);
        // Its record and the temporary made, then synced, renamed, the folder synced and the
        // record removed.
        EXPECT_EQ(steps, c.after == fresh ? 6 : 2);
    }
    // A target that exists read-only, or is a folder, is refused before anything is written.
    for (const bool folder : {false, true}) {
        fs::remove_all(target);
        if (folder)
            fs::create_directory(target);
        else {
            put(target, "old");
            fs::permissions(target, fs::perms::owner_read);
        }
        kes::FileError error;
        kes::FileByName file(target, kes::FileEnd::Pdf);
        EXPECT_FALSE(file.Begin(&error));
        EXPECT_EQ(error.Path, target) << error;
        EXPECT_EQ(error.Fault, folder ? kes::FileFault::Folder : kes::FileFault::ReadOnly) << error;
        EXPECT_TRUE(file.TempPath().empty());
        EXPECT_EQ(Entries(dir), 1u);
    }
}

// A zip archive of stored entries, as an archiver writes one: each entry's header and bytes,
// the central directory, then the end record that leads to it.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::string body, dir;
    for (const auto& [name, data] : entries) {
        const auto offset = static_cast<std::uint32_t>(body.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        body += "PK\x03\x04" + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) + le(size, 4) + le(size, 4) +
                le(nameSize, 2) + le(0, 2) + name + data;
        dir += "PK\x01\x02" + le(20, 2) + le(10, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(crc, 4) + le(size, 4) +
               le(size, 4) + le(nameSize, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(offset, 4) +
               name;
    }
    const auto count = static_cast<std::uint32_t>(entries.size());
    return body + dir + "PK\x05\x06" + le(0, 2) + le(0, 2) + le(count, 2) + le(count, 2) +
           le(static_cast<std::uint32_t>(dir.size()), 4) + le(static_cast<std::uint32_t>(body.size()), 4) + le(0, 2);
}

// A file a library wrote is whole only as its format ends: a PDF whose trailer leads to its
// table, a zip archive whose end record leads to its directory just before it and whose every
// entry holds the bytes its checksum names, an XML part ending as its root element does. What
// a full disk leaves (the file cut at a block, at any byte, or with a write lost in the middle
// while later ones went through; a part the library packed from a temporary file it could not
// write whole) is none, nor is a file of the other format.
TEST(FileIo, ALibrarysFileIsWholeOnlyWhenItEndsAsItsFormatDoes)
{
    QByteArray pdfBytes;
    {
        QBuffer buffer(&pdfBytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        QPainter painter(&pdf);
        QImage noise(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, static_cast<QRgb>((x * 7919u + y * 104729u) * 2654435761u));
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                pdf.newPage();
            painter.drawImage(QRect(0, 0, 3000, 3000), noise);
            painter.drawText(100, 4000, QStringLiteral("Sheet %1").arg(page));
        }
        ASSERT_TRUE(painter.end());
    }
    const std::string pdf = pdfBytes.toStdString();
    ASSERT_GT(pdf.size(), 20000u);
    const auto xml = [](const char* root, std::size_t size) {
        return std::string("<?xml version=\"1.0\"?>\n<") + root + " a=\"1\">" + std::string(size, 'x') + "</" + root +
               ">\n";
    };
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", xml("Types", 6000)},
        {"_rels/.rels", "<?xml version=\"1.0\"?>\n<Relationships/>"},
        {"xl/media/image1.png", std::string(3000, 'p')},
        {"xl/worksheets/sheet1.xml", xml("worksheet", 9000)}};
    const std::string zip = StoredZip(parts);
    const auto withPart = [&](std::size_t i, std::string bytes) {
        auto changed = parts;
        changed[i].second = std::move(bytes);
        return StoredZip(changed);
    };
    const auto holed = [](const std::string& s, std::size_t at, std::size_t n) {
        return s.substr(0, at) + s.substr(at + n);
    };
    const struct {
        const char* name;
        kes::FileEnd end;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"a PDF", kes::FileEnd::Pdf, pdf, true},
        {"a PDF cut at nothing", kes::FileEnd::Pdf, "", false},
        {"a PDF cut at a block", kes::FileEnd::Pdf, pdf.substr(0, 8192), false},
        {"a PDF cut at half", kes::FileEnd::Pdf, pdf.substr(0, pdf.size() / 2), false},
        {"a PDF cut in its last line", kes::FileEnd::Pdf, pdf.substr(0, pdf.size() - 3), false},
        {"a PDF with a block lost", kes::FileEnd::Pdf, holed(pdf, 4096, 4096), false},
        {"a zip archive", kes::FileEnd::Zip, zip, true},
        {"an empty zip archive", kes::FileEnd::Zip, StoredZip({}), true},
        {"a zip archive cut at a block", kes::FileEnd::Zip, zip.substr(0, 16384), false},
        {"a zip archive cut in its end record", kes::FileEnd::Zip, zip.substr(0, zip.size() - 1), false},
        {"a zip archive with a block lost", kes::FileEnd::Zip, holed(zip, 4096, 4096), false},
        {"a zip archive with a part cut before it was packed", kes::FileEnd::Zip,
         withPart(3, xml("worksheet", 9000).substr(0, 4096)), false},
        {"a zip archive with a part whose bytes do not match its checksum", kes::FileEnd::Zip,
         zip.substr(0, 100) + "y" + zip.substr(101), false},
        {"a zip archive as a PDF", kes::FileEnd::Pdf, zip, false},
        {"a PDF as a zip archive", kes::FileEnd::Zip, pdf, false},
    };
    QTemporaryDir temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = QDir(temp.path()).filePath(QStringLiteral("file")).toStdString();
        ASSERT_TRUE(kes::WriteFileAtomic(path, c.bytes, nullptr));
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(kes::EndsWhole(c.end, fd, c.bytes.size()), c.whole);
        ::close(fd);
    }
}

// A library's scratch folder goes with what is in it when its export ends; one a killed run
// left goes at the next Make or with RemoveStaleTemporaries, a link in it going itself and not
// what it names, while one a live run holds stays, and so does a folder of the user's that no
// run made, whatever its name.
TEST(FileIo, ScratchFoldersOfKilledRunsGoWithTheirFilesAndLiveOnesStay)
{
    const OwnSettingsFolder settings;
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const std::string base = (dir / "workbook").string();
    ASSERT_TRUE(kes::WriteFileAtomic((dir / "outside").string(), "kept", nullptr));
    fs::create_directory(dir / "workbook.tmpUSER01");
    ASSERT_TRUE(kes::WriteFileAtomic((dir / "workbook.tmpUSER01" / "mine").string(), "mine", nullptr));
    const auto run = [&](const std::function<void()>& stop) {
        kes::ScratchFolder scratch(base);
        kes::FileError e;
        if (!scratch.Make(&e))
            return;
        kes::WriteFileAtomic(scratch.Path() + "/tmp.AbCdEfGhIj", "part", nullptr);
        fs::create_symlink(dir / "outside", scratch.Path() + "/tmp.link012345");
        stop();
    };
    Child live(Child::At::Hold, run);
    ASSERT_TRUE(live.Stopped());
    EXPECT_TRUE(Child(Child::At::Kill, run).Stopped());
    EXPECT_EQ(TempsIn(dir).size(), 3u) << "the user's, the live run's and the killed run's";
    {
        kes::ScratchFolder scratch(base);
        kes::FileError error;
        ASSERT_TRUE(scratch.Make(&error)) << error;
        EXPECT_EQ(TempsIn(dir).size(), 3u) << "the user's, the live run's and this one";
        EXPECT_TRUE(fs::is_directory(scratch.Path()));
        ASSERT_TRUE(kes::WriteFileAtomic(scratch.Path() + "/tmp.Left012345", "part", nullptr));
    }
    EXPECT_EQ(Entries(dir), 3u) << "outside, the user's folder and the live one";
    EXPECT_TRUE(Child(Child::At::Kill, run).Stopped());
    EXPECT_EQ(Entries(dir), 4u);
    kes::RemoveStaleTemporaries();
    EXPECT_EQ(Entries(dir), 3u);
    EXPECT_EQ(Read(dir / "outside"), "kept");
    live.Kill();
    kes::RemoveStaleTemporaries();
    EXPECT_EQ(Entries(dir), 2u);
    EXPECT_EQ(Read(dir / "workbook.tmpUSER01" / "mine"), "mine");
}

// Paths are held in the code page, the file system names files in UTF-8: a folder the desktop
// made with a name in the user's script holds the files the program writes, reads, replaces
// as a set and cleans up, under their UTF-8 names, and an error names the file as the program
// holds it.
TEST(FileIo, PathsInTheCodePageNameTheFileSystemsFiles)
{
    struct Case {
        int codePage;
        const char* folder; // UTF-8
        const char* name;
    };
    const Case cases[] = {
        {950, "測試資料夾", "包裝機.zqf"},
        {936, "测试文件夹", "包装机.zqf"},
        {1252, "Données", "Löschen.zqf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        const kes::ScopedCodePage cp(c.codePage);
        QTemporaryDir temp;
        const QString folder = QDir(temp.path()).filePath(QString::fromUtf8(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString::fromUtf8(c.name));
        const std::string path = kes::QStringToAnsi(file);
        ASSERT_NE(path, file.toStdString()) << "the code page's bytes are not UTF-8's";
        ASSERT_EQ(kes::AnsiToQString(path), file);
        const auto onDisk = [&](const QString& f) { return QFileInfo(f).isFile(); };

        kes::FileError error;
        ASSERT_TRUE(kes::WriteFileAtomic(path, "one", &error)) << error;
        EXPECT_TRUE(onDisk(file));
        EXPECT_EQ(kes::OsPath(path), QFile::encodeName(file).toStdString());
        EXPECT_EQ(kes::AnsiPath(kes::OsPath(path)), path);
        std::string text;
        ASSERT_TRUE(kes::ReadFileText(path, 100, text, &error)) << error;
        EXPECT_EQ(text, "one");
        EXPECT_TRUE(kes::FileExists(path));
        EXPECT_TRUE(kes::SomethingAt(path));
        EXPECT_EQ(kes::WhatLiesAt(path), kes::PathKind::Plain);

        // A set with its intent, the second file removed.
        const std::string second = kes::QStringToAnsi(file + QStringLiteral(".Til"));
        ASSERT_TRUE(kes::WriteFileAtomic(second, "titles", &error)) << error;
        const std::string bytes = "two";
        kes::FileSet set;
        set.Intent = kes::QStringToAnsi(file + QStringLiteral(".saving"));
        set.Files = {{path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}}};
        set.Removed = {second};
        ASSERT_TRUE(kes::WriteFileSet(set, &error)) << error;
        EXPECT_TRUE(kes::ReadFileText(path, 100, text, &error));
        EXPECT_EQ(text, "two");
        EXPECT_FALSE(onDisk(file + QStringLiteral(".Til")));
        ASSERT_TRUE(kes::RecoverFileSet(set.Intent, {{path, second}, {second}}, &error)) << error;

        // A library's file by its file system name.
        {
            kes::FileByName byName(path, kes::FileEnd::Pdf);
            ASSERT_TRUE(byName.Begin(&error)) << error;
            std::FILE* f = std::fopen(byName.TempPath().c_str(), "w");
            ASSERT_NE(f, nullptr) << byName.TempPath();
            std::fputs(kWholePdf.c_str(), f);
            std::fclose(f);
            ASSERT_TRUE(byName.Commit(&error)) << error;
        }
        EXPECT_TRUE(kes::ReadFileText(path, 1000, text, &error));
        EXPECT_EQ(text, kWholePdf);
        {
            kes::ScratchFolder scratch(kes::QStringToAnsi(QDir(folder).filePath(QStringLiteral("workbook"))));
            ASSERT_TRUE(scratch.Make(&error)) << error;
            EXPECT_TRUE(QFileInfo(QFile::decodeName(scratch.Path().c_str())).isDir());
        }

        // What a killed write left goes at the next start.
        {
            const OwnSettingsFolder settings;
            EXPECT_TRUE(Child(Child::At::Kill, [&](const std::function<void()>& stop) {
                            const kes::WriteWatch watch = StopAfter(2, stop);
                            kes::WriteFileAtomic(path, "four", nullptr, &watch);
                        }).Stopped());
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);
            kes::RemoveStaleTemporaries();
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromUtf8(c.name)});

        // An error names the file in the code page.
        const std::string missing = kes::QStringToAnsi(QDir(folder).filePath(QString::fromUtf8(c.name) + "x"));
        EXPECT_FALSE(kes::ReadFileText(missing, 100, text, &error));
        EXPECT_EQ(error.Path, missing);
        EXPECT_EQ(error.Errno, ENOENT);
    }
}

// A write of a path that is a symbolic link (or a chain of them) replaces the file the links
// lead to, in that file's folder, and the links stay as they were; whatever the writer, one
// file, a file a library writes by name or a set of files with its intent. A link that leads
// to nothing, to a folder, to a FIFO or a device, round in a loop or to a read-only file is
// refused, naming the link and where it leads, and nothing changes. Nothing is left beside the
// link or the file.
TEST(FileIo, AWriteThroughLinksReplacesTheFileTheyLeadToAndKeepsThem)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const fs::path here = dir / "here", there = dir / "there";
    const fs::path link = here / "f";
    using kes::FileFault;
    struct Shape {
        const char* name;
        std::function<fs::path()> make; // returns where the links end
        std::optional<FileFault> fault; // nullopt: the write goes through
    };
    const auto file = [&](const char* name) {
        EXPECT_TRUE(kes::WriteFileAtomic((there / name).string(), "old", nullptr));
        return there / name;
    };
    const Shape shapes[] = {
        {"a link to a file in another folder",
         [&] {
             fs::create_symlink(file("f.real"), link);
             return there / "f.real";
         },
         std::nullopt},
        {"a relative link",
         [&] {
             fs::create_symlink(fs::path("..") / "there" / file("f.real").filename(), link);
             return there / "f.real";
         },
         std::nullopt},
        {"a chain of two links",
         [&] {
             fs::create_symlink(file("f.real").filename(), there / "hop");
             fs::create_symlink(there / "hop", link);
             return there / "f.real";
         },
         std::nullopt},
        {"a link to a file beside it",
         [&] {
             EXPECT_TRUE(kes::WriteFileAtomic((here / "g").string(), "old", nullptr));
             fs::create_symlink("g", link);
             return here / "g";
         },
         std::nullopt},
        {"a link to nothing",
         [&] {
             fs::create_symlink(there / "gone", link);
             return there / "gone";
         },
         FileFault::LinkToNothing},
        {"a link into a folder that is not there",
         [&] {
             fs::create_symlink(there / "none" / "f", link);
             return there / "none" / "f";
         },
         FileFault::LinkToNothing},
        {"a link to a folder",
         [&] {
             fs::create_directory(there / "d");
             fs::create_symlink(there / "d", link);
             return there / "d";
         },
         FileFault::LinkToFolder},
        {"a link to a FIFO",
         [&] {
             EXPECT_EQ(::mkfifo((there / "fifo").c_str(), 0600), 0);
             fs::create_symlink(there / "fifo", link);
             return there / "fifo";
         },
         FileFault::LinkToNoPlainFile},
        {"a link to a device",
         [&] {
             fs::create_symlink("/dev/null", link);
             return fs::path("/dev/null");
         },
         FileFault::LinkToNoPlainFile},
        {"a loop of two links",
         [&] {
             fs::create_symlink(link, there / "back");
             fs::create_symlink(there / "back", link);
             return there / "back";
         },
         FileFault::LinkLoop},
        {"a link to itself",
         [&] {
             fs::create_symlink(link, link);
             return link;
         },
         FileFault::LinkLoop},
        {"a link to a read-only file",
         [&] {
             fs::create_symlink(file("f.real"), link);
             fs::permissions(there / "f.real", fs::perms::owner_read);
             return there / "f.real";
         },
         FileFault::ReadOnly},
    };
    const auto span = [](const std::string& t) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    };
    const std::string fresh = kWholePdf;
    struct Writer {
        const char* name;
        std::function<bool(kes::FileError&)> write;
    };
    const Writer writers[] = {
        {"one file", [&](kes::FileError& e) { return kes::WriteFileAtomic(link.string(), fresh, &e); }},
        {"by name",
         [&](kes::FileError& e) {
             kes::FileByName f(link.string(), kes::FileEnd::Pdf);
             if (!f.Begin(&e))
                 return false;
             std::FILE* out = std::fopen(f.TempPath().c_str(), "w");
             std::fputs(fresh.c_str(), out);
             std::fclose(out);
             return f.Commit(&e);
         }},
        {"a set",
         [&](kes::FileError& e) {
             return kes::WriteFileSet({(here / "f.saving").string(), {{link.string(), span(fresh)}}, {}}, &e);
         }},
    };
    for (const Writer& w : writers)
        for (const Shape& c : shapes) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            fs::remove_all(here);
            fs::remove_all(there);
            fs::create_directories(here);
            fs::create_directories(there);
            const fs::path end = c.make();
            const fs::path text = fs::read_symlink(link);
            kes::FileError error;
            EXPECT_EQ(w.write(error), !c.fault) << error;
            EXPECT_EQ(fs::read_symlink(link), text);
            if (!c.fault) {
                EXPECT_EQ(Read(end), fresh);
                EXPECT_EQ(Read(link), fresh);
            } else {
                EXPECT_EQ(error.Op, kes::FileOp::Write);
                EXPECT_EQ(error.Fault, *c.fault);
                EXPECT_EQ(error.Path, link.string());
                EXPECT_EQ(error.Target, end.string());
                EXPECT_EQ(error.Limit, *c.fault == FileFault::LinkLoop ? std::uint64_t(kes::kMaxLinks) : 0u);
                std::error_code loop;
                if (fs::is_regular_file(end, loop)) {
                    EXPECT_EQ(Read(end), "old");
                }
            }
            for (const fs::path& folder : {here, there})
                for (const auto& e : fs::directory_iterator(folder))
                    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
            EXPECT_FALSE(fs::exists(here / "f.saving"));
        }
}

// A save through links commits a record that names the files the links lead to, with each
// temporary's length and checksum, so that an open finishing it renames over those files and
// never over a link. A file the save removes that is a link goes itself; the file it leads to
// stays. The sweep of a killed write's temporaries takes those beside the file a link leads to,
// and nothing its record does not name: no file of the user's there, and no link named as a
// temporary, which it never follows.
TEST(FileIo, ASaveThroughLinksRecordsTheFilesTheyLeadToAndTheSweepFollowsNoLink)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const fs::path here = dir / "here", there = dir / "there";
    fs::create_directories(here);
    fs::create_directories(there);
    ASSERT_TRUE(kes::WriteFileAtomic((there / "p.zqf").string(), "old", nullptr));
    ASSERT_TRUE(kes::WriteFileAtomic((there / "p.Sta").string(), "screen", nullptr));
    ASSERT_TRUE(kes::WriteFileAtomic((here / "p.Til").string(), "titles", nullptr));
    fs::create_symlink(there / "p.zqf", here / "p.zqf");
    fs::create_symlink(there / "p.Sta", here / "p.Sta");
    const std::string intent = (here / "p.saving").string();
    const std::string zqf = "new", til = "new titles";
    const auto span = [](const std::string& t) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    };
    const kes::FileSet set{intent,
                           {{(here / "p.zqf").string(), span(zqf)}, {(here / "p.Til").string(), span(til)}},
                           {(here / "p.Sta").string()}};
    // The record as committed, seen at the step that follows the commit.
    std::string record;
    kes::WriteWatch watch;
    watch.Step = [&] {
        if (record.empty())
            kes::ReadFileText(intent, 1 << 16, record, nullptr);
    };
    kes::FileError error;
    ASSERT_TRUE(kes::WriteFileSet(set, &error, &watch)) << error;
    const std::vector<std::string> lines = kes::SplitLines(record);
    ASSERT_EQ(lines.size(), 5u) << record;
    EXPECT_EQ(lines[0], "KESTROVA SAVE 2");
    const std::string real = (there / "p.zqf").string();
    EXPECT_EQ(lines[1].rfind("W " + real + ".tmp", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].find('\t')), "\t" + real + "\t3\t6be34445") << "CRC-32 of \"new\"";
    EXPECT_EQ(lines[2].rfind("W p.Til.tmp", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "R p.Sta");
    EXPECT_EQ(Read(there / "p.zqf"), "new");
    EXPECT_TRUE(fs::is_symlink(here / "p.zqf"));
    EXPECT_EQ(Read(here / "p.Til"), "new titles");
    EXPECT_FALSE(fs::exists(fs::symlink_status(here / "p.Sta")));
    EXPECT_EQ(Read(there / "p.Sta"), "screen");

    // The same record left by a kill before its renames: the open renames over the real file.
    ASSERT_TRUE(kes::WriteFileAtomic((there / "p.zqf").string(), "old", nullptr));
    const std::string tmpName = lines[1].substr(2, lines[1].find('\t') - 2);
    ASSERT_TRUE(kes::WriteFileAtomic(tmpName, "new", nullptr));
    ASSERT_TRUE(kes::WriteFileAtomic(intent, lines[0] + "\n" + lines[1] + "\nEND\n", nullptr));
    const kes::FileSetTargets targets = {
        {(here / "p.zqf").string(), (here / "p.Til").string(), (here / "p.Sta").string()}, {(here / "p.Sta").string()}};
    kes::SaveRecordProblem said;
    ASSERT_TRUE(kes::RecoverFileSet(intent, targets, &error, &said)) << error;
    EXPECT_FALSE(said.Failed());
    EXPECT_EQ(Read(there / "p.zqf"), "new");
    EXPECT_TRUE(fs::is_symlink(here / "p.zqf"));
    EXPECT_FALSE(fs::exists(tmpName));

    // The sweep: what a save killed before its commit left beside the real file goes, at the
    // next start or the next open of the set; a file of the user's named as a temporary there,
    // a link named as a temporary and the user's file it names stay.
    const OwnSettingsFolder settings;
    ASSERT_TRUE(kes::WriteFileAtomic((there / "p.zqf.tmpUSER01").string(), "mine", nullptr));
    ASSERT_TRUE(kes::WriteFileAtomic((there / "precious").string(), "kept", nullptr));
    fs::create_symlink(there / "precious", here / "p.zqf.tmpLINK01");
    fs::create_symlink(there / "precious", there / "p.zqf.tmpLINK02");
    const std::vector<std::string> keptThere = TempsIn(there), keptHere = TempsIn(here);
    for (int round = 0; round < 2; ++round) {
        // Killed with the temporaries of both files written.
        EXPECT_TRUE(Child(Child::At::Kill, [&](const std::function<void()>& stop) {
                        const kes::WriteWatch watch = StopAfter(3, stop);
                        kes::WriteFileSet(set, nullptr, &watch);
                    }).Stopped());
        EXPECT_EQ(TempsIn(there).size(), keptThere.size() + 1);
        EXPECT_EQ(TempsIn(here).size(), keptHere.size() + 1);
        if (round == 0)
            kes::RemoveStaleTemporaries();
        else
            ASSERT_TRUE(kes::RecoverFileSet(intent, targets, &error)) << error;
        EXPECT_EQ(TempsIn(there), keptThere);
        EXPECT_EQ(TempsIn(here), keptHere);
        EXPECT_EQ(Read(there / "p.zqf.tmpUSER01"), "mine");
        EXPECT_TRUE(fs::is_symlink(here / "p.zqf.tmpLINK01"));
        EXPECT_TRUE(fs::is_symlink(there / "p.zqf.tmpLINK02"));
        EXPECT_EQ(Read(there / "precious"), "kept");
        EXPECT_EQ(Read(there / "p.zqf"), "new");
    }
}

// An open finishes only a save this program committed, and only when every temporary it
// names holds the bytes it wrote (its length and CRC-32 are in the record; a temporary renamed
// before the kill is found in its target): an intent file that names anything but the set's
// own files and their temporaries, or one twice, one that does not replace the set's first
// file (every save does), a temporary that does not match, an earlier version's record
// that holds no checksums, and one whose temporary matches but does not read as the file it
// replaces (as the caller reads it: a project file as a project) are dropped, not carried out,
// and said. A dropped record removes no
// file but itself: the temporaries it names were made by no write this program recorded, and
// stay as they are, as does every other file named as a temporary. A save of the set does the
// same with the record before it begins, and says what it found and did.
TEST(FileIo, RecoveryFinishesOnlyItsOwnIntentWhoseFilesMatchAndRemovesNoOtherFile)
{
    const OwnSettingsFolder settings;
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const auto put = [&](const char* name, const std::string& text) {
        ASSERT_TRUE(kes::WriteFileAtomic((dir / name).string(), text, nullptr));
    };
    const kes::FileSetTargets set = {{(dir / "p.zqf").string(), (dir / "p.Til").string()}, {(dir / "p.Til").string()}};
    const std::string intent = (dir / "p.saving").string();
    using Kind = kes::SaveRecordProblem::Kind;
    // "new": 3 bytes, CRC-32 6be34445.
    const std::string w = "KESTROVA SAVE 2\nW p.zqf.tmpABC123\tp.zqf\t3\t6be34445\n";
    struct Case {
        const char* name;
        std::string intent;
        Kind said;
        const char* tmp = "new"; // p.zqf.tmpABC123 (nullptr: renamed over p.zqf before the kill)
        const char* zqf = "old"; // p.zqf before
    };
    const Case cases[] = {
        {"a committed save", w + "R p.Til\nEND\n", Kind::CarriedOut},
        {"a committed save whose rename was done", w + "R p.Til\nEND\n", Kind::CarriedOut, nullptr, "new"},
        {"a temporary of another length", w + "R p.Til\nEND\n", Kind::NotMatching, "new\n"},
        {"a temporary of other bytes", w + "R p.Til\nEND\n", Kind::NotMatching, "now"},
        {"a temporary that is not there", w + "R p.Til\nEND\n", Kind::NotMatching, nullptr},
        {"an earlier version's record, without checksums", "KESTROVA SAVE 1\nW p.zqf.tmpABC123\tp.zqf\nR p.Til\nEND\n",
         Kind::NotMatching},
        {"a checksum in capitals", "KESTROVA SAVE 2\nW p.zqf.tmpABC123\tp.zqf\t3\t6BE34445\nEND\n", Kind::Damaged},
        {"a length that is no number", "KESTROVA SAVE 2\nW p.zqf.tmpABC123\tp.zqf\t+3\t6be34445\nEND\n", Kind::Damaged},
        {"no checksum", "KESTROVA SAVE 2\nW p.zqf.tmpABC123\tp.zqf\t3\nEND\n", Kind::Damaged},
        {"an intent cut short", w, Kind::Damaged},
        {"a file outside the set", "KESTROVA SAVE 2\nW other.tmpABC123\tother\t3\t6be34445\nEND\n", Kind::Damaged},
        {"a path instead of a name", "KESTROVA SAVE 2\nW ../p.zqf.tmpABC123\tp.zqf\t3\t6be34445\nEND\n", Kind::Damaged},
        {"a file named twice", w + "R p.zqf\nEND\n", Kind::Damaged},
        {"more lines than the set has files", w + "R p.Til\nR p.Til\nR p.Til\nEND\n", Kind::Damaged},
        {"removals only", "KESTROVA SAVE 2\nR p.Til\nEND\n", Kind::Damaged},
        {"removals only, of the first file too", "KESTROVA SAVE 2\nR p.zqf\nR p.Til\nEND\n", Kind::Damaged},
        {"the second file replaced, the first not", "KESTROVA SAVE 2\nW p.Til.tmpXYZ789\tp.Til\t5\t21884aa2\nEND\n",
         Kind::Damaged},
        {"a temporary that matches but is none of its file's kind",
         "KESTROVA SAVE 2\nW p.zqf.tmpABC123\tp.zqf\t13\ta0b0b995\nEND\n", Kind::NotItsKind, "not a project"},
    };
    // How the caller reads its files: p.zqf as a project file, by the name it gave it.
    const kes::ReadsAs reads = [&](const std::string& target, const std::string& path) {
        return target != (dir / "p.zqf").string() || Read(path) != "not a project";
    };
    // A save of the set: the project file replaced, the title file removed.
    const std::string saved = "saved";
    const kes::FileSet save{
        intent,
        {{(dir / "p.zqf").string(),
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size())}},
        {(dir / "p.Til").string()}};
    for (const Case& c : cases) {
        for (const bool saving : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (saving ? ", found by a save" : ", found by an open"));
            put("p.zqf", c.zqf);
            put("p.Til", "titles");
            fs::remove(dir / "p.zqf.tmpABC123");
            if (c.tmp)
                put("p.zqf.tmpABC123", c.tmp);
            put("p.Til.tmpXYZ789", "stale");
            put("other", "kept");
            put("other.tmpABC123", "kept");
            put("p.saving", c.intent);
            kes::FileError error;
            kes::SaveRecordProblem said;
            if (saving)
                EXPECT_TRUE(kes::WriteFileSet(save, &error, nullptr, &said, reads)) << error;
            else
                EXPECT_TRUE(kes::RecoverFileSet(intent, set, &error, &said, nullptr, reads)) << error;
            EXPECT_EQ(said.What, c.said);
            EXPECT_EQ(said.Path, intent);
            const bool done = c.said == Kind::CarriedOut;
            EXPECT_EQ(Read(dir / "p.zqf"), saving ? saved : done ? "new" : c.zqf);
            EXPECT_EQ(fs::exists(dir / "p.Til"), !saving && !done);
            EXPECT_FALSE(fs::exists(dir / "p.saving"));
            if (done || !c.tmp)
                EXPECT_FALSE(fs::exists(dir / "p.zqf.tmpABC123"));
            else
                EXPECT_EQ(Read(dir / "p.zqf.tmpABC123"), c.tmp);
            EXPECT_EQ(Read(dir / "p.Til.tmpXYZ789"), "stale");
            EXPECT_EQ(Read(dir / "other"), "kept");
            EXPECT_EQ(Read(dir / "other.tmpABC123"), "kept");
        }
    }
    // No record: nothing found.
    kes::FileError error;
    kes::SaveRecordProblem said;
    EXPECT_TRUE(kes::WriteFileSet(save, &error, nullptr, &said)) << error;
    EXPECT_EQ(said.What, Kind::None);
}

// Each write names its temporaries in a record of its own in the settings folder before it
// makes them, so that what a write killed at any step left goes at the next start, wherever it
// lies: a project saved under a new name into a new folder (never opened again), a file
// written through a link into another folder, a file in a folder whose path runs through a link
// (its record names the folder the link leads to, as the sweep follows no link), a file a
// library writes by name. A committed save's temporaries stay for the open of its files, which
// finishes it. A file of the user's named as a temporary beside each stays, and so does what a
// write still being made holds, until that run is gone.
TEST(FileIo, WhatAKilledWriteLeftGoesAtTheNextStartWhereverItLiesAndNothingElse)
{
    const OwnSettingsFolder settings;
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const fs::path fresh = dir / "new", here = dir / "here", there = dir / "there", lib = dir / "lib";
    const fs::path real = dir / "real";
    for (const fs::path& f : {fresh, here, there, lib, real})
        fs::create_directories(f);
    ASSERT_TRUE(kes::WriteFileAtomic((there / "f.real").string(), "old", nullptr));
    fs::create_symlink(there / "f.real", here / "f");
    fs::create_symlink(real, dir / "via");
    const std::string big(150000, 'b');
    const auto span = [](const std::string& t) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    };
    const kes::FileSet saveAs{(fresh / "big.saving").string(),
                              {{(fresh / "big.zqf").string(), span(big)}, {(fresh / "big.Til").string(), span(big)}},
                              {(fresh / "big.Sta").string()}};
    struct Write {
        const char* name;
        std::function<void(const kes::WriteWatch*)> write;
        fs::path folder;    // where its temporaries lie
        std::string target; // the file they replace, in that folder
    };
    const Write writes[] = {
        {"a project saved as a new name into a new folder",
         [&](const kes::WriteWatch* w) { kes::WriteFileSet(saveAs, nullptr, w); }, fresh, "big.zqf"},
        {"a file written through a link into another folder",
         [&](const kes::WriteWatch* w) { kes::WriteFileAtomic((here / "f").string(), big, nullptr, w); }, there,
         "f.real"},
        {"a file written into a folder reached through a link",
         [&](const kes::WriteWatch* w) { kes::WriteFileAtomic((dir / "via" / "g").string(), big, nullptr, w); }, real,
         "g"},
        {"a file a library writes by name",
         [&](const kes::WriteWatch* w) {
             kes::FileByName file((lib / "out.pdf").string(), kes::FileEnd::Pdf, w);
             kes::FileError e;
             if (!file.Begin(&e))
                 return;
             std::FILE* out = std::fopen(file.TempPath().c_str(), "w");
             std::fputs(kWholePdf.substr(0, 20).c_str(), out);
             std::fflush(out);
             file.Wrote();
             std::fputs(kWholePdf.substr(20).c_str(), out);
             std::fclose(out);
             file.Commit(&e);
         },
         lib, "out.pdf"},
    };
    const fs::path records = fs::path(kes::UserDir(kes::UserFolder::Config)) / "Writing";
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        const std::string mine = w.target + ".tmpUSER01";
        ASSERT_TRUE(kes::WriteFileAtomic((w.folder / mine).string(), "mine", nullptr));
        int kills = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            ASSERT_LT(step, 40);
            if (!Child(Child::At::Kill, [&](const std::function<void()>& stop) {
                     const kes::WriteWatch watch = StopAfter(step, stop);
                     w.write(&watch);
                 }).Stopped())
                break;
            ++kills;
            const bool committed = fs::exists(fresh / "big.saving");
            kes::RemoveStaleTemporaries();
            if (committed) {
                // What the record names stayed for the open, which renames it into place.
                kes::FileError error;
                ASSERT_TRUE(kes::RecoverFileSet(
                    saveAs.Intent,
                    {{saveAs.Files[0].Path, saveAs.Files[1].Path, saveAs.Removed[0]}, {saveAs.Removed[0]}}, &error))
                    << error;
                EXPECT_EQ(Read(fresh / "big.zqf"), big);
                EXPECT_EQ(Read(fresh / "big.Til"), big);
            }
            EXPECT_EQ(TempsIn(w.folder), std::vector<std::string>{mine});
            EXPECT_EQ(Read(w.folder / mine), "mine");
            EXPECT_TRUE(fs::is_empty(records));
        }
        EXPECT_GE(kills, 4);

        // A write another run is still making keeps what it made, until that run is gone.
        Child live(Child::At::Hold, [&](const std::function<void()>& stop) {
            const kes::WriteWatch watch = StopAfter(2, stop);
            w.write(&watch);
        });
        ASSERT_TRUE(live.Stopped());
        const std::vector<std::string> held = TempsIn(w.folder);
        EXPECT_EQ(held.size(), 2u);
        kes::RemoveStaleTemporaries();
        EXPECT_EQ(TempsIn(w.folder), held);
        live.Kill();
        kes::RemoveStaleTemporaries();
        EXPECT_EQ(TempsIn(w.folder), std::vector<std::string>{mine});
        EXPECT_TRUE(fs::is_empty(records));
    }
    EXPECT_EQ(Read(there / "f.real"), big);
    EXPECT_TRUE(fs::is_symlink(here / "f"));
    EXPECT_EQ(Read(lib / "out.pdf"), kWholePdf);
}

// Another run starting over and over, its sweep of the records running all the while, does not
// keep a write from recording its temporaries: each write killed with its temporary made leaves
// only what the next start removes.
TEST(FileIo, AWriteWhileAnotherRunStartsIsRecordedAndWhatItLeftGoes)
{
    const OwnSettingsFolder settings;
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    std::vector<pid_t> starts;
    for (int i = 0; i < 4; ++i) {
        starts.push_back(::fork());
        ASSERT_GE(starts.back(), 0);
        if (starts.back() == 0)
            for (;;)
                kes::RemoveStaleTemporaries();
    }
    constexpr int kWrites = 500;
    int kills = 0;
    for (int i = 0; i < kWrites; ++i)
        kills +=
            Child(Child::At::Kill, [&](const std::function<void()>& stop) {
                const kes::WriteWatch watch = StopAfter(2, stop);
                static constexpr std::uint8_t data[] = {1, 2, 3};
                kes::WriteFilesAtomic({{(dir / "f").string(), data}, {(dir / "g").string(), data}}, nullptr, &watch);
            }).Stopped();
    for (const pid_t p : starts)
        kes::test::KillChild(p);
    EXPECT_EQ(kills, kWrites);
    kes::RemoveStaleTemporaries();
    EXPECT_EQ(TempsIn(dir), std::vector<std::string>{});
}

// A write into a folder that takes no new file, the file itself writable, says it is the folder.
TEST(FileIo, AWriteIntoAFolderThatTakesNoNewFileNamesTheFolder)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const fs::path shut = dir / "shut";
    fs::create_directory(shut);
    ASSERT_TRUE(kes::WriteFileAtomic((shut / "p.zqf").string(), "old", nullptr));
    fs::permissions(shut / "p.zqf", fs::perms::all);
    fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const std::string said = kes::test::InChildAsUser([&] {
        kes::FileError error;
        if (kes::WriteFileAtomic((shut / "p.zqf").string(), "new", &error))
            return std::string("written");
        return std::to_string(static_cast<int>(error.Fault)) + "|" + error.Path + "|" + error.Target;
    });
    EXPECT_EQ(said, std::to_string(static_cast<int>(kes::FileFault::FolderNotWritable)) + "|" +
                        (shut / "p.zqf").string() + "|" + shut.string());
    EXPECT_EQ(Read(shut / "p.zqf"), "old");
    fs::permissions(shut, fs::perms::owner_all);
}

// A save record carries each file's CRC-32, the standard one (records written before still
// check), taken at a cost that is small beside the write of the bytes it covers: a set of
// 48 MiB costs at most about twice the CPU time of the same bytes written as one file without
// a record (a checksum taken a byte at a time cost thirty times as much).
TEST(FileIo, ASaveRecordsChecksumsAreTheStandardCrcAndCostLittleBesideTheWrite)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const std::string intent = (dir / "p.saving").string();
    const auto span = [](const std::string& t) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(t.data()), t.size());
    };
    // Several write blocks of bytes that differ throughout.
    std::string known(200000, '\0');
    for (std::size_t i = 0; i < known.size(); ++i)
        known[i] = static_cast<char>((i * 31) ^ (i >> 7));
    std::string record;
    kes::WriteWatch watch;
    watch.Step = [&] {
        if (record.empty())
            kes::ReadFileText(intent, 1 << 16, record, nullptr);
    };
    kes::FileError error;
    ASSERT_TRUE(kes::WriteFileSet({intent, {{(dir / "p.zqf").string(), span(known)}}, {}}, &error, &watch)) << error;
    const std::vector<std::string> lines = kes::SplitLines(record);
    ASSERT_EQ(lines.size(), 3u) << record;
    EXPECT_EQ(lines[1].substr(lines[1].find('\t')), "\tp.zqf\t200000\ta4b305d6");

    const std::string big(48u << 20, 'x');
    const auto cpu = [&](const std::function<bool()>& write) {
        std::chrono::nanoseconds best = std::chrono::hours(1);
        for (int run = 0; run < 3; ++run) {
            const kes::test::CpuStopwatch took;
            EXPECT_TRUE(write());
            best = std::min<std::chrono::nanoseconds>(best, took.Elapsed());
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(best);
    };
    const auto plain = cpu([&] { return kes::WriteFileAtomic((dir / "plain").string(), big, nullptr); });
    const auto set = cpu([&] {
        return kes::WriteFileSet({intent, {{(dir / "p.zqf").string(), span(big)}}, {}}, nullptr);
    });
    std::printf("48 MiB: %lld ms of CPU time as one file, %lld ms as a set with its record\n",
                static_cast<long long>(plain.count()), static_cast<long long>(set.count()));
    EXPECT_LT(set, 2 * plain + std::chrono::milliseconds(60));
}

// A FIFO's open waits for a writer, /dev/zero never ends and a sparse file is large for free:
// each read ends at once, in an error naming the file and what lies there, or in the bytes. The
// alarm turns a read that waits into a failure instead of a test that never ends.
TEST(FileIo, ReadsRefuseWhatIsNoPlainFileOrLargerThanTheirBoundAtOnce)
{
    QTemporaryDir temp;
    const fs::path dir = temp.path().toStdString();
    const std::string path = (dir / "f").string();
    constexpr std::size_t kLimit = 1000;
    using kes::FileFault;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::optional<FileFault> fault;          // nullopt when the file reads
        int err = 0;                             // FileFault::System: the error number
        kes::PathKind at = kes::PathKind::Plain; // what WhatLiesAt says lies there
        std::size_t bytes = 0;
    };
    using At = kes::PathKind;
    const Case cases[] = {
        {"missing", [] {}, FileFault::System, ENOENT, At::Nothing},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, FileFault::NoPlainFile, 0, At::NoPlainFile},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, FileFault::NoPlainFile, 0,
         At::NoPlainFile},
        {"a socket", [&] { ASSERT_TRUE(kes::test::BindSocket(path)); }, FileFault::System, ENXIO, At::NoPlainFile},
        {"a folder", [&] { fs::create_directory(path); }, FileFault::Folder, 0, At::Folder},
        {"a link to itself", [&] { fs::create_symlink(path, path); }, FileFault::System, ELOOP, At::Unreadable},
        {"4 GB of nothing",
         [&] {
             kes::WriteFileAtomic(path, "", nullptr);
             fs::resize_file(path, 4ull << 30);
         },
         FileFault::TooLarge},
        {"one byte past the bound", [&] { kes::WriteFileAtomic(path, std::string(kLimit + 1, 'x'), nullptr); },
         FileFault::TooLarge},
        {"as large as the bound", [&] { kes::WriteFileAtomic(path, std::string(kLimit, 'x'), nullptr); }, std::nullopt,
         0, At::Plain, kLimit},
        {"empty", [&] { kes::WriteFileAtomic(path, "", nullptr); }, std::nullopt, 0, At::Plain, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.make();
        ::alarm(10);
        std::string text;
        kes::FileError error;
        const bool read = kes::ReadFileText(path, kLimit, text, &error);
        std::vector<std::uint8_t> head;
        std::uint64_t size = 0;
        kes::FileError limitedError;
        const bool limited = kes::ReadFileLimited(path, kLimit, head, &size, &limitedError);
        const kes::PathKind at = kes::WhatLiesAt(path);
        ::alarm(0);
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(read, !c.fault) << error;
        if (c.fault) {
            EXPECT_EQ(error.Op, kes::FileOp::Read) << error;
            EXPECT_EQ(error.Fault, *c.fault) << error;
            EXPECT_EQ(error.Errno, c.err) << error;
            EXPECT_EQ(error.Limit, *c.fault == FileFault::TooLarge ? kLimit : 0u) << error;
            EXPECT_EQ(error.Path, path) << error;
            EXPECT_TRUE(text.empty());
        } else {
            EXPECT_EQ(text.size(), c.bytes);
        }
        // The limited read takes the head of a large plain file and refuses the rest alike.
        const bool plainFile = !c.fault || *c.fault == FileFault::TooLarge;
        EXPECT_EQ(limited, plainFile) << limitedError;
        if (plainFile) {
            EXPECT_EQ(head.size(), std::min<std::uint64_t>(size, kLimit));
        } else {
            EXPECT_EQ(limitedError.Fault, *c.fault) << limitedError;
            EXPECT_EQ(limitedError.Path, path) << limitedError;
        }
    }
}
