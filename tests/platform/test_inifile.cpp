// INI files must read like the Windows profile functions: case-blind names, trimmed
// values, first key wins, CR LF and LF alike, and integer defaults for anything odd. A file
// past the reader's bounds of sections and lines costs no more than a glance and is never
// replaced by what was made without it.
#include "platform/fileio.h"
#include "platform/inifile.h"

#include "cputime.h"
#include "fileerrorout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using kes::TIniFile;

namespace {

TIniFile FromText(const std::string& text)
{
    TIniFile ini("/nonexistent/dir/x.ini");
    ini.SetText(text);
    return ini;
}

} // namespace

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    TIniFile ini = FromText("; comment\r\n[Main]\r\nCount = 12 \r\nname=\"quoted text\"\r\nCOUNT=99\n"
                            "Hex=0x1F\nDollar=$10\nBad=12a\nNeg=-5\n[other]\nflag=1\n");
    EXPECT_EQ(ini.ReadInteger("main", "count", 0), 12); // first of two equal keys
    EXPECT_EQ(ini.ReadString("MAIN", "Name", ""), "quoted text");
    EXPECT_EQ(ini.ReadInteger("Main", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Main", "Dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Main", "Bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Neg", 0), -5);
    EXPECT_EQ(ini.ReadInteger("Main", "Missing", 3), 3);
    EXPECT_EQ(ini.ReadInteger("Nowhere", "Count", 4), 4);
    EXPECT_TRUE(ini.ReadBool("Other", "Flag", false));
    EXPECT_FALSE(ini.ReadBool("Other", "Missing", false));
    EXPECT_EQ(ini.ReadSection("Main").size(), 7u);
    EXPECT_TRUE(ini.SectionExists("OTHER"));
}

TEST(IniFile, WritesAndReadsBack)
{
    auto dir = std::filesystem::temp_directory_path() / "kes_ini_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "a.ini").string();
    std::remove(path.c_str());
    {
        TIniFile ini(path);
        EXPECT_FALSE(ini.Loaded());
        ini.WriteString("Bar", "Visible", "1");
        ini.WriteInteger("Bar", "Left", -20);
        ini.WriteBool("Other", "Float", false);
        ASSERT_TRUE(ini.UpdateFile()) << ini.LastError();
    }
    TIniFile again(path);
    EXPECT_TRUE(again.Loaded());
    EXPECT_EQ(again.ReadInteger("bar", "left", 0), -20);
    EXPECT_FALSE(again.ReadBool("Other", "Float", true));
    std::filesystem::remove_all(dir);
}

TEST(IniFile, FailedWriteIsReported)
{
    TIniFile ini("/nonexistent/dir/x.ini");
    ini.WriteString("A", "B", "C");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.LastError().Failed());
    EXPECT_EQ(ini.LastError().Path, "/nonexistent/dir/x.ini");
}

// A message file of a million sections or keys would cost seconds and hundreds of megabytes to
// index: as text handed in it is refused at the reader's bound it passes, as a file (some 16 MB)
// at the size bound before it is read, each within a second of CPU time under the sanitizers,
// and a write leaves the file as it is. A text at the bounds is read.
TEST(IniFile, AMillionSectionsOrKeysAreRefusedAtTheirBound)
{
    using kes::FileFault;
    const auto repeat = [](std::string head, const char* line, std::size_t n) {
        head.reserve(head.size() + n * 16);
        for (std::size_t i = 0; i < n; ++i) {
            head += line;
            head += std::to_string(i) + (*line == '[' ? "]\r\n" : "=text\r\n");
        }
        return head;
    };
    const struct {
        const char* name;
        std::string text;
        FileFault fault; // System: read
        std::size_t bound;
    } cases[] = {
        {"a million sections", repeat("", "[S", 1'000'000), FileFault::TooManySections, kes::kMaxIniSections},
        {"a million keys", repeat("[Message]\r\n", "M", 1'000'000), FileFault::TooManyLines, kes::kMaxIniLines},
        {"blank lines up to the size bound", std::string(kes::kMaxIniBytes - 1, '\n'), FileFault::TooManyLines,
         kes::kMaxIniLines},
        {"sections at the bound", repeat("", "[S", kes::kMaxIniSections), FileFault::System, 0},
        {"lines at the bound", repeat("[Message]\r\n", "M", kes::kMaxIniLines - 1), FileFault::System, 0},
    };
    const auto dir = std::filesystem::temp_directory_path() / "kes_ini_bounds";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "MultiLanEng.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool read = c.fault == FileFault::System;
        {
            const kes::test::CpuStopwatch cpu;
            TIniFile text("");
            EXPECT_EQ(text.SetText(c.text), read);
            EXPECT_LT(cpu.Elapsed().count(), 1000) << "ms of CPU time";
            if (!read) {
                EXPECT_EQ(text.LoadError().Fault, c.fault);
                EXPECT_EQ(text.LoadError().Limit, c.bound);
                EXPECT_TRUE(text.ReadSections().empty()) << "nothing of a refused text is taken";
            }
        }
        // A file past the size bound is refused unread.
        const bool tooLarge = c.text.size() > kes::kMaxIniBytes;
        const FileFault fault = tooLarge ? FileFault::TooLarge : c.fault;
        ASSERT_TRUE(kes::WriteFileAtomic(path, c.text, nullptr));
        const kes::test::CpuStopwatch cpu;
        TIniFile ini(path);
        EXPECT_LT(cpu.Elapsed().count(), 1000) << "ms of CPU time";
        if (read && !tooLarge) {
            EXPECT_TRUE(ini.Loaded());
            EXPECT_FALSE(ini.LoadError().Failed()) << ini.LoadError();
            continue;
        }
        EXPECT_FALSE(ini.Loaded());
        EXPECT_EQ(ini.LoadError().Op, kes::FileOp::Read);
        EXPECT_EQ(ini.LoadError().Fault, fault);
        EXPECT_EQ(ini.LoadError().Limit, tooLarge ? kes::kMaxIniBytes : c.bound);
        EXPECT_EQ(ini.LoadError().Path, path);
        EXPECT_TRUE(ini.ReadSections().empty()) << "nothing of a refused file is taken";
        ini.WriteString("Message", "M0", "x");
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_EQ(ini.LastError().Fault, fault);
        std::string after;
        ASSERT_TRUE(kes::ReadFileText(path, 1u << 30, after, nullptr));
        EXPECT_TRUE(after == c.text) << "the file is kept as it was";
    }
    std::filesystem::remove_all(dir);
}

TEST(FileIo, SplitLinesAcceptsCrLfAndLf)
{
    auto lines = kes::SplitLines("a\r\nb\nc\r\n\nlast");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "last");
}
