// The canvas of a page window, on its own over a stand-in window: a press over an object goes to
// the topmost object holding the point, which keeps the mouse until every button is up; a press
// on the free area keeps it for the page; a frozen window hits no object.
#include "app/editor/pagecanvas.h"
#include "app/project/docops.h"
#include "app/project/pagedata.h"
#include "app/project/projectdoc.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kes::test {
namespace {

// The window the canvas works for: it writes down what reached its free area.
class StandInPage : public CanvasPage {
public:
    bool live = true;
    std::vector<std::string>* told = nullptr;

    bool Live() const override { return live; }
    QImage Rendered() const override { return {}; }
    void FormMouseDown(TMouseButton, TShiftState, int x, int y) override { Tell("page down", x, y); }
    void FormMouseMove(TShiftState, int x, int y) override { Tell("page move", x, y); }
    void FormMouseUp(TMouseButton, TShiftState, int x, int y) override { Tell("page up", x, y); }
    void FormKeyDown(std::uint16_t&, TShiftState) override {}
    void FormKeyPress(char) override {}
    QAction* PopShortcut(const QKeyEvent&) const override { return nullptr; }
    void ShowPopup(QPoint) override {}
    DocOps& Ops() override { return ops; }

    ProjectDoc doc;
    DocOps ops{doc};

    void Tell(const char* what, int x, int y) const
    {
        told->push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

class PageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.told = &told;
        // A at (10,10) 20 x 20, B over its lower right corner at (20,20) 20 x 20.
        Add("A", 10, 10);
        Add("B", 20, 20);
    }
    void Add(const std::string& name, int left, int top)
    {
        auto obj = std::make_unique<TLxObj>();
        obj->Left = left;
        obj->Top = top;
        obj->Width = 20;
        obj->Height = 20;
        // Object coordinates, as the window's handlers take them.
        obj->OnMouseDown = [this, name](TLxObj*, TMouseButton, TShiftState, int x, int y) {
            told.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
        };
        obj->OnMouseMove = [this, name](TLxObj*, TShiftState, int x, int y) {
            told.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        obj->OnMouseUp = [this, name](TLxObj*, TMouseButton, TShiftState, int x, int y) {
            told.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
        };
        data.AppendObj(std::move(obj));
    }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(p), canvas.mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &e);
    }

    std::vector<std::string> told;
    StandInPage page;
    PageData data;
    PageCanvas canvas{page, data};
};

TEST_F(PageCanvasTest, APressKeepsTheMouseForWhatItMetUntilEveryButtonIsUp)
{
    struct Case {
        const char* name;
        bool live;
        QPoint press;
        std::vector<QPoint> moves; // the left button held
        QPoint release;
        QPoint after; // a move with no button held
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"an object keeps it off itself and over another",
         true,
         {12, 12},
         {{60, 60}, {35, 35}},
         {35, 35},
         {60, 60},
         {"A down 2,2", "A move 50,50", "A move 25,25", "A up 25,25", "page move 60,60"}},
        {"the topmost of two objects takes it",
         true,
         {25, 25},
         {{12, 12}},
         {12, 12},
         {12, 12},
         {"B down 5,5", "B move -8,-8", "B up -8,-8", "A move 2,2"}},
        {"the free area keeps it over the objects",
         true,
         {60, 60},
         {{12, 12}},
         {35, 35},
         {35, 35},
         {"page down 60,60", "page move 12,12", "page up 35,35", "B move 15,15"}},
        {"a frozen window hits no object",
         false,
         {12, 12},
         {},
         {12, 12},
         {12, 12},
         {"page down 12,12", "page up 12,12", "page move 12,12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        page.live = c.live;
        Send(QEvent::MouseButtonPress, c.press, Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : c.moves)
            Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, c.release, Qt::LeftButton, Qt::NoButton);
        Send(QEvent::MouseMove, c.after, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(told, c.told);
    }
}

} // namespace
} // namespace kes::test
