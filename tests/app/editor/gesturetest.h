#pragma once
// An object of one kind drawn in the started program beside a static text, selected alone, with
// the inspector shown or hidden; the gesture tests and the resize tests drive it.
#include "editortest.h"

#include "app/editor/tfrmmulticopy.h"
#include "app/inspector/tdlgprop.h"
#include "app/shell/tkhm.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <optional>
#include <ostream>
#include <string>

namespace kes::test {

// An object's box in panel pixels.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
}

// What a run leaves after each gesture: the page's objects and its stored bytes.
struct After {
    std::string objects;
    Bytes stored;
    Box box;
};

inline std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "stored pages of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           " bytes differ from byte " + std::to_string(i);
}

class GestureTest : public EditorTest {
public:
    ScriptedPrompt& Answers() { return prompt; }
    // The tool that draws the kind under test, where it is drawn, and a static text beside it
    // for the gestures on two objects.
    void Start(const char* tool, bool inspector)
    {
        NewProject();
        ASSERT_NO_FATAL_FAILURE(ShowInspector(inspector));
        helper_ = DrawWith("TbStTxt", At(2, 40), At(14, 48));
        ASSERT_NE(helper_, nullptr);
        obj_ = DrawWith(tool, At(30, 12), At(60, 30));
        ASSERT_NE(obj_, nullptr) << tool;
        Main()->Action("tbPointTo")->trigger();
        ClickObject();
    }
    void ShowInspector(bool on)
    {
        if (Main()->View().ObjInspectorOn != on)
            Trigger("MmObjInspector");
        ASSERT_EQ(Main()->View().ObjInspectorOn, on);
        ASSERT_EQ(Main()->Inspector() != nullptr, on);
    }
    // The object under test: the one selected alone (a paste or an undo makes it anew).
    TLxObj* Obj() const
    {
        const auto& sel = Page().Data().SelList;
        return sel.size() == 1 ? sel.front() : nullptr;
    }
    Box BoxOf(const TLxObj& o) const
    {
        return {o.Left / StepX(), o.Top / StepY(), o.Width / StepX(), o.Height / StepY()};
    }
    QPoint Inside(const TLxObj& o) const { return QPoint(o.Left + o.Width / 2, o.Top + o.Height / 2); }
    // Selects the last object of the page (or o) alone, clicking inside it.
    void ClickObject(TLxObj* o = nullptr)
    {
        if (!o)
            o = Page().Data().ObjList.back();
        // A click on an object of a selection keeps the selection: a click beside every object
        // lets it go first, at a corner of the page none covers.
        const int w = Page().ClientWidth() - 1;
        const int h = Page().ClientHeight() - 1;
        std::optional<QPoint> beside;
        for (const QPoint corner : {QPoint(w, h), QPoint(0, h), QPoint(w, 0), QPoint(0, 0)}) {
            bool covered = false;
            for (const TLxObj* other : Page().Data().ObjList)
                covered = covered || QRect(other->Left, other->Top, other->Width, other->Height).contains(corner);
            if (!covered && !beside)
                beside = corner;
        }
        ASSERT_TRUE(beside) << "every corner of the page is covered";
        Click(*beside);
        Click(Inside(*o));
        ASSERT_EQ(Obj(), o);
    }
    // Types text into the value of the inspector's list row and presses Enter, as a user does.
    void TypeInInspector(int row, const QString& text)
    {
        TDlgProp& inspector = *Main()->Inspector();
        TAdvStringGrid& grid = *inspector.AdvStrGrid;
        const auto click = [&](int r, int col) {
            int line = -1;
            for (int i = 0; i < grid.VisibleCount(); ++i) {
                if (grid.VisibleProp(i) == grid.Prop(r))
                    line = i;
            }
            ASSERT_GE(line, 0) << "row " << r << " is hidden";
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(col, line).topLeft() + QPoint(4, 4));
        };
        if (!static_cast<TPropParent*>(grid.Prop(0))->Expanded) {
            ASSERT_NO_FATAL_FAILURE(click(0, 0));
        }
        ASSERT_NO_FATAL_FAILURE(click(row, 1));
        ASSERT_TRUE(inspector.EdtTxt->isVisible()) << "no editor on row " << row;
        inspector.EdtTxt->setText(text);
        QTest::keyClick(inspector.EdtTxt, Qt::Key_Return);
    }
    After Now()
    {
        After a;
        a.objects = ObjectsText();
        a.stored = StoredPage();
        if (const TLxObj* o = Obj())
            a.box = BoxOf(*o);
        return a;
    }

    // Multiple copy of the object selected alone, two across, then it selected alone again.
    void MultiCopyTwo()
    {
        Answers().onExec = [](QDialog& d) {
            auto* form = dynamic_cast<TFrmMultiCopy*>(&d);
            ASSERT_NE(form, nullptr);
            form->EditH->setValue(2);
            form->EditV->setValue(1);
            form->BtnOK->click();
        };
        Trigger("MmMultiCopy");
        Answers().onExec = nullptr;
        ClickObject();
    }
    // The settings dialog of the object selected alone, opened by a double click and answered
    // OK (a kind without one opens nothing).
    void SettingsOk()
    {
        Answers().onExec = [](QDialog& d) {
            if (auto* ok = d.findChild<QAbstractButton*>(QStringLiteral("OkBtn")))
                ok->click();
            else
                d.reject();
        };
        DoubleClick(Inside(*Obj()));
        Answers().onExec = nullptr;
        Answers().answers.clear();
    }

    TLxObj* helper_ = nullptr;
    TLxObj* obj_ = nullptr;
};

} // namespace kes::test
