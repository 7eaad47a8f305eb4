// The communication forms: each component carries its name for the caption translator, the
// settings dialog keeps what it did not change and refuses a station outside 0..255 (typed key
// by key, a refused text brings the stored station back into the text and the up-down, so that
// OK stores it, and a changed station is a change of the project), the progress window gives
// back exactly the tool states it took, and the panel port dialog packs the boxes into ComSetByte
// and rewrites the references of the stored pages, the system records and the open page as the
// check boxes ask.
#include "app/commui/tcomprogbar.h"
#include "app/commui/tcomset.h"
#include "app/commui/tfrmhmiproto.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void ExpectNamed(const QWidget& form, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(n)), nullptr) << n;
}

TEST(TComSet, KeepsThePortSettingsAndGuardsTheStation)
{
    kes::ScriptedPrompt prompt;
    kes::ProjectDoc state;
    kes::DocOps ops(state);
    state.HmiUnitAddr = 5;
    ops.MarkCompiled();
    kes::LinkPortSettings port{"ttyS1", 19200, 7, kes::LinkParity::Even, 1};

    TComSet form(nullptr, prompt, port, ops);
    ExpectNamed(form, {"ComPort_Box", "BaudRate_Box", "HmiUnitAddr_Txt", "HmiUnitAddr_UD", "DataBit_Box", "Check_Box",
                       "StopBit_Box", "Ok_Btn", "Cancel_Btn"});
    form.SetPortNames({"ttyS0", "ttyS1"});
    form.FormShow();
    EXPECT_EQ(form.ComPort_Box->currentIndex(), 1);
    EXPECT_EQ(form.BaudRate_Box->currentIndex(), 1);
    EXPECT_EQ(form.HmiUnitAddr_UD->value(), 5);

    // Typed texts: a number outside 0..255, letters and nothing at all bring 5 back.
    for (const char* typed : {"256", "1x", ""}) {
        form.HmiUnitAddr_Txt->setText(QString::fromLatin1(typed));
        form.HmiUnitAddr_TxtChange();
        EXPECT_EQ(form.HmiUnitAddr_UD->value(), 5) << typed;
    }
    EXPECT_EQ(prompt.shown.size(), 3u);
    form.HmiUnitAddr_Txt->setText("200");
    form.HmiUnitAddr_TxtChange();
    EXPECT_EQ(form.HmiUnitAddr_UD->value(), 200);

    // The up-down wraps round at both ends.
    form.HmiUnitAddr_UD->setValue(255);
    form.HmiUnitAddr_UD->stepBy(1);
    EXPECT_EQ(form.HmiUnitAddr_UD->value(), 0);
    form.HmiUnitAddr_UD->stepBy(-1);
    EXPECT_EQ(form.HmiUnitAddr_UD->value(), 255);

    form.Ok_BtnClick();
    EXPECT_EQ(port.name, "ttyS1");
    EXPECT_EQ(port.baud, 19200);
    EXPECT_EQ(port.dataBits, 7);
    EXPECT_EQ(port.parity, kes::LinkParity::Even);
    EXPECT_EQ(port.stopBits, 1);
    EXPECT_EQ(state.HmiUnitAddr, 255);
    // The station is saved with the project: closing it now asks to save.
    EXPECT_EQ(state.Modified, 1);
    EXPECT_EQ(state.Compiled, 0);

    // A device path the machine does not list stays as typed; the station kept changes nothing.
    kes::ProjectDoc kept;
    kes::DocOps keptOps(kept);
    keptOps.MarkCompiled();
    kes::LinkPortSettings pty{"/dev/pts/7", 9600, 8, kes::LinkParity::None, 1};
    TComSet other(nullptr, prompt, pty, keptOps);
    other.SetPortNames({"ttyS0"});
    other.FormShow();
    EXPECT_EQ(other.ComPort_Box->currentText(), "/dev/pts/7");
    other.Ok_BtnClick();
    EXPECT_EQ(pty.name, "/dev/pts/7");
    EXPECT_EQ(kept.Modified, 0);
    EXPECT_EQ(kept.Compiled, 1);
}

// Typed as a user types: the spin box's own handling of each key runs after the form's check.
TEST(TComSet, AStationTypedOutOfRangeKeyByKeyBringsTheStoredOneBack)
{
    struct Case {
        const char* keys;
        std::size_t messages; // "Setting Error!!" shown
        int shown;            // the up-down and the text at the end
    };
    const Case cases[] = {
        {"256", 1, 7},   {"300", 1, 7}, {"text", 4, 7}, // each letter is refused on its own
        {"-1", 1, 71},                                  // the key after the message goes on from the stored station
        {"200", 0, 200}, {"0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        kes::ScriptedPrompt prompt;
        kes::ProjectDoc state;
        kes::DocOps ops(state);
        state.HmiUnitAddr = 7;
        kes::LinkPortSettings port{"ttyS0", 9600, 8, kes::LinkParity::None, 1};
        TComSet form(nullptr, prompt, port, ops);
        form.SetPortNames({"ttyS0"});
        form.show();
        form.HmiUnitAddr_UD->setFocus();
        form.HmiUnitAddr_UD->selectAll();
        for (const char key : std::string(c.keys)) {
            QTest::keyClicks(form.HmiUnitAddr_UD, QString(QLatin1Char(key)));
            // The position is the number the text shows after every key.
            EXPECT_EQ(QString::number(form.HmiUnitAddr_UD->value()), form.HmiUnitAddr_Txt->text());
        }
        EXPECT_EQ(prompt.shown, std::vector<QString>(c.messages, kes::Msg(5)));
        EXPECT_EQ(form.HmiUnitAddr_Txt->text(), QString::number(c.shown));
        // OK is clicked with the mouse: the text is read once more as the focus leaves it.
        QTest::mouseClick(form.Ok_Btn, Qt::LeftButton);
        EXPECT_EQ(state.HmiUnitAddr, c.shown);
    }
}

TEST(TComProgBar, LocksTheToolsWhileShownAndGivesBackTheirStates)
{
    QWidget owner;
    QAction enabled(&owner);
    QAction disabled(&owner);
    disabled.setEnabled(false);
    QWidget bar(&owner);
    auto* gone = new QAction(&owner);
    TComProgBarLock lock{{&enabled, &disabled, gone}, {&bar}};
    delete gone; // an item that went away meanwhile is passed over

    QPointer<TComProgBar> progress = new TComProgBar(&owner, lock, 2);
    ExpectNamed(*progress, {"ComBar", "Ratio_Lab"});
    progress->show();
    EXPECT_FALSE(enabled.isEnabled());
    EXPECT_FALSE(bar.isEnabled());
    progress->ShowProgress(64, 128, "50%");
    EXPECT_EQ(progress->ComBar->value(), 64);
    EXPECT_EQ(progress->Ratio_Lab->text(), "50%");
    progress->ShowProgress(160, 128, "100%"); // the bar stops at its end
    EXPECT_EQ(progress->ComBar->value(), 128);

    progress->close();
    EXPECT_FALSE(progress->isVisible());
    // The window frees itself once the program's event loop turns; the test has none running.
    delete progress.data();
    EXPECT_TRUE(enabled.isEnabled());
    EXPECT_FALSE(disabled.isEnabled());
    EXPECT_TRUE(bar.isEnabled());
}

TEST(TFrmHMIProto, PacksThePortsAndRewritesWhatIsAsked)
{
    kes::ProjectDoc state;
    kes::DocOps ops(state);
    state.ComSetByte = {0x1C, 0x51};
    state.DefStation = 3;
    state.LinkIndex = 0;
    state.UseDefaultStation = 0; // only the link bytes change
    PgJmpRec jump;
    jump.Ref.Station = 8;
    jump.Ref.LinkIndex = 0;
    state.SysPgJumps.push_back(jump);
    // A stored page of one page jump (tag 1000, 16 bytes): station at byte 9, link at 10.
    auto page = std::make_unique<PgDataStr>();
    page->Data = {0x03, 0xE8, 0x00, 0x10, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0};
    state.PgDataList.push_back(std::move(page));
    state.ImageHeaderLen = 40;
    std::vector<kes::LinkRewrite> liveRewrites;
    HmiProtoHooks hooks;
    hooks.rewriteLivePage = [&](const kes::LinkRewrite& rw) { liveRewrites.push_back(rw); };

    TFrmHMIProto form(nullptr, ops, hooks);
    ExpectNamed(form,
                {"BaudRate232_Box", "BaudRate485_Box", "DataBit232_Box", "DataBit485_Box", "Check232_Box",
                 "Check485_Box", "StopBit232_Box", "StopBit485_Box", "rgSlaveMode232", "rgSlaveMode485", "RgSelCom",
                 "ChkBox_Port", "ChkBox_UID", "GB_UID", "EdtSationID", "UD_UID", "Ok_Btn", "Cancel_Btn"});
    form.FormShow();
    // 0x51 shows as 4800, 7, none, 2.
    EXPECT_EQ(form.BaudRate485_Box->currentText(), "4800");
    EXPECT_EQ(form.DataBit485_Box->currentText(), "7");
    EXPECT_EQ(form.Check485_Box->currentIndex(), 0);
    EXPECT_EQ(form.StopBit485_Box->currentText(), "2");
    EXPECT_FALSE(form.rgSlaveMode232->isEnabled());
    EXPECT_FALSE(form.GB_UID->isEnabled());

    // COM1 to 4800, 7, none, 2; link to COM2; station 9 (not applied: the station box is off).
    form.BaudRate232_Box->setCurrentIndex(0);
    form.DataBit232_Box->setCurrentIndex(0);
    form.Check232_Box->setCurrentIndex(0);
    form.StopBit232_Box->setCurrentIndex(1);
    form.selCom2->setChecked(true);
    form.UD_UID->setValue(9);
    form.Ok_BtnClick();

    EXPECT_EQ(state.ComSetByte[0], 0x51);
    EXPECT_EQ(state.ComSetByte[1], 0x51);
    EXPECT_EQ(state.LinkIndex, 1);
    EXPECT_EQ(state.UseDefaultPort, 1);
    EXPECT_EQ(state.UseDefaultStation, 0);
    ASSERT_EQ(liveRewrites.size(), 1u);
    EXPECT_TRUE(liveRewrites[0].port);
    EXPECT_FALSE(liveRewrites[0].station);
    EXPECT_EQ(state.PgDataList[0]->Data[10], 1);
    EXPECT_EQ(state.PgDataList[0]->Data[9], 8);
    EXPECT_EQ(state.ImageHeaderLen, 0);
    EXPECT_EQ(state.SysPgJumps[0].Ref.LinkIndex, 1);
    EXPECT_EQ(state.SysPgJumps[0].Ref.Station, 8);
    EXPECT_EQ(state.Modified, 1);
    EXPECT_EQ(state.Compiled, 0);
}

} // namespace
