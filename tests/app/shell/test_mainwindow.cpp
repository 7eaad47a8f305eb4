// The main window carries every menu item and tool button the program's commands are wired
// to, under their component names; a command whose subsystem is not built yet is there but
// cannot be chosen, and the start-up state is the designed one.
#include "shellfixture.h"

#include "app/projectui/tlxtype.h"
#include "app/shell/startup.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "tests/support/formfinder.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <functional>

namespace kes::test {
namespace {

// The fixture adds nothing to StartedShell, so each test here starts from the shell that fixture
// brings up.
class MainWindowTest : public StartedShell {};

// Names the commands of later subsystems look up.
const char* const kItems[] = {
    "Mmfile",
    "MmNew",
    "MmOpen",
    "MmMenuSet",
    "LX041",
    "LX021",
    "MmPgDataSave",
    "MmSave",
    "MmSaveAs",
    "MmPrint",
    "MmPrintmmPg",
    "MmPrintStartPg",
    "MmClosePrj",
    "MmBmpSave",
    "MmObjBmpSave",
    "MmPageSave",
    "MmPage1Save",
    "MmChar",
    "N9",
    "MmFile1",
    "MmFile2",
    "MmFile3",
    "MmFile4",
    "MmFile5",
    "MmOldFileRec",
    "MmExit",
    "MmEdit",
    "MmUndo",
    "MmRedo",
    "MmCut",
    "MmCopy",
    "MmPaste",
    "MmDel",
    "MmSelAll",
    "MmCopyAll",
    "MmPasteAll",
    "MmMultiCopy",
    "MmPgImageCopy",
    "MmImageToClipBrd",
    "MmImageToFile",
    "MmMovTop",
    "MmMovbutton",
    "MmMoveUp",
    "MmMovDn",
    "MmAddPg",
    "MmPgData",
    "MmCompile",
    "MmTranslate",
    "MmSimOnLine",
    "MmSimOFFLine",
    "MmCheck",
    "MmChkFile",
    "MmEle",
    "MmStTxt",
    "MmVal",
    "MmBit",
    "MmValRange",
    "MmStBmp",
    "MmActBmp",
    "MmScale",
    "MmProgBar",
    "MmMeter",
    "MmCirMeter",
    "MmRectMeter",
    "MmPgNum",
    "MmMsg",
    "MmBtn",
    "MmCurve",
    "MmXY",
    "MmRtc",
    "MmGeom",
    "MmLighter",
    "MmMetrol",
    "MmInputVal",
    "MmView",
    "MmViewPg",
    "MmTreeView",
    "MmObjInspector",
    "MmMsgShow",
    "StandTbarSet",
    "ObjTBarSet",
    "GeomTBarSet",
    "PosTBarSet",
    "PostTBarSet",
    "MmPageSize",
    "MmPgSize100",
    "MmPgSize200",
    "MmPgSize400",
    "Mm800",
    "Mm1600",
    "MmPgRatio",
    "MmPgSize100All",
    "MmPgSize200All",
    "MmPgSize400All",
    "Mm800All",
    "Mm1600All",
    "MmPt",
    "MmPtEnable",
    "MmPtDisable",
    "MmFullScreen",
    "MmFullScrnNpoint",
    "MmCom",
    "MmComWrt",
    "MmComRead",
    "MmUserStart",
    "MmUserMenu",
    "MmComNum",
    "MmHMIProto",
    "MmModemSet",
    "MmPLCMoni",
    "MmTestPLCRange",
    "MmTimeOut",
    "MmPageSet",
    "MmPgJump",
    "MmFunKeyEt",
    "MmBuzzerSet",
    "MmLedSet",
    "MmHide",
    "MmPgPageWriteSet",
    "MmGlobalSet",
    "MmParaset",
    "MmSysPgChgSet",
    "MmSysFunKeySet",
    "MmSysBuzzerSet",
    "MmSysLedSet",
    "MmClock",
    "MmSysPowerOnSet",
    "MmFunKeySet",
    "MmEnableUD",
    "MmUserLevel",
    "MmTool",
    "MmStartPg",
    "MmLxe",
    "MmPLCSet",
    "MmPLCRangeSet",
    "MmSetting",
    "MmAutoSave",
    "MmWinFont",
    "MmLangSet",
    "MmLangCht",
    "MmLangChs",
    "MmLangEng",
    "MmWriteLan",
    "MmUserStartSet",
    "MmUserMenuSet",
    "MmWin",
    "MmCascade",
    "MmHorz",
    "MmVert",
    "MmReadMe",
    "LxeHelp",
    "MmVersion",
    "TbNew",
    "TbOpen",
    "TbSave",
    "TbPrint",
    "TbCut",
    "TbCopy",
    "TbPaste",
    "TbDel",
    "TbUndo",
    "TbRedo",
    "TbAddPg",
    "TbViewPg",
    "TbPrePg",
    "TbNextPg",
    "TbZoomIn",
    "TbZoomOut",
    "TbTranslate",
    "TbComWrt",
    "TbComRead",
    "tbPointTo",
    "TbStTxt",
    "TbVal",
    "TbBit",
    "TbValRange",
    "TbStBmp",
    "TbActBmp",
    "TbScale",
    "TbProgBar",
    "TbCirMeter",
    "TbPgNum",
    "TbMsg",
    "TbBtn",
    "TbCurves",
    "TbXyCurve",
    "TbRtc",
    "TbLighter",
    "TbMetrol",
    "TbInputVal",
    "TbLine",
    "TbRect",
    "TbRectF",
    "TbCir",
    "TbCirF",
    "TbCurve",
    "TbChord",
    "TbChordF",
    "TbPie",
    "TbPieF",
    "TbPoly",
    "TbSLine",
    "TbDLine",
    "TbTLine",
    "TbDot",
    "TbText",
    "TbBmp",
    "TbBmpRead",
    "TbFontType",
    "TbLeftSide",
    "TbHMid",
    "TbRightSide",
    "TbTopSide",
    "TbVMid",
    "TbBottomSide",
    "TbStepUp",
    "TbStepDown",
    "TbStepLeft",
    "TbStepRight",
    "TbSideUp",
    "TbSideDown",
    "TbSideLeft",
    "TbSideRight",
};

// These names are looked up with ToolWidget rather than Action, because they are widgets on the
// tool bars and not actions.
const char* const kToolWidgets[] = {"TbState_Lab", "TbState_Box", "TbState_UD", "TbFont_Lab",
                                    "TbFont_Box",  "TbMemo_Lab",  "TbMemo",     "TbMemo_UD"};

// The commands this window runs itself.
const char* const kWired[] = {"MmNew",       "TbNew",      "MmClosePrj", "MmExit",       "MmVersion",
                              "MmLangCht",   "MmLangChs",  "MmLangEng",  "StandTbarSet", "ObjTBarSet",
                              "GeomTBarSet", "PosTBarSet", "PostTBarSet"};

// Lookups go by object name, so renaming an item in the window breaks the later subsystems that
// look it up by that name, and this test catches it.
TEST_F(MainWindowTest, EveryCommandIsThereAndOnlyBuiltOnesCanBeChosen)
{
    // Each name is streamed into the failure so the report says which item is missing.
    for (const char* name : kItems)
        EXPECT_NE(Main()->Action(name), nullptr) << name;
    for (const char* name : kToolWidgets)
        EXPECT_NE(Main()->ToolWidget(name), nullptr) << name;
    // Wired items are only checked for being wired and not for being enabled: MmClosePrj is wired
    // but starts disabled, as the next test expects.
    for (const char* name : kWired)
        EXPECT_TRUE(Main()->IsWired(Main()->Action(name))) << name;
    // The sweep walks every action the window owns, so an item added later without wiring must
    // also be disabled.
    for (QAction* a : Main()->findChildren<QAction*>()) {
        // Submenu holders, separators and unnamed actions are skipped, since none of them runs a
        // command that these lists could name.
        if (a->menu() || a->isSeparator() || a->objectName().isEmpty())
            continue;
        // An unwired action may be hidden or visible, but it must never be enabled, so the user
        // can't choose a command that does nothing.
        if (!Main()->IsWired(a)) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, StartsInTheDesignedState)
{
    // Names of the five tool bars and the section each has in the layout file.
    EXPECT_EQ(Main()->EditToolBar()->objectName(), "EditToolBar");
    EXPECT_EQ(Main()->PosTooBar()->objectName(), "PosTooBar");
    // These items stay disabled until a project is open; the tests on closing expect MmClosePrj to
    // be enabled after File > New.
    for (const char* n : {"MmEdit", "MmCompile", "MmEle", "MmView", "MmPgRatio", "MmPt", "MmClosePrj"})
        EXPECT_FALSE(Main()->Action(n)->isEnabled()) << n;
    // MmTimeOut is both hidden here and checked below: whether an item is visible and whether it
    // is checked are kept apart.
    for (const char* n : {"MmChar", "MmCheck", "MmTestPLCRange", "MmPLCRangeSet", "MmFullScreen", "MmTimeOut",
                          "MmRectMeter", "MmPgNum", "MmFile1", "MmOldFileRec"})
        EXPECT_FALSE(Main()->Action(n)->isVisible()) << n;
    // Hidden in the design, offered since they are built.
    for (const char* n : {"MmBmpSave", "MmWinFont", "MmModemSet"})
        EXPECT_TRUE(Main()->Action(n)->isVisible()) << n;
    // The grid pair starts with MmPtEnable checked; MmPtDisable, which shows the inverse of the
    // same switch, is left unchecked.
    for (const char* n : {"tbPointTo", "MmPgSize400", "MmPtEnable", "MmTimeOut", "StandTbarSet", "PostTBarSet"})
        EXPECT_TRUE(Main()->Action(n)->isChecked()) << n;
    EXPECT_EQ(Main()->View().EditMode(), kes::Editing::Pages);
    EXPECT_EQ(Main()->Doc().LangIndex, 2);
    EXPECT_EQ(Main()->Doc().DefaultZoom, 4);
    // MachineId 87 is also the value that a close restores and that a cancelled new-project form
    // leaves in place.
    EXPECT_EQ(Main()->Doc().MachineId, 87);
    EXPECT_EQ(Main()->Doc().Opened, 0);
    // The title is this prefix followed by the project's file; with no project open, the title is
    // just the product name.
    EXPECT_EQ(Main()->Doc().CaptionPrefix, "Kestrova - ");
    EXPECT_EQ(Main()->PageHost().ClipFmtObjects(), "CF_MYFORMAT");
    EXPECT_EQ(Main()->PageHost().ClipFmtPage(), "CF_ALLPAGEFORMAT");
    // The new-project form's type object exists before any project is opened.
    EXPECT_NE(Main()->LxType(), nullptr);
    EXPECT_EQ(FindForm(QStringLiteral("PgListFrm")), nullptr);
}

// A switch of the project state is shown by its item's check mark; the item's command
// changes the switch, and the mark follows.
TEST_F(MainWindowTest, CheckMarksShowTheSwitchesOfTheProjectState)
{
    // Each case pairs an item with a setter that writes the state directly, without going through
    // the item's command, so only the mark's refresh is tested.
    struct Case {
        const char* item;
        std::function<void(bool)> set;
    };
    // MmPtDisable's setter stores the inverse, so its mark is on while the grid dots are off.
    // MmParaset counts as on at DevAddrCode 0x100 and as off at -1.
    const Case cases[] = {
        {"MmEnableUD", [](bool on) { MainDoc().EnableUpDown = on; }},
        {"MmPtEnable", [](bool on) { SetView([on](ViewState& v) { v.GridDotsOn = on; }); }},
        {"MmPtDisable", [](bool on) { SetView([on](ViewState& v) { v.GridDotsOn = !on; }); }},
        {"MmTimeOut", [](bool on) { MainDoc().ReplyTimeOutOn = on; }},
        {"MmTreeView", [](bool on) { SetView([on](ViewState& v) { v.PageTreeOn = on; }); }},
        {"MmObjInspector", [](bool on) { SetView([on](ViewState& v) { v.ObjInspectorOn = on; }); }},
        {"MmParaset", [](bool on) { MainDoc().ParaDataSet.Ref.DevAddrCode = on ? 0x100 : -1; }},
    };
    // The order true, false, true makes the mark change in both directions, so a mark stuck at
    // either value fails.
    for (const Case& c : cases)
        for (bool on : {true, false, true}) {
            c.set(on);
            // Marks are read again only after FormActivate, so the state must be set before this
            // call.
            Main()->FormActivate();
            EXPECT_EQ(Main()->Action(c.item)->isChecked(), on) << c.item << " " << on;
        }

    // The grid's items are offered while a page is open.
    prompt.onExec = [](QDialog& d) { static_cast<TLxType&>(d).OkBtn->click(); };
    // The prompt accepts the form with its defaults, which opens a project and enables the grid
    // items.
    Main()->MmNewClick();
    // Clearing the hook stops later dialogs from being accepted on their own.
    prompt.onExec = nullptr;
    // Triggering a disabled QAction does nothing, so without this check the lines below would fail
    // for the wrong reason.
    ASSERT_TRUE(Main()->Action("MmPtDisable")->isEnabled());
    Main()->Action("MmPtDisable")->trigger();
    EXPECT_FALSE(Main()->View().GridDotsOn);
    // Choosing Disable checks it and unchecks Enable: the two marks are kept opposite to each
    // other.
    EXPECT_TRUE(Main()->Action("MmPtDisable")->isChecked());
    EXPECT_FALSE(Main()->Action("MmPtEnable")->isChecked());
    Main()->Action("MmPtEnable")->trigger();
    EXPECT_TRUE(Main()->View().GridDotsOn);
    // The loop left the time-out switch on, so this trigger turns it off and clears its mark.
    Main()->Action("MmTimeOut")->trigger();
    EXPECT_FALSE(Main()->Doc().ReplyTimeOutOn);
    EXPECT_FALSE(Main()->Action("MmTimeOut")->isChecked());
}

} // namespace
} // namespace kes::test
