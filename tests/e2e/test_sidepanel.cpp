// The side panel as a new user meets it, the main window as large as a screen of 800 by 600 or
// 1366 by 768 lets it be: the Object Inspector shows every row's whole name, in each language
// and window font, beside a value with room for its button and a few digits (a panel too narrow
// for both scrolls sideways and never cuts a name); and the split between the page tree and the
// inspector stays where the first open of a project put it, across a close and an open and a
// restart with the layout file that wrote. In the 250-pixel panel the names read "Use Read
// Addres" and "Use Function Ke", and the tree's share went from 187 to 138 pixels at the first
// close and open.
#include "e2efixture.h"

#include "app/inspector/tdlgprop.h"
#include "app/shell/tkhm.h"
#include "platform/inifile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include <string>

namespace kes::test {
namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class SidePanel : public E2ETest {
protected:
    // The program started again on a screen of that size, its window as large as the screen
    // lets it be and drawn in the shipped face at points, with the shipped layout file.
    void StartOn(QSize size, int points)
    {
        screen = ScreenArea(QRect(QPoint(), size));
        WriteFile("Lxe.ini", "[Version]=120\n[COM]=1\n[Baud]=9600\n[WindowState]=0\n[Width]=" +
                                 std::to_string(size.width()) + "\n[Height]=" + std::to_string(size.height()) +
                                 "\n[Path]=/p\n[BmpPath]=/b\n[Files]=0\n[Font]=Times New Roman\n[FontSize]=" +
                                 std::to_string(points) + "\n[AutoSave]=0\n[SaveTimeInterval]=-1\n");
        QFile::remove(QString::fromStdString(Path("Loc.ini")));
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(KES_BIN_DIR)).filePath(QStringLiteral("Loc.ini")),
                                QString::fromStdString(Path("Loc.ini"))));
        Restart();
        Main()->show();
        Settle();
    }
    static TAdvStringGrid& Grid() { return *Main()->Inspector()->AdvStrGrid; }
    // The heights of the page tree and the inspector in the side panel.
    static QList<int> Split()
    {
        Settle();
        return Main()->PanelTreeViewHost()->sizes();
    }
};

TEST_F(SidePanel, EveryInspectorRowShowsItsWholeNameBesideAValue)
{
    // The kinds whose rows have the longest names: the XY chart's "Horizontal Maximum", the
    // button's and numeric input's "Use Notify Address" and, in Chinese, "使用讀取位址" and
    // "写入通讯端口".
    const char* const tools[] = {"TbXyCurve", "TbBtn", "TbInputVal"};
    const char* const languages[] = {"MmLangEng", "MmLangCht", "MmLangChs"};
    const struct {
        QSize screen;
        int points;
        bool fits; // the shipped 250-pixel panel shows names and values without scrolling sideways
    } cases[] = {
        {{800, 600}, 9, true},
        {{1366, 768}, 9, true},
        {{800, 600}, 16, false},
        {{1366, 768}, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width()) + " by " + std::to_string(c.screen.height()) + ", " +
                     std::to_string(c.points) + " points");
        StartOn(c.screen, c.points);
        NewProjectNamed(QStringLiteral("Names"));
        for (const char* tool : tools) {
            SCOPED_TRACE(tool);
            TLxObj* obj = DrawWith(tool, At(10, 10), At(60, 40));
            ASSERT_NE(obj, nullptr);
            for (const char* language : languages) {
                SCOPED_TRACE(language);
                Trigger(language);
                Settle();
                ASSERT_NE(Main()->Inspector(), nullptr);
                ASSERT_TRUE(Main()->Inspector()->Shows(obj));
                TAdvStringGrid& g = Grid();
                EXPECT_EQ(g.font(), Main()->font()) << "the rows are drawn in the window's font";
                EXPECT_EQ(g.horizontalScrollBar()->value(), 0) << "the names in view as the rows come up";
                // Every group opened by a click on its box, so that every row the kind shows is
                // looked at.
                for (int line = 0; line < g.VisibleCount(); ++line)
                    if (auto* group = dynamic_cast<TPropParent*>(g.VisibleProp(line)); group && !group->Expanded)
                        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                                          g.CellRect(0, line).topLeft() + QPoint(8, 8));
                Settle();
                const QFontMetrics metrics(g.font());
                for (int line = 0; line < g.VisibleCount(); ++line) {
                    const TPropBase& row = *g.VisibleProp(line);
                    const QRect cell = g.CellRect(0, line);
                    const int left = cell.left() + TAdvStringGrid::CaptionLeft(row);
                    const int ink =
                        std::max(metrics.horizontalAdvance(row.Name), metrics.boundingRect(row.Name).right() + 1);
                    // The cell's last column is its frame line; its top line and a gap above the
                    // text, its dotted line below.
                    EXPECT_LT(left + ink, cell.right()) << row.Name.toStdString() << " is cut";
                    EXPECT_LE(metrics.height() + 3, cell.height()) << row.Name.toStdString() << " is cut";
                }
                // The value column ends where the grid does, scrolled to its end where it is wider.
                const int value = g.ColWidths(1);
                EXPECT_EQ(g.ColWidths(0) + value, g.viewport()->width() + g.horizontalScrollBar()->maximum());
                if (c.fits) {
                    EXPECT_EQ(g.horizontalScrollBar()->maximum(), 0);
                }
                EXPECT_GE(value, TAdvStringGrid::kButtonWidth + metrics.horizontalAdvance(QStringLiteral("00000")))
                    << "no room for a value beside its button";
            }
            Trigger("MmLangEng");
            Trigger("TbDel");
        }
    }
}

TEST_F(SidePanel, TheSplitOfPageTreeAndInspectorStaysAcrossCloseOpenAndRestart)
{
    for (const QSize size : {QSize(800, 600), QSize(1366, 768)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        StartOn(size, 9);
        NewProjectNamed(QStringLiteral("Split"));
        const QList<int> first = Split();
        ASSERT_EQ(first.size(), 2);
        ASSERT_EQ(Main()->PanelTreeViewHost()->widget(0), Main()->PageTreeWin());
        ASSERT_EQ(Main()->PanelTreeViewHost()->widget(1), Main()->InspectorWin());
        const std::string name = "split" + std::to_string(size.width());
        SaveCloseAndReopen(name, nullptr, nullptr);
        EXPECT_EQ(Split(), first) << "after the first close and open";
        // What the file holds is what the panel showed.
        const TIniFile loc(Main()->LocIniPath());
        EXPECT_EQ(loc.ReadInteger("TreeViewPage", "Height", 0), first[0]);
        EXPECT_EQ(loc.ReadInteger("ObjInspector", "Height", 0), first[1]);
        Trigger("MmClosePrj");
        RunWithDialog("MmOpen", AnswerFile(Path("work/" + name + ".zqf"), nullptr));
        EXPECT_EQ(Split(), first) << "after the second";
        // Started again with the layout file the close wrote.
        Restart();
        Main()->show();
        RunWithDialog("MmOpen", AnswerFile(Path("work/" + name + ".zqf"), nullptr));
        EXPECT_EQ(Split(), first) << "after a restart";
    }
}

} // namespace
} // namespace kes::test
