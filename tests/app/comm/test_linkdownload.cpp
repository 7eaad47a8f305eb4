// Downloads to a fake panel over a pseudo-terminal. A transfer must leave the panel's memory
// byte-identical to what was sent (system block, page table, firmware, image) in the order the
// panel expects, and every fault must end in exactly one outcome with the engine idle, the
// port closed and the configured rate kept: never a success after a lost or refused step.
#include "commtestsupport.h"
#include "cputime.h"

#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "platform/fileio.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

using namespace kes;
using namespace kes::test;

// The per-request reply time-out in milliseconds (180) that the delays and the CPU budget below
// are measured against: Late() waits past two of them, and the unplugged test allows for four.
constexpr int kTimeOutMs = 5 * 36;

// Copies n bytes of the fake panel's memory starting at address at, so that EXPECT_EQ compares a
// whole range and prints both sides when they differ.
Bytes MemoryAt(const FakePanel& p, std::uint32_t at, std::size_t n)
{
    return Bytes(p.memory.begin() + at, p.memory.begin() + at + n);
}

// The system block fields the host hands over for a download; the full-download test rebuilds the
// bytes it expects from these same fields, plus the firmware length and stamp.
SystemBlockFields SampleBlock()
{
    SystemBlockFields f;
    f.entryCount = 4;
    f.machineId = 3;
    f.defStation = 7;
    f.passwords[0].text = {'1', '2', '3', '4', '5', '6'};
    return f;
}

// Command '0' is the write request. The log scans and the no-write checks below use it to tell
// writes apart from set-baud '4', identify '3' and end '2'.
bool IsWrite(const FakeRequest& r) { return r.command == '0'; }

// Runs two downloads, one per firmware version. Version 99 gives a system block that goes out in
// 88 bytes (32+32+24), and version 100 gives 130 bytes (32+32+32+32+2). The firmware file is
// resent only when the panel's stamp differs.
TEST(LinkDownload, FullDownloadLeavesThePanelIdenticalToTheImage)
{
    struct Case {
        const char* name;
        std::uint16_t fw;
        bool stampEqual; // the panel already has this firmware
        std::vector<std::size_t> blockChunks;
    };
    const std::vector<Case> cases = {
        {"short block, firmware current", 99, true, {32, 32, 24}},
        {"long block, firmware sent", 100, false, {32, 32, 32, 32, 2}},
    };
    const Bytes firmware(100, 0x3C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        ASSERT_TRUE(rig.panel.Ok());
        FirmwareDir dir(3, 1, c.fw, firmware);
        rig.engine.Options().firmwareDir = dir.Path();
        rig.panel.identity.firmwareVersion = c.fw;
        // A stamp one off from the file's makes the panel look as if it holds other firmware, so
        // the engine must send the file.
        rig.panel.identity.firmwareStamp = c.stampEqual ? dir.Stamp() : dir.Stamp() + 1;
        rig.host.sysBlock = SampleBlock();

        ASSERT_TRUE(rig.Run(TransferKind::Download));
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        EXPECT_TRUE(rig.host.outcomes[0].Ok());
        EXPECT_EQ(LinkMessageNumber(rig.host.outcomes[0].error), 68);
        EXPECT_FALSE(rig.engine.Busy());
        EXPECT_FALSE(rig.port.IsOpen());
        // The port is back at the configured rate, even though the set-baud request went out at
        // 9600.
        EXPECT_EQ(rig.port.Settings().baud, LinkRig::kBaud);

        const LinkMemoryMap m = rig.host.map;
        const DownloadImage& d = rig.host.download;
        EXPECT_EQ(MemoryAt(rig.panel, m.ObjDataAddr, d.image.size()), d.image);
        // The last chunk is whole, 0xFF after the image.
        const std::size_t padded = (d.image.size() + 31) / 32 * 32;
        // Pads to a whole 32-byte chunk. For example, an image of 70 bytes gives padded =
        // (70+31)/32*32 = 96, so the 26 bytes after it must read 0xFF.
        EXPECT_EQ(MemoryAt(rig.panel, m.ObjDataAddr + d.image.size(), padded - d.image.size()),
                  Bytes(padded - d.image.size(), 0xFF));
        // The page table holds one 4-byte entry per offset plus one more, so it is compared over
        // 4*(offsets+1) bytes.
        EXPECT_EQ(MemoryAt(rig.panel, m.ObjPageAddr, 4 * (d.offsets.size() + 1)), BuildPageTable(d.offsets));

        SystemBlockFields sent = SampleBlock();
        // When the stamp matches, the expected block carries the fixed length 0x1234 rather than
        // the file's size; otherwise it carries the 100 bytes of the file that was sent.
        sent.firmwareLength = c.stampEqual ? 0x1234 : static_cast<std::uint32_t>(firmware.size());
        sent.firmwareStamp = dir.Stamp();
        // The buffer starts filled with 0xFF and is sized for the firmware version, so bytes the
        // builder leaves alone compare like erased panel memory.
        Bytes block(SystemBlockSize(c.fw), 0xFF);
        BuildSystemBlock(sent, c.fw, block);
        EXPECT_EQ(MemoryAt(rig.panel, m.ParaAddr, block.size()), block);
        // The firmware area is checked over 128 bytes. It stays erased when nothing was sent;
        // otherwise it holds the 100 bytes of 0x3C followed by 28 bytes of 0xFF.
        Bytes fwExpected = c.stampEqual ? Bytes(128, 0xFF) : firmware;
        fwExpected.resize(128, 0xFF);
        EXPECT_EQ(MemoryAt(rig.panel, m.CommCodeAddr, 128), fwExpected);

        // Order on the wire: set baud at 9600, identify at the configured rate, the writes
        // area by area, then the end.
        const auto& log = rig.panel.Log();
        // There must be at least the set-baud, the identify and the end request.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[0].command, '4');
        EXPECT_EQ(log[0].baud, 9600);
        // The one data byte of set-baud is the code for LinkRig::kBaud; compare the rate without a
        // code at the end of this file, which sends 0.
        EXPECT_EQ(log[0].data, Bytes{4});
        EXPECT_EQ(log[1].command, '3');
        EXPECT_EQ(log[1].baud, LinkRig::kBaud);
        EXPECT_EQ(log.back().command, '2');
        std::vector<std::size_t> blockChunks;
        std::vector<char> areas;
        // Sorts each write into an area by comparing its address with the area ends in turn:
        // system block S, page table T, firmware F, image I. This relies on the map laying the
        // areas out in that ascending order.
        for (const FakeRequest& r : log) {
            if (!IsWrite(r))
                continue;
            const char area = r.address < m.ParaEnd           ? 'S'
                              : r.address < m.ObjPageEnd      ? 'T'
                              : r.address < m.CommCodeAddrEnd ? 'F'
                                                              : 'I';
            if (area == 'S')
                blockChunks.push_back(r.length);
            // Only a change of area is recorded, so areas lists the order in which the areas were
            // visited. Going back to an earlier area would show up as a repeated letter.
            if (areas.empty() || areas.back() != area)
                areas.push_back(area);
            // No single write may carry more than 32 bytes.
            EXPECT_LE(r.length, 32);
        }
        EXPECT_EQ(blockChunks, c.blockChunks);
        // F is absent when the stamps match, because current firmware is not rewritten.
        EXPECT_EQ(areas, c.stampEqual ? (std::vector<char>{'S', 'T', 'I'}) : (std::vector<char>{'S', 'T', 'F', 'I'}));
    }
}

// A start-up screen is written to the start canvas only. The system block area staying erased
// shows that no download parts went along with it.
TEST(LinkDownload, StartScreenGoesToItsAreaOnly)
{
    LinkRig rig;
    rig.host.screen = Bytes(100, 0x42);
    ASSERT_TRUE(rig.Run(TransferKind::StartScreen));
    ASSERT_EQ(rig.host.outcomes.size(), 1u);
    EXPECT_TRUE(rig.host.outcomes[0].Ok());
    const LinkMemoryMap m = rig.host.map;
    EXPECT_EQ(MemoryAt(rig.panel, m.StartCanvas, 100), Bytes(100, 0x42));
    EXPECT_EQ(MemoryAt(rig.panel, m.ParaAddr, 32), Bytes(32, 0xFF)); // no system block

    // Pictures larger than the area are refused before anything is written.
    LinkRig big;
    // Sizes the picture one byte over the area from StartCanvas to EndCanvas inclusive. It must be
    // refused with message 26 while the canvas's first chunk is still erased.
    big.host.screen = Bytes(m.EndCanvas - m.StartCanvas + 1, 0x42);
    ASSERT_TRUE(big.Run(TransferKind::StartScreen));
    EXPECT_EQ(LinkMessageNumber(big.host.outcomes[0].error), 26);
    EXPECT_EQ(MemoryAt(big.panel, m.StartCanvas, 32), Bytes(32, 0xFF));
}

// Only an upload takes the panel's model: a panel of another model refuses a download, a
// start-up screen and a user menu alike, before the host hears of its identity and before
// anything is written.
TEST(LinkDownload, APanelOfAnotherModelRefusesEveryWriteBeforeTheHostHearsOfIt)
{
    // The same refusal holds for all three write kinds. host.identifies staying 0 shows that the
    // host was never told the panel's identity.
    for (TransferKind kind : {TransferKind::Download, TransferKind::StartScreen, TransferKind::UserMenu}) {
        SCOPED_TRACE(static_cast<int>(kind));
        LinkRig rig;
        rig.host.screen = Bytes(100, 0x42);
        rig.panel.identity.modelIndex = 2;
        ASSERT_TRUE(rig.Run(kind));
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        EXPECT_EQ(rig.host.outcomes[0].error, LinkError::WrongModel);
        EXPECT_EQ(LinkMessageNumber(rig.host.outcomes[0].error), 95);
        // The host's identify callback was never reached.
        EXPECT_EQ(rig.host.identifies, 0);
        EXPECT_TRUE(std::none_of(rig.panel.Log().begin(), rig.panel.Log().end(),
                                 [](const FakeRequest& r) { return r.command == '0'; }));
    }
}

// A screen transfer handed no pictures (the screens hold nothing whole) ends after the panel
// named itself, before a write: the panel keeps the screens it has.
TEST(LinkDownload, ScreensWithNothingToSendEndBeforeAWrite)
{
    for (TransferKind kind : {TransferKind::StartScreen, TransferKind::UserMenu}) {
        SCOPED_TRACE(static_cast<int>(kind));
        LinkRig rig;
        // Copies the whole memory before the run so that it can be compared after it: not one byte
        // may change.
        const Bytes memory = rig.panel.memory;
        ASSERT_TRUE(rig.Run(kind));
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        EXPECT_EQ(rig.host.outcomes[0].error, LinkError::NothingToSend);
        EXPECT_EQ(LinkMessageNumber(LinkError::NothingToSend), 1214);
        // The last request the panel saw is the identify, so no write followed it.
        EXPECT_EQ(rig.panel.Log().back().command, '3') << "the identify request ends it";
        EXPECT_TRUE(rig.panel.memory == memory);
    }
}

TEST(LinkDownload, UserScreensGoToTheirAreasAndLeaveTheProjectImageAlone)
{
    LinkRig rig;
    const Bytes firmware(100, 0x3C);
    FirmwareDir dir(3, 1, 99, firmware);
    rig.engine.Options().firmwareDir = dir.Path();
    rig.panel.identity.firmwareVersion = 99;
    rig.panel.identity.firmwareStamp = dir.Stamp();
    rig.host.sysBlock = SampleBlock();
    const LinkMemoryMap m = rig.host.map;
    // Keeps the compiled image from before any run, to show that the screen transfers did not
    // overwrite it.
    const Bytes compiled = rig.host.download.image;

    Bytes menu(200);
    // i*7 wraps modulo 256, so neighbouring bytes differ and a shifted or misplaced chunk shows up
    // in the comparison.
    for (std::size_t i = 0; i < menu.size(); ++i)
        menu[i] = static_cast<std::uint8_t>(i * 7);
    rig.host.screen = menu;
    ASSERT_TRUE(rig.Run(TransferKind::UserMenu));
    const Bytes start(100, 0x24);
    rig.host.screen = start;
    ASSERT_TRUE(rig.Run(TransferKind::StartScreen));
    // The three transfers share one rig, and their outcomes accumulate in order.
    ASSERT_TRUE(rig.Run(TransferKind::Download));
    ASSERT_EQ(rig.host.outcomes.size(), 3u);
    for (const TransferOutcome& o : rig.host.outcomes)
        EXPECT_TRUE(o.Ok());

    EXPECT_EQ(MemoryAt(rig.panel, m.MainMenuAddr, menu.size()), menu);
    EXPECT_EQ(MemoryAt(rig.panel, m.StartCanvas, start.size()), start);
    // The screens went through a buffer of their own: the project's image is what was compiled.
    EXPECT_EQ(rig.host.download.image, compiled);
    EXPECT_EQ(MemoryAt(rig.panel, m.ObjDataAddr, compiled.size()), compiled);
}

// One row of the fault table: how to break the rig, the error expected, the message number, and
// the path expected when the failure is a file's.
struct FaultCase {
    const char* name;
    std::function<void(LinkRig&)> setup;
    LinkError error;
    int message;      // the message number a window shows, or -1 for the problem of a file
    std::string file; // -1: the file whose problem is shown
};

// A fault of the given kind with parameter 0.
Fault Failing(FaultKind kind) { return Fault{kind, 0}; }
// Delays the reply by 2*180+100 = 460 ms, longer than two whole time-outs, so the reply arrives
// well after the engine has given up waiting for it once.
Fault Late() { return Fault{FaultKind::Delay, 2 * kTimeOutMs + 100}; }
// Matches the write of 32-byte image chunk n at its address in TestMemoryMap; for example, chunk 2
// is ObjDataAddr+64. It therefore assumes the rig uses that map's image address.
auto ImageWrite(int chunk)
{
    return [chunk](const FakeRequest& r) {
        return r.command == '0' && r.address == TestMemoryMap().ObjDataAddr + 32u * chunk;
    };
}

TEST(LinkDownload, FaultsEndInOneOutcome)
{
    // Faults the engine can ride out must still end in success with message 68. The others must
    // end in their own error and message, never in success.
    const std::vector<FaultCase> cases = {
        {"dropped reply is sent again",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(2), Failing(FaultKind::Drop)); },
         LinkError::None,
         68,
         {}},
        {"dropped reply, bare acknowledgements",
         [](LinkRig& r) {
             // The same dropped reply, with the panel answering only bare acknowledgements.
             r.panel.minimalReplies = true;
             r.panel.faults = FaultWhen(ImageWrite(2), Failing(FaultKind::Drop));
         },
         LinkError::None,
         68,
         {}},
        {"late duplicate",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(2), Late()); },
         LinkError::None,
         68,
         {}},
        {"late duplicate, bare acknowledgements",
         [](LinkRig& r) {
             // The same late reply, with the panel answering only bare acknowledgements.
             r.panel.minimalReplies = true;
             r.panel.faults = FaultWhen(ImageWrite(2), Late());
         },
         LinkError::None,
         68,
         {}},
        {"bad LRC",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::BadLrc)); },
         LinkError::BadLrc,
         30,
         {}},
        {"every reply dribbled a character at a time",
         [](LinkRig& r) {
             // A time-out no dribbled reply reaches, however busy the machine.
             r.engine.Options().tickMs = 50;
             // Every request, not just one, gets its reply sent with the Dribble fault.
             r.panel.faults = [](const FakeRequest&) { return Fault{FaultKind::Dribble, 1}; };
         },
         LinkError::None,
         68,
         {}},
        {"one reply cut by the time-out",
         [](LinkRig& r) {
             // Its second half comes between the first and the second resend.
             r.engine.Options().tickMs = 20;
             r.panel.faults = FaultWhen(ImageWrite(1), Fault{FaultKind::Split, 1000});
         },
         LinkError::None,
         68,
         {}},
        {"noise in place of a reply",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::Garbage)); },
         LinkError::BadLrc,
         30,
         {}},
        {"noise in place of the identify reply",
         [](LinkRig& r) {
             r.panel.faults =
                 FaultWhen([](const FakeRequest& q) { return q.command == '3'; }, Failing(FaultKind::Garbage));
         },
         LinkError::BadLrc,
         30,
         {}},
        {"frames that answer nothing without end between the replies",
         [](LinkRig& r) {
             // Floods with unrelated frames around the reply to chunk 1; the engine must ignore
             // them and still find the reply.
             r.panel.faults = FaultWhen(ImageWrite(1), Fault{FaultKind::Flood, 1});
         },
         LinkError::None,
         68,
         {}},
        {"frames that answer nothing without end, and no reply",
         [](LinkRig& r) {
             // Requests the flood fault picks are flooded, requests with index below 3 pass
             // unharmed, and every later request is dropped. The flood therefore never has a reply
             // behind it, and the engine must end in no reply.
             auto flood = FaultWhen(ImageWrite(1), Fault{FaultKind::Flood, 1});
             r.panel.faults = [flood](const FakeRequest& q) mutable {
                 const Fault f = flood(q);
                 return f.kind != FaultKind::None || q.index < 3 ? f : Failing(FaultKind::Drop);
             };
         },
         LinkError::NoReply,
         62,
         {}},
        {"unplugged during the image",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(2), Failing(FaultKind::Unplug)); },
         LinkError::NoReply,
         62,
         {}},
        {"error bit",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::ErrorBit)); },
         LinkError::PanelRefused,
         30,
         {}},
        {"reply overruns the receiver",
         [](LinkRig& r) { r.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::Overrun)); },
         LinkError::RxOverflow,
         29,
         {}},
        {"no reply at all",
         [](LinkRig& r) {
             // From request index 3 on, every request is dropped, so the transfer stalls after its
             // first requests and must report no reply.
             r.panel.faults =
                 FaultWhen([](const FakeRequest& q) { return q.index >= 3; }, Failing(FaultKind::Drop), 1000);
         },
         LinkError::NoReply,
         62,
         {}},
        {"end reply never comes",
         [](LinkRig& r) {
             // Only the end request goes unanswered, so even a fully written image must not count
             // as success.
             r.panel.faults =
                 FaultWhen([](const FakeRequest& q) { return q.command == '2'; }, Failing(FaultKind::Drop), 1000);
         },
         LinkError::NoReply,
         62,
         {}},
        {"set-baud echo differs",
         [](LinkRig& r) {
             // The panel answers set-baud with an echo that does not match, which must end as a
             // refused rate (message 978).
             r.panel.faults =
                 FaultWhen([](const FakeRequest& q) { return q.command == '4'; }, Failing(FaultKind::BaudEcho));
         },
         LinkError::BaudRefused,
         978,
         {}},
        {"old firmware", [](LinkRig& r) { r.panel.identity.firmwareVersion = 89; }, LinkError::OldFirmware, 98, {}},
        {"other panel model", [](LinkRig& r) { r.panel.identity.modelIndex = 2; }, LinkError::WrongModel, 95, {}},
        {"firmware file missing", [](LinkRig& r) { r.engine.Options().firmwareDir = "/nonexistent/"; },
         LinkError::FirmwareMissing, -1, "/nonexistent/BIN/M3_1100.bin"},
        {"firmware larger than its area",
         [](LinkRig& r) {
             // Shrinks the firmware area to 16 bytes while the file holds 40. Together with the
             // changed stamp, the file must be sent and cannot fit.
             r.host.map.CommCodeAddrEnd = r.host.map.CommCodeAddr + 16;
             r.panel.identity.firmwareStamp = 1; // the file differs, so it would be sent
         },
         LinkError::NoRoom,
         26,
         {}},
        {"image larger than the area the panel reports",
         [](LinkRig& r) {
             // The panel reports memory-map variant 1, and the host maps that variant to an image
             // area of only 256 bytes, which the compiled image overruns.
             r.panel.identity.memMapVariant = 1;
             r.host.mapForVariant = [](std::uint8_t variant) {
                 LinkMemoryMap m = TestMemoryMap();
                 if (variant == 1)
                     m.ObjDataAddrEnd = m.ObjDataAddr + 256;
                 return m;
             };
         },
         LinkError::NoRoom,
         26,
         {}},
    };
    // Each case gets a fresh rig with a 40-byte firmware file whose stamp the panel already has,
    // so firmware is sent only where a case changes that.
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        FirmwareDir dir(3, 1, 100, Bytes(40, 1));
        rig.engine.Options().firmwareDir = dir.Path();
        rig.panel.identity.firmwareStamp = dir.Stamp();
        c.setup(rig);

        ASSERT_TRUE(rig.Run(TransferKind::Download));
        rig.Drain(); // late replies arrive now and must change nothing
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        const TransferOutcome& o = rig.host.outcomes[0];
        EXPECT_EQ(o.error, c.error) << LinkErrorText(o.error);
        EXPECT_EQ(LinkMessageNumber(o.error), c.message);
        EXPECT_EQ(o.Ok(), c.error == LinkError::None);
        // For a file failure, the outcome must name the read, ENOENT and the whole path.
        if (c.message < 0) {
            EXPECT_EQ(o.file.Op, FileOp::Read);
            EXPECT_EQ(o.file.Errno, ENOENT);
            EXPECT_EQ(o.file.Path, c.file);
        }
        EXPECT_FALSE(rig.engine.Busy());
        EXPECT_FALSE(rig.port.IsOpen());
        EXPECT_EQ(rig.port.Settings().baud, LinkRig::kBaud);
        if (c.error == LinkError::None) {
            const DownloadImage& d = rig.host.download;
            EXPECT_EQ(MemoryAt(rig.panel, rig.host.map.ObjDataAddr, d.image.size()), d.image);
        } else {
            // A failed transfer leaves the engine's link step at kLinkFailed.
            EXPECT_EQ(rig.engine.Xfer().LinkStep, kLinkFailed);
        }
    }
}

// A firmware file that is not there is named, with its whole path, in the link's own words of
// the language in force; anything else in its place (a folder) is worded as the file's problem.
TEST(LinkDownload, AMissingFirmwareFileIsSaidInTheLinksOwnWordsInEachLanguage)
{
    // Points the application directory at the build's binaries so the message tables can load; the
    // saved value is put back at the end.
    const std::string saved = AppDir();
    SetAppDir(std::string(KES_BIN_DIR) + "/");
    QTemporaryDir withFolder;
    // Creates a folder where the firmware file is looked for, so the read fails on a folder rather
    // than on a missing file.
    ASSERT_TRUE(QDir(withFolder.path()).mkpath(QStringLiteral("BIN/M3_1100.bin")));
    std::vector<TransferOutcome> outcomes;
    // The first run fails on a missing path and the second on the folder; both must report
    // FirmwareMissing.
    for (const std::string& dir : {std::string("/nonexistent/"), withFolder.path().toStdString() + "/"}) {
        LinkRig rig;
        rig.engine.Options().firmwareDir = dir;
        ASSERT_TRUE(rig.Run(TransferKind::Download));
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        ASSERT_EQ(rig.host.outcomes[0].error, LinkError::FirmwareMissing);
        outcomes.push_back(rig.host.outcomes[0]);
    }
    const QString missing = QStringLiteral("/nonexistent/BIN/M3_1100.bin");
    const struct {
        int lang;
        QString text;
    } cases[] = {{LangEng, QStringLiteral("File ") + missing + QStringLiteral(" not found !!")},
                 {LangCht, QStringLiteral("找不到檔案 ") + missing + QStringLiteral(" !!")},
                 {LangChs, QStringLiteral("找不到文件 ") + missing + QStringLiteral(" !!")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // Loads each language in turn. The missing file gets the link's own text with the path,
        // and the folder gets the generic file-error text.
        LoadMessageTable(c.lang);
        EXPECT_EQ(LinkMessageText(outcomes[0]), c.text);
        EXPECT_EQ(LinkMessageText(outcomes[1]), FileErrorText(outcomes[1].file));
        EXPECT_EQ(outcomes[1].file.Fault, FileFault::Folder);
    }
    // Puts English back so the tests that follow see the messages they expect.
    LoadMessageTable(LangEng);
    SetAppDir(saved);
}

// A line gone (the cable pulled) leaves the port with nothing to read for good: the link waits
// out its time-outs in the event loop without spinning on the port, then says no reply.
TEST(LinkDownload, AnUnpluggedPanelCostsNoCpuWhileTheLinkWaits)
{
    LinkRig rig;
    FirmwareDir dir(3, 1, 100, Bytes(40, 1));
    rig.engine.Options().firmwareDir = dir.Path();
    rig.panel.identity.firmwareStamp = dir.Stamp();
    // The panel unplugs at image chunk 1, leaving the engine with nothing to read until it times
    // out.
    rig.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::Unplug));
    ASSERT_TRUE(rig.Start(TransferKind::Download));
    // Waits until the unplug has happened before measuring, so the transfer's busy start does not
    // count against the budget.
    ASSERT_TRUE(RunUntil([&] { return rig.panel.Unplugged(); }, 10000));
    // From here the program's own loop, which sleeps until a timer or the port wakes it.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!rig.host.outcomes.empty())
            loop.quit();
    });
    // Checks every 20 ms whether the outcome has arrived; the single shot ends the loop after 10 s
    // in any case.
    poll.start(20);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    const CpuStopwatch cpu;
    loop.exec();
    ASSERT_EQ(rig.host.outcomes.size(), 1u);
    EXPECT_EQ(rig.host.outcomes[0].error, LinkError::NoReply);
    // Four time-outs take about 720 ms of wall time, but less than 300 ms of CPU may be spent,
    // which a loop polling the port would exceed.
    EXPECT_LT(cpu.Elapsed(), std::chrono::milliseconds(300)) << "for the four time-outs of " << kTimeOutMs << " ms";
    EXPECT_FALSE(rig.engine.Busy());
    EXPECT_FALSE(rig.port.IsOpen());
}

TEST(LinkDownload, UnansweredRequestGoesOutFourTimes)
{
    LinkRig rig;
    // Every identify is dropped, so the engine resends it and then gives up with message 62.
    rig.panel.faults = FaultWhen([](const FakeRequest& q) { return q.command == '3'; }, Failing(FaultKind::Drop), 1000);
    ASSERT_TRUE(rig.Run(TransferKind::Download));
    EXPECT_EQ(LinkMessageNumber(rig.host.outcomes[0].error), 62);
    const auto& log = rig.panel.Log();
    // Counts four identify requests: the first send and three resends.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const FakeRequest& r) { return r.command == '3'; }), 4);
    EXPECT_EQ(log.size(), 5u); // set baud, then the identify four times
}

// Replies that come after their request's time-out: each is taken only for the request it
// answers (function, address, length), a new request goes out only once the one before it was
// answered, and the transfer ends in a failure or in success with the image in the panel.
TEST(LinkDownload, LateRepliesAreMatchedToTheirOwnRequests)
{
    struct Case {
        const char* name;
        std::function<Fault(const FakeRequest&)> faults;
        std::vector<LinkError> ends; // the outcomes allowed
    };
    // Combines three faults, and the first one that fires wins. Chunks 1 and 2 are answered late
    // and chunk 3 is refused, so the only allowed end is PanelRefused.
    const auto lateTwiceThenRefused = [] {
        auto late1 = FaultWhen(ImageWrite(1), Late());
        auto late2 = FaultWhen(ImageWrite(2), Late());
        auto refused = FaultWhen(ImageWrite(3), Failing(FaultKind::ErrorBit));
        return [=](const FakeRequest& q) mutable {
            for (auto* f : {&late1, &late2, &refused})
                if (const Fault x = (*f)(q); x.kind != FaultKind::None)
                    return x;
            return Fault{};
        };
    };
    const Case cases[] = {
        {"two late replies in a row, then a refused write", lateTwiceThenRefused(), {LinkError::PanelRefused}},
        {"every reply later than the time-out",
         [](const FakeRequest&) {
             // Each reply is 180*14/10 = 252 ms late, 40% past the time-out. Both success and no
             // reply are accepted, but the ordering rule below must hold either way.
             return Fault{FaultKind::Delay, kTimeOutMs * 14 / 10};
         },
         {LinkError::None, LinkError::NoReply}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        FirmwareDir dir(3, 1, 100, Bytes(40, 1));
        rig.engine.Options().firmwareDir = dir.Path();
        rig.panel.identity.firmwareStamp = dir.Stamp();
        rig.panel.faults = c.faults;
        struct Sent {
            char command;
            std::uint32_t address;
            double at;
        };
        std::vector<Sent> replies;
        // Records each reply the panel sends, with its command, address and time, for the ordering
        // check.
        rig.panel.answered = [&](const FakeRequest& q) { replies.push_back({q.command, q.address, SteadySeconds()}); };

        ASSERT_TRUE(rig.Run(TransferKind::Download, 60000));
        rig.Drain();
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        const TransferOutcome& o = rig.host.outcomes[0];
        EXPECT_NE(std::find(c.ends.begin(), c.ends.end(), o.error), c.ends.end()) << LinkErrorText(o.error);
        if (o.Ok()) {
            const DownloadImage& d = rig.host.download;
            EXPECT_EQ(MemoryAt(rig.panel, rig.host.map.ObjDataAddr, d.image.size()), d.image);
        }
        // A request other than a resend of the one before follows an answer to that one.
        const auto& log = rig.panel.Log();
        // A request with the same command and address as the one before is a resend and is
        // skipped. Any other request needs a reply to the previous one sent no later than it
        // arrived.
        for (std::size_t i = 1; i < log.size(); ++i) {
            const FakeRequest& prev = log[i - 1];
            const FakeRequest& req = log[i];
            if (req.command == prev.command && req.address == prev.address)
                continue;
            const bool answered = std::any_of(replies.begin(), replies.end(), [&](const Sent& r) {
                return r.command == prev.command && r.address == prev.address && r.at <= req.arrival;
            });
            EXPECT_TRUE(answered) << "request " << i << " went out while request " << i - 1 << " was unanswered";
        }
    }
}

TEST(LinkDownload, ANewTransferRunsAfterAFailure)
{
    // The same rig runs a failing download and then a new one, which must start from the failure
    // and write the whole image.
    LinkRig rig;
    FirmwareDir dir(3, 1, 100, Bytes(40, 1));
    rig.engine.Options().firmwareDir = dir.Path();
    rig.panel.identity.firmwareStamp = dir.Stamp();
    rig.panel.faults = FaultWhen(ImageWrite(1), Failing(FaultKind::ErrorBit));
    ASSERT_TRUE(rig.Run(TransferKind::Download));
    EXPECT_FALSE(rig.host.outcomes[0].Ok());
    ASSERT_TRUE(rig.Run(TransferKind::Download));
    ASSERT_EQ(rig.host.outcomes.size(), 2u);
    EXPECT_TRUE(rig.host.outcomes[1].Ok());
    const DownloadImage& d = rig.host.download;
    EXPECT_EQ(MemoryAt(rig.panel, rig.host.map.ObjDataAddr, d.image.size()), d.image);
}

TEST(LinkDownload, ARateWithoutBaudCodeKeepsTheLinkAt9600)
{
    // Opens the port by hand and calls engine.Start with 4800 directly, a rate that has no baud
    // code.
    LinkRig rig;
    FirmwareDir dir(3, 1, 100, Bytes(40, 1));
    rig.engine.Options().firmwareDir = dir.Path();
    rig.panel.identity.firmwareStamp = dir.Stamp();
    rig.port.Settings().baud = 4800;
    ASSERT_TRUE(rig.port.Open());
    ASSERT_TRUE(rig.engine.Start(TransferKind::Download, 4800));
    ASSERT_TRUE(RunUntil([&] { return !rig.host.outcomes.empty(); }));
    EXPECT_TRUE(rig.host.outcomes[0].Ok());
    const auto& log = rig.panel.Log();
    // The set-baud request carries 0, and the identify that follows still runs at 9600.
    EXPECT_EQ(log[0].data, Bytes{0});
    EXPECT_EQ(log[1].baud, 9600); // both ends stay at the rate the code names
    // The port's own setting is left at the 4800 it was given.
    EXPECT_EQ(rig.port.Settings().baud, 4800);
}

} // namespace
