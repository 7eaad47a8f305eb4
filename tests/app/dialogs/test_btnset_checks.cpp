// The button dialog's OK checks its fields in a fixed order and stops at the first failure:
// exactly one message (its number), the dialog stays open and the button is not changed at
// all, not even partly. Cancel never changes the button, whatever was chosen before it.
#include "btntest.h"

#include "app/ui/msgtable.h"

#include <functional>

namespace kes::test {
namespace {

// One refused OK: the trace name, what the user does in the dialog, and the number of the single
// message expected.
struct CheckCase {
    const char* name;
    std::function<void(BtnDialogTest&, TBtnSet&)> setup;
    int msg;
};

class BtnChecks : public BtnDialogTest {};

TEST_F(BtnChecks, FirstFailingFieldGivesItsMessageAndLeavesTheButton)
{
    using T = BtnDialogTest;
    // Most cases choose a type first, since with no type chosen OK stops at message 90 before any
    // other check, as the first two cases show.
    const CheckCase cases[] = {
        {"no type yet", [](T&, TBtnSet&) {}, 90},
        {"no type and a bad password: only the first", [](T&, TBtnSet& d) { d.PassTxt->setText("1"); }, 90},
        {"password of 2 characters",
         [](T& t, TBtnSet& d) {
             // Two characters is too short. The next case, ab#1, fails for its sign. Both give 79.
             t.ChooseType(0);
             d.PassTxt->setText("12");
         },
         79},
        {"password with a sign",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             d.PassTxt->setText("ab#1");
         },
         79},
        {"Up key while Up/Down are not redefined",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             d.RefKey_Chk->setChecked(true);
             d.RefKey_Box->setCurrentIndex(10);
         },
         122},
        {"empty write address",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             // An empty address gives 9. An unknown device X5 gives 8, and so does the word D5 for
             // type 0.
             Panel(d).DevWritTxt->clear();
         },
         9},
        {"unknown write device",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             Panel(d).DevWritTxt->setText("X5");
         },
         8},
        {"word device for a bit button",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             Panel(d).DevWritTxt->setText("D5");
         },
         8},
        {"32-bit-only word with 16 bits",
         [](T& t, TBtnSet& d) {
             // C201 lies in the counters' second range, which the controller table marks as 32-bit
             // only, so a 16-bit format refuses it with 104. A read address is checked the same
             // way.
             t.ChooseType(9);
             Panel(d).DevWritTxt->setText("C201");
         },
         104},
        {"unknown read device",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             // Tick sets the box and then calls its click handler, as a user's click would.
             t.Tick(Panel(d).DevRd_Chk, true, &TBtnSet::DevRd_ChkClick);
             Panel(d).DevReadTxt->setText("Q1");
         },
         6},
        {"32-bit-only read word with 16 bits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             t.Tick(Panel(d).DevRd_Chk, true, &TBtnSet::DevRd_ChkClick);
             Panel(d).DevReadTxt->setText("C201");
         },
         104},
        {"notify on a word",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             t.Tick(Panel(d).Call_Chk, true, &TBtnSet::Call_ChkClick);
             // A word as notify address for type 0 gives 7.
             Panel(d).CallTxt->setText("D5");
         },
         7},
        {"user level no slot carries",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             // Level 3 is refused with 107 while no user password slot carries it.
             // LevelsThatSomeSlotCarriesAreAccepted gives slot 4 that level.
             d.ComboBox_UserLevel->setCurrentIndex(3);
         },
         107},
        {"input value, unsigned 16 bits, 3 + 3 digits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             // The integer and decimal digit counts chosen here add up to more than 16 bits hold;
             // hexadecimal with Int_Box index 4 does too. Both give 87.
             Panel(d).Int_Box->setCurrentIndex(2);
             Panel(d).Dec_Box->setCurrentIndex(3);
         },
         87},
        {"input value, hexadecimal 16 bits, 5 digits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             t.ChooseValueType(2);
             Panel(d).Int_Box->setCurrentIndex(4);
         },
         87},
        {"input value, empty minimum",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             // An empty minimum, and a point in the maximum under value type item 4, both give 65.
             Panel(d).Min_Txt->clear();
         },
         65},
        {"input value, floating maximum with a point",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             t.ChooseValueType(4);
             Panel(d).Max_Txt->setText("1.5");
         },
         65},
        {"input value, maximum below minimum",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             // Maximum 5 below minimum 10 gives 2. In the next two cases, 500 and -100 against
             // Int_Box index 1 give 0 and 1.
             Panel(d).Max_Txt->setText("5");
             Panel(d).Min_Txt->setText("10");
         },
         2},
        {"input value, maximum longer than the digits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             Panel(d).Int_Box->setCurrentIndex(1);
             Panel(d).Max_Txt->setText("500");
             Panel(d).Min_Txt->setText("0");
         },
         0},
        {"input value, minimum longer than the digits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             t.ChooseValueType(1);
             Panel(d).Int_Box->setCurrentIndex(1);
             Panel(d).Max_Txt->setText("99");
             Panel(d).Min_Txt->setText("-100");
         },
         1},
        {"constant too big for 16 bits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(8);
             // 70000 does not fit 16 bits: 10 for the constant here, and 11 for the step in the
             // next case.
             Panel(d).Normal_Txt->setText("70000");
         },
         10},
        {"step too big for 16 bits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             Panel(d).AddVal_Txt->setText("70000");
         },
         11},
        {"empty bound",
         [](T& t, TBtnSet& d) {
             t.ChooseType(10);
             Panel(d).Bound_Txt->clear();
         },
         12},
        {"no target page",
         [](T& t, TBtnSet& d) {
             t.ChooseType(11);
             // Index -1 leaves no page chosen, which gives 13.
             Panel(d).PgChg_Box->setCurrentIndex(-1);
         },
         13},
    };
    for (const CheckCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts on a new default button, and FreshButton also drops the previous case's
        // dialog before that button goes.
        FreshButton();
        const BtnSnapshot before(Btn());
        const std::size_t shown = prompt.shown.size();
        TBtnSet& d = Open();
        k.setup(*this, d);
        d.OkBtnClick();
        ASSERT_EQ(prompt.shown.size(), shown + 1) << ShownText();
        EXPECT_EQ(ShownNumbers().back(), k.msg) << ShownText();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(d.isVisible());
        // The snapshot covers every field the dialog may write, so a write made before the refusal
        // would show here.
        EXPECT_TRUE(BtnSnapshot(Btn()) == before);
        EXPECT_EQ(state.Modified, 0);
    }
}

TEST_F(BtnChecks, PasswordFieldIsClearedOnItsFailures)
{
    // The failed check empties the password field.
    Open();
    ChooseType(0);
    dlg->PassTxt->setText("12");
    dlg->OkBtnClick();
    EXPECT_TRUE(dlg->PassTxt->text().isEmpty());
}

TEST_F(BtnChecks, LevelsThatSomeSlotCarriesAreAccepted)
{
    // Slot 4 carries level 3, and the loop checks levels 0 and 3 with it in place.
    state.UserPasswords[4].Level = 3;
    for (int level : {0, 3}) {
        FreshButton();
        Open();
        ChooseType(0);
        dlg->ComboBox_UserLevel->setCurrentIndex(level);
        dlg->OkBtnClick();
        EXPECT_EQ(dlg->result(), QDialog::Accepted) << level << ShownText();
        EXPECT_EQ(Btn().UserLevel, level);
    }
}

// Choosing another type, other counts, texts, read and notify, and then Cancel: the
// button keeps every field, its states included.
TEST_F(BtnChecks, CancelAfterChangesLeavesTheButtonAsItWas)
{
    MakeBitButton();
    Btn().RefKey = 2;
    // Key 2 is marked used on the page. Cancel must leave that mark, compared below against the
    // copy in keys.
    page.ObjFunKeyUsed[2] = 1;
    const BtnSnapshot before(Btn());
    const auto keys = page.ObjFunKeyUsed;
    // Every change set opens its own dialog on the same button, so a change kept by one Cancel
    // would also show in every later comparison.
    const std::vector<std::function<void()>> changes = {
        [&] { ChooseType(7); },
        [&] {
            ChooseType(6);
            TypeCount("9");
            // Setting the radio and then calling its handler is what a click does.
            Panel(*dlg).Lsb_Rdo->setChecked(true);
            dlg->Lsb_RdoClick();
        },
        [&] { ChooseType(12); },
        [&] {
            Tick(Panel(*dlg).DevRd_Chk, true, &TBtnSet::DevRd_ChkClick);
            Tick(Panel(*dlg).Call_Chk, true, &TBtnSet::Call_ChkClick);
            Tick(dlg->RefKey_Chk, false, &TBtnSet::RefKey_ChkClick);
            dlg->Btn_Txt->setText("changed");
            dlg->Btn_TxtKeyUp(0);
            dlg->BtnBmpClearClick();
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        Open();
        changes[i]();
        dlg->CancelBtnClick();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_TRUE(BtnSnapshot(Btn()) == before);
        EXPECT_EQ(page.ObjFunKeyUsed, keys);
        EXPECT_EQ(state.Modified, 0);
    }
}

} // namespace
} // namespace kes::test
