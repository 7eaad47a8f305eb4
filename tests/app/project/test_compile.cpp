// The panel memory image: header sections first, in their fixed order and layout, then the
// pages back to back with each start and the end in the offset list; nothing is written past
// the memory area, a page that does not fit is refused with message 26, and the header reads
// back into the same system records.
#include "pgrectest.h"
#include "prjtest.h"

#include "app/project/docops.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kes {
namespace {

using test::Prj;
using test::Tags;

// The program around the document: the messages it shows, and what storing the open page does.
struct MsgLog : DocHost {
    explicit MsgLog(ProjectDoc& doc) : doc_(doc) { doc.SetHost(this); }
    ~MsgLog() override { doc_.SetHost(nullptr); }
    bool StoreActivePage() override
    {
        if (storePage)
            storePage();
        return true;
    }
    bool StoreStartScreen() override { return true; }
    bool StoreOpenWindows(StoreTelling) override
    {
        if (storeWindows)
            storeWindows();
        return windowsStore;
    }
    void ShowMsg(int n) override { shown.push_back(n); }
    Editing EditMode() const override { return mode; }
    void SetEditMode(Editing m) override { mode = m; }

    std::vector<int> shown;
    Editing mode = Editing::Pages;
    std::function<void()> storePage;
    std::function<void()> storeWindows;
    bool windowsStore = true; // what storing every open window answers

private:
    ProjectDoc& doc_;
};

DevRefHead Ref(std::int32_t code, std::uint8_t linkFlag = 0)
{
    DevRefHead r;
    r.DevAddrCode = code;
    r.LinkFlag = linkFlag;
    r.Station = 3;
    r.LinkIndex = 1;
    r.BitIndex = 5;
    return r;
}

// A jump of bit kind (18 bytes) and one of word kind (22 bytes): a 40-byte header.
void FortyByteHeader(ProjectDoc& doc)
{
    PgJmpRec bit;
    bit.Ref = Ref(0x100);
    bit.Kind = 0;
    bit.TargetPage = 2;
    PgJmpRec word;
    word.Ref = Ref(0x200);
    word.Kind = 0x10;
    word.CompareValue = 7;
    doc.SysPgJumps = {bit, word};
}

TEST(MemImage, HeaderThenPagesBackToBack)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    FortyByteHeader(p.doc);
    p.AddPage(100);
    p.AddPage(200);
    p.AddPage(50);
    ResetMemoryImage(p.doc);
    ASSERT_TRUE(BuildPageImage(p.doc));

    EXPECT_EQ(p.doc.ImageHeaderLen, 40);
    EXPECT_EQ(p.doc.OffsetList, (std::vector<std::string>{"40", "140", "340", "390"}));
    EXPECT_EQ(p.doc.MemImageLen, 390);
    EXPECT_EQ(p.doc.MemImage.size(), std::size_t(0x40000 - 0x18000));
    EXPECT_EQ((Tags(ByteSpan(p.doc.MemImage.data(), 40))), (std::vector<std::pair<int, int>>{{1000, 18}, {1000, 22}}));
    const std::size_t starts[] = {40, 140, 340};
    for (std::size_t k = 0; k < 3; ++k) {
        const Bytes& d = p.doc.PgDataList[k]->Data;
        EXPECT_TRUE(std::equal(d.begin(), d.end(), p.doc.MemImage.begin() + starts[k])) << "page " << k;
    }
    for (std::size_t i = 390; i < p.doc.MemImage.size(); ++i)
        ASSERT_EQ(p.doc.MemImage[i], 0xFF) << "byte " << i;
    EXPECT_TRUE(ImageHoldsEveryPage(p.doc));
}

TEST(MemImage, NoPagesLeavesTheOffsetListEmpty)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    FortyByteHeader(p.doc);
    ASSERT_TRUE(BuildPageImage(p.doc));
    EXPECT_TRUE(p.doc.OffsetList.empty());
    EXPECT_EQ(p.doc.MemImageLen, 40);
}

TEST(MemImage, KeypadTypesHoldOnlyTheKeySetting)
{
    for (std::int16_t id : {95, 99}) {
        Prj p(std::string(KES_BIN_DIR) + "/", id);
        p.doc.KeySetRec.CommAddr = 9;
        ASSERT_TRUE(BuildPageImage(p.doc));
        EXPECT_EQ(p.doc.OffsetList, std::vector<std::string>{"24"});
        EXPECT_EQ(p.doc.MemImageLen, 24);
        EXPECT_EQ(test::ToHex(ByteSpan(p.doc.MemImage.data(), 8)), "03 F3 00 18 09 00 02 03");
        EXPECT_EQ(p.doc.MemImage[8], '0');
        EXPECT_EQ(p.doc.MemImage[23], '?');
    }
}

// The area's end is exclusive: a page ending on it fits, one byte more is refused and the
// list ends with the last page that fitted.
TEST(MemImage, PagesAgainstTheAreaEnd)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> pages;
        bool ok;
        std::vector<std::string> offsets;
    };
    const Case cases[] = {
        {"ends on the area end", {300, 200}, true, {"0", "300", "500"}},
        {"one byte over", {300, 201}, false, {"0", "300"}},
        {"first page too big", {501}, false, {"0"}},
    };
    for (const Case& c : cases) {
        Prj p(std::string(KES_BIN_DIR) + "/");
        MsgLog log(p.doc);
        p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 500;
        for (std::size_t n : c.pages)
            p.AddPage(n);
        ResetMemoryImage(p.doc);
        EXPECT_EQ(BuildPageImage(p.doc), c.ok) << c.name;
        EXPECT_EQ(p.doc.OffsetList, c.offsets) << c.name;
        EXPECT_EQ(log.shown, c.ok ? std::vector<int>{} : std::vector<int>{26}) << c.name;
        EXPECT_EQ(ImageHoldsEveryPage(p.doc), c.ok) << c.name;
    }
}

// A buffer smaller than the object data area (user-menu editing) is never written past.
TEST(MemImage, NeverWritesPastTheBuffer)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    MsgLog log(p.doc);
    log.mode = kes::Editing::UserMenu;
    p.doc.MainMenuEnd = p.doc.MainMenuAddr + 100;
    ResetMemoryImage(p.doc);
    ASSERT_EQ(p.doc.MemImage.size(), 100u);
    p.AddPage(60);
    p.AddPage(60);
    EXPECT_FALSE(BuildPageImage(p.doc));
    EXPECT_EQ(p.doc.OffsetList, (std::vector<std::string>{"0", "60"}));
    EXPECT_EQ(log.shown, std::vector<int>{26});
}

// The object data area grew after the buffer was sized for it (a transfer took the panel's
// memory map): the builds hold what the area holds, as the build after a reset does; the
// header built before stays for the download's pages to follow.
TEST(MemImage, BuildsHoldAnAreaThatGrewSinceTheBufferWasSized)
{
    struct Case {
        const char* name;
        std::function<bool(ProjectDoc&)> build;
    };
    const Case cases[] = {
        {"the build without a reset", [](ProjectDoc& d) { return BuildPageImage(d); }},
        {"the pages after the header of a download", [](ProjectDoc& d) { return AppendPagesToImage(d); }},
    };
    for (const Case& c : cases) {
        Prj p(std::string(KES_BIN_DIR) + "/");
        MsgLog log(p.doc);
        FortyByteHeader(p.doc);
        p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 100;
        p.AddPage(60);
        ResetMemoryImage(p.doc);
        ASSERT_TRUE(BuildPageImage(p.doc)) << c.name;
        const Bytes header(p.doc.MemImage.begin(), p.doc.MemImage.begin() + 40);
        p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 300;
        p.AddPage(200);
        EXPECT_TRUE(c.build(p.doc)) << c.name;
        EXPECT_EQ(p.doc.OffsetList, (std::vector<std::string>{"40", "100", "300"})) << c.name;
        EXPECT_TRUE(ImageHoldsEveryPage(p.doc)) << c.name;
        EXPECT_EQ(log.shown, std::vector<int>{}) << c.name;
        ASSERT_EQ(p.doc.MemImage.size(), 300u) << c.name;
        EXPECT_TRUE(std::equal(header.begin(), header.end(), p.doc.MemImage.begin())) << c.name;
        const Bytes& added = p.doc.PgDataList[1]->Data;
        EXPECT_TRUE(std::equal(added.begin(), added.end(), p.doc.MemImage.begin() + 100)) << c.name;
    }
}

TEST(MemImage, OverflowTestOfTheStoredPages)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> pages;
        std::int64_t extra;
        bool over;
    };
    const Case cases[] = {
        {"no pages, any extra", {}, 100000, false},       {"pages fit, nothing extra", {250, 250}, 0, false},
        {"pages fit, extra fits", {250, 200}, 50, false}, {"extra passes the end", {250, 200}, 51, true},
        {"pages already pass", {300, 201}, 0, true},
    };
    for (const Case& c : cases) {
        Prj p(std::string(KES_BIN_DIR) + "/");
        MsgLog log(p.doc);
        p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 500;
        ResetMemoryImage(p.doc);
        for (std::size_t n : c.pages)
            p.AddPage(n);
        p.doc.OffsetList = {"stale"};
        EXPECT_EQ(ImageWouldOverflow(p.doc, c.extra), c.over) << c.name;
        EXPECT_TRUE(p.doc.OffsetList.empty()) << c.name;
        EXPECT_EQ(log.shown.size(), c.over ? 1u : 0u) << c.name;
    }
}

TEST(MemImage, ARoomMeasuredOnceAnswersAsAMeasureAfterEachAddition)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    MsgLog log(p.doc);
    p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 500;
    ResetMemoryImage(p.doc);
    ImageRoom none(p.doc);
    EXPECT_TRUE(none.Fits(100000)) << "no page stored: nothing is over";
    p.AddPage(250);
    p.AddPage(200);
    int stores = 0;
    log.storePage = [&] { ++stores; };
    p.doc.Modified = 1;
    ImageRoom room(p.doc);
    EXPECT_EQ(stores, 1) << "measured with the open page stored";
    // The first page grows as the open page's additions do; the room measured once answers
    // each extra as a measure of its own would, and says so when it refuses.
    std::int64_t left = 50;
    for (const std::int64_t grown : {0, 20, 29, 1, 7}) {
        PgDataStr& page = *p.doc.PgDataList[0];
        page.Data.resize(page.Data.size() + static_cast<std::size_t>(grown));
        room.Take(grown);
        left -= grown;
        for (const std::int64_t extra : {std::int64_t{0}, left - 1, left, left + 1}) {
            if (extra < 0)
                continue;
            log.shown.clear();
            const bool fits = room.Fits(extra);
            EXPECT_EQ(fits, !ImageWouldOverflow(p.doc, extra)) << "grown " << grown << ", extra " << extra;
            EXPECT_EQ(fits, extra <= left) << "grown " << grown << ", extra " << extra;
            EXPECT_EQ(log.shown, (fits ? std::vector<int>{} : std::vector<int>{26, 26}));
        }
    }
}

TEST(MemImage, StoresTheEditedPageFirst)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    p.AddPage(10);
    MsgLog host(p.doc);
    host.storePage = [&] { p.doc.PgDataList[0]->Data.assign(30, 0x11); };
    p.doc.Modified = 0;
    ASSERT_TRUE(BuildPageImage(p.doc));
    EXPECT_EQ(p.doc.MemImageLen, 10);
    p.doc.Modified = 1;
    ASSERT_TRUE(BuildPageImage(p.doc));
    EXPECT_EQ(p.doc.MemImageLen, 30);
}

TEST(MemImage, ABuildStoresTheEditedPageUnlessEveryWindowWasStoredWithNothingChangedSince)
{
    // A command's first step stores every open window (TakeOpenEdits); its build then finds the
    // open page stored, where it encoded the whole page a second time, unless a change came in
    // between or a window could not be stored.
    struct Case {
        const char* name;
        bool firstStep;
        bool windowsStore;
        bool changedAfter;
        int stores;
    };
    const Case cases[] = {
        {"modified, no first step", false, true, false, 1},
        {"after the first step", true, true, false, 0},
        {"a change after the first step", true, true, true, 1},
        {"a window that could not be stored", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prj p(std::string(KES_BIN_DIR) + "/");
        p.AddPage(10);
        MsgLog host(p.doc);
        DocOps ops(p.doc);
        int stores = 0;
        host.storeWindows = [&] { p.doc.PgDataList[0]->Data.assign(20, 0x22); };
        host.storePage = [&] {
            ++stores;
            p.doc.PgDataList[0]->Data.assign(30, 0x11);
        };
        host.windowsStore = c.windowsStore;
        ops.MarkEdited(DocChange::PageRecords);
        if (c.firstStep) {
            EXPECT_EQ(p.doc.TakeOpenEdits(), c.windowsStore);
        }
        if (c.changedAfter)
            ops.MarkEdited(DocChange::PageRecords);
        ASSERT_TRUE(BuildPageImage(p.doc));
        EXPECT_EQ(stores, c.stores);
        EXPECT_EQ(p.doc.MemImageLen, c.stores ? 30 : c.firstStep ? 20 : 10);
        // What a paste or an added object measures the room with stores the same.
        stores = 0;
        EXPECT_FALSE(ImageWouldOverflow(p.doc, 0));
        EXPECT_EQ(stores, c.stores);
    }
}

TEST(MemImage, AppendPagesAfterTheHeaderStopsAtTheImageEnd)
{
    Prj p(std::string(KES_BIN_DIR) + "/");
    p.doc.ObjDataAddrEnd = p.doc.ObjDataAddr + 100;
    ResetMemoryImage(p.doc);
    p.doc.ImageHeaderLen = 20;
    p.AddPage(50);
    EXPECT_TRUE(AppendPagesToImage(p.doc));
    EXPECT_EQ(p.doc.OffsetList, (std::vector<std::string>{"20", "70"}));
    p.AddPage(31);
    EXPECT_FALSE(AppendPagesToImage(p.doc));
    EXPECT_EQ(p.doc.OffsetList, (std::vector<std::string>{"20", "70", "101"}));
    EXPECT_EQ(p.doc.MemImage.size(), 100u);
}

TEST(MemImage, UsePercent)
{
    ProjectState s;
    s.ObjDataAddr = 0x1000;
    s.ObjDataAddrEnd = 0x1000 + 10000;
    EXPECT_EQ(MemoryUsePercent(s, 0), 0);
    EXPECT_EQ(MemoryUsePercent(s, 40), 1); // 0.4 % reports 1
    EXPECT_EQ(MemoryUsePercent(s, 2599), 25);
    EXPECT_EQ(MemoryUsePercent(s, 10000), 100);
    s.ObjDataAddrEnd = s.ObjDataAddr;
    EXPECT_EQ(MemoryUsePercent(s, 10), 100); // no area: never a division by zero
}

} // namespace
} // namespace kes
