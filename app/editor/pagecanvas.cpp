/*
 * Turns Qt's mouse and key events on the page widget into calls on the page and its objects. A
 * press picks the gesture's owner: the topmost object under the point, or the page when none is
 * hit. Moves and releases go to that owner until no button is held, and a move with no owner goes
 * to whatever lies under the pointer. Each event handler holds a DocOps batch, so what one event
 * changes is told once. Moves and releases check the captured object against the page's list, and
 * ForgetObjects drops it before objects are freed.
 */
#include "app/editor/pagecanvas.h"

#include "app/project/docops.h"
#include "app/project/pagedata.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kes {

// Each modifier and button sets its own bit; Shift held with the left button gives ssShift |
// ssLeft.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick)
{
    TShiftState s = 0;
    if (mods & Qt::ShiftModifier)
        s |= ssShift;
    if (mods & Qt::AltModifier)
        s |= ssAlt;
    if (mods & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    if (doubleClick)
        s |= ssDouble;
    return s;
}

// Return and keypad Enter both give VK_RETURN; any key not listed gives 0, which keyPressEvent
// reads as unknown.
std::uint16_t VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        return 0;
    }
}

namespace {

// Any button that is not right or middle, extra buttons included, counts as left.
TMouseButton ButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

PageCanvas::PageCanvas(CanvasPage& page, const PageData& data) : page_(page), data_(data)
{
    // Tracking delivers moves with no button held, so an object under the pointer gets them too.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background first, since paintEvent draws the rendered page over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TLxObj* PageCanvas::ObjectAt(int x, int y) const
{
    if (!page_.Live())
        return nullptr;
    // Walked from the back: the object painted last lies on top and wins where rectangles overlap.
    // The right and bottom edges are outside, so x == Left + Width misses.
    for (auto it = data_.ObjList.rbegin(); it != data_.ObjList.rend(); ++it) {
        const TLxObj* o = *it;
        if (x >= o->Left && x < o->Left + o->Width && y >= o->Top && y < o->Top + o->Height)
            return *it;
    }
    return nullptr;
}

bool PageCanvas::Holds(const TLxObj* obj) const
{
    return obj && std::find(data_.ObjList.begin(), data_.ObjList.end(), obj) != data_.ObjList.end();
}

void PageCanvas::ForgetObjects()
{
    // Only an object's capture is dropped here; a gesture owned by the page goes on.
    if (captured_) {
        captured_ = nullptr;
        // The rest of the gesture belongs to nobody.
        pageCaptured_ = false;
    }
}

void PageCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, page_.Rendered());
}

void PageCanvas::Press(QMouseEvent* e, bool doubleClick)
{
    const DocOps::Batch gesture(page_.Ops());
    const QPoint at = e->position().toPoint();
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons(), doubleClick);
    const TMouseButton button = ButtonOf(e->button());
    // The owner is chosen only by the first press of a gesture; a second button pressed meanwhile
    // goes to the same owner.
    if (!captured_ && !pageCaptured_) {
        captured_ = ObjectAt(at.x(), at.y());
        pageCaptured_ = captured_ == nullptr;
    }
    if (TLxObj* obj = captured_) {
        if (obj->OnMouseDown)
            obj->OnMouseDown(obj, button, shift, at.x() - obj->Left, at.y() - obj->Top);
        // The object must still be in the page's list after OnMouseDown ran before it is
        // double-clicked.
        if (doubleClick && Holds(obj) && obj->OnDblClick) {
            obj->OnDblClick(obj);
            // The settings dialog it opened took the button's release; without it the object
            // would keep the gesture and its outline, and take the next click anywhere.
            if (!(QGuiApplication::mouseButtons() & e->button())) {
                // Its buttons are Qt::NoButton, so the release handler ends the capture as a real
                // last release would.
                QMouseEvent release(QEvent::MouseButtonRelease, e->position(), e->globalPosition(), e->button(),
                                    Qt::NoButton, e->modifiers());
                mouseReleaseEvent(&release);
            }
        }
    } else if (pageCaptured_) {
        page_.FormMouseDown(button, shift, at.x(), at.y());
    }
    e->accept();
}

void PageCanvas::mousePressEvent(QMouseEvent* e) { Press(e, false); }

void PageCanvas::mouseDoubleClickEvent(QMouseEvent* e) { Press(e, true); }

void PageCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const DocOps::Batch gesture(page_.Ops());
    const QPoint at = e->position().toPoint();
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons(), false);
    // An object that left the list loses the mouse; the move then goes to whatever lies under the
    // pointer.
    if (captured_ && !Holds(captured_))
        captured_ = nullptr;
    TLxObj* obj = captured_ ? captured_ : (pageCaptured_ ? nullptr : ObjectAt(at.x(), at.y()));
    if (obj) {
        if (obj->OnMouseMove)
            obj->OnMouseMove(obj, shift, at.x() - obj->Left, at.y() - obj->Top);
    } else {
        page_.FormMouseMove(shift, at.x(), at.y());
    }
    e->accept();
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const DocOps::Batch gesture(page_.Ops());
    const QPoint at = e->position().toPoint();
    const TShiftState shift = ShiftStateOf(e->modifiers(), e->buttons(), false);
    const TMouseButton button = ButtonOf(e->button());
    if (captured_ && !Holds(captured_))
        captured_ = nullptr;
    if (TLxObj* obj = captured_) {
        if (obj->OnMouseUp)
            obj->OnMouseUp(obj, button, shift, at.x() - obj->Left, at.y() - obj->Top);
    } else if (pageCaptured_) {
        page_.FormMouseUp(button, shift, at.x(), at.y());
    }
    // Releasing one of two held buttons keeps the owner; only the last release ends the gesture.
    if (e->buttons() == Qt::NoButton) {
        captured_ = nullptr;
        pageCaptured_ = false;
    }
    e->accept();
}

bool PageCanvas::event(QEvent* e)
{
    // The page popup's shortcuts belong to the page that has the keys: claimed before the
    // main window's items with the same keys are looked at.
    if (e->type() == QEvent::ShortcutOverride && page_.PopShortcut(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

void PageCanvas::keyPressEvent(QKeyEvent* e)
{
    const DocOps::Batch gesture(page_.Ops());
    if (QAction* item = page_.PopShortcut(*e)) {
        item->trigger();
        e->accept();
        return;
    }
    std::uint16_t key = VirtualKeyOf(e->key());
    // The full stop has no virtual-key code here and reaches the page as a character instead.
    if (key == 0 && e->text() == QStringLiteral(".")) {
        page_.FormKeyPress('.');
        e->accept();
        return;
    }
    if (key == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    page_.FormKeyDown(key, ShiftStateOf(e->modifiers(), Qt::NoButton, false));
    e->accept();
}

void PageCanvas::contextMenuEvent(QContextMenuEvent* e) { page_.ShowPopup(e->globalPos()); }

} // namespace kes
