// The side panel as a new user meets it, the main window as large as a screen of 800 by 600 or
// 1366 by 768 lets it be: the split between the page tree and the inspector stays where the first
// open of a project put it, across a close and an open and a restart with the layout file that
// wrote. The tree's share went from 187 to 138 pixels at the first close and open.
#include "e2efixture.h"

#include "app/shell/tkhm.h"
#include "platform/inifile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSplitter>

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
    // The heights of the page tree and the inspector in the side panel.
    static QList<int> Split()
    {
        Settle();
        return Main()->PanelTreeViewHost()->sizes();
    }
};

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
