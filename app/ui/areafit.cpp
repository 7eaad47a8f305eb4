/*
 * Arranges the workspace's subwindows in two steps. TileRects and CascadeRects are pure functions
 * of a room size and take no widget. TileWindows and CascadeWindows collect the visible windows
 * that are not minimised, restore each to its normal state, measure the room with ArrangeRoom and
 * the least size with LeastOf, and then give the rectangles to the windows in list order.
 * Restoring must come before measuring, so that sizes are read from normal windows.
 */
#include "app/ui/areafit.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace kes {
namespace {

// Keeps the area's list order, which is the order the rectangles are handed out in.
QList<QMdiSubWindow*> ShownWindows(const QMdiArea& area, bool minimised)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area.subWindowList())
        if (w->isVisible() && w->isMinimized() == minimised)
            windows.append(w);
    return windows;
}

// The least size each of windows can take.
QSize LeastOf(const QList<QMdiSubWindow*>& windows)
{
    // Starting at 1 by 1 keeps the later divisors in TileRects above zero, even for windows that
    // have no minimum.
    QSize least(1, 1);
    for (const QMdiSubWindow* w : windows)
        least = least.expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize());
    return least;
}

} // namespace

std::vector<QRect> TileRects(QSize room, int count, QSize least, bool sideBySide)
{
    std::vector<QRect> rects;
    // A zero or negative count, or an empty room, gives no rectangles, so the callers move
    // nothing.
    if (count <= 0 || room.isEmpty())
        return rects;
    // "Along" is the way the windows line up, "across" the way the lines stack.
    const int along = sideBySide ? room.width() : room.height();
    const int across = sideBySide ? room.height() : room.width();
    const int alongLeast = std::max(1, sideBySide ? least.width() : least.height());
    const int acrossLeast = std::max(1, sideBySide ? least.height() : least.width());
    // Example: room 1000x600 side by side, least 300x200, count 5: perLineMost 3, linesMost 3,
    // lines min(2,3)=2, places 5, perLine 3.
    const int perLineMost = std::max(1, along / alongLeast);
    const int linesMost = std::max(1, across / acrossLeast);
    const int lines = std::min((count + perLineMost - 1) / perLineMost, linesMost);
    const int places = std::min(count, lines * perLineMost);
    const int perLine = (places + lines - 1) / lines;
    for (int i = 0; i < count; ++i) {
        // When count exceeds places, i wraps around, so later windows get the same rectangles as
        // earlier ones and lie on top of them.
        const int place = i % places;
        const int line = place / perLine;
        const int inLine = std::min(perLine, places - line * perLine);
        const int at = place % perLine;
        // Multiplying before dividing means neighbouring rectangles share their edge with no gap,
        // and the last one ends exactly at along.
        const int a0 = along * at / inLine;
        const int a1 = along * (at + 1) / inLine;
        const int c0 = across * line / lines;
        const int c1 = across * (line + 1) / lines;
        rects.push_back(sideBySide ? QRect(a0, c0, a1 - a0, c1 - c0) : QRect(c0, a0, c1 - c0, a1 - a0));
    }
    return rects;
}

std::vector<QRect> CascadeRects(QSize room, const std::vector<QSize>& sizes, int step, QSize least)
{
    std::vector<QRect> rects;
    step = std::max(step, 1);
    // Offsets the cascade takes before it starts again at the corner.
    const int steps =
        std::max(1, std::min((room.width() - least.width()) / step, (room.height() - least.height()) / step) + 1);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int offset = static_cast<int>(i % static_cast<std::size_t>(steps)) * step;
        // Each size is cut down to the room left right of and below its offset, and kept at least
        // 1 by 1.
        const QSize size = sizes[i].boundedTo(room - QSize(offset, offset)).expandedTo(QSize(1, 1));
        rects.emplace_back(QPoint(offset, offset), size);
    }
    return rects;
}

QSize ArrangeRoom(const QMdiArea& area)
{
    QSize room = area.contentsRect().size();
    const QList<QMdiSubWindow*> icons = ShownWindows(area, true);
    // The first minimised window's height is taken off the bottom once, however many windows are
    // minimised.
    if (!icons.isEmpty())
        room.rheight() -= icons.front()->height();
    return room;
}

void TileWindows(QMdiArea& area, bool sideBySide)
{
    const QList<QMdiSubWindow*> windows = ShownWindows(area, false);
    // Restored first, so that a maximised window gives up its state and LeastOf and size() read it
    // as a normal window.
    for (QMdiSubWindow* w : windows)
        w->showNormal();
    const std::vector<QRect> rects =
        TileRects(ArrangeRoom(area), static_cast<int>(windows.size()), LeastOf(windows), sideBySide);
    for (std::size_t i = 0; i < rects.size(); ++i)
        windows[static_cast<qsizetype>(i)]->setGeometry(rects[i]);
}

void CascadeWindows(QMdiArea& area)
{
    const QList<QMdiSubWindow*> windows = ShownWindows(area, false);
    std::vector<QSize> sizes;
    for (QMdiSubWindow* w : windows) {
        w->showNormal();
        sizes.push_back(w->size());
    }
    // Each step is one title bar high, so each window's title shows below the one before it.
    const int step = area.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const std::vector<QRect> rects = CascadeRects(ArrangeRoom(area), sizes, step, LeastOf(windows));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        QMdiSubWindow* w = windows[static_cast<qsizetype>(i)];
        w->setGeometry(rects[i]);
        // Raised in order, so the last window ends up in front.
        w->raise();
    }
}

} // namespace kes
