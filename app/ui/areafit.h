#pragma once
// The main window's workspace (its MDI area) and the windows in it: the page windows open,
// cascade and tile inside what the workspace shows, so that no title bar or close button lies
// past its edge or under its scroll bars.
#include <QRect>
#include <QSize>

#include <vector>

class QMdiArea;

namespace kes {

// The rectangles of count windows tiled in room: side by side in columns, else one above the
// other in rows. Windows that would be narrower (lower) than least wrap into more rows
// (columns); past what room holds at least, windows share the places in turn.
std::vector<QRect> TileRects(QSize room, int count, QSize least, bool sideBySide);
// The rectangles of windows of these sizes cascaded in room, each step lower and further right
// than the one before and no larger than the room it has from there; the cascade starts again
// at the corner where the next would have less room than least.
std::vector<QRect> CascadeRects(QSize room, const std::vector<QSize>& sizes, int step, QSize least);

// The room the workspace has for windows placed in it: its inside without scroll bars (which
// windows inside it do not need), less the row of minimised windows when there are any.
QSize ArrangeRoom(const QMdiArea& area);
// Tiles (sideBySide: in columns) or cascades the workspace's shown windows, minimised ones
// left as they are, inside ArrangeRoom.
void TileWindows(QMdiArea& area, bool sideBySide);
void CascadeWindows(QMdiArea& area);

} // namespace kes
