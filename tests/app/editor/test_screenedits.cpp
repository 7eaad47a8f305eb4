// Every command that changes the start-up screen marks the project changed, however it is
// given (tool bar, menu, keys, mouse, text tools, the inspector, a dialog): after a save, the
// close asks, and the save writes the screen as the window holds it. A user-menu screen is only
// looked at: whatever command the window offers there leaves it as it was, or marks it.
#include "editortest.h"

#include "app/editor/screeneditor.h"
#include "app/editor/timagepage.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/headerlib.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tkhm_hosts.h"
#include "platform/fileio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace kes::test {
namespace {

// Fixture for start-up screen edits. DrawAndSave sets text, picture and rect for each case, and
// the case table reads them through references, so a case always sees the objects of its own
// round.
class ScreenEditsTest : public EditorTest {
protected:
    // Dereferences the first screen page at once, so callers must have opened the start-up screen
    // with MmStartPg before any helper runs.
    TImagePage& Screen() const { return *Main()->Screens()->FirstPage(); }
    Bytes Stored()
    {
        // Writes the window's objects into the document first, so the bytes returned are what the
        // window shows now rather than what was last stored.
        Screen().PgDataSave();
        return Main()->Doc().StartScreenData->Data;
    }
    // The start-up screen file the last save wrote, as the next open reads it.
    Bytes SavedScreen()
    {
        // A separate ProjectDoc, with its own type core and model and machine lists, reads the
        // files back from disk so the result does not depend on the editor's in-memory state.
        ProjectDoc doc;
        doc.AppDir = Dir();
        LxTypeCore core(doc);
        core.LoadModelList();
        core.LoadMachineList();
        const HeaderLib lib;
        const std::string base = StripPrjExt(Main()->SaveDlg().FileName);
        const ReadOutcome r = ReadProjectFiles(doc, base, &core, lib.Decoders());
        EXPECT_EQ(r.Error, ProjectError::None) << base;
        // No start-up screen record gives empty bytes, which then fails the comparison with the
        // edited screen.
        return doc.StartScreenData ? doc.StartScreenData->Data : Bytes{};
    }
    // The screen holds a static text, a static picture and a rectangle over a corner of the
    // text, in that order, and is saved with the project.
    void DrawAndSave()
    {
        // Clears whatever the previous case left, so every case starts from the same three
        // objects.
        Screen().PopSelAllClick();
        Screen().PopDelClick();
        // An ASSERT inside this helper only returns from the helper, so the caller's loop goes on
        // with whatever pointers were set.
        ASSERT_NE(text = DrawWith("TbStTxt", At(2, 2), At(30, 12)), nullptr);
        ASSERT_NE(picture = DrawWith("TbStBmp", At(40, 2), At(42, 3)), nullptr);
        ASSERT_NE(rect = DrawWith("TbRect", At(40, 44), At(20, 8)), nullptr);
        // Back to the pointer, so the later clicks select objects instead of drawing new ones.
        Trigger("tbPointTo");
        ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        // A clean save resets Modified to 0, and each case then has to set it to 1 again.
        ASSERT_EQ(Main()->Doc().Modified, 0);
    }
    // A point on the object alone: the rectangle lies over the text's lower right corner.
    QPoint On(const TLxObj* obj) const
    {
        // The rectangle covers the text's lower right corner, so its point sits 2 inside its own
        // lower right corner. For example, Left 40 and Width 20 give x 58. Other objects are hit 1
        // pixel inside their top left, which stays clear of the rectangle.
        return obj == rect ? QPoint(obj->Left + obj->Width - 2, obj->Top + obj->Height - 2)
                           : QPoint(obj->Left + 1, obj->Top + 1);
    }
    void Select(TLxObj* obj) { Click(On(obj)); }
    QPlainTextEdit& Memo() { return *qobject_cast<QPlainTextEdit*>(Main()->ToolWidget("TbMemo")); }
    // Types into the inspector's row and presses Return.
    void TypeIntoInspector(int row, const QString& typed)
    {
        TAdvStringGrid& g = *Main()->Inspector()->AdvStrGrid;
        // Clicks a cell by finding the visible row that shows property r, since hidden rows have
        // no cell rectangle.
        const auto click = [&](int r, int col) {
            for (int i = 0; i < g.VisibleCount(); ++i)
                if (g.VisibleProp(i) == g.Prop(r))
                    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(col, i).topLeft() + QPoint(4, 4));
        };
        // Makes sure the inspector shows the selected object, so the value typed goes to that
        // object.
        ASSERT_EQ(Main()->Inspector()->ShownObj(), Screen().Data().CurObj);
        ASSERT_GT(g.PropCount(), 1);
        // Row 0 is a parent row, and its children are only visible, and so clickable, once it is
        // expanded.
        if (!static_cast<TPropParent*>(g.Prop(0))->Expanded)
            click(0, 0);
        // Clicking column 1 (the value) opens the line editor, and Return commits the typed text.
        click(row, 1);
        ASSERT_TRUE(Main()->Inspector()->EdtTxt->isVisible());
        Main()->Inspector()->EdtTxt->setText(typed);
        QTest::keyClick(Main()->Inspector()->EdtTxt, Qt::Key_Return);
    }

    // Filled by DrawAndSave. The null defaults only hold until the first case runs.
    TLxObj* text = nullptr;
    TLxObj* picture = nullptr;
    TLxObj* rect = nullptr;
};

TEST_F(ScreenEditsTest, EveryCommandThatChangesTheStartScreenMarksTheProject)
{
    NewProject();
    Trigger("MmStartPg");
    // Drives the start-up screen so that clicks, keys and drags go to its canvas.
    Drive(Main()->Screens()->FirstPage());
    QApplication::processEvents();
    const QString pictureFile = QString::fromStdString(Path("p.bmp"));
    // An 8x8 bitmap written to the test directory, for the file dialog answer to pick when a
    // picture is loaded.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::black);
    ASSERT_TRUE(img.save(pictureFile));

    // A named null pointer, so the cases that keep the current selection can bind it to the
    // reference member.
    TLxObj* const none = nullptr;
    // Each selects its object (none: the selection stays) and runs its item, or does what it says.
    const struct {
        const char* name;
        // A reference, because the table is built before DrawAndSave sets the fixture's pointers.
        TLxObj* const& selected;
        const char* item;
        // Runs only when item is null.
        std::function<void()> by = {};
    } cases[] = {
        {"text to the right", text, "TbRightSide"},
        {"text to the bottom", text, "TbBottomSide"},
        {"text to the middle", text, "TbVMid"},
        {"a picture loaded", picture, "TbBmpRead"},
        {"a font chosen", text, "TbFontType"},
        {"a line style", rect, "TbTLine"},
        {"a step to the right", text, "TbStepRight"},
        {"to the top", text, "MmMovTop"},
        {"one down", rect, "MmMovDn"},
        {"one up", text, "MmMoveUp"},
        {"to the bottom", rect, "MmMovbutton"},
        {"a multiple copy", rect, "MmMultiCopy"},
        {"deleted", text, "MmDel"},
        {"cut", text, "MmCut"},
        {"undone", none, "TbUndo"},
        {"pasted", text, nullptr,
         [&] {
             Trigger("MmCopy");
             Trigger("MmPaste");
         }},
        {"rights aligned", text, nullptr,
         [&] {
             // Shift-clicking adds the rectangle to the selected text, so the right-side alignment
             // has two objects to align.
             Click(On(rect), Qt::ShiftModifier);
             Trigger("TbSideRight");
         }},
        {"a text typed", text, nullptr,
         [&] {
             // Typing only reaches the memo while it has focus. Moving focus back to the canvas
             // ends the run of typing.
             Memo().setFocus(Qt::MouseFocusReason);
             QTest::keyClicks(&Memo(), QStringLiteral("Hi"));
             Canvas()->setFocus(Qt::MouseFocusReason);
         }},
        {"an arrow key", text, nullptr, [&] { Key(Qt::Key_Right); }},
        {"Shift and an arrow key", rect, nullptr, [&] { Key(Qt::Key_Right, Qt::ShiftModifier); }},
        {"the Delete key", rect, nullptr, [&] { Key(Qt::Key_Delete); }},
        {"a drag", none, nullptr, [&] { Drag(On(text), On(text) + At(5, 0)); }},
        {"the inspector's X", text, nullptr, [&] { TypeIntoInspector(1, QStringLiteral("9")); }},
        {"the settings dialog", none, nullptr, [&] { DoubleClick(On(text)); }},
    };
    // What the dialogs of the items are answered.
    prompt.onExec = [&](QDialog& d) {
        // The file dialog picks the bitmap written above.
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            files->selectFile(pictureFile);
            d.accept();
        } else if (auto* fonts = qobject_cast<QFontDialog*>(&d)) {
            QFont f = fonts->currentFont();
            // Growing the font by 7 points makes the chosen font differ from the current one.
            f.setPointSize(f.pointSize() + 7);
            fonts->setCurrentFont(f);
            d.accept();
        } else if (auto* copies = d.findChild<QSpinBox*>(QStringLiteral("EditH"))) {
            copies->setValue(2);
            d.findChild<QAbstractButton*>(QStringLiteral("BtnOK"))->click();
        } else if (auto* lines = d.findChild<QPlainTextEdit*>(QStringLiteral("TxtEdit"))) {
            lines->setPlainText(QStringLiteral("WELCOME"));
            d.findChild<QAbstractButton*>(QStringLiteral("OkBtn"))->click();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Redrawing and saving each round keeps the cases independent of one another.
        DrawAndSave();
        const Bytes saved = Stored();
        if (c.selected)
            Select(c.selected);
        if (c.item)
            Trigger(c.item);
        else
            c.by();
        QApplication::processEvents();
        const Bytes edited = Stored();
        // Without a real change, the Modified check below would prove nothing.
        ASSERT_NE(edited, saved) << "the command changed nothing";
        EXPECT_EQ(Main()->Doc().Modified, 1);
        // The close asks; Cancel keeps the project open.
        prompt.shown.clear();
        // Cancel makes CloseProjectQuery return false after exactly one prompt, so the project
        // stays open for the save.
        prompt.answers = {Answer::Cancel};
        EXPECT_FALSE(Main()->CloseProjectQuery());
        EXPECT_EQ(prompt.shown.size(), 1u);
        prompt.answers.clear();
        ASSERT_EQ(TbSaveClick(Main()->ProjectHost()), 1);
        // The file read back must match the edited bytes, not the baseline.
        EXPECT_EQ(SavedScreen(), edited);
    }
    // Clears the handler, whose lambda captures locals of this test.
    prompt.onExec = nullptr;
}

TEST_F(ScreenEditsTest, WhatAUserMenuScreenOffersLeavesItAsItWasOrMarksIt)
{
    NewProject();
    Trigger("MmStartPg");
    Drive(Main()->Screens()->FirstPage());
    // Two objects, so the user-menu screen has something to select, move and delete.
    ASSERT_NE(DrawWith("TbStTxt", At(2, 2), At(30, 12)), nullptr);
    ASSERT_NE(DrawWith("TbRect", At(2, 30), At(30, 44)), nullptr);
    const Bytes screen = Stored();
    // Stops driving the start-up screen before the user-menu file is written.
    Drive(nullptr);
    const std::string path = UserMenuPath(Main()->Doc().AppDir, 0);
    // Creates the user-menu file's directory first, since the atomic write is given a path whose
    // parent may not exist yet.
    QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
    const Bytes file = UserMenuFileOf({screen});
    ASSERT_TRUE(WriteFileAtomic(path, std::string(file.begin(), file.end()), nullptr));
    // Cleared here, so any mark seen later comes from the gestures alone.
    MainDoc().Modified = 0;
    Trigger("LX041");
    QApplication::processEvents();
    // As the assertions check, the item puts the window into user-menu editing with exactly one
    // menu window.
    ASSERT_EQ(Main()->View().EditMode(), Editing::UserMenu);
    ASSERT_EQ(Main()->Screens()->MenuWindows().size(), 1u);
    auto* menu = dynamic_cast<TImagePage*>(Main()->Screens()->MenuWindows().front());
    Drive(menu);
    const auto stored = [&] {
        // Saves the menu page into the document's first image-page record before reading it, just
        // as Stored does for the start-up screen.
        menu->PgDataSave();
        return Main()->Doc().ImagePgDataList[0]->Data;
    };
    // The menu window must first hold exactly the screen written to the file.
    ASSERT_EQ(stored(), screen);
    TLxObj* first = menu->Data().ObjList[0];
    // 1 pixel inside the first object, so clicks and drags start on it.
    const QPoint on(first->Left + 1, first->Top + 1);
    const struct {
        const char* name;
        std::function<void()> command;
    } gestures[] = {
        {"a click", [&] { Click(on); }},
        {"an arrow key",
         [&] {
             Click(on);
             Key(Qt::Key_Right);
         }},
        {"Shift and an arrow key",
         [&] {
             Click(on);
             Key(Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"the Delete key",
         [&] {
             Click(on);
             Key(Qt::Key_Delete);
         }},
        {"Ctrl+X and Ctrl+V",
         [&] {
             Click(on);
             Key(Qt::Key_X, Qt::ControlModifier);
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"a drag", [&] { Drag(on, on + At(6, 3)); }},
        {"a double click", [&] { DoubleClick(on); }},
    };
    const auto unchangedOrMarked = [&] {
        // Equal bytes pass. Only a changed screen has to come with Modified set to 1.
        if (stored() != screen) {
            EXPECT_EQ(Main()->Doc().Modified, 1) << "changed but not marked";
        }
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.name);
        // Rejecting every dialog means the double click's dialog cannot change anything.
        prompt.onExec = [](QDialog& d) { d.reject(); };
        g.command();
        QApplication::processEvents();
        unchangedOrMarked();
    }
    // Whatever the window offers of the commands that change a start-up screen.
    for (const char* item : {"TbLeftSide", "TbHMid", "TbRightSide", "TbTopSide", "TbVMid", "TbBottomSide", "TbFontType",
                             "TbBmpRead", "TbTLine", "TbSideRight", "TbStepRight", "MmMovTop", "MmMovDn", "MmMultiCopy",
                             "MmDel", "MmCut", "MmPaste", "TbUndo", "TbRedo"}) {
        SCOPED_TRACE(item);
        // Reselects the object before each item, since the earlier items may have deleted or cut
        // it.
        Click(on);
        // Disabled items are skipped, so what is tested is only what the window really offers.
        if (Main()->Action(item)->isEnabled())
            Main()->Action(item)->trigger();
        QApplication::processEvents();
        unchangedOrMarked();
    }
    prompt.onExec = nullptr;
}

} // namespace
} // namespace kes::test
