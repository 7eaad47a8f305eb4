// Mouse and key editing on a page: drawing new objects with the drawing tools (a box drag, or
// the clicked points of a polyline ending with a double click), selecting by click, Shift+click
// and rubber band, moving and resizing through outlines that the objects take on release,
// arrow-key nudging, the status bar read-out and the double click that opens an object's
// settings dialog. Every position is snapped down to a whole panel pixel first.
#include "app/editor/teditpage.h"

#include "app/dialogs/objdialogs.h"
#include "app/editor/kindtools.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pagehost.h"
#include "app/inspector/tdlgprop.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"
#include "objects/objkind.h"
#include "objects/tgeom.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>

namespace {

// Passed to RoomFor before a drawn object or a finished polyline is placed; the check runs ahead
// of UndoPush, so a refusal leaves the history untouched.
constexpr int kNewObjBytes = 255; // room a new object may take in the panel memory
// With the figure tool, this sub type makes presses collect polyline points rather than start a
// box drag, and FormMouseUp places nothing for it.
constexpr int kPolylineSubType = 11;

// An object whose kind has no facts counts as free to take any width and height.
bool KeepsSquare(const TLxObj& obj)
{
    const kes::ObjKindFacts* facts = kes::KindFactsOf(obj);
    return facts && facts->KeepsSquare;
}

// Maps the handle-zone cursor to a Qt cursor shape; Default, and any value not listed, gives the
// arrow.
Qt::CursorShape ShapeOf(kes::EdgeCursor c)
{
    switch (c) {
    case kes::EdgeCursor::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case kes::EdgeCursor::SizeNESW:
        return Qt::SizeBDiagCursor;
    case kes::EdgeCursor::SizeWE:
        return Qt::SizeHorCursor;
    case kes::EdgeCursor::SizeNS:
        return Qt::SizeVerCursor;
    case kes::EdgeCursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

void TEditPage::SetPageCursor(Qt::CursorShape shape) { canvas_->setCursor(shape); }

// The band is drawn by the canvas repaint, which reads bandShown_; FormMouseUp also takes
// bandShown_ as the sign that a left-button gesture began on the page.
void TEditPage::DrawRubberBand()
{
    bandShown_ = true;
    canvas_->update();
}

void TEditPage::EraseRubberBand()
{
    bandShown_ = false;
    canvas_->update();
}

// outlined_ is a set, so outlining an object twice keeps one entry and one erase removes it.
void TEditPage::DrawObjOutline(TLxObj* obj)
{
    outlined_.insert(obj);
    canvas_->update();
}

void TEditPage::EraseObjOutline(TLxObj* obj)
{
    outlined_.erase(obj);
    canvas_->update();
}

// Outlines every selected object, which is what a group move drags.
void TEditPage::ShowSelectedOutlines()
{
    for (TLxObj* obj : Data().SelList)
        DrawObjOutline(obj);
}

void TEditPage::SelectInRubberBand() { kes::SelectInRubberBand(Data(), BandCorners); }

// Clears each object's own flag as well as the list; CurObj is left as it is.
void TEditPage::DeselectAll()
{
    for (TLxObj* obj : Data().SelList)
        obj->SetSelected(false);
    Data().SelList.clear();
}

// Applies a pending inspector text edit only when the inspector shows the current object, before
// the click changes which object is current.
void TEditPage::CommitInspector()
{
    if (host_.Inspector() && host_.View().ObjInspectorOn && host_.Inspector()->ShownObj &&
        host_.Inspector()->ShownObj == Data().CurObj)
        host_.Inspector()->EdtTxtExit();
}

void TEditPage::TakeFocus()
{
    // The tool windows are docks of the main window: the page simply takes the focus.
    if (!canvas_->hasFocus())
        canvas_->setFocus(Qt::MouseFocusReason);
}

// Shows grid units, not pixels: x 37 with a step X of 4 reads as 9, by integer division.
void TEditPage::ShowPointer(int x, int y)
{
    host_.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(x / Step().X()).arg(y / Step().Y()));
}

// Null is ignored. Each value is divided by ObjSize and then by the grid size, all raised to at
// least 1 so none divides by zero: Left 48, ObjSize 2, GridWidth 3 gives 8.
void TEditPage::ShowObjStatus(const TLxObj* obj)
{
    if (!obj)
        return;
    const int z = std::max(obj->ObjSize, 1);
    const int gw = std::max(Data().GridWidth, 1);
    const int gh = std::max(Data().GridHeight, 1);
    // The object has no status text of its own; the read-out starts at the bounds.
    host_.SetStatusText(1, QStringLiteral(" (%1,%2) [W=%3,H=%4] ")
                               .arg(obj->Left / z / gw)
                               .arg(obj->Top / z / gh)
                               .arg(obj->Width / z / gw)
                               .arg(obj->Height / z / gh));
}

// With several objects selected the read-out follows the last one added.
void TEditPage::ShowSelectionStatus()
{
    if (Data().SelList.empty())
        host_.SetStatusText(1, QString());
    else
        ShowObjStatus(Data().SelList.back());
}

// CurPt comes from UpPt, the release point. Line pattern 2 means dotted and any other value solid;
// ObjMouseDown maps a pen back the same way.
kes::DrawState TEditPage::DrawStateNow() const
{
    kes::DrawState d;
    d.ToolSubType = static_cast<std::uint32_t>(toolSubType_);
    d.DownPt = DownPt;
    d.CurPt = UpPt;
    d.PenWidth = host_.LineWidth();
    d.PenStyle = host_.LinePattern() == 2 ? psDot : psSolid;
    return d;
}

// ---- The page area

void TEditPage::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Runs before the busy check, so even a refused press enters edit mode.
    EnterEditMode();
    // While the link is busy, right clicks open no context menu and the press does nothing else.
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // The tool is saved here and written back at 375, so the calls in between cannot change which
    // tool this press uses.
    const std::int16_t kind = toolKind_;
    const std::int32_t subType = toolSubType_;
    CommitInspector();
    TakeFocus();
    // A press on the bare page leaves no object current.
    Data().CurObj = nullptr;
    MakeCurrent();
    Cmds().SetItemEnabled("TbMemo", false);
    Cmds().SetItemEnabled("TbMemo_Lab", false);
    DragPending = 0;
    outlined_.clear();
    // Returns before DownPt is set, so a right press never starts a band or a drawn object.
    if (button == mbRight) {
        // A right click ends drawing and drops the clicked points of a polyline.
        if (polyPtCount_ > 0)
            PolyPointsCancel();
        return;
    }

    // Clears the suppression, so the following move and release are handled again.
    mouseSuppressed_ = 0;
    if (!Data().SelList.empty()) {
        DeselectAll();
        Cmds().SetItemChecked("TbText", false);
        Cmds().SetItemChecked("TbBmp", false);
        host_.SetObjEditTools(false);
    }
    // Index -1 leaves the state box showing no entry.
    if (auto* box = qobject_cast<QComboBox*>(Cmds().ToolWidget("TbState_Box")))
        box->setCurrentIndex(-1);
    for (const char* n : {"TbState_Box", "TbState_Lab", "TbState_UD", "TbFont_Box", "TbFont_Lab"})
        Cmds().SetItemEnabled(n, false);

    // Snapped down to a whole step, like every other position in these handlers.
    DownPt = kes::SnapPoint(TPoint{x, y}, Step());
    toolKind_ = kind;
    toolSubType_ = subType;
    // Each left press adds a vertex and moves the rubber segment's start to it. A double click
    // finishes the polyline with its own point as the last vertex, and a right-shift state drops
    // the points and returns to the pointer tool.
    if (EditsObjects() && FigureTool() && toolSubType_ == kPolylineSubType) {
        // The point list has room for a fixed number of points; further clicks add none.
        if (polyPtCount_ < kMaxPolyPts)
            PolyPts[static_cast<std::size_t>(polyPtCount_++)] = DownPt;
        PolyLastPt = DownPt;
        if (shift & ssDouble) {
            FinishPolyline();
        } else if (shift & ssRight) {
            PolyPointsCancel();
            host_.PointerTool();
        }
        canvas_->update();
        EditStateRefresh();
        return;
    }
    // The band starts as a rectangle of no size, with all four corners at the press point.
    if (shift & ssLeft) {
        BandCorners.fill(DownPt);
        DrawRubberBand();
    }
    EditStateRefresh();
}

void TEditPage::FormMouseMove(TShiftState shift, int x, int y)
{
    if (LinkBusy())
        return;
    if (!IsActiveChild()) {
        SetPageCursor(Qt::ArrowCursor);
        return;
    }
    if (mouseSuppressed_)
        return;
    const TPoint p = kes::SnapPoint(TPoint{x, y}, Step());
    ShowPointer(p.x, p.y);
    // The figure tool with sub type 0 acts as the pointer, so it shows no cross.
    const bool drawing = toolKind_ != 0 && !(FigureTool() && toolSubType_ == 0);
    SetPageCursor(EditsObjects() && drawing ? Qt::CrossCursor : Qt::ArrowCursor);
    // The last polyline segment follows the pointer until the next press.
    if (FigureTool() && toolSubType_ == kPolylineSubType && polyPtCount_ > 0) {
        PolyLastPt = p;
        canvas_->update();
    } else if ((shift & ssLeft) && Data().SelList.empty() && bandShown_) {
        const TPoint c0 = BandCorners[0];
        BandCorners[1] = TPoint{p.x, c0.y};
        BandCorners[2] = p;
        BandCorners[3] = TPoint{c0.x, p.y};
        canvas_->update();
    }
    if (Data().SelList.empty())
        host_.SetStatusText(1, QString());
}

void TEditPage::FormMouseUp(TMouseButton, TShiftState, int x, int y)
{
    if (LinkBusy() || !IsActiveChild())
        return;
    // A suppressed gesture swallows exactly one release and then clears the flag.
    if (mouseSuppressed_) {
        mouseSuppressed_ = 0;
        return;
    }
    SetPageCursor(Qt::ArrowCursor);
    outlined_.clear();
    // Only a left-button gesture on the page (which showed the band) selects or draws.
    const bool gesture = bandShown_;
    const bool pointer = toolKind_ == 0 || (FigureTool() && toolSubType_ == 0);
    if (pointer) {
        if (Data().SelList.empty() && gesture) {
            EraseRubberBand();
            SelectInRubberBand();
        }
    } else {
        const TPoint p = kes::SnapPoint(TPoint{x, y}, Step());
        // The release point is held inside the client area, so a drag that leaves the page ends on
        // its edge.
        UpPt = TPoint{std::clamp(p.x, 0, ClientWidth()), std::clamp(p.y, 0, ClientHeight())};
        // The press point is the origin if the release lies beyond it on either axis: press
        // (40,40) with release (50,10) keeps (40,40), while release (10,10) gives origin (10,10).
        const bool afterDown = UpPt.x > DownPt.x || UpPt.y > DownPt.y;
        const TPoint origin = afterDown ? DownPt : UpPt;
        EraseRubberBand();
        // A polyline is placed by FinishPolyline on a double click, never here.
        if (gesture && toolSubType_ != kPolylineSubType)
            PlaceDrawnObject(origin);
    }
    MakeCurrent();
    canvas_->update();
    EditStateRefresh();
}

void TEditPage::PlaceDrawnObject(TPoint origin)
{
    // A screen that is only looked at takes no object. The memory check comes first, so a
    // refused object leaves no undo step behind.
    const std::optional<kes::ObjKind> kind = kes::KindOfCode(toolKind_);
    // Refuses a window that does not edit objects, an unknown kind code, a kind this window does
    // not make, or too little room.
    if (!EditsObjects() || !kind || !MakesKind(*kind) || !RoomFor(kNewObjBytes, false))
        return;
    // Counting steps first means only a step that UndoPush really added is dropped when placement
    // fails.
    const std::size_t steps = history_.UndoList().size();
    history_.UndoPush();
    kes::PageEnv env = Env();
    TLxObj* obj =
        kes::PlaceNewObj(Data(), env, *kind, origin.x, origin.y, DrawStateNow(), ClientWidth(), ClientHeight());
    if (!obj) {
        if (history_.UndoList().size() > steps)
            history_.DropLastStep();
        return;
    }
    const int dx = std::abs(UpPt.x - DownPt.x);
    const int dy = std::abs(UpPt.y - DownPt.y);
    // A figure keeps the size PlaceNewObj gave it and is only repainted.
    if (kes::IsFigure(*obj)) {
        obj->BmpRePaint();
    } else if ((obj->SizeSetsPicture || KeepsSquare(*obj)) && dx >= Data().Zoom && dy >= Data().Zoom) {
        // Picture pixels: a drag of 60 by 40 at zoom 4 gives 15 by 10.
        int pw = dx / Data().Zoom;
        int ph = dy / Data().Zoom;
        if (KeepsSquare(*obj)) {
            const int side = std::min(pw, ph);
            pw = side;
            // A square takes the smaller side and scales its height by the grid ratio: a side of
            // 10 with a 2 by 3 grid gives a height of 15.
            ph = side * Data().GridHeight / Data().GridWidth;
            // Placing it moved it in by its default size, larger than the square drawn.
            obj->Left = origin.x;
            obj->Top = origin.y;
        } else {
            obj->Left = std::min(UpPt.x, DownPt.x);
            obj->Top = std::min(UpPt.y, DownPt.y);
        }
        // Neither side is less than four grid cells.
        pw = std::max(pw, 4 * Data().GridWidth);
        ph = std::max(ph, 4 * Data().GridHeight);
        obj->Picture.SetSize(pw, ph);
        obj->SetWidth(pw * Data().Zoom);
        obj->SetHeight(ph * Data().Zoom);
        obj->Width = pw * Data().Zoom;
        obj->Height = ph * Data().Zoom;
        // A square kept from the press point may reach past the page: it moves back in.
        obj->Left = std::max(0, std::min(obj->Left, ClientWidth() - obj->Width));
        obj->Top = std::max(0, std::min(obj->Top, ClientHeight() - obj->Height));
        obj->RecordSelRgn();
        obj->BmpRePaint();
    }
    // The new object becomes the selection; the press before it already cleared the old one.
    obj->SetSelected(true);
    Data().SelList.push_back(obj);
}

void TEditPage::FinishPolyline()
{
    // Checked before the undo step, as in PlaceDrawnObject.
    if (!RoomFor(kNewObjBytes, true))
        return;
    const std::size_t steps = history_.UndoList().size();
    history_.UndoPush();
    kes::PageEnv env = Env();
    kes::DrawState draw = DrawStateNow();
    // Copies only the points collected so far.
    draw.PolyPts.assign(PolyPts.begin(), PolyPts.begin() + polyPtCount_);
    draw.CurPt = DownPt;
    TLxObj* obj =
        kes::PlaceNewObj(Data(), env, kes::FigureKind(), DownPt.x, DownPt.y, draw, ClientWidth(), ClientHeight());
    // Polyline mode and its points end before the result is checked, so a failed placement also
    // drops the points.
    toolSubType_ = 0;
    polyPtCount_ = 0;
    if (!obj) {
        if (history_.UndoList().size() > steps)
            history_.DropLastStep();
        return;
    }
    obj->SetSelected(true);
    Data().SelList.push_back(obj);
    obj->BmpRePaint();
}

void TEditPage::PolyPointsCancel()
{
    // Does nothing unless a window that edits objects is in polyline mode; otherwise the points
    // are left in place.
    if (!EditsObjects() || !FigureTool() || toolSubType_ != kPolylineSubType)
        return;
    PolyPts.fill(TPoint{});
    PolyLastPt = TPoint{};
    polyPtCount_ = 0;
    canvas_->update();
}

// ---- The objects

void TEditPage::ObjMouseDown(TLxObj* obj, TMouseButton button, TShiftState shift, int x, int y)
{
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    CommitInspector();
    // A left press on an object other than the current one makes it current and drops any polyline
    // points.
    if (button == mbLeft && obj != Data().CurObj) {
        PolyPointsCancel();
        Data().CurObj = obj;
    }
    // A drawing tool that is still chosen falls back to the pointer.
    if (toolKind_ != 0 || toolSubType_ != 0) {
        // Clicking an object always ends drawing.
        Cmds().SetItemChecked("tbPointTo", true);
        SetPageCursor(Qt::ArrowCursor);
        toolKind_ = 0;
        toolSubType_ = 0;
        host_.PointerTool();
    }
    const TPoint p = kes::SnapPoint(TPoint{x, y}, Step());
    // While a drag is pending the press only redraws the selection outlines.
    if (DragPending) {
        ShowSelectedOutlines();
        return;
    }
    // A double click only outlines the object; ObjDblClick does the rest.
    if (shift & ssDouble) {
        DrawObjOutline(obj);
        return;
    }
    // Sets the drag anchor and clears dragMoved_, so a click that then moves nothing records no
    // undo step.
    const auto remember = [&] {
        anchor_ = p;
        dragMoved_ = false;
    };
    // Shift with the left button adds the object to the selection and removes nothing.
    if (shift & ssShift) {
        if (button == mbLeft) {
            remember();
            if (std::find(Data().SelList.begin(), Data().SelList.end(), obj) == Data().SelList.end())
                Data().SelList.push_back(obj);
            obj->SetSelected(true);
        }
    } else if (shift & (ssLeft | ssAlt)) {
        // Pressing an unselected object replaces the selection; pressing a selected one keeps the
        // whole group so that it can be dragged together.
        if (!obj->Selected) {
            DeselectAll();
            Data().SelList.push_back(obj);
        } else if (std::find(Data().SelList.begin(), Data().SelList.end(), obj) == Data().SelList.end()) {
            Data().SelList.push_back(obj);
        }
        // Collects every object whose bounds strictly overlap this one, itself included; objects
        // that only touch edges are left out. FinishObjDrag repaints them.
        OverlapList.clear();
        for (TLxObj* o : Data().ObjList)
            if (o->Left < obj->Left + obj->Width && obj->Left < o->Left + o->Width && o->Top < obj->Top + obj->Height &&
                obj->Top < o->Top + o->Height)
                OverlapList.push_back(o);
        obj->SetSelected(true);
        remember();
        // A window that does not edit objects always gets Default here, and so never starts a
        // resize.
        const kes::EdgeCursor cursor = EditsObjects() ? kes::HandleZoneCursor(p.x, p.y, obj->Width, obj->Height, Step())
                                                      : kes::EdgeCursor::Default;
        // A nonzero mode resizes only this object, so only its outline is shown; zero moves the
        // whole selection.
        ResizeMode = kes::ResizeModeFor(cursor, p.x, p.y, Step());
        if (ResizeMode != 0)
            DrawObjOutline(obj);
        else
            ShowSelectedOutlines();
    } else if (shift & ssRight) {
        ShowSelectedOutlines();
    } else {
        DeselectAll();
        Data().SelList.push_back(obj);
        obj->SetSelected(true);
    }
    if (Data().SelList.size() == 1) {
        TLxObj* one = Data().SelList.front();
        ObjToolbarRefresh(one);
        ObjFontBoxRefresh(one);
        ShowObjStatus(one);
        const QWidget* geomTools = Cmds().ToolWidget("GeomToolBar");
        // With the line tools visible, a selected figure's pen is copied to them, using the same
        // dotted-to-2 mapping as DrawStateNow.
        if (kes::IsFigure(*one) && geomTools && geomTools->isVisible()) {
            const TPen& pen = one->Picture.Canvas()->Pen;
            host_.TakeLineStyle(pen.Width, pen.Style == psDot ? 2 : 0);
        }
    }
    EditStateRefresh();
}

void TEditPage::ObjMouseMove(TLxObj* obj, TShiftState shift, int x, int y)
{
    if (LinkBusy())
        return;
    if (!IsActiveChild()) {
        SetPageCursor(Qt::ArrowCursor);
        return;
    }
    SetPageCursor(Qt::ArrowCursor);
    if (DragPending)
        return;
    const TPoint p = kes::SnapPoint(TPoint{x, y}, Step());
    // Shift and double clicks never drag, so building a selection with shift leaves the objects
    // where they are.
    if (shift & (ssShift | ssDouble))
        return;
    if (EditsObjects())
        SetPageCursor(ShapeOf(kes::HandleZoneCursor(p.x, p.y, obj->Width, obj->Height, Step())));
    // Only a window that edits its objects moves them (and so changes the project).
    if (EditsObjects() && (shift & ssLeft) && canvas_->Captured() == obj) {
        const int dx = p.x - anchor_.x;
        const int dy = p.y - anchor_.y;
        TPoint moved{0, 0};
        // The move is clamped against the bounds of all selected outlines, so the group stays on
        // the page. Only the outlines move here; Left and Top are set on release.
        if (ResizeMode == 0) {
            const TRect box = kes::OutlineBounds(Data().SelList);
            moved = kes::ClampMove(box, dx, dy, ClientWidth(), ClientHeight());
            for (TLxObj* o : Data().SelList)
                for (TPoint& c : o->SelCorners) {
                    c.x += moved.x;
                    c.y += moved.y;
                }
            if (moved.x != 0 || moved.y != 0)
                MarkModified();
        } else {
            moved = kes::ResizeOutline(obj->SelCorners, ResizeMode, dx, dy, ClientWidth(), ClientHeight());
            MarkModified();
        }
        dragMoved_ = dragMoved_ || moved.x != 0 || moved.y != 0;
        // The anchor moves only by the distance applied: with the anchor at x 100, the pointer at
        // 130 and 10 allowed, the anchor becomes 110.
        anchor_.x += moved.x;
        anchor_.y += moved.y;
        canvas_->update();
    }
    if (!Data().SelList.empty()) {
        ShowObjStatus(Data().SelList.back());
        // p is relative to the object, so the object's offset turns it into a page position.
        ShowPointer(obj->Left + p.x, obj->Top + p.y);
    }
}

void TEditPage::ObjMouseUp(TLxObj* obj, TMouseButton button, TShiftState shift, int, int)
{
    if (LinkBusy() || !IsActiveChild())
        return;
    // The release that ends a pending drag does nothing else.
    if (DragPending) {
        DragPending = 0;
        return;
    }
    // Only a plain left release on the captured object of an editing window commits a resize or a
    // move.
    if (!(shift & (ssShift | ssDouble)) && button != mbRight) {
        TakeFocus();
        if (EditsObjects() && button == mbLeft && canvas_->Captured() == obj) {
            if (ResizeMode != 0)
                FinishObjResize(obj);
            else
                FinishObjDrag(obj);
        }
    }
    outlined_.clear();
    canvas_->update();
    EditStateRefresh();
}

void TEditPage::FinishObjDrag(TLxObj* obj)
{
    // A click that moved nothing records no step.
    if (!dragMoved_)
        return;
    // Object positions change only after this undo call, and only when the drag moved something.
    history_.UndoAppend();
    for (TLxObj* o : Data().SelList) {
        EraseObjOutline(o);
        // Each object takes its outline's first corner, with neither coordinate below 0.
        o->Left = std::max(o->SelCorners[0].x, 0);
        o->Top = std::max(o->SelCorners[0].y, 0);
        o->RecordSelRgn();
    }
    for (TLxObj* o : OverlapList)
        o->Repaint();
    obj->Invalidate();
}

void TEditPage::FinishObjResize(TLxObj* obj)
{
    // Corners 0, 1 and 3 give the outline's width and height.
    const kes::Outline o = obj->SelCorners;
    const int w = o[1].x - o[0].x;
    const int h = o[3].y - o[0].y;
    // A press with no movement only records the outline again and adds no step.
    if (!dragMoved_) {
        obj->RecordSelRgn();
        return;
    }
    const std::size_t steps = history_.UndoList().size();
    history_.UndoAppend();
    SetPageCursor(Qt::ArrowCursor);
    EraseObjOutline(obj);
    // The side is the smaller of w and h, but at least ObjSize grid widths: w 50, h 30, ObjSize 2
    // and GridWidth 4 give 30, so the picture is 15 by 15.
    if (KeepsSquare(*obj)) {
        const int z = std::max(obj->ObjSize, 1);
        const int side = std::max(std::min(w, h), z * Data().GridWidth);
        obj->Picture.SetSize(side / z, side / z);
        obj->SetWidth(side);
        obj->SetHeight(side * Data().GridHeight / Data().GridWidth);
        obj->Left = o[0].x;
        obj->Top = o[0].y;
    } else if (obj->SizeSetsPicture) {
        obj->Left = o[0].x;
        obj->Top = o[0].y;
        obj->SetWidth(w);
        obj->SetHeight(h);
    }
    // A side squeezed to nothing keeps one panel pixel, still on the page.
    obj->Left = std::max(0, std::min(obj->Left, ClientWidth() - obj->Width));
    // The size and position may already be set when the storability check below drops the step.
    obj->Top = std::max(0, std::min(obj->Top, ClientHeight() - obj->Height));
    obj->RecordSelRgn();
    obj->BmpRePaint();
    obj->Invalidate();
    // A size whose pictures make the record too long to store is taken back with its step.
    if (history_.UndoList().size() > steps && !KeepStorable(history_.UndoList().back()))
        history_.DropLastStep();
}

void TEditPage::ObjKeyDown(TLxObj*, std::uint16_t& key, TShiftState shift)
{
    int dx = 0;
    int dy = 0;
    // Each arrow key moves one step on its axis.
    switch (key) {
    case VK_LEFT:
        dx = -Step().X();
        break;
    case VK_RIGHT:
        dx = Step().X();
        break;
    case VK_UP:
        dy = -Step().Y();
        break;
    case VK_DOWN:
        dy = Step().Y();
        break;
    default: // Tab, Enter and the rest move nothing
        return;
    }
    if (Data().SelList.empty())
        return;
    // Without shift the arrows move the selection; with shift they resize each selected object.
    if (!(shift & ssShift)) {
        const TPoint moved = kes::ClampMove(kes::OutlineBounds(Data().SelList), dx, dy, ClientWidth(), ClientHeight());
        // A move blocked by the page edge returns before any undo step is added.
        if (moved.x == 0 && moved.y == 0)
            return;
        for (TLxObj* o : Data().SelList)
            for (TPoint& c : o->SelCorners) {
                c.x += moved.x;
                c.y += moved.y;
            }
        history_.UndoAppend();
        for (TLxObj* o : Data().SelList) {
            // ClampMove already kept the outlines on the page, so no further clamp is needed.
            o->Left = o->SelCorners[0].x;
            o->Top = o->SelCorners[0].y;
            o->Invalidate();
        }
    } else {
        // Snapshot taken before any size changes, so KeepStorable can restore it.
        const UndoSnap before = history_.UndoSnapshot();
        for (TLxObj* o : Data().SelList) {
            // At least one panel pixel, and never past the page's right or bottom edge.
            const int w = std::min(o->Width + dx, ClientWidth() - o->Left);
            const int h = std::min(o->Height + dy, ClientHeight() - o->Top);
            // A size below one step is refused: with step X 4, a width of 6 and the left arrow, w
            // becomes 2 and the width stays 6.
            if (dx != 0 && w >= Step().X())
                o->SetWidth(w);
            if (dy != 0 && h >= Step().Y())
                o->SetHeight(h);
            o->RecordSelRgn();
            o->BmpRePaint();
            o->Invalidate();
        }
        // When the sizes were taken back, nothing is marked modified.
        if (!KeepStorable(before))
            return;
    }
    // Keyboard edits change the page as much as mouse edits do.
    MarkModified();
    ShowObjStatus(Data().SelList.back());
    canvas_->update();
}

void TEditPage::FormKeyDown(std::uint16_t& key, TShiftState shift)
{
    if (!EditsObjects())
        return;
    if (LinkBusy()) {
        canvas_->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    canvas_->setContextMenuPolicy(Qt::DefaultContextMenu);
    if (Data().SelList.empty())
        return;
    // The first selected object is passed in, but ObjKeyDown acts on the whole selection.
    ObjKeyDown(Data().SelList.front(), key, shift);
    // The side buttons are enabled only when two or more objects are selected.
    const bool several = Data().SelList.size() >= 2;
    for (const char* n : {"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"})
        Cmds().SetItemEnabled(n, several);
}

void TEditPage::ObjDblClick(TLxObj* obj)
{
    // A double click opens nothing while several objects are selected.
    if (LinkBusy() || Data().SelList.size() >= 2 || !OpensSettings(*obj))
        return;
    Data().CurObj = obj;
    EraseObjOutline(obj);
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    if (tools && tools->OnDoubleClick == kes::DoubleClick::LoadPicture) {
        // A static picture has no dialog: the main window's picture-load command serves.
        if (Cmds().IsWired("TbBmpRead"))
            Cmds().Action("TbBmpRead")->trigger();
    } else {
        kes::DialogContext ctx = host_.DialogContextFor(&Data());
        ctx.ObjToolbarRefresh = [this](TLxObj& o) { ObjToolbarRefresh(&o); };
        ctx.ObjFontBoxRefresh = [this](TLxObj& o) { ObjFontBoxRefresh(&o); };
        // What the dialog stored must reach the stored record like any other edit, and be
        // storable: an object too long to store goes back to what it was.
        const UndoSnap before = history_.UndoSnapshot();
        // Marking and the storability check follow only when the dialog reports a change.
        if (kes::OpenObjDialog(ctx, *obj, this)) {
            MarkModified();
            if (!KeepStorable(before))
                return;
        }
    }
    DrawObjOutline(obj);
}

bool TEditPage::FigureTool() const { return kes::IsFigureTool(toolKind_); }

// A new choice of the figure tool always starts with no polyline points collected.
void TEditPage::ChooseFigureTool(std::int32_t subType)
{
    ChooseTool(kes::KindCode(kes::FigureKind()), subType);
    polyPtCount_ = 0;
}
