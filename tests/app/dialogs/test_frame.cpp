// The shared parts of the settings dialogs: the digit cap of address fields, the user-level
// rule, the password slots dialog, and opening an object's dialog by its kind.
#include "actioncontrols.h"
#include "dialogtest.h"

#include "app/dialogs/addressfield.h"
#include "app/dialogs/objdialogs.h"
#include "app/dialogs/tbtnset.h"
#include "app/dialogs/tfrmuserlevel.h"
#include "objects/tgeom.h"
#include "objects/tlxbtn.h"
#include "tests/support/standindialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace kes::test {
namespace {

class Frame : public DialogTest {};

// With format 0x14 the field cuts "D1234" to "D123" as soon as the text is set, with no keys
// pressed. Without the high nibble (0x04) nothing is cut. Texts starting with '$' and digits alone
// stay as typed.
TEST_F(Frame, AddressTextsAreCutToTheModelsDigitCount)
{
    struct Case {
        std::uint8_t fmt;
        const char* typed;
        const char* shown;
    } cases[] = {
        {0x14, "D1234", "D123"},          // the fifth character goes at once
        {0x14, "$12345678", "$12345678"}, // raw codes are never cut
        {0x04, "D12345", "D12345"},       // no cap without the high nibble
        {0x14, "1234", "1234"},
    };
    for (const Case& k : cases) {
        model.AddrTextFmt = k.fmt;
        QLineEdit edit;
        AddressField field(ctx, &edit, nullptr);
        edit.setText(QString::fromLatin1(k.typed));
        EXPECT_EQ(edit.text().toStdString(), k.shown) << k.typed;
    }
}

TEST_F(Frame, AUserLevelNeedsASlotOfThatLevel)
{
    // Every slot is set to level 0, and only slots 7 and 9 hold level 2. Levels 0 and 2 are
    // accepted; no slot holds level 3 or 4, so those are refused.
    for (PassWordRec& slot : state.UserPasswords)
        slot.Level = 0;
    state.UserPasswords[7].Level = 2;
    state.UserPasswords[9].Level = 2;
    struct Case {
        int level;
        bool accepted;
    } cases[] = {{0, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& k : cases)
        EXPECT_EQ(UserLevelAccepted(state, k.level), k.accepted) << k.level;
}

TEST_F(Frame, PasswordSlotsStoreSixDigitsAndTheirLevels)
{
    for (PassWordRec& slot : state.UserPasswords)
        slot = PassWordRec{"000000", 0};
    // Slot 1 is preset, so the dialog must show it on opening, and it must survive OK untouched.
    state.UserPasswords[1] = PassWordRec{"654321", 4};
    struct Case {
        int slot;
        const char* typed;
        int level;
        const char* stored;
    } cases[] = {
        {0, "", 1, "000000"},   // nothing typed: six zeros
        {2, "12", 3, "120000"}, // the places not typed become zeros
        {9, "987654", 2, "987654"},
    };
    TFrmUserLevel dlg(ctx, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.EditPW[1]->text(), "654321");
    EXPECT_EQ(dlg.ComboBox_level[1]->currentIndex(), 4);
    for (const Case& k : cases) {
        dlg.EditPW[static_cast<std::size_t>(k.slot)]->setText(k.typed);
        dlg.ComboBox_level[static_cast<std::size_t>(k.slot)]->setCurrentIndex(k.level);
    }
    dlg.BtnOKClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    for (const Case& k : cases) {
        EXPECT_EQ(state.UserPasswords[static_cast<std::size_t>(k.slot)].Password, k.stored) << k.slot;
        EXPECT_EQ(state.UserPasswords[static_cast<std::size_t>(k.slot)].Level, k.level) << k.slot;
    }
    EXPECT_EQ(state.UserPasswords[1].Password, "654321");
    EXPECT_EQ(state.Modified, 1);

    // The second dialog is cancelled after edits. Every slot must equal the copy, and Modified
    // must stay 0.
    const auto before = state.UserPasswords;
    ops.MarkUnmodified();
    TFrmUserLevel again(ctx, nullptr);
    again.show();
    again.EditPW[0]->setText("111111");
    again.ComboBox_level[0]->setCurrentIndex(4);
    again.BtnCancelClick();
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(state.UserPasswords[i].Password, before[i].Password);
        EXPECT_EQ(state.UserPasswords[i].Level, before[i].Level);
    }
    EXPECT_EQ(state.Modified, 0);
}

// What the user types is the password or is refused naming its slot: never another password.
TEST_F(Frame, APasswordIsStoredAsTypedOrRefusedNamingItsSlot)
{
    // The input method commit sends its text as one event instead of key clicks. Full-width digits
    // are refused that way.
    struct Case {
        const char* name;
        int slot;
        QString typed; // keys, or one input method commit where marked
        bool commit;
        const char* stored; // null: refused
    } cases[] = {
        {"letters among the digits", 2, "12ab", false, nullptr},
        {"a letter first", 9, "x12345", false, nullptr},
        {"full-width digits of an input method", 4, QString::fromUtf8("１２３４５６"), true, nullptr},
        {"a blank inside", 0, "12 4", false, "120400"},
        {"a seventh digit is not taken", 7, "9876543", false, "987654"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (PassWordRec& slot : state.UserPasswords)
            slot = PassWordRec{"555555", 1};
        ops.MarkUnmodified();
        prompt.shown.clear();
        TFrmUserLevel dlg(ctx, nullptr);
        dlg.show();
        QLineEdit* field = dlg.EditPW[static_cast<std::size_t>(k.slot)];
        // Selecting all first lets the typed keys replace "555555" rather than add to it.
        field->selectAll();
        if (k.commit) {
            QInputMethodEvent commit;
            commit.setCommitString(k.typed);
            QApplication::sendEvent(field, &commit);
        } else {
            QTest::keyClicks(field, k.typed);
        }
        dlg.BtnOKClick();
        if (k.stored) {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(state.UserPasswords[static_cast<std::size_t>(k.slot)].Password, k.stored);
            continue;
        }
        ASSERT_EQ(prompt.shown.size(), 1u) << ShownText();
        // Message 1070 names the slot counted from 1, so slot 2 is "Password 3". No slot is
        // written and Modified stays 0, so a refusal stops the OK before anything is stored.
        EXPECT_EQ(prompt.shown[0], M(1070).arg(QStringLiteral("Password %1").arg(k.slot + 1)));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(field->text(), k.typed) << "what was typed stays to be mended";
        for (const PassWordRec& slot : state.UserPasswords)
            EXPECT_EQ(slot.Password, "555555");
        EXPECT_EQ(state.Modified, 0);
    }
}

TEST_F(Frame, OpeningAnObjectsDialogByItsKind)
{
    TLxBtn btn;
    page.CurObj = &btn;
    QString caption;
    // The callback picks type index 4 and presses OK, which stores the Alternate type. It also
    // captures the window title.
    OnExec("BtnSet", [&](QDialog& d) {
        auto& set = static_cast<TBtnSet&>(d);
        caption = set.windowTitle();
        Panel(set).BtnType_Box->setCurrentIndex(4);
        set.BtnType_BoxChange();
        set.OkBtnClick();
    });
    EXPECT_TRUE(OpenObjDialog(ctx, btn, nullptr));
    EXPECT_EQ(btn.BtnType, kes::BtnType::Alternate);
    EXPECT_EQ(caption, "Button");

    // A kind without a dialog opens nothing; a stand-in replaces the table's until removed.
    TGeom shape;
    // Geom has no dialog in the table, so nothing opens.
    EXPECT_FALSE(OpenObjDialog(ctx, shape, nullptr));
    int opened = 0;
    StandInDialogs dialogs;
    ctx.Dialogs = &dialogs;
    dialogs.StandIn(ObjKind::Geom, [&](DialogContext&, TLxObj&, QWidget*, const QString&) { return ++opened > 0; });
    EXPECT_TRUE(OpenObjDialog(ctx, shape, nullptr));
    EXPECT_EQ(opened, 1);
    dialogs.StandIn(ObjKind::Geom, {});
    EXPECT_FALSE(FindObjDialog(ctx, ObjKind::Geom));
    ASSERT_TRUE(FindObjDialog(ctx, ObjKind::LxBtn));
    // dialogs is local to this test, so the context's pointer to it is cleared before it goes out
    // of scope.
    ctx.Dialogs = nullptr;
}

} // namespace
} // namespace kes::test
