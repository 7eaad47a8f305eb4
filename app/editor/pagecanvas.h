#pragma once
// The widget a page is drawn on. It turns Qt's mouse and key events into the page's handlers:
// a press over an object goes to that object (the topmost whose rectangle holds the point),
// which then keeps the mouse until every button is up; a press on empty page goes to the page.
// It asks the window it draws (TEditPage) only through kes::CanvasPage.
#include "objects/tlxobj.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

class QAction;

// Virtual-key codes of the keys the page handles.
enum : std::uint16_t { VK_TAB = 9, VK_RETURN = 13, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40 };

namespace kes {

// Shift state of an event: keys, the buttons held, and the double click.
TShiftState ShiftStateOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, bool doubleClick);
// The virtual-key code of a Qt key; 0 for keys the page does not know.
std::uint16_t VirtualKeyOf(int qtKey);

class DocOps;
class PageData;

// What the canvas needs of the window it draws and takes the pointer and the keys for.
class CanvasPage {
public:
    // The window holds live objects (a frozen window holds its picture alone: nothing to hit).
    virtual bool Live() const = 0;
    // What the window shows now.
    virtual QImage Rendered() const = 0;
    // The page's free area: a press that met no object and the gesture it starts (screen
    // pixels of the window), and the keys.
    virtual void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void FormMouseMove(TShiftState shift, int x, int y) = 0;
    virtual void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void FormKeyDown(std::uint16_t& key, TShiftState shift) = 0;
    virtual void FormKeyPress(char key) = 0;
    // The enabled popup item whose shortcut the key press is; null when there is none.
    virtual QAction* PopShortcut(const QKeyEvent& key) const = 0;
    // The window's popup menu at a point of the screen (none while a transfer runs).
    virtual void ShowPopup(QPoint globalPos) = 0;
    // What changes the project: whatever one event of the user's changes is told once, when
    // the event is handled whole.
    virtual DocOps& Ops() = 0;

protected:
    ~CanvasPage() = default;
};

class PageCanvas : public QWidget {
public:
    // data: the window's objects, hit in their paint order.
    PageCanvas(CanvasPage& page, const PageData& data);

    // The topmost object whose rectangle holds (x, y), or null.
    TLxObj* ObjectAt(int x, int y) const;
    // The object that has the mouse, or null.
    TLxObj* Captured() const { return captured_; }
    // Objects are about to be freed: nothing keeps a pointer to one.
    void ForgetObjects();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Press(QMouseEvent* event, bool doubleClick);
    bool Holds(const TLxObj* obj) const;

    CanvasPage& page_;
    const PageData& data_;
    TLxObj* captured_ = nullptr;
    bool pageCaptured_ = false;
};

} // namespace kes
