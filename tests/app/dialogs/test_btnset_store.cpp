// What the button dialog's OK stores for each kind of button, and the dialog's own handling
// of states, keys, value formats and pictures before OK.
#include "../objrecord.h"
#include "btntest.h"

#include "app/dialogs/tfrmgridtable.h"
#include "app/dialogs/updown.h"
#include "app/project/pgread.h"
#include "objects/valformat.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace kes::test {
namespace {

// Fixture for the store tests: it adds an Ok helper to the shared button dialog fixture, and every
// test here goes through that helper to press OK.
class BtnStore : public BtnDialogTest {
protected:
    // Presses the dialog's OK handler and requires acceptance, printing ShownText so that a
    // refusal message explains the failure. Without acceptance, any check on the stored button
    // would be meaningless. An ASSERT inside a helper leaves only the helper, not the calling
    // test.
    void Ok()
    {
        dlg->OkBtnClick();
        ASSERT_EQ(dlg->result(), QDialog::Accepted) << ShownText();
    }
};

// One named row of the table: setup drives the open dialog as a user would, and expect checks the
// stored button record after OK.
struct StoreCase {
    const char* name;
    std::function<void(BtnDialogTest&, TBtnSet&)> setup;
    std::function<void(const TLxBtn&)> expect;
};

TEST_F(BtnStore, OkStoresTheFieldsOfEachType)
{
    using T = BtnDialogTest;
    // Each row picks a button type by its combo index and fills that type's fields. In these
    // expectations an address text stores a code of prefix plus number: m5 gives 0x3005, M9 gives
    // 0x3009, D10 gives 0x100A and D7 gives 0x1007. The text itself is kept as typed, lower case
    // included.
    const StoreCase cases[] = {
        {"set ON on a bit",
         [](T& t, TBtnSet& d) {
             t.ChooseType(0);
             Panel(d).DevWritTxt->setText("m5");
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.BtnType, kes::BtnType::SetOn);
             EXPECT_EQ(b.ValKind, 0x00);
             EXPECT_EQ(b.WriteDev.DevAddrCode, 0x3005);
             EXPECT_EQ(b.WriteDev.DevText, "m5");
             // A bit button has two states. With no read address, ReadDev holds -1 and ReadUsed
             // holds 0.
             EXPECT_EQ(b.TotalState, 2);
             EXPECT_EQ(b.ReadUsed, 0);
             EXPECT_EQ(b.ReadDev.DevAddrCode, -1);
             // The printed text is the button's caption with the chosen type's name in brackets.
             EXPECT_EQ(b.PrintText, "B&utton[Set ON]");
         }},
        {"input value, signed 32 bits, 4.1 digits",
         [](T& t, TBtnSet& d) {
             // ValLen_BoxChange is called after setting the index, so the dialog reacts as it does
             // to a user's choice. The combo indexes map to the stored numbers: Int_Box index 3
             // gives IntNum 4 and Dec_Box index 1 gives DecNum 1.
             t.ChooseType(7);
             t.ChooseValueType(1);
             Panel(d).ValLen_Box->setCurrentIndex(1);
             d.ValLen_BoxChange();
             Panel(d).Int_Box->setCurrentIndex(3);
             Panel(d).Dec_Box->setCurrentIndex(1);
             // The blanks around " 1000 " are dropped: ParamA is stored as 1000.
             Panel(d).Max_Txt->setText(" 1000 ");
             Panel(d).Min_Txt->setText("-1000");
             Panel(d).DevWritTxt->setText("D10");
         },
         [](const TLxBtn& b) {
             // ValKind 0x10 marks a word value. The bit button above stores 0x00, and the low-byte
             // multi-state button stores 0x20.
             EXPECT_EQ(b.ValKind, 0x10);
             EXPECT_EQ(b.ValType, 1);
             EXPECT_EQ(b.ValLen, 1);
             EXPECT_EQ(b.IntNum, 4);
             EXPECT_EQ(b.DecNum, 1);
             EXPECT_EQ(b.ParamA, 1000);
             EXPECT_EQ(b.ParamB, -1000);
             EXPECT_EQ(b.WriteDev.DevAddrCode, 0x100A);
             EXPECT_EQ(b.TotalState, 1);
         }},
        {"input value, floating: whole raw limits",
         [](T& t, TBtnSet& d) {
             t.ChooseType(7);
             // Value type index 4 is stored as ValType 7, and the length is forced to 32 bits. The
             // limits are kept as whole raw integers, so 2147483647, the largest 32-bit signed
             // value, survives unchanged.
             t.ChooseValueType(4);
             Panel(d).Int_Box->setCurrentIndex(9);
             Panel(d).Max_Txt->setText("2147483647");
             Panel(d).Min_Txt->setText("-5");
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.ValType, 7);
             EXPECT_EQ(b.ValLen, 1);
             EXPECT_EQ(b.ParamA, 2147483647);
             EXPECT_EQ(b.ParamB, -5);
         }},
        {"set constant, hexadecimal",
         [](T& t, TBtnSet& d) {
             t.ChooseType(8);
             // With the hexadecimal value type, "1f" is read in base 16 and stored as ParamA 0x1F,
             // which is 31.
             t.ChooseValueType(2);
             Panel(d).Normal_Txt->setText("1f");
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.ValType, 2);
             EXPECT_EQ(b.ParamA, 0x1F);
         }},
        {"increment with step and bound",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             // For an increment button the step goes to ParamA and the bound goes to ParamB.
             Panel(d).AddVal_Txt->setText("2");
             Panel(d).Bound_Txt->setText("100");
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.BtnType, kes::BtnType::Increment);
             EXPECT_EQ(b.ParamA, 2);
             EXPECT_EQ(b.ParamB, 100);
             EXPECT_EQ(b.ValKind, 0x10);
         }},
        {"change page: no address",
         [](T& t, TBtnSet& d) {
             t.ChooseType(11);
             // A page change stores the chosen page index in ParamA and writes to no address: the
             // code is -1 and the text is empty.
             Panel(d).PgChg_Box->setCurrentIndex(2);
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.ParamA, 2);
             EXPECT_EQ(b.WriteDev.DevAddrCode, -1);
             EXPECT_EQ(b.WriteDev.DevText, "");
             EXPECT_EQ(b.TotalState, 1);
         }},
        {"multi-state on the low byte: 40 typed gives 16 states",
         [](T& t, TBtnSet& d) {
             t.ChooseType(6);
             Panel(d).Lsb_Rdo->setChecked(true);
             // The count is typed before Lsb_RdoClick, so that the click itself caps 40 at the 16
             // states the low byte allows. BmpList then holds one picture slot per state. With no
             // write address typed, the stored code is 0x3000.
             t.TypeCount("40");
             d.Lsb_RdoClick();
             SetRadioGroupIndex(Panel(d).StateToGp, 1);
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.ValKind, 0x20);
             EXPECT_EQ(b.TotalState, 16);
             EXPECT_EQ(b.BmpList.size(), 16u);
             EXPECT_EQ(b.MultiFlag, 1);
             EXPECT_EQ(b.WriteDev.DevAddrCode, 0x3000);
         }},
        {"read back and notify after the write, reset",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             // Tick sets the check box and calls its click handler, so the dependent address field
             // becomes usable before text goes in. CallOrderGp index 1 stores NotifyOrder 1, after
             // the write; CallStateGp index 0 stores NotifyState 0, reset.
             t.Tick(Panel(d).DevRd_Chk, true, &TBtnSet::DevRd_ChkClick);
             Panel(d).DevReadTxt->setText("D7");
             t.Tick(Panel(d).Call_Chk, true, &TBtnSet::Call_ChkClick);
             Panel(d).CallTxt->setText("M9");
             SetRadioGroupIndex(Panel(d).CallOrderGp, 1);
             SetRadioGroupIndex(Panel(d).CallStateGp, 0);
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.ReadUsed, 1);
             EXPECT_EQ(b.ReadDev.DevAddrCode, 0x1007);
             EXPECT_EQ(b.NotifyUsed, 1);
             EXPECT_EQ(b.NotifyDev.DevAddrCode, 0x3009);
             EXPECT_EQ(b.NotifyOrder, 1);
             EXPECT_EQ(b.NotifyState, 0);
         }},
        {"notify before the write, set",
         [](T& t, TBtnSet& d) {
             t.ChooseType(9);
             t.Tick(Panel(d).Call_Chk, true, &TBtnSet::Call_ChkClick);
             Panel(d).CallTxt->setText("M9");
             // The radio indexes are the reverse of the case above: order 0 means before the write
             // and state 1 means set.
             SetRadioGroupIndex(Panel(d).CallOrderGp, 0);
             SetRadioGroupIndex(Panel(d).CallStateGp, 1);
         },
         [](const TLxBtn& b) {
             EXPECT_EQ(b.NotifyUsed, 1);
             EXPECT_EQ(b.NotifyOrder, 0);
             EXPECT_EQ(b.NotifyState, 1);
         }},
    };
    // Each row starts from a fresh button marked unmodified and compiled. The last two checks
    // therefore show that OK itself set Modified to 1 and cleared Compiled.
    for (const StoreCase& k : cases) {
        SCOPED_TRACE(k.name);
        FreshButton();
        ops.MarkUnmodified();
        ops.MarkCompiled();
        Open();
        k.setup(*this, *dlg);
        Ok();
        k.expect(Btn());
        EXPECT_EQ(state.Modified, 1);
        EXPECT_EQ(state.Compiled, 0);
    }
}

TEST_F(BtnStore, LoadingShowsWhatWasStored)
{
    // The stored fields are loaded back into the controls. Float's code is shown as value type
    // index 4, and IntNum 3 is shown as Int_Box index 2, one below the count. ReadDev code 0x1003
    // is shown as "D3", the reverse of the address coding. "D10" comes from MakeValueButton.
    MakeValueButton(7);
    Btn().ValType = kes::FormatCode(kes::ValFormat::Float);
    Btn().ValLen = 1;
    Btn().ParamA = -20;
    Btn().IntNum = 3;
    Btn().ReadUsed = 1;
    Btn().ReadDev.DevAddrCode = 0x1003;
    Open();
    EXPECT_EQ(Panel(*dlg).BtnType_Box->currentIndex(), 7);
    EXPECT_EQ(Panel(*dlg).ValType_Box->currentIndex(), 4);
    EXPECT_EQ(Panel(*dlg).ValLen_Box->currentIndex(), 1);
    EXPECT_FALSE(Panel(*dlg).ValLen_Box->isEnabled());
    EXPECT_EQ(Panel(*dlg).Max_Txt->text(), "-20");
    EXPECT_EQ(Panel(*dlg).Int_Box->currentIndex(), 2);
    EXPECT_EQ(Panel(*dlg).DevWritTxt->text(), "D10");
    EXPECT_EQ(Panel(*dlg).DevReadTxt->text(), "D3");
    EXPECT_FALSE(dlg->Btn_Txt->isEnabled()); // the button shows the value it reads
    // With no bound key, the key combo has no selection and its box is unticked.
    EXPECT_EQ(dlg->RefKey_Box->currentIndex(), -1);
    EXPECT_FALSE(dlg->RefKey_Chk->isChecked());
}

// A type that uses no value shows, in its disabled boxes, the value type and length the
// button holds, as the dialog opened again does: never blank boxes.
TEST_F(BtnStore, TypesWithoutAValueShowTheHeldValueTypeAndLength)
{
    // These are the types that take no value. The button holds the hexadecimal format, index 2,
    // and 32 bits, index 1, so blank or default boxes would fail these checks.
    for (const int type : {0, 4, 5, 6, 11, 12}) {
        SCOPED_TRACE(type);
        FreshButton();
        MakeValueButton(9);
        Btn().ValType = kes::FormatCode(kes::ValFormat::Hex);
        Btn().ValLen = 1;
        Open();
        ChooseType(type);
        EXPECT_EQ(Panel(*dlg).ValType_Box->currentIndex(), 2);
        EXPECT_EQ(Panel(*dlg).ValLen_Box->currentIndex(), 1);
        EXPECT_FALSE(Panel(*dlg).ValType_Box->isEnabled());
        EXPECT_FALSE(Panel(*dlg).ValLen_Box->isEnabled());
        // Rejecting leaves the stored button untouched. The reopened dialog then shows what is
        // stored, and the second pair of checks compares against that.
        dlg->reject();
        Open();
        EXPECT_EQ(Panel(*dlg).ValType_Box->currentIndex(), 2);
        EXPECT_EQ(Panel(*dlg).ValLen_Box->currentIndex(), 1);
    }
}

TEST_F(BtnStore, FloatingForcesThirtyTwoBitsAndOtherTypesGoBackToSixteen)
{
    Open();
    ChooseType(7);
    // Floating forces index 1, 32 bits, and locks the box. Max is set to 2147483647.
    ChooseValueType(4);
    EXPECT_EQ(Panel(*dlg).ValLen_Box->currentIndex(), 1);
    EXPECT_FALSE(Panel(*dlg).ValLen_Box->isEnabled());
    EXPECT_EQ(Panel(*dlg).Max_Txt->text(), "2147483647");
    // Leaving floating frees the length box and returns it to 16 bits. The limits follow the type:
    // unsigned gives a top of 65535, and signed 16-bit gives a bottom of -32768.
    ChooseValueType(0);
    EXPECT_EQ(Panel(*dlg).ValLen_Box->currentIndex(), 0);
    EXPECT_TRUE(Panel(*dlg).ValLen_Box->isEnabled());
    EXPECT_EQ(Panel(*dlg).Max_Txt->text(), "65535");
    ChooseValueType(1);
    EXPECT_EQ(Panel(*dlg).Min_Txt->text(), "-32768");
    ChooseValueType(3);
    // Value type 3 disables the decimals box and resets it to no decimals.
    EXPECT_FALSE(Panel(*dlg).Dec_Box->isEnabled());
    EXPECT_EQ(Panel(*dlg).Dec_Box->currentIndex(), 0);
}

TEST_F(BtnStore, FunctionKeyFlagsOfThePageFollowTheBinding)
{
    // oldKey is the key bound before opening. ticked is the box state and chosen is the picked
    // index, where -1 means none. storedKey is the RefKey expected after OK, where 255 means none.
    struct Case {
        const char* name;
        int oldKey; // 255: none
        bool ticked;
        int chosen;
        int storedKey;
    } cases[] = {
        {"bound to F3, moved to F5", 3, true, 5, 5},
        {"bound to F3, unticked", 3, false, -1, 255},
        {"no key before, none after: no flag touched", 255, false, -1, 255},
        {"ticked with no key chosen", 255, true, -1, 255},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FreshButton();
        MakeBitButton();
        // The 14 per-button key flags are cleared. Only the old key's flag is set, and 255 is
        // skipped by the bound check.
        page.ObjFunKeyUsed.fill(0);
        Btn().RefKey = static_cast<std::uint8_t>(k.oldKey);
        if (k.oldKey < 14)
            page.ObjFunKeyUsed[static_cast<std::size_t>(k.oldKey)] = 1;
        const auto funKeys = page.PgFunKeyUsed;
        Open();
        dlg->RefKey_Chk->setChecked(k.ticked);
        dlg->RefKey_ChkClick();
        dlg->RefKey_Box->setCurrentIndex(k.chosen);
        Ok();
        EXPECT_EQ(Btn().RefKey, k.storedKey);
        // After OK exactly one flag may be set, that of the stored key, so the old key's flag must
        // have been cleared. A tick with no key chosen stores 255 and sets no flag.
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(page.ObjFunKeyUsed[static_cast<std::size_t>(i)], i == k.storedKey ? 1 : 0) << i;
        // The page's own function-key flags are compared with their copy from before opening, to
        // show that OK leaves them alone.
        EXPECT_EQ(page.PgFunKeyUsed, funKeys);
    }
}

TEST_F(BtnStore, KeyChoiceRefusalsPutTheKeyBack)
{
    // The button holds key 3. Key 4 belongs to a page function key and key 6 to another button. No
    // row presses OK, so every row starts again from key 3.
    MakeBitButton();
    Btn().RefKey = 3;
    page.ObjFunKeyUsed[3] = 1;
    page.PgFunKeyUsed[4] = 1;
    page.ObjFunKeyUsed[6] = 1;
    struct Case {
        const char* name;
        int type;
        bool upDown;
        int key;
        int msg; // -1: accepted
    } cases[] = {
        {"key of a page function key", 0, false, 4, 14},
        {"key of another button", 0, false, 6, 14},
        {"its own key again", 0, false, 3, -1},
        {"a free key", 0, false, 8, -1},
        {"Down while Up/Down are not redefined", 0, false, 11, 122},
        {"Down once they are", 0, true, 11, -1},
        {"Left for a maintained button", 5, true, 12, 122},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ctx.UpDownKeysEnabled = k.upDown;
        Open();
        if (k.type != 0)
            ChooseType(k.type);
        dlg->RefKey_Chk->setChecked(true);
        dlg->RefKey_ChkClick();
        // The messages shown so far are counted, so the checks see only what this one choice
        // raised.
        const std::size_t shown = prompt.shown.size();
        dlg->RefKey_Box->setCurrentIndex(k.key);
        dlg->RefKey_BoxChange();
        // An accepted choice raises no message and stays selected. A refusal raises message 14 for
        // a key already in use, or 122 for an arrow key that may not be used here, and puts the
        // combo back to key 3.
        if (k.msg < 0) {
            EXPECT_EQ(prompt.shown.size(), shown);
            EXPECT_EQ(dlg->RefKey_Box->currentIndex(), k.key);
        } else {
            ASSERT_EQ(prompt.shown.size(), shown + 1);
            EXPECT_EQ(ShownNumbers().back(), k.msg);
            EXPECT_EQ(dlg->RefKey_Box->currentIndex(), 3);
        }
    }
}

TEST_F(BtnStore, StateCountEntryAndSpinner)
{
    Open();
    ChooseType(6);
    EXPECT_TRUE(Panel(*dlg).Bit_Rdo->isChecked());
    // A bit-driven multi-state button is fixed at two states, so the count entry is disabled.
    EXPECT_EQ(dlg->StateCount(), 2);
    EXPECT_FALSE(dlg->StaNum_Txt->isEnabled());

    Panel(*dlg).Val_Rdo->setChecked(true);
    dlg->Val_RdoClick();
    struct Typed {
        const char* text;
        int count;
        const char* shown;
    } typed[] = {{"300", 1, "1"}, {"abc", 1, "1"}, {"0", 1, "1"}, {"255", 255, "255"}, {"7", 7, "7"}};
    for (const Typed& t : typed) {
        TypeCount(t.text);
        EXPECT_EQ(dlg->StateCount(), t.count) << t.text;
        EXPECT_EQ(dlg->StaNum_Txt->text(), t.shown) << t.text;
        EXPECT_EQ(dlg->State_Box->count(), t.count) << t.text;
    }

    // The low byte allows 16 states; the spinner wraps round at both ends, never to 0.
    TypeCount("40");
    Panel(*dlg).Lsb_Rdo->setChecked(true);
    dlg->Lsb_RdoClick();
    EXPECT_EQ(dlg->StateCount(), 16);
    dlg->StaNum_UD->Click(true);
    EXPECT_EQ(dlg->StateCount(), 1);
    dlg->StaNum_UD->Click(false);
    EXPECT_EQ(dlg->StateCount(), 16);
    TypeCount("200");
    EXPECT_EQ(dlg->StateCount(), 200);

    Panel(*dlg).Bit_Rdo->setChecked(true);
    dlg->Bit_RdoClick();
    // Back on a bit, the range is 1 to 2: going up gives 1, and going down then gives 2.
    dlg->StaNum_UD->Click(true);
    EXPECT_EQ(dlg->StateCount(), 1);
    dlg->StaNum_UD->Click(false);
    EXPECT_EQ(dlg->StateCount(), 2);
}

TEST_F(BtnStore, StateTextsFollowTheSelectedStateAndTheTable)
{
    MakeBitButton();
    Open();
    EXPECT_EQ(dlg->Btn_Txt->text(), "off");
    // A Down key moves to the next state and shows its text. Any other key stores the edit as the
    // current state's text, as 0 does here.
    dlg->Btn_TxtKeyUp(Qt::Key_Down);
    EXPECT_EQ(dlg->State_Box->currentIndex(), 1);
    EXPECT_EQ(dlg->Btn_Txt->text(), "on");
    dlg->Btn_Txt->setText("ON!");
    dlg->Btn_TxtKeyUp(0);
    EXPECT_EQ(dlg->StateTexts().value(1), "ON!");
    dlg->Btn_TxtKeyUp(Qt::Key_Down); // no state after the last
    EXPECT_EQ(dlg->State_Box->currentIndex(), 1);

    // The table shows the texts under the text label and hands back what was typed.
    OnExec("FrmGridTable", [](QDialog& d) {
        auto& table = static_cast<TFrmGridTable&>(d);
        EXPECT_EQ(table.windowTitle(), "Button State Table");
        EXPECT_EQ(table.Cell(0, 1), "State0");
        EXPECT_EQ(table.Cell(1, 2), "ON!");
        EXPECT_TRUE(table.BtnRefer->isHidden());
        table.SetCell(1, 1, "Stop");
        table.Button2Click();
    });
    dlg->Btn_TxtClick();
    EXPECT_EQ(dlg->StateTexts(), QStringList({"Stop", "ON!"}));
    Ok();
    EXPECT_EQ(Btn().TxtList, (std::vector<std::string>{"Stop", "ON!"}));
    // CurPt stores the state selected when OK was pressed.
    EXPECT_EQ(Btn().CurPt, 1);
}

TEST_F(BtnStore, PicturesAreMadeBlackAndWhiteAndStored)
{
    // The colour value is 0x00BBGGRR: above 0x7FFFFF white, else black.
    struct Px {
        TColor in;
        TColor out;
    } pixels[] = {{0x800000, clWhite}, {0x7FFFFF, clBlack}, {clBlue, clWhite}, {clRed, clBlack}, {0x808080, clWhite}};
    TBitmap pic(5, 1);
    for (int i = 0; i < 5; ++i)
        pic.Canvas()->SetPixel(i, 0, pixels[i].in);
    PicturePanel::MakeMonochrome(pic);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pic.Canvas()->Pixel(i, 0), pixels[i].out) << i;

    // The picture is 6 x 3 black with one white pixel at the top left. BmpFolder points at a local
    // string that the dialog both reads and updates.
    QTemporaryDir dir;
    const QString file = dir.filePath("state.bmp");
    QImage img(6, 3, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(img.save(file));
    QTemporaryDir start;
    std::string folder = start.path().toStdString();
    ctx.BmpFolder = &folder;
    QString offered;
    OnExec("BmpDlg", [&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        offered = files.directory().absolutePath();
        files.selectFile(file);
        static_cast<QDialog&>(files).accept();
    });
    MakeBitButton();
    Open();
    EXPECT_EQ(dlg->PanelCaption(), "[None]");
    dlg->BmpRdBtnClick();
    // The file dialog opens in the folder held by BmpFolder. After a pick, that folder becomes the
    // chosen file's folder.
    EXPECT_EQ(offered, start.path());
    EXPECT_EQ(QString::fromStdString(folder), dir.path());
    EXPECT_EQ(dlg->LabPic->text(), "[ 6 x 3 ]");
    EXPECT_TRUE(dlg->PanelCaption().isEmpty());
    Ok();
    ASSERT_NE(Btn().StateBmp(0), nullptr);
    // In this text '.' is the white pixel and '#' a black one, one newline-ended line per row.
    EXPECT_EQ(PictureToText(*Btn().StateBmp(0)), ".#####\n######\n######\n");
}

// A circular frame draws a circle filling the box: OK makes the button the square in panel
// pixels of its smaller side, counted in panel pixels on its grid, its box whole panel pixels
// with its picture filling it, and its record reads back as it is drawn.
TEST_F(BtnStore, CircularFrameIsSquareInPanelPixels)
{
    // Worked row "grid 2 x 1, higher than wide, its picture wider": the button is 10 x 12 panel
    // pixels and its picture is 20 x 12. The side is taken from the panel pixels, 10, so Width is
    // 10*1*2 = 20, Height is 10*1*1 = 10 and the picture is 20 x 10.
    struct Case {
        const char* name;
        int zoom, gw, gh; // screen pixels per picture pixel, picture pixels per panel pixel
        int w, h;         // the button, panel pixels
        int side;         // the square it becomes, panel pixels
    } cases[] = {
        {"grid 1 x 1, wider than high", 2, 1, 1, 40, 24, 24},
        {"grid 1 x 1, higher than wide", 1, 1, 1, 9, 21, 9},
        {"grid 1 x 1, square", 3, 1, 1, 12, 12, 12},
        {"grid 2 x 1, wider than high", 1, 2, 1, 21, 9, 9},
        {"grid 2 x 1, higher than wide", 2, 2, 1, 9, 21, 9},
        // Its picture wider than high, the button higher than wide.
        {"grid 2 x 1, higher than wide, its picture wider", 1, 2, 1, 10, 12, 10},
        {"grid 2 x 1, one panel pixel high", 2, 2, 1, 5, 1, 1},
        {"grid 1 x 2, wider than high, its picture higher", 2, 1, 2, 40, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshButton();
        MakeBitButton();
        Btn().GridWidth = c.gw;
        Btn().GridHeight = c.gh;
        // Sizes are given in screen pixels: panel pixels times zoom times grid. The asserts
        // confirm that the picture is panel pixels times grid before the dialog opens.
        Btn().SetObjSize(c.zoom);
        Btn().SetWidth(c.w * c.zoom * c.gw);
        Btn().SetHeight(c.h * c.zoom * c.gh);
        ASSERT_EQ(Btn().Picture.Width(), c.w * c.gw);
        ASSERT_EQ(Btn().Picture.Height(), c.h * c.gh);
        Open();
        dlg->BtnSurFace_Box->setCurrentIndex(3);
        // Ok asserts inside a helper, and a failed assert there returns only from the helper. This
        // wrapper stops the test instead of checking a button that was never stored.
        ASSERT_NO_FATAL_FAILURE(Ok());
        const TLxBtn& b = Btn();
        EXPECT_EQ(b.Surface, 3);
        EXPECT_EQ(b.Width, c.side * c.zoom * c.gw);
        EXPECT_EQ(b.Height, c.side * c.zoom * c.gh);
        EXPECT_EQ(b.Picture.Width(), c.side * c.gw);
        EXPECT_EQ(b.Picture.Height(), c.side * c.gh);
        EXPECT_EQ(b.Width % (c.zoom * c.gw), 0) << "a box between panel pixels";
        EXPECT_EQ(b.Height % (c.zoom * c.gh), 0) << "a box between panel pixels";

        // Stored and read back on a page of its grid, it is drawn as it was.
        state.GridWidth = c.gw;
        state.GridHeight = c.gh;
        PageData reread;
        reread.Zoom = c.zoom;
        const Bytes rec = RecordOf(Btn());
        const PgReadResult res = PgDataToObj(reread, PageEnv(state, model), rec, 0, rec.size());
        ASSERT_TRUE(res.Ok()) << res.Detail;
        ASSERT_EQ(reread.ObjList.size(), 1u);
        const TLxObj& back = *reread.ObjList.front();
        EXPECT_EQ(back.Width, b.Width);
        EXPECT_EQ(back.Height, b.Height);
        EXPECT_EQ(PictureToText(back.Picture), PictureToText(b.Picture));
    }
}

} // namespace
} // namespace kes::test
