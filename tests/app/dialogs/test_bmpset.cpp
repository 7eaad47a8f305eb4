// The picture state dialog of the multi-state picture and the lamp: values entered in either
// order are stored largest first with their pictures (and the lamp's texts) alongside, and a
// page read back from the record holds them; the checks run in order; the state count entry
// keeps each mode's limits; nothing reaches the object before every check passed.
#include "pageobjtest.h"

#include "app/dialogs/tbmpset.h"
#include "app/dialogs/tdevref.h"
#include "app/dialogs/tfrmgridtable.h"
#include "app/dialogs/updown.h"
#include "objects/tactbmp.h"
#include "objects/tlight.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace kes::test {
namespace {

// A picture w x h, black, with its top-left pixel white.
TBitmap Marked(int w, int h)
{
    TBitmap b(w, h);
    b.Canvas()->Brush.Color = clBlack;
    b.Canvas()->FillRect(TRect{0, 0, w, h});
    b.Canvas()->SetPixel(0, 0, clWhite);
    return b;
}

class BmpSetTest : public PageObjTest {
protected:
    // An object of kind T on D10 in value mode, states valued largest first, each with a
    // picture i + 1 pixels wide.
    template <class T> T& Obj(std::vector<std::uint32_t> values)
    {
        // SetStateNum comes first because the loop then indexes TxtList by state and copies in one
        // picture per state. With {20, 10}, state 0 gets a 1 x 2 picture and state 1 a 2 x 2 one.
        auto& o = Put<T>();
        o.DevAddrCode = 0x100A;
        o.DevText = "D10";
        // 0x10 is value mode here. The later tests read back 0 for bit mode and 0x20 for LSB mode.
        o.StateMode = 0x10;
        o.SetStateNum(static_cast<std::uint8_t>(values.size()));
        o.StateVal = values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            o.BmpCopyIn(Marked(static_cast<int>(i) + 1, 2), static_cast<int>(i));
            o.TxtList[i] = "t" + std::to_string(i);
        }
        return o;
    }
    // Selects each state in turn and types its value, calling the handlers the widgets would fire,
    // so value i goes to state i. States past the end of the list are left as they were.
    static void Enter(TBmpSet& d, const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i) {
            d.State_Box->setCurrentIndex(i);
            d.State_BoxChange();
            d.Comp_Txt->setText(values[i]);
            d.Comp_TxtKeyUp(0);
        }
    }
    // Way 0 is largest first and 1 smallest first, as the case table below uses them; the click
    // handler runs as a user's click would.
    static void Order(TBmpSet& d, int way)
    {
        SetRadioGroupIndex(d.Rg_ValSetWay, way);
        d.Rg_ValSetWayClick();
    }
    // The key-up handler is where the typed count is taken in and held to the current mode's
    // limits.
    static void Count(TBmpSet& d, const QString& text)
    {
        d.RgNum_Txt->setText(text);
        d.RgNum_TxtKeyUp();
    }
};

TEST_F(BmpSetTest, CaptionAndWhatEachKindOffers)
{
    // The title is the kind's tool hint followed by message 204, so each kind gets its own hint
    // here.
    ctx.ToolHint = [](ObjKind kind) {
        return kind == ObjKind::ActBmp ? QStringLiteral("Dynamic Bitmap") : QStringLiteral("Lamp");
    };
    auto& picture = OpenOn<TBmpSet>(Obj<TActBmp>({20, 10}));
    EXPECT_EQ(picture.windowTitle(), "Dynamic Bitmap " + M(204));
    // A multi-state picture has no texts, so its text field and font button are disabled; the
    // lamp's text field is enabled.
    EXPECT_FALSE(picture.BmpTxt->isEnabled());
    EXPECT_FALSE(picture.FontTypeBtn->isEnabled());
    EXPECT_TRUE(picture.Val_Rdo->isChecked());
    EXPECT_EQ(picture.StateValues(), QStringList({"20", "10"}));
    // State 0 holds the 1-pixel-wide picture from Obj, hence the 1 x 2 label.
    EXPECT_EQ(picture.LabPic->text(), "[ 1 x 2 ]");

    auto& lamp = OpenOn<TBmpSet>(Obj<TLight>({20, 10}));
    EXPECT_EQ(lamp.windowTitle(), "Lamp " + M(204));
    EXPECT_TRUE(lamp.BmpTxt->isEnabled());
    EXPECT_EQ(lamp.BmpTxt->text(), "t0");
}

TEST_F(BmpSetTest, ValuesInEitherOrderAreStoredLargestFirstWithTheirPictures)
{
    struct Case {
        const char* name;
        int way;
        QStringList entered;
        std::vector<std::uint32_t> stored;
        int firstPictureWidth; // of the stored state 0
    } cases[] = {
        {"largest first, equal neighbours", 0, {"100", "50", "50", "0"}, {100, 50, 50, 0}, 1},
        {"smallest first", 1, {"0", "50", "50", "100"}, {100, 50, 50, 0}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh lamp for each case, with four old values that Enter overwrites completely.
        TLight& lamp = Obj<TLight>({4, 3, 2, 1});
        auto& d = OpenOn<TBmpSet>(lamp);
        // The order is chosen before any value is typed.
        Order(d, k.way);
        Enter(d, k.entered);
        ExpectStored(d);
        const TLight& back = ReadBack<TLight>(lamp);
        // Smallest-first entry 0, 50, 50, 100 is stored as 100, 50, 50, 0, and StateReverse
        // records which way was chosen.
        EXPECT_EQ(back.StateVal, k.stored);
        EXPECT_EQ(back.StateReverse, k.way);
        EXPECT_EQ(back.StateMode, 0x10);
        // Each state keeps its own picture and text whatever the order they were entered in.
        ASSERT_NE(back.StateBmp(0), nullptr);
        // In both orders state 0 reads back width 1 and state 3 width 4, so the pictures stay at
        // their state index.
        EXPECT_EQ(back.StateBmp(0)->Width(), k.firstPictureWidth);
        EXPECT_EQ(back.StateBmp(3)->Width(), 4);
        EXPECT_EQ(back.TxtList, (std::vector<std::string>{"t0", "t1", "t2", "t3"}));
    }
}

TEST_F(BmpSetTest, ChecksInTheirOrder)
{
    using D = TBmpSet;
    struct Case {
        const char* name;
        std::function<void(D&)> setup;
        QString message;
    } cases[] = {
        {"no address", [](D& d) { d.DevRefTxt->clear(); }, M(17)},
        {"a bit device in value mode", [](D& d) { d.DevRefTxt->setText("M3"); }, M(53)},
        {"a word in bit mode",
         [](D& d) {
             d.Bit_Rdo->setChecked(true);
             d.Bit_RdoClick();
             d.DevRefTxt->setText("D3");
         },
         M(53)},
        {"a 32-bit-only word with 16 bits", [](D& d) { d.DevRefTxt->setText("C201"); }, M(104)},
        {"state 1 past 16 bits",
         [](D& d) {
             // 70000 does not fit in 16 bits. It is reported against state 1 as message 88, with
             // the state number between spaces.
             Enter(d, {"10", "70000"});
         },
         M(88) + " 1 " + M(5)},
        {"10 then 20",
         [](D& d) {
             // Values must fall from state 0 on; 10 then 20 rises, so it is reported against state
             // 0 with message 4.
             Enter(d, {"10", "20"});
         },
         M(4) + " 0 " + M(5)},
        {"signed 16 bits: -5 then -1",
         [](D& d) {
             // Item 1 is the signed type. -5 then -1 still rises and is refused, while -1 then -5
             // passes in SignedFallingValuesPass.
             d.ValType_Box->setCurrentIndex(1);
             Enter(d, {"-5", "-1"});
         },
         M(4) + " 0 " + M(5)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts on a new object valued {20, 10} in value mode on D10, so the setup's
        // change is what trips the check.
        TActBmp& obj = Obj<TActBmp>({20, 10});
        auto& d = OpenOn<TBmpSet>(obj);
        k.setup(d);
        ExpectRefused(d, obj, k.message);
    }
}

// The port and station picked for the address reach the object only with an OK that passed.
TEST_F(BmpSetTest, APickedPortWaitsForAnOkThatPasses)
{
    TLight& lamp = Obj<TLight>({20, 10});
    auto& d = OpenOn<TBmpSet>(lamp);
    // Answers the address picker opened by RefBtnClick with port item 1 and station 7, then its
    // OK.
    OnExec("DevRef", [](QDialog& dlg) {
        auto& picker = static_cast<TDevRef&>(dlg);
        picker.ComboBoxHMICom->setCurrentIndex(1);
        picker.ComAddr_Txt->setText("7");
        picker.OkBtnClick();
    });
    d.RefBtnClick();
    Enter(d, {"10", "20"});
    ExpectRefused(d, lamp, M(4) + " 0 " + M(5));
    // The refused OK has not copied the picked port to the lamp.
    EXPECT_EQ(lamp.RefLink, 0);
    // Falling values now pass, and the port and station picked before the refusal arrive with the
    // stored record.
    Enter(d, {"20", "10"});
    ExpectStored(d);
    EXPECT_EQ(ReadBack<TLight>(lamp).RefLink, 1);
    EXPECT_EQ(ReadBack<TLight>(lamp).RefStation, 7);
}

TEST_F(BmpSetTest, SignedFallingValuesPass)
{
    TActBmp& obj = Obj<TActBmp>({20, 10});
    auto& d = OpenOn<TBmpSet>(obj);
    d.ValType_Box->setCurrentIndex(1);
    Enter(d, {"-1", "-5"});
    ExpectStored(d);
    // The stored value is a 32-bit unsigned word; cast to int16 it reads back as -5.
    EXPECT_EQ(static_cast<std::int16_t>(ReadBack<TActBmp>(obj).StateVal[1]), -5);
}

TEST_F(BmpSetTest, StateCountEntryPerMode)
{
    TActBmp& obj = Obj<TActBmp>({20, 10});
    auto& d = OpenOn<TBmpSet>(obj);
    struct Typed {
        const char* text;
        int count;
    } typed[] = {{"300", 255}, {"0", 1}, {"3", 3}};
    // In value mode 300 is held to 255 and 0 raised to 1, and the state list grows and shrinks
    // with the count.
    for (const Typed& t : typed) {
        Count(d, t.text);
        EXPECT_EQ(d.StateCount(), t.count) << t.text;
        EXPECT_EQ(d.State_Box->count(), t.count) << t.text;
    }
    // After shrinking to 1 and growing to 3, state 2 is new.
    EXPECT_TRUE(d.StateValues().value(2).isEmpty()) << "a new state has no value yet";
    EXPECT_EQ(d.StatePictures()[2].Width(), 0) << "nor a picture";

    // Variable values count from 1 to 40: the up-down wraps round at both ends.
    d.Var_Rdo->setChecked(true);
    d.Var_RdoClick();
    Count(d, "40");
    // Up from 40 gives 1, and down from 1 gives 40.
    d.RgNum_UD->Click(true);
    EXPECT_EQ(d.StateCount(), 1);
    d.RgNum_UD->Click(false);
    EXPECT_EQ(d.StateCount(), 40);

    // LSB mode fixes the count at 16, so a typed 3 is put back to 16. Bit mode fixes it at 2 and
    // disables the field.
    d.Lsb_RdoClick();
    EXPECT_EQ(d.StateCount(), 16);
    Count(d, "3");
    EXPECT_EQ(d.RgNum_Txt->text(), "16");
    d.Bit_Rdo->setChecked(true);
    d.Bit_RdoClick();
    EXPECT_EQ(d.StateCount(), 2);
    EXPECT_FALSE(d.RgNum_Txt->isEnabled());
}

TEST_F(BmpSetTest, PicturesLoadClearAndNeedAStateAndAFileThatIsNoPictureIsSaid)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("state.bmp");
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(2, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(img.save(file));
    // pick is captured by reference, so changing it later makes the next file dialog select
    // another file.
    QString pick = file;
    OnExec("BmpDlg", [&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        files.selectFile(pick);
        static_cast<QDialog&>(files).accept();
    });
    TActBmp& obj = Obj<TActBmp>({20, 10});
    auto& d = OpenOn<TBmpSet>(obj);
    d.State_Box->setCurrentIndex(1);
    d.State_BoxChange();
    d.BmpRdBtnClick();
    // State 1 now holds the 3 x 2 file, and the label gives its size.
    EXPECT_EQ(d.LabPic->text(), "[ 3 x 2 ]");
    d.State_Box->setCurrentIndex(0);
    d.State_BoxChange();
    // Clearing state 0 turns the caption to [None].
    d.BtnBmpClearClick();
    EXPECT_EQ(d.PanelCaption(), "[None]");

    // With no state selected nothing is loaded.
    const std::vector<TBitmap> before = d.StatePictures();
    // Index -1 leaves no state selected. The load answers with message 64, and state 1's picture
    // keeps its width.
    d.State_Box->setCurrentIndex(-1);
    d.BmpRdBtnClick();
    EXPECT_EQ(ShownNumbers().back(), 64);
    EXPECT_EQ(d.StatePictures()[1].Width(), before[1].Width());

    // A file that is no picture is said, and the state keeps its picture.
    QFile text(dir.filePath("text.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    pick = text.fileName();
    d.State_Box->setCurrentIndex(1);
    d.State_BoxChange();
    d.BmpRdBtnClick();
    ASSERT_FALSE(Shown().empty());
    // The message begins with message 944 and a line break, followed by further text.
    EXPECT_TRUE(Shown().back().startsWith(M(944) + QStringLiteral("\n"))) << ShownText();
    EXPECT_EQ(d.LabPic->text(), "[ 3 x 2 ]");

    // State 0 is selected again before OK, so the record holds both the cleared state 0 and the
    // loaded state 1.
    d.State_Box->setCurrentIndex(0);
    ExpectStored(d);
    const TActBmp& back = ReadBack<TActBmp>(obj);
    EXPECT_EQ(back.StateBmp(0)->Width(), 0);
    // The white 3 x 2 picture with a black pixel at (2, 1) reads back as two rows, with # at the
    // black pixel.
    EXPECT_EQ(PictureToText(*back.StateBmp(1)), "...\n..#\n");
}

TEST_F(BmpSetTest, ALampOnABitStoresItsTextsAndFont)
{
    TLight& lamp = Obj<TLight>({20, 10});
    lamp.StateReverse = 1;
    auto& d = OpenOn<TBmpSet>(lamp);
    d.Bit_Rdo->setChecked(true);
    d.Bit_RdoClick();
    // Switching to bit mode replaces the D10 word with the model's default bit text.
    EXPECT_EQ(d.DevRefTxt->text(), "M0") << "a word is no bit address: the default bit";
    d.DevRefTxt->setText("M4");
    d.State_Box->setCurrentIndex(1);
    d.BmpTxt->clear();
    // Types Run key by key into state 1's text, as the user would.
    QTest::keyClicks(d.BmpTxt, "Run");
    // Another family than the one its face, MS Sans Serif, is drawn in.
    AnswerFont(QStringLiteral("DejaVu Sans Mono"), 11);
    // The family and size given to AnswerFont are what the font button takes here, as the
    // read-back shows.
    d.FontTypeBtnClick();
    ExpectStored(d);
    const TLight& back = ReadBack<TLight>(lamp);
    // Bit mode stores StateMode 0 and drops the lamp's reverse order of 1; M4 is code 0x3000 + 4.
    EXPECT_EQ(back.StateMode, 0);
    EXPECT_EQ(back.StateReverse, 0);
    EXPECT_EQ(back.DevAddrCode, 0x3004);
    EXPECT_EQ(back.TotalState, 2);
    EXPECT_EQ(back.TxtList[1], "Run");
    EXPECT_EQ(back.Picture.Canvas()->Font.Name, "DejaVu Sans Mono");
    EXPECT_EQ(back.Picture.Canvas()->Font.Size, 11);
}

TEST_F(BmpSetTest, AnLsbPictureKeepsItsModeWithValuesNeverTyped)
{
    // Both values are 0 and none is typed, yet OK passes and the mode bits survive.
    TActBmp& obj = Obj<TActBmp>({0, 0});
    obj.StateMode = 0x20;
    obj.SetStateNum(16);
    auto& d = OpenOn<TBmpSet>(obj);
    EXPECT_TRUE(d.Lsb_Rdo->isChecked());
    EXPECT_EQ(d.StateCount(), 16);
    ExpectStored(d);
    // Only the high nibble is compared.
    EXPECT_EQ(ReadBack<TActBmp>(obj).StateMode & 0xF0, 0x20);
}

TEST_F(BmpSetTest, TheTableShowsValuesAndTextsOfALamp)
{
    TLight& lamp = Obj<TLight>({20, 10});
    auto& d = OpenOn<TBmpSet>(lamp);
    // Clicking the value field opens the table: state 0's value is at cell (1, 1) and state 1's
    // text at (2, 2). Button2Click closes it with the edited text.
    OnExec("FrmGridTable", [](QDialog& dlg) {
        auto& table = static_cast<TFrmGridTable&>(dlg);
        EXPECT_EQ(table.Cell(1, 1), "20");
        EXPECT_EQ(table.Cell(2, 2), "t1");
        table.SetCell(2, 2, "Stop");
        table.Button2Click();
    });
    d.Comp_TxtClick();
    EXPECT_EQ(d.StateTexts().value(1), "Stop");
}

TEST_F(BmpSetTest, CancelAfterChangesLeavesTheRecord)
{
    // Runs once for each kind, marking the project unmodified first so the Modified check holds
    // for each kind.
    for (bool lamp : {false, true}) {
        SCOPED_TRACE(lamp);
        ops.MarkUnmodified();
        // Three states valued 30, 20, 10; the record is taken before the dialog opens.
        TLxObj& obj = lamp ? static_cast<TLxObj&>(Obj<TLight>({30, 20, 10})) : Obj<TActBmp>({30, 20, 10});
        const Bytes before = RecordOf(obj);
        auto& d = OpenOn<TBmpSet>(static_cast<TStateBmpObj&>(obj));
        // Order, count, a cleared picture and bit mode are all changed before Cancel.
        Order(d, 1);
        Count(d, "1");
        d.BtnBmpClearClick();
        d.Bit_Rdo->setChecked(true);
        d.Bit_RdoClick();
        ExpectCancelKeeps(d, obj, before);
    }
}

} // namespace
} // namespace kes::test
