/*
 * Drives a page window by sending Qt mouse events straight to the driven window's canvas and key
 * clicks through QTest. Send builds every mouse event; Press, Move and Release fix its buttons,
 * and Click, DoubleClick and Drag combine them. DrawChosen counts objects before and after
 * drawing, and DeleteObjs goes through the page's own delete command. Free helpers check an
 * object's grid alignment and placement.
 */
#include "pagedriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <sstream>

namespace kes::test {

void PageDriver::Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers mods)
{
    QWidget* w = Canvas();
    // The global position is mapped from the canvas, so handlers that read either position agree.
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, mods);
    QApplication::sendEvent(w, &e);
}

void PageDriver::Press(QPoint p, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    // A press holds the button it presses; a release holds none.
    Send(QEvent::MouseButtonPress, p, button, button, mods);
}

void PageDriver::Move(QPoint p, Qt::MouseButtons held, Qt::KeyboardModifiers mods)
{
    Send(QEvent::MouseMove, p, Qt::NoButton, held, mods);
}

void PageDriver::Release(QPoint p, Qt::KeyboardModifiers mods, Qt::MouseButton button)
{
    Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton, mods);
}

void PageDriver::DeleteObjs(const TObjList& objs)
{
    if (objs.empty())
        return;
    PageData& data = Driven().Data();
    // The old selection is cleared first, so only objs stay selected.
    for (TLxObj* obj : data.SelList)
        obj->SetSelected(false);
    data.SelList = objs;
    for (TLxObj* obj : objs)
        obj->SetSelected(true);
    data.CurObj = objs.empty() ? nullptr : objs.back();
    // The page's delete command removes the selection as the Delete menu item does.
    Driven().PopDelClick();
}

void PageDriver::Click(QPoint p, Qt::KeyboardModifiers mods)
{
    Press(p, mods);
    Release(p, mods);
}

void PageDriver::DoubleClick(QPoint p)
{
    // Press, release, double-click, release is the order Qt delivers a real double click in.
    Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

void PageDriver::Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods)
{
    Press(from, mods);
    // One move stops at the midpoint: a drag from (10,10) to (30,50) passes (20,30).
    Move((from + to) / 2, Qt::LeftButton, mods);
    Move(to, Qt::LeftButton, mods);
    Release(to, mods);
}

void PageDriver::Key(int qtKey, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(Canvas(), static_cast<Qt::Key>(qtKey), mods);
}

TLxObj* PageDriver::DrawChosen(QPoint from, QPoint to, bool polyline)
{
    const std::size_t before = Driven().Data().ObjList.size();
    if (polyline) {
        Click(from);
        // Between points the pointer moves with no button held, then the double click ends the
        // polyline.
        Move(to, Qt::NoButton);
        DoubleClick(to);
    } else {
        Drag(from, to);
    }
    // Exactly one new object counts as drawn; anything else returns null.
    if (Driven().Data().ObjList.size() != before + 1)
        return nullptr;
    return Driven().Data().ObjList.back();
}

std::string PageDriver::ObjectsText() const
{
    std::ostringstream out;
    for (const TLxObj* o : Driven().Data().ObjList)
        out << o->ObjType << "@" << o->Left << "," << o->Top << " " << o->Width << "x" << o->Height << ";";
    return out.str();
}

bool OnWholePanelPixels(const TLxObj& o, int sx, int sy)
{
    // With sx 8, a Left of 24 passes but a Left of 20 fails.
    return o.Left % sx == 0 && o.Top % sy == 0 && o.Width % sx == 0 && o.Height % sy == 0;
}

bool InsidePage(const TLxObj& o, const TEditPage& p)
{
    return o.Left >= 0 && o.Top >= 0 && o.Left + o.Width <= p.ClientWidth() && o.Top + o.Height <= p.ClientHeight();
}

} // namespace kes::test
