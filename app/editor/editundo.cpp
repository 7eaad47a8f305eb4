#include "app/editor/editundo.h"

namespace kes {

UndoSnap EditUndo::UndoSnapshot()
{
    UndoSnap snap;
    // A page without objects keeps nothing, not even its page records.
    if (data_.ObjList.empty())
        return snap;
    std::size_t leftOut = 0;
    snap.Data = page_.EncodeAllObjs(leftOut);
    snap.Whole = leftOut == 0;
    return snap;
}

std::optional<UndoSnap> EditUndo::Keep(std::vector<UndoSnap>& list, UndoSnap snap)
{
    std::optional<UndoSnap> gone;
    if (static_cast<int>(list.size()) >= kMaxUndo) {
        gone = std::move(list.front());
        list.erase(list.begin());
    }
    list.push_back(std::move(snap));
    return gone;
}

bool EditUndo::KeepStep(UndoSnap snap)
{
    pushedOut_.reset();
    // A state that would come back without an object is not kept: the step joins the one before.
    if (!snap.Whole)
        return false;
    pushedOut_ = Keep(undoList_, std::move(snap));
    return true;
}

bool EditUndo::UndoPush(bool wholeState) { return UndoPush(UndoSnapshot(), wholeState); }

bool EditUndo::UndoPush(UndoSnap before, bool wholeState)
{
    redoList_.clear();
    const bool kept = KeepStep(std::move(before));
    // Told once the step is in the list, so that Undo follows.
    page_.MarkModified(wholeState ? DocChange::PageRecords : DocChange::ObjectSettings);
    return kept;
}

bool EditUndo::UndoAppend()
{
    const bool kept = KeepStep(UndoSnapshot());
    page_.MarkModified(DocChange::PageRecords);
    return kept;
}

void EditUndo::DropLastStep()
{
    undoList_.pop_back();
    if (pushedOut_)
        undoList_.insert(undoList_.begin(), std::move(*pushedOut_));
    pushedOut_.reset();
    page_.UndoStateRefresh();
}

void EditUndo::StepHistory(std::vector<UndoSnap>& from, std::vector<UndoSnap>& to)
{
    pushedOut_.reset();
    // The state left behind goes to the other list (an empty list still takes it).
    if (UndoSnap left = UndoSnapshot(); left.Whole)
        Keep(to, std::move(left));
    if (!from.empty()) {
        const UndoSnap snap = std::move(from.back());
        from.pop_back();
        page_.RestoreObjs(snap.Data);
    }
    page_.MarkModified(DocChange::PageRecords);
}

void EditUndo::UndoStep() { StepHistory(undoList_, redoList_); }

void EditUndo::RedoStep() { StepHistory(redoList_, undoList_); }

void EditUndo::ClearHistory()
{
    undoList_.clear();
    redoList_.clear();
    pushedOut_.reset();
}

} // namespace kes
