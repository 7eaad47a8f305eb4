// After every step a user takes, every menu item, tool button and tool of the main window shows
// what a fresh computation from the project's state gives (TKhm::CommandStateNow), and so does
// it while a question of the step is up: no command leaves an item as an earlier state had it.
// The tools of the object tool panel show the selection as the tool rules make it too. The walk:
// the start, a new page project, a keypad project opened over it, a close, the user menu, the
// start-up screen, a paste, an undo, a redo, a cut and a click beside every object, a line style
// chosen for a static text (and the text selected again after another object), the picture
// chosen for a button, each shortcut answered OK and answered with Escape, a parameter register
// set and cleared, a download and an upload.
#include "panelfixture.h"

#include "app/editor/screeneditor.h"
#include "app/projectui/tlxtype.h"
#include "app/ui/msgtable.h"
#include "tests/support/commandstate.h"
#include "tests/support/recordingopener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <sstream>

namespace kes::test {
namespace {

class CommandStateWalk : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        panel.identity.firmwareStamp = 1;
        Main()->UseFileOpener(std::make_unique<RecordingOpener>());
        InstallShippedMenus();
        // The panel's firmware is not this program's: a download sends it along.
        QDir().mkpath(QString::fromStdString(Path("BIN")));
        QFile firmware(QString::fromStdString(Path(FirmwareFileName(87, 0, 100))));
        ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
        firmware.write(QByteArray(64, '\x5A'));
        // While a question is up, what the window shows beside it is the state too.
        prompt.onMessage = [this](const QString& text) { Check("under the message " + text.toStdString(), true); };
    }
    void TearDown() override
    {
        prompt.onMessage = nullptr;
        PanelTest::TearDown();
    }

    void Check(const std::string& step, bool shownOnly = false)
    {
        ++checks;
        const std::string differ = CommandStateDifferences(*Main(), shownOnly) + OffMenuDifferences(*Main()) +
                                   ToolRuleDifferences(*Main(), choices);
        EXPECT_TRUE(differ.empty()) << step << ": " << differ;
    }
    void Step(const std::string& step, const std::function<void()>& run)
    {
        run();
        QApplication::processEvents();
        Check(step);
    }

    // A new project of the keypad controller (brand 5, its first model) or the sample one.
    void NewOf(bool keypad, const QString& name)
    {
        prompt.onExec = [=](QDialog& d) {
            auto* f = dynamic_cast<TLxType*>(&d);
            if (!f) {
                d.reject();
                return;
            }
            if (keypad) {
                f->Factory_Box->setCurrentIndex(5);
                f->Factory_BoxChange();
                f->PLCType_Box->setCurrentIndex(0);
            }
            f->FileName_Txt->setText(name);
            f->OkBtn->click();
        };
        prompt.answers = {Answer::No};
        Trigger("MmNew");
        prompt.onExec = nullptr;
    }
    std::string SaveAs(const std::string& name)
    {
        const std::string file = Path("work/" + name + ".zqf");
        RunWithDialog("MmSaveAs", AnswerFile(file, "save"));
        return file;
    }
    void Open(const std::string& file)
    {
        prompt.answers = {Answer::No};
        RunWithDialog("MmOpen", AnswerFile(file, "open"));
    }

    // The keys of an item pressed where the user's keys are (the page at work, else the
    // window); a dialog they open answered by answer.
    void Press(const QAction& item, const std::function<void(QDialog&)>& answer)
    {
        prompt.onExec = answer;
        QWidget* focus = CurPage() ? CurPage()->Canvas() : static_cast<QWidget*>(Main());
        focus->setFocus();
        const QKeyCombination keys = item.shortcut()[0];
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
        prompt.onExec = nullptr;
    }
    static void Ok(QDialog& d)
    {
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
            const QString n = b->objectName().toLower();
            if (n.contains(QStringLiteral("ok")) && b->isEnabled() && b->isVisibleTo(&d)) {
                b->click();
                return;
            }
        }
        d.accept();
    }
    static void Escape(QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }

    void UsePanel()
    {
        ChoosePort(panel.SlavePath());
        Main()->Link()->SetTickMs(2);
    }
    // A transfer command, its questions answered, to its end.
    void Transfer(const char* command, std::vector<Answer> answers)
    {
        emit Main()->findChild<QMenu*>(QStringLiteral("MmCom_menu"))->aboutToShow();
        prompt.shown.clear();
        prompt.answers = std::move(answers);
        Trigger(command);
        MainCommLink& link = *Main()->Link();
        EXPECT_TRUE(RunUntil([&] {
            return prompt.shown.size() >= 2 && !link.Engine().Busy() && !link.Preparer().Busy();
        })) << command
            << ": " << QStringList(prompt.shown.begin(), prompt.shown.end()).join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(prompt.shown.back() == Msg(68))
            << command << ": "
            << QStringList(prompt.shown.begin(), prompt.shown.end()).join(QStringLiteral(" / ")).toStdString();
    }

    int checks = 0;
    ToolChoices choices;
};

TEST_F(CommandStateWalk, EveryItemShowsAFreshComputationAfterEveryStep)
{
    Check("the start");
    Step("a keypad project", [&] { NewOf(true, QStringLiteral("Keys")); });
    const std::string keys = SaveAs("Keys");
    Step("a new page project over it", [&] { NewOf(false, QStringLiteral("Pages")); });
    ASSERT_NE(CurPage(), nullptr);
    ASSERT_NE(DrawWith("TbStTxt", At(2, 2), At(30, 12)), nullptr);
    Trigger("tbPointTo");
    const std::string pages = SaveAs("Pages");
    Check("saved");

    Step("the keypad project opened over the page project", [&] { Open(keys); });
    EXPECT_EQ(Main()->Doc().MachineId, 95);
    EXPECT_FALSE(Main()->Action("MmGlobalSet")->isEnabled());
    const int dialogs = prompt.execCount;
    QTest::keyClick(Main(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(prompt.execCount, dialogs) << "no page change conditions without pages";
    Step("closed", [&] {
        prompt.answers = {Answer::No};
        Trigger("MmClosePrj");
    });
    Step("the user menu with nothing open", [&] { Trigger("LX041"); });
    Step("the user menu closed with nothing open", [&] {
        prompt.answers = {Answer::No};
        Trigger("MmClosePrj");
    });
    Step("the page project opened", [&] { Open(pages); });
    ASSERT_NE(CurPage(), nullptr);

    Step("the user menu", [&] {
        prompt.answers = {Answer::No};
        Trigger("LX041");
    });
    Step("the user menu closed", [&] {
        prompt.answers = {Answer::No};
        Trigger("MmClosePrj");
    });
    Step("the page project opened again", [&] { Open(pages); });
    ASSERT_NE(CurPage(), nullptr);
    Step("the start-up screen", [&] { Trigger("MmStartPg"); });
    Step("the page again", [&] { Main()->PageEd()->LoadPageWindow(0); });

    // The selection changed by a paste, an undo, a redo, a cut and a click beside every object:
    // the tools and the inspector show it as it is.
    Step("a message display drawn", [&] { DrawWith("TbMsg", At(40, 30), At(90, 40)); });
    Step("the pointer chosen", [&] { Trigger("tbPointTo"); });
    Step("two objects selected", [&] {
        Click(At(10, 5));
        Click(At(60, 35), Qt::ShiftModifier);
    });
    Step("copied", [&] { Trigger("MmCopy"); });
    Step("pasted", [&] { Trigger("TbPaste"); });
    Step("the paste undone", [&] { Trigger("TbUndo"); });
    Step("the paste done again", [&] { Trigger("TbRedo"); });
    Step("the message display clicked", [&] { Click(At(60, 35)); });
    Step("cut", [&] { Trigger("TbCut"); });
    Step("the cut undone", [&] { Trigger("TbUndo"); });
    Step("the static text clicked", [&] { Click(At(10, 5)); });
    // What the user chose on the tool bar for a selection: a line style for an object that is no
    // figure shows until another is selected, and not when the text is selected again.
    Step("a line style chosen for the static text", [&] { choices.Choose(*Main(), "TbDLine"); });
    Step("the message display clicked after it", [&] { Click(At(60, 35)); });
    Step("the static text clicked again", [&] { Click(At(10, 5)); });
    Step("a button drawn", [&] { DrawWith("TbBtn", At(2, 16), At(30, 28)); });
    Step("the picture chosen for the button", [&] { choices.Choose(*Main(), "TbBmp"); });
    EXPECT_TRUE(Main()->Action("TbBmp")->isChecked());
    Step("the button deleted", [&] { Trigger("TbDel"); });
    Step("a click beside every object", [&] { Click(At(120, 60)); });

    // Each shortcut, on a page with its object selected, answered OK and with Escape.
    std::vector<QAction*> shortcuts;
    for (QAction* a : Main()->findChildren<QAction*>())
        if (!a->shortcut().isEmpty() && !a->objectName().startsWith(QStringLiteral("Pop")))
            shortcuts.push_back(a);
    ASSERT_GE(shortcuts.size(), 20u);
    for (QAction* item : shortcuts) {
        for (const bool ok : {true, false}) {
            if (!CurPage()) {
                Open(pages);
                ASSERT_NE(CurPage(), nullptr);
            }
            Click(At(10, 5));
            const std::string step = item->objectName().toStdString() + " " +
                                     item->shortcut().toString().toStdString() + (ok ? " OK" : " Escape");
            prompt.answers = {ok ? Answer::No : Answer::Cancel};
            Step(step, [&] { Press(*item, ok ? Ok : Escape); });
        }
    }
    // The buzzer's mark: Escape sets nothing, and the start-up screen shows none of a page's.
    Step("the buzzer's dialog escaped", [&] { Press(*Main()->Action("MmBuzzerSet"), Escape); });
    Step("the start-up screen after it", [&] { Trigger("MmStartPg"); });
    EXPECT_FALSE(Main()->Action("MmBuzzerSet")->isChecked());
    Step("the page after it", [&] { Main()->PageEd()->LoadPageWindow(0); });

    // A parameter register set takes the page-change commands away; cleared, they come back.
    Step("a parameter register set", [&] {
        prompt.answers = {Answer::Yes};
        RunWithDialog("MmParaset", [](QDialog& d) {
            TypeInto(Control<QLineEdit>(d, "DevRefTxt"), QStringLiteral("D300"));
            PushButton(d, "BtnOK");
        });
    });
    EXPECT_FALSE(Main()->Action("MmSysPgChgSet")->isEnabled());
    Step("the register cleared", [&] { RunWithDialog("MmParaset", [](QDialog& d) { PushButton(d, "BtnCancel"); }); });
    EXPECT_TRUE(Main()->Action("MmSysPgChgSet")->isEnabled());

    Step("a download", [&] {
        UsePanel();
        // Compiled again, then sent.
        Transfer("MmComWrt", {Answer::Yes, Answer::Yes});
    });
    // The open project is not saved first.
    Step("an upload", [&] { Transfer("MmComRead", {Answer::No}); });
    EXPECT_GT(checks, 60);
}

} // namespace
} // namespace kes::test
