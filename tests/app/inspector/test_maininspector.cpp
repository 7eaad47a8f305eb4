// The inspector in the real main window: a new project shows it docked in the side panel as
// the shipped layout file says; the View menu's item closes and reopens it; it shows the one
// object the page has selected and nothing for none or two, and so after Select All on a page
// and on the start-up screen; an edit in it moves the object and marks the project modified,
// and one that changes nothing the page stores marks nothing; its rows follow each change of
// the shown object's settings once, whoever made it; a language switch rebuilds its rows; its
// place (docked or floating, position, size, shown) goes through Loc.ini and comes back,
// whether it is closed from the menu, by its own close button or with the layout of a closing
// project; maximising or the float button moves it between the side panel and a window of its
// own; an address kind switched in it compiles to the address its row shows; a value typed
// into a row without Return is taken by every command that reads the whole project before it
// reads.
//
// With KES_SCREENSHOT set, the main window with the inspector beside a selected numeric
// display is saved there as a picture.
#include "../editor/editortest.h"

#include "app/editor/editorinspector.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/headerlib.h"
#include "app/project/pgread.h"
#include "app/project/prjio.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/msgtable.h"
#include "objects/tlxobj.h"
#include "objects/tmsgtxt.h"
#include "objects/tstbmp.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "tests/support/codepageenv.h"
#include "tests/support/standindialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace kes::test {
namespace {

class MainInspectorTest : public EditorTest {
protected:
    MainInspectorTest() { dialogs = &standIns; }
    // What the started window opens for the kinds a test stands a dialog in for.
    StandInDialogs standIns;
    // The page tree, which shares the side panel, stays closed: the panel holds the inspector
    // alone.
    void SetUp() override
    {
        EditorTest::SetUp();
        std::string ini = ReadFile("Loc.ini");
        const std::size_t tree = ini.find("[TreeViewPage]");
        const std::size_t visible = ini.find("Visible=1", tree);
        if (tree != std::string::npos && visible != std::string::npos)
            ini[visible + 8] = '0';
        WriteFile("Loc.ini", ini);
    }
    TAdvStringGrid& Grid() const { return *Main()->Inspector()->AdvStrGrid; }
    // The grid line that shows list row i (-1 when hidden).
    int Line(int row) const
    {
        for (int i = 0; i < Grid().VisibleCount(); ++i)
            if (Grid().VisibleProp(i) == Grid().Prop(row))
                return i;
        return -1;
    }
    void ClickGrid(int row, int col)
    {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().CellRect(col, Line(row)).topLeft() + QPoint(4, 4));
    }
    // Types text into the value of list row and presses Enter.
    void Type(int row, const QString& text)
    {
        if (!static_cast<TPropParent*>(Grid().Prop(0))->Expanded)
            ClickGrid(0, 0);
        ClickGrid(row, 1);
        ASSERT_TRUE(Main()->Inspector()->EdtTxt->isVisible()) << "no editor on row " << row;
        Main()->Inspector()->EdtTxt->setText(text);
        QTest::keyClick(Main()->Inspector()->EdtTxt, Qt::Key_Return);
    }
    bool DockedInPanel() const
    {
        return Main()->Inspector() && !Main()->Inspector()->isWindow() &&
               Main()->Inspector()->parentWidget() == Main()->PanelTreeViewHost() &&
               !Main()->PanelTreeView()->isHidden();
    }
    // A window closed by its own close button frees itself with the next deferred deletes.
    static void Settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    TIniFile Loc() const { return TIniFile(Main()->LocIniPath()); }
};

TEST_F(MainInspectorTest, TheMenuItemShowsAndHidesTheDockedInspector)
{
    // Nothing to inspect before a project is open.
    EXPECT_EQ(Main()->Inspector(), nullptr);
    NewProject();
    QAction* item = Main()->Action("MmObjInspector");
    ASSERT_TRUE(item->isChecked()) << "the shipped layout shows the inspector";
    ASSERT_TRUE(DockedInPanel());
    EXPECT_EQ(Main()->InspectorWin(), Main()->Inspector());
    EXPECT_EQ(Main()->Inspector()->Source(), &Main()->PageEd()->InspectorSource());
    EXPECT_EQ(Main()->Inspector()->windowTitle(), QStringLiteral("Object Inspector"));

    Trigger("MmObjInspector");
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(Main()->Inspector(), nullptr);
    EXPECT_TRUE(Main()->PanelTreeView()->isHidden()) << "an empty side panel is hidden";
    EXPECT_FALSE(Loc().ReadBool("ObjInspector", "Visible", true));
    EXPECT_FALSE(Loc().ReadBool("ObjInspector", "Location", true)) << "it was docked";

    Trigger("MmObjInspector");
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(DockedInPanel());

    // The main window's own refresh recreates it, still ticked. The old window must be gone
    // (a new one may reuse its address, so its pointer proves nothing).
    QPointer<TDlgProp> before = Main()->Inspector();
    Main()->FormShow();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(before.isNull()) << "the refresh replaced the window";
    ASSERT_NE(Main()->Inspector(), nullptr);
    EXPECT_TRUE(DockedInPanel());
}

TEST_F(MainInspectorTest, ItFollowsThePageSelectionAndAnEditMarksTheProjectModified)
{
    NewProject();
    ASSERT_NE(Main()->Inspector(), nullptr);
    EXPECT_EQ(Main()->Inspector()->ShownObj(), nullptr);
    EXPECT_TRUE(Grid().isHidden());

    TLxObj* val = DrawWith("TbVal", At(2, 2), At(30, 12));
    ASSERT_NE(val, nullptr);
    EXPECT_EQ(Main()->Inspector()->ShownObj(), val);
    EXPECT_FALSE(Grid().isHidden());
    EXPECT_EQ(Grid().Prop(6)->Name, "Address") << "a numeric display's rows";
    TLxObj* txt = DrawWith("TbStTxt", At(60, 2), At(90, 12));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(Main()->Inspector()->ShownObj(), txt);
    EXPECT_EQ(Grid().PropCount(), 10) << "a static text's rows";

    Trigger("tbPointTo");
    Click(At(10, 6));
    EXPECT_EQ(Main()->Inspector()->ShownObj(), val);
    Click(At(70, 6), Qt::ShiftModifier);
    EXPECT_EQ(Main()->Inspector()->ShownObj(), nullptr) << "two selected";
    EXPECT_TRUE(Grid().isHidden());
    Click(At(100, 50));
    EXPECT_EQ(Main()->Inspector()->ShownObj(), nullptr) << "none selected";

    // An edit typed into the inspector reaches the object, the page and the project.
    Click(At(10, 6));
    ASSERT_EQ(Main()->Inspector()->ShownObj(), val);
    MainDoc().Modified = 0;
    MainDoc().Compiled = 1;
    Type(1, QStringLiteral("12"));
    EXPECT_EQ(val->Left, At(12, 0).x());
    EXPECT_EQ(Main()->Doc().Modified, 1);
    EXPECT_EQ(Main()->Doc().Compiled, 0);
    EXPECT_EQ(Grid().Cells(1, Line(1)), QStringLiteral("12"));
    // A move with the mouse shows in it at once.
    Drag(At(15, 6), At(17, 6));
    EXPECT_EQ(val->Left, At(14, 0).x());
    EXPECT_EQ(Grid().Cells(1, Line(1)), QStringLiteral("14"));

    // Another language gives it the rows of that language's table, and the status bar its words,
    // before the message that names the code page it takes at the next start shows.
    const QString englishPanel = Main()->StatusText(4);
    QStringList underMessage;
    prompt.onMessage = [&](const QString&) { underMessage << Grid().Prop(6)->Name << Main()->StatusText(4); };
    {
        // A locale of no language: Simplified Chinese takes its own code page at the next start.
        const ScopedCodePageEnvironment env(nullptr);
        ASSERT_NE(AnsiCodePage(), 936);
        Trigger("MmLangChs");
    }
    prompt.onMessage = nullptr;
    ASSERT_EQ(underMessage.size(), 2) << "the code page message";
    EXPECT_EQ(underMessage[0], QString::fromUtf8("地址"));
    EXPECT_NE(underMessage[1], englishPanel);
    EXPECT_EQ(underMessage[1], Main()->StatusText(4));
    EXPECT_EQ(Main()->Inspector()->ShownObj(), val);
    EXPECT_EQ(Grid().Prop(6)->Name, QString::fromUtf8("地址"));
    Trigger("MmLangEng");
    EXPECT_EQ(Grid().Prop(6)->Name, QStringLiteral("Address"));

    const QByteArray shot = qgetenv("KES_SCREENSHOT");
    if (!shot.isEmpty()) {
        ClickGrid(0, 0); // the position rows open
        ClickGrid(9, 1); // the frame row current, its list button showing
        QApplication::processEvents();
        EXPECT_TRUE(Main()->grab().save(QString::fromLocal8Bit(shot)));
    }
}

// Edit > Select All follows one rule on a page and on the start-up screen: it shows the object
// alone when there is one, and nothing for two (the rows of the object shown before went).
TEST_F(MainInspectorTest, SelectAllShowsTheOneObjectOrNothingOnAPageAndTheStartUpScreen)
{
    NewProject();
    for (const bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "the start-up screen" : "a page");
        if (screen) {
            Trigger("MmStartPg");
            ASSERT_NE(Main()->Screens()->FirstPage(), nullptr);
            Drive(Main()->Screens()->FirstPage());
            QApplication::processEvents();
        }
        TLxObj* text = DrawWith("TbStTxt", At(2, 2), At(30, 12));
        ASSERT_NE(text, nullptr);
        Trigger("tbPointTo");
        Click(At(100, 50));
        ASSERT_EQ(Main()->Inspector()->ShownObj(), nullptr);
        Trigger("MmSelAll");
        EXPECT_EQ(Main()->Inspector()->ShownObj(), text) << "the one object";
        EXPECT_FALSE(Grid().isHidden());

        TLxObj* rect = DrawWith("TbRect", At(40, 20), At(60, 30));
        ASSERT_NE(rect, nullptr);
        Trigger("tbPointTo");
        Click(QPoint(text->Left + 1, text->Top + 1));
        ASSERT_EQ(Main()->Inspector()->ShownObj(), text);
        Trigger("MmSelAll");
        EXPECT_EQ(Driven().Data().SelList.size(), 2u);
        EXPECT_EQ(Main()->Inspector()->ShownObj(), nullptr) << "two selected";
        EXPECT_TRUE(Grid().isHidden());
        Drive(nullptr);
    }
}

// The rows follow the project's word that the shown object's settings changed, once a change:
// a picture loaded into a static picture sizes it from the tool panel, and the size rows show
// the new size (they kept the old one); an edit typed into the inspector reads its rows back
// once, however many steps it marks; the font box, a text typed into the tool panel, a step of
// the selection and what an object's dialog stored show in them once.
TEST_F(MainInspectorTest, ItsRowsFollowEachChangeOfTheShownObjectOnce)
{
    NewProject();
    auto* picture = dynamic_cast<TStBmp*>(DrawWith("TbStBmp", At(2, 2), At(10, 10)));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(Main()->Inspector()->ShownObj(), picture);
    const auto row = [this](int i) { return static_cast<TPropVal*>(Grid().Prop(i))->GetValue(); };
    const auto units = [](const TLxObj& o, int size, int grid) {
        return size / std::max(1, grid) / std::max(1, static_cast<int>(o.ObjSize));
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wide.bmp"));
    QImage img(40, 16, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(file, "BMP"));
    const int width = row(3);
    int reads = Main()->Inspector()->RowReads();
    CurPage()->LoadObjPicture(QStringToAnsi(file));
    ASSERT_NE(units(*picture, picture->OWidth, picture->GridWidth), width) << "the picture sized the object";
    EXPECT_EQ(row(3), units(*picture, picture->OWidth, picture->GridWidth));
    EXPECT_EQ(row(4), units(*picture, picture->OHeight, picture->GridHeight));
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1);

    if (!static_cast<TPropParent*>(Grid().Prop(0))->Expanded)
        ClickGrid(0, 0);
    ClickGrid(1, 1);
    ASSERT_TRUE(Main()->Inspector()->EdtTxt->isVisible());
    Main()->Inspector()->EdtTxt->setText(QStringLiteral("12"));
    reads = Main()->Inspector()->RowReads();
    QTest::keyClick(Main()->Inspector()->EdtTxt, Qt::Key_Return);
    EXPECT_EQ(picture->Left, At(12, 0).x());
    EXPECT_EQ(Grid().Cells(1, Line(1)), QStringLiteral("12"));
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1) << "one edit, its rows read once";

    // A step of the selection changes the page's records: the page shows it, the rows with it.
    reads = Main()->Inspector()->RowReads();
    Trigger("TbStepRight");
    EXPECT_GT(picture->Left, At(12, 0).x());
    EXPECT_EQ(row(1), units(*picture, picture->Left, picture->GridWidth));
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1);

    // Restacked, or clicked again, the object keeps every setting: its rows stand as read.
    reads = Main()->Inspector()->RowReads();
    Trigger("MmMovTop");
    Trigger("MmMovbutton");
    Click(QPoint(picture->Left + 1, picture->Top + 1));
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 0);

    // What an object's dialog stored shows in them with the page's change.
    TLxObj* text = DrawWith("TbStTxt", At(40, 20), At(60, 30));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(Main()->Inspector()->ShownObj(), text);
    // A panel font chosen in the tool panel's box, and a text typed into its text box and left.
    auto* fonts = qobject_cast<QComboBox*>(Main()->ToolWidget("TbFont_Box"));
    ASSERT_NE(fonts, nullptr);
    ASSERT_GE(fonts->count(), 2);
    reads = Main()->Inspector()->RowReads();
    fonts->setCurrentIndex(fonts->currentIndex() == 1 ? 0 : 1);
    emit fonts->activated(fonts->currentIndex());
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1);
    auto* memo = qobject_cast<QPlainTextEdit*>(Main()->ToolWidget("TbMemo"));
    ASSERT_NE(memo, nullptr);
    reads = Main()->Inspector()->RowReads();
    memo->setPlainText(QStringLiteral("Pump")); // typed: the text box takes it
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1);
    standIns.StandIn(ObjKind::StTxt, [&](DialogContext&, TLxObj& obj, QWidget*, const QString&) {
        obj.Left = At(50, 0).x();
        return true;
    });
    reads = Main()->Inspector()->RowReads();
    Page().ObjDblClick(text);
    EXPECT_EQ(row(1), units(*text, text->Left, text->GridWidth));
    EXPECT_EQ(row(1), 50);
    EXPECT_EQ(Main()->Inspector()->RowReads() - reads, 1);
}

// An inspector edit is one undo step of its own: Ctrl+Z takes back the edit alone, not the
// drag before it, and Ctrl+Y brings it again. An address the controller lacks is refused with
// a message and the row shows the old one; an edit that stores nothing leaves no undo step.
TEST_F(MainInspectorTest, AnEditIsOneUndoStepAndARefusedAddressIsSaid)
{
    NewProject();
    TLxObj* val = DrawWith("TbVal", At(2, 2), At(30, 12));
    ASSERT_NE(val, nullptr);
    Drag(At(10, 6), At(12, 6));
    ASSERT_EQ(Main()->Inspector()->ShownObj(), CurPage()->Data().CurObj);
    const int dragged = CurPage()->Data().CurObj->Left;
    Type(1, QStringLiteral("40"));
    EXPECT_EQ(CurPage()->Data().CurObj->Left, At(40, 0).x());
    Trigger("MmUndo");
    ASSERT_EQ(CurPage()->Data().ObjList.size(), 1u);
    EXPECT_EQ(CurPage()->Data().ObjList[0]->Left, dragged) << "the drag before the edit stays";
    Trigger("MmRedo");
    EXPECT_EQ(CurPage()->Data().ObjList[0]->Left, At(40, 0).x());

    Click(At(42, 6));
    ASSERT_NE(Main()->Inspector()->ShownObj(), nullptr);
    const QString before = Grid().Cells(1, Line(6));
    const std::size_t steps = CurPage()->UndoList().size();
    prompt.shown.clear();
    Type(6, QStringLiteral("Q99999"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    // Said once, as every refused row is: the row's "Setting Error!!".
    EXPECT_EQ(prompt.shown[0], Grid().Prop(6)->Name + QStringLiteral(" ") + Msg(5));
    EXPECT_EQ(Grid().Cells(1, Line(6)), before);
    // An edit that stored nothing, refused or the value the row already had, is no undo step.
    EXPECT_EQ(CurPage()->UndoList().size(), steps) << "a refused value left an undo step";
    Type(1, QStringLiteral("40"));
    EXPECT_EQ(CurPage()->UndoList().size(), steps) << "an unchanged value left an undo step";
    Trigger("MmUndo");
    EXPECT_EQ(CurPage()->Data().ObjList[0]->Left, dragged) << "one undo takes back the last change";
}

// A value typed that changes nothing the page stores marks nothing: a static picture's Width or
// Height, which its picture sets, snapped back to its own, and a row typed as it stands leave
// the project as saved and compiled, with no undo step, on a page and on the start-up screen.
TEST_F(MainInspectorTest, AValueTypedThatChangesNothingLeavesTheProjectAsSaved)
{
    NewProject();
    struct Case {
        const char* name;
        int row;
        int delta; // panel pixels from what the row shows
    } cases[] = {
        {"Width of a picture typed larger", 3, 5},
        {"Height of a picture typed larger", 4, 3},
        {"Width of a picture typed smaller", 3, -4},
        {"Left typed as it stands", 1, 0},
    };
    for (const bool screen : {false, true}) {
        SCOPED_TRACE(screen ? "the start-up screen" : "a page");
        if (screen) {
            Trigger("MmStartPg");
            Drive(Main()->Screens()->FirstPage());
            QApplication::processEvents();
        }
        TLxObj* picture = DrawWith("TbStBmp", At(10, 10), At(40, 30));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(Main()->Inspector()->ShownObj(), picture);
        const std::string objects = ObjectsText();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
            if (!screen) {
                Trigger("MmTranslate");
                ASSERT_EQ(Main()->Doc().Compiled, 1);
            }
            ASSERT_EQ(Main()->Doc().Modified, 0);
            const std::size_t steps = Driven().UndoList().size();
            if (!static_cast<TPropParent*>(Grid().Prop(0))->Expanded)
                ClickGrid(0, 0);
            const QString shown = Grid().Cells(1, Line(c.row));
            Type(c.row, QString::number(shown.toInt() + c.delta));
            EXPECT_EQ(Grid().Cells(1, Line(c.row)), shown);
            EXPECT_EQ(ObjectsText(), objects);
            EXPECT_EQ(Main()->Doc().Modified, 0) << "marked modified";
            if (!screen) {
                EXPECT_EQ(Main()->Doc().Compiled, 1);
            }
            EXPECT_EQ(Driven().UndoList().size(), steps) << "an undo step";
        }
    }
    Drive(nullptr);
}

// A message display on bit M10 (bit 10 of its first unit) switched to a value in the inspector
// takes the default word D0 from its bit 0: the image compile writes holds the address its row
// shows, where it held D0 with bit index 10 and the row and the page read back showed "D10". So
// in each language, whose compile report takes its own colon (full-width in Chinese).
TEST_F(MainInspectorTest, AMessageSwitchedToAValueCompilesTheAddressItsRowShows)
{
    NewProject();
    const struct {
        const char* item;
        const char* addressRow;
        const char* report;
    } cases[] = {{"MmLangCht", "位址", "編譯成功!!\n\n記憶體使用量："},
                 {"MmLangChs", "地址", "编译成功!!\n\n内存使用量："},
                 {"MmLangEng", "Address", "Succeed in Compilier!!\n\nMemory Used:"}};
    int drawn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Trigger(c.item);
        const int top = 2 + 14 * drawn++;
        TLxObj* msg = DrawWith("TbMsg", At(2, top), At(40, top + 10));
        ASSERT_NE(msg, nullptr);
        ASSERT_EQ(Main()->Inspector()->ShownObj(), msg);
        ASSERT_EQ(Grid().Prop(6)->Name, QString::fromUtf8(c.addressRow));
        Type(6, QStringLiteral("M10"));
        ASSERT_EQ(dynamic_cast<TLxDevRef&>(*msg).RefBitNo, 10);
        // The list button at the value cell's right end.
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                          Grid().CellRect(1, Line(9)).topRight() + QPoint(-8, 3));
        ASSERT_TRUE(Main()->Inspector()->DropList->isVisible());
        Main()->Inspector()->DropListClick(1);
        ASSERT_EQ(static_cast<TMsgTxt&>(*msg).StateMode >> 4, 1) << "a value now";
        const QString shown = Grid().Cells(1, Line(6));
        EXPECT_EQ(shown, AnsiToQString(Main()->LxType()->DefWordText));

        prompt.shown.clear();
        Trigger("MmTranslate");
        ASSERT_EQ(prompt.shown.size(), 1u);
        ASSERT_TRUE(prompt.shown[0].startsWith(QString::fromUtf8(c.report))) << prompt.shown[0].toStdString();
        const ProjectDoc& doc = Main()->Doc();
        ASSERT_EQ(doc.OffsetList.size(), 2u);
        const std::size_t from = std::stoul(doc.OffsetList[0]), to = std::stoul(doc.OffsetList[1]);
        PageData compiled;
        const PageEnv env(doc, *Main()->LxType());
        const Bytes image(doc.MemImage.begin(), doc.MemImage.begin() + static_cast<std::ptrdiff_t>(to));
        ASSERT_TRUE(PgDataToObj(compiled, env, image, from, to).Ok());
        ASSERT_EQ(compiled.ObjList.size(), static_cast<std::size_t>(drawn));
        for (const auto& obj : compiled.ObjList) {
            const auto& m = dynamic_cast<TMsgTxt&>(*obj);
            EXPECT_EQ(m.DevAddrCode, Main()->LxType()->DefWordCode);
            EXPECT_EQ(m.RefBitNo, 0);
            EXPECT_EQ(AnsiToQString(m.DevText), shown);
        }
    }
}

// A value typed into a row and not taken yet (no Return) is taken first by every command that
// reads the whole project: what it compiles, saves, sends, prints or lists holds the value, and
// the editor losing the keys afterwards changes nothing more (a compile stays compiled). A close
// asks about it.
TEST_F(MainInspectorTest, AValueTypedWithoutReturnIsTakenByEveryCommandThatReadsTheProject)
{
    NewProject();
    TLxObj* val = DrawWith("TbVal", At(2, 2), At(30, 12));
    ASSERT_NE(val, nullptr);
    ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    const auto imagePage = [&] {
        const ProjectDoc& doc = Main()->Doc();
        EXPECT_EQ(doc.OffsetList.size(), 2u);
        if (doc.OffsetList.size() != 2u)
            return Bytes{};
        const auto from = static_cast<std::ptrdiff_t>(std::stoul(doc.OffsetList[0]));
        const auto to = static_cast<std::ptrdiff_t>(std::stoul(doc.OffsetList[1]));
        return Bytes(doc.MemImage.begin() + from, doc.MemImage.begin() + to);
    };
    const auto filePage = [&](const std::string& file) {
        ProjectDoc doc;
        doc.AppDir = Dir();
        LxTypeCore core(doc);
        core.LoadModelList();
        core.LoadMachineList();
        const HeaderLib lib;
        EXPECT_EQ(ReadProjectFiles(doc, StripPrjExt(file), &core, lib.Decoders()).Error, ProjectError::None) << file;
        return doc.PgDataList.empty() ? Bytes{} : doc.PgDataList[0]->Data;
    };
    // What a dialog of the command saw of the stored page while it was open.
    Bytes seen;
    const auto seeing = [&](QDialog& d) {
        seen = Main()->Doc().PgDataList[0]->Data;
        d.reject();
    };
    const std::string other = Path("Other.zqf");
    const struct {
        const char* name;
        std::function<Bytes()> command; // what the command read of the page
    } cases[] = {
        {"compile",
         [&] {
             Trigger("MmTranslate");
             return imagePage();
         }},
        {"save",
         [&] {
             Trigger("MmSave");
             return filePage(Main()->SaveDlg().FileName);
         }},
        {"close",
         [&] {
             prompt.answers = {Answer::Yes};
             EXPECT_TRUE(Main()->CloseProjectQuery());
             EXPECT_EQ(prompt.shown.size(), 1u) << "the close asks";
             return filePage(Main()->SaveDlg().FileName);
         }},
        {"download",
         [&] {
             // Compiled first, not sent.
             prompt.answers = {Answer::Yes, Answer::No};
             Trigger("MmComWrt");
             return imagePage();
         }},
        {"print",
         [&] {
             prompt.onExec = seeing;
             Trigger("MmPrintmmPg");
             return seen;
         }},
        {"object table",
         [&] {
             prompt.onExec = seeing;
             Trigger("MmPgDataSave");
             return seen;
         }},
        {"save as",
         [&] {
             prompt.onExec = [&](QDialog& d) {
                 static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(other));
                 d.done(QDialog::Accepted);
             };
             Trigger("MmSaveAs");
             return filePage(other);
         }},
    };
    int x = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++x;
        Trigger("tbPointTo");
        Click(QPoint(val->Left + 1, val->Top + 1));
        ASSERT_EQ(Main()->Inspector()->ShownObj(), val);
        ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        Trigger("MmTranslate");
        ASSERT_EQ(Main()->Doc().Modified, 0);
        ASSERT_EQ(Main()->Doc().Compiled, 1);
        if (!static_cast<TPropParent*>(Grid().Prop(0))->Expanded)
            ClickGrid(0, 0);
        ClickGrid(1, 1);
        ASSERT_TRUE(Main()->Inspector()->EdtTxt->isVisible());
        QTest::keyClicks(Main()->Inspector()->EdtTxt, QString::number(x));
        prompt.shown.clear();
        const Bytes read = c.command();
        prompt.onExec = nullptr;
        prompt.answers.clear();
        const int compiled = Main()->Doc().Compiled;
        // The editor loses the keys.
        Main()->Inspector()->EdtTxtExit();
        EXPECT_EQ(Main()->Doc().Compiled, compiled) << "nothing was left to take";
        EXPECT_EQ(val->Left, At(x, 0).x());
        EXPECT_EQ(read, StoredPage()) << "the command read the page as typed";
    }
    // An editor opened and left as it opened takes nothing: the project stays as saved.
    ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
    ClickGrid(1, 1);
    ASSERT_TRUE(Main()->Inspector()->EdtTxt->isVisible());
    prompt.onExec = [](QDialog& d) { d.reject(); };
    Trigger("MmPrintmmPg");
    prompt.onExec = nullptr;
    EXPECT_FALSE(Main()->Inspector()->EdtTxt->isVisible());
    EXPECT_EQ(Main()->Doc().Modified, 0);
}

TEST_F(MainInspectorTest, ItsPlaceGoesThroughTheLayoutFileAndComesBack)
{
    NewProject();
    ASSERT_TRUE(DockedInPanel());

    // The float button gives it a window of its own over the main window.
    auto* floatButton = Main()->Inspector()->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
    ASSERT_NE(floatButton, nullptr);
    const int panelRight = Main()->PanelTreeView()->mapToGlobal(QPoint(Main()->PanelTreeView()->width(), 0)).x();
    floatButton->click();
    Settle();
    ASSERT_NE(Main()->Inspector(), nullptr);
    EXPECT_TRUE(Main()->Inspector()->isWindow());
    EXPECT_GT(Main()->Inspector()->mapToGlobal(QPoint(0, 0)).x(), panelRight) << "beside the panel it left";
    EXPECT_EQ(Main()->Inspector()->parentWidget(), Main());
    EXPECT_TRUE(Main()->Inspector()->isVisible());
    EXPECT_TRUE(Main()->PanelTreeView()->isHidden());

    // Closed by its own button: its place is written, "Visible" false, the item unticked.
    Main()->Inspector()->setGeometry(Main()->geometry().left() + 300, 120, 330, 410);
    const QPoint origin = Main()->Inspector()->mapToGlobal(QPoint(0, 0));
    Main()->Inspector()->close();
    Settle();
    EXPECT_EQ(Main()->Inspector(), nullptr);
    EXPECT_EQ(Main()->InspectorWin(), nullptr);
    EXPECT_FALSE(Main()->Action("MmObjInspector")->isChecked());
    {
        TIniFile loc = Loc();
        EXPECT_FALSE(loc.ReadBool("ObjInspector", "Visible", true));
        EXPECT_TRUE(loc.ReadBool("ObjInspector", "Location", false));
        EXPECT_EQ(loc.ReadInteger("ObjInspector", "Left", 0), origin.x());
        EXPECT_EQ(loc.ReadInteger("ObjInspector", "Top", 0), origin.y());
        EXPECT_EQ(loc.ReadInteger("ObjInspector", "Width", 0), 330);
        EXPECT_EQ(loc.ReadInteger("ObjInspector", "Height", 0), 410);
    }

    // Reopened from the menu: floating where it was, as large as it was.
    Trigger("MmObjInspector");
    ASSERT_NE(Main()->Inspector(), nullptr);
    EXPECT_TRUE(Main()->Inspector()->isWindow());
    EXPECT_EQ(Main()->Inspector()->mapToGlobal(QPoint(0, 0)), origin);
    EXPECT_EQ(Main()->Inspector()->size(), QSize(330, 410));

    // Saving the layout (closing the project) keeps it shown and floating for the next one.
    TLxObj* val = DrawWith("TbVal", At(2, 2), At(30, 12));
    ASSERT_NE(val, nullptr);
    EXPECT_EQ(Main()->Inspector()->ShownObj(), val) << "a floating inspector follows the selection too";
    Main()->SaveLayout();
    EXPECT_EQ(Main()->Inspector(), nullptr);
    EXPECT_TRUE(Loc().ReadBool("ObjInspector", "Visible", false));
    EXPECT_TRUE(Loc().ReadBool("ObjInspector", "Location", false));
    Main()->LoadLayout();
    ASSERT_NE(Main()->Inspector(), nullptr);
    EXPECT_TRUE(Main()->Inspector()->isWindow());
    EXPECT_EQ(Main()->Inspector()->mapToGlobal(QPoint(0, 0)), origin);

    // Maximising docks it instead; the next layout says docked.
    Main()->Inspector()->showMaximized();
    Settle();
    ASSERT_TRUE(DockedInPanel());
    EXPECT_FALSE(Main()->Inspector()->isMaximized());
    EXPECT_EQ(Main()->Inspector()->ShownObj(), val);
    Main()->SaveLayout();
    EXPECT_FALSE(Loc().ReadBool("ObjInspector", "Location", true));
    Main()->LoadLayout();
    EXPECT_TRUE(DockedInPanel());
}

} // namespace
} // namespace kes::test
