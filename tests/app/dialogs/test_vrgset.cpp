// The value-range picture dialog: the five bounds are entered in either order and always
// stored largest first with their pictures alongside; a page read back from the record holds
// them; the range and order checks name the state; OK shows the state chosen in it, and Cancel
// leaves the record.
#include "pageobjtest.h"

#include "app/dialogs/tfrmgridtable.h"
#include "app/dialogs/tvrgset.h"
#include "objects/tvrgbmp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kes::test {
namespace {

// Fixture for the value-range picture dialog: it seeds a TVrgBmp on the page and drives the
// dialog's boxes and handlers as a user would.
class VrgSetTest : public PageObjTest {
protected:
    // Each call seeds the object Put gives with a device address and text, and with bounds 400,
    // 300, 200, 100, 0 paired with pictures 0 to 4. Tests check the address survives OK, and that
    // the dialog opens on 400 with picture 0.
    TVrgBmp& Obj()
    {
        auto& o = Put<TVrgBmp>();
        o.DevAddrCode = 0x100A;
        o.DevText = "D10";
        o.StateBound = {400, 300, 200, 100, 0};
        o.StatePic = {0, 1, 2, 3, 4};
        return o;
    }
    // Types the values of the five states one after another, as a user does.
    static void Enter(TVrgSet& d, const QStringList& values, const std::array<int, 5>& pictures)
    {
        // For each state, selecting it and calling State_BoxChange first makes the text and
        // picture boxes follow that state before they are written. Key code 0 is neither arrow, so
        // Comp_TxtKeyUp hands over the text without stepping to another state.
        for (int i = 0; i < 5; ++i) {
            d.State_Box->setCurrentIndex(i);
            d.State_BoxChange();
            d.Comp_Txt->setText(values[i]);
            d.Comp_TxtKeyUp(0);
            d.Bmp_Box->setCurrentIndex(pictures[static_cast<std::size_t>(i)]);
            d.Bmp_BoxChange();
        }
    }
    // Way 0 enters the bounds large to small and way 1 small to large. The click handler is called
    // so the dialog reorders the values and pictures it already holds.
    static void Order(TVrgSet& d, int way)
    {
        SetRadioGroupIndex(d.Rg_ValSetWay, way);
        d.Rg_ValSetWayClick();
    }
};

// Whatever the entry order, the record holds the bounds largest first, and each picture moves with
// its value. With way 1, 0 is entered with picture 5 and lands last, so the pictures are stored as
// 9, 8, 7, 6, 5.
TEST_F(VrgSetTest, BoundsAreStoredLargestFirstFromEitherOrder)
{
    // One entry order with the typed texts and pictures, and the bounds and pictures expected in
    // the record.
    struct Case {
        const char* name;
        int way;
        QStringList entered;
        std::array<int, 5> pictures;
        std::array<std::uint32_t, 5> bounds;
        std::array<std::uint8_t, 5> stored;
    } cases[] = {
        {"large to small", 0, {"40", "30", "20", "10", "0"}, {5, 6, 7, 8, 9}, {40, 30, 20, 10, 0}, {5, 6, 7, 8, 9}},
        {"small to large", 1, {"0", "10", "20", "30", "40"}, {5, 6, 7, 8, 9}, {40, 30, 20, 10, 0}, {9, 8, 7, 6, 5}},
        {"empty entries count as 0",
         0,
         {"40", "30", "20", "", ""},
         {1, 1, 1, 1, 17},
         {40, 30, 20, 0, 0},
         {1, 1, 1, 1, 17}},
    };
    // Each case starts from a freshly seeded object, so an earlier case's OK does not carry over.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TVrgBmp& obj = Obj();
        auto& d = OpenOn<TVrgSet>(obj);
        Order(d, k.way);
        Enter(d, k.entered, k.pictures);
        ExpectStored(d);
        const TVrgBmp& back = ReadBack<TVrgBmp>(obj);
        EXPECT_EQ(back.StateBound, k.bounds);
        EXPECT_EQ(back.StatePic, k.stored);
        // RangeOrder keeps the entry order, which lets a reopened dialog show the values as they
        // were typed.
        EXPECT_EQ(back.RangeOrder, k.way);
        EXPECT_EQ(back.DevAddrCode, 0x100A);

        // Opened again, the bounds show in the order they were entered.
        auto& again = OpenOn<TVrgSet>(obj);
        // Empty entries come back as "0", the value they were stored as.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(again.StateValues()[i], k.entered[i].isEmpty() ? "0" : k.entered[i]) << i;
    }
}

// The dialog opens large to small, on 400 with picture 0. Switching to way 1 reverses both lists,
// so 0 and picture 4 come first.
TEST_F(VrgSetTest, ChangingTheOrderReversesValuesAndPictures)
{
    TVrgBmp& obj = Obj();
    auto& d = OpenOn<TVrgSet>(obj);
    EXPECT_EQ(d.Comp_Txt->text(), "400");
    EXPECT_EQ(d.Bmp_Box->currentIndex(), 0);
    Order(d, 1);
    EXPECT_EQ(d.StateValues(), QStringList({"0", "100", "200", "300", "400"}));
    EXPECT_EQ(d.StatePictureNo(), (std::array<int, 5>{4, 3, 2, 1, 0}));
    EXPECT_EQ(d.Comp_Txt->text(), "0");
    // The arrows step through the states; the last stays the last.
    d.Comp_TxtKeyUp(Qt::Key_Down);
    // Down moves from state 0 to state 1 and loads its value, 100.
    EXPECT_EQ(d.State_Box->currentIndex(), 1);
    EXPECT_EQ(d.Comp_Txt->text(), "100");
    d.State_Box->setCurrentIndex(4);
    // At state 4, Down leaves the index at 4 rather than wrapping.
    d.Comp_TxtKeyUp(Qt::Key_Down);
    EXPECT_EQ(d.State_Box->currentIndex(), 4);
}

// A refused OK shows a message and leaves the record. Errors about a state build the text from two
// messages with the state's number between them.
TEST_F(VrgSetTest, ChecksNameTheState)
{
    using D = TVrgSet;
    struct Case {
        const char* name;
        std::function<void(D&)> setup;
        int msg;
        const char* number; // the state named between messages 88 (or 4) and 5
    } cases[] = {
        {"no such word", [](D& d) { d.DevRefTxt->setText("M5"); }, 61, nullptr},
        {"a 32-bit-only word with 16 bits", [](D& d) { d.DevRefTxt->setText("C201"); }, 104, nullptr},
        {"the first state past 16 bits",
         [](D& d) {
             // 80000 and 70000 are both past 65535. Only the first, state 1, is named.
             Enter(d, {"40", "80000", "70000", "1", "0"}, {0, 0, 0, 0, 0});
         },
         88, "1"},
        {"state 2 no number",
         [](D& d) {
             Enter(d, {"40", "30", "x", "1", "0"}, {0, 0, 0, 0, 0});
         },
         88, "2"},
        {"a rise after state 0",
         [](D& d) {
             // 10 then 20 rises right after state 0, so state 0 is named.
             Enter(d, {"10", "20", "5", "1", "0"}, {0, 0, 0, 0, 0});
         },
         4, "0"},
        {"signed: -5 then -1 rises",
         [](D& d) {
             // Index 1 makes the values signed. -5 at state 2 is followed by -1, a rise, so state
             // 2 is named.
             d.ValType_Box->setCurrentIndex(1);
             Enter(d, {"0", "-1", "-5", "-1", "-9"}, {0, 0, 0, 0, 0});
         },
         4, "2"},
        {"small to large: a fall at the end",
         [](D& d) {
             Order(d, 1);
             // Entered small to large, the list is reversed to 25, 30, 20, 10, 0. The rise from 25
             // to 30 follows stored state 0, so that is the state named.
             Enter(d, {"0", "10", "20", "30", "25"}, {0, 0, 0, 0, 0});
         },
         4, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TVrgBmp& obj = Obj();
        auto& d = OpenOn<TVrgSet>(obj);
        k.setup(d);
        if (k.number)
            ExpectRefused(d, obj, M(k.msg) + " " + k.number + " " + M(5));
        else
            ExpectRefused(d, obj, k.msg);
    }
}

// Equal neighbours (-5, -5) pass, so the check refuses only a rise.
TEST_F(VrgSetTest, SignedFallingValuesPass)
{
    TVrgBmp& obj = Obj();
    auto& d = OpenOn<TVrgSet>(obj);
    d.ValType_Box->setCurrentIndex(1);
    Enter(d, {"0", "-1", "-5", "-5", "-9"}, {0, 0, 0, 0, 0});
    ExpectStored(d);
    // The bound is stored unsigned. Its low 16 bits read back as int16 give -5.
    EXPECT_EQ(static_cast<std::int16_t>(ReadBack<TVrgBmp>(obj).StateBound[2]), -5);
}

TEST_F(VrgSetTest, TheStateTableShowsAndHandsBackTheValues)
{
    TVrgBmp& obj = Obj();
    auto& d = OpenOn<TVrgSet>(obj);
    // The handler is registered before the double click opens the table. It checks a header row
    // plus five state rows, edits state 0, and hands the table back with Button2Click.
    OnExec("FrmGridTable", [](QDialog& dlg) {
        auto& table = static_cast<TFrmGridTable&>(dlg);
        EXPECT_EQ(table.RowCount(), 6);
        EXPECT_EQ(table.Cell(1, 0), "Device value >=");
        EXPECT_EQ(table.Cell(1, 1), "400");
        EXPECT_FALSE(table.BtnRefer->isHidden());
        table.SetCell(1, 1, "500");
        table.Button2Click();
    });
    d.Comp_TxtDblClick();
    EXPECT_EQ(d.StateValues().front(), "500");
    EXPECT_EQ(d.Comp_Txt->text(), "500");
}

// A nonzero VarBounds opens the dialog on Var_Rdo with the value box disabled, and OK keeps the
// same VarBounds.
TEST_F(VrgSetTest, VariableBoundsAreStoredWithoutBounds)
{
    TVrgBmp& obj = Obj();
    obj.VarBounds = 16;
    auto& d = OpenOn<TVrgSet>(obj);
    EXPECT_TRUE(d.Var_Rdo->isChecked());
    EXPECT_FALSE(d.Comp_Txt->isEnabled());
    ExpectStored(d);
    EXPECT_EQ(ReadBack<TVrgBmp>(obj).VarBounds, 16);
}

// OK shows the state last chosen in the dialog, by its box or the arrows; with none chosen the
// object goes on showing what it showed, its own picture before any state.
TEST_F(VrgSetTest, TheStateChosenIsTheOneShownAfterOk)
{
    // shown is the object's CurPt before the dialog opens (-1 for none), and after is the CurPt
    // expected once OK is pressed.
    struct Case {
        const char* name;
        int shown;
        std::function<void(TVrgSet&)> choose;
        int after;
    } cases[] = {
        {"none chosen, none shown", -1, [](TVrgSet&) {}, -1},
        {"none chosen, state 3 shown", 3, [](TVrgSet&) {}, 3},
        {"the box", -1,
         [](TVrgSet& d) {
             d.State_Box->setCurrentIndex(2);
             d.State_BoxChoose();
         },
         2},
        {"the arrows back to state 0", 3,
         [](TVrgSet& d) {
             // Down then Up returns to state 0. A state reached by the arrows counts as chosen
             // even though it is the first.
             d.Comp_TxtKeyUp(Qt::Key_Down);
             d.Comp_TxtKeyUp(Qt::Key_Up);
         },
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TVrgBmp& obj = Obj();
        obj.SetCurPt(k.shown);
        auto& d = OpenOn<TVrgSet>(obj);
        k.choose(d);
        ExpectStored(d);
        EXPECT_EQ(obj.CurPt, k.after);
    }
}

TEST_F(VrgSetTest, CancelLeavesTheRecord)
{
    TVrgBmp& obj = Obj();
    // The record is taken before the dialog opens, so Cancel is compared against untouched bytes.
    const Bytes before = RecordOf(obj);
    auto& d = OpenOn<TVrgSet>(obj);
    Order(d, 1);
    Enter(d, {"1", "2", "3", "4", "5"}, {9, 9, 9, 9, 9});
    d.DevRefTxt->setText("D99");
    ExpectCancelKeeps(d, obj, before);
}

} // namespace
} // namespace kes::test
