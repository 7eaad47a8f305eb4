// Every picture dialog starts where the pictures are: in the picture folder the main window
// keeps (and Lxe.ini with it) when that folder is there, else in the pictures the program
// ships, else in the program folder; whichever dialog a picture is picked in, its folder is the
// one every picture dialog starts in next. The static picture's command and inspector row and
// the multi-state picture's dialog are the ways in.
#include "editortest.h"

#include "app/editor/editorinspector.h"
#include "app/editor/pageeditor.h"
#include "app/inspector/tdlgprop.h"
#include "app/projectui/tlxtype.h"
#include "app/ui/picturechoice.h"
#include "objects/tactbmp.h"
#include "objects/tstbmp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>

#include <functional>

namespace kes::test {
namespace {

class PictureDialogTest : public EditorTest {
protected:
    // Answers every picture dialog: notes where it starts and picks file; a settings dialog
    // has its picture button pressed, then is cancelled.
    void AnswerWith(const QString& file)
    {
        prompt.onExec = [this, file](QDialog& d) {
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                started.push_back(files->directory().absolutePath().toStdString());
                files->selectFile(file);
                static_cast<QDialog*>(files)->accept();
                return;
            }
            if (auto* states = d.findChild<QComboBox*>(QStringLiteral("State_Box")))
                states->setCurrentIndex(0);
            if (auto* button = d.findChild<QAbstractButton*>(QStringLiteral("BmpRdBtn")))
                button->click();
            d.reject();
        };
    }
    std::vector<std::string> started;
};

TEST_F(PictureDialogTest, EveryPictureDialogStartsWhereThePicturesAre)
{
    NewProject();
    const std::string shipped = Path("BmpGroup/darrow");
    const std::string mine = Path("mine");
    const std::string picked = Path("picked");
    for (const std::string& folder : {shipped, mine, picked})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const QString file = QString::fromStdString(picked + "/p.bmp");
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(file, "BMP"));

    auto* picture = dynamic_cast<TStBmp*>(DrawWith("TbStBmp", At(2, 2), At(10, 10)));
    auto* states = dynamic_cast<TActBmp*>(DrawWith("TbActBmp", At(40, 2), At(60, 20)));
    ASSERT_TRUE(picture && states);
    SetView([](ViewState& v) { v.ObjInspectorOn = true; });
    auto* inspector = new TDlgProp(Main(), Main()->Ask(), *Main()->LxType());
    Main()->UseObjInspector(inspector);
    EXPECT_EQ(Main()->PageEd()->InspectorSource().PictureFolder(), &Main()->BmpDlg().InitialDir);
    const auto select = [this](QPoint at) {
        Trigger("tbPointTo");
        Click(at);
    };

    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the static picture's command",
         [&] {
             select(At(4, 4));
             Main()->Action("TbBmpRead")->setEnabled(true);
             Trigger("TbBmpRead");
         }},
        {"the static picture's row in the inspector",
         [&] {
             select(At(4, 4));
             ASSERT_EQ(inspector->ShownObj(), picture);
             TAdvStringGrid& grid = *inspector->AdvStrGrid;
             int line = 0;
             while (line < grid.VisibleCount() && grid.VisibleProp(line)->PropType != ptBmpDlg)
                 ++line;
             const QRect zone = TAdvStringGrid::ButtonZone(grid.CellRect(1, line));
             inspector->AdvStrGridMouseDown(Qt::LeftButton, {}, zone.center().x(), zone.center().y());
             inspector->AdvStrGridMouseUp(Qt::LeftButton, {}, zone.center().x(), zone.center().y());
         }},
        {"the multi-state picture's dialog",
         [&] {
             Trigger("tbPointTo");
             DoubleClick(At(50, 10));
         }},
    };
    const struct {
        const char* kept;
        std::string folder;
        std::string starts;
    } cases[] = {
        {"none kept", "", shipped},
        {"a folder since gone", Path("gone"), shipped},
        {"a folder of the user's", mine, mine},
    };
    for (const auto& [way, open] : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way) + ", " + c.kept);
            Main()->BmpDlg().InitialDir = c.folder;
            started.clear();
            AnswerWith(file);
            open();
            prompt.onExec = nullptr;
            ASSERT_EQ(started.size(), 1u) << "one picture dialog";
            EXPECT_EQ(started[0], c.starts);
            EXPECT_EQ(Main()->BmpDlg().InitialDir, picked) << "the folder picked in is kept";
        }
    }
    delete inspector;

    // Without the shipped pictures, the program folder.
    ASSERT_TRUE(QDir(QString::fromStdString(shipped)).removeRecursively());
    EXPECT_EQ(PictureStartFolder(Path("gone")), AppDir());
}

} // namespace
} // namespace kes::test
