// The single-record settings dialogs: the buzzer and alarm lamp (page or system), the
// power-on macro, the clock and page-number writes and the parameter register. OK stores
// after its checks in order, the clear button switches the setting off so that nothing of it
// is stored, and every other way of closing leaves the record as it was. The parameter
// register asks before it replaces every page-change condition.
#include "setdlgtest.h"

#include "app/dialogs/tfrmparaset.h"
#include "app/dialogs/tfrmplcvaladdrset.h"
#include "app/dialogs/tsysset.h"
#include "app/project/imageheader.h"
#include "app/project/pagesettings.h"
#include "decoder/setlayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace kes::test {
namespace {

// The first record of tag in data, as its bytes.
std::optional<Bytes> RecordOfTag(ByteSpan data, std::uint16_t tag)
{
    // Walks every record but keeps only the first whose tag matches, and returns empty when none
    // does. The tests use an empty result to show that a cleared setting writes no record.
    std::optional<Bytes> found;
    WalkPageRecords(data, [&](std::uint16_t t, ByteSpan rec) {
        if (t == tag && !found)
            found = Bytes(rec.begin(), rec.end());
    });
    return found;
}

class SysSetTest : public SetDlgTest {
protected:
    // scope 0 is the page and 1 the system. Slot 0 is the buzzer and slot 1 the alarm lamp, as the
    // cases below use them.
    TSysSet& OpenSlot(int scope, int slot)
    {
        return Open<TSysSet>(scope, [slot](TSysSet& d) { d.RecordIndex = slot; });
    }
    TSysSet& OpenPowerOn()
    {
        return Open<TSysSet>(1, [](TSysSet& d) { d.PowerOnMode = true; });
    }
    // The radio's click handler is called directly because setChecked does not emit clicked. In
    // power-on mode the value goes into EdtVal, otherwise into Comp_Txt.
    static void SetValue(TSysSet& d, const char* dev, int type, int len, const char* value)
    {
        d.Val_Rdo->setChecked(true);
        d.Val_RdoClick();
        d.DevRefTxt->setText(QString::fromLatin1(dev));
        d.ValType_Box->setCurrentIndex(type);
        d.ValLen_Box->setCurrentIndex(len);
        (d.PowerOnMode ? d.EdtVal : d.Comp_Txt)->setText(QString::fromLatin1(value));
    }
    // Hides the base helper. OK must close with Accepted, show no prompt and leave Modified at 1.
    void ExpectStored(SettingsDialog& d)
    {
        d.OkBtnClick();
        EXPECT_EQ(d.result(), QDialog::Accepted) << ShownText();
        EXPECT_TRUE(prompt.shown.empty()) << ShownText();
        EXPECT_EQ(state.Modified, 1);
    }
};

TEST_F(SysSetTest, AValueAlarmLampOfThirtyTwoBitsIsStoredAndShownAgain)
{
    TSysSet& d = OpenSlot(0, 1);
    EXPECT_EQ(d.windowTitle(), "MmLedSet");
    EXPECT_FALSE(d.GB_TimeSet->isVisible());
    // Type 0 at length index 1 is stored as KindWidth 0x11. The value 70000, past 16 bits, is kept
    // whole, and D20 becomes 0x1000 + 20.
    SetValue(d, "D20", 0, 1, "70000");
    d.Comp_Box->setCurrentIndex(1);
    ExpectStored(d);
    const PgSysRec& lamp = ReadBackPage().PgSysRecs[1];
    EXPECT_EQ(lamp.KindWidth, 0x11);
    EXPECT_EQ(lamp.OnOffOrOperator, 1);
    EXPECT_EQ(lamp.Value, 70000);
    EXPECT_EQ(lamp.Ref.DevAddrCode, 0x1000 + 20);

    // Reopening the same slot must show the stored kind, length, device and value.
    TSysSet& again = OpenSlot(0, 1);
    EXPECT_TRUE(again.Val_Rdo->isChecked());
    EXPECT_EQ(again.ValLen_Box->currentIndex(), 1);
    EXPECT_EQ(again.DevRefTxt->text(), "D20");
    EXPECT_EQ(again.Comp_Txt->text(), "70000");
}

TEST_F(SysSetTest, APowerOnMacroReachesTheHeaderAndShowsThirtyTwoBitsAgain)
{
    TSysSet& d = OpenPowerOn();
    EXPECT_EQ(d.windowTitle(), "MmSysPowerOnSet");
    EXPECT_TRUE(d.GB_TimeSet->isVisible());
    EXPECT_FALSE(d.GB_CondVal->isVisible());
    SetValue(d, "D3", 1, 1, "-7");
    d.ValType_Box->setCurrentIndex(2);
    d.ValType_BoxChange(); // a new type starts again from 0
    EXPECT_EQ(d.EdtVal->text(), "0");
    d.ValType_Box->setCurrentIndex(1);
    d.EdtVal->setText("-7");
    // Timer index 2 is stored as the record's Interval 2.
    d.CB_TimeSet->setCurrentIndex(2);
    ExpectStored(d);
    // The macro is stored in the header, so its record is found by tag in the header bytes. -7 is
    // stored as its 32-bit two's complement.
    const auto rec = RecordOfTag(BuildHeaderBytes(state), kTagMacPowerOn);
    ASSERT_TRUE(rec);
    EXPECT_EQ(GetU8(*rec, layout::MacPowerOn::KindWidth), 0x11);
    EXPECT_EQ(GetU8(*rec, layout::MacPowerOn::Interval), 2);
    EXPECT_EQ(GetU32be(*rec, layout::MacPowerOn::Value), static_cast<std::uint32_t>(-7));

    TSysSet& again = OpenPowerOn();
    EXPECT_EQ(again.ValLen_Box->currentIndex(), 1);
    EXPECT_EQ(again.EdtVal->text(), "-7");
    EXPECT_EQ(again.CB_TimeSet->currentIndex(), 2);
}

TEST_F(SysSetTest, TheFirstFailingCheckShowsItsMessageAndStoresNothing)
{
    struct Case {
        const char* what;
        bool powerOn;
        const char* dev;
        int len;
        const char* value;
        int msg;
    } cases[] = {
        {"unknown device", false, "Q9", 0, "1", 17},
        {"32-bit-only word at 16 bits", false, "C200", 0, "1", 104},
        {"a value that is no number", false, "D1", 0, "1x", 22},
        {"a value past 16 bits", true, "D1", 0, "70000", 22},
        {"unknown device and a bad value: the device first", true, "Q9", 0, "1x", 17},
    };
    // The message numbers show the order of the checks. The device is checked before the value,
    // and 70000 is refused for the power-on macro at length index 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prompts and Modified are reset for each case, so each case sees only its own messages
        // and changes.
        prompt.shown.clear();
        ops.MarkUnmodified();
        TSysSet& d = c.powerOn ? OpenPowerOn() : OpenSlot(1, 0);
        SetValue(d, c.dev, 0, c.len, c.value);
        d.OkBtnClick();
        EXPECT_EQ(ShownNumbers(), std::vector<int>{c.msg}) << ShownText();
        EXPECT_TRUE(d.isVisible());
        // Both system records must keep -1, the value they had before the dialog opened.
        EXPECT_EQ(state.SysBuzzer.Ref.DevAddrCode, -1);
        EXPECT_EQ(state.PowerOnMacro.Ref.DevAddrCode, -1);
        EXPECT_EQ(state.Modified, 0);
    }
}

TEST_F(SysSetTest, AClickOnTheCheckedKindKeepsItChecked)
{
    TSysSet& d = OpenSlot(1, 0);
    ASSERT_TRUE(d.Bit_Rdo->isChecked());
    // Off_Rdo is checked by hand, and then Bit_Rdo is clicked while it is still checked.
    d.Off_Rdo->setChecked(true);
    d.Bit_Rdo->click();
    EXPECT_TRUE(d.Bit_Rdo->isChecked());
    EXPECT_TRUE(d.Off_Rdo->isChecked());
}

TEST_F(SysSetTest, ClearSwitchesTheSettingOffAndEveryOtherCloseKeepsIt)
{
    // A first OK stores M9 as 0x3009, so the closes below have something to keep.
    TSysSet& d = OpenSlot(0, 0);
    d.DevRefTxt->setText("M9");
    d.On_Rdo->setChecked(true);
    ExpectStored(d);
    ASSERT_EQ(page.PgSysRecs[0].Ref.DevAddrCode, 0x3009);
    // The unary plus turns each captureless lambda into a function pointer, giving both the same
    // type in the list. Neither reject nor Close may store the M1 just typed.
    for (auto close : {+[](TSysSet& s) { s.reject(); }, +[](TSysSet& s) { s.CloseBtnClick(); }}) {
        TSysSet& again = OpenSlot(0, 0);
        again.DevRefTxt->setText("M1");
        close(again);
        EXPECT_FALSE(again.isVisible());
        EXPECT_EQ(page.PgSysRecs[0].Ref.DevAddrCode, 0x3009);
    }
    // The page is encoded before the clear to show that the buzzer's record exists, and again
    // after it.
    Bytes before;
    RecEncodeEnv enc;
    PgDataChx(page, before, 0, kEncFile, nullptr, enc);
    EXPECT_TRUE(RecordOfTag(before, kTagPgSys));
    // Cancel is the clear button here: it sets the device to -1, and the encoded page then holds
    // no kTagPgSys record.
    OpenSlot(0, 0).CancelBtnClick();
    EXPECT_EQ(page.PgSysRecs[0].Ref.DevAddrCode, -1);
    Bytes after;
    PgDataChx(page, after, 0, kEncFile, nullptr, enc);
    EXPECT_FALSE(RecordOfTag(after, kTagPgSys)) << "a cleared buzzer is not stored";
}

// A system record's OK hands it to the project through its operation, which tells the window
// the settings changed, once; a page's record stays the page window's to tell.
TEST_F(SysSetTest, ASystemRecordReachesTheProjectAndTellsTheWindowOnce)
{
    // D7 as type 0 at length 0 is stored as 0x1007 by every dialog in the cases.
    const auto word = [](TSysSet& d) -> SettingsDialog& {
        SetValue(d, "D7", 0, 0, "1");
        return d;
    };
    struct Case {
        const char* what;
        std::function<SettingsDialog&()> open; // with D7 entered
        std::function<std::int32_t()> stored;
        bool system;
    } cases[] = {
        {"system buzzer", [&]() -> SettingsDialog& { return word(OpenSlot(1, 0)); },
         [this] { return state.SysBuzzer.Ref.DevAddrCode; }, true},
        {"system alarm lamp", [&]() -> SettingsDialog& { return word(OpenSlot(1, 1)); },
         [this] { return state.SysAlarmLamp.Ref.DevAddrCode; }, true},
        {"power-on macro", [&]() -> SettingsDialog& { return word(OpenPowerOn()); },
         [this] { return state.PowerOnMacro.Ref.DevAddrCode; }, true},
        {"clock write",
         [this]() -> SettingsDialog& {
             TFrmPLCValAddrSet& d = Open<TFrmPLCValAddrSet>(0);
             d.DevRefTxt->setText(QStringLiteral("D7"));
             return d;
         },
         [this] { return state.SysClockWrite.Ref.DevAddrCode; }, true},
        {"page buzzer", [&]() -> SettingsDialog& { return word(OpenSlot(0, 0)); },
         [this] { return page.PgSysRecs[0].Ref.DevAddrCode; }, false},
    };
    // Every case tells the window exactly once. Only the system records carry DocChange::Settings;
    // the page buzzer does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ops.MarkUnmodified();
        told.what.clear();
        ExpectStored(c.open());
        EXPECT_EQ(c.stored(), 0x1007);
        ASSERT_EQ(told.what.size(), 1u);
        EXPECT_EQ(told.what[0].Has(DocChange::Settings), c.system);
    }
}

class ValAddrTest : public SetDlgTest {};

TEST_F(ValAddrTest, APageNumberWriteStartsAtTheDefaultWordAndOkSetsIt)
{
    // Mode 1006 makes it the page-number write. It starts at D0, stores it as 0x1000 and leaves
    // the clock write unset.
    TFrmPLCValAddrSet& d = Open<TFrmPLCValAddrSet>(0, [](TFrmPLCValAddrSet& f) { f.Mode = 1006; });
    EXPECT_EQ(d.windowTitle(), "MmPgPageWriteSet");
    EXPECT_EQ(d.DevRefTxt->text(), "D0");
    d.BtnOKClick();
    EXPECT_TRUE(prompt.shown.empty()) << ShownText();
    EXPECT_EQ(ReadBackPage().PgNumWrite.Ref.DevAddrCode, 0x1000);
    EXPECT_EQ(state.SysClockWrite.Ref.DevAddrCode, -1);
}

TEST_F(ValAddrTest, TheClockWriteTakesOneSixteenBitWord)
{
    // C200 is refused with 104 and a bit device or an empty field with 17. C199 is then accepted
    // as 0x1200 + 199.
    const std::pair<const char*, int> cases[] = {{"C200", 104}, {"M3", 17}, {"", 17}};
    for (const auto& [dev, msg] : cases) {
        SCOPED_TRACE(dev);
        prompt.shown.clear();
        TFrmPLCValAddrSet& d = Open<TFrmPLCValAddrSet>(0);
        EXPECT_EQ(d.windowTitle(), "MmClock");
        d.DevRefTxt->setText(QString::fromLatin1(dev));
        d.BtnOKClick();
        EXPECT_EQ(ShownNumbers(), std::vector<int>{msg});
        EXPECT_EQ(state.SysClockWrite.Ref.DevAddrCode, -1);
    }
    TFrmPLCValAddrSet& d = Open<TFrmPLCValAddrSet>(0);
    d.DevRefTxt->setText("C199");
    prompt.shown.clear();
    d.BtnOKClick();
    EXPECT_EQ(state.SysClockWrite.Ref.DevAddrCode, 0x1200 + 199);
    ASSERT_TRUE(RecordOfTag(BuildHeaderBytes(state), kTagClockWrite));
    // Cancel clears the clock write, so the header no longer carries its record.
    Open<TFrmPLCValAddrSet>(0).BtnCancelClick();
    EXPECT_FALSE(RecordOfTag(BuildHeaderBytes(state), kTagClockWrite));
}

TEST_F(ValAddrTest, WithoutAnActivePageThePageNumberWriteStoresNothing)
{
    // With no active page both buttons are disabled. Calling their handlers directly still stores
    // nothing and leaves the project unmodified.
    ctx.Page = nullptr;
    TFrmPLCValAddrSet& d = Open<TFrmPLCValAddrSet>(0, [](TFrmPLCValAddrSet& f) { f.Mode = 1006; });
    EXPECT_FALSE(d.BtnOK->isEnabled());
    EXPECT_FALSE(d.BtnCancel->isEnabled());
    d.BtnOKClick();
    d.BtnCancelClick();
    EXPECT_EQ(state.SysClockWrite.Ref.DevAddrCode, -1);
    EXPECT_EQ(state.Modified, 0);
}

class ParaSetTest : public SetDlgTest {
protected:
    // A page-change condition in the system, on the active page and on a stored page.
    void AddPageChanges()
    {
        // The same condition goes into the system list, into the active page and, by encoding that
        // page, into stored page 0.
        PgJmpRec jump;
        jump.Ref.DevAddrCode = 0x3001;
        jump.TargetPage = 1;
        state.SysPgJumps.assign(1, jump);
        page.PgJmpList.assign(1, jump);
        state.PgDataList.clear();
        state.PgDataList.push_back(std::make_unique<PgDataStr>());
        RecEncodeEnv enc;
        PgDataChx(page, state.PgDataList[0]->Data, 0, kEncFile, nullptr, enc);
    }
    // How many of the three places still hold a page-change condition.
    int PageChangesLeft() const
    {
        // The stored page counts only if its encoded bytes still hold a kTagPgJmp record.
        const bool stored = RecordOfTag(state.PgDataList[0]->Data, kTagPgJmp).has_value();
        return int(!state.SysPgJumps.empty()) + int(!page.PgJmpList.empty()) + int(stored);
    }
};

TEST_F(ParaSetTest, OnlyYesWithAValidWordStoresTheRegisterAndDeletesThePageChanges)
{
    struct Case {
        Answer answer;
        const char* dev;
        bool open; // the dialog stays open
        bool stored;
    } cases[] = {
        {Answer::No, "D40", false, false},
        {Answer::Cancel, "D40", true, false},
        {Answer::Yes, "Q1", true, false},
        {Answer::Yes, " D40 ", false, true},
    };
    // No closes the dialog and stores nothing. Cancel keeps it open. Yes with Q1 stays open
    // because the device is refused. Yes with " D40 " stores it and deletes all three conditions.
    // Message 303 comes first in every case, so the question precedes the device check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dev);
        AddPageChanges();
        ASSERT_EQ(PageChangesLeft(), 3);
        TFrmParaSet& d = Open<TFrmParaSet>(0);
        EXPECT_EQ(d.DevRefTxt->text(), "D0");
        EXPECT_FALSE(d.EditStateRange->isEnabled());
        d.DevRefTxt->setText(QString::fromLatin1(c.dev));
        prompt.answers = {c.answer};
        prompt.shown.clear();
        d.BtnOKClick();
        EXPECT_EQ(d.isVisible(), c.open);
        EXPECT_EQ(ShownNumbers().front(), 303);
        EXPECT_EQ(state.ParaDataSetDefined(), c.stored);
        EXPECT_EQ(PageChangesLeft(), c.stored ? 0 : 3);
        EXPECT_EQ(state.Modified, c.stored ? 1 : 0);
    }
    // Only the last case stored, so the header holds D40 as 0x1000 + 40 with a register count of
    // 2.
    const auto rec = RecordOfTag(BuildHeaderBytes(state), kTagParaDataSet);
    ASSERT_TRUE(rec);
    EXPECT_EQ(GetU32be(*rec, layout::ParaDataSet::Ref), 0x1000u + 40);
    EXPECT_EQ(GetU32be(*rec, layout::ParaDataSet::RegisterCount), 2u);
}

// The page-change commands it took away come back with the main window's command state, which
// follows the register (SettingMenusTest.TheSystemPageChangeKeysFollowTheParameterRegister).
TEST_F(ParaSetTest, ClearLeavesNoSectionAndThePageChangesStay)
{
    // A register at D0 with count 5 is defined before the clear. Afterwards it is undefined, the
    // count is back to 2 and the project is marked modified.
    state.ParaDataSet.Ref.DevAddrCode = 0x1000;
    state.ParaDataSet.RegisterCount = 5;
    AddPageChanges();
    Open<TFrmParaSet>(0).BtnCancelClick();
    EXPECT_EQ(state.Modified, 1);
    EXPECT_FALSE(state.ParaDataSetDefined());
    EXPECT_EQ(state.ParaDataSet.RegisterCount, 2);
    EXPECT_FALSE(RecordOfTag(BuildHeaderBytes(state), kTagParaDataSet));
    EXPECT_EQ(PageChangesLeft(), 3) << "no register: the page changes stay";
}

} // namespace
} // namespace kes::test
