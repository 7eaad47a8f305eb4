// The simulator file (system block with the version, model and image length, the big-endian
// offset table, the image) and the user menu file (head, the empty chunk, one chunk per
// screen), with the shipped user menu files among the files the reader accepts.
#include "app/comm/simfile.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "pgrectest.h"
#include "prjtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kes {
namespace {

using test::FileBytes;
using test::Prj;
using test::PrjDir;
using test::ToHex;

// Reads the big-endian 32-bit word at off; each caller first asserts the file's size, so the
// offsets it passes lie inside f.
std::uint32_t Be32(const Bytes& b, std::size_t off) { return *GetU32be(b, off); }

// A 40-byte header: two system jumps, bit (18) and word (22).
void FortyByteHeader(ProjectDoc& doc)
{
    PgJmpRec bit;
    bit.Ref.DevAddrCode = 0x100;
    PgJmpRec word;
    word.Ref.DevAddrCode = 0x200;
    // Only Kind sets this jump apart from the bit jump, and the two together make the 18 + 22 = 40
    // header bytes.
    word.Kind = 0x10;
    doc.SysPgJumps = {bit, word};
}

TEST(SimFile, LayoutAfterTheSystemBlock)
{
    struct Case {
        std::uint32_t fw;
        std::size_t block;
    };
    // Firmware 99 puts the offset table after an 88-byte system block and 100 after a 130-byte
    // one; everything after the table is laid out the same for both.
    for (const Case c : {Case{99, 88}, Case{100, 130}}) {
        Prj p(std::string(KES_BIN_DIR) + "/");
        FortyByteHeader(p.doc);
        p.AddPage(100);
        p.AddPage(60);
        p.doc.PanelFwVer = c.fw;
        p.doc.PanelModelIndex = 1;
        ASSERT_TRUE(BuildPageImage(p.doc));
        const Bytes f = BuildSimFile(p.doc, false);
        const std::size_t s = c.block;
        // The 16 bytes are four big-endian offsets (header, two pages, end), and the 200 bytes are
        // the image: a 40-byte header, then pages of 100 and 60.
        ASSERT_EQ(f.size(), s + 16 + 200) << c.fw;
        // The last four bytes, 00 00 00 C8, give the image length of 200 in big-endian order.
        EXPECT_EQ(ToHex(ByteSpan(f.data() + 10, 8)), "00 78 00 01 00 00 00 C8") << c.fw;
        EXPECT_EQ(*GetU16le(f, 0), 3) << "page count + 1, little-endian";
        EXPECT_EQ(*GetU16be(f, 4), 3) << "machine id, big-endian";
        // The offsets run as sums: the header at 0, page one at 40, page two at 40 + 100 = 140,
        // and the end at 140 + 60 = 200.
        EXPECT_EQ(Be32(f, s), 0u);
        EXPECT_EQ(Be32(f, s + 4), 40u);
        EXPECT_EQ(Be32(f, s + 8), 140u);
        EXPECT_EQ(Be32(f, s + 12), 200u);
        EXPECT_TRUE(std::equal(f.begin() + s + 16, f.end(), p.doc.MemImage.begin()));
    }
}

TEST(SimFile, NoPagesAndKeypadTypes)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    FortyByteHeader(p.doc);
    ASSERT_TRUE(BuildPageImage(p.doc));
    Bytes f = BuildSimFile(p.doc, false);
    // With no pages, the table keeps only its 0 entry (4 bytes), followed by the 40-byte header.
    ASSERT_EQ(f.size(), 88u + 4 + 40);
    EXPECT_EQ(Be32(f, 88), 0u);

    Prj k(std::string(KES_BIN_DIR) + "/", 95);
    ASSERT_TRUE(BuildPageImage(k.doc));
    f = BuildSimFile(k.doc, false);
    // This project has two table entries (8 bytes) and a 24-byte image; the entry at 92 is the
    // end, 24.
    ASSERT_EQ(f.size(), 88u + 8 + 24);
    EXPECT_EQ(Be32(f, 92), 24u);
    EXPECT_EQ(*GetU16be(f, 88 + 8), 1011);
}

TEST(SimFile, WrittenWholeAndRefusedWhenAPageIsLost)
{
    PrjDir dir("sim");
    Prj p(dir.Path());
    p.AddPage(10);
    {
        // Filling the target with 5000 bytes first shows that the write replaces the whole file,
        // because only 88 + 12 + 10 bytes remain afterward.
        std::ofstream(dir / "p.sim", std::ios::binary) << std::string(5000, 'x');
    }
    DocOps ops(p.doc);
    ASSERT_TRUE(WriteSimFile(ops, dir / "p.sim", false, nullptr));
    EXPECT_EQ(FileBytes(dir / "p.sim").size(), 88u + 12 + 10);

    // An object-data area of 5 bytes can not hold the 10-byte page, so once the image is rebuilt
    // the write must be refused.
    p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 5;
    ResetMemoryImage(p.doc);
    EXPECT_FALSE(WriteSimFile(ops, dir / "p.sim", false, nullptr));
}

TEST(UserMenu, PathsPerPanelFamily)
{
    EXPECT_EQ(UserMenuPath("/app/", 0), "/app/UserMenu/ZQ04/UserMenu.Men");
    EXPECT_EQ(UserMenuPath("/app/", 1), "/app/UserMenu/ZQ02/UserMenu.Men");
    // Panel families 0 and 1 each have a user menu file; index 2 gets an empty path.
    EXPECT_EQ(UserMenuPath("/app/", 2), "");
}

// Three screens of a 128 x 64 panel take 3072 bytes: 0x1000..0x1BFF holds them, one byte
// less does not; nor does an area smaller than the screens' stored streams.
TEST(UserMenu, ScreensAgainstTheMainMenuArea)
{
    struct Case {
        const char* name;
        std::int32_t end;
        std::size_t screenBytes;
        bool fits;
    };
    const Case cases[] = {
        {"exactly full", 0x1BFF, 100, true},
        {"one byte short", 0x1BFE, 100, false},
        {"streams longer than the area", 0x1BFF, 1100, false},
    };
    for (const Case& c : cases) {
        ProjectDoc doc;
        doc.MainMenuAddr = 0x1000;
        doc.MainMenuEnd = c.end;
        for (int i = 0; i < 3; ++i) {
            doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
            doc.ImagePgDataList.back()->Data.assign(c.screenBytes, 1);
        }
        EXPECT_EQ(UserMenuFits(doc, 128, 64), c.fits) << c.name;
    }
}

TEST(UserMenu, FileAndOffsets)
{
    ProjectDoc doc;
    doc.MachineId = 3;
    doc.PanelModelIndex = 1;
    Bytes f = EncodeUserMenuFile(doc, UserMenuPort{});
    // A document with no screens still gives the 512-byte head plus the 8-byte empty chunk, and it
    // records no offsets.
    EXPECT_EQ(f.size(), 520u);
    EXPECT_TRUE(doc.UserMenuOffsetList.empty());
    EXPECT_EQ(ToHex(ByteSpan(f.data(), 17)), "03 00 01 00 78 00 00 00 01 01 80 25 00 00 02 01 07");

    for (std::size_t n : {5u, 3u}) {
        doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        doc.ImagePgDataList.back()->Data.assign(n, static_cast<std::uint8_t>(n));
    }
    f = EncodeUserMenuFile(doc, UserMenuPort{});
    // The offsets are running totals of the screen lengths: 0, then 0 + 5, then 5 + 3.
    EXPECT_EQ(doc.UserMenuOffsetList, (std::vector<std::string>{"0", "5", "8"}));
    // After the empty chunk's 8 zero bytes, each chunk holds a little-endian start and end
    // followed by its data: 0 and 5 with five bytes (13 in all), then 5 and 8 with three bytes
    // (11).
    EXPECT_EQ(ToHex(ByteSpan(f.data() + 512, 8 + 13 + 11)),
              "00 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00 05 05 05 05 05 05 00 00 00 08 00 00 00 03 03 03");
    ParsedUserMenu m;
    ASSERT_EQ(ParseUserMenuFile(f, m), ProjectError::None);
    ASSERT_EQ(m.Screens.size(), 2u);
    // The parser drops the leading empty chunk, so two screens remain, and the second holds the
    // three bytes of value 3.
    EXPECT_EQ(m.Screens[1], Bytes(3, 3));
}

TEST(UserMenu, DamagedFiles)
{
    ProjectDoc doc;
    doc.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
    doc.ImagePgDataList.back()->Data.assign(5, 1);
    const Bytes good = EncodeUserMenuFile(doc, UserMenuPort{});
    const auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    Bytes noEmpty = good;
    noEmpty[512] = 1;
    Bytes backwards = good;
    PutU32le(backwards, 520, 9);
    // The head ends at 512 and the empty chunk at 520, so 526 falls inside the next chunk's 8-byte
    // head and 532 leaves 4 of its 5 data bytes; the value 9 at 520 becomes the start, above the
    // end of 5.
    const std::pair<const char*, Bytes> cases[] = {
        {"shorter than the head", cut(100)}, {"cut in a chunk head", cut(526)}, {"cut in a chunk", cut(532)},
        {"no empty chunk first", noEmpty},   {"end below start", backwards},
    };
    for (const auto& [name, bytes] : cases) {
        ParsedUserMenu m;
        EXPECT_NE(ParseUserMenuFile(bytes, m), ProjectError::None) << name;
    }
}

// The files shipped beside the program (tools/gen-user-menus writes them): each reads whole as
// its family's, with screens, and opens with the head the writer gives.
TEST(UserMenu, ShippedFiles)
{
    for (int model : {0, 1}) {
        ProjectDoc doc;
        doc.PanelModelIndex = static_cast<std::int16_t>(model);
        // With no screens, the encoder writes only the head and the empty chunk, and this must
        // open every shipped file, which must also be longer.
        const Bytes head = EncodeUserMenuFile(doc, UserMenuPort{});
        const std::string rel = UserMenuPath("", model);
        const Bytes shipped = FileBytes(std::string(KES_BIN_DIR) + "/" + rel);
        ASSERT_GT(shipped.size(), head.size()) << rel;
        EXPECT_TRUE(std::equal(head.begin(), head.end(), shipped.begin())) << rel;
        ParsedUserMenu m;
        EXPECT_EQ(ParseUserMenuFile(shipped, m), ProjectError::None) << rel;
        EXPECT_EQ(m.PanelModelIndex, model);
        EXPECT_FALSE(m.Screens.empty()) << rel;
    }
}

} // namespace
} // namespace kes
