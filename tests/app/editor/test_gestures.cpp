// Every editing gesture is one change whatever shows it: on an object of each kind drawn in the
// started program, the same keys, drags, buttons, commands and dialogs give the same page (its
// objects' places and its stored bytes) with the inspector shown as with it hidden, and each
// gesture does what it does (a key or a drag moves the object by its steps, a step button by
// one). The inspector and the command state only read what a gesture changed: hearing of it
// never moves an object back.
#include "gesturetest.h"

#include "app/editor/tfrmmulticopy.h"
#include "app/inspector/tdlgprop.h"
#include "app/shell/tkhm.h"
#include "objects/objkind.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kes::test {
namespace {

struct Gesture {
    const char* name;
    std::function<void(GestureTest&)> run;
    // What it does to the box of the object selected alone before it, when it moves it; null:
    // checked against the other run only.
    std::function<Box(Box)> does;
};

std::vector<Gesture> Gestures()
{
    using T = GestureTest;
    const auto keys = [](int key, int times, Qt::KeyboardModifiers mods = {}) {
        return [=](T& t) {
            for (int i = 0; i < times; ++i)
                t.Key(key, mods);
        };
    };
    return {
        {"Right five times", keys(Qt::Key_Right, 5),
         [](Box b) {
             return Box{b.x + 5, b.y, b.w, b.h};
         }},
        {"Down three times", keys(Qt::Key_Down, 3),
         [](Box b) {
             return Box{b.x, b.y + 3, b.w, b.h};
         }},
        {"Left once", keys(Qt::Key_Left, 1),
         [](Box b) {
             return Box{b.x - 1, b.y, b.w, b.h};
         }},
        {"Shift+Right twice", keys(Qt::Key_Right, 2, Qt::ShiftModifier), nullptr},
        {"Shift+Down once", keys(Qt::Key_Down, 1, Qt::ShiftModifier), nullptr},
        {"drag",
         [](T& t) {
             const QPoint from = t.Inside(*t.Obj());
             t.Drag(from, from + t.At(20, 6));
         },
         [](Box b) {
             return Box{b.x + 20, b.y + 6, b.w, b.h};
         }},
        {"drag back and forth",
         [](T& t) {
             const QPoint from = t.Inside(*t.Obj());
             t.Press(from);
             for (int i = 1; i <= 10; ++i)
                 t.Move(from + t.At(i, 0));
             t.Move(from + t.At(4, 2));
             t.Release(from + t.At(4, 2));
         },
         [](Box b) {
             return Box{b.x + 4, b.y + 2, b.w, b.h};
         }},
        {"handle resize",
         [](T& t) {
             const TLxObj& o = *t.Obj();
             const QPoint corner(o.Left + o.Width - 1, o.Top + o.Height - 1);
             t.Drag(corner, corner + t.At(6, 4));
         },
         nullptr},
        {"step buttons",
         [](T& t) {
             t.Trigger("TbStepRight");
             t.Trigger("TbStepDown");
         },
         [](Box b) {
             return Box{b.x + 1, b.y + 1, b.w, b.h};
         }},
        {"align left with the text",
         [](T& t) {
             t.Click(t.Inside(*t.Obj()));
             t.Click(t.Inside(*t.helper_), Qt::ShiftModifier);
             t.Trigger("TbSideLeft");
             t.ClickObject();
         },
         nullptr},
        {"to the bottom and back to the top",
         [](T& t) {
             t.Trigger("MmMovbutton");
             t.Trigger("MmMovTop");
         },
         [](Box b) { return b; }},
        {"multiple copy", [](T& t) { t.MultiCopyTwo(); }, nullptr},
        {"settings dialog answered OK", [](T& t) { t.SettingsOk(); }, [](Box b) { return b; }},
        {"copy and paste",
         [](T& t) {
             t.Key(Qt::Key_C, Qt::ControlModifier);
             t.Key(Qt::Key_V, Qt::ControlModifier);
         },
         nullptr},
        {"undo", [](T& t) { t.Key(Qt::Key_Z, Qt::ControlModifier); }, nullptr},
        {"redo", [](T& t) { t.Key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier); }, nullptr},
        {"undo twice", keys(Qt::Key_Z, 2, Qt::ControlModifier), nullptr},
        {"select it again", [](T& t) { t.ClickObject(); }, nullptr},
        {"Right again", keys(Qt::Key_Right, 1),
         [](Box b) {
             return Box{b.x + 1, b.y, b.w, b.h};
         }},
    };
}

// The kinds the object tool bar draws, and a figure.
const char* const kTools[] = {"TbStTxt",   "TbVal",      "TbBit",    "TbValRange", "TbStBmp", "TbActBmp", "TbScale",
                              "TbProgBar", "TbCirMeter", "TbPgNum",  "TbMsg",      "TbBtn",   "TbCurves", "TbXyCurve",
                              "TbRtc",     "TbLighter",  "TbMetrol", "TbInputVal", "TbRect"};

TEST_F(GestureTest, EveryGestureOnEveryKindIsTheSameWithTheInspectorShownOrHidden)
{
    const std::vector<Gesture> gestures = Gestures();
    for (const char* tool : kTools) {
        SCOPED_TRACE(tool);
        std::vector<After> hidden;
        for (const bool inspector : {false, true}) {
            SCOPED_TRACE(inspector ? "inspector shown" : "inspector hidden");
            ASSERT_NO_FATAL_FAILURE(Start(tool, inspector));
            for (std::size_t i = 0; i < gestures.size(); ++i) {
                const Gesture& g = gestures[i];
                SCOPED_TRACE(g.name);
                const TLxObj* before = Obj();
                const Box was = before ? BoxOf(*before) : Box{};
                ASSERT_NO_FATAL_FAILURE(g.run(*this));
                QApplication::processEvents();
                const After now = Now();
                if (g.does && before) {
                    ASSERT_NE(Obj(), nullptr);
                    EXPECT_EQ(now.box, g.does(was));
                }
                if (!inspector) {
                    hidden.push_back(now);
                    continue;
                }
                EXPECT_EQ(now.objects, hidden[i].objects);
                EXPECT_TRUE(now.stored == hidden[i].stored) << FirstDifference(now.stored, hidden[i].stored);
            }
            MainDoc().Modified = 0;
            Trigger("MmClosePrj");
        }
    }
}

// The inspector's own edit is a gesture too: the position typed moves the object, once.
TEST_F(GestureTest, APositionTypedInTheInspectorMovesTheObject)
{
    for (const char* tool : {"TbBtn", "TbLighter", "TbStBmp", "TbValRange", "TbStTxt"}) {
        SCOPED_TRACE(tool);
        ASSERT_NO_FATAL_FAILURE(Start(tool, true));
        const Box was = BoxOf(*Obj());
        const int announced = Main()->Ops().Announcements();
        ASSERT_NO_FATAL_FAILURE(TypeInInspector(1, QString::number(was.x + 3)));
        EXPECT_EQ(Main()->Ops().Announcements() - announced, 1);
        EXPECT_EQ(BoxOf(*Obj()), (Box{was.x + 3, was.y, was.w, was.h}));
        Key(Qt::Key_Right);
        EXPECT_EQ(BoxOf(*Obj()), (Box{was.x + 4, was.y, was.w, was.h}));
        MainDoc().Modified = 0;
        Trigger("MmClosePrj");
    }
}

} // namespace
} // namespace kes::test
