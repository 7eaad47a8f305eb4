/*
 * Stack order, alignment, nudging and multiple copying for a page window's objects. The free
 * functions work on a bare object list, whose order is the paint order, so later objects show
 * above earlier ones. The EditOrder methods apply them to the page's own lists, then mark the page
 * modified and repaint it. MultiCopy encodes the current object once in memory and decodes that
 * record again for each grid cell. It measures the window's room once, before the first copy, and
 * charges each copy's stored growth against that measure.
 */
#include "app/editor/editorder.h"

#include "app/editor/editundo.h"
#include "app/editor/pagehost.h"
#include "app/editor/tfrmmulticopy.h"
#include "app/project/objrefs.h"
#include "app/project/projectdoc.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "decoder/pgrecput.h"

#include <algorithm>

namespace kes {

namespace {

TObjList::iterator Find(TObjList& list, const TLxObj* obj) { return std::find(list.begin(), list.end(), obj); }

bool Overlap(const TLxObj& a, const TLxObj& b)
{
    // Strict comparisons: boxes that only share an edge do not overlap (a at Left 0, Width 10 and
    // b at Left 10 give 10 < 10, false).
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

// A coordinate moved by delta, kept in 0 .. limit (a limit below 0 holds it at 0).
int StepWithin(int v, int delta, int limit) { return std::max(0, std::min(v + delta, limit)); }

constexpr int kMsgObjectNotFound = 992; // "Object not found!!"

} // namespace

bool MoveToTop(TObjList& list, TLxObj* obj)
{
    const auto it = Find(list, obj);
    // A null or unlisted object leaves the list untouched, and the caller then marks nothing
    // modified.
    if (!obj || it == list.end())
        return false;
    list.erase(it);
    list.push_back(obj);
    return true;
}

bool MoveToBottom(TObjList& list, TLxObj* obj)
{
    const auto it = Find(list, obj);
    if (!obj || it == list.end())
        return false;
    list.erase(it);
    // At the front the object is painted first, so it lies beneath every other object.
    list.insert(list.begin(), obj);
    return true;
}

TObjList OverlapsOf(const TObjList& list, const TLxObj& obj)
{
    // The result keeps the list's order and includes the object itself, so the object's index in
    // it is its rank among the objects it touches.
    TObjList out;
    for (TLxObj* o : list)
        if (o == &obj || Overlap(*o, obj))
            out.push_back(o);
    return out;
}

ZStep MoveUpDown(TObjList& list, TLxObj* obj, int dir, TObjList& overlap)
{
    overlap.clear();
    if (!obj || Find(list, obj) == list.end())
        return ZStep::NotFound;
    overlap = OverlapsOf(list, *obj);
    const auto k = static_cast<int>(std::find(overlap.begin(), overlap.end(), obj) - overlap.begin());
    // The neighbour is the next overlapping object, skipping any object in between that does not
    // touch obj. Any dir other than kZUp moves down.
    const int neighbour = dir == kZUp ? k + 1 : k - 1;
    // No overlapping object on that side: the order stays as it is.
    if (neighbour < 0 || neighbour >= static_cast<int>(overlap.size()))
        return ZStep::AtEnd;
    // The neighbour's place is taken before obj leaves the list: going up obj lands right
    // above it, going down right below it.
    const auto p = Find(list, overlap[static_cast<std::size_t>(neighbour)]) - list.begin();
    if (p == static_cast<std::ptrdiff_t>(list.size()))
        return ZStep::NotFound;
    list.erase(Find(list, obj));
    // Up: with [A,B,C,D] where B touches only D, p is 3; erasing B gives [A,C,D], and inserting
    // gives [A,C,D,B]. Down: with D touching only A, p is 0, giving [D,A,B,C].
    list.insert(list.begin() + p, obj);
    return ZStep::Moved;
}

bool AlignObjs(const TObjList& list, const TObjList& sel, int mode)
{
    // An empty selection or an out-of-range mode changes nothing and returns false.
    if (sel.empty() || mode < kAlignTops || mode > kAlignRights)
        return false;
    // The reference edge; on a tie the first found.
    int ref = 0;
    // The reference is the smallest top or left, or the largest bottom or right, of sel (tops 30,
    // 10, 20 give 10).
    for (std::size_t i = 0; i < sel.size(); ++i) {
        const TLxObj& o = *sel[i];
        const int edge = mode == kAlignTops      ? o.Top
                         : mode == kAlignBottoms ? o.Top + o.Height
                         : mode == kAlignLefts   ? o.Left
                                                 : o.Left + o.Width;
        const bool lowest = mode == kAlignTops || mode == kAlignLefts;
        if (i == 0 || (lowest ? edge < ref : edge > ref))
            ref = edge;
    }
    // The objects moved are those of list whose Selected flag is set, not the entries of sel.
    for (TLxObj* o : list) {
        if (!o->Selected)
            continue;
        switch (mode) {
        case kAlignTops:
            o->Top = ref;
            break;
        case kAlignBottoms:
            // The bottom edge lands on the reference: ref 100 with Height 30 gives Top 70.
            o->Top = ref - o->Height;
            break;
        case kAlignLefts:
            o->Left = ref;
            break;
        default:
            o->Left = ref - o->Width;
            break;
        }
        o->RecordSelRgn();
    }
    return true;
}

void StepObjs(const TObjList& sel, int dir, const PanelStep& step, int clientWidth, int clientHeight)
{
    for (TLxObj* o : sel) {
        switch (dir) {
        case kStepUp:
            // With Top 5 and a step of 8, moving up gives max(0, -3) = 0. An object taller than
            // the page has a negative limit and is held at 0.
            o->Top = StepWithin(o->Top, -step.Y(), clientHeight - o->Height);
            break;
        case kStepDown:
            o->Top = StepWithin(o->Top, step.Y(), clientHeight - o->Height);
            break;
        case kStepLeft:
            o->Left = StepWithin(o->Left, -step.X(), clientWidth - o->Width);
            break;
        case kStepRight:
            o->Left = StepWithin(o->Left, step.X(), clientWidth - o->Width);
            break;
        default:
            // An unknown direction moves nothing and records no selection region.
            continue;
        }
        o->RecordSelRgn();
    }
}

// ---- Z-order: ObjList is the paint order, so re-stacking is re-ordering it.

void EditOrder::ToTop()
{
    if (!kes::MoveToTop(data_.ObjList, data_.CurObj))
        return;
    page_.MarkModified(DocChange::Order);
    page_.UpdateCanvas();
}

void EditOrder::ToBottom()
{
    if (!kes::MoveToBottom(data_.ObjList, data_.CurObj))
        return;
    page_.MarkModified(DocChange::Order);
    page_.UpdateCanvas();
}

void EditOrder::UpDown(int dir)
{
    PageData& data = data_;
    if (!data.CurObj || std::find(data.ObjList.begin(), data.ObjList.end(), data.CurObj) == data.ObjList.end())
        return;
    TObjList overlap;
    switch (kes::MoveUpDown(data.ObjList, data.CurObj, dir, overlap)) {
    case kes::ZStep::Moved:
        page_.MarkModified(DocChange::Order);
        page_.UpdateCanvas();
        break;
    case kes::ZStep::NotFound:
        // The current object is in the list but its neighbour is not found; reaching the end of
        // the overlaps stays silent.
        kes::ShowError(host_.Ask(), kes::Msg(kMsgObjectNotFound));
        break;
    case kes::ZStep::AtEnd:
        break;
    }
}

// ---- Alignment and steps

void EditOrder::Align(int mode)
{
    if (!kes::AlignObjs(data_.ObjList, data_.SelList, mode))
        return;
    page_.MarkModified(DocChange::PageRecords);
    page_.FormResize();
    page_.UpdateCanvas();
}

void EditOrder::Step(int dir)
{
    if (data_.SelList.empty())
        return;
    // The page's own zoom, and the page's edges: a step never puts an object off the page.
    kes::StepObjs(data_.SelList, dir, page_.Step(), page_.ClientWidth(), page_.ClientHeight());
    page_.MarkModified(DocChange::PageRecords);
    page_.FormResize();
    page_.UpdateCanvas();
}

// ---- Multiple copy

void EditOrder::MultiCopyDialog()
{
    if (page_.LinkBusy() || !page_.EditsObjects() || !data_.CurObj)
        return;
    // The dialog runs MultiCopy through the callback with the plan the user chose.
    TFrmMultiCopy form(
        host_.Window(), [this](const MultiCopyPlan& plan) { return MultiCopy(plan); }, host_.Doc().LangIndex);
    kes::ExecModal(host_.Ask(), &form);
}

int EditOrder::MultiCopy(const MultiCopyPlan& plan)
{
    PageData& data = data_;
    TLxObj* source = data.CurObj;
    if (!source || std::find(data.ObjList.begin(), data.ObjList.end(), source) == data.ObjList.end())
        return 0;
    // Copies are made only when both counts are positive; this only returns early when neither is.
    if (plan.Columns <= 0 && plan.Rows <= 0)
        return 0;
    // The source's record travels in memory: the user's clipboard stays as it was.
    const TObjList sources{source};
    if (page_.RefuseUnstorable(sources))
        return 0;
    const kes::Bytes records = page_.EncodeObjs(sources, kes::kEncMemory, nullptr);
    if (records.empty() || page_.RefuseUnstorablePaste(records))
        return 0;
    // The whole batch of copies forms one undo step, and only on pages that undo multiple copies.
    if (page_.UndoesMultiCopy())
        history_.UndoAppend();
    // The room is measured once, before the first copy: each copy then takes what it adds to
    // the stored page, where a measure of its own would store the whole page again.
    std::optional<kes::ImageRoom> room;
    multiCopying_ = true;
    data.Pasting = 1;
    const kes::LxTypeCore* model = host_.Model();
    int made = 0;
    bool refused = false;
    // Cell (0,0) is the source itself, so a plan of 3 columns by 2 rows makes at most 5 copies.
    for (int i = 0; i < plan.Columns && !refused; ++i) {
        for (int j = 0; j < plan.Rows; ++j) {
            if (i == 0 && j == 0)
                continue;
            const std::size_t before = data.ObjList.size();
            if (made == 0)
                room = page_.MeasureRoom();
            // The first copy the window refuses ends the copying: nothing else moves.
            if ((room && !room->Fits(static_cast<std::int64_t>(records.size()))) ||
                (page_.DecodeObjs(records, true), data.ObjList.size() == before)) {
                refused = true;
                break;
            }
            // The decoded copy is the list's last object; it leaves the selection so that only the
            // source ends up selected.
            TLxObj* c = data.ObjList.back();
            std::erase(data.SelList, c);
            c->SetSelected(false);
            c->Width = c->Picture.Width() * data.Zoom;
            c->Height = c->Picture.Height() * data.Zoom;
            // Each column step is the spacing in grid cells times the grid width and zoom, plus
            // the copy's width. SpacingX 2, GridWidth 4, Zoom 1 and Width 20 give 28, so column 2
            // lands 56 right of the decoded Left. A copy past the right edge is pulled back
            // inside, but not past 0.
            c->Left = (plan.SpacingX * data.GridWidth * data.Zoom + c->Width) * i + c->Left;
            if (c->Left + c->Width > page_.ClientWidth())
                c->Left = std::max(0, page_.ClientWidth() - c->Width);
            c->Top = (plan.SpacingY * data.GridHeight * data.Zoom + c->Height) * j + c->Top;
            if (c->Top + c->Height > page_.ClientHeight())
                c->Top = std::max(0, page_.ClientHeight() - c->Height);
            c->RecordSelRgn();
            if (plan.StepAddresses && model) {
                // The cell's running number: with 3 columns and 2 rows, cell i=1, j=1 is 4 when
                // rows come first and 3 otherwise.
                const int k = plan.RowsFirst ? plan.Columns * j + i : plan.Rows * i + j;
                kes::StepObjAddresses(*c, *model, k);
                c->BmpRePaint();
            }
            if (room)
                room->Take(page_.StoredGrowth(*c, made == 0));
            ++made;
        }
    }
    data.Pasting = 0;
    multiCopying_ = false;
    page_.DeselectAll();
    data.CurObj = source;
    data.SelList.push_back(source);
    source->SetSelected(true);
    // The window's command state and the inspector follow what this marks, with the selection.
    page_.MarkModified(DocChange::PageRecords);
    page_.UpdateCanvas();
    // Copies actually made; copies the window refused, and those after them, are not counted.
    return made;
}

} // namespace kes
