// The text and state tools of the tool bar write into the current object: the static text's
// line chosen by the line selector, a state text at its state (the list grown to hold it, so
// a button whose list is shorter than its states takes the text), a message text no wider
// than 250 pixels; the state up-down stays within the states; Return leaves the memo instead
// of breaking the line; the start-up screen's static texts take the memo as the page's do and show
// their first line when selected; a language command leaves the state box as it was; each edit
// through a tool is one change of the project, and one undo step where it changed the page (a run
// of typing one step until Return or the keys leave the box), undone and redone like any other;
// Undo and Redo pressed in the text box are the window's, so the box never shows other than
// what the object stores; a step that leaves the box nothing to edit while it has the keys gives
// them to the page. Choosing the pointer, by whatever path, puts the page's drawing tool down with
// the button.
#include "editortest.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/shell/texttools.h"
#include "app/shell/tframetreeview.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tsttxt.h"
#include "platform/codepage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace kes::test {
namespace {

class TextToolsTest : public EditorTest {
protected:
    QPlainTextEdit& Memo() { return *qobject_cast<QPlainTextEdit*>(Main()->ToolWidget("TbMemo")); }
    QComboBox& States() { return *qobject_cast<QComboBox*>(Main()->ToolWidget("TbState_Box")); }
    // The user puts text into the memo (its whole content at once).
    void Type(const QString& text) { Memo().setPlainText(text); }
};

TEST_F(TextToolsTest, StaticTextLinesFollowTheLineSelector)
{
    NewProject();
    auto* txt = dynamic_cast<TStTxt*>(DrawWith("TbStTxt", At(2, 2), At(40, 20)));
    ASSERT_NE(txt, nullptr);
    Type(QStringLiteral("First"));
    EXPECT_EQ(txt->Lines.at(0), "First");
    auto* line = qobject_cast<QSpinBox*>(Main()->ToolWidget("TbMemo_UD"));
    line->setValue(1);
    EXPECT_EQ(Memo().toPlainText(), QString());
    ASSERT_EQ(txt->Lines.size(), 2u);
    Type(QStringLiteral("Second"));
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"First", "Second"}));
    EXPECT_EQ(Main()->Doc().Modified, 1);
}

TEST_F(TextToolsTest, StateTextsGrowToTheirStateAndTheUpDownStaysInRange)
{
    NewProject();
    auto* btn = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(2, 2), At(40, 20)));
    ASSERT_NE(btn, nullptr);
    btn->TxtList = {"Off"};
    Main()->FormActivate();
    ASSERT_EQ(States().count(), btn->TotalState);
    TbState_UDChange(Main()->Editors(), false);
    EXPECT_EQ(States().currentIndex(), 0);
    for (int i = 0; i < btn->TotalState + 2; ++i)
        TbState_UDChange(Main()->Editors(), true);
    EXPECT_EQ(States().currentIndex(), btn->TotalState - 1);
    Type(QStringLiteral("On"));
    ASSERT_EQ(btn->TxtList.size(), static_cast<std::size_t>(btn->TotalState));
    EXPECT_EQ(btn->TxtList.back(), "On");
    EXPECT_EQ(btn->TxtList.front(), "Off");
}

// A language command leaves the state box listing the selected object's states, at the state
// chosen: no caption file lists them, and translating the tool bar emptied them.
TEST_F(TextToolsTest, ALanguageCommandKeepsTheStatesOfTheSelectedObject)
{
    NewProject();
    for (const char* tool : {"TbBtn", "TbBit"}) {
        SCOPED_TRACE(tool);
        TLxObj* obj = DrawWith(tool, At(2, 2), At(40, 20));
        ASSERT_NE(obj, nullptr);
        Main()->FormActivate();
        TbState_UDChange(Main()->Editors(), true);
        ASSERT_EQ(States().currentIndex(), 1);
        QStringList before;
        for (int i = 0; i < States().count(); ++i)
            before.append(States().itemText(i));
        ASSERT_FALSE(before.contains(QString()));
        for (const char* language : {"MmLangCht", "MmLangEng"}) {
            Trigger(language);
            QStringList after;
            for (int i = 0; i < States().count(); ++i)
                after.append(States().itemText(i));
            EXPECT_EQ(after, before) << language;
            EXPECT_EQ(States().currentIndex(), 1) << language;
        }
        Trigger("MmDel");
    }
}

TEST_F(TextToolsTest, AMessageTextStopsAt250Pixels)
{
    NewProject();
    auto* msg = dynamic_cast<TMsgTxt*>(DrawWith("TbMsg", At(2, 2), At(100, 20)));
    ASSERT_NE(msg, nullptr);
    Main()->FormActivate();
    States().setCurrentIndex(0);
    TCanvas& c = *msg->Picture.Canvas();
    QString text;
    while (c.TextWidth(QStringToAnsi(text)) <= 250)
        text += QLatin1Char('W');
    Type(text);
    text.chop(1);
    EXPECT_EQ(Memo().toPlainText(), text);
    EXPECT_EQ(msg->Messages.at(0).substr(0, static_cast<std::size_t>(text.size())), QStringToAnsi(text));
}

TEST_F(TextToolsTest, TheStartUpScreensStaticTextTakesTheMemoToo)
{
    NewProject();
    Trigger("MmStartPg");
    ASSERT_NE(Main()->Screens()->FirstPage(), nullptr);
    Drive(Main()->Screens()->FirstPage());
    QApplication::processEvents();
    auto* txt = dynamic_cast<TStTxt*>(DrawWith("TbStTxt", At(2, 2), At(40, 20)));
    ASSERT_NE(txt, nullptr);
    Type(QStringLiteral("Welcome"));
    EXPECT_EQ(txt->Lines.at(0), "Welcome");
    // Selected again, it shows its first line whatever line the selector was left at.
    txt->Lines = {"First", "Second"};
    auto* line = qobject_cast<QSpinBox*>(Main()->ToolWidget("TbMemo_UD"));
    line->setValue(1);
    Click(At(100, 60)); // beside it: nothing selected
    Click(QPoint(txt->Left + 2, txt->Top + 2));
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("First"));
    EXPECT_EQ(line->value(), 0);
    EXPECT_TRUE(Memo().isEnabled());
    Drive(nullptr);
}

TEST_F(TextToolsTest, ReturnLeavesTheMemoWithoutALineBreak)
{
    NewProject();
    DrawWith("TbStTxt", At(2, 2), At(40, 20));
    Memo().setPlainText(QStringLiteral("One"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&Memo(), &press);
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("One"));
}

// An edit through a tool of the tool bar is one change, told once when it is whole, as the user
// makes it: a state chosen in the box or stepped by the up-down, a font chosen, a letter typed
// into the memo, another line chosen for it.
TEST_F(TextToolsTest, EachEditThroughATextToolIsOneChange)
{
    NewProject();
    auto* btn = dynamic_cast<TLxBtn*>(DrawWith("TbBtn", At(2, 2), At(40, 20)));
    ASSERT_NE(btn, nullptr);
    Main()->FormActivate();
    ASSERT_GE(States().count(), 2);
    auto* fonts = qobject_cast<QComboBox*>(Main()->ToolWidget("TbFont_Box"));
    auto* stateUd = qobject_cast<QAbstractSpinBox*>(Main()->ToolWidget("TbState_UD"));
    ASSERT_TRUE(fonts && stateUd);
    ASSERT_GE(fonts->count(), 2);
    const struct {
        const char* name;
        std::function<void()> edit;
    } cases[] = {
        {"a state chosen", [&] { emit States().activated(1); }},
        {"a state stepped", [&] { stateUd->stepBy(-1); }},
        {"a font chosen",
         [&] {
             fonts->setCurrentIndex(1 - fonts->currentIndex());
             emit fonts->activated(fonts->currentIndex());
         }},
        {"a letter typed", [&] { QTest::keyClick(&Memo(), Qt::Key_A); }},
    };
    // The memo takes what is typed only while it has the keys; the platform without a screen
    // left the new-project form the active window.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(Main());
    QT_WARNING_POP
    Memo().setFocus();
    ASSERT_TRUE(Memo().hasFocus()) << Memo().isVisible() << Memo().isEnabled();
    DocOps& ops = Main()->Ops();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int announced = ops.Announcements();
        const int states = Main()->CommandStateRefreshes();
        c.edit();
        EXPECT_EQ(ops.Announcements() - announced, 1);
        EXPECT_EQ(Main()->CommandStateRefreshes() - states, 1);
    }
}

// Every path that chooses the pointer presses its button and puts the page's drawing tool down
// in one: the state box, its up-down and the font box (each tool's handler but the text box's
// begins by choosing it), the page tree at work and the Pointer button. A drawing tool is chosen
// with an object left selected; after the path the Pointer button alone shows pressed, and a
// drag on an empty part of the page draws nothing.
TEST_F(TextToolsTest, EveryPathThatChoosesThePointerPutsTheDrawingToolDown)
{
    NewProject();
    TLxObj* msg = DrawWith("TbMsg", At(2, 2), At(60, 12));
    TLxObj* btn = DrawWith("TbBtn", At(2, 30), At(40, 45));
    ASSERT_TRUE(msg && btn);
    if (!Main()->View().PageTreeOn)
        Trigger("MmTreeView");
    ASSERT_NE(Main()->PageTree(), nullptr);
    // The keys go where the active window puts them; the platform without a screen left the
    // new-project form the active window.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(Main());
    QT_WARNING_POP
    auto* fonts = qobject_cast<QComboBox*>(Main()->ToolWidget("TbFont_Box"));
    auto* stateUd = qobject_cast<QAbstractSpinBox*>(Main()->ToolWidget("TbState_UD"));
    ASSERT_TRUE(fonts && stateUd);
    const struct {
        const char* name;
        TLxObj* selected;
        const char* tool; // the drawing tool chosen with it selected
        std::function<void()> choose;
    } cases[] = {
        {"the state box", msg, "TbBtn", [&] { emit States().activated(1); }},
        {"the state up-down", msg, "TbBtn", [&] { stateUd->stepBy(1); }},
        {"the font box", btn, "TbVal",
         [&] {
             fonts->setCurrentIndex(1 - fonts->currentIndex());
             emit fonts->activated(fonts->currentIndex());
         }},
        {"the page tree", msg, "TbRect", [&] { Main()->PageTree()->TreeViewPage->setFocus(Qt::MouseFocusReason); }},
        {"the Pointer button", btn, "TbLighter", [&] { Trigger("tbPointTo"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trigger("tbPointTo");
        Canvas()->setFocus(Qt::MouseFocusReason);
        Click(At(100, 60));
        Click(QPoint(c.selected->Left + 2, c.selected->Top + 2));
        ASSERT_EQ(Page().Data().SelList, std::vector<TLxObj*>{c.selected});
        Trigger(c.tool);
        ASSERT_NE(Page().ToolKind(), 0);
        ASSERT_EQ(Page().Data().SelList, std::vector<TLxObj*>{c.selected}) << "the object stays selected";
        c.choose();
        QApplication::processEvents();
        EXPECT_TRUE(Main()->Action("tbPointTo")->isChecked());
        EXPECT_FALSE(Main()->Action(c.tool)->isChecked());
        EXPECT_EQ(Page().ToolKind(), 0);
        const std::size_t objects = Page().Data().ObjList.size();
        Drag(At(80, 50), At(110, 70));
        EXPECT_EQ(Page().Data().ObjList.size(), objects) << "the drag drew";
    }
}

class TextToolsUndoTest : public TextToolsTest {
protected:
    void SetUp() override
    {
        TextToolsTest::SetUp();
        NewProject();
        // The box takes keys only while the window is active; the platform without a screen
        // left the new-project form the active window.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Main());
        QT_WARNING_POP
    }
    // The first object of that kind on the page driven, clicked alone with the pointer (an undo
    // makes the objects anew).
    TLxObj* Select(ObjKind kind)
    {
        Trigger("tbPointTo");
        Canvas()->setFocus(Qt::MouseFocusReason);
        Click(At(120, 60));
        for (TLxObj* o : Driven().Data().ObjList)
            if (IsKind(*o, kind)) {
                Click(QPoint(o->Left + 2, o->Top + 2));
                return Driven().Data().SelList == std::vector<TLxObj*>{o} ? o : nullptr;
            }
        return nullptr;
    }
    void IntoMemo()
    {
        Memo().setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(Memo().hasFocus());
    }
    QSpinBox& Line() { return *qobject_cast<QSpinBox*>(Main()->ToolWidget("TbMemo_UD")); }
};

// Each edit through a text tool that changes the page is one undo step: an object is drawn
// first, then the edit; Undo takes back the edit alone (the page as it was after the drawing),
// Redo brings it back, and the tool bar's Undo is offered after it. A run of letters typed is
// one step until Return ends it; a state chosen changes nothing stored and makes no step.
TEST_F(TextToolsUndoTest, AnEditThroughATextToolIsAnUndoStepOfItsOwn)
{
    auto* fonts = qobject_cast<QComboBox*>(Main()->ToolWidget("TbFont_Box"));
    ASSERT_NE(fonts, nullptr);
    const auto typed = [&](const char* text) {
        IntoMemo();
        QTest::keyClick(&Memo(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&Memo(), QString::fromLatin1(text));
    };
    const struct {
        const char* name;
        const char* tool;
        std::function<void()> edit;
        std::size_t steps;
    } cases[] = {
        {"a text typed into a static text", "TbStTxt", [&] { typed("Hey"); }, 1},
        {"a text typed into a button's state", "TbBtn", [&] { typed("Go"); }, 1},
        {"a text typed into a message display's state", "TbMsg", [&] { typed("Hot"); }, 1},
        {"two runs of typing, Return between", "TbLighter",
         [&] {
             typed("On");
             QTest::keyClick(&Memo(), Qt::Key_Return);
             QTest::keyClicks(&Memo(), QStringLiteral("!"));
         },
         2},
        {"a font chosen", "TbVal",
         [&] {
             fonts->setCurrentIndex(fonts->currentIndex() == 0 ? 1 : 0);
             emit fonts->activated(fonts->currentIndex());
         },
         1},
        {"a line added by the line selector", "TbStTxt", [&] { Line().setValue(Line().value() + 1); }, 1},
        {"a state chosen", "TbBtn", [&] { emit States().activated(1); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLxObj* drawn = DrawWith(c.tool, At(10, 10), At(70, 26));
        ASSERT_NE(drawn, nullptr);
        const ObjKind kind = *KindOfCode(drawn->ObjType);
        ASSERT_NE(Select(kind), nullptr);
        const Bytes before = StoredPage();
        const std::vector<UndoSnap> steps = Page().UndoList();
        c.edit();
        QApplication::processEvents();
        const Bytes edited = StoredPage();
        if (c.steps == 0) {
            EXPECT_TRUE(edited == before);
            EXPECT_EQ(Page().UndoList().size(), steps.size());
            EXPECT_TRUE(Page().UndoList().back().Data == steps.back().Data);
        } else {
            // Each step takes back its part, the last the edit's first: the page as drawn.
            for (std::size_t i = 0; i < c.steps; ++i) {
                EXPECT_FALSE(StoredPage() == before) << "undo " << i;
                EXPECT_TRUE(Main()->Action("TbUndo")->isEnabled());
                Trigger("TbUndo");
            }
            EXPECT_TRUE(StoredPage() == before) << "the edit alone is taken back";
            for (std::size_t i = 0; i < c.steps; ++i)
                Trigger("TbRedo");
            EXPECT_TRUE(StoredPage() == edited) << "the redo brings the edit back";
        }
        // The next case draws on an empty page.
        Trigger("tbPointTo");
        Trigger("MmSelAll");
        Trigger("MmDel");
        ASSERT_TRUE(Page().Data().ObjList.empty());
    }
}

// Undo and Redo pressed in the text box are the window's: Ctrl+Z takes back the run of typing as
// the tool bar's Undo does, Ctrl+Y brings it back, and after each the box shows what the object
// it shows stores (nothing when the undo left no object selected).
TEST_F(TextToolsUndoTest, UndoAndRedoInTheTextBoxKeepTheBoxAndTheObjectTogether)
{
    DrawWith("TbStTxt", At(10, 10), At(70, 26));
    auto* txt = dynamic_cast<TStTxt*>(Select(ObjKind::StTxt));
    ASSERT_NE(txt, nullptr);
    IntoMemo();
    QTest::keyClicks(&Memo(), QStringLiteral("One"));
    QTest::keyClick(&Memo(), Qt::Key_Return);
    const Bytes one = StoredPage();
    QTest::keyClick(&Memo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Memo(), QStringLiteral("Hey"));
    ASSERT_EQ(txt->Lines, std::vector<AnsiString>{"Hey"});
    const Bytes hey = StoredPage();
    // What the box shows is the text of the object it shows.
    const auto agree = [&] {
        QApplication::processEvents();
        const auto* shown = Page().Data().SelList.size() == 1 ? dynamic_cast<TStTxt*>(Page().Data().CurObj) : nullptr;
        const QString stored = shown && !shown->Lines.empty() ? AnsiToQString(shown->Lines.front()) : QString();
        EXPECT_EQ(Memo().toPlainText(), stored);
    };
    QTest::keyClick(&Memo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StoredPage() == one) << "the run of typing is taken back";
    agree();
    ASSERT_NE(Select(ObjKind::StTxt), nullptr);
    agree();
    IntoMemo();
    QTest::keyClick(&Memo(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StoredPage() == hey) << "the redo brings the typing back";
    agree();
    // Undone again and typed anew: the redo is gone, as after any new step.
    ASSERT_NE(Select(ObjKind::StTxt), nullptr);
    IntoMemo();
    QTest::keyClick(&Memo(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(Select(ObjKind::StTxt), nullptr);
    IntoMemo();
    QTest::keyClicks(&Memo(), QStringLiteral("s"));
    EXPECT_TRUE(Page().RedoList().empty());
    EXPECT_FALSE(Main()->Action("TbRedo")->isEnabled());
    agree();
}

// A step that leaves the text box nothing to edit while it has the keys gives them to the page,
// on a page and on the start-up screen, however it is given (Undo or Redo pressed in the box, the
// tool bar's Undo or Delete clicked while typing): the letters typed next reach the page rather
// than no widget.
TEST_F(TextToolsUndoTest, AStepThatTakesTheTextBoxAwayGivesThePageTheKeys)
{
    const struct {
        const char* name;
        const char* typed; // typed into the box first
        std::function<void()> step;
    } cases[] = {
        {"Ctrl+Z", "Hey", [&] { QTest::keyClick(&Memo(), Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Y", "", [&] { QTest::keyClick(&Memo(), Qt::Key_Y, Qt::ControlModifier); }},
        {"the tool bar's Undo", "Yo", [&] { Trigger("TbUndo"); }},
        {"the tool bar's Delete", "", [&] { Trigger("TbDel"); }},
    };
    for (const bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "the start-up screen" : "a page");
        if (screen) {
            Trigger("MmStartPg");
            ASSERT_NE(Main()->Screens()->FirstPage(), nullptr);
            Drive(Main()->Screens()->FirstPage());
            QApplication::processEvents();
        }
        ASSERT_NE(DrawWith("TbStTxt", At(10, 10), At(70, 26)), nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_NE(Select(ObjKind::StTxt), nullptr);
            IntoMemo();
            QTest::keyClicks(&Memo(), QString::fromLatin1(c.typed));
            c.step();
            QApplication::processEvents();
            EXPECT_TRUE(Driven().Data().SelList.empty());
            EXPECT_FALSE(Memo().isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), Canvas());
        }
        Drive(nullptr);
    }
}

} // namespace
} // namespace kes::test
