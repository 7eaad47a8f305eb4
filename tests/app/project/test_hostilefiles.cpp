// A damaged or hostile file costs the program at most a second of CPU time and no more memory than the
// largest real file of its kind: the readers of the project file, the title and start-up
// screen files, the record of an unfinished save and the user menu each end in an error, or
// in what could be read and a note of what was left out, however long the file, its counts
// or its lengths, and whatever lies in a file's place (a folder, a FIFO, a device). Zero bytes
// that grew a file past its data are left out, never read as pages.
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "cputime.h"
#include "fileerrorout.h"
#include "pgrectest.h"
#include "platform/fileio.h"
#include "prjtest.h"
#include "test_pgread_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace kes {
namespace {

using test::Hex;
using test::Prj;
using test::PrjDir;

namespace fs = std::filesystem;

constexpr auto kSecond = std::chrono::milliseconds(1000);

// Appends bytes to a file; grows it by zeros without writing them when zeros is set.
void Append(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void GrowByZeros(const std::string& path, std::uintmax_t n) { fs::resize_file(path, fs::file_size(path) + n); }

// Puts a link to target (a FIFO when null) in the file's place.
void InPlace(const std::string& path, const char* target)
{
    fs::remove(path);
    if (target)
        fs::create_symlink(target, path);
    else
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

// A start-up screen chunk of one record of its head alone.
Bytes ScreenChunk() { return Hex("00 00 00 00 04 00 00 00 00 05 00 04"); }

Bytes Chunk(std::uint32_t start, std::uint32_t end, std::size_t bytes = 0, std::uint8_t fill = 0x5A)
{
    Bytes c;
    AppendU32le(c, start);
    AppendU32le(c, end);
    c.insert(c.end(), bytes, fill);
    return c;
}

// A project of two pages (300 and 500 bytes), titles and a start-up screen, saved at base.
struct Saved {
    explicit Saved(const char* name) : dir(name), base(dir / "p")
    {
        Prj p(dir.Path());
        p.AddPage(300, "Main");
        p.AddPage(500, "Alarms");
        p.doc.StartScreenData->Data = Hex("00 05 00 07 01 02 03");
        EXPECT_TRUE(BuildPageImage(p.doc));
        EXPECT_EQ(WriteProjectFiles(p.doc, base, ProjectFileExtras{}).Error, ProjectError::None);
        ParsedProjectFile f;
        EXPECT_EQ(ParseProjectFile(test::FileBytes(base + ".zqf"), f), ProjectError::None);
        end = f.Chunks.back().End;
    }
    PrjDir dir;
    std::string base;
    std::uint32_t end = 0;
};

struct Opened {
    ReadOutcome r;
    std::size_t pages = 0;
    std::string titles;
    Bytes startScreen;
    std::chrono::milliseconds took{}; // CPU time
};

Opened Open(const PrjDir& dir, const std::string& base)
{
    Prj q(dir.Path());
    Opened o;
    const test::CpuStopwatch cpu;
    o.r = ReadProjectFiles(q.doc, base, q.core.get(), HeaderDecoders{});
    o.took = cpu.Elapsed();
    o.pages = q.doc.PgDataList.size();
    for (const auto& p : q.doc.PgDataList)
        o.titles += p->Title.substr(0, 8) + "|";
    o.startScreen = q.doc.StartScreenData->Data;
    return o;
}

using Kind = LeftOutPart::Kind;

// What a note of a part left out holds: its kind, the end of its file's name and, where the
// case knows it, the bytes left out or the titles cut.
struct Note {
    Kind kind;
    const char* file;
    std::uint64_t number = 0;            // 0: not looked at
    bool allRead = true;                 // ZeroTail: every byte left out was read
    FileFault fault = FileFault::System; // TitlesUnread
};

bool Holds(const std::vector<LeftOutPart>& parts, const Note& n)
{
    return std::any_of(parts.begin(), parts.end(), [&](const LeftOutPart& p) {
        const std::string& path = p.What == Kind::TitlesUnread ? p.File.Path : p.Path;
        if (p.What != n.kind || !path.ends_with(n.file))
            return false;
        switch (p.What) {
        case Kind::ZeroTail:
            return p.AllRead == n.allRead && (n.number == 0 || p.Bytes == n.number);
        case Kind::PastTitles:
        case Kind::PastChunks:
        case Kind::EarlierChunks:
        case Kind::CutRecords:
            return n.number == 0 || p.Bytes == n.number;
        case Kind::KeptUntilChanged:
            return true;
        case Kind::TitlesCut:
            return p.Count == static_cast<int>(n.number) && p.Limit == kMaxPageTitleBytes;
        case Kind::TitlesUnread:
            return p.File.Fault == n.fault;
        }
        return false;
    });
}

std::string Listed(const std::vector<LeftOutPart>& parts)
{
    std::string all;
    for (const LeftOutPart& p : parts)
        all += std::to_string(static_cast<int>(p.What)) + " " + p.Path + " " + std::to_string(p.Bytes) + " " +
               std::to_string(p.Count) + "\n";
    return all;
}

TEST(HostileFiles, EachEndsInAnErrorOrWhatReadAndANoteWithinASecond)
{
    struct Case {
        const char* name;
        std::function<void(const Saved&)> damage;
        ProjectError error;
        std::size_t pages;           // when it opens
        std::optional<Note> leftOut; // the note, or none
        bool startScreenLost = false;
    };
    const Case cases[] = {
        // The project file.
        {"8 MB of zeros after the pages", [](const Saved& s) { GrowByZeros(s.base + ".zqf", 8u << 20); },
         ProjectError::None, 2, Note{Kind::ZeroTail, "p.zqf", 8388608}},
        {"64 MB of zeros after the pages", [](const Saved& s) { GrowByZeros(s.base + ".zqf", 64u << 20); },
         ProjectError::None, 2, Note{Kind::ZeroTail, "p.zqf", 67108864, false}},
        {"3 zero bytes after the pages", [](const Saved& s) { GrowByZeros(s.base + ".zqf", 3); }, ProjectError::None, 2,
         Note{Kind::ZeroTail, "p.zqf", 3}},
        {"200,000 empty pages",
         [](const Saved& s) {
             Bytes b;
             for (int i = 0; i < 200000; ++i)
                 AppendBytes(b, Chunk(s.end, s.end));
             Append(s.base + ".zqf", b);
         },
         ProjectError::TooManyPages, 0, std::nullopt},
        {"a page of a huge length", [](const Saved& s) { Append(s.base + ".zqf", Chunk(s.end, 0xFFFFFFF0u)); },
         ProjectError::Damaged, 0, std::nullopt},
        {"a page cut short", [](const Saved& s) { Append(s.base + ".zqf", Chunk(s.end, s.end + 100, 40)); },
         ProjectError::Damaged, 0, std::nullopt},
        {"a page that does not follow the last", [](const Saved& s) { Append(s.base + ".zqf", Chunk(4, 10, 6)); },
         ProjectError::Damaged, 0, std::nullopt},
        {"bytes after the pages that are no page", [](const Saved& s) { Append(s.base + ".zqf", Hex("41 42 43")); },
         ProjectError::Damaged, 0, std::nullopt},
        {"a page past the panel's memory",
         [](const Saved& s) { Append(s.base + ".zqf", Chunk(s.end, s.end + (1u << 20), 1u << 20)); },
         ProjectError::OutOfImage, 0, std::nullopt},
        {"zeros past any project, then a byte",
         [](const Saved& s) {
             GrowByZeros(s.base + ".zqf", kMaxProjectFileBytes);
             Append(s.base + ".zqf", Hex("01"));
         },
         ProjectError::None, 2, Note{Kind::ZeroTail, "p.zqf", 0, false}},
        // The title file.
        {"a title of 1 MB",
         [](const Saved& s) {
             std::string t = "[Title]\r\n" + std::string(1u << 20, 'T') + "\r\nAlarms\r\n";
             WriteFileAtomic(s.base + ".Til", t, nullptr);
         },
         ProjectError::None, 2, Note{Kind::TitlesCut, "p.Til", 1}},
        {"a title of 10 MB",
         [](const Saved& s) { WriteFileAtomic(s.base + ".Til", "[Title]\r\n" + std::string(10u << 20, 'T'), nullptr); },
         ProjectError::None, 2, Note{Kind::TitlesCut, "p.Til", 1}},
        {"a title of 100 MB that is zeros",
         [](const Saved& s) {
             WriteFileAtomic(s.base + ".Til", "[Title]\r\nT", nullptr);
             GrowByZeros(s.base + ".Til", 100u << 20);
         },
         ProjectError::None, 2, Note{Kind::PastTitles, "p.Til"}},
        {"12 million title lines",
         [](const Saved& s) {
             WriteFileAtomic(s.base + ".Til", "[Title]\r\nMain\r\nAlarms\r\n" + std::string(12'000'000, '\n'), nullptr);
         },
         ProjectError::None, 2, Note{Kind::PastTitles, "p.Til"}},
        {"a folder in the title file's place",
         [](const Saved& s) {
             fs::remove(s.base + ".Til");
             fs::create_directory(s.base + ".Til");
         },
         ProjectError::None, 2, Note{Kind::TitlesUnread, "p.Til", 0, true, FileFault::Folder}},
        {"a FIFO in the title file's place", [](const Saved& s) { InPlace(s.base + ".Til", nullptr); },
         ProjectError::None, 2, Note{Kind::TitlesUnread, "p.Til", 0, true, FileFault::NoPlainFile}},
        // The start-up screen file.
        {"a folder in the start-up screen file's place",
         [](const Saved& s) {
             fs::remove(s.base + ".Sta");
             fs::create_directory(s.base + ".Sta");
         },
         ProjectError::None, 2, std::nullopt, true},
        {"/dev/zero in the start-up screen file's place", [](const Saved& s) { InPlace(s.base + ".Sta", "/dev/zero"); },
         ProjectError::None, 2, std::nullopt, true},
        {"a FIFO in the project file's place", [](const Saved& s) { InPlace(s.base + ".zqf", nullptr); },
         ProjectError::CannotRead, 0, std::nullopt},
        {"8 MB of zeros after the start-up screen", [](const Saved& s) { GrowByZeros(s.base + ".Sta", 8u << 20); },
         ProjectError::None, 2, Note{Kind::ZeroTail, "p.Sta", 8388608}},
        {"bytes after the start-up screen that are no chunk",
         [](const Saved& s) { Append(s.base + ".Sta", Hex("41 42 43")); }, ProjectError::None, 2,
         Note{Kind::PastChunks, "p.Sta", 3}},
        {"a start-up screen chunk cut short after a whole one",
         [](const Saved& s) { Append(s.base + ".Sta", Chunk(0, 100, 40)); }, ProjectError::None, 2,
         Note{Kind::PastChunks, "p.Sta", 48}},
        {"a start-up screen of a huge length",
         [](const Saved& s) {
             Bytes sta(0x200, 0);
             AppendBytes(sta, Chunk(0, 0xFFFFFFF0u, 10));
             WriteFileAtomic(s.base + ".Sta", std::string(sta.begin(), sta.end()), nullptr);
         },
         ProjectError::None, 2, std::nullopt, true},
        {"a start-up screen past any panel's memory",
         [](const Saved& s) {
             Bytes sta(0x200, 0);
             AppendBytes(sta, Chunk(0, kMaxPanelAddress + 1u, kMaxPanelAddress + 1u, 1));
             WriteFileAtomic(s.base + ".Sta", std::string(sta.begin(), sta.end()), nullptr);
         },
         ProjectError::None, 2, std::nullopt, true},
        {"300,000 start-up screen chunks",
         [](const Saved& s) {
             Bytes sta(0x200, 0);
             for (int i = 0; i < 300'000; ++i)
                 AppendBytes(sta, ScreenChunk());
             WriteFileAtomic(s.base + ".Sta", std::string(sta.begin(), sta.end()), nullptr);
         },
         ProjectError::None, 2, Note{Kind::EarlierChunks, "p.Sta", 299'999 * 12}},
        {"300,000 empty start-up screen chunks before the last",
         [](const Saved& s) {
             Bytes sta(0x200, 0);
             AppendBytes(sta, ScreenChunk());
             sta.resize(sta.size() + 8 * 300'000, 0);
             AppendBytes(sta, ScreenChunk());
             WriteFileAtomic(s.base + ".Sta", std::string(sta.begin(), sta.end()), nullptr);
         },
         ProjectError::None, 2, Note{Kind::EarlierChunks, "p.Sta", 12 + 8 * 300'000}},
    };
    for (const Case& c : cases) {
        Saved s("hostile");
        c.damage(s);
        // A read that waits (on a FIFO) fails the test rather than keeping it.
        ::alarm(10);
        const Opened o = Open(s.dir, s.base);
        ::alarm(0);
        EXPECT_LT(o.took, kSecond) << c.name;
        std::printf("%s: %lld ms\n", c.name, static_cast<long long>(o.took.count()));
        EXPECT_EQ(o.r.Error, c.error) << c.name;
        if (c.error != ProjectError::None) {
            EXPECT_EQ(o.pages, 0u) << c.name;
            continue;
        }
        EXPECT_EQ(o.pages, c.pages) << c.name;
        if (c.leftOut)
            EXPECT_TRUE(Holds(o.r.LeftOut, *c.leftOut)) << c.name << ": " << Listed(o.r.LeftOut);
        else
            EXPECT_TRUE(o.r.LeftOut.empty()) << c.name << ": " << Listed(o.r.LeftOut);
        EXPECT_EQ(o.r.StartScreenProblem.Failed(), c.startScreenLost)
            << c.name << ": " << ProjectErrorName(o.r.StartScreenProblem.Error);
        EXPECT_EQ(o.startScreen.empty(), c.startScreenLost) << c.name;
    }
}

// A start-up screen file that reads not at all and a title file that is none (or does not read)
// stay where they lie through saves of the project, their bytes go with a save under another name
// when they were read whole, and a start-up screen or a title the user gives replaces them.
TEST(HostileFiles, ASideFileThatDoesNotReadIsKeptThroughSavesUntilChanged)
{
    const std::string noise = "\x01\xff" + std::string(698, '\x5a');
    struct Case {
        const char* name;
        const char* ext;
        std::function<void(const std::string& path)> damage;
        bool whole; // its bytes go with a save under another name
    };
    const Case cases[] = {
        {"a start-up screen file of 700 bytes of noise", ".Sta",
         [&](const std::string& p) { WriteFileAtomic(p, noise, nullptr); }, true},
        {"a folder in the start-up screen file's place", ".Sta",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directory(p);
         },
         false},
        {"a title file of noise", ".Til", [&](const std::string& p) { WriteFileAtomic(p, noise, nullptr); }, true},
        {"a FIFO in the title file's place", ".Til", [](const std::string& p) { InPlace(p, nullptr); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved s("hostile_kept");
        const std::string side = s.base + c.ext;
        c.damage(side);
        Prj q(s.dir.Path());
        // A save that waits on the FIFO fails the test rather than keeping it.
        ::alarm(10);
        ASSERT_EQ(ReadProjectFiles(q.doc, s.base, q.core.get(), HeaderDecoders{}).Error, ProjectError::None);
        const bool titles = std::string(c.ext) == ".Til";
        EXPECT_EQ(q.doc.PgDataList.front()->Title.empty(), titles);
        EXPECT_EQ(q.doc.StartScreenData->Data.empty(), !titles);
        const auto save = [&](const std::string& base) {
            EXPECT_TRUE(BuildPageImage(q.doc));
            const WriteOutcome w = WriteProjectFiles(q.doc, base, ProjectFileExtras{});
            EXPECT_EQ(w.Error, ProjectError::None) << w.File;
        };
        // Saved where it was read: left where it lies, whatever lies there.
        save(s.base);
        if (c.whole) {
            EXPECT_TRUE(test::FileBytes(side) == Bytes(noise.begin(), noise.end()));
        } else {
            EXPECT_EQ(WhatLiesAt(side), titles ? PathKind::NoPlainFile : PathKind::Folder);
        }
        // Saved under another name: its bytes when it was read whole, else what the project holds.
        const std::string other = s.dir / "other";
        save(other);
        if (c.whole) {
            EXPECT_TRUE(test::FileBytes(other + c.ext) == Bytes(noise.begin(), noise.end()));
        } else if (titles) {
            EXPECT_EQ(test::FileBytes(other + ".Til"), Hex("5b 54 69 74 6c 65 5d 0d 0a 0d 0a 0d 0a"));
        } else {
            EXPECT_FALSE(SomethingAt(other + ".Sta"));
        }
        ::alarm(0);
        // Changed by the user: written as the project holds it, and no longer kept.
        if (titles)
            q.doc.PgDataList.front()->Title = "Main";
        else
            q.doc.StartScreenData->Data = Hex("04 05 06");
        fs::remove_all(side);
        save(s.base);
        if (titles) {
            EXPECT_EQ(test::FileBytes(side), Hex("5b 54 69 74 6c 65 5d 0d 0a 4d 61 69 6e 0d 0a 0d 0a"));
        } else {
            EXPECT_EQ(test::FileBytes(side).size(), 0x200u + 8u + 3u);
        }
        EXPECT_FALSE(q.doc.KeptTitles.Held());
        EXPECT_FALSE(q.doc.KeptStartScreen.Held());
    }
}

// A new project's empty image header and empty page are zero bytes, as is what grew the file:
// the pages are read up to what the panel's page table holds, the rest is left out.
TEST(HostileFiles, ZerosAfterAnEmptyPageAreReadNoFurtherThanThePanelHasPages)
{
    PrjDir dir("hostile_empty");
    Prj p(dir.Path());
    p.AddPage(0);
    ASSERT_TRUE(BuildPageImage(p.doc));
    const std::string base = dir / "p";
    ASSERT_EQ(WriteProjectFiles(p.doc, base, ProjectFileExtras{}).Error, ProjectError::None);
    GrowByZeros(base + ".zqf", 8u << 20);
    const Opened o = Open(dir, base);
    EXPECT_LT(o.took, kSecond);
    ASSERT_EQ(o.r.Error, ProjectError::None);
    EXPECT_EQ(o.pages, ModelPageLimit(p.doc));
    EXPECT_LT(o.pages, 1000u);
    ASSERT_EQ(o.r.LeftOut.size(), 1u);
    EXPECT_TRUE(Holds(o.r.LeftOut, Note{Kind::ZeroTail, "p.zqf"})) << Listed(o.r.LeftOut);
}

// A save record the program did not write, or whose temporary does not hold what it wrote, is
// never carried out: the good project files stay byte for byte, the files open as they are
// and the record is said. It goes; the temporaries it names stay as they lie, as no write of
// the program made them. Every save replaces the project file and
// removes no file but the start-up screen's: a record of removals alone, or one that replaces
// another file or removes the title file, is none of ours, even with temporaries that match.
TEST(HostileFiles, ADamagedSaveRecordIsSaidAndNotCarriedOut)
{
    using Said = SaveRecordProblem::Kind;
    // 700 bytes of noise in the temporary a record names.
    const auto forged = [](const std::string& head, const std::string& fields) {
        return [=](const std::string& intent) {
            const std::string base = intent.substr(0, intent.size() - std::string(".saving").size());
            std::string noise(700, '\0');
            std::uint32_t x = 12345;
            for (char& ch : noise)
                ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
            WriteFileAtomic(base + ".zqf.tmpAAAAAA", noise, nullptr);
            WriteFileAtomic(intent, head + "\nW p.zqf.tmpAAAAAA\tp.zqf" + fields + "\nEND\n", nullptr);
        };
    };
    // A record of the lines given, the temporary of a file it replaces holding that file's bytes
    // as they are, so that length and checksum match.
    const auto matching = [](const std::string& lines) {
        return [=](const std::string& intent) {
            const std::string base = intent.substr(0, intent.size() - std::string(".saving").size());
            std::string text = "KESTROVA SAVE 2\n";
            for (std::string_view rest = lines; !rest.empty();) {
                const std::string line(rest.substr(0, rest.find('\n')));
                rest.remove_prefix(std::min(rest.size(), line.size() + 1));
                if (line.rfind("W ", 0) == 0) {
                    const std::string file = line.substr(2);
                    const Bytes bytes = test::FileBytes(base + file.substr(1));
                    char crc[9];
                    std::snprintf(crc, sizeof crc, "%08lx", ::crc32_z(0, bytes.data(), bytes.size()));
                    WriteFileAtomic(base + file.substr(1) + ".tmpAAAAAA", std::string(bytes.begin(), bytes.end()),
                                    nullptr);
                    text +=
                        "W " + file + ".tmpAAAAAA\t" + file + "\t" + std::to_string(bytes.size()) + "\t" + crc + "\n";
                } else {
                    text += line + "\n";
                }
            }
            WriteFileAtomic(intent, text + "END\n", nullptr);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& intent)> make;
        Said said = Said::Damaged;
    };
    const Case cases[] = {
        {"removals of every file", matching("R p.zqf\nR p.Til\nR p.Sta")},
        {"removals of the title and start-up screen files", matching("R p.Til\nR p.Sta")},
        {"the title file replaced, the project file not", matching("W p.Til")},
        {"the start-up screen file replaced and the title file removed", matching("W p.Sta\nR p.Til")},
        {"the project file replaced and the title file removed", matching("W p.zqf\nR p.Til")},
        {"a hundred megabytes of lines",
         [](const std::string& intent) {
             std::string t = "KESTROVA SAVE 2\n";
             for (int i = 0; i < 1'000'000; ++i)
                 t += "R p.Sta\n";
             t += "END\n";
             WriteFileAtomic(intent, t, nullptr);
             GrowByZeros(intent, 88u << 20);
         }},
        {"a file removed twice",
         [](const std::string& intent) {
             WriteFileAtomic(intent, "KESTROVA SAVE 2\nR p.Sta\nR p.Sta\nEND\n", nullptr);
         }},
        {"cut short",
         [](const std::string& intent) { WriteFileAtomic(intent, "KESTROVA SAVE 2\nR p.Sta\n", nullptr); }},
        {"a name outside the save",
         [](const std::string& intent) { WriteFileAtomic(intent, "KESTROVA SAVE 2\nR ../p.Sta\nEND\n", nullptr); }},
        {"a temporary of 700 random bytes, by an earlier version's record", forged("KESTROVA SAVE 1", ""),
         Said::NotMatching},
        {"a temporary of 700 random bytes, not of the record's length", forged("KESTROVA SAVE 2", "\t699\t01234567"),
         Said::NotMatching},
        {"a temporary of 700 random bytes, not of the record's checksum", forged("KESTROVA SAVE 2", "\t700\t01234567"),
         Said::NotMatching},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved s("hostile_intent");
        const Bytes zqf = test::FileBytes(s.base + ".zqf");
        const Bytes til = test::FileBytes(s.base + ".Til");
        const Bytes sta = test::FileBytes(s.base + ".Sta");
        c.make(SaveIntentPath(s.base));
        std::vector<std::pair<std::string, Bytes>> temps;
        for (const char* ext : {".zqf", ".Til", ".Sta"})
            if (SomethingAt(s.base + ext + ".tmpAAAAAA"))
                temps.emplace_back(s.base + ext + ".tmpAAAAAA", test::FileBytes(s.base + ext + ".tmpAAAAAA"));
        const Opened o = Open(s.dir, s.base);
        EXPECT_LT(o.took, kSecond);
        EXPECT_EQ(o.r.Error, ProjectError::None);
        EXPECT_EQ(o.r.IntentProblem.What, c.said);
        EXPECT_EQ(o.r.IntentProblem.Path, SaveIntentPath(s.base));
        EXPECT_EQ(test::FileBytes(s.base + ".zqf"), zqf);
        EXPECT_EQ(test::FileBytes(s.base + ".Til"), til);
        EXPECT_EQ(test::FileBytes(s.base + ".Sta"), sta);
        EXPECT_EQ(o.pages, 2u);
        EXPECT_EQ(o.titles, "Main|Alarms|");
        EXPECT_EQ(o.startScreen, Hex("00 05 00 07 01 02 03"));
        EXPECT_FALSE(FileExists(SaveIntentPath(s.base)));
        for (const auto& [path, bytes] : temps)
            EXPECT_EQ(test::FileBytes(path), bytes) << path;
    }
}

// The user menu: counts, lengths and zeros are bounded by the reader, the screens by what the
// model's main-menu area holds, and a screen whose records do not read is found.
TEST(HostileFiles, UserMenuFilesAreBoundedByTheirReaderAndTheModelsArea)
{
    PrjDir dir("hostile_menu");
    Prj p(dir.Path(), 87, 0);
    const auto menuOf = [](std::size_t screens, std::size_t bytes) {
        ProjectDoc doc;
        doc.MachineId = 87;
        for (std::size_t i = 0; i < screens; ++i) {
            doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
            doc.ImagePgDataList.back()->Data.assign(bytes, 0);
        }
        return EncodeUserMenuFile(doc, UserMenuPort{});
    };
    // One screen of 10 bytes, then empty screens, whose chunks are {10, 10}.
    const auto afterOne = [&](std::size_t empty) {
        Bytes f = menuOf(1, 10);
        for (std::size_t i = 0; i < empty; ++i)
            AppendBytes(f, Chunk(10, 10));
        return f;
    };
    const auto grown = [](Bytes f, std::size_t zeros) {
        f.resize(f.size() + zeros, 0);
        return f;
    };
    struct Case {
        const char* name;
        Bytes file;
        ProjectError parse;
        ProjectError check;
        std::size_t tail; // zero bytes left out
    };
    const Case cases[] = {
        {"18 empty screens, all the area holds", menuOf(18, 0), ProjectError::None, ProjectError::None, 0},
        {"19 empty screens", menuOf(19, 0), ProjectError::None, ProjectError::TooManyScreens, 0},
        {"10,000 empty screens", menuOf(10000, 0), ProjectError::None, ProjectError::TooManyScreens,
         8 * (10000 - kMaxUserMenuScreens)},
        {"200,000 empty chunks", grown(menuOf(0, 0), 8 * 200000), ProjectError::None, ProjectError::TooManyScreens,
         8 * (200000 - kMaxUserMenuScreens)},
        {"a screen, then 5,000 empty ones", afterOne(5000), ProjectError::TooManyScreens, ProjectError::None, 0},
        {"screens whose records pass the area", menuOf(2, 20000), ProjectError::None, ProjectError::TooManyScreens, 0},
        {"8 MB of zeros after a screen", grown(menuOf(1, 10), 8u << 20), ProjectError::None, ProjectError::None,
         8u << 20},
    };
    for (const Case& c : cases) {
        const test::CpuStopwatch cpu;
        ParsedUserMenu m;
        EXPECT_EQ(ParseUserMenuFile(c.file, m), c.parse) << c.name;
        if (c.parse == ProjectError::None) {
            EXPECT_EQ(CheckUserMenu(m, p.doc, p.core->PanelWidth, p.core->PanelHeight), c.check) << c.name;
            EXPECT_EQ(c.file.size() - m.TailAt, c.tail) << c.name;
        }
        EXPECT_LT(cpu.Elapsed(), kSecond) << c.name;
    }

    // Controllers: one the lists hold, an unknown one, a keypad type (which draws no screens).
    EXPECT_TRUE(UserMenuMachine(*p.core, 87));
    EXPECT_FALSE(UserMenuMachine(*p.core, 32767));
    EXPECT_FALSE(UserMenuMachine(*p.core, -1));
    EXPECT_FALSE(UserMenuMachine(*p.core, 95));
}

TEST(HostileFiles, AUserMenuScreenThatDoesNotReadIsFound)
{
    test::PageFixture f;
    // A static text record head: tag 1, then its length.
    const auto head = [](std::uint16_t length) {
        Bytes h;
        AppendU16be(h, 1);
        AppendU16be(h, length);
        return h;
    };
    struct Case {
        const char* name;
        Bytes screen;
        DecodeError error;
    };
    const Case cases[] = {
        {"an empty screen", {}, DecodeError::None},
        {"a record of length zero", test::Cat(head(0), Bytes(20, 0)), DecodeError::ZeroLength},
        {"a record cut short", test::Cat(head(200), Bytes(20, 0)), DecodeError::LengthPastEnd},
        {"a record head cut short", Hex("00 01"), DecodeError::ShortHead},
    };
    for (const Case& c : cases) {
        ParsedUserMenu m;
        m.Screens = {Bytes{}, c.screen};
        const ScreenRead r = FirstUnreadScreen(m, *f.env);
        if (c.error == DecodeError::None) {
            EXPECT_EQ(r.Screen, 2u) << c.name;
        } else {
            EXPECT_EQ(r.Screen, 1u) << c.name;
            EXPECT_EQ(r.Read.Error, c.error) << c.name;
        }
    }
}

} // namespace
} // namespace kes
