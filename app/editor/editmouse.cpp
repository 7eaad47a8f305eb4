#include "app/editor/editmouse.h"

#include "app/dialogs/objdialogs.h"
#include "app/editor/editundo.h"
#include "app/editor/kindtools.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pagehost.h"
#include "app/project/docops.h"
#include "app/ui/commandpanel.h"
#include "objects/objkind.h"

#include <QAction>

#include <algorithm>
#include <cstdlib>

namespace kes {
namespace {

constexpr int kNewObjBytes = 255; // room a new object may take in the panel memory
constexpr int kPolylineSubType = 11;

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

void EditMouse::PaintGesture(TCanvas& c, const TObjList& objs) const
{
    for (TLxObj* obj : objs)
        if (outlined_.count(obj))
            kes::DrawObjOutline(c, *obj);
    if (bandShown_)
        kes::DrawRubberBand(c, band_);
    if (polyPtCount_ > 0) {
        // The clicked segments and the rubber line to the pointer.
        c.Pen.Mode = pmNotXor;
        for (int i = 1; i < polyPtCount_; ++i) {
            c.MoveTo(polyPts_[i - 1].x, polyPts_[i - 1].y);
            c.LineTo(polyPts_[i].x, polyPts_[i].y);
        }
        c.MoveTo(polyPts_[polyPtCount_ - 1].x, polyPts_[polyPtCount_ - 1].y);
        c.LineTo(polyLastPt_.x, polyLastPt_.y);
        c.Pen.Mode = pmCopy;
    }
}

EditMouse::SelectionMark EditMouse::MarkOf(const PageData& data)
{
    SelectionMark mark;
    for (const TLxObj* obj : data.SelList)
        mark.Selected.push_back(obj->Id());
    mark.Current = data.CurObj ? data.CurObj->Id() : 0;
    return mark;
}

void EditMouse::ForgetObjects()
{
    outlined_.clear();
    overlaps_.clear();
}

void EditMouse::ForgetObject(const TLxObj* obj)
{
    outlined_.erase(obj);
    std::erase(overlaps_, obj);
}

void EditMouse::DrawRubberBand()
{
    bandShown_ = true;
    page_.UpdateCanvas();
}

void EditMouse::EraseRubberBand()
{
    bandShown_ = false;
    page_.UpdateCanvas();
}

void EditMouse::DrawObjOutline(TLxObj* obj)
{
    outlined_.insert(obj);
    page_.UpdateCanvas();
}

void EditMouse::EraseObjOutline(TLxObj* obj)
{
    outlined_.erase(obj);
    page_.UpdateCanvas();
}

void EditMouse::ShowSelectedOutlines()
{
    for (TLxObj* obj : data_.SelList)
        DrawObjOutline(obj);
}

kes::DrawState EditMouse::DrawStateNow() const
{
    kes::DrawState d;
    d.ToolSubType = static_cast<std::uint32_t>(toolSubType_);
    d.DownPt = downPt_;
    d.CurPt = upPt_;
    d.PenWidth = host_.LineWidth();
    d.PenStyle = host_.LinePattern();
    return d;
}

// ---- The page area

void EditMouse::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    page_.EnterEditMode();
    if (page_.LinkBusy()) {
        page_.OfferPopup(false);
        return;
    }
    page_.OfferPopup(true);
    const std::int16_t kind = toolKind_;
    const std::int32_t subType = toolSubType_;
    page_.CommitInspector();
    page_.TakeFocus();
    const SelectionMark before = MarkOf(data_);
    data_.CurObj = nullptr;
    page_.MakeCurrent();
    outlined_.clear();
    if (button == mbRight) {
        // A right click ends drawing and drops the clicked points of a polyline.
        if (polyPtCount_ > 0)
            PolyPointsCancel();
        return;
    }

    mouseSuppressed_ = 0;
    if (!data_.SelList.empty())
        page_.DeselectAll();

    downPt_ = kes::SnapPoint(TPoint{x, y}, page_.Step());
    toolKind_ = kind;
    toolSubType_ = subType;
    if (page_.EditsObjects() && FigureTool() && toolSubType_ == kPolylineSubType) {
        // The point list has room for a fixed number of points; further clicks add none.
        if (polyPtCount_ < kMaxPolyPts)
            polyPts_[static_cast<std::size_t>(polyPtCount_++)] = downPt_;
        polyLastPt_ = downPt_;
        if (shift & ssDouble) {
            FinishPolyline();
        } else if (shift & ssRight) {
            PolyPointsCancel();
            host_.PointerTool();
        }
        page_.UpdateCanvas();
        page_.EditStateRefresh();
        pressed_ = MarkOf(data_);
        return;
    }
    if (shift & ssLeft) {
        band_.fill(downPt_);
        DrawRubberBand();
    }
    // A press beside every object that let nothing go tells nothing; what its release selects
    // or draws is told then.
    pressed_ = MarkOf(data_);
    if (pressed_ != before)
        page_.EditStateRefresh();
}

void EditMouse::FormMouseMove(TShiftState shift, int x, int y)
{
    if (page_.LinkBusy())
        return;
    if (!page_.IsActiveChild()) {
        page_.SetPageCursor(Qt::ArrowCursor);
        return;
    }
    if (mouseSuppressed_)
        return;
    const TPoint p = kes::SnapPoint(TPoint{x, y}, page_.Step());
    page_.ShowPointer(p.x, p.y);
    const bool drawing = toolKind_ != 0 && !(FigureTool() && toolSubType_ == 0);
    page_.SetPageCursor(page_.EditsObjects() && drawing ? Qt::CrossCursor : Qt::ArrowCursor);
    if (FigureTool() && toolSubType_ == kPolylineSubType && polyPtCount_ > 0) {
        polyLastPt_ = p;
        page_.UpdateCanvas();
    } else if ((shift & ssLeft) && data_.SelList.empty() && bandShown_) {
        const TPoint c0 = band_[0];
        band_[1] = TPoint{p.x, c0.y};
        band_[2] = p;
        band_[3] = TPoint{c0.x, p.y};
        page_.UpdateCanvas();
    }
    if (data_.SelList.empty())
        host_.SetStatusText(1, QString());
}

void EditMouse::FormMouseUp(TMouseButton, TShiftState, int x, int y)
{
    if (page_.LinkBusy() || !page_.IsActiveChild())
        return;
    if (mouseSuppressed_) {
        mouseSuppressed_ = 0;
        return;
    }
    page_.SetPageCursor(Qt::ArrowCursor);
    outlined_.clear();
    // Only a left-button gesture on the page (which showed the band) selects or draws.
    const bool gesture = bandShown_;
    const bool pointer = toolKind_ == 0 || (FigureTool() && toolSubType_ == 0);
    if (pointer) {
        if (data_.SelList.empty() && gesture) {
            EraseRubberBand();
            kes::SelectInRubberBand(data_, band_);
        }
    } else {
        const TPoint p = kes::SnapPoint(TPoint{x, y}, page_.Step());
        upPt_ = TPoint{std::clamp(p.x, 0, page_.ClientWidth()), std::clamp(p.y, 0, page_.ClientHeight())};
        const bool afterDown = upPt_.x > downPt_.x || upPt_.y > downPt_.y;
        const TPoint origin = afterDown ? downPt_ : upPt_;
        EraseRubberBand();
        if (gesture && toolSubType_ != kPolylineSubType)
            PlaceDrawnObject(origin);
    }
    page_.MakeCurrent();
    page_.UpdateCanvas();
    // A release that selected and drew nothing tells nothing.
    if (MarkOf(data_) != pressed_)
        page_.EditStateRefresh();
}

void EditMouse::PlaceDrawnObject(TPoint origin)
{
    // A screen that is only looked at takes no object. The memory check comes first, so a
    // refused object leaves no undo step behind.
    const std::optional<kes::ObjKind> kind = kes::KindOfCode(toolKind_);
    if (!page_.EditsObjects() || !kind || !page_.MakesKind(*kind) || !page_.RoomFor(kNewObjBytes, false))
        return;
    const bool stepped = history_.UndoPush();
    kes::PageEnv env = page_.Env();
    TLxObj* obj = kes::PlaceNewObj(data_, env, *kind, origin.x, origin.y, DrawStateNow(), page_.ClientWidth(),
                                   page_.ClientHeight());
    if (!obj) {
        if (stepped)
            history_.DropLastStep();
        return;
    }
    const int dx = std::abs(upPt_.x - downPt_.x);
    const int dy = std::abs(upPt_.y - downPt_.y);
    if (kes::IsFigure(*obj)) {
        obj->BmpRePaint();
    } else if (kes::SizingOf(*obj) != kes::Sizing::Picture && dx >= data_.Zoom && dy >= data_.Zoom) {
        // At least four panel pixels each way, sized as the kind takes a box (a round meter the
        // square of its smaller side) as if at the page's corner, where the whole page is room.
        const int w = std::max(dx, 4 * page_.Step().X());
        const int h = std::max(dy, 4 * page_.Step().Y());
        kes::ResizeObj(*obj, {0, 0, w, h, kes::SidesGiven::Both, page_.ClientWidth(), page_.ClientHeight()});
        if (kes::SizingOf(*obj) == kes::Sizing::Square) {
            // Placing it moved it in by its default size, larger than the square drawn.
            obj->Left = origin.x;
            obj->Top = origin.y;
        } else {
            obj->Left = std::min(upPt_.x, downPt_.x);
            obj->Top = std::min(upPt_.y, downPt_.y);
        }
        // A square kept from the press point may reach past the page: it moves back in.
        obj->Left = std::max(0, std::min(obj->Left, page_.ClientWidth() - obj->Width));
        obj->Top = std::max(0, std::min(obj->Top, page_.ClientHeight() - obj->Height));
        obj->RecordSelRgn();
        obj->BmpRePaint();
    }
    obj->SetSelected(true);
    data_.SelList.push_back(obj);
}

void EditMouse::FinishPolyline()
{
    if (!page_.RoomFor(kNewObjBytes, true))
        return;
    const bool stepped = history_.UndoPush();
    kes::PageEnv env = page_.Env();
    kes::DrawState draw = DrawStateNow();
    draw.PolyPts.assign(polyPts_.begin(), polyPts_.begin() + polyPtCount_);
    draw.CurPt = downPt_;
    TLxObj* obj = kes::PlaceNewObj(data_, env, kes::FigureKind(), downPt_.x, downPt_.y, draw, page_.ClientWidth(),
                                   page_.ClientHeight());
    toolSubType_ = 0;
    polyPtCount_ = 0;
    if (!obj) {
        if (stepped)
            history_.DropLastStep();
        return;
    }
    obj->SetSelected(true);
    data_.SelList.push_back(obj);
    obj->BmpRePaint();
}

void EditMouse::PolyPointsCancel()
{
    if (!page_.EditsObjects() || !FigureTool() || toolSubType_ != kPolylineSubType)
        return;
    polyPts_.fill(TPoint{});
    polyLastPt_ = TPoint{};
    polyPtCount_ = 0;
    page_.UpdateCanvas();
}

// ---- The objects

void EditMouse::ObjMouseDown(TLxObj* obj, TMouseButton button, TShiftState shift, int x, int y)
{
    if (page_.LinkBusy()) {
        page_.OfferPopup(false);
        return;
    }
    page_.OfferPopup(true);
    page_.CommitInspector();
    const TObjList selected = data_.SelList;
    const TLxObj* current = data_.CurObj;
    if (button == mbLeft && obj != data_.CurObj) {
        PolyPointsCancel();
        data_.CurObj = obj;
    }
    if (toolKind_ != 0 || toolSubType_ != 0) {
        // Clicking an object always ends drawing.
        host_.Commands().SetItemChecked("tbPointTo", true);
        page_.SetPageCursor(Qt::ArrowCursor);
        toolKind_ = 0;
        toolSubType_ = 0;
        host_.PointerTool();
    }
    const TPoint p = kes::SnapPoint(TPoint{x, y}, page_.Step());
    if (shift & ssDouble) {
        DrawObjOutline(obj);
        return;
    }
    const auto remember = [&] {
        anchor_ = p;
        dragMoved_ = false;
    };
    if (shift & ssShift) {
        if (button == mbLeft) {
            remember();
            if (std::find(data_.SelList.begin(), data_.SelList.end(), obj) == data_.SelList.end())
                data_.SelList.push_back(obj);
            obj->SetSelected(true);
        }
    } else if (shift & (ssLeft | ssAlt)) {
        if (!obj->Selected) {
            page_.DeselectAll();
            data_.SelList.push_back(obj);
        } else if (std::find(data_.SelList.begin(), data_.SelList.end(), obj) == data_.SelList.end()) {
            data_.SelList.push_back(obj);
        }
        overlaps_.clear();
        for (TLxObj* o : data_.ObjList)
            if (o->Left < obj->Left + obj->Width && obj->Left < o->Left + o->Width && o->Top < obj->Top + obj->Height &&
                obj->Top < o->Top + o->Height)
                overlaps_.push_back(o);
        obj->SetSelected(true);
        remember();
        const kes::EdgeCursor cursor = page_.EditsObjects()
                                           ? kes::HandleZoneCursor(p.x, p.y, obj->Width, obj->Height, page_.Step())
                                           : kes::EdgeCursor::Default;
        resizeMode_ = kes::ResizeModeFor(cursor, p.x, p.y, page_.Step());
        if (resizeMode_ != 0)
            DrawObjOutline(obj);
        else
            ShowSelectedOutlines();
    } else if (shift & ssRight) {
        ShowSelectedOutlines();
    } else {
        page_.DeselectAll();
        data_.SelList.push_back(obj);
        obj->SetSelected(true);
    }
    if (data_.SelList.size() == 1) {
        // A figure selected alone gives the figure tools its pen.
        TLxObj* one = data_.SelList.front();
        const QWidget* geomTools = host_.Commands().ToolWidget("GeomToolBar");
        if (kes::IsFigure(*one) && geomTools && geomTools->isVisible()) {
            const TPen& pen = one->Picture.Canvas()->Pen;
            host_.TakeLineStyle(pen.Width, pen.Style == psDot ? psDot : psSolid);
        }
    }
    // A press on what was selected already, as it was, changes nothing that shows it: the drag
    // it starts is told once, when it ends.
    if (data_.SelList != selected || data_.CurObj != current)
        page_.EditStateRefresh();
    pressed_ = MarkOf(data_);
}

void EditMouse::ObjMouseMove(TLxObj* obj, TShiftState shift, int x, int y)
{
    if (page_.LinkBusy())
        return;
    if (!page_.IsActiveChild()) {
        page_.SetPageCursor(Qt::ArrowCursor);
        return;
    }
    page_.SetPageCursor(Qt::ArrowCursor);
    const TPoint p = kes::SnapPoint(TPoint{x, y}, page_.Step());
    if (shift & (ssShift | ssDouble))
        return;
    if (page_.EditsObjects())
        page_.SetPageCursor(ShapeOf(kes::HandleZoneCursor(p.x, p.y, obj->Width, obj->Height, page_.Step())));
    // Only a window that edits its objects moves them (and so changes the project).
    if (page_.EditsObjects() && (shift & ssLeft) && page_.Captured() == obj) {
        const int dx = p.x - anchor_.x;
        const int dy = p.y - anchor_.y;
        TPoint moved{0, 0};
        if (resizeMode_ == 0) {
            const TRect box = kes::OutlineBounds(data_.SelList);
            moved = kes::ClampMove(box, dx, dy, page_.ClientWidth(), page_.ClientHeight());
            for (TLxObj* o : data_.SelList)
                for (TPoint& c : o->SelCorners) {
                    c.x += moved.x;
                    c.y += moved.y;
                }
        } else {
            moved = kes::ResizeOutline(obj->SelCorners, resizeMode_, dx, dy, page_.ClientWidth(), page_.ClientHeight());
        }
        dragMoved_ = dragMoved_ || moved.x != 0 || moved.y != 0;
        anchor_.x += moved.x;
        anchor_.y += moved.y;
        page_.UpdateCanvas();
    }
    if (!data_.SelList.empty()) {
        page_.ShowObjStatus(data_.SelList.back());
        page_.ShowPointer(obj->Left + p.x, obj->Top + p.y);
    }
}

void EditMouse::ObjMouseUp(TLxObj* obj, TMouseButton button, TShiftState shift, int, int)
{
    if (page_.LinkBusy() || !page_.IsActiveChild())
        return;
    bool moved = false;
    if (!(shift & (ssShift | ssDouble)) && button != mbRight) {
        page_.TakeFocus();
        if (page_.EditsObjects() && button == mbLeft && page_.Captured() == obj) {
            if (resizeMode_ != 0)
                FinishObjResize(obj);
            else
                FinishObjDrag(obj);
            moved = dragMoved_;
        }
    }
    outlined_.clear();
    page_.UpdateCanvas();
    // What the press selected was told with it: a release that moved nothing and left the
    // selection as the press did tells nothing.
    if (moved || MarkOf(data_) != pressed_)
        page_.EditStateRefresh();
}

void EditMouse::FinishObjDrag(TLxObj* obj)
{
    // A click that moved nothing records no step.
    if (!dragMoved_)
        return;
    history_.UndoAppend();
    for (TLxObj* o : data_.SelList) {
        EraseObjOutline(o);
        o->Left = std::max(o->SelCorners[0].x, 0);
        o->Top = std::max(o->SelCorners[0].y, 0);
        o->RecordSelRgn();
    }
    for (TLxObj* o : overlaps_)
        o->Repaint();
    obj->Invalidate();
}

void EditMouse::FinishObjResize(TLxObj* obj)
{
    const kes::Outline o = obj->SelCorners;
    const int w = o[1].x - o[0].x;
    const int h = o[3].y - o[0].y;
    if (!dragMoved_) {
        obj->RecordSelRgn();
        return;
    }
    const bool stepped = history_.UndoAppend();
    page_.SetPageCursor(Qt::ArrowCursor);
    EraseObjOutline(obj);
    // A kind whose size is its picture's keeps its box and place.
    kes::ResizeObj(*obj, {o[0].x, o[0].y, w, h, kes::SidesGiven::Both, page_.ClientWidth(), page_.ClientHeight()});
    // A side squeezed to nothing keeps one panel pixel, still on the page.
    obj->Left = std::max(0, std::min(obj->Left, page_.ClientWidth() - obj->Width));
    obj->Top = std::max(0, std::min(obj->Top, page_.ClientHeight() - obj->Height));
    obj->RecordSelRgn();
    obj->BmpRePaint();
    obj->Invalidate();
    // A size whose pictures make the record too long to store is taken back with its step.
    if (stepped && !page_.KeepStorable(history_.UndoList().back()))
        history_.DropLastStep();
}

void EditMouse::ObjKeyDown(TLxObj*, std::uint16_t& key, TShiftState shift)
{
    int dx = 0;
    int dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -page_.Step().X();
        break;
    case VK_RIGHT:
        dx = page_.Step().X();
        break;
    case VK_UP:
        dy = -page_.Step().Y();
        break;
    case VK_DOWN:
        dy = page_.Step().Y();
        break;
    default: // Tab, Enter and the rest move nothing
        return;
    }
    if (data_.SelList.empty())
        return;
    if (!(shift & ssShift)) {
        const TPoint moved =
            kes::ClampMove(kes::OutlineBounds(data_.SelList), dx, dy, page_.ClientWidth(), page_.ClientHeight());
        if (moved.x == 0 && moved.y == 0)
            return;
        for (TLxObj* o : data_.SelList)
            for (TPoint& c : o->SelCorners) {
                c.x += moved.x;
                c.y += moved.y;
            }
        history_.UndoAppend();
        for (TLxObj* o : data_.SelList) {
            o->Left = o->SelCorners[0].x;
            o->Top = o->SelCorners[0].y;
            o->Invalidate();
        }
    } else {
        const UndoSnap before = history_.UndoSnapshot();
        bool resized = false;
        // One side by one panel pixel (a round meter's other side follows), at least one panel
        // pixel and never past the page's right or bottom edge; a kind whose size is its
        // picture's keeps it.
        const kes::SidesGiven given = dx != 0 ? kes::SidesGiven::Width : kes::SidesGiven::Height;
        for (TLxObj* o : data_.SelList) {
            if (!kes::ResizeObj(*o, {o->Left, o->Top, o->Width + dx, o->Height + dy, given, page_.ClientWidth(),
                                     page_.ClientHeight()}))
                continue;
            resized = true;
            o->RecordSelRgn();
            o->BmpRePaint();
            o->Invalidate();
        }
        // A press that resized nothing changed nothing.
        if (!resized)
            return;
        if (!page_.KeepStorable(before))
            return;
    }
    // Keyboard edits change the page as much as mouse edits do.
    page_.MarkModified(DocChange::PageRecords);
    page_.ShowObjStatus(data_.SelList.back());
    page_.UpdateCanvas();
}

void EditMouse::FormKeyDown(std::uint16_t& key, TShiftState shift)
{
    if (!page_.EditsObjects())
        return;
    if (page_.LinkBusy()) {
        page_.OfferPopup(false);
        return;
    }
    page_.OfferPopup(true);
    if (data_.SelList.empty())
        return;
    ObjKeyDown(data_.SelList.front(), key, shift);
}

void EditMouse::ObjDblClick(TLxObj* obj)
{
    if (page_.LinkBusy() || data_.SelList.size() >= 2 || !page_.OpensSettings(*obj))
        return;
    // What the dialog stores is one change, told when it closed.
    const DocOps::Batch batch(host_.Ops());
    data_.CurObj = obj;
    EraseObjOutline(obj);
    const kes::KindTools* tools = kes::KindToolsOf(*obj);
    if (tools && tools->OnDoubleClick == kes::DoubleClick::LoadPicture) {
        // A static picture has no dialog: the main window's picture-load command serves.
        if (host_.Commands().IsWired("TbBmpRead"))
            host_.Commands().Action("TbBmpRead")->trigger();
    } else {
        kes::DialogContext ctx = host_.DialogContextFor(&data_);
        // What the dialog stored shows in the tools and the inspector once the double click is
        // handled: the object takes what its tools offer now, and the change is told.
        ctx.ObjToolbarRefresh = [this](TLxObj&) { page_.EditStateRefresh(); };
        ctx.ObjFontBoxRefresh = [this](TLxObj&) { page_.EditStateRefresh(); };
        // What the dialog stored must reach the stored record like any other edit, and be
        // storable: an object too long to store goes back to what it was.
        const UndoSnap before = history_.UndoSnapshot();
        if (kes::OpenObjDialog(ctx, *obj, page_.DialogOwner())) {
            page_.MarkModified(DocChange::PageRecords);
            if (!page_.KeepStorable(before))
                return;
        }
    }
    DrawObjOutline(obj);
}

bool EditMouse::FigureTool() const { return kes::IsFigureTool(toolKind_); }

void EditMouse::ChooseFigureTool(std::int32_t subType)
{
    ChooseTool(kes::KindCode(kes::FigureKind()), subType);
    polyPtCount_ = 0;
}

} // namespace kes
