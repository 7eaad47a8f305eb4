// What a user types into a control of the tool bars or the inspector is what the control shows
// and what the object stores: real key events, letter by letter, with Backspace, the caret moved
// into the middle and a paste, into every control that takes typing (the text box, its line
// selector, the state box, the state up-down, the font box, the inspector's row editors and lists
// of choices), for every kind that shows it, then Return or the keys taken away. After each key
// the control shows what the user made of it, with the caret where the user put it; once the edit
// ends the object holds what the kind's store rule makes of the text typed (the message display's
// padding included), and the stored page holds the same. No refresh the edit causes writes into
// the control the user is typing in.
#include "editortest.h"

#include "app/editor/kindtools.h"
#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/inspector/inspectorkinds.h"
#include "app/inspector/tdlgprop.h"
#include "app/ui/objtools.h"
#include "objects/tlight.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tsttxt.h"
#include "platform/codepage.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kes::test {
namespace {

// One key of a script and what the control shows after it: its text and the caret's place.
struct Stroke {
    std::function<void(QWidget&)> press;
    QString shows;
    int caret;
};

Stroke Letters(const char* text, const QString& shows, int caret)
{
    return {[text](QWidget& w) { QTest::keyClicks(&w, QString::fromLatin1(text)); }, shows, caret};
}
Stroke KeyStroke(Qt::Key key, const QString& shows, int caret, Qt::KeyboardModifiers mods = {})
{
    return {[key, mods](QWidget& w) { QTest::keyClick(&w, key, mods); }, shows, caret};
}
Stroke Paste(const char* text, const QString& shows, int caret)
{
    return {[text](QWidget& w) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
                QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
            },
            shows, caret};
}

// The script every text taking control of the tool bar is typed with: "Hey" typed over what it
// held, the caret moved into the middle, a letter typed and one taken back there, a paste at the
// end. It leaves "HeyZz".
std::vector<Stroke> TextScript()
{
    return {
        KeyStroke(Qt::Key_A, QString(), -1, Qt::ControlModifier),
        KeyStroke(Qt::Key_Delete, QString(), 0),
        Letters("H", QStringLiteral("H"), 1),
        Letters("e", QStringLiteral("He"), 2),
        Letters("y", QStringLiteral("Hey"), 3),
        KeyStroke(Qt::Key_Left, QStringLiteral("Hey"), 2),
        KeyStroke(Qt::Key_Left, QStringLiteral("Hey"), 1),
        Letters("x", QStringLiteral("Hxey"), 2),
        KeyStroke(Qt::Key_Backspace, QStringLiteral("Hey"), 1),
        KeyStroke(Qt::Key_End, QStringLiteral("Hey"), 3),
        Paste("Zz", QStringLiteral("HeyZz"), 5),
    };
}

class TypingTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Keys go to the widget that has the focus of the active window; the platform without a
        // screen leaves the new-project form the active window.
        NewProject();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Main());
        QT_WARNING_POP
    }
    template <class W> W& Tool(const char* name) { return *qobject_cast<W*>(Main()->ToolWidget(name)); }
    QPlainTextEdit& Memo() { return Tool<QPlainTextEdit>("TbMemo"); }
    QComboBox& States() { return Tool<QComboBox>("TbState_Box"); }
    // The object drawn and then chosen with the pointer, alone.
    TLxObj* DrawAndSelect(const char* tool)
    {
        TLxObj* obj = DrawWith(tool, At(10, 10), At(70, 26));
        if (!obj)
            return nullptr;
        Main()->Action("tbPointTo")->trigger();
        Click(At(100, 50));
        Click(QPoint(obj->Left + obj->Width / 2, obj->Top + obj->Height / 2));
        return Page().Data().SelList.size() == 1 ? Page().Data().SelList.front() : nullptr;
    }
    // The keys given to a control as a user gives them: a click into it.
    void Into(QWidget& w)
    {
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(4, w.height() / 2));
        w.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(w.hasFocus()) << w.objectName().toStdString();
    }
    // Each key of script into the text box, and what it shows after each.
    void TypeIntoMemo(const std::vector<Stroke>& script)
    {
        for (std::size_t i = 0; i < script.size(); ++i) {
            const Stroke& s = script[i];
            s.press(Memo());
            QApplication::processEvents();
            if (s.caret < 0)
                continue;
            SCOPED_TRACE("key " + std::to_string(i));
            EXPECT_EQ(Memo().toPlainText(), s.shows);
            EXPECT_EQ(Memo().textCursor().position(), s.caret);
        }
    }
};

// The texts of an object kept for the text box: a static text's lines, a state's texts.
std::vector<AnsiString> TextsOf(const TLxObj& o)
{
    if (const auto* t = dynamic_cast<const TStTxt*>(&o))
        return t->Lines;
    if (const auto* m = dynamic_cast<const TMsgTxt*>(&o))
        return m->Messages;
    if (const auto* b = dynamic_cast<const TLxBtn*>(&o))
        return b->TxtList;
    if (const auto* l = dynamic_cast<const TLight*>(&o))
        return l->TxtList;
    return {};
}

// Into the text box of each kind that shows it, then Return or the keys taken away: the box
// shows what was typed, the object holds what its store rule makes of that text, and the page
// stores it.
TEST_F(TypingTest, WhatIsTypedIntoTheTextBoxIsWhatTheObjectStores)
{
    const struct {
        const char* tool;
        bool returnKey; // else the keys go to the page
    } cases[] = {
        {"TbStTxt", true},  {"TbMsg", true},  {"TbBtn", true},  {"TbLighter", true},
        {"TbStTxt", false}, {"TbMsg", false}, {"TbBtn", false}, {"TbLighter", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.returnKey ? ", Return" : ", focus away"));
        TLxObj* obj = DrawAndSelect(c.tool);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(Memo().isEnabled());
        ASSERT_NO_FATAL_FAILURE(Into(Memo()));
        TypeIntoMemo(TextScript());
        if (c.returnKey) {
            QTest::keyClick(&Memo(), Qt::Key_Return);
        } else {
            Canvas()->setFocus(Qt::MouseFocusReason);
        }
        QApplication::processEvents();
        EXPECT_EQ(Memo().toPlainText(), QStringLiteral("HeyZz"));
        if (c.returnKey) {
            EXPECT_EQ(Memo().textCursor().position(), 5);
        }
        // What the kind's store rule makes of the whole text is what the keys left.
        const std::vector<AnsiString> typed = TextsOf(*obj);
        const KindTools* tools = KindToolsOf(*obj);
        ASSERT_TRUE(tools && tools->Edits.StoreText);
        TypedText whole{QStringLiteral("HeyZz"), States().currentIndex(), 0, Page().Data().GridWidth, {}};
        ASSERT_TRUE(tools->Edits.StoreText(*obj, whole));
        EXPECT_EQ(TextsOf(*obj), typed);
        ASSERT_FALSE(typed.empty());
        const std::size_t at = static_cast<std::size_t>(std::max(States().currentIndex(), 0));
        ASSERT_LT(at, typed.size());
        // Padded with spaces at most.
        EXPECT_EQ(typed[at].substr(0, 5), "HeyZz");
        EXPECT_EQ(typed[at].find_first_not_of(' ', 5), std::string::npos) << "\"" << typed[at] << "\"";
        const Bytes stored = StoredPage();
        const std::string bytes(stored.begin(), stored.end());
        EXPECT_NE(bytes.find(typed[at]), std::string::npos);
        Trigger("MmDel");
    }
}

// The start-up screen's static text takes what is typed as a page's does.
TEST_F(TypingTest, TheStartUpScreensStaticTextTakesWhatIsTyped)
{
    Trigger("MmStartPg");
    ASSERT_NE(Main()->Screens()->FirstPage(), nullptr);
    Drive(Main()->Screens()->FirstPage());
    QApplication::processEvents();
    auto* txt = dynamic_cast<TStTxt*>(DrawWith("TbStTxt", At(2, 2), At(40, 20)));
    ASSERT_NE(txt, nullptr);
    Main()->Action("tbPointTo")->trigger();
    Click(At(100, 50));
    Click(QPoint(txt->Left + 2, txt->Top + 2));
    ASSERT_TRUE(Memo().isEnabled());
    ASSERT_NO_FATAL_FAILURE(Into(Memo()));
    TypeIntoMemo(TextScript());
    QTest::keyClick(&Memo(), Qt::Key_Return);
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("HeyZz"));
    EXPECT_EQ(txt->Lines, std::vector<AnsiString>{"HeyZz"});
    Drive(nullptr);
}

// The line selector takes a line number once it is typed whole: the digits typed on the way
// choose no line (and add none past the end); Return or the keys taken away choose it, and the
// text box then edits that line.
TEST_F(TypingTest, TheLineSelectorTakesALineOnceItsNumberIsTypedWhole)
{
    auto* txt = dynamic_cast<TStTxt*>(DrawAndSelect("TbStTxt"));
    ASSERT_NE(txt, nullptr);
    txt->Lines = {"One"};
    Main()->FormActivate();
    auto& line = Tool<QSpinBox>("TbMemo_UD");
    ASSERT_TRUE(line.isEnabled() && line.isVisibleTo(line.parentWidget()));
    QLineEdit& digits = *line.findChild<QLineEdit*>();
    ASSERT_NO_FATAL_FAILURE(Into(line));
    const std::vector<Stroke> script = {
        KeyStroke(Qt::Key_A, QString(), -1, Qt::ControlModifier),
        Letters("1", QStringLiteral("1"), 1),
        Letters("2", QStringLiteral("12"), 2),
        KeyStroke(Qt::Key_Backspace, QStringLiteral("1"), 1),
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        script[i].press(line);
        QApplication::processEvents();
        SCOPED_TRACE("key " + std::to_string(i));
        if (script[i].caret >= 0) {
            EXPECT_EQ(digits.text(), script[i].shows);
            EXPECT_EQ(digits.cursorPosition(), script[i].caret);
        }
        EXPECT_EQ(txt->Lines, std::vector<AnsiString>{"One"});
        EXPECT_EQ(Memo().toPlainText(), QStringLiteral("One"));
    }
    QTest::keyClick(&line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", ""}));
    EXPECT_EQ(line.value(), 1);
    EXPECT_EQ(Memo().toPlainText(), QString());
    ASSERT_NO_FATAL_FAILURE(Into(Memo()));
    QTest::keyClicks(&Memo(), QStringLiteral("Two"));
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", "Two"}));
    // Line 0 typed and the keys taken away: the box shows it again.
    ASSERT_NO_FATAL_FAILURE(Into(line));
    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&line, QStringLiteral("0"));
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("Two"));
    Canvas()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(line.value(), 0);
    EXPECT_EQ(Memo().toPlainText(), QStringLiteral("One"));
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", "Two"}));
}

// Typing past the last line adds one line holding what is typed: the line selector set past the
// end adds one line and then shows that line, so the keys typed change it rather than add a line
// each; stepping Up past the last line adds one line a step, which the keys then edit.
TEST_F(TypingTest, TypingPastTheLastLineAddsOneLineHoldingWhatIsTyped)
{
    auto* txt = dynamic_cast<TStTxt*>(DrawAndSelect("TbStTxt"));
    ASSERT_NE(txt, nullptr);
    txt->Lines = {"One"};
    Main()->FormActivate();
    auto& line = Tool<QSpinBox>("TbMemo_UD");
    ASSERT_NO_FATAL_FAILURE(Into(line));
    QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&line, QStringLiteral("12"));
    QTest::keyClick(&line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", ""}));
    EXPECT_EQ(line.value(), 1);
    ASSERT_NO_FATAL_FAILURE(Into(Memo()));
    TypeIntoMemo({Letters("H", QStringLiteral("H"), 1), Letters("e", QStringLiteral("He"), 2),
                  Letters("y", QStringLiteral("Hey"), 3)});
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", "Hey"}));
    ASSERT_NO_FATAL_FAILURE(Into(line));
    QTest::keyClick(&line, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", "Hey", ""}));
    EXPECT_EQ(line.value(), 2);
    EXPECT_EQ(Memo().toPlainText(), QString());
    ASSERT_NO_FATAL_FAILURE(Into(Memo()));
    QTest::keyClicks(&Memo(), QStringLiteral("Yo"));
    EXPECT_EQ(txt->Lines, (std::vector<AnsiString>{"One", "Hey", "Yo"}));
    const Bytes stored = StoredPage();
    const std::string bytes(stored.begin(), stored.end());
    EXPECT_NE(bytes.find("Yo"), std::string::npos);
}

// A static text without lines shows its line 0 in the text box, empty: the line selector typed
// past it stays at line 1 (the line past line 0, added after it), and the keys typed then go
// into line 1; a number further out comes back to that line as past a text's last line.
TEST_F(TypingTest, TheLinePastAnEmptyTextsLineZeroIsLineOne)
{
    const struct {
        const char* name;
        std::vector<AnsiString> lines; // before
        const char* number;
        int chosen;                    // what the selector shows then
        std::vector<AnsiString> added; // the lines then
        std::vector<AnsiString> typed; // the lines once "Hey" is typed
    } cases[] = {
        {"no lines, line 1", {}, "1", 1, {"", ""}, {"", "Hey"}},
        {"no lines, line 5", {}, "5", 1, {"", ""}, {"", "Hey"}},
        {"one line, line 1", {"One"}, "1", 1, {"One", ""}, {"One", "Hey"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* txt = dynamic_cast<TStTxt*>(DrawAndSelect("TbStTxt"));
        ASSERT_NE(txt, nullptr);
        if (!c.lines.empty()) {
            txt->Lines = c.lines;
            Main()->FormActivate();
        }
        ASSERT_EQ(txt->Lines, c.lines) << "a static text is drawn without lines";
        auto& line = Tool<QSpinBox>("TbMemo_UD");
        ASSERT_EQ(line.value(), 0);
        ASSERT_NO_FATAL_FAILURE(Into(line));
        QTest::keyClick(&line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&line, QString::fromLatin1(c.number));
        QTest::keyClick(&line, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(line.value(), c.chosen);
        EXPECT_EQ(txt->Lines, c.added);
        EXPECT_EQ(Memo().toPlainText(), QString());
        ASSERT_NO_FATAL_FAILURE(Into(Memo()));
        QTest::keyClicks(&Memo(), QStringLiteral("Hey"));
        QApplication::processEvents();
        EXPECT_EQ(txt->Lines, c.typed);
        EXPECT_EQ(line.value(), c.chosen);
        EXPECT_EQ(Memo().toPlainText(), QStringLiteral("Hey"));
        Trigger("MmDel");
        ASSERT_TRUE(Page().Data().ObjList.empty());
    }
}

// A list looks up what is typed within a moment as one text: the typing before it ends first.
void TypingPause() { QTest::qWait(QApplication::keyboardInputInterval() + 50); }

// The state box and the font box take typed keys as a list does (a typed number or name picks
// its item, the arrows step), and the object shows each at once; the up-down beside the state
// box takes its arrows alone, a typed digit steps nothing. For every kind that shows them.
TEST_F(TypingTest, TheStateAndFontBoxesTakeWhatIsTypedForEveryKindThatShowsThem)
{
    for (const ObjKind kind : AllObjKinds()) {
        const ObjToolEntry& entry = ObjToolOf(kind);
        const KindTools& tools = KindToolsOf(kind);
        const ObjKindFacts& facts = KindFacts(kind);
        const bool states = tools.States != StateTool::None;
        const bool font = facts.Font == FontUse::PanelFont;
        if (!entry.ToolButton || !entry.ToolDraws || (!states && !font))
            continue;
        SCOPED_TRACE(entry.ToolButton);
        TLxObj* obj = DrawAndSelect(entry.ToolButton);
        ASSERT_NE(obj, nullptr);
        const auto shown = [&] { return tools.Edits.States(*obj).Current; };
        if (states) {
            QComboBox& box = States();
            auto& updown = Tool<QAbstractSpinBox>("TbState_UD");
            ASSERT_TRUE(box.isEnabled() && updown.isEnabled());
            ASSERT_GE(box.count(), 2);
            // What each key leaves chosen, in the box and on the object.
            const struct {
                QWidget* into;
                const char* typed; // else key is pressed
                Qt::Key key;
                int chosen;
            } keys[] = {
                {&box, "1", Qt::Key_unknown, 1},     {&box, nullptr, Qt::Key_Up, 0},
                {&box, nullptr, Qt::Key_Down, 1},    {&updown, "70", Qt::Key_unknown, 1},
                {&updown, nullptr, Qt::Key_Down, 0}, {&updown, nullptr, Qt::Key_Down, 0},
                {&updown, nullptr, Qt::Key_Up, 1},
            };
            QWidget* focus = nullptr;
            for (const auto& k : keys) {
                SCOPED_TRACE(std::string(k.into == &box ? "box " : "up-down ") + (k.typed ? k.typed : "arrow"));
                if (k.into != focus) {
                    focus = k.into;
                    focus->setFocus(Qt::OtherFocusReason);
                    TypingPause();
                }
                if (k.typed)
                    QTest::keyClicks(k.into, QString::fromLatin1(k.typed));
                else
                    QTest::keyClick(k.into, k.key);
                EXPECT_EQ(box.currentIndex(), k.chosen);
                EXPECT_EQ(shown(), k.chosen);
            }
            QTest::keyClick(&updown, Qt::Key_Return);
            Main()->FormActivate();
            EXPECT_EQ(box.currentIndex(), 1);
        }
        if (font) {
            auto& box = Tool<QComboBox>("TbFont_Box");
            ASSERT_TRUE(box.isEnabled());
            box.setFocus(Qt::OtherFocusReason);
            TypingPause();
            QTest::keyClicks(&box, QStringLiteral("8x1"));
            EXPECT_EQ(box.currentText(), QStringLiteral("8x12"));
            EXPECT_EQ(obj->fontsize, box.currentIndex());
            QTest::keyClick(&box, Qt::Key_End);
            EXPECT_EQ(box.currentIndex(), box.count() - 1);
            EXPECT_EQ(obj->fontsize, box.currentIndex());
            QTest::keyClick(&box, Qt::Key_Up);
            EXPECT_EQ(obj->fontsize, box.count() - 2);
            Canvas()->setFocus(Qt::MouseFocusReason);
            Main()->FormActivate();
            EXPECT_EQ(box.currentIndex(), box.count() - 2);
        }
        Trigger("MmDel");
    }
}

// The inspector's row editors: every row of every kind that takes typing (a text, an address,
// a number), typed letter by letter with Backspace, the caret moved and a paste, then Return or
// the keys taken away. The editor shows what was typed with the caret where it was put, and the
// object stores what the row's rule makes of the whole text: the same as that text given at once.
class InspectorTypingTest : public TypingTest {
protected:
    TDlgProp& Inspector() { return *Main()->Inspector(); }
    // An object of each kind the tool bar draws and the inspector shows, drawn, selected alone
    // and shown, handed to each, and deleted.
    void ShowInspector()
    {
        if (!Main()->View().ObjInspectorOn)
            Trigger("MmObjInspector");
        ASSERT_NE(Main()->Inspector(), nullptr);
    }
    void ForEachKindShown(const std::function<void(TLxObj&)>& each)
    {
        ASSERT_NO_FATAL_FAILURE(ShowInspector());
        for (const ObjKind kind : AllObjKinds()) {
            const ObjToolEntry& entry = ObjToolOf(kind);
            if (!entry.ToolButton || !entry.ToolDraws)
                continue;
            SCOPED_TRACE(entry.ToolButton);
            TLxObj* obj = DrawAndSelect(entry.ToolButton);
            ASSERT_NE(obj, nullptr);
            if (InspectorShows(*obj)) {
                ASSERT_EQ(Inspector().ShownObj(), obj);
                each(*obj);
            }
            Trigger("MmDel");
        }
    }
    TAdvStringGrid& Grid() { return *Inspector().AdvStrGrid; }
    // Every group open, so that every row has a line.
    void OpenGroups()
    {
        bool opened = false;
        for (int i = 0; i < Grid().PropCount(); ++i)
            if (Grid().Prop(i)->PropType == ptParent && !static_cast<TPropParent*>(Grid().Prop(i))->Expanded) {
                static_cast<TPropParent*>(Grid().Prop(i))->SetExpanded(true);
                opened = true;
            }
        if (opened) {
            Grid().GetRowCount();
            Grid().SetTreeToGrid();
        }
    }
    // The editor of row r opened as a click on its value does; null when it opens none.
    QLineEdit* Edit(int r)
    {
        OpenGroups();
        int line = -1;
        for (int i = 0; i < Grid().VisibleCount(); ++i)
            if (Grid().VisibleProp(i) == Grid().Prop(r))
                line = i;
        if (line < 0)
            return nullptr;
        Grid().scrollTo(Grid().model()->index(line, 1));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(1, line).topLeft() + QPoint(4, 4));
        return Inspector().EdtTxt->isVisible() ? Inspector().EdtTxt : nullptr;
    }
    // The list of choices of row r opened as a click on its button does; false when it opens none.
    bool OpenList(int r)
    {
        OpenGroups();
        for (int i = 0; i < Grid().VisibleCount(); ++i)
            if (Grid().VisibleProp(i) == Grid().Prop(r)) {
                Grid().scrollTo(Grid().model()->index(i, 1));
                const QRect zone = TAdvStringGrid::ButtonZone(Grid().CellRect(1, i));
                QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, zone.center());
            }
        return Inspector().DropList->isVisible();
    }
};

// What to type into a row: a text gets letters, an address and a number are typed whole.
struct RowScript {
    std::vector<Stroke> strokes;
    QString whole;
};

RowScript ScriptFor(const TPropBase& row, const QString& was)
{
    const auto retyped = [](const QString& text) {
        // Typed whole over what the editor held, its last letter taken back and typed again,
        // the caret moved to the start and back.
        std::vector<Stroke> s{KeyStroke(Qt::Key_Delete, QString(), 0)};
        QString typed;
        for (const QChar c : text) {
            typed += c;
            const QString now = typed;
            s.push_back({[c](QWidget& w) { QTest::keyClicks(&w, QString(c)); }, now, static_cast<int>(now.size())});
        }
        if (!text.isEmpty()) {
            const QString less = text.left(text.size() - 1);
            s.push_back(KeyStroke(Qt::Key_Backspace, less, static_cast<int>(less.size())));
            const QChar last = text.back();
            s.push_back(
                {[last](QWidget& w) { QTest::keyClicks(&w, QString(last)); }, text, static_cast<int>(text.size())});
        }
        s.push_back(KeyStroke(Qt::Key_Home, text, 0));
        s.push_back(KeyStroke(Qt::Key_End, text, static_cast<int>(text.size())));
        return s;
    };
    switch (row.PropType) {
    case ptText: {
        const auto& t = static_cast<const TPropText&>(row);
        if (t.Picker)
            return {retyped(was.isEmpty() ? QStringLiteral("M12") : was), was.isEmpty() ? QStringLiteral("M12") : was};
        const int n = static_cast<int>(was.size());
        return {{KeyStroke(Qt::Key_End, was, n), Letters("H", was + QStringLiteral("H"), n + 1),
                 Letters("i", was + QStringLiteral("Hi"), n + 2),
                 KeyStroke(Qt::Key_Left, was + QStringLiteral("Hi"), n + 1),
                 KeyStroke(Qt::Key_Backspace, was + QStringLiteral("i"), n),
                 Letters("H", was + QStringLiteral("Hi"), n + 1),
                 KeyStroke(Qt::Key_End, was + QStringLiteral("Hi"), n + 2),
                 Paste("Z", was + QStringLiteral("HiZ"), n + 3)},
                was + QStringLiteral("HiZ")};
    }
    case ptVal: {
        const auto& v = static_cast<const TPropVal&>(row);
        const int now = v.Value;
        const int next = now + 1 <= v.Max ? now + 1 : std::max(now - 1, v.Min);
        return {retyped(QString::number(next)), QString::number(next)};
    }
    case ptTextVal:
        return {retyped(QStringLiteral("1")), QStringLiteral("1")};
    default:
        return {};
    }
}

TEST_F(InspectorTypingTest, EveryRowThatTakesTypingStoresWhatWasTypedAsItWouldTheWholeText)
{
    int rowsTyped = 0;
    ForEachKindShown([&](TLxObj& obj) {
        for (int r = 0; r < Grid().PropCount(); ++r) {
            const TPropBase& row = *Grid().Prop(r);
            const RowScript script = ScriptFor(row, row.GetText());
            if (script.strokes.empty())
                continue;
            const bool returnKey = r % 2 == 0;
            SCOPED_TRACE("row " + std::to_string(r) + " " + row.Name.toStdString() +
                         (returnKey ? ", Return" : ", focus away"));
            QLineEdit* edit = Edit(r);
            if (!edit)
                continue;
            ++rowsTyped;
            for (std::size_t i = 0; i < script.strokes.size(); ++i) {
                const Stroke& s = script.strokes[i];
                s.press(*edit);
                SCOPED_TRACE("key " + std::to_string(i));
                ASSERT_TRUE(edit->isVisible());
                EXPECT_EQ(edit->text(), s.shows);
                EXPECT_EQ(edit->cursorPosition(), s.caret);
            }
            if (returnKey)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                Canvas()->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            const Bytes typed = StoredPage();
            const QString shows = Grid().Prop(r)->GetText();
            // The whole text given at once changes nothing more.
            if (QLineEdit* again = Edit(r)) {
                again->setText(script.whole);
                QTest::keyClick(again, Qt::Key_Return);
            }
            QApplication::processEvents();
            EXPECT_TRUE(StoredPage() == typed);
            EXPECT_EQ(Grid().Prop(r)->GetText(), shows);
            ASSERT_EQ(Inspector().ShownObj(), &obj);
        }
    });
    EXPECT_GT(rowsTyped, 100);
}

// The list of choices a row opens: the arrow keys move in it, Return chooses and stores what a
// click on that item stores; the keys taken away, or Escape, close it choosing nothing. For every
// row of every kind that opens one.
TEST_F(InspectorTypingTest, EveryListOfChoicesTakesTheArrowsAndReturnAndChoosesNothingWhenLeft)
{
    ASSERT_NO_FATAL_FAILURE(ShowInspector());
    QListWidget& list = *Inspector().DropList;
    const auto chosen = [](const TPropBase& row) {
        switch (row.PropType) {
        case ptComboTxt:
            return static_cast<const TPropComboTxt&>(row).ItemIndex;
        case ptComboVal:
            return static_cast<const TPropComboVal&>(row).ItemIndex;
        case ptComboBmp:
            return static_cast<const TPropComboBmp&>(row).ItemIndex;
        default:
            return -2;
        }
    };
    int lists = 0;
    ForEachKindShown([&](TLxObj& obj) {
        for (int r = 0; r < Grid().PropCount(); ++r) {
            if (chosen(*Grid().Prop(r)) == -2)
                continue;
            for (const char* end : {"Return", "focus away", "Escape"}) {
                SCOPED_TRACE("row " + std::to_string(r) + " " + Grid().Prop(r)->Name.toStdString() + ", " + end);
                if (!OpenList(r))
                    break;
                ++lists;
                const Bytes before = StoredPage();
                const int was = chosen(*Grid().Prop(r));
                const std::size_t said = prompt.shown.size();
                list.setFocus(Qt::PopupFocusReason);
                QTest::keyClick(&list, Qt::Key_Down);
                const int moved = list.currentRow();
                if (std::string(end) == "Return")
                    QTest::keyClick(&list, Qt::Key_Return);
                else if (std::string(end) == "Escape")
                    QTest::keyClick(&list, Qt::Key_Escape);
                else
                    Canvas()->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                EXPECT_FALSE(list.isVisible());
                if (std::string(end) != "Return") {
                    EXPECT_EQ(chosen(*Grid().Prop(r)), was);
                    EXPECT_TRUE(StoredPage() == before);
                    continue;
                }
                // The item is chosen, or refused with a message (a user level no password carries).
                const int took = chosen(*Grid().Prop(r));
                EXPECT_TRUE(took == moved || prompt.shown.size() > said) << took << " for " << moved;
                const Bytes typed = StoredPage();
                // A click on the same item stores nothing more.
                if (OpenList(r) && moved >= 0 && moved < list.count()) {
                    const QRect item = list.visualItemRect(list.item(moved));
                    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
                }
                QApplication::processEvents();
                EXPECT_TRUE(StoredPage() == typed);
                EXPECT_EQ(chosen(*Grid().Prop(r)), took);
                ASSERT_EQ(Inspector().ShownObj(), &obj);
            }
        }
    });
    EXPECT_GT(lists, 30);
}

} // namespace
} // namespace kes::test
