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

std::size_t EditUndo::HistoryBytes() const
{
    std::size_t n = 0;
    for (const auto* list : {&undoList_, &redoList_})
        for (const UndoSnap& s : *list)
            n += s.Data.size();
    return n;
}

void EditUndo::Keep(std::vector<UndoSnap>& list, UndoSnap snap, bool pushed)
{
    if (pushed && static_cast<int>(list.size()) >= kMaxUndo) {
        gone_.push_back({&list == &redoList_, std::move(list.front())});
        list.erase(list.begin());
    }
    list.push_back(std::move(snap));
    // The step just kept stays, whatever it holds.
    for (std::size_t bytes = HistoryBytes(); bytes > kMaxHistoryBytes && undoList_.size() + redoList_.size() > 1;) {
        const bool fromRedo = undoList_.empty() || (undoList_.size() == 1 && &list == &undoList_);
        std::vector<UndoSnap>& from = fromRedo ? redoList_ : undoList_;
        bytes -= from.front().Data.size();
        gone_.push_back({fromRedo, std::move(from.front())});
        from.erase(from.begin());
    }
}

bool EditUndo::KeepStep(UndoSnap snap, bool pushed)
{
    ++changes_;
    gone_.clear();
    // A state that would come back without an object is not kept: the step joins the one before.
    if (!snap.Whole)
        return false;
    Keep(undoList_, std::move(snap), pushed);
    return true;
}

bool EditUndo::UndoPush(bool wholeState) { return UndoPush(UndoSnapshot(), wholeState); }

bool EditUndo::UndoPush(UndoSnap before, bool wholeState)
{
    redoList_.clear();
    const bool kept = KeepStep(std::move(before), true);
    // Told once the step is in the list, so that Undo follows.
    page_.MarkModified(wholeState ? DocChange::PageRecords : DocChange::ObjectSettings);
    return kept;
}

bool EditUndo::UndoAppend()
{
    const bool kept = KeepStep(UndoSnapshot(), false);
    page_.MarkModified(DocChange::PageRecords);
    return kept;
}

void EditUndo::DropLastStep()
{
    ++changes_;
    undoList_.pop_back();
    // Back in the order they went, the last to go first.
    for (auto it = gone_.rbegin(); it != gone_.rend(); ++it) {
        std::vector<UndoSnap>& list = it->Redo ? redoList_ : undoList_;
        list.insert(list.begin(), std::move(it->Step));
    }
    gone_.clear();
    page_.UndoStateRefresh();
}

void EditUndo::StepHistory(std::vector<UndoSnap>& from, std::vector<UndoSnap>& to)
{
    ++changes_;
    gone_.clear();
    UndoSnap left = UndoSnapshot();
    // A step whose records do not read back whole is not taken: the page and both lists stay
    // as they are.
    const bool stepping = !from.empty();
    if (stepping && !page_.RestoreObjs(from.back().Data))
        return;
    // The state left behind goes to the other list (an empty list still takes it), measured
    // against the bound with the step taken still held.
    if (left.Whole)
        Keep(to, std::move(left), false);
    if (stepping && !from.empty())
        from.pop_back();
    page_.MarkModified(DocChange::PageRecords);
}

void EditUndo::UndoStep() { StepHistory(undoList_, redoList_); }

void EditUndo::RedoStep() { StepHistory(redoList_, undoList_); }

void EditUndo::ClearHistory()
{
    ++changes_;
    undoList_.clear();
    redoList_.clear();
    gone_.clear();
}

} // namespace kes
