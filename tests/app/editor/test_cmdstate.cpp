// The enabled and checked state of the main window's commands and the page popup's items
// follows the project state, the page's zoom and history, the selection and the clipboard.
// Every command counts as built here (a command whose subsystem is missing is always
// disabled), so that each rule shows on its own item.
#include "editortest.h"

#include "app/dialogs/formrunner.h"
#include "app/inspector/tdlgprop.h"
#include "app/shell/tframetreeview.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "tests/support/commandstate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

namespace kes::test {
namespace {

class CmdStateTest : public EditorTest {
protected:
    void AllBuilt()
    {
        for (QAction* a : Main()->findChildren<QAction*>())
            a->setProperty("kesWired", true);
    }
    void Refresh()
    {
        AllBuilt();
        Main()->FormActivate();
        if (CurPage())
            CurPage()->EditStateRefresh();
    }

public:
    // A click on the value of the inspector's row r, as a user gives one (the group opened first).
    void ClickGridValue(int r)
    {
        TAdvStringGrid& grid = *Main()->Inspector()->AdvStrGrid;
        if (grid.PropCount() <= r)
            return;
        for (int i = 0; i < grid.VisibleCount(); ++i)
            if (grid.VisibleProp(i) == grid.Prop(r))
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, i).topLeft() + QPoint(4, 4));
    }
    void PutOnClipboard(const QString& format)
    {
        auto* data = new QMimeData;
        data->setData(format, QByteArray(4, '\0'));
        QApplication::clipboard()->setMimeData(data);
    }
};

struct Expect {
    const char* name; // a main window item or tool button; "Pop..." names the page popup's
    bool on;          // enabled (or, for a name ending in "!", checked)
};

struct StateCase {
    const char* state;
    std::function<void(CmdStateTest&)> setup;
    std::vector<Expect> expect;
};

void NoSelection(CmdStateTest&) {}

class CmdStateTable : public CmdStateTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CmdStateTable, ItemsFollowTheState)
{
    const StateCase& c = GetParam();
    AllBuilt();
    if (std::string(c.state) != "NoProject")
        NewProject();
    c.setup(*this);
    Refresh();
    for (const Expect& e : c.expect) {
        std::string name = e.name;
        const bool checked = name.back() == '!';
        if (checked)
            name.pop_back();
        QAction* a =
            name.rfind("Pop", 0) == 0 && CurPage() ? CurPage()->Pop(name.c_str()) : Main()->FindAction(name.c_str());
        if (a) {
            EXPECT_EQ(checked ? a->isChecked() : a->isEnabled(), e.on) << name;
            continue;
        }
        QWidget* w = Main()->ToolWidget(name.c_str());
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->isEnabled(), e.on) << name;
    }
}

const StateCase kStates[] = {
    {"NoProject",
     NoSelection,
     {{"TbAddPg", false},
      {"MmEdit", false},
      {"MmSave", false},
      {"TbZoomIn", false},
      {"TbZoomOut", false},
      {"TbUndo", false},
      {"TbPrePg", false},
      {"MmPageSize", false},
      {"TbStepUp", false},
      {"MmCompile", false},
      {"MmEle", false}}},
    {"PageOpen",
     NoSelection,
     {{"TbAddPg", true},      {"MmEle", true},       {"MmPageSet", true},    {"MmEdit", true},
      {"TbZoomIn", true},     {"TbZoomOut", true},   {"MmPageSize", true},   {"TbUndo", false},
      {"TbRedo", false},      {"TbDel", false},      {"TbCut", false},       {"TbCopy", false},
      {"TbStepUp", false},    {"TbSideUp", false},   {"TbStTxt", true},      {"TbLine", true},
      {"MmStTxt", true},      {"MmCopyAll", true},   {"TbComWrt", true},     {"TbPrePg", false},
      {"TbNextPg", false},    {"MmBuzzerSet", true}, {"MmMovTop", false},    {"MmMultiCopy", false},
      {"PopSelAll", false},   {"PopDel", false},     {"PopUndo", false},     {"MmPasteAll", false},
      {"TbPaste", false},     {"tbPointTo!", true},  {"MmPgSize400!", true}, {"TbText", false},
      {"TbState_Box", false}, {"TbFont_Box", false}}},
    {"OneSelected",
     [](CmdStateTest& t) { t.DrawWith("TbVal", t.At(2, 2), t.At(30, 12)); },
     {{"TbDel", true},
      {"TbCut", true},
      {"TbCopy", true},
      {"MmDel", true},
      {"PopDel", true},
      {"TbStepUp", true},
      {"TbSideUp", false},
      {"MmMovTop", true},
      {"MmMovDn", true},
      {"MmMultiCopy", true},
      {"PopSelAll", true},
      {"MmCopyAll", false},
      {"PopUndo", true},
      {"TbUndo", true},
      {"TbFont_Box", true},
      {"TbFont_Lab", true},
      {"TbText", false},
      {"TbMemo", false},
      {"TbLeftSide", true}}},
    {"TwoSelected",
     [](CmdStateTest& t) {
         t.DrawWith("TbStTxt", t.At(2, 2), t.At(30, 12));
         t.DrawWith("TbStTxt", t.At(40, 2), t.At(60, 12));
         t.Trigger("tbPointTo");
         t.Click(t.At(5, 5), Qt::ShiftModifier);
     },
     {{"TbSideUp", true},
      {"TbSideRight", true},
      {"MmMovTop", false},
      {"MmMultiCopy", false},
      {"TbDel", true},
      {"TbStepUp", true},
      {"TbText", false},
      {"TbLeftSide", false},
      {"TbState_Box", false}}},
    {"StateObject",
     [](CmdStateTest& t) { t.DrawWith("TbBtn", t.At(2, 2), t.At(30, 12)); },
     {{"TbState_Box", true}, {"TbState_Lab", true}, {"TbText!", true}, {"TbMemo", true}, {"TbFont_Box", true}}},
    {"Zoom16",
     [](CmdStateTest&) { Main()->MmPgSizeClick(16); },
     {{"TbZoomIn", false}, {"TbZoomOut", true}, {"Mm1600!", true}, {"MmPgSize400!", false}}},
    {"Zoom1",
     [](CmdStateTest&) { Main()->MmPgSizeClick(1); },
     {{"TbZoomIn", true}, {"TbZoomOut", false}, {"MmPgSize100!", true}}},
    {"UndoneOnce",
     [](CmdStateTest& t) {
         t.DrawWith("TbStTxt", t.At(2, 2), t.At(30, 12));
         t.Trigger("TbUndo");
     },
     {{"TbUndo", false}, {"MmUndo", false}, {"PopUndo", false}, {"TbRedo", true}, {"MmRedo", true}, {"PopRedo", true}}},
    {"ObjectsOnClipboard",
     [](CmdStateTest& t) { t.PutOnClipboard(Main()->PageHost().ClipFmtObjects()); },
     {{"TbPaste", true}, {"MmPaste", true}, {"PopPaste", true}, {"MmPasteAll", false}}},
    {"PageOnClipboard",
     [](CmdStateTest& t) { t.PutOnClipboard(Main()->PageHost().ClipFmtPage()); },
     {{"TbPaste", false}, {"MmPasteAll", true}, {"PopPaste", false}}},
    {"PageOnClipboardWithSelection",
     [](CmdStateTest& t) {
         t.PutOnClipboard(Main()->PageHost().ClipFmtPage());
         t.DrawWith("TbStTxt", t.At(2, 2), t.At(30, 12));
     },
     {{"MmPasteAll", false}, {"MmCopyAll", false}}},
    {"TwoPagesOnTheSecond",
     [](CmdStateTest& t) { t.Trigger("TbAddPg"); },
     {{"TbPrePg", true}, {"TbNextPg", false}, {"TbUndo", false}}},
    {"UserMenuPages",
     [](CmdStateTest&) { Main()->SetEditMode(kes::Editing::UserMenu); },
     {{"TbAddPg", false}, {"MmEle", false}, {"MmCompile", false}, {"MmSave", true}}},
};

INSTANTIATE_TEST_SUITE_P(States, CmdStateTable, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(CmdStateTest, ToolsAndLineStylesFollowTheClickedButtons)
{
    NewProject();
    AllBuilt();
    Trigger("TbRect");
    EXPECT_EQ(CurPage()->ToolKind(), 17);
    EXPECT_EQ(CurPage()->ToolSubType(), 2);
    EXPECT_FALSE(Main()->Action("tbPointTo")->isChecked());
    Trigger("TbStTxt");
    EXPECT_EQ(CurPage()->ToolKind(), 1);
    EXPECT_EQ(CurPage()->ToolSubType(), 0);
    EXPECT_TRUE(Main()->Action("TbStTxt")->isChecked());
    Trigger("tbPointTo");
    EXPECT_EQ(CurPage()->ToolKind(), 0);
    EXPECT_TRUE(Main()->Action("tbPointTo")->isChecked());

    // The dotted style is always one pixel wide; a width button returns to solid lines.
    Trigger("TbTLine");
    Trigger("TbDot");
    EXPECT_EQ(Main()->LineWidth(), 1);
    EXPECT_EQ(Main()->LinePattern(), 2);
    Trigger("TbDLine");
    EXPECT_EQ(Main()->LineWidth(), 2);
    EXPECT_EQ(Main()->LinePattern(), 0);
    // A figure drawn now takes the pen; clicking it shows its pen again.
    TLxObj* fig = DrawWith("TbRect", At(2, 2), At(30, 20));
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->Picture.Canvas()->Pen.Width, 2);
    Trigger("tbPointTo");
    Click(At(100, 50));
    Trigger("TbSLine");
    EXPECT_EQ(fig->Picture.Canvas()->Pen.Width, 2) << "only the selected figures take a new style";
    Click(QPoint(fig->Left + fig->Width / 2, fig->Top + fig->Height / 2));
    EXPECT_TRUE(Main()->Action("TbDLine")->isChecked());
    EXPECT_EQ(Main()->LineWidth(), 2);
}

TEST_F(CmdStateTest, ObjectToolsRefuseWhenTooManyLinkedRecordsAreInUse)
{
    NewProject(3);
    AllBuilt();
    for (int i = 0; i < 69; ++i)
        Page().Data().AddPgJump(MainDoc()) ? void() : MainDoc().SysPgJumps.push_back(PgJmpRec{});
    Main()->Action("TbStTxt")->trigger();
    EXPECT_EQ(Page().ToolKind(), 0) << "the tool button refuses";
    EXPECT_FALSE(prompt.shown.empty());
    Main()->Action("MmStTxt")->trigger();
    EXPECT_EQ(Page().ToolKind(), 0) << "the menu refuses as well";
}

TEST_F(CmdStateTest, ThePagePopupTranslatesAndShowsTheSettingsInUse)
{
    NewProject();
    Page().Data().AddPgJump(Main()->Doc());
    Page().Data().PgHide.Hide = 1;
    MainDoc().LangIndex = LangCht;
    Page().PgPopMmPopup();
    EXPECT_EQ(Page().Pop("PopUndo")->text(), QStringLiteral("復原(&U)"));
    EXPECT_EQ(Page().Pop("ChkHideSet")->text(), QStringLiteral("隱藏畫面(&I)"));
    EXPECT_TRUE(Page().Pop("PopPgJump")->isChecked());
    EXPECT_TRUE(Main()->Action("MmPgJump")->isChecked());
    EXPECT_TRUE(Page().Pop("ChkHideSet")->isChecked());
    EXPECT_TRUE(Main()->Action("MmHide")->isChecked());
    EXPECT_FALSE(Page().Pop("PopBuzzerSet")->isChecked());
    EXPECT_FALSE(Main()->Action("MmFunKeyEt")->isChecked());
    EXPECT_EQ(Page().windowTitle(), QStringLiteral("0:")) << "the page keeps its caption";
    MainDoc().LangIndex = LangEng;
}

TEST_F(CmdStateTest, ASettingsCommandCanBeChosenOnlyWhileItsDialogIsBuilt)
{
    NewProject();
    AllBuilt();
    int runs = 0;
    prompt.onExec = [&](QDialog& d) {
        ++runs;
        d.reject();
    };
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built);
        Main()->Forms().Register("TPgJump",
                                 built ? FormMaker([](QWidget* owner) { return new QDialog(owner); }) : FormMaker());
        Main()->SetItemEnabled("MmPgJump", true);
        Page().SetPopEnabled("PopPgJump", true);
        EXPECT_EQ(Main()->Action("MmPgJump")->isEnabled(), built);
        EXPECT_EQ(Page().Pop("PopPgJump")->isEnabled(), built);
    }
    Trigger("MmPgJump");
    EXPECT_EQ(runs, 1);
    prompt.onExec = nullptr;
}

// The tools and the inspector show the selection as it is after every step: what a fresh
// computation of the command state gives, and what the tool rules make of the selection (none
// selected: no current object, nothing in the inspector, the Text and Picture buttons raised and
// off; several: the same; one: what its kind offers; a figure alone: its pen; a line style chosen:
// that style for the selection it was chosen for). The steps are those that changed the
// selection without a click: a paste that pastes nothing and one that pastes several or one, an
// undo and a redo, a cut, a click beside every object, two objects selected, the pointer chosen,
// a line style chosen, the page tree at work.
TEST_F(CmdStateTest, TheToolsShowTheSelectionAsItIsAfterEveryStep)
{
    NewProject();
    if (!Main()->View().ObjInspectorOn)
        Trigger("MmObjInspector");
    ASSERT_NE(Main()->Inspector(), nullptr);
    ToolChoices choices;
    const auto check = [&](const std::string& step) {
        QApplication::processEvents();
        SCOPED_TRACE(step);
        EXPECT_EQ(CommandStateDifferences(*Main(), false), "");
        EXPECT_EQ(OffMenuDifferences(*Main()), "");
        EXPECT_EQ(ToolRuleDifferences(*Main(), choices), "");
    };
    // An undo makes the objects anew: each is found by its kind, the first of it on the page.
    const auto centre = [&](ObjKind kind) {
        for (const TLxObj* o : Page().Data().ObjList)
            if (IsKind(*o, kind))
                return QPoint(o->Left + o->Width / 2, o->Top + o->Height / 2);
        ADD_FAILURE() << "no object of kind " << KindCode(kind);
        return QPoint();
    };
    const auto& sel = [&]() -> const std::vector<TLxObj*>& { return Page().Data().SelList; };
    TLxObj* text = DrawWith("TbStTxt", At(2, 2), At(30, 12));
    check("a static text drawn");
    TLxObj* number = DrawWith("TbPgNum", At(40, 2), At(60, 12));
    check("a page number drawn");
    TLxObj* rect = DrawWith("TbRect", At(2, 30), At(30, 50));
    check("a figure drawn");
    TLxObj* msg = DrawWith("TbMsg", At(40, 30), At(90, 40));
    check("a message display drawn");
    ASSERT_TRUE(text && number && rect && msg);
    Trigger("tbPointTo");
    check("the pointer chosen");

    // The page number does not paste: the static text clicked before the paste is let go.
    Click(centre(ObjKind::LxPage));
    Trigger("MmCopy");
    Click(centre(ObjKind::StTxt));
    check("the static text clicked");
    Trigger("TbPaste");
    check("a paste that pasted nothing");
    EXPECT_TRUE(sel().empty());
    EXPECT_EQ(Main()->Inspector()->ShownObj(), nullptr);
    const std::string before = ObjectsText();
    ClickGridValue(1);
    EXPECT_FALSE(Main()->Inspector()->EdtTxt->isVisible()) << "no row to type into";
    EXPECT_EQ(ObjectsText(), before);

    // Several pasted: none of them is current.
    Click(centre(ObjKind::StTxt));
    Click(centre(ObjKind::MsgTxt), Qt::ShiftModifier);
    check("two objects selected");
    Trigger("MmCopy");
    Trigger("TbPaste");
    check("two objects pasted");
    EXPECT_EQ(sel().size(), 2u);
    Trigger("TbUndo");
    check("the paste undone");
    EXPECT_TRUE(sel().empty());
    Trigger("TbRedo");
    check("the paste done again");
    Click(centre(ObjKind::StTxt));
    Trigger("MmCopy");
    Trigger("TbPaste");
    check("one static text pasted");
    ASSERT_EQ(sel().size(), 1u);
    EXPECT_TRUE(Main()->Action("TbText")->isChecked());

    // The line styles show a figure's pen, and a style chosen until a tool is.
    Click(centre(ObjKind::Geom));
    check("the figure clicked");
    Click(centre(ObjKind::StTxt));
    check("the static text clicked after the figure");
    choices.Choose(*Main(), "TbTLine");
    check("a line style chosen for the static text");
    EXPECT_TRUE(Main()->Action("TbTLine")->isChecked()) << "the style chosen shows";
    Trigger("tbPointTo");
    check("the pointer chosen after a line style");
    Click(At(120, 60));
    check("a click beside every object");

    Click(centre(ObjKind::MsgTxt));
    Trigger("TbCut");
    check("the message display cut");
    Trigger("TbUndo");
    check("the cut undone");

    // The page tree at work chooses the pointer: the next drag on the page draws nothing.
    if (!Main()->View().PageTreeOn)
        Trigger("MmTreeView");
    ASSERT_NE(Main()->PageTree(), nullptr);
    Trigger("TbRect");
    ASSERT_FALSE(Main()->Action("tbPointTo")->isChecked());
    // The keys go where the active window puts them; the platform without a screen leaves the
    // new-project form the active window.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(Main());
    QT_WARNING_POP
    Main()->PageTree()->TreeViewPage->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Main()->Action("tbPointTo")->isChecked());
    EXPECT_EQ(Page().ToolKind(), 0);
    const std::size_t objects = Page().Data().ObjList.size();
    Drag(At(100, 40), At(120, 55));
    EXPECT_EQ(Page().Data().ObjList.size(), objects) << "the drag drew";
    check("a drag after the page tree was at work");
}

// A line style or the Picture button chosen shows for the selection it was chosen for (a style
// chosen for an object that is no figure or for nothing too, as the button was pressed), while
// that selection stays selected: the same object selected again later, or nothing selected again
// after a paste that pasted nothing, shows what its kind shows, never the old choice.
TEST_F(CmdStateTest, AToolBarChoiceHoldsWhileItsSelectionStaysSelected)
{
    NewProject();
    TLxObj* text = DrawWith("TbStTxt", At(2, 2), At(30, 12));
    TLxObj* number = DrawWith("TbPgNum", At(40, 2), At(60, 12));
    TLxObj* button = DrawWith("TbBtn", At(2, 30), At(30, 50));
    ASSERT_TRUE(text && number && button);
    const auto centre = [](const TLxObj* o) { return QPoint(o->Left + o->Width / 2, o->Top + o->Height / 2); };
    ToolChoices choices;
    const auto check = [&](const std::string& step) {
        QApplication::processEvents();
        SCOPED_TRACE(step);
        EXPECT_EQ(CommandStateDifferences(*Main(), false), "");
        EXPECT_EQ(ToolRuleDifferences(*Main(), choices), "");
    };
    const auto checkedOf = [](std::initializer_list<const char*> names) {
        std::string on;
        for (const char* n : names)
            if (Main()->Action(n)->isChecked())
                on += std::string(n) + " ";
        return on;
    };
    const struct {
        const char* name;
        const TLxObj* chosenFor; // null: nothing selected
        const char* button;
        std::function<void()> awayAndBack;
        const char* shownThen; // the line style or the Text and Picture buttons checked
    } cases[] = {
        {"a line style for the page number, which is no figure", number, "TbSLine",
         [&] {
             Click(centre(text));
             check("another object selected");
             Click(centre(number));
         },
         ""},
        {"a line style for nothing, then a paste that pasted nothing", nullptr, "TbDLine",
         [&] {
             Click(centre(number));
             Trigger("MmCopy");
             Click(centre(text));
             check("the static text selected");
             Trigger("TbPaste");
             ASSERT_TRUE(Page().Data().SelList.empty()) << "the page number does not paste";
         },
         ""},
        {"the picture for the button", button, "TbBmp",
         [&] {
             Click(centre(text));
             check("another object selected");
             Click(centre(button));
         },
         "TbText "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trigger("tbPointTo");
        Click(c.chosenFor ? centre(c.chosenFor) : At(120, 60));
        check("selected");
        choices.Choose(*Main(), c.button);
        check("chosen");
        EXPECT_TRUE(Main()->Action(c.button)->isChecked()) << "the button chosen shows";
        c.awayAndBack();
        check("selected again");
        EXPECT_EQ(checkedOf({"TbSLine", "TbDLine", "TbTLine", "TbDot", "TbText", "TbBmp"}), c.shownThen);
    }
}

// Paste is offered for what the clipboard holds now, whoever put it there (another program, a
// text box): objects to paste offer Paste, a whole page Paste Page onto a page with nothing
// selected, anything else neither, as soon as the clipboard changes.
TEST_F(CmdStateTest, PasteFollowsTheClipboardWhoeverChangesIt)
{
    NewProject();
    AllBuilt();
    ASSERT_NE(DrawWith("TbStTxt", At(2, 2), At(30, 12)), nullptr);
    Trigger("MmCopy");
    Trigger("tbPointTo");
    Click(At(120, 60));
    ASSERT_TRUE(Main()->Action("TbPaste")->isEnabled());
    QClipboard& clipboard = *QApplication::clipboard();
    const struct {
        const char* name;
        std::function<void()> put;
        bool paste;
        bool pastePage;
    } cases[] = {
        {"plain text", [&] { clipboard.setText(QStringLiteral("Hey")); }, false, false},
        {"objects", [this] { PutOnClipboard(Main()->PageHost().ClipFmtObjects()); }, true, false},
        {"a whole page", [this] { PutOnClipboard(Main()->PageHost().ClipFmtPage()); }, false, true},
        {"nothing", [&] { clipboard.clear(); }, false, false},
        {"objects again", [this] { PutOnClipboard(Main()->PageHost().ClipFmtObjects()); }, true, false},
        {"a picture", [&] { clipboard.setImage(QImage(4, 4, QImage::Format_Mono)); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.put();
        QApplication::processEvents();
        EXPECT_EQ(Main()->Action("TbPaste")->isEnabled(), c.paste);
        EXPECT_EQ(Main()->Action("MmPaste")->isEnabled(), c.paste);
        EXPECT_EQ(Page().Pop("PopPaste")->isEnabled(), c.paste);
        EXPECT_EQ(Main()->Action("MmPasteAll")->isEnabled(), c.pastePage);
        EXPECT_EQ(CommandStateDifferences(*Main(), false), "");
    }
}

} // namespace
} // namespace kes::test
