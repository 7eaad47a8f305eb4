// Every size a user can give an object stores and reads back whole. A kind whose size is its
// stored picture's keeps that size against every way of resizing, as the handles always did;
// the others take it with their picture, the round meter and a button in a circular frame as a
// square in panel pixels on every grid, drawn as the page draws it once saved and opened again.
// After each resize of each kind the stored page reads back every object as it stands, and a
// delete taken back, a trip to another page and back and a compile each keep every object.
// Where a page would not read back whole (an object left with a box its picture does not fill,
// as no resize leaves one now) an undo, a paste, a page switch and a compile are refused and
// said, and the page stays as it is.
#include "gesturetest.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/project/pgread.h"
#include "app/projectui/tlxtype.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "objects/objkind.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>

#include <functional>
#include <string>
#include <vector>

namespace kes::test {
namespace {

constexpr int kMsgCompiled = 63;
constexpr int kMsgStepNotTaken = 1303;
constexpr int kMsgPasteNotWhole = 1304;
constexpr int kMsgStoreNotWhole = 1305;

// Each object's kind and box in panel pixels, bottom first.
std::string BoxesText(const TObjList& objs, int sx, int sy)
{
    std::string text;
    for (const TLxObj* o : objs)
        text += std::to_string(o->ObjType) + "@" + std::to_string(o->Left / sx) + "," + std::to_string(o->Top / sy) +
                " " + std::to_string(o->Width / sx) + "x" + std::to_string(o->Height / sy) + "; ";
    return text;
}

struct SquarePath;

class ResizeTest : public GestureTest {
public:
    std::string Boxes() const { return BoxesText(Page().Data().ObjList, StepX(), StepY()); }

    // The current page's stored record read back apart from it: every object, as it stands.
    void ExpectStoredReadsBackWhole()
    {
        const Bytes stored = StoredPage();
        PageData trial;
        trial.Zoom = Page().Data().Zoom;
        trial.GridWidth = Page().Data().GridWidth;
        trial.GridHeight = Page().Data().GridHeight;
        const PageEnv env(MainDoc(), *Main()->LxType());
        const PgReadResult read = PgDataToObj(trial, env, stored, 0, stored.size());
        EXPECT_TRUE(read.Ok()) << PageReadProblems(read).toStdString();
        EXPECT_EQ(BoxesText(trial.ObjList, StepX(), StepY()), Boxes());
    }

    // Every way the page keeps its objects: a store read back, a delete taken back, a trip to
    // another page and back, and a compile said as done.
    void ExpectEveryObjectKept()
    {
        ASSERT_NO_FATAL_FAILURE(ExpectStoredReadsBackWhole());
        const std::string before = Boxes();

        Click(Inside(*helper_));
        Key(Qt::Key_Delete);
        ASSERT_NE(Boxes(), before) << "the static text was not deleted";
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Boxes(), before) << "after a delete taken back";
        helper_ = Page().Data().ObjList.front();

        const int index = Page().Data().PgIndex;
        Trigger("TbAddPg");
        ASSERT_NE(Page().Data().PgIndex, index);
        Editor()->LoadPageWindow(index);
        ASSERT_EQ(Page().Data().PgIndex, index);
        EXPECT_EQ(Boxes(), before) << "after a trip to another page";
        helper_ = Page().Data().ObjList.front();

        const std::size_t said = Answers().shown.size();
        Trigger("MmTranslate");
        ASSERT_GT(Answers().shown.size(), said);
        EXPECT_TRUE(Answers().shown.back().startsWith(Msg(kMsgCompiled))) << Answers().shown.back().toStdString();
        EXPECT_EQ(Boxes(), before) << "after a compile";
        // The object under test, or its last copy.
        TLxObj* last = nullptr;
        for (TLxObj* o : Page().Data().ObjList)
            last = o->ObjType == kind_ ? o : last;
        ASSERT_NE(last, nullptr);
        ClickObject(last);
    }

    // In a new project of model: an object drawn with tool w x h panel pixels (its top p.below
    // and h above the page's bottom), made ready (a square of kSide), selected alone and sized by
    // p. It is then a square of p.side in panel pixels, its box whole panel pixels with its
    // picture filling it, its stored record reads back as it stands and the page draws the same
    // once saved and opened again.
    void ExpectSquareAfter(int model, const char* tool, int w, int h, const std::function<void(ResizeTest&)>& ready,
                           const SquarePath& p);
    // The frame list (BtnSurFace_Box) of the button's settings dialog set to item, then OK.
    void FrameInDialog(int item);
    // The inspector's frame row (Surface) given item from its list.
    void FrameInInspector(int item);

    static constexpr int kSide = 18;
    TLxObjType kind_ = 0;
};

struct Resize {
    const char* name;
    std::function<void(ResizeTest&)> run;
};

// Shift+key pressed times.
std::function<void(ResizeTest&)> ShiftKeys(int key, int times)
{
    return [=](ResizeTest& t) {
        for (int i = 0; i < times; ++i)
            t.Key(key, Qt::ShiftModifier);
    };
}

// The lower right handle dragged by dx, dy panel pixels.
std::function<void(ResizeTest&)> DragCorner(int dx, int dy)
{
    return [=](ResizeTest& t) {
        const TLxObj& o = *t.Obj();
        const QPoint c(o.Left + o.Width - 1, o.Top + o.Height - 1);
        t.Drag(c, c + t.At(dx, dy));
    };
}

std::vector<Resize> Resizes()
{
    using T = ResizeTest;
    // The inspector's Width (3) or Height (4) row given a size in panel pixels.
    const auto typed = [](int row, std::function<int(const Box&)> size) {
        return [=](T& t) {
            ASSERT_NO_FATAL_FAILURE(t.ShowInspector(true));
            // A figure has no rows.
            if (Main()->Inspector()->AdvStrGrid->PropCount() > 0) {
                ASSERT_NO_FATAL_FAILURE(t.TypeInInspector(row, QString::number(size(t.BoxOf(*t.Obj())))));
            }
            ASSERT_NO_FATAL_FAILURE(t.ShowInspector(false));
        };
    };
    return {
        {"Shift+Right once", ShiftKeys(Qt::Key_Right, 1)},
        {"Shift+Right twice", ShiftKeys(Qt::Key_Right, 2)},
        {"Shift+Right eight times", ShiftKeys(Qt::Key_Right, 8)},
        {"Shift+Down eight times", ShiftKeys(Qt::Key_Down, 8)},
        {"Shift+Left once", ShiftKeys(Qt::Key_Left, 1)},
        {"Shift+Up once", ShiftKeys(Qt::Key_Up, 1)},
        {"Shift+Right to the page's edge",
         [](T& t) {
             for (int i = 0; i < 400 && t.Obj()->Left + t.Obj()->Width < t.Page().ClientWidth(); ++i) {
                 const int was = t.Obj()->Width;
                 t.Key(Qt::Key_Right, Qt::ShiftModifier);
                 if (t.Obj()->Width == was)
                     break;
             }
         }},
        {"inspector Width one more", typed(3, [](const Box& b) { return b.w + 1; })},
        {"inspector Height eight more", typed(4, [](const Box& b) { return b.h + 8; })},
        {"inspector Width past its limit", typed(3, [](const Box&) { return 9999; })},
        {"inspector Height of nothing", typed(4, [](const Box&) { return 0; })},
        {"a handle dragged out", DragCorner(6, 4)},
        {"a handle dragged in", DragCorner(-3, -2)},
        {"multiple copy", [](T& t) { t.MultiCopyTwo(); }},
        {"copy and paste",
         [](T& t) {
             t.Key(Qt::Key_C, Qt::ControlModifier);
             t.Key(Qt::Key_V, Qt::ControlModifier);
             t.ClickObject(t.Page().Data().ObjList.back());
         }},
        {"settings dialog answered OK", [](T& t) { t.SettingsOk(); }},
    };
}

// The stored kinds the object tool bar draws, and a figure.
const char* const kStoredTools[] = {"TbStTxt",   "TbVal",     "TbBit",      "TbValRange", "TbStBmp",    "TbActBmp",
                                    "TbScale",   "TbProgBar", "TbCirMeter", "TbMsg",      "TbBtn",      "TbCurves",
                                    "TbXyCurve", "TbRtc",     "TbLighter",  "TbMetrol",   "TbInputVal", "TbRect"};

TEST_F(ResizeTest, EverySizeGivenToAnObjectOfEveryKindStoresAndReadsBackWhole)
{
    const std::vector<Resize> resizes = Resizes();
    for (const char* tool : kStoredTools) {
        SCOPED_TRACE(tool);
        ASSERT_NO_FATAL_FAILURE(Start(tool, false));
        // An object after it, which a reader stopping at it would lose.
        DrawWith("TbStTxt", At(2, 56), At(14, 62));
        Trigger("tbPointTo");
        const QPoint beside(Page().ClientWidth() - 1, Page().ClientHeight() - 1);
        Click(beside);
        Click(Inside(*obj_));
        ASSERT_EQ(Obj(), obj_);
        kind_ = obj_->ObjType;
        const bool fixed = SizingOf(*obj_) == Sizing::Picture;
        for (const Resize& r : resizes) {
            SCOPED_TRACE(r.name);
            const TLxObj* was = Obj();
            ASSERT_NE(was, nullptr);
            ASSERT_EQ(was->ObjType, kind_);
            const Box box = BoxOf(*was);
            const int picW = was->Picture.Width();
            const int picH = was->Picture.Height();
            ASSERT_NO_FATAL_FAILURE(r.run(*this));
            QApplication::processEvents();
            ASSERT_NE(Obj(), nullptr);
            // A kind whose size is its picture's keeps both; every box is its picture's.
            if (fixed) {
                EXPECT_EQ(BoxOf(*Obj()).w, box.w);
                EXPECT_EQ(BoxOf(*Obj()).h, box.h);
                EXPECT_EQ(Obj()->Picture.Width(), picW);
                EXPECT_EQ(Obj()->Picture.Height(), picH);
            }
            for (const TLxObj* o : Page().Data().ObjList) {
                EXPECT_EQ(o->Width, o->Picture.Width() * Page().Data().Zoom) << o->ObjType;
                EXPECT_EQ(o->Height, o->Picture.Height() * Page().Data().Zoom) << o->ObjType;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectEveryObjectKept());
        }
        MainDoc().Modified = 0;
        Trigger("MmClosePrj");
    }
}

// An object whose box its picture does not fill (left by a fault of the program, as a widened
// static picture once was) stores a page that does not read back whole: no step that would lose
// objects is taken, each is said, and the page stays as it is.
TEST_F(ResizeTest, AStepThatWouldLoseObjectsIsRefusedAndSaid)
{
    ASSERT_NO_FATAL_FAILURE(Start("TbStBmp", false));
    DrawWith("TbStTxt", At(2, 56), At(14, 62));
    Trigger("tbPointTo");
    // Deleting the text keeps an undo step of the page as it stands, the picture whole.
    Click(Inside(*Page().Data().ObjList.back()));
    Key(Qt::Key_Delete);
    ClickObject();
    TLxObj* picture = Obj();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->ObjType, KindCode(ObjKind::StBmp));
    picture->Width += StepX();
    picture->OWidth = picture->Width;
    picture->RecordSelRgn();
    const std::string broken = Boxes();
    const int index = Page().Data().PgIndex;
    // Whether message msg was shown since the from'th: its longest words between arguments.
    const auto said = [&](std::size_t from, int msg) {
        QString words;
        for (const QString& part : Msg(msg).split(QRegularExpression(QStringLiteral("%\\d"))))
            words = part.size() > words.size() ? part : words;
        for (std::size_t i = from; i < Answers().shown.size(); ++i)
            if (Answers().shown[i].contains(words))
                return true;
        return false;
    };

    struct Step {
        const char* name;
        std::function<void()> run;
        int msg;
    } steps[] = {
        {"copy and paste",
         [&] {
             Key(Qt::Key_C, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         kMsgPasteNotWhole},
        {"multiple copy", [&] { MultiCopyTwo(); }, kMsgPasteNotWhole},
        // The page is not stored, and stays open with its objects while another is edited.
        {"a trip to another page",
         [&] {
             Trigger("TbAddPg");
             Editor()->LoadPageWindow(index);
         },
         kMsgStoreNotWhole},
        {"a compile", [&] { Trigger("MmTranslate"); }, kMsgStoreNotWhole},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const std::size_t from = Answers().shown.size();
        s.run();
        QApplication::processEvents();
        EXPECT_TRUE(said(from, s.msg)) << "message " << s.msg;
        ASSERT_EQ(Page().Data().PgIndex, index);
        EXPECT_EQ(Boxes(), broken);
        if (s.msg == kMsgStoreNotWhole) {
            for (const QString& m : Answers().shown)
                EXPECT_FALSE(m.startsWith(Msg(kMsgCompiled)));
        }
        ClickObject();
    }

    // Undo puts back the page with the text, keeping this one for redo, which would bring back
    // a page that does not read back whole: it is refused and the page stays with the text.
    Key(Qt::Key_Z, Qt::ControlModifier);
    const std::string undone = Boxes();
    ASSERT_NE(undone, broken);
    const std::size_t from = Answers().shown.size();
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(said(from, kMsgStepNotTaken));
    EXPECT_EQ(Boxes(), undone);
    MainDoc().Modified = 0;
}

// On the start-up screen a static picture keeps its size against the keys as on a page, and the
// screen reads back every object after it.
TEST_F(ResizeTest, AStaticPictureOnTheStartUpScreenKeepsItsSizeAndTheScreenReadsBackWhole)
{
    NewProject();
    Trigger("MmStartPg");
    TImagePage* screen = Main()->Screens()->FirstPage();
    ASSERT_NE(screen, nullptr);
    Drive(screen);
    QApplication::processEvents();
    TLxObj* picture = DrawWith("TbStBmp", At(10, 10), At(30, 30));
    ASSERT_NE(picture, nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(DrawWith("TbStTxt", At(40, 4 + 12 * i), At(60, 12 + 12 * i)), nullptr);
    Trigger("tbPointTo");
    Click(QPoint(picture->Left + picture->Width / 2, picture->Top + picture->Height / 2));
    ASSERT_EQ(screen->Data().SelList, TObjList{picture});
    const int w = picture->Width;
    for (const int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
        Key(key, Qt::ShiftModifier);
    EXPECT_EQ(picture->Width, w);
    EXPECT_EQ(picture->Width, picture->Picture.Width() * screen->Data().Zoom);
    ASSERT_GE(screen->PgDataSave(), 0);
    TImagePage again(Main()->PageEd()->Host(), -1);
    const Bytes& stored = MainDoc().StartScreenData->Data;
    const PgReadResult read = again.PgDataToObj(stored, 0, stored.size());
    EXPECT_TRUE(read.Ok()) << PageReadProblems(read).toStdString();
    EXPECT_EQ(again.Data().ObjList.size(), 4u);
    Drive(nullptr);
    MainDoc().Modified = 0;
}

// The ways a square is resized, each from a square of 18 panel pixels: a Shift+arrow grows or
// shrinks its side by one panel pixel, never past the page's right or bottom edge (a side grown
// reaches both ways), a Width or Height typed sets the side, and a handle dragged makes it the
// square of the outline's smaller side in panel pixels.
struct SquarePath {
    const char* name;
    int below; // panel pixels between the square and the page's bottom
    std::function<void(ResizeTest&)> run;
    int side; // the side it then has
};

std::vector<SquarePath> SquarePaths()
{
    using T = ResizeTest;
    // The inspector's Width (3) or Height (4) row given a side in panel pixels.
    const auto typed = [](int row, int side) {
        return [=](T& t) {
            ASSERT_NO_FATAL_FAILURE(t.ShowInspector(true));
            ASSERT_NO_FATAL_FAILURE(t.TypeInInspector(row, QString::number(side)));
            ASSERT_NO_FATAL_FAILURE(t.ShowInspector(false));
        };
    };
    return {
        {"Shift+Right once", 20, ShiftKeys(Qt::Key_Right, 1), 19},
        {"Shift+Right three times", 20, ShiftKeys(Qt::Key_Right, 3), 21},
        {"Shift+Down once", 20, ShiftKeys(Qt::Key_Down, 1), 19},
        {"Shift+Down three times", 20, ShiftKeys(Qt::Key_Down, 3), 21},
        {"Shift+Left once", 20, ShiftKeys(Qt::Key_Left, 1), 17},
        {"Shift+Left three times", 20, ShiftKeys(Qt::Key_Left, 3), 15},
        {"Shift+Up once", 20, ShiftKeys(Qt::Key_Up, 1), 17},
        {"Shift+Up three times", 20, ShiftKeys(Qt::Key_Up, 3), 15},
        {"Width typed larger", 20, typed(3, 23), 23},
        {"Height typed larger", 20, typed(4, 22), 22},
        {"Width typed smaller", 20, typed(3, 11), 11},
        {"Height typed smaller", 20, typed(4, 12), 12},
        {"a handle dragged out", 20, DragCorner(6, 4), 22},
        {"a handle dragged in", 20, DragCorner(-3, -2), 15},
        {"Shift+Right three times two above the bottom", 2, ShiftKeys(Qt::Key_Right, 3), 20},
        {"Shift+Down three times two above the bottom", 2, ShiftKeys(Qt::Key_Down, 3), 20},
        {"Width typed past the bottom", 2, typed(3, 30), 20},
    };
}

const struct SquareGrid {
    const char* name;
    int model;
} kSquareGrids[] = {{"grid 1 x 1 (LX-04)", 0}, {"grid 2 x 1 (LX-05W)", 4}};

void ResizeTest::ExpectSquareAfter(int model, const char* tool, int w, int h,
                                   const std::function<void(ResizeTest&)>& ready, const SquarePath& p)
{
    NewProject(model);
    const int gw = Page().Data().GridWidth;
    const int gh = Page().Data().GridHeight;
    const int top = Page().ClientHeight() / StepY() - h - p.below;
    TLxObj* drawn = DrawWith(tool, At(30, top), At(30 + w, top + h));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(BoxOf(*drawn), (Box{30, top, w, h})) << "as drawn";
    Trigger("tbPointTo");
    ClickObject(drawn);
    if (ready) {
        ASSERT_NO_FATAL_FAILURE(ready(*this));
        ASSERT_EQ(BoxOf(*drawn), (Box{30, top, kSide, kSide})) << "made ready";
        ClickObject(drawn);
    }
    ASSERT_NO_FATAL_FAILURE(p.run(*this));
    QApplication::processEvents();
    ASSERT_EQ(Obj(), drawn);
    EXPECT_EQ(BoxOf(*drawn), (Box{30, top, p.side, p.side}));
    EXPECT_TRUE(OnWholePanelPixels(*drawn, StepX(), StepY())) << drawn->Width << "x" << drawn->Height;
    EXPECT_EQ(drawn->Picture.Width(), p.side * gw);
    EXPECT_EQ(drawn->Picture.Height(), p.side * gh);
    EXPECT_TRUE(InsidePage(*drawn, Page()));
    ASSERT_NO_FATAL_FAILURE(ExpectStoredReadsBackWhole());

    // Saved and opened again, the page draws as it did.
    Click(QPoint(Page().ClientWidth() - 1, Page().ClientHeight() - 1));
    ASSERT_TRUE(Page().Data().SelList.empty());
    const std::string boxes = Boxes();
    const QImage drawnBefore = Page().Rendered();
    Trigger("MmSave");
    ASSERT_EQ(Main()->Doc().Modified, 0) << "saved";
    const QString file = QString::fromStdString(Main()->SaveDlg().FileName);
    Answers().onExec = [&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        dialog.selectFile(file);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    };
    Trigger("MmOpen");
    Answers().onExec = nullptr;
    ASSERT_NE(CurPage(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(Boxes(), boxes) << "opened again";
    EXPECT_TRUE(Page().Rendered() == drawnBefore) << "the page drawn differs after it was opened again";
    Trigger("MmClosePrj");
    // The next new project of the name finds no files of this one.
    const QFileInfo saved(file);
    for (const QString& f : saved.dir().entryList({saved.completeBaseName() + QStringLiteral(".*")}))
        saved.dir().remove(f);
}

void ResizeTest::FrameInDialog(int item)
{
    Answers().onExec = [item](QDialog& d) {
        auto* frames = d.findChild<QComboBox*>(QStringLiteral("BtnSurFace_Box"));
        ASSERT_NE(frames, nullptr);
        frames->setCurrentIndex(item);
        d.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
    };
    DoubleClick(Inside(*Obj()));
    Answers().onExec = nullptr;
}

void ResizeTest::FrameInInspector(int item)
{
    ASSERT_NO_FATAL_FAILURE(ShowInspector(true));
    TDlgProp& inspector = *Main()->Inspector();
    TAdvStringGrid& grid = *inspector.AdvStrGrid;
    constexpr int kSurfaceRow = 25;
    int line = -1;
    for (int i = 0; i < grid.VisibleCount(); ++i)
        line = grid.VisibleProp(i) == grid.Prop(kSurfaceRow) ? i : line;
    ASSERT_GE(line, 0) << "the frame row is hidden";
    grid.scrollTo(grid.model()->index(line, 1));
    const QRect zone = TAdvStringGrid::ButtonZone(grid.CellRect(1, line));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, zone.center());
    ASSERT_TRUE(inspector.DropList->isVisible()) << "no list on the frame row";
    inspector.DropListClick(item);
    ASSERT_NO_FATAL_FAILURE(ShowInspector(false));
}

// A round meter is a square in panel pixels on every grid, its box that square on the grid,
// whatever sizes it, and the page draws it after each as it does once saved and opened again.
TEST_F(ResizeTest, ARoundMeterIsASquareInPanelPixelsOnEveryGridAndDrawsAsItReadsBack)
{
    for (const SquareGrid& g : kSquareGrids) {
        SCOPED_TRACE(g.name);
        for (const SquarePath& p : SquarePaths()) {
            SCOPED_TRACE(p.name);
            ASSERT_NO_FATAL_FAILURE(ExpectSquareAfter(g.model, "TbCirMeter", kSide, kSide, nullptr, p));
        }
    }
}

// A button in a circular frame draws a circle filling its box: the frame chosen, in the settings
// dialog or the inspector, makes it the square of its smaller side in panel pixels, and from
// then on it is a square as the round meter is, on every grid, drawn as it reads back.
TEST_F(ResizeTest, AButtonInACircularFrameIsASquareInPanelPixelsOnEveryGridAndDrawsAsItReadsBack)
{
    constexpr int kCircular = 3;
    const SquarePath asChosen{"as the frame was chosen", 20, [](ResizeTest&) {}, kSide};
    const struct Frame {
        const char* name;
        std::function<void(ResizeTest&)> choose;
    } frames[] = {
        {"circular frame chosen in the settings dialog", [](ResizeTest& t) { t.FrameInDialog(kCircular); }},
        {"circular frame chosen in the inspector", [](ResizeTest& t) { t.FrameInInspector(kCircular); }},
    };
    for (const SquareGrid& g : kSquareGrids) {
        SCOPED_TRACE(g.name);
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.name);
            ASSERT_NO_FATAL_FAILURE(ExpectSquareAfter(g.model, "TbBtn", kSide + 6, kSide, f.choose, asChosen));
        }
        for (const SquarePath& p : SquarePaths()) {
            SCOPED_TRACE(p.name);
            ASSERT_NO_FATAL_FAILURE(ExpectSquareAfter(g.model, "TbBtn", kSide + 6, kSide, frames[0].choose, p));
        }
    }
}

} // namespace
} // namespace kes::test
