// The program's windows where a user finds them: the page windows open, cascade and tile inside
// the workspace, with every title bar's buttons in view and no scroll bar over them, and a
// window that stays open beside the main window (the key settings, a floating tool window, the
// transfer's progress) is the main window's own, which the window manager keeps above it. A field
// the key settings refuse has the keys back once its message is closed.
#include "e2efixture.h"

#include "app/commui/tcomprogbar.h"
#include "app/projectui/tfrmmsgshow.h"
#include "app/shell/lxeini.h"
#include "app/shell/tkhm.h"
#include "app/ui/areafit.h"
#include "app/ui/msgtable.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontDialog>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace kes::test {
namespace {

QMdiArea& Area() { return *Main()->MdiArea(); }

// What the workspace shows now, in the coordinates of its windows.
QRect Shown() { return Area().viewport()->rect(); }

bool ScrollBarsShown() { return Area().horizontalScrollBar()->isVisible() || Area().verticalScrollBar()->isVisible(); }

// The page windows' places where the workspace does not show them whole.
std::vector<std::string> OutOfView()
{
    std::vector<std::string> out;
    for (const QMdiSubWindow* w : Area().subWindowList())
        if (w->isVisible() && !Shown().contains(w->geometry()))
            out.push_back(w->windowTitle().toStdString());
    return out;
}

// Does a page window show its whole page (no scroll bar of its own)?
bool ShowsWholePage(const THmPage& page)
{
    const auto* scroll = page.findChild<QScrollArea*>();
    return scroll && !scroll->horizontalScrollBar()->isVisible() && !scroll->verticalScrollBar()->isVisible();
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Settings > Window Font shows the face, style and size the window is drawn in, and OK untouched
// changes nothing: the window keeps its face and Lxe.ini the face it names. The dialog chose
// DejaVu Serif's first style, "Condensed Italic", for the window's regular one, which it lists as
// "Book", and OK turned the window condensed italic and wrote the family in place of the face.
TEST_F(E2ETest, TheWindowFontDialogsOkUntouchedLeavesTheWindowsFaceAsItWas)
{
    const struct {
        const char* face; // in Lxe.ini
        int points;
    } cases[] = {{"Times New Roman", 9}, {"Arial", 11}, {"Courier New", 10}, {"DejaVu Sans Mono", 12}};
    // The face as it is drawn.
    auto drawn = [] {
        const QFontInfo i(Main()->font());
        return std::tuple(i.family().toStdString(), i.styleName().toStdString(), i.pointSize(), i.weight(), i.italic());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        WriteFile("Lxe.ini", "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=800\n[Height]=600\n"
                             "[Path]=/p\n[BmpPath]=/b\n[Files]=0\n[Font]=" +
                                 std::string(c.face) + "\n[FontSize]=" + std::to_string(c.points) +
                                 "\n[AutoSave]=0\n[SaveTimeInterval]=-1\n");
        Restart();
        const auto before = drawn();
        ASSERT_EQ(std::get<2>(before), c.points);
        RunWithDialog("MmWinFont", [&](QDialog& d) {
            const QFontInfo shown(dynamic_cast<QFontDialog&>(d).currentFont());
            EXPECT_EQ(std::tuple(shown.family().toStdString(), shown.styleName().toStdString(), shown.pointSize(),
                                 shown.weight(), shown.italic()),
                      before)
                << "the dialog shows the window's face";
            d.accept();
        });
        EXPECT_EQ(drawn(), before);
        const LxeSettings kept = Main()->CollectLxeSettings();
        EXPECT_EQ(kept.FontName, c.face);
        EXPECT_EQ(kept.FontSize, c.points);
    }
}

// At 800 by 600 and 1366 by 768 in Chinese, six pages: each opens wholly in view, cascade and
// both tiles keep every window in view without a scroll bar, and stepping to the previous page
// of a tiled layout leaves it a tile.
TEST_F(E2ETest, PageWindowsOpenCascadeAndTileInsideTheWorkspace)
{
    for (const QSize size : {QSize(800, 560), QSize(1366, 728)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        Main()->resize(size);
        Main()->show();
        Trigger("MmLangCht");
        NewProjectNamed(QStringLiteral("Six"));
        for (int page = 1; page <= 6; ++page) {
            if (page > 1)
                Trigger("TbAddPg");
            Settle();
            SCOPED_TRACE(page);
            ASSERT_NE(CurPage(), nullptr);
            EXPECT_EQ(OutOfView(), std::vector<std::string>{}) << "opened";
            // Where the workspace has the room, the page shows whole.
            const QSize room = Shown().size();
            if (room.width() > 900 && room.height() > 400) {
                EXPECT_TRUE(ShowsWholePage(*CurPage()));
            }
        }
        Trigger("MmCascade");
        Settle();
        EXPECT_EQ(OutOfView(), std::vector<std::string>{}) << "cascaded";
        EXPECT_FALSE(ScrollBarsShown()) << "cascaded";
        for (const char* tile : {"MmHorz", "MmVert"}) {
            SCOPED_TRACE(tile);
            Trigger(tile);
            Settle();
            EXPECT_EQ(OutOfView(), std::vector<std::string>{});
            EXPECT_FALSE(ScrollBarsShown());
            QList<QMdiSubWindow*> windows = Area().subWindowList();
            windows.removeIf([](const QMdiSubWindow* w) { return !w->isVisible(); });
            for (const QMdiSubWindow* a : windows)
                for (const QMdiSubWindow* b : windows)
                    EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                        << a->windowTitle().toStdString() << " over " << b->windowTitle().toStdString();
            // The previous page comes back as the tile it is.
            std::vector<QRect> tiles;
            for (const QMdiSubWindow* w : windows)
                tiles.push_back(w->geometry());
            const QMdiSubWindow* before = CurPage()->SubWindow();
            Trigger("TbPrePg");
            Settle();
            ASSERT_NE(CurPage()->SubWindow(), before);
            std::vector<QRect> after;
            for (const QMdiSubWindow* w : windows)
                after.push_back(w->geometry());
            EXPECT_EQ(after, tiles);
        }
        prompt.answers = {Answer::No};
        Trigger("MmClosePrj");
        Settle();
    }
}

// A page window opened while the workspace is small grows to its page when the workspace does
// (the main window maximised); one the user sized or moved stays as the user left it.
TEST_F(E2ETest, APageWindowOpenedInASmallWorkspaceGrowsWithIt)
{
    Main()->resize(800, 560);
    Main()->show();
    NewProjectNamed(QStringLiteral("Grows"));
    Settle();
    ASSERT_NE(CurPage(), nullptr);
    EXPECT_FALSE(ShowsWholePage(*CurPage())) << "the page is wider than the workspace at 800";
    Main()->resize(1366, 728);
    Settle();
    EXPECT_TRUE(ShowsWholePage(*CurPage()));
    EXPECT_EQ(OutOfView(), std::vector<std::string>{});

    QMdiSubWindow& sub = *CurPage()->SubWindow();
    const QRect mine(30, 20, 300, 200);
    sub.setGeometry(mine);
    Main()->resize(900, 600);
    Settle();
    Main()->resize(1366, 728);
    Settle();
    EXPECT_EQ(sub.geometry(), mine);
}

TEST(WorkspaceArrangement, TilesAndCascadesStayInTheRoom)
{
    const QSize least(150, 100);
    const struct {
        QSize room;
        int count;
        bool sideBySide;
        int lines; // rows of a side-by-side tile, columns of one in rows
    } tiles[] = {
        {{535, 420}, 1, true, 1},  {{535, 420}, 3, true, 1},  {{535, 420}, 6, true, 2}, {{535, 420}, 6, false, 2},
        {{1110, 560}, 6, true, 1}, {{535, 420}, 40, true, 4}, {{100, 50}, 3, false, 1},
    };
    for (const auto& t : tiles) {
        SCOPED_TRACE(std::to_string(t.room.width()) + "x" + std::to_string(t.room.height()) + " " +
                     std::to_string(t.count) + (t.sideBySide ? " side by side" : " in rows"));
        const std::vector<QRect> rects = TileRects(t.room, t.count, least, t.sideBySide);
        ASSERT_EQ(rects.size(), static_cast<std::size_t>(t.count));
        std::set<int> lines;
        for (const QRect& r : rects) {
            EXPECT_TRUE(QRect(QPoint(0, 0), t.room).contains(r)) << r.x() << "," << r.y();
            lines.insert(t.sideBySide ? r.y() : r.x());
            // Where the room has the least size for a window, every window has it.
            if (t.room.width() >= least.width() && t.room.height() >= least.height()) {
                EXPECT_GE(r.width(), least.width());
                EXPECT_GE(r.height(), least.height());
            }
        }
        EXPECT_EQ(static_cast<int>(lines.size()), t.lines);
    }

    // Six windows of 770 by 290 in a room of 535 by 420: each in it, each title bar in view.
    const std::vector<QSize> sizes(6, QSize(770, 290));
    const std::vector<QRect> cascade = CascadeRects(QSize(535, 420), sizes, 22, least);
    std::set<std::pair<int, int>> corners;
    for (const QRect& r : cascade) {
        EXPECT_TRUE(QRect(0, 0, 535, 420).contains(r));
        EXPECT_GE(r.width(), least.width());
        corners.emplace(r.x(), r.y());
    }
    EXPECT_EQ(corners.size(), sizes.size());
    // A small window keeps its size.
    EXPECT_EQ(CascadeRects(QSize(535, 420), {QSize(200, 120)}, 22, least).front(), QRect(0, 0, 200, 120));
}

// The windows that stand beside the main window, by name, that a window manager may put behind
// it: any of ours that is not a tool window or dialog of the main window.
std::vector<std::string> WindowsThatCanFallBehind()
{
    std::vector<std::string> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == Main() || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        const bool kind = w->windowType() == Qt::Tool || w->windowType() == Qt::Dialog;
        const bool owned = w->windowHandle() && w->windowHandle()->transientParent() == Main()->windowHandle();
        if (!kind || !owned)
            found.push_back(w->objectName().toStdString());
    }
    return found;
}

// The new-project form answered for a text terminal, whose key settings show with the project.
void NewKeypadProject(QDialog& d)
{
    Choose(Control<QComboBox>(d, "Factory_Box"), QStringLiteral("Terminals"));
    Choose(Control<QComboBox>(d, "PLCType_Box"), QStringLiteral("Text terminal"));
    TypeInto(Control<QLineEdit>(d, "FileName_Txt"), QStringLiteral("Keys"));
    PushButton(d, "OkBtn");
}

// The key settings of a keypad project after a refused entry and its message, the floating
// page tree, inspector, check results and tool bar, and the transfer's progress window.
TEST_F(E2ETest, WindowsBesideTheMainWindowStayAboveIt)
{
    Main()->resize(1000, 700);
    Main()->show();
    RunWithDialog("MmNew", NewKeypadProject);
    QWidget* keys = Main()->KeySettingWin();
    ASSERT_NE(keys, nullptr);
    Settle();
    TypeInto(Control<QLineEdit>(*keys, "edtF1"), QStringLiteral("1"));
    prompt.shown.clear();
    PushButton(*keys, "BtnOK");
    EXPECT_EQ(prompt.shown.size(), 1u) << "the entry is refused";
    Settle();
    EXPECT_TRUE(keys->isVisible());
    EXPECT_EQ(WindowsThatCanFallBehind(), std::vector<std::string>{}) << "key settings";

    // A close stores the key settings first: with a good entry again.
    TypeInto(Control<QLineEdit>(*keys, "edtF1"), QStringLiteral("30"));
    prompt.answers = {Answer::No};
    Trigger("MmClosePrj");
    NewProjectNamed(QStringLiteral("Tools"));
    Settle();
    if (!Main()->View().PageTreeOn)
        Trigger("MmTreeView");
    if (!Main()->View().ObjInspectorOn)
        Trigger("MmObjInspector");
    Settle();
    ASSERT_NE(Main()->PageTreeWin(), nullptr);
    ASSERT_NE(Main()->InspectorWin(), nullptr);
    Main()->FloatToolWindow(*Main()->PageTreeWin());
    Main()->FloatToolWindow(*Main()->InspectorWin());
    MainDoc().MsgWinFloat = 1;
    ASSERT_NE(ShowCheckResult(Main(), Main()->CtBarErr(), Main()->Doc(), *Main()->PageEd(),
                              CheckResult{{"[Error]Text [2,2] (Page number 0) : no address"}, 0, {}}),
              nullptr);
    Main()->FloatToolBar(Main()->EditToolBar(), QRect(300, 300, 0, 0));
    TComProgBar progress(Main(), {}, Main()->Doc().LangIndex);
    progress.show();
    Settle();
    EXPECT_TRUE(Main()->PageTreeWin()->isWindow());
    EXPECT_TRUE(Main()->CtBarErr()->isWindow());
    EXPECT_EQ(WindowsThatCanFallBehind(), std::vector<std::string>{}) << "tool windows";
    progress.close();
    Main()->DockToolBar(Main()->EditToolBar());
}

// The key settings as a user meets them, with the program's own message boxes: a code the panel
// can not send is refused with its message, and once the box is closed the keys go back to the
// field it names, its text chosen, so that what the user types next replaces the code. The focus
// went to the main window, and what was typed was lost.
class KeySettingFocus : public E2ETest {
protected:
    KeySettingFocus() { asks = &passOn_; }
    void TearDown() override
    {
        passOn_.messages = &passOn_.scripted;
        E2ETest::TearDown();
    }

    // From now on the window's messages show in Qt's message boxes over it.
    void ShowMessageBoxes()
    {
        boxes_ = std::make_unique<WidgetPrompt>(Main());
        passOn_.messages = boxes_.get();
    }

private:
    // Dialogs go to the scripted prompt, messages to it or to the message boxes.
    struct PassOn : Prompt {
        explicit PassOn(Prompt& scripted) : scripted(scripted), messages(&scripted) {}
        Answer Message(const QString& text, Buttons buttons, MsgKind kind) override
        {
            return messages->Message(text, buttons, kind);
        }
        int Exec(QDialog* dialog) override { return scripted.Exec(dialog); }
        Prompt& scripted;
        Prompt* messages;
    };
    PassOn passOn_{prompt};
    std::unique_ptr<WidgetPrompt> boxes_;
};

TEST_F(KeySettingFocus, AfterARefusedCodeTheKeysGoBackToItsField)
{
    Main()->show();
    RunWithDialog("MmNew", NewKeypadProject);
    QWidget* keys = Main()->KeySettingWin();
    ASSERT_NE(keys, nullptr);
    keys->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(keys));
    ShowMessageBoxes();
    // What the keyboard types goes to the window that has the focus, as the desktop sends it.
    auto type = [](const QString& text) {
        for (const QChar c : text)
            if (QWindow* focus = QGuiApplication::focusWindow())
                QTest::keyClick(focus, c.toLatin1());
    };
    auto& f3 = Control<QLineEdit>(*keys, "edtF4");
    f3.setFocus();
    f3.selectAll();
    type(QStringLiteral("1"));
    ASSERT_EQ(f3.text(), QStringLiteral("1"));
    QString said;
    QTimer::singleShot(0, [&said] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        said = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    PushButton(*keys, "BtnOK");
    EXPECT_EQ(said, QStringLiteral("Function Key - F3 ") + Msg(5));
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), keys);
    EXPECT_EQ(QApplication::focusWidget(), &f3);
    type(QStringLiteral("41"));
    ASSERT_EQ(f3.text(), QStringLiteral("41"));
    PushButton(*keys, "BtnOK");
    Settle();
    EXPECT_EQ(Main()->Doc().KeySetRec.KeyCodes[3], 0x41);
}

} // namespace
} // namespace kes::test
