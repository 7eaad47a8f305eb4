// The panel link inside the real main window: the download command must leave the panel
// holding exactly the compiled image, page table and system block; the upload command must
// turn what the panel holds back into the same project, whose first save asks before files of
// its new name go, and refuse what would not open as one with the open project kept; every failure must end with its
// message (the warning icon, a connect failure naming its port) and the window's menus and tool bars given back. The
// communication dialogs opened from the menu rewrite what they say, and their captions stand in every language file.
#include "app/comm/linkframe.h"
#include "app/comm/systemblock.h"
#include "app/commui/screenpictures.h"
#include "app/commui/tcomprogbar.h"
#include "app/commui/tcomset.h"
#include "app/commui/tdlgmondisp.h"
#include "app/commui/tfrmhmiproto.h"
#include "app/commui/tfrmkeysetting.h"
#include "app/commui/tmodem.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/memimage.h"
#include "app/project/objfactory.h"
#include "app/project/pgdataenc.h"
#include "app/project/prjio.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_comm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/translate.h"
#include "commwindowfixture.h"
#include "decoder/decodeerror.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kes::test {
namespace {

constexpr std::uint32_t kObjData = 0x18000; // the memory map of panel model 0 in the shipped data
constexpr std::uint32_t kPageTable = 0x10100;
constexpr std::uint32_t kPara = 0x10000;

// The enabled state of what the progress window locks.
std::vector<bool> LockedItems()
{
    std::vector<bool> on;
    for (const char* n :
         {"Mmfile", "MmEdit", "MmCompile", "MmEle", "MmView", "MmCom", "MmPageSet", "MmGlobalSet", "MmTool"})
        on.push_back(Main()->Action(n)->isEnabled());
    for (QToolBar* b : {Main()->EditToolBar(), Main()->PosTooBar(), Main()->ObjToolBar(), Main()->GeomToolBar(),
                        Main()->PostSetToolBar()})
        on.push_back(b->isEnabled());
    return on;
}

// The replies of an upload as the inputs of the upload reply fuzz target (see
// fuzz/uploadreply_target.h): once as raw lines, once as answers the target frames itself.
void WriteUploadSeeds(const std::string& dir, const std::string& name, const std::vector<std::string>& replies)
{
    Bytes raw, framed;
    for (const std::string& line : replies) {
        raw.push_back(0x00);
        raw.push_back(static_cast<std::uint8_t>(line.size()));
        raw.insert(raw.end(), line.begin(), line.end());
        Bytes reply;
        if (line.empty() || !CheckLrc(std::string_view(line).substr(1), reply))
            continue;
        // The function byte, and a read reply's echo of address and length, are the target's.
        const std::size_t head = (reply[0] & 0x7F) == '1' && reply.size() >= 6 ? 6 : 1;
        framed.push_back(0x01);
        framed.push_back(static_cast<std::uint8_t>(reply.size() - head));
        framed.insert(framed.end(), reply.begin() + static_cast<std::ptrdiff_t>(head), reply.end());
    }
    for (const auto& [suffix, bytes] : {std::pair{"-raw", &raw}, std::pair{"-framed", &framed}}) {
        QFile f(QString::fromStdString(dir + "/" + name + suffix));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size()));
    }
}

class CommWindow : public LinkWindowFixture {
protected:
    void SetUp() override
    {
        LinkWindowFixture::SetUp();
        WriteFirmware(3, 100, '\x5A');
        panel.identity.machineId = 3;
        panel.identity.com1 = 0x1C;
        panel.identity.com2 = 0x04;
        NewProject();
    }

    // Controller 3 on panel model 0 (or another) with a system page jump in the header and three
    // pages of real object records.
    void NewProject(std::int16_t panelModel = 0)
    {
        TKhm& k = *Main();
        MainDoc().MachineId = 3;
        MainDoc().PanelModelIndex = panelModel;
        Main()->LxType()->SelectMachine();
        Main()->LxType()->LoadModelData();
        MainDoc().ResetHeaderRecords();
        ResetMemoryImage(MainDoc());
        PgJmpRec jump;
        k.Doc().InitDevRef(jump.Ref);
        jump.Ref.DevAddrCode = 0x100;
        jump.TargetPage = 2;
        MainDoc().SysPgJumps = {jump};
        const std::vector<std::vector<std::int16_t>> kinds = {{2, 13}, {20, 4, 2}, {13}};
        for (const auto& pageKinds : kinds) {
            PageData page;
            PageEnv env(k.Doc(), *Main()->LxType());
            for (std::int16_t kind : pageKinds)
                page.AppendObj(NewPageObj(page, env, *KindOfCode(kind)));
            auto rec = std::make_unique<PgDataStr>();
            PgDataChx(page, rec->Data, 0, 1, &page.ObjList, RecEncodeEnv{});
            MainDoc().PgDataList.push_back(std::move(rec));
        }
        k.SetEditMode(kes::Editing::Pages);
        MainDoc().Opened = 1;
        MainDoc().Modified = 1;
        MainDoc().Compiled = 0;
        k.FormActivate();
    }

    // The download command, answered Yes to the recompile and transfer questions.
    void Download()
    {
        prompt.answers = {Answer::Yes, Answer::Yes};
        Main()->Action("MmComWrt")->trigger();
        ASSERT_TRUE(RunUntilMessages(3));
        ASSERT_EQ(prompt.shown.back(), Msg(68));
    }
};

TEST_F(CommWindow, DownloadThroughTheMenuLeavesThePanelHoldingTheCompiledImage)
{
    TKhm& k = *Main();
    const std::vector<bool> before = LockedItems();
    // While it runs the progress window holds the menus and tool bars.
    std::vector<bool> during;
    bool progressShown = false;
    panel.faults = [&](const FakeRequest& r) {
        if (r.command == '0' && during.empty()) {
            during = LockedItems();
            progressShown = Main()->Link()->ProgressWindow() && Main()->Link()->ProgressWindow()->isVisible();
        }
        return Fault{};
    };
    prompt.answers = {Answer::Yes, Answer::Yes};
    k.Action("MmComWrt")->trigger();
    EXPECT_EQ(prompt.shown, (std::vector<QString>{Msg(81), Msg(80)}));
    EXPECT_EQ(k.Doc().Compiled, 1);

    ASSERT_TRUE(RunUntilMessages(3));
    EXPECT_EQ(prompt.shown.back(), Msg(68));
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(during, std::vector<bool>(before.size(), false));
    EXPECT_EQ(Main()->Link()->ProgressWindow(), nullptr);
    EXPECT_FALSE(k.Link()->Port().IsOpen());
    EXPECT_EQ(LockedItems(), before);
    EXPECT_EQ(k.Link()->Port().Settings().baud, 115200);

    const auto used = static_cast<std::size_t>(k.Doc().MemImageLen);
    ASSERT_GT(used, 0u);
    EXPECT_EQ(PanelBytes(kObjData, used),
              Bytes(k.Doc().MemImage.begin(), k.Doc().MemImage.begin() + static_cast<std::ptrdiff_t>(used)));
    std::vector<std::uint32_t> offsets;
    ASSERT_TRUE(OffsetsOf(k.Doc().OffsetList, offsets));
    ASSERT_EQ(offsets.size(), 4u);
    EXPECT_EQ(PanelBytes(kPageTable, 4 * 5), BuildPageTable(offsets));
    const Bytes block = PanelBytes(kPara, 130);
    EXPECT_EQ(block[0], 4); // three pages + 1, little-endian
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(GetU16be(block, 4), 3);
    EXPECT_EQ(GetU32be(block, 10), 100u); // the firmware file went: its length
    EXPECT_EQ(PanelBytes(0, 100), Bytes(100, 0x5A));
}

TEST_F(CommWindow, UploadThroughTheMenuRebuildsTheSameProject)
{
    Download();
    if (HasFatalFailure())
        return;
    TKhm& k = *Main();
    std::vector<Bytes> pages;
    for (const auto& p : k.Doc().PgDataList)
        pages.push_back(p->Data);
    const Bytes image(k.Doc().MemImage.begin(), k.Doc().MemImage.begin() + k.Doc().MemImageLen);
    const std::vector<std::string> offsets = k.Doc().OffsetList;
    const std::vector<PgJmpRec> jumps = k.Doc().SysPgJumps;

    prompt.shown.clear();
    prompt.answers = {Answer::No}; // do not save the project before it closes
    std::vector<std::string> replies;
    panel.sent = [&](const std::string& chars) { replies.push_back(chars); };
    k.Action("MmComRead")->trigger();
    ASSERT_TRUE(RunUntilMessages(2));
    panel.sent = nullptr;
    // The exchange seeds the upload reply fuzz target's corpus (fuzz/corpus/uploadreply).
    if (const char* seedDir = std::getenv("KES_UPLOAD_SEED"))
        WriteUploadSeeds(seedDir, "project", replies);
    EXPECT_EQ(prompt.shown.back(), Msg(68));
    EXPECT_EQ(Main()->Link()->ProgressWindow(), nullptr);

    ASSERT_EQ(k.Doc().PgDataList.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(k.Doc().PgDataList[i]->Data, pages[i]) << "page " << i;
    EXPECT_EQ(k.Doc().OffsetList, offsets);
    EXPECT_EQ(k.PageEd()->Pages().size(), 1u); // the first page is open
    EXPECT_EQ(Bytes(k.Doc().MemImage.begin(), k.Doc().MemImage.begin() + k.Doc().MemImageLen), image);
    ASSERT_EQ(k.Doc().SysPgJumps.size(), 1u);
    EXPECT_EQ(k.Doc().SysPgJumps[0].Ref.DevAddrCode, jumps[0].Ref.DevAddrCode);
    EXPECT_EQ(k.Doc().SysPgJumps[0].TargetPage, jumps[0].TargetPage);
    EXPECT_EQ(k.Doc().MachineId, 3);
    EXPECT_EQ(k.Doc().ComSetByte[0], 4); // the system block's byte, downloaded from the project
    EXPECT_EQ(k.Doc().Compiled, 1);
    EXPECT_EQ(k.Doc().Modified, 0);
    // A new name: saving must not write over the project that was closed.
    EXPECT_EQ(k.Doc().PrjName.rfind("Doc", 0), 0u);
    EXPECT_TRUE(k.SaveDlg().FileName.empty());
    EXPECT_EQ(k.StatusText(4), QStringLiteral("ZQ Type: LX-04"));
    // The uploaded project is shown, not opened from a file: its status words follow a
    // language switch all the same.
    const struct {
        int lang;
        const char* device;
        const char* model;
    } words[] = {{LangCht, "控制器類型：", "人機類型：LX-04"},
                 {LangChs, "控制器类型：", "人机类型：LX-04"},
                 {LangEng, "Device Type: ", "ZQ Type: LX-04"}};
    for (const auto& w : words) {
        k.MmLangChtClick(w.lang);
        EXPECT_TRUE(k.StatusText(3).startsWith(QString::fromUtf8(w.device))) << k.StatusText(3).toStdString();
        EXPECT_EQ(k.StatusText(4), QString::fromUtf8(w.model));
    }
}

// The uploaded project is the open one, as a new one is: the start-up screen opens for editing
// and the timed working copy is written.
TEST_F(CommWindow, AnUploadedProjectIsOpenAsANewOneIs)
{
    Download();
    if (HasFatalFailure())
        return;
    TKhm& k = *Main();
    k.Ops().SetAutoSave(true, 1);
    prompt.answers = {Answer::No};
    k.Action("MmComRead")->trigger();
    ASSERT_TRUE(RunUntilMessages(4));
    ASSERT_EQ(prompt.shown.back(), Msg(68));
    EXPECT_EQ(k.Doc().Opened, 1);

    // Its working copy at once and the timer running, as for a new project.
    const std::string copy = WorkingCopyBase(k.Doc().WriteDir(), k.Doc().PrjName) + ".zqf";
    EXPECT_TRUE(FileExists(copy)) << copy;
    EXPECT_TRUE(k.AutoSaveRunning());
    std::remove(copy.c_str());
    k.AutoSaveTick();
    EXPECT_TRUE(FileExists(copy)) << copy;

    ASSERT_TRUE(k.Action("MmStartPg")->isEnabled());
    k.Action("MmStartPg")->trigger();
    EXPECT_EQ(k.View().EditMode(), kes::Editing::StartScreen);
    EXPECT_NE(k.Screens()->FirstPage(), nullptr);
}

// An uploaded project takes a name no project file of its folder has; a title or start-up screen
// file of that name lying there (left over, or another's) is named before its first save would
// replace or remove it, and No keeps it.
TEST_F(CommWindow, TheFirstSaveOfAnUploadedProjectAsksBeforeFilesOfItsNameGo)
{
    Download();
    if (HasFatalFailure())
        return;
    TKhm& k = *Main();
    QDir().mkpath(QString::fromStdString(Path("work")));
    k.OpenDlg().InitialDir = Path("work");
    WriteFile("work/Doc0.Til", "titles of another project");
    WriteFile("work/Doc0.Sta", "a start-up screen of another project");
    prompt.shown.clear();
    prompt.answers = {Answer::No}; // do not save the project before it closes
    k.Action("MmComRead")->trigger();
    ASSERT_TRUE(RunUntilMessages(2));
    ASSERT_EQ(prompt.shown.back(), Msg(68));
    ASSERT_EQ(k.Doc().PrjName, "Doc0");

    prompt.shown.clear();
    prompt.answers = {Answer::No};
    k.Action("MmSave")->trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], Msg(1030) + QStringLiteral("\n") + QString::fromStdString(Path("work/Doc0.Til")) +
                                   QStringLiteral("\n") + QString::fromStdString(Path("work/Doc0.Sta")) +
                                   QStringLiteral("\n\n") + Msg(1031));
    EXPECT_EQ(ReadFile("work/Doc0.Til"), "titles of another project");
    EXPECT_EQ(ReadFile("work/Doc0.Sta"), "a start-up screen of another project");
    EXPECT_FALSE(FileExists(Path("work/Doc0.zqf")));

    // Nor is a project file of its name a save of it: a close asks to save it first.
    WriteFile("work/Doc0.zqf", "another project");
    prompt.shown.clear();
    prompt.answers = {Answer::Cancel};
    k.Action("MmClosePrj")->trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0], Msg(31) + QString::fromStdString(Path("work/Doc0.zqf")) + QStringLiteral("?"));
    EXPECT_EQ(k.Doc().PrjName, "Doc0") << "the close is cancelled";
    EXPECT_FALSE(k.Doc().PgDataList.empty());
    MainDoc().Modified = 0;
}

// An uploaded project with auto-save on writes its working copy while it is open, in place of the
// new project's it closed; once the run lets go of it (saved, then the exit) no lock of the run's
// is left in the program's folders.
TEST_F(CommWindow, AnUploadedProjectLeavesNoLockOnceTheRunLetsGo)
{
    Download();
    if (HasFatalFailure())
        return;
    TKhm& k = *Main();
    const auto locks = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Dir()))
            if (e.path().filename().string().rfind(".~lock.", 0) == 0)
                found.push_back(e.path().lexically_relative(Dir()).string());
        std::sort(found.begin(), found.end());
        return found;
    };
    k.Ops().SetAutoSave(true, 5);
    MainDoc().Modified = 0;
    prompt.onExec = [&](QDialog& d) { static_cast<TLxType&>(d).OkBtn->click(); };
    k.MmNewClick();
    prompt.onExec = nullptr;
    ASSERT_EQ(k.Doc().PrjName, "Doc0");
    EXPECT_EQ(locks(), (std::vector<std::string>{".~lock.Doc0.zqf#", "DocFiles/.~lock.~Doc0.zqf#"}));
    prompt.shown.clear();
    prompt.answers = {Answer::No}; // do not save the new project before it closes
    k.Action("MmComRead")->trigger();
    ASSERT_TRUE(RunUntilMessages(2));
    ASSERT_EQ(prompt.shown.back(), Msg(68));
    ASSERT_EQ(k.Doc().PrjName, "Doc0");
    EXPECT_TRUE(FileExists(Path("DocFiles/~Doc0.zqf"))) << "its working copy";
    EXPECT_EQ(locks(), std::vector<std::string>{"DocFiles/.~lock.~Doc0.zqf#"});
    k.Action("MmSave")->trigger();
    EXPECT_EQ(locks(), (std::vector<std::string>{".~lock.Doc0.zqf#", "DocFiles/.~lock.~Doc0.zqf#"}));
    ASSERT_TRUE(k.FormClose());
    EXPECT_EQ(locks(), std::vector<std::string>{});
    EXPECT_FALSE(FileExists(Path("DocFiles/~Doc0.zqf")));
}

// What the panel sends back is read as opening a project would read it: an upload that would
// not open again is refused with what was wrong, before the user is asked anything, and the
// project that was open stays open as it was. A user who keeps the open project when asked
// keeps it too.
// An upload over an open project from a panel of another model says which model it took; from
// a panel of the open project's model it says only that it finished.
TEST_F(CommWindow, AnUploadFromAPanelOfAnotherModelSaysWhichModelItTook)
{
    TKhm& k = *Main();
    WriteFirmware(3, 100, '\x5A', 1);
    MainDoc().PgDataList.clear();
    NewProject(1);
    panel.identity.modelIndex = 1;
    Download();
    if (HasFatalFailure())
        return;
    MainDoc().PgDataList.clear();
    NewProject(0);
    const QString took =
        Msg(68) + QStringLiteral("\n") + Msg(1215).arg(QStringLiteral("LX-02"), QStringLiteral("LX-04"));
    for (const QString& said : {took, Msg(68)}) {
        prompt.shown.clear();
        prompt.answers = {Answer::No}; // the project open is not saved
        k.Action("MmComRead")->trigger();
        ASSERT_TRUE(RunUntil([&] { return !prompt.shown.empty() && prompt.shown.back().startsWith(Msg(68)); }));
        prompt.answers.clear();
        EXPECT_EQ(prompt.shown.back().toStdString(), said.toStdString());
        EXPECT_EQ(k.Doc().PanelModelIndex, 1);
        EXPECT_EQ(k.StatusText(4), QStringLiteral("ZQ Type: LX-02"));
    }
}

TEST_F(CommWindow, AnUploadThatDoesNotReadAsAProjectLeavesTheOpenOneAlone)
{
    Download();
    if (HasFatalFailure())
        return;
    TKhm& k = *Main();
    k.LoadPageWindow(1);
    std::vector<std::uint32_t> offsets;
    ASSERT_TRUE(OffsetsOf(k.Doc().OffsetList, offsets));
    const Bytes good = panel.memory;
    struct Case {
        const char* name;
        std::function<void(FakePanel&)> spoil;
        QString message; // empty: a good upload the user declines
    };
    const std::vector<Case> cases = {
        {"a page whose record runs past its end",
         [&](FakePanel& p) { p.memory[kObjData + offsets[1] + 2] = p.memory[kObjData + offsets[1] + 3] = 0xFF; },
         Msg(761) + "\n" + Msg(766).arg(1).arg(0) + " " + DecodeErrorText(DecodeError::LengthPastEnd)},
        {"a header that is no header", [](FakePanel& p) { p.memory[kObjData] = p.memory[kObjData + 1] = 0x77; },
         Msg(761) + "\n" + Msg(765).arg(0)},
        {"a controller number nobody knows",
         [](FakePanel& p) {
             p.memory[kPara + 4] = 28024 >> 8;
             p.memory[kPara + 5] = 28024 & 0xFF;
         },
         Msg(761) + "\n" + Msg(763).arg(28024)},
        {"a panel model nobody knows", [](FakePanel& p) { p.identity.modelIndex = 15; },
         Msg(761) + "\n" + Msg(762).arg(15)},
        {"an erased panel", [](FakePanel& p) { std::fill(p.memory.begin(), p.memory.end(), 0xFF); }, Msg(760)},
        {"a good upload the user declines", [](FakePanel&) {}, {}},
    };
    const std::vector<Bytes> pages = [&] {
        std::vector<Bytes> v;
        for (const auto& pg : k.Doc().PgDataList)
            v.push_back(pg->Data);
        return v;
    }();
    const std::string name = k.Doc().PrjName;
    const QString title = k.windowTitle();
    const QString modelStatus = k.StatusText(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.memory = good;
        panel.identity.modelIndex = 0;
        c.spoil(panel);
        MainDoc().Modified = 1;
        prompt.shown.clear();
        prompt.kinds.clear();
        prompt.answers = {Answer::Cancel}; // asked to save the open project: keep it
        std::vector<std::string> replies;
        panel.sent = [&](const std::string& chars) { replies.push_back(chars); };
        k.Action("MmComRead")->trigger();
        ASSERT_TRUE(RunUntil([&] { return !link().Engine().Busy() && !link().Preparer().Busy(); }));
        panel.sent = nullptr;
        if (const char* seedDir = std::getenv("KES_UPLOAD_SEED"))
            WriteUploadSeeds(seedDir, "refused" + std::to_string(&c - cases.data()), replies);
        if (c.message.isEmpty()) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_TRUE(prompt.shown[0].startsWith(Msg(kMsgSaveProject)));
        } else {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0], c.message);
            EXPECT_EQ(prompt.kinds[0], MsgKind::Error);
        }
        EXPECT_EQ(Main()->Link()->ProgressWindow(), nullptr);
        ASSERT_EQ(k.Doc().PgDataList.size(), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(k.Doc().PgDataList[i]->Data, pages[i]) << "page " << i;
        EXPECT_EQ(k.Doc().MachineId, 3);
        EXPECT_EQ(k.Doc().PanelModelIndex, 0);
        EXPECT_EQ(k.Doc().Modified, 1);
        EXPECT_EQ(k.View().EditMode(), kes::Editing::Pages);
        EXPECT_EQ(k.Doc().PrjName, name);
        EXPECT_EQ(k.windowTitle(), title);
        EXPECT_EQ(k.PageEd()->Pages().size(), 1u);
        EXPECT_EQ(k.StatusText(4), modelStatus);
        // Nor the page count or address of the refused upload.
        EXPECT_EQ(k.StatusText(0).toStdString(), "");
        EXPECT_EQ(k.StatusText(1).toStdString(), "");
    }
}

TEST_F(CommWindow, FailuresEndWithTheirMessageAndGiveTheWindowBack)
{
    struct Case {
        const char* name;
        std::function<void(FakePanel&)> arrange;
        int message;
    };
    const auto when = [](char cmd, std::uint32_t address, FaultKind kind, int times) {
        return [=](FakePanel& p) {
            p.faults = FaultWhen([=](const FakeRequest& r) { return r.command == cmd && r.address == address; },
                                 Fault{kind, 0}, times);
        };
    };
    const std::vector<Case> cases = {
        {"image chunk never answered", when('0', kObjData + 32, FaultKind::Drop, 4), 62},
        {"page table reply with a bad checksum", when('0', kPageTable, FaultKind::BadLrc, 1), 30},
        {"identify answered with the error bit", when('3', 0, FaultKind::ErrorBit, 1), 30},
        {"firmware too old", [](FakePanel& p) { p.identity.firmwareVersion = 89; }, 98},
        {"another panel model", [](FakePanel& p) { p.identity.modelIndex = 1; }, 95},
    };
    TKhm& k = *Main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.faults = nullptr;
        panel.identity.firmwareVersion = 100;
        panel.identity.modelIndex = 0;
        c.arrange(panel);
        MainDoc().Compiled = 1;
        k.FormActivate();
        const std::vector<bool> before = LockedItems();
        prompt.shown.clear();
        prompt.answers = {Answer::Yes};
        k.Action("MmComWrt")->trigger();
        ASSERT_TRUE(RunUntilMessages(2));
        // A connect failure names the port it tried.
        const QString port =
            c.message == 62 ? QStringLiteral(" (%1)").arg(QString::fromStdString(panel.SlavePath())) : QString();
        EXPECT_EQ(prompt.shown.back(), Msg(c.message) + port);
        EXPECT_EQ(prompt.kinds.back(), MsgKind::Error);
        EXPECT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(Main()->Link()->ProgressWindow(), nullptr);
        EXPECT_FALSE(k.Link()->Port().IsOpen());
        EXPECT_EQ(LockedItems(), before);
        EXPECT_EQ(k.Link()->Port().Settings().baud, 115200);
        // The status bar keeps no frame of the transfer that failed.
        EXPECT_EQ(k.StatusText(2).toStdString(), "");
        RunUntil([&] { return !panel.Pending(); });
    }
}

TEST_F(CommWindow, DownloadCommitsTheInspectorAndLetsTheObjectGo)
{
    TKhm& k = *Main();
    MainDoc().Compiled = 1;
    k.LoadPageWindow(0);
    PageData* page = Main()->PageEd()->CurrentPageForEdit();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->ObjList.empty());
    TLxObj* obj = page->ObjList.back();
    obj->SetSelected(true);
    page->SelList = {obj};
    page->CurObj = obj;
    SetView([](ViewState& v) { v.ObjInspectorOn = true; });
    auto inspector = std::make_unique<TDlgProp>(&k, k.Ask(), *Main()->LxType());
    k.UseObjInspector(inspector.get());

    prompt.answers = {Answer::Yes};
    k.Action("MmComWrt")->trigger();
    EXPECT_EQ(page->CurObj, nullptr);
    EXPECT_FALSE(obj->Selected);
    EXPECT_TRUE(page->SelList.empty());
    ASSERT_TRUE(RunUntilMessages(2));
    EXPECT_EQ(prompt.shown.back(), Msg(68));
}

TEST_F(CommWindow, ClosingTheWindowEndsARunningTransferWithoutAMessage)
{
    // The panel never answers the identify request: the link waits on it for a while.
    link().Engine().Options().tickMs = 50;
    panel.faults = FaultWhen([](const FakeRequest& r) { return r.command == '3'; }, Fault{FaultKind::Drop, 0}, 10);
    prompt.answers = {Answer::Yes, Answer::Yes};
    Main()->Action("MmComWrt")->trigger();
    ASSERT_TRUE(RunUntil([&] { return link().Engine().Busy() && !panel.Log().empty(); }));
    Main()->StopLink();
    EXPECT_FALSE(link().Engine().Busy());
    EXPECT_EQ(Main()->Link()->ProgressWindow(), nullptr);
    EXPECT_FALSE(Main()->Link()->Port().IsOpen());
    EXPECT_EQ(prompt.shown.size(), 2u);
    // Late replies find the link idle and start nothing.
    RunUntil([&] { return !panel.Pending(); });
    EXPECT_EQ(prompt.shown.size(), 2u);
}

// What a test hands the link in place of the screen editor's pictures; none is a screen with
// nothing drawn.
struct TestPictures : ScreenPictures {
    std::function<Bytes()> startScreen, userMenu;
    ScreenSend StartScreenPicture() override { return Sent(startScreen); }
    ScreenSend UserMenuPictures() override { return Sent(userMenu); }
    static ScreenSend Sent(const std::function<Bytes()>& pictures)
    {
        Bytes b = pictures ? pictures() : Bytes{};
        return {b.empty() ? ScreenSend::Refusal::Empty : ScreenSend::Refusal::None, std::move(b)};
    }
};

TEST_F(CommWindow, ComMenuEnablesByEditModeAndScreenEditors)
{
    TKhm& k = *Main();
    QMenu* menu = k.findChild<QMenu*>(QStringLiteral("MmCom_menu"));
    ASSERT_NE(menu, nullptr);
    struct Case {
        kes::Editing editMode;
        bool screenHooks;
        bool comWrt, userStart;
    };
    TestPictures pictures;
    pictures.startScreen = [] { return Bytes(4, 0); };
    for (const Case& c :
         {Case{kes::Editing::Pages, false, true, false}, Case{kes::Editing::StartScreen, false, false, false},
          Case{kes::Editing::StartScreen, true, false, true}}) {
        link().UseScreenPictures(c.screenHooks ? &pictures : nullptr);
        k.SetEditMode(c.editMode);
        Q_EMIT menu->aboutToShow();
        EXPECT_EQ(k.Action("MmComWrt")->isEnabled(), c.comWrt) << static_cast<int>(c.editMode);
        EXPECT_EQ(k.Action("MmUserStart")->isEnabled(), c.userStart) << static_cast<int>(c.editMode);
    }
    link().UseScreenPictures(nullptr);
}

TEST_F(CommWindow, StartUpScreenGoesToItsAreaAfterTheQuestion)
{
    TKhm& k = *Main();
    Bytes picture(192 * 64 / 8);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(i * 13);
    TestPictures pictures;
    pictures.startScreen = [&] { return picture; };
    link().UseScreenPictures(&pictures);
    k.SetEditMode(kes::Editing::StartScreen);
    Q_EMIT k.findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow();
    prompt.answers = {Answer::Yes};
    k.Action("MmUserStart")->trigger();
    ASSERT_TRUE(RunUntilMessages(2));
    link().UseScreenPictures(nullptr);
    EXPECT_EQ(prompt.shown, (std::vector<QString>{Msg(80), Msg(68)}));
    EXPECT_EQ(PanelBytes(0x10800, picture.size()), picture);
    // The project's own image is not touched by a screen transfer.
    EXPECT_EQ(k.Doc().Compiled, 0);
}

// A transfer takes the panel's memory map (a start-up screen or a download sent to a panel of the
// larger map) into the open project. Pages added then, up to the larger area, build whole as a
// compile builds them: for the page list, the working copy and the simulator file.
TEST_F(CommWindow, PagesAddedAfterATransferWidenedTheAreaBuildWholeEverywhere)
{
    TKhm& k = *Main();
    struct Case {
        const char* name;
        std::int16_t projectModel;
        std::uint8_t panelModel, panelVariant;
        kes::Editing mode;
        const char* command;
        std::vector<Answer> answers;
        std::size_t oldArea, newArea;
    };
    WriteFirmware(3, 100, '\x5A', 3);
    TestPictures pictures;
    pictures.startScreen = [] { return Bytes(128 * 32 / 8, 0x3C); };
    link().UseScreenPictures(&pictures);
    k.Ops().SetProjectName("widened");
    for (const Case& c : {Case{"a start-up screen to a panel of the larger memory map",
                               3,
                               3,
                               1,
                               kes::Editing::StartScreen,
                               "MmUserStart",
                               {Answer::Yes},
                               0x60000,
                               0xC0000},
                          Case{"a download to a panel of the larger memory map",
                               3,
                               3,
                               1,
                               kes::Editing::Pages,
                               "MmComWrt",
                               {Answer::Yes, Answer::Yes},
                               0x60000,
                               0xC0000}}) {
        SCOPED_TRACE(c.name);
        MainDoc().PgDataList.clear();
        // The model form keeps the variant the last transfer took.
        k.LxType()->MemMapVariant = 0;
        NewProject(c.projectModel);
        ASSERT_EQ(k.Doc().MemImage.size(), c.oldArea);
        panel.identity.modelIndex = c.panelModel;
        panel.identity.memMapVariant = c.panelVariant;
        k.SetEditMode(c.mode);
        Q_EMIT k.findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow();
        prompt.shown.clear();
        prompt.answers = c.answers;
        k.Action(c.command)->trigger();
        ASSERT_TRUE(RunUntilMessages(c.answers.size() + 1));
        ASSERT_EQ(prompt.shown.back(), Msg(68));
        ASSERT_EQ(ImageAreaSize(k.Doc(), kes::Editing::Pages), std::int64_t(c.newArea));

        // Back to the pages; the page list lets in a page that passes the old area. It reads back
        // whole, as what is built for the panel must: records of 0x8000 bytes (the area is a
        // multiple) of a tag no reader takes, each stepped over by its length.
        k.SetEditMode(kes::Editing::Pages);
        auto page = std::make_unique<PgDataStr>();
        page->Data.assign(c.oldArea, 0xA7);
        for (std::size_t at = 0; at < c.oldArea; at += 0x8000) {
            page->Data[at + 2] = 0x80;
            page->Data[at + 3] = 0x00;
        }
        const Bytes added = page->Data;
        ASSERT_TRUE(k.Ops().MeasureRoom().Fits(page->Length()));
        MainDoc().PgDataList.push_back(std::move(page));
        prompt.shown.clear();
        EXPECT_TRUE(k.Ops().BuildImage());
        EXPECT_TRUE(ImageHoldsEveryPage(k.Doc()));
        const std::int32_t built = k.Doc().MemImageLen;
        EXPECT_GT(built, std::int32_t(c.oldArea));

        const std::string copy = WorkingCopyBase(k.Doc().WriteDir(), k.Doc().PrjName) + ".zqf";
        std::remove(copy.c_str());
        EXPECT_TRUE(k.WriteWorkingCopy());
        EXPECT_TRUE(FileExists(copy)) << copy;
        std::remove(copy.c_str());

        const std::string sim = k.Doc().WriteDir() + k.Doc().PrjName + ".sim";
        std::remove(sim.c_str());
        MmSimClick(k.ProjectHost(), false);
        Bytes file;
        ASSERT_TRUE(ReadFileLimited(sim, std::size_t(1) << 21, file, nullptr, nullptr));
        ASSERT_GE(file.size(), std::size_t(built));
        EXPECT_TRUE(std::equal(file.end() - built, file.end(), k.Doc().MemImage.begin()));
        EXPECT_TRUE(std::equal(file.end() - std::ptrdiff_t(c.oldArea), file.end(), added.begin()));
        std::remove(sim.c_str());

        EXPECT_EQ(std::count(prompt.shown.begin(), prompt.shown.end(), Msg(26)), 0);
        EXPECT_TRUE(k.Ops().RebuildImage());
        EXPECT_EQ(k.Doc().MemImageLen, built) << "as a compile builds it";
    }
    link().UseScreenPictures(nullptr);
}

TEST_F(CommWindow, UserMenuLargerThanItsAreaIsRefusedBeforeTheLinkOpens)
{
    TKhm& k = *Main();
    // Panel model 0: 192 x 64 dots, 1536 bytes a page; the area holds 0x7000 bytes, 18 pages.
    TestPictures pictures;
    pictures.userMenu = [&] { return Bytes(k.Doc().ImagePgDataList.size() * 1536, 0); };
    link().UseScreenPictures(&pictures);
    k.SetEditMode(kes::Editing::UserMenu);
    for (std::size_t pages : {std::size_t(19), std::size_t(18)}) {
        SCOPED_TRACE(pages);
        MainDoc().ImagePgDataList.clear();
        for (std::size_t i = 0; i < pages; ++i)
            MainDoc().ImagePgDataList.push_back(std::make_unique<PgDataStr>());
        Q_EMIT k.findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow();
        prompt.shown.clear();
        prompt.answers = {Answer::Yes};
        k.Action("MmUserMenu")->trigger();
        if (pages == 19) {
            EXPECT_EQ(prompt.shown, (std::vector<QString>{Msg(80), Msg(26)}));
            EXPECT_FALSE(link().Preparer().Busy());
            EXPECT_FALSE(k.Link()->Port().IsOpen());
        } else {
            ASSERT_TRUE(RunUntilMessages(2));
            EXPECT_EQ(prompt.shown.back(), Msg(68));
        }
    }
    link().UseScreenPictures(nullptr);
}

TEST_F(CommWindow, SettingsDialogsOpenFromTheMenu)
{
    TKhm& k = *Main();
    // The port may be any path typed in; it has no port number then.
    prompt.onExec = [](QDialog& d) {
        auto& form = dynamic_cast<TComSet&>(d);
        form.ComPort_Box->setEditText(QStringLiteral("/dev/ttyKes9"));
        form.Ok_BtnClick();
    };
    k.Action("MmComNum")->trigger();
    EXPECT_EQ(k.Link()->Port().Settings().name, "/dev/ttyKes9");
    EXPECT_EQ(k.Link()->PortNumber(), 0);

    // The panel port dialog puts the new station into every stored reference and drops the
    // header length, so the next download compiles again.
    MainDoc().ImageHeaderLen = 40;
    prompt.onExec = [](QDialog& d) {
        auto& form = dynamic_cast<TFrmHMIProto&>(d);
        form.ChkBox_Port->setChecked(false);
        form.ChkBox_UID->setChecked(true);
        form.UD_UID->setValue(9);
        form.Ok_BtnClick();
    };
    const Bytes before = k.Doc().PgDataList[0]->Data;
    k.LoadPageWindow(1); // the open page's live objects follow too
    const PageData* live = Main()->PageEd()->CurrentPage();
    ASSERT_NE(live, nullptr);
    k.Action("MmHMIProto")->trigger();
    Bytes expected = before;
    RewritePageLinks(expected, LinkRewrite{false, 0, true, 9});
    EXPECT_EQ(k.Doc().PgDataList[0]->Data, expected);
    EXPECT_NE(expected, before);
    EXPECT_EQ(k.Doc().DefStation, 9);
    int liveRefs = 0;
    for (TLxObj* obj : live->ObjList) {
        if (auto* ref = dynamic_cast<TLxDevRef*>(obj)) {
            EXPECT_EQ(ref->RefStation, 9) << obj->ObjType;
            ++liveRefs;
        }
    }
    EXPECT_GT(liveRefs, 0);
    EXPECT_EQ(k.Doc().ImageHeaderLen, 0);
    EXPECT_EQ(k.Doc().Compiled, 0);
}

// A port path the user typed is the user's: the port number a project file stores (none, the
// number of a port the machine lists, a number no port has) never replaces it on opening.
TEST_F(CommWindow, ATypedPortIsKeptAcrossOpen)
{
    TKhm& k = *Main();
    const auto answerFile = [this](const std::string& path) {
        prompt.onExec = [path](QDialog& d) {
            auto& f = dynamic_cast<QFileDialog&>(d);
            f.selectFile(QString::fromStdString(path));
            d.done(QDialog::Accepted);
        };
    };
    const std::string typed = "/dev/ttyKesTyped";
    for (std::uint16_t stored : {0, 1, 99}) {
        SCOPED_TRACE(stored);
        const std::string file = Path("port" + std::to_string(stored) + ".zqf");
        k.Link()->SetPortNumber(stored);
        prompt.answers.clear();
        answerFile(file);
        k.Action("MmSaveAs")->trigger();
        ASSERT_TRUE(QFile::exists(QString::fromStdString(file)));

        k.Link()->Port().Settings().name = typed;
        answerFile(file);
        k.Action("MmOpen")->trigger();
        EXPECT_EQ(k.Doc().PrjName, "port" + std::to_string(stored));
        EXPECT_EQ(k.Link()->Port().Settings().name, typed);
        EXPECT_EQ(k.Link()->PortNumber(), 0);
    }
}

TEST_F(CommWindow, CaptionsOfTheCommunicationFormsStandInEveryLanguage)
{
    TKhm& k = *Main();
    TComSet comSet(&k, k.Ask(), k.Link()->Port().Settings(), k.Ops());
    TFrmHMIProto proto(&k, k.Ops());
    TComProgBar progress(&k, {}, k.Doc().LangIndex);
    TModem modem(&k, k.Ask(), link().Dialer(), k.Doc().LangIndex);
    TFrmKeySetting keys(&k, k.Ask(), k.Ops());
    TDlgMonDisp display(&k, k.Ask(), k.Doc(), k.Link()->Port(), {});
    for (QWidget* form :
         {static_cast<QWidget*>(&comSet), static_cast<QWidget*>(&proto), static_cast<QWidget*>(&progress),
          static_cast<QWidget*>(&modem), static_cast<QWidget*>(&keys), static_cast<QWidget*>(&display)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        for (int lang : {LangCht, LangChs, LangEng}) {
            TIniFile ini(Path(CaptionFileName(lang)));
            for (const CaptionKey& key : FormCaptionKeys(form)) {
                const bool emptyHint = key.key.size() > 5 && key.key.compare(key.key.size() - 5, 5, ".Hint") == 0;
                if (!emptyHint) {
                    EXPECT_TRUE(ini.ValueExists(key.section, key.key)) << CaptionFileName(lang) << ": " << key.key;
                }
            }
        }
    }
}

} // namespace
} // namespace kes::test
