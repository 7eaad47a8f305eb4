// A settings dialog changes only what the user changed in it: every page, system, link and
// project settings dialog the menus open, answered OK without a change (a list dialog: its
// entry set again as it is, then closed), leaves the project's saved files byte for byte as
// they were, over a project whose settings are not the defaults (a panel protocol, a station,
// passwords, page and system records, an object with an address, a start-up screen); so do a
// keypad terminal's key settings.
#include "e2efixture.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm.h"
#include "commtestsupport.h"
#include "platform/codepage.h"
#include "platform/fileio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <map>

namespace kes::test {
namespace {

class UnchangedSettings : public E2ETest {
protected:
    void FromMenu(const char* menu, const char* command, const std::function<void(QDialog&)>& fill)
    {
        auto* m = Main()->findChild<QMenu*>(QString::fromLatin1(menu) + QStringLiteral("_menu"));
        ASSERT_NE(m, nullptr) << menu;
        emit m->aboutToShow();
        RunWithDialog(command, fill);
    }
    void Click(QDialog& d, const char* radio) { Control<QRadioButton>(d, radio).click(); }
    QString WordText() const { return AnsiToQString(Main()->LxType()->DefWordText); }
    QString BitText() const { return AnsiToQString(Main()->LxType()->DefBitText); }

    // The project's files as the last save wrote them.
    std::map<std::string, Bytes> SavedFiles(const std::string& name = "Same") const
    {
        std::map<std::string, Bytes> files;
        for (const char* ext : {".zqf", ".Til", ".Sta"}) {
            Bytes b;
            if (ReadFileLimited(Path("work/" + name + ext), std::size_t(1) << 22, b, nullptr, nullptr))
                files[ext] = std::move(b);
        }
        return files;
    }
    void Save()
    {
        emit Main()->findChild<QMenu*>(QStringLiteral("Mmfile_menu"))->aboutToShow();
        Trigger("MmSave");
    }

    // A project whose settings differ from what a new one holds, set as a user sets them.
    void MakeProject()
    {
        NewProjectNamed("Same");
        ASSERT_NE(CurPage(), nullptr);
        ASSERT_NE(DrawWith("TbVal", At(2, 2), At(40, 12)), nullptr);
        Trigger("MmStartPg");
        Drive(Main()->Screens()->FirstPage());
        ASSERT_NE(DrawWith("TbRect", At(2, 2), At(60, 30)), nullptr);
        Drive(nullptr);
        Trigger("MmLxe");
        FromMenu("MmCom", "MmHMIProto", [&](QDialog& d) {
            Choose(Control<QComboBox>(d, "BaudRate232_Box"), QStringLiteral("19200"));
            Choose(Control<QComboBox>(d, "DataBit485_Box"), QStringLiteral("7"));
            ClickItem(d, "RgSelCom", 1);
            TypeInto(Control<QLineEdit>(d, "EdtSationID"), QStringLiteral("5"));
            PushButton(d, "Ok_Btn");
        });
        FromMenu("MmCom", "MmComNum", [&](QDialog& d) {
            // Typed over the shown station: an empty field would take the stored one back.
            auto& station = Control<QLineEdit>(d, "HmiUnitAddr_Txt");
            station.setFocus();
            station.selectAll();
            QTest::keyClicks(&station, QStringLiteral("7"));
            PushButton(d, "Ok_Btn");
        });
        // The Up and Down keys as function keys, which asks first.
        emit Main()->findChild<QMenu*>(QStringLiteral("MmGlobalSet_menu"))->aboutToShow();
        prompt.answers = {Answer::Yes};
        Trigger("MmEnableUD");
        ASSERT_TRUE(Main()->Doc().EnableUpDown);
        prompt.shown.clear();
        FromMenu("MmGlobalSet", "MmUserLevel", [&](QDialog& d) {
            TypeInto(Control<QLineEdit>(d, "EditPW1"), QStringLiteral("123456"));
            Choose(Control<QComboBox>(d, "ComboBox_level1"), QStringLiteral("2"));
            PushButton(d, "BtnOK");
        });
        for (const auto& [menu, command] :
             {std::pair{"MmPageSet", "MmPgJump"}, std::pair{"MmGlobalSet", "MmSysPgChgSet"}})
            FromMenu(menu, command, [&](QDialog& d) {
                Click(d, "Bit_Rdo");
                Control<QRadioButton>(d, "DevCond_1").click();
                Choose(Control<QComboBox>(d, "PgChg_Box"), QStringLiteral("0"));
                PushButton(d, "AddInBtn");
                PushButton(d, "CloseBtn");
            });
        for (const char* command : {"MmFunKeyEt", "MmSysFunKeySet"})
            FromMenu(command[2] == 'F' ? "MmPageSet" : "MmGlobalSet", command, [&](QDialog& d) {
                auto& grid = Control<QTableWidget>(d, "FunKey_Grid");
                grid.setCurrentCell(1, 0);
                emit grid.cellClicked(1, 0);
                Choose(Control<QComboBox>(d, "BtnType_Box"),
                       Control<QComboBox>(d, "BtnType_Box").itemText(kes::BtnCode(kes::BtnType::SetOn)));
                PushButton(d, "SetBtn");
                PushButton(d, "CloseBtn");
            });
        for (const auto& [menu, command] :
             {std::pair{"MmPageSet", "MmBuzzerSet"}, std::pair{"MmPageSet", "MmLedSet"},
              std::pair{"MmGlobalSet", "MmSysBuzzerSet"}, std::pair{"MmGlobalSet", "MmSysLedSet"}})
            FromMenu(menu, command, [&](QDialog& d) {
                Click(d, "Bit_Rdo");
                TypeInto(Control<QLineEdit>(d, "DevRefTxt"), BitText());
                Click(d, "On_Rdo");
                PushButton(d, "OkBtn");
            });
        FromMenu("MmGlobalSet", "MmSysPowerOnSet", [&](QDialog& d) {
            Click(d, "Val_Rdo");
            TypeInto(Control<QLineEdit>(d, "DevRefTxt"), WordText());
            TypeInto(Control<QLineEdit>(d, "EdtVal"), QStringLiteral("123"));
            Choose(Control<QComboBox>(d, "CB_TimeSet"), QStringLiteral("1000ms"));
            PushButton(d, "OkBtn");
        });
        for (const auto& [menu, command] :
             {std::pair{"MmPageSet", "MmPgPageWriteSet"}, std::pair{"MmGlobalSet", "MmClock"}})
            FromMenu(menu, command, [&](QDialog& d) {
                TypeInto(Control<QLineEdit>(d, "DevRefTxt"), WordText());
                PushButton(d, "BtnOK");
            });
        ASSERT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
        const ProjectDoc& doc = Main()->Doc();
        ASSERT_EQ(doc.ComSetByte[0] >> 4, 1) << "19200";
        ASSERT_EQ(doc.LinkIndex, 1);
        ASSERT_EQ(doc.DefStation, 5);
        ASSERT_EQ(doc.HmiUnitAddr, 7);
        ASSERT_EQ(doc.UserPasswords[0].Level, 2);
        ASSERT_EQ(doc.SysPgJumps.size(), 1u);
        ASSERT_EQ(doc.SysFunKeyUsed[1], 1);
        const PageData& page = CurPage()->Data();
        for (const PgSysRec* r : {&doc.SysBuzzer, &doc.SysAlarmLamp, &page.PgSysRecs[0], &page.PgSysRecs[1]})
            ASSERT_NE(r->Ref.DevAddrCode, -1);
        ASSERT_NE(doc.SysClockWrite.Ref.DevAddrCode, -1);
        ASSERT_NE(page.PgNumWrite.Ref.DevAddrCode, -1);
        RunWithDialog("MmSaveAs", AnswerFile(Path("work/Same.zqf"), "unchanged-save-as"));
    }
};

// A list dialog's entry taken again as it stands, then the dialog closed.
void SetAgain(QDialog& d, const char* list, const char* set)
{
    if (auto* entries = d.findChild<QListWidget*>(QString::fromLatin1(list))) {
        entries->setCurrentRow(0);
        emit entries->itemClicked(entries->item(0));
    } else {
        auto& grid = Control<QTableWidget>(d, list);
        grid.setCurrentCell(1, 0);
        emit grid.cellClicked(1, 0);
    }
    PushButton(d, set);
    PushButton(d, "CloseBtn");
}

TEST_F(UnchangedSettings, EveryDialogAnsweredOkWithoutAChangeLeavesTheSavedProjectAsItWas)
{
    MakeProject();
    const auto ok = [](const char* button) { return [button](QDialog& d) { PushButton(d, button); }; };
    const struct {
        const char* menu;
        const char* command;
        std::function<void(QDialog&)> answer;
    } dialogs[] = {
        {"MmPageSet", "MmPgJump", [](QDialog& d) { SetAgain(d, "PgChgList", "UpdateBtn"); }},
        {"MmPageSet", "MmFunKeyEt", [](QDialog& d) { SetAgain(d, "FunKey_Grid", "SetBtn"); }},
        {"MmPageSet", "MmBuzzerSet", ok("OkBtn")},
        {"MmPageSet", "MmLedSet", ok("OkBtn")},
        {"MmPageSet", "MmPgPageWriteSet", ok("BtnOK")},
        {"MmGlobalSet", "MmSysPgChgSet", [](QDialog& d) { SetAgain(d, "PgChgList", "UpdateBtn"); }},
        {"MmGlobalSet", "MmSysFunKeySet", [](QDialog& d) { SetAgain(d, "FunKey_Grid", "SetBtn"); }},
        {"MmGlobalSet", "MmSysBuzzerSet", ok("OkBtn")},
        {"MmGlobalSet", "MmSysLedSet", ok("OkBtn")},
        {"MmGlobalSet", "MmClock", ok("BtnOK")},
        {"MmGlobalSet", "MmSysPowerOnSet", ok("OkBtn")},
        {"MmGlobalSet", "MmUserLevel", ok("BtnOK")},
        {"MmCom", "MmComNum", ok("Ok_Btn")},
        {"MmCom", "MmHMIProto", ok("Ok_Btn")},
        {"MmTool", "MmPLCSet", ok("BtnOK")},
        {"MmEdit", "MmPgData", ok("PgOK")},
        {"MmSetting", "MmAutoSave", ok("BtnOK")},
    };
    std::map<std::string, Bytes> before = SavedFiles();
    ASSERT_EQ(before.size(), 3u) << "the project, its titles and its start-up screen";
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.command);
        FromMenu(dialog.menu, dialog.command, dialog.answer);
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
        prompt.shown.clear();
        Save();
        const std::map<std::string, Bytes> after = SavedFiles();
        EXPECT_EQ(after, before);
        // Each dialog is judged on its own.
        before = after;
    }

    // The parameter register takes the place of the page change conditions, which its OK asks
    // first: set, then answered OK again, the question answered Yes each time.
    const auto register_ = [&](bool type) {
        prompt.answers = {Answer::Yes};
        FromMenu("MmGlobalSet", "MmParaset", [&](QDialog& d) {
            if (type)
                TypeInto(Control<QLineEdit>(d, "DevRefTxt"), WordText());
            PushButton(d, "BtnOK");
        });
        EXPECT_EQ(prompt.shown.size(), 1u);
        prompt.shown.clear();
        Save();
    };
    register_(true);
    ASSERT_NE(Main()->Doc().ParaDataSet.Ref.DevAddrCode, -1);
    before = SavedFiles();
    register_(false);
    EXPECT_EQ(SavedFiles(), before);
}

// A keypad terminal's project is its key settings: their window, shown again as the project
// opens, answered OK without a change, and the communication settings likewise, leave it as it
// was saved.
TEST_F(UnchangedSettings, AKeypadProjectsKeySettingsAnsweredOkWithoutAChangeLeaveItAsItWas)
{
    RunWithDialog("MmNew", [&](QDialog& d) {
        Choose(Control<QComboBox>(d, "Factory_Box"), QStringLiteral("Terminals"));
        Choose(Control<QComboBox>(d, "PLCType_Box"), QStringLiteral("Text terminal"));
        TypeInto(Control<QLineEdit>(d, "FileName_Txt"), QStringLiteral("Keys"));
        PushButton(d, "OkBtn");
    });
    const auto keys = [] { return Main()->KeySettingWin(); };
    ASSERT_NE(keys(), nullptr);
    TypeInto(Control<QLineEdit>(*keys(), "edtF1"), QStringLiteral("41"));
    Choose(Control<QComboBox>(*keys(), "ComboBoxHMICom"), QStringLiteral("COM2"));
    PushButton(*keys(), "BtnOK");
    ASSERT_TRUE(RunUntil([&] { return keys() == nullptr; }));
    ASSERT_EQ(Main()->Doc().KeySetRec.KeyCodes[0], 0x41);
    SaveCloseAndReopen("Keys", "keys-save-as", "keys-open");
    ASSERT_NE(keys(), nullptr) << "the key settings show with the project";
    const std::map<std::string, Bytes> before = SavedFiles("Keys");
    ASSERT_EQ(before.count(".zqf"), 1u);

    PushButton(*keys(), "BtnOK");
    ASSERT_TRUE(RunUntil([&] { return keys() == nullptr; }));
    Save();
    EXPECT_EQ(SavedFiles("Keys"), before);
    FromMenu("MmCom", "MmComNum", [](QDialog& d) { PushButton(d, "Ok_Btn"); });
    Save();
    EXPECT_EQ(SavedFiles("Keys"), before);
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().toStdString();
}

} // namespace
} // namespace kes::test
