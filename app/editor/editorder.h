#pragma once
// Re-stacking, aligning and stepping objects of a page, apart from the window. The object
// list is the page's z-order (index 0 at the bottom) and its paint and record order;
// coordinates are screen pixels of the zoomed page.
//
// kes::EditOrder arranges the objects of a page window (TEditPage holds one): z-order,
// alignment, steps and multiple copy. None of them but multiple copy records an undo step;
// each that changes the window marks the project modified, so that the change is stored when
// the window is left. It asks the window only through kes::OrderPage.
#include "app/editor/editgeom.h"
#include "app/editor/pagearea.h"
#include "app/project/doclistener.h"
#include "app/project/memimage.h"
#include "app/project/pagedata.h"
#include "app/project/pgread.h"
#include "platform/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// What multiple copy lays out: a grid of copies of the current object and how their device
// addresses step.
struct MultiCopyPlan {
    int Columns = 2;  // H: copies along a row, the source included; 0: none
    int Rows = 2;     // V
    int SpacingX = 2; // panel pixels between neighbours
    int SpacingY = 2;
    bool StepAddresses = true; // each copy's addresses step by its number
    bool RowsFirst = true;     // numbered along the rows first, else down the columns
};

namespace kes {

// obj to the top or the bottom of the list; false when the list does not hold it.
bool MoveToTop(TObjList& list, TLxObj* obj);
bool MoveToBottom(TObjList& list, TLxObj* obj);

// The objects whose rectangle overlaps obj's with some area (touching edges do not count),
// in list order; obj is among them.
TObjList OverlapsOf(const TObjList& list, const TLxObj& obj);

enum class ZStep {
    Moved,
    AtEnd,   // no overlapping object above (up) or below (down): nothing changes
    NotFound // the neighbour is not in the list: nothing changes
};
enum : int { kZUp = 0, kZDown = 1 };
// obj one place up (dir kZUp) or down past the next object that overlaps it, landing right
// above or right below that neighbour; objects that do not overlap it keep their places.
// overlap receives the overlapping objects.
ZStep MoveUpDown(TObjList& list, TLxObj* obj, int dir, TObjList& overlap);

// Alignment modes: tops to the highest top, bottoms to the lowest bottom, lefts to the
// leftmost left, rights to the rightmost right.
enum : int { kAlignTops = 4, kAlignBottoms = 5, kAlignLefts = 6, kAlignRights = 7 };
// Aligns the objects of list that are selected to the extreme edge among sel; false when sel
// is empty or the mode unknown.
bool AlignObjs(const TObjList& list, const TObjList& sel, int mode);

enum : int { kStepUp = 0, kStepDown = 1, kStepLeft = 2, kStepRight = 3 };
// Each object of sel one panel pixel in the direction, kept on the page: its top-left not
// above or left of 0, its bottom-right not past the client area.
void StepObjs(const TObjList& sel, int dir, const PanelStep& step, int clientWidth, int clientHeight);

class EditUndo;
class PageHost;

// What the arrangement needs of the window whose objects it arranges.
class OrderPage : public PageArea {
public:
    // Whether a multiple copy records an undo step first.
    virtual bool UndoesMultiCopy() const = 0;
    // The records of objs in that form; leftOut (when given) counts those left out, their
    // record too long to store.
    virtual Bytes EncodeObjs(const TObjList& objs, int mode, std::size_t* leftOut) = 0;
    // Records decoded into new objects on the window, joining the selection.
    virtual PgReadResult DecodeObjs(ByteSpan records, bool pasted) = 0;
    // True, after telling the user, when pasting records would not put each of their objects
    // on the window, or one whose record is too long to store.
    virtual bool RefuseUnstorablePaste(ByteSpan records) = 0;
    // True, after telling the user, when one of objs has a record too long to store.
    virtual bool RefuseUnstorable(const TObjList& objs) const = 0;
    // The room for objects measured once for a series of additions (none: nothing bounds them).
    virtual std::optional<ImageRoom> MeasureRoom() = 0;
    // What a store of the window grows by with obj added last (firstChange: the window's
    // first change since it was read).
    virtual std::int64_t StoredGrowth(TLxObj& obj, bool firstChange) = 0;
    // Every object deselected, the selection empty.
    virtual void DeselectAll() = 0;
    // The page changed (what: how): the project is modified, not compiled, and what shows the
    // page follows.
    virtual void MarkModified(DocChanges what) = 0;
    // The client area fitted to the zoom, and the canvas painted again.
    virtual void FormResize() = 0;
    virtual void UpdateCanvas() = 0;

protected:
    ~OrderPage() = default;
};

class EditOrder {
public:
    // data: the window's objects and selection; history: its undo steps.
    EditOrder(OrderPage& page, PageData& data, PageHost& host, EditUndo& history)
        : page_(page), data_(data), host_(host), history_(history)
    {}

    // The current object to the top or the bottom of the window's objects.
    void ToTop();
    void ToBottom();
    // The current object past the next object that overlaps it (kZUp, kZDown).
    void UpDown(int dir);
    // The selection to its extreme edge (kAlignTops ... kAlignRights).
    void Align(int mode);
    // The selection one panel pixel (kStepUp ... kStepRight), kept on the page.
    void Step(int dir);
    // Lays out copies of CurObj in a grid, each stepping its device addresses by its number
    // when asked; stops at the first copy the window refuses. Returns the copies made.
    int MultiCopy(const MultiCopyPlan& plan);
    // The multiple-copy dialog over the current object (while the window edits objects).
    void MultiCopyDialog();
    // A multiple copy is laying out its copies (they stay unselected).
    bool MultiCopying() const { return multiCopying_; }

private:
    OrderPage& page_;
    PageData& data_;
    PageHost& host_;
    EditUndo& history_;
    bool multiCopying_ = false;
};

} // namespace kes
