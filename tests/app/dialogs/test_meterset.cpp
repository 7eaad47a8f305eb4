// The meter dialog on a circular meter (kind 9) and a square meter (kind 10): the first
// failing check gives its message and leaves the meter as it was; division counts beyond a
// byte are refused; the meter reads one 16-bit word, so an address that needs 32 bits is
// refused; BCD limits are kept as the numbers typed; what OK stores reaches the record.
#include "objdlgtest.h"

#include "app/dialogs/tmeterset.h"
#include "objects/tcirmeter.h"
#include "objects/trectmeter.h"
#include "objects/valformat.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace kes::test {
namespace {

class MeterSetTest : public ObjDialogTest {
public:
    // Every test starts on a fresh meter, and no dialog is open yet.
    MeterSetTest() { FreshMeter(); }
    // A new circular meter on D10; the dialog on the old one goes first.
    void FreshMeter()
    {
        // The dialog is built on the meter, so it is destroyed before the meter it was opened on
        // is replaced.
        dlg.reset();
        meter_ = std::make_unique<TCirMeter>();
        // D10 is code 0x1000 + 10, the same pattern that turns D12 into 0x100C below.
        meter_->DevAddrCode = 0x100A;
        meter_->DevText = "D10";
    }
    TCirMeter& Meter() { return *meter_; }
    TMeterSet& Open()
    {
        dlg = std::make_unique<TMeterSet>(ctx, nullptr, Meter());
        dlg->show();
        return *dlg;
    }
    // ValType_BoxChange is what refills the limits and the decimal box (see
    // ChoosingATypeRefillsTheLimitsAndFitsTheDecimals), so it follows the index change.
    void ChooseType(int t)
    {
        dlg->ValType_Box->setCurrentIndex(t);
        dlg->ValType_BoxChange();
    }
    std::unique_ptr<TMeterSet> dlg;

private:
    std::unique_ptr<TCirMeter> meter_;
};

struct CheckCase {
    const char* name;
    std::function<void(TMeterSet&)> setup;
    // The message number ExpectRefused expects as the single one shown.
    int msg;
};

TEST_F(MeterSetTest, TheFirstFailingCheckGivesItsMessageAndLeavesTheMeter)
{
    // Main counts 1, empty, 256 and 257 are refused, while 2 and 255 pass in the OK test, so the
    // main count runs 2..255. The sub count runs 0..255: -1 and 300 fail, 0 and 255 pass.
    const CheckCase cases[] = {
        {"main scale 1", [](TMeterSet& d) { d.MainS_Txt->setText("1"); }, 56},
        {"main scale empty", [](TMeterSet& d) { d.MainS_Txt->clear(); }, 56},
        {"main scale 256", [](TMeterSet& d) { d.MainS_Txt->setText("256"); }, 56},
        {"main scale 257", [](TMeterSet& d) { d.MainS_Txt->setText("257"); }, 56},
        {"main scale and address both wrong",
         [](TMeterSet& d) {
             // Main scale and address are both wrong here, and the expected 56 shows the main
             // scale is checked before the address.
             d.MainS_Txt->setText("1");
             d.DevRefTxt->setText("X5");
         },
         56},
        {"sub scale -1", [](TMeterSet& d) { d.SubS_Txt->setText("-1"); }, 57},
        {"sub scale 300", [](TMeterSet& d) { d.SubS_Txt->setText("300"); }, 57},
        {"3 + 3 digits",
         [](TMeterSet& d) {
             // Int_Box index i gives i + 1 integer digits (index 2 stores 3, index 3 stores 4),
             // and Dec_Box index 3 adds 3 decimals: 3 + 3 digits is refused.
             d.Int_Box->setCurrentIndex(2);
             d.Dec_Box->setCurrentIndex(3);
         },
         87},
        {"unknown device", [](TMeterSet& d) { d.DevRefTxt->setText("X5"); }, 17},
        {"a bit device", [](TMeterSet& d) { d.DevRefTxt->setText("M5"); }, 17},
        {"a word that needs 32 bits", [](TMeterSet& d) { d.DevRefTxt->setText("C201"); }, 104},
        {"maximum beyond 16 bits", [](TMeterSet& d) { d.Max_Txt->setText("70000"); }, 0},
        {"empty maximum", [](TMeterSet& d) { d.Max_Txt->clear(); }, 0},
        {"minimum no number", [](TMeterSet& d) { d.Min_Txt->setText("abc"); }, 1},
        {"maximum longer than the digits",
         [](TMeterSet& d) {
             // Index 1 allows two integer digits, so "500" is too long for the maximum. Below,
             // "50" fits and only the minimum "100" is too long.
             d.Int_Box->setCurrentIndex(1);
             d.Max_Txt->setText("500");
         },
         0},
        {"minimum longer than the digits",
         [](TMeterSet& d) {
             d.Int_Box->setCurrentIndex(1);
             d.Max_Txt->setText("50");
             d.Min_Txt->setText("100");
         },
         1},
        {"maximum below minimum",
         [](TMeterSet& d) {
             d.Max_Txt->setText("5");
             d.Min_Txt->setText("10");
         },
         2},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits 100 and 0 pass every check, so the setup is the only wrong field in each
        // case.
        TMeterSet& d = Open();
        d.Max_Txt->setText("100");
        d.Min_Txt->setText("0");
        c.setup(d);
        ExpectRefused(d, Meter(), c.msg);
    }
}

TEST_F(MeterSetTest, OkStoresTheFieldsIntoTheMeterAndItsRecord)
{
    struct Case {
        const char* name;
        std::function<void(MeterSetTest&, TMeterSet&)> setup;
        std::uint8_t type;
        std::uint16_t max, min;
        std::uint8_t main, sub, style, intDigits, decDigits;
    };
    using T = MeterSetTest;
    // A case that sets no counts stores 3 and 2, the counts a fresh meter's dialog starts with.
    // Likewise, 3 integer and 0 decimal digits is the default.
    const Case cases[] = {
        {"counts 2 and 0, a 360-degree dial",
         [](T&, TMeterSet& d) {
             d.MainS_Txt->setText("2");
             d.SubS_Txt->setText("0");
             kes::SetRadioGroupIndex(d.StyleGp, 1);
         },
         0, 100, 0, 2, 0, 1, 3, 0},
        {"counts 255, signed limits",
         [](T& t, TMeterSet& d) {
             t.ChooseType(1);
             d.MainS_Txt->setText("255");
             d.SubS_Txt->setText("255");
             // The blanks around " 100 " are dropped. "-100" is stored as its 16-bit two's
             // complement 65536 - 100 = 65436 = 0xFF9C.
             d.Max_Txt->setText(" 100 ");
             d.Min_Txt->setText("-100");
         },
         1, 100, 0xFF9C, 255, 255, 0, 3, 0},
        {"BCD 9999 is kept as the number typed",
         [](T& t, TMeterSet& d) {
             t.ChooseType(3);
             d.Int_Box->setCurrentIndex(3);
             // With BCD the typed 9999 is stored as the integer 9999, not re-encoded, and four
             // integer digits fit it.
             d.Max_Txt->setText("9999");
         },
         3, 9999, 0, 3, 2, 0, 4, 0},
        {"hexadecimal",
         [](T& t, TMeterSet& d) {
             t.ChooseType(2);
             d.Int_Box->setCurrentIndex(3);
             // Hexadecimal text "ff" is parsed to 0xFF.
             d.Max_Txt->setText("ff");
         },
         2, 0xFF, 0, 3, 2, 0, 4, 0},
        {"3 + 2 digits",
         [](T&, TMeterSet& d) {
             d.Int_Box->setCurrentIndex(2);
             d.Dec_Box->setCurrentIndex(2);
             d.Max_Txt->setText("500");
         },
         0, 500, 0, 3, 2, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modified flag is cleared each round so ExpectStored sees this OK mark the project.
        ops.MarkUnmodified();
        FreshMeter();
        TMeterSet& d = Open();
        // The address is trimmed and upper-cased, giving D12 and code 0x100C.
        d.DevRefTxt->setText(" d12 ");
        d.Font_Box->setCurrentIndex(2);
        c.setup(*this, d);
        ExpectStored(d);
        EXPECT_EQ(Meter().DevText, "D12");
        EXPECT_EQ(Meter().DevAddrCode, 0x100C);
        EXPECT_EQ(Meter().ValType, c.type);
        EXPECT_EQ(Meter().FullCircle, c.style);
        EXPECT_EQ(Meter().fontsize, 2);

        // 14 ref | 23 type | 24 u16 max | 26 u16 min | 28 main | 29 sub | 30 dial | 31 int | 32 dec
        const Bytes rec = RecordOf(Meter());
        // Offset 32 is the last field read, so at least 33 bytes are needed. The u16 and u32
        // fields are read big-endian.
        ASSERT_GE(rec.size(), 33u);
        EXPECT_EQ(GetU32be(rec, 14), 0x100Cu);
        EXPECT_EQ(rec[23], c.type);
        EXPECT_EQ(GetU16be(rec, 24), c.max);
        EXPECT_EQ(GetU16be(rec, 26), c.min);
        EXPECT_EQ(rec[28], c.main);
        EXPECT_EQ(rec[29], c.sub);
        EXPECT_EQ(rec[30], c.style);
        EXPECT_EQ(rec[31], c.intDigits);
        EXPECT_EQ(rec[32], c.decDigits);
    }
    // The BCD limit reads back as typed.
    Meter().ValType = kes::FormatCode(kes::ValFormat::Bcd);
    Meter().MeterMax = 9999;
    EXPECT_EQ(Open().Max_Txt->text(), "9999");
}

TEST_F(MeterSetTest, ChoosingATypeRefillsTheLimitsAndFitsTheDecimals)
{
    struct Case {
        int type;
        const char* max;
        const char* min;
        bool decimals;
    };
    // Each type refills both limits with its full range. Hexadecimal and BCD disable the decimals
    // and reset them to 0, while the other two keep the chosen index 2.
    const Case cases[] = {
        {0, "65535", "0", true}, {1, "32767", "-32768", true}, {2, "FFFF", "0", false}, {3, "9999", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TMeterSet& d = Open();
        d.Dec_Box->setCurrentIndex(2);
        ChooseType(c.type);
        EXPECT_EQ(d.Max_Txt->text(), c.max);
        EXPECT_EQ(d.Min_Txt->text(), c.min);
        EXPECT_EQ(d.Dec_Box->isEnabled(), c.decimals);
        EXPECT_EQ(d.Dec_Lab->isEnabled(), c.decimals);
        EXPECT_EQ(d.Dec_Box->currentIndex(), c.decimals ? 2 : 0);
    }
}

TEST_F(MeterSetTest, TheSquareMeterHasNoDialChoice)
{
    TRectMeter rect;
    rect.MeterMax = 50;
    TMeterSet d(ctx, nullptr, rect);
    d.show();
    // Only the circular meter's dial choice is enabled. Without one, the square meter opens with
    // its own limit, 50.
    EXPECT_FALSE(d.StyleGp->isEnabled());
    EXPECT_EQ(d.Max_Txt->text(), "50");
    d.ValType_Box->setCurrentIndex(1);
    d.Max_Txt->setText("40");
    // The minimum is stored as a signed -40 in the meter itself.
    d.Min_Txt->setText("-40");
    d.MainS_Txt->setText("4");
    ExpectStored(d);
    EXPECT_EQ(rect.ValType, 1);
    EXPECT_EQ(rect.MeterMax, 40);
    EXPECT_EQ(rect.MeterMin, -40);
    EXPECT_EQ(rect.MajorTicks, 4);
    EXPECT_TRUE(RecordOf(rect).empty()) << "the square meter keeps no record";
}

TEST_F(MeterSetTest, CancelAfterChangesLeavesTheRecordByteForByte)
{
    const Bytes before = RecordOf(Meter());
    TMeterSet& d = Open();
    // A change in every kind of field (type, address, count, dial and font) precedes the cancel,
    // so any early write would show in the record.
    ChooseType(2);
    d.DevRefTxt->setText("D99");
    d.MainS_Txt->setText("9");
    kes::SetRadioGroupIndex(d.StyleGp, 1);
    d.Font_Box->setCurrentIndex(3);
    ExpectCancelKeeps(d, Meter(), before);
}

} // namespace
} // namespace kes::test
