/*
 * Serves the object inspector from the page editor: each query first finds the window the current
 * edit mode works on, and answers empty, zero or null when there is none. BeforeChange and
 * AfterChange bracket each inspector write. BeforeChange notes the window and its undo snapshot.
 * AfterChange compares that snapshot with the window's state now and pushes an undo step only when
 * the data differs. PickAddress copies the address fields into the address dialog's request and
 * back.
 */
#include "app/editor/editorinspector.h"

#include "app/dialogs/tdevref.h"
#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"

namespace kes {

namespace {

// The editor window the edit mode works on: the page window while it holds live objects,
// the start-up screen.
TEditPage* LivePage(const PageEditor& editor)
{
    // Any other mode, and a page window without live objects, gives no window.
    const Editing mode = editor.Host().View().EditMode();
    if (mode == Editing::Pages) {
        THmPage* page = editor.Current();
        return page && page->Live() ? page : nullptr;
    }
    return mode == Editing::StartScreen ? editor.Host().StartScreenEditor() : nullptr;
}

} // namespace

Editing EditorInspector::EditMode() const { return editor_.Host().View().EditMode(); }

TLxObj* EditorInspector::CurObj() const
{
    TEditPage* page = LivePage(editor_);
    const kes::PageData* d = page ? &page->Data() : nullptr;
    // Only a single selection that is the current object counts: with two objects selected, or one
    // selected that is not CurObj, the result is nullptr.
    return d && d->SelList.size() == 1 && d->SelList.front() == d->CurObj ? d->CurObj : nullptr;
}

int EditorInspector::SelCount() const
{
    const TEditPage* page = LivePage(editor_);
    return page ? static_cast<int>(page->Data().SelList.size()) : 0;
}

QSize EditorInspector::EditorClientSize() const
{
    TEditPage* page = LivePage(editor_);
    return page ? QSize(page->ClientWidth(), page->ClientHeight()) : QSize();
}

void EditorInspector::BeforeChange()
{
    notedPage_ = LivePage(editor_);
    UndoSnap snap = notedPage_ ? notedPage_->UndoSnapshot() : UndoSnap{};
    noted_ = std::move(snap.Data);
    notedWhole_ = snap.Whole;
}

WriteEnd EditorInspector::AfterChange()
{
    TEditPage* page = LivePage(editor_);
    const TEditPage* noted = notedPage_;
    // The noted state is taken and cleared, so a later AfterChange without its BeforeChange finds
    // no noted window and returns Changed without pushing a step.
    UndoSnap before{std::move(noted_), notedWhole_};
    notedPage_ = nullptr;
    noted_ = {};
    // With no window, or another window than the one noted, there is nothing to compare: no step
    // is pushed.
    if (!page || page != noted)
        return WriteEnd::Changed;
    // When KeepStorable rejects the written state, the write is reported as taken back and no step
    // is pushed.
    if (!page->KeepStorable(before))
        return WriteEnd::TakenBack;
    if (page->UndoSnapshot().Data == before.Data) {
        // Nothing to store, but what shows the object follows what it shows (a bit picture's
        // state), as after the state box.
        editor_.Host().Ops().Announce(DocChange::ObjectSettings);
        return WriteEnd::Unchanged;
    }
    // wholeState false records the write as an object-settings change, not a change of the page's
    // records.
    page->UndoPush(std::move(before), false);
    return WriteEnd::Changed;
}

void EditorInspector::Change(const std::function<void()>& edit)
{
    const DocOps::Batch batch(editor_.Host().Ops());
    edit();
}

void EditorInspector::ObjChanged(TLxObj& obj)
{
    if (TEditPage* page = LivePage(editor_))
        page->InvalidateObj(obj);
}

void EditorInspector::MarkModified() { editor_.Host().Ops().MarkEdited(DocChange::ObjectSettings); }

void EditorInspector::TbTextClick() { editor_.Host().PointerTool(); }

void EditorInspector::PointerTool() { editor_.Host().PointerTool(); }

void EditorInspector::IgnoreNextMouse()
{
    if (TEditPage* page = LivePage(editor_))
        page->SuppressMouse(true);
}

PageData* EditorInspector::Page() const { return DataOf(LivePage(editor_)); }

std::string* EditorInspector::PictureFolder() const { return editor_.Host().PictureFolder(); }

int EditorInspector::PageCount() const { return static_cast<int>(editor_.Host().Doc().PgDataList.size()); }

bool EditorInspector::PickAddress(QWidget* owner, LxTypeCore& model, AddressPick& io)
{
    DevRefRequest r;
    r.Text = io.Text;
    r.Station = io.Station;
    r.WantKind = io.WantKind;
    r.AccessClass = io.Access;
    r.Link = io.Link;
    r.DeviceForm = io.DeviceForm;
    r.PanelMemory = io.PanelMemory;
    // A refused dialog leaves io as it was; WantKind and Access are only passed in, never copied
    // back.
    if (!RunDevRef(editor_.Host().Ask(), owner, model, r))
        return false;
    io.Text = r.Text;
    io.Station = r.Station;
    io.Link = r.Link;
    io.DeviceForm = r.DeviceForm;
    io.PanelMemory = r.PanelMemory;
    return true;
}

} // namespace kes
