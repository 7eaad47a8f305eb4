#pragma once
// The undo and redo history of a page window, as whole-window snapshots: the window's record
// stream as the memory encoder writes it over the object list (a page's setting records
// included). Restoring one makes the window's objects anew from it. The history lives while
// the page is live and is freed with its objects. A state holding an object whose record is
// too long to store would come back without it, so no such state enters either list. A push
// (an object added, deleted, pasted) keeps at most kMaxUndo steps in the undo list, its oldest
// going; a move, a multiple copy, an undo and a redo add theirs without that bound. What bounds
// them is memory: a step can hold a whole page, and keys held down add steps without end, so
// once the snapshots of both lists pass kMaxHistoryBytes the oldest steps go, the undo list's
// first. Every change of the lists shows in the undo and redo items at once.
#include "app/project/doclistener.h"
#include "app/project/pagedata.h"
#include "platform/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One undo or redo step: the window's record stream as the memory encoder writes it over the
// whole object list; empty when the window had no objects.
struct UndoSnap {
    kes::Bytes Data;
    // Every object of the window is in Data: none had a record too long to store.
    bool Whole = true;
    int Size() const { return static_cast<int>(Data.size()); }
};

namespace kes {

// What the history needs of the window it keeps the steps of.
class UndoPage {
public:
    // The window's objects in their memory form; leftOut counts those left out, their record
    // too long to store.
    virtual Bytes EncodeAllObjs(std::size_t& leftOut) = 0;
    // The window's objects destroyed and made anew from a step's records (none: no objects).
    // False, after telling the user, when the records do not read back whole: the window
    // keeps its objects and settings as they were.
    virtual bool RestoreObjs(ByteSpan records) = 0;
    // The page changed (what: how): the project is modified, not compiled, and what shows the
    // page follows, the undo and redo items too.
    virtual void MarkModified(DocChanges what) = 0;
    // The undo and redo items alone.
    virtual void UndoStateRefresh() = 0;

protected:
    ~UndoPage() = default;
};

class EditUndo {
public:
    static constexpr int kMaxUndo = 10;
    static constexpr std::size_t kMaxHistoryBytes = std::size_t{64} << 20;

    EditUndo(UndoPage& page, const PageData& data) : page_(page), data_(data) {}

    // The steps, oldest first.
    const std::vector<UndoSnap>& UndoList() const { return undoList_; }
    const std::vector<UndoSnap>& RedoList() const { return redoList_; }
    // The bytes the snapshots of both lists hold.
    std::size_t HistoryBytes() const;
    // Changes with every step pushed, appended, dropped, undone or redone and with the history
    // forgotten: an edit that joins the step it pushed last knows that step is still the last.
    std::uint64_t Changes() const { return changes_; }

    UndoSnap UndoSnapshot();
    // A step of the window as it is, the redo list cleared; true when the step entered the
    // undo list (a state that would come back without an object does not). wholeState false:
    // an object's settings changed where it stands (DocChange::ObjectSettings): only the undo
    // and redo items follow (the inspector, whose rows hold an edit not yet written, is left
    // alone).
    bool UndoPush(bool wholeState = true);
    // The same with a snapshot taken before the change (the inspector keeps an edit only
    // when it changed the page).
    bool UndoPush(UndoSnap before, bool wholeState);
    // A snapshot appended to the undo list with the redo list kept (a move, a multiple copy);
    // true when it entered the list.
    bool UndoAppend();
    // Takes back the step the last push or append put in the undo list, and puts back the
    // steps that push took out of a full list or past the memory bound: the edit that
    // recorded it was then not made.
    void DropLastStep();
    void UndoStep();
    void RedoStep();
    // Forgets every undo and redo step.
    void ClearHistory();

private:
    // A step that went to keep the bounds: from which list, for DropLastStep.
    struct Gone {
        bool Redo;
        UndoSnap Step;
    };
    // snap at the end of list (a push's list keeps kMaxUndo steps), then the oldest steps go
    // while the history is past its memory bound; what went is noted in gone_.
    void Keep(std::vector<UndoSnap>& list, UndoSnap snap, bool pushed);
    // snap at the end of the undo list when it is whole, what it pushed out kept for
    // DropLastStep.
    bool KeepStep(UndoSnap snap, bool pushed);
    void StepHistory(std::vector<UndoSnap>& from, std::vector<UndoSnap>& to);

    UndoPage& page_;
    const PageData& data_;
    std::vector<UndoSnap> undoList_;
    std::vector<UndoSnap> redoList_;
    std::vector<Gone> gone_;
    std::uint64_t changes_ = 0;
};

} // namespace kes
