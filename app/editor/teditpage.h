#pragma once
// TEditPage: the editing engine the page window (THmPage) and the start-up screen and
// user-menu page window (TImagePage) share: the canvas the objects are painted on, mouse and
// key editing (its kes::EditMouse), selection, the selected objects on the clipboard (its
// kes::EditClip), undo and redo (its kes::EditUndo), z-order, alignment, steps and multiple
// copy (its kes::EditOrder) and the object tool panel. What differs between the two windows (which objects they make
// and how they store them, the current-window globals, the command state) is a handful of
// overrides. Each collaborator asks the window only through an interface of its own
// (kes::UndoPage, MousePage, ClipPage, OrderPage, CanvasPage), which the window implements
// privately.
//
// The window holds the page it edits (kes::PageData: objects, selection, setting records,
// zoom) and hands it to the readers, the encoder and the dialogs; the window itself is not
// page data. The objects are plain objects, not widgets: the window hit-tests the topmost object under
// the pointer, keeps the mouse for the object that got the press and calls that object's
// handlers (which the window gave it when it was attached) with object-relative coordinates.
#include "app/editor/editclip.h"
#include "app/editor/editgeom.h"
#include "app/editor/editmouse.h"
#include "app/editor/editorder.h"
#include "app/editor/editundo.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pagepopup.h"
#include "app/project/dochost.h"
#include "app/project/memimage.h"
#include "app/project/objfactory.h"
#include "app/project/pagedata.h"
#include "decoder/pgrecstream.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QKeyEvent;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QScrollArea;
class TDlgProp;

namespace kes {
class CommandPanel;
class PageHost;
class ProjectDoc;
struct TextBox;
struct ToolValues;
struct ViewState;
} // namespace kes

class TEditPage;

// The data of a page window, or null without one.
inline kes::PageData* DataOf(TEditPage* page);
inline const kes::PageData* DataOf(const TEditPage* page);

class TEditPage : public QWidget,
                  public TLxObjHost,
                  private kes::UndoPage,
                  private kes::ClipPage,
                  private kes::OrderPage,
                  private kes::MousePage,
                  private kes::CanvasPage {
public:
    // popWindow: which of the pop-up items the window shows (kes::PopWindow).
    TEditPage(kes::PageHost& host, std::uint8_t popWindow);
    ~TEditPage() override;

    // ---- Components
    // The window's popup menu, built with the window.
    QMenu* PgPopMm() const { return pgPopMm_; }
    // A popup item by name ("PopUndo"); null when there is none.
    QAction* Pop(const char* name) const;
    // The enabled popup item whose shortcut a key press on the window is (Ctrl+Alt+Z redoes);
    // null when there is none or a transfer is running.
    QAction* PopShortcut(const QKeyEvent& key) const override;

    // ---- The page the window edits: its objects, selection, setting records and zoom
    kes::PageData& Data() { return data_; }
    const kes::PageData& Data() const { return data_; }

    // ---- The drawing tool and the gesture in progress: the window's mouse tools
    // (kes::EditMouse) answer
    std::int16_t ToolKind() const { return mouse_.ToolKind(); }
    std::int32_t ToolSubType() const { return mouse_.ToolSubType(); }
    void ChooseTool(std::int16_t kind, std::int32_t subType) { mouse_.ChooseTool(kind, subType); }
    void ChooseFigureTool(std::int32_t subType) { mouse_.ChooseFigureTool(subType); }
    std::int32_t PolyPtCount() const { return mouse_.PolyPtCount(); }
    void PolyPointsCancel() { mouse_.PolyPointsCancel(); }
    void SuppressMouse(bool on) { mouse_.SuppressMouse(on); }
    bool OutlineShown(const TLxObj* obj) const { return mouse_.OutlineShown(obj); }
    bool BandShown() const { return mouse_.BandShown(); }
    // The canvas's events.
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        mouse_.FormMouseDown(button, shift, x, y);
    }
    void FormMouseMove(TShiftState shift, int x, int y) override { mouse_.FormMouseMove(shift, x, y); }
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        mouse_.FormMouseUp(button, shift, x, y);
    }
    void FormKeyDown(std::uint16_t& key, TShiftState shift) override { mouse_.FormKeyDown(key, shift); }
    void FormKeyPress(char key) override;
    // Opens the object's settings (its dialog, or the picture load of a static picture).
    void ObjDblClick(TLxObj* obj) { mouse_.ObjDblClick(obj); }
    // The objects drawn by DrawPageSnapshot, or the frozen window's picture at its zoom.
    const TBitmap& SnapBmp() const { return snapBmp_; }
    // The picture stretched to width x height (a frozen window's zoom changed).
    void StretchSnapshot(int width, int height);

    // The window holds live objects (a page window may be frozen to its picture).
    bool Live() const override { return live_; }
    // The objects are what a record that read only in part gave, unchanged since: they are not
    // the whole page or screen.
    bool ShowsPartOfRecord();
    kes::PageHost& Host() const { return host_; }

    // ---- Geometry: the client area is the panel at the window's zoom.
    int ClientWidth() const override;
    int ClientHeight() const override;
    kes::PanelStep Step() const override { return {data_.Zoom, data_.GridWidth, data_.GridHeight}; }
    // The widget the window is drawn on and that takes the mouse and keys.
    QWidget* Canvas() const;
    // What the window shows now: objects, grid and outlines, or the frozen picture.
    QImage Rendered() const override;
    // The grid dots of the live window into img (above zoom 1 only).
    void PgGridPaint(QImage& img) const;
    // The client area fitted to the zoom (1, 2, 4, 8 or 16; any other leaves it). The window
    // around it keeps its place and size (a tiled window stays a tile).
    void FormResize() override;
    // The window in the MDI area as large as its client area, as far as the area shows room,
    // and moved inside what the area shows: when it opens and when its zoom changes. While it
    // stays as it was put, it follows the area's size (a window opened in a small area grows
    // with it).
    void FitWindowToPage();
    // The objects drawn into SnapBmp at panel resolution (zoom 1), white where none.
    void DrawPageSnapshot();
    // A transfer's progress window is up: the window takes no input.
    bool LinkBusy() const override;
    // Is this the MDI area's current child?
    bool IsActiveChild() const override;
    // The MDI child window that holds the window (null before it is put in an MDI area).
    QMdiSubWindow* SubWindow() const;

    // ---- Settings for the record reader and encoder
    kes::PageEnv Env() override;
    virtual kes::RecEncodeEnv EncodeEnv() const;
    // Gives an object put on the window its host and the window's handlers.
    void AttachHandlers(TLxObj& obj);

    // ---- Undo and redo: the window's history (kes::EditUndo) answers
    const std::vector<UndoSnap>& UndoList() const { return history_.UndoList(); }
    const std::vector<UndoSnap>& RedoList() const { return history_.RedoList(); }
    UndoSnap UndoSnapshot() { return history_.UndoSnapshot(); }
    void UndoPush(bool wholeState = true) { history_.UndoPush(wholeState); }
    void UndoPush(UndoSnap before, bool wholeState) { history_.UndoPush(std::move(before), wholeState); }
    void UndoStep() { history_.UndoStep(); }
    void PopUndoClick() { history_.UndoStep(); }
    void PopRedoClick() { history_.RedoStep(); }
    // After an edit made from before: when it left an object on the window whose record is
    // too long to store, the user is told and the window goes back to before (its objects
    // made anew: no pointer to one survives). False then. A before that already held such an
    // object is not gone back to: it would come back without it.
    bool KeepStorable(const UndoSnap& before) override;
    // Selects every object; what shows the selection follows, as after a click.
    void PopSelAllClick();
    // Destroys every object and empties the selection and the lists that point into them.
    void ClearPageObjs();
    // As ClearPageObjs, the objects and settings handed back instead of destroyed.
    kes::PageContents TakePageObjs();

    // The popup menu is about to show.
    virtual void PgPopMmPopup() = 0;

    // ---- Edit state
    // After the selection or the window's objects changed (a click, a paste, an undo, the
    // window's activation): the window takes its current object, the object shows what the
    // tool panel offers for it and the text tools take their first choice for it. What shows
    // the window then follows, told as a change of the selection (DocChange::Selection).
    void EditStateRefresh() override;
    // The undo and redo lists changed: what shows them follows.
    void UndoStateRefresh() override;
    // The window's part of the main window's command state, and its popup's state: made by the
    // main window's command state (TKhm::FormActivate), it only reads the window.
    virtual void ShowCommandState() const = 0;
    // The object tool panel of the main window for one object selected alone (null: none): its
    // text and picture tools, the state box with its states, the text box with the text of the
    // state or line shown, the font box with its font. What the tools show is part of the
    // command state (kes::ToolValues): made here, shown by the main window.
    virtual void ObjToolbarRefresh(const TLxObj* obj) const;
    // The font tools for obj (null: none), and the font they show.
    void ObjFontBoxRefresh(const TLxObj* obj, kes::ToolValues& shown) const;
    // ---- The object tool panel's commands on the current object (teditpage_tools.cpp)
    // The state box chose state s (-1: none): the object shows it, the text box the state's text.
    void StateBoxChange(int s);
    // The font box chose a panel font, taken by an object that uses one.
    void FontBoxChange();
    // The user typed into the text box: the text of the state or line chosen (the start-up
    // and user-menu screens: a static text's line only).
    void MemoChange();
    // The line selector chose line of the static text: the text box shows it (a line past the
    // end is added).
    void MemoLineChange(int line);
    // The line of a static text the text box edits: the first once the selection is taken.
    int MemoLine() const { return memoLine_; }
    // The keys left the text box (Return, or another window part took them): the run of typing
    // ends, and the next key typed into it begins an undo step of its own.
    void EndTyping() { typing_.reset(); }
    // The text box was left: the inspector (null: none) is shown (page and start-up screen); its
    // rows followed each text as it was taken.
    static void MemoExit(const kes::ViewState& view, TDlgProp* inspector);
    // A text position button (horizontal 0 left, 1 right, 2 centre; vertical 0 top, 1 bottom,
    // 2 middle) for the text or the picture, as the tool bar's mode says.
    void SetTextPosition(bool vertical, std::uint8_t code);
    // The font dialog over the current object's font.
    void ChooseObjFont();
    // A picture file into the current object (into the state the state box chose where it
    // has states).
    void LoadObjPicture(const std::string& file);
    // Status bar: the pointer (panel 0) and one object's text and bounds (panel 1).
    void ShowPointer(int x, int y) override;
    void ShowObjStatus(const TLxObj* obj) const override;
    // Panel 1 after the selection changed: the object selected last, nothing when none is (a
    // delete, a cut, an undo, a click beside the objects ends what it showed).
    void ShowSelectionStatus() const;

    // ---- The selected objects on the clipboard: the window's kes::EditClip answers
    void PopDelClick() { clip_.Delete(); }
    void PopCutClick() { clip_.Cut(); }
    void PopCopyClick() { clip_.Copy(); }
    virtual void PopPasteClick() = 0;
    // After a decode put objects on the window from index first of ObjList on: the fix-ups
    // that take the main window's texts, and the key bindings counted again from the objects.
    void AfterDecode(std::size_t first);

    // ---- Z-order, alignment, steps, multiple copy: the window's kes::EditOrder answers
    void MmMovTopClick() { order_.ToTop(); }
    void MmMovbuttonClick() { order_.ToBottom(); }
    void MmMoveUpClick() { order_.UpDown(kes::kZUp); }
    void MmMoveDnClick() { order_.UpDown(kes::kZDown); }
    // mode 4 tops, 5 bottoms, 6 lefts, 7 rights.
    void AlignSelObjs(int mode) { order_.Align(mode); }
    // dir 0 up, 1 down, 2 left, 3 right.
    void StepSelObjs(int dir) { order_.Step(dir); }
    int MultiCopy(const MultiCopyPlan& plan) { return order_.MultiCopy(plan); }
    void MmMultiCopyClick() { order_.MultiCopyDialog(); }
    bool MultiCopying() const { return order_.MultiCopying(); }
    // The pen of the selected figures (width 1..3, pattern psSolid or psDot); true when
    // one changed.
    bool SetSelectedLineStyle(int width, TPenStyle pattern);
    // Puts the window into area (once), shows it and makes it the active child; shown on its
    // own without an area.
    void ShowInArea(QMdiArea* area);

    // ---- Popup items: run their command from the item table (kes::PopItems)
    // Every item the window shows that follows rule is enabled or not (an item whose dialog is
    // not built stays off).
    void SetPopRule(kes::PopRule rule, bool enable) const;
    // The undo and redo items of the main window and the popup as the history stands; off
    // where the window offers no editing now.
    void ShowUndoState(bool offered) const;
    void SetPopEnabled(const char* name, bool enable) const;
    void SetPopEnabled(QAction& item, bool enable) const;
    void SetPopChecked(const char* name, bool checked) const;
    // The project changed: modified, not compiled.
    void MarkModified(kes::DocChanges what = kes::DocChange::PageRecords) override;

    // ---- TLxObjHost
    void InvalidateObj(TLxObj& obj) override;
    void RepaintObj(TLxObj& obj) override;

protected:
    // ---- What the two windows do differently
    // The current object as the selection has it (EditStateRefresh).
    virtual void TakeCurrentObj() = 0;
    // The window edits objects in the current edit mode (3 pages, 1 the start-up screen).
    bool EditsObjects() const override = 0;
    // A press on the window's free area: its edit mode becomes the main window's.
    void EnterEditMode() override = 0;
    // The window becomes the current one of its kind (its page editor's current page, ImagePage).
    void MakeCurrent() override = 0;
    // Whether the window has room for that many more bytes of objects (told to the user);
    // rebuildFirst: the panel image is built again before it is measured.
    bool RoomFor(int bytes, bool rebuildFirst) override = 0;
    bool RoomBeside(const UndoSnap& page, int bytes) override = 0;
    // The same room measured once for a series of additions (none: nothing bounds them).
    std::optional<kes::ImageRoom> MeasureRoom() override = 0;
    // Whether a double click opens the object's settings.
    bool OpensSettings(const TLxObj&) const override { return true; }
    // Whether the window makes objects of that kind.
    bool MakesKind(kes::ObjKind) const override { return true; }
    // Whether a multiple copy records an undo step first.
    bool UndoesMultiCopy() const override { return true; }
    // The records of objects in a form of the encoder (kes::kEncFile stored, kes::kEncMemory memory).
    // An object whose record would be too long to store is left out and counted in leftOut (when given).
    kes::Bytes EncodeObjs(const TObjList& objs, int mode, std::size_t* leftOut = nullptr) override = 0;
    // Decodes records into new objects on the window: pasted ones join the selection.
    kes::PgReadResult DecodeObjs(kes::ByteSpan records, bool pasted) override = 0;
    // What a paste of records would put on the window, read into trial instead.
    virtual kes::PgReadResult DecodeTrial(kes::PageData& trial, kes::ByteSpan records) = 0;

    // ---- Records too long to store (past the 65,535 bytes of a record's length field)
    // How many of objs have a record too long to store.
    std::size_t UnstorableCount(const TObjList& objs) const;
    // True, after telling the user, when one of objs has a record too long to store.
    bool RefuseUnstorable(const TObjList& objs) const override;
    // Tells the user that an object's record is too long to store and nothing changed.
    void TellRecordTooLong() const override;
    // True, after telling the user, when pasting records would not put each of their objects
    // on the window, or one whose record is too long to store.
    bool RefuseUnstorablePaste(kes::ByteSpan records) override;
    // What a store of the window puts in its record: the kept record while the objects are
    // what was read of it, else the encoding; nothing, after telling the user (naming the
    // window), when the encoding left objects out: the record keeps what it held.
    // It stores nothing either, after telling the user, when the encoding would not read back
    // whole (the window stays as it is). The user is told as telling says (kes::StoreTelling).
    std::optional<kes::Bytes> StoreChecked(kes::Bytes encoded, std::size_t leftOut, kes::StoreTelling telling);
    // The bytes a store of the window would keep, counted from snap, a snapshot of it as it
    // is (its memory form is as long as its stored form): none where a store keeps other bytes
    // (a record read in part and kept, the settings of a page without objects) or nothing (an
    // object left out).
    std::optional<std::int64_t> StoredSizeOf(const UndoSnap& snap) const;
    // How a store of the window reads back (objects decoded, none put anywhere), through what
    // the last read of its record found (PgDataStr::ReadBack).
    virtual kes::PgReadResult ReadBack(kes::ByteSpan stored) = 0;
    // A page apart from the window with its zoom and grid, for reads that must leave it alone;
    // with env, for a read-back that only decodes.
    void FitTrial(kes::PageData& trial) const;
    void ForReadBack(kes::PageData& trial, kes::PageEnv& env) const;
    // What a store of the window grows by with obj added last to its objects: obj's stored
    // record, and at the window's first change the step from a record kept as it was read
    // to what its objects encode to.
    std::int64_t StoredGrowth(TLxObj& obj, bool firstChange) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    kes::CommandPanel& Cmds() const;
    void DeselectAll() override;
    void CommitInspector() override;
    void TakeFocus() override;
    void SetPageCursor(Qt::CursorShape shape) override;
    void ClearHistory() { history_.ClearHistory(); }
    // Objects are about to be freed: the gesture keeps no pointer to them.
    void ForgetGesture() { mouse_.ForgetObjects(); }
    // Takes the objects out of the window and destroys them; nothing keeps a pointer to one.
    // A copy of the list: each object leaves the window's own lists as it goes.
    void DestroyObjs(TObjList objs) override;
    // The canvas painted again.
    void UpdateCanvas() override;
    // The objects on the clipboard added to the window, when allowed (kes::EditClip).
    void PasteObjects(bool allowed) { clip_.PasteObjects(allowed); }
    // The boxes of the object tool panel; null without a main window.
    QComboBox* StateBox() const;
    QComboBox* FontBox() const;
    QPlainTextEdit* Memo() const;
    void SetStateTools(bool enable) const;
    // A record that read only in part is kept whole, with what its read part stores as
    // (readBack): until the objects change, a store gives back the whole record, unread bytes
    // and all. An empty record forgets it.
    void KeepPartialRecord(kes::ByteSpan record, kes::Bytes readBack);
    // What to store for the objects' encoded records: the kept record while they are what
    // was read of it.
    kes::Bytes StoredForm(kes::Bytes encoded);
    // After a tool panel command changed obj: drawn again, the project modified, the
    // inspector's values again while it is shown.
    void ToolEdited(TLxObj& obj);
    // A tool panel edit made from before is an undo step when it changed the window; true then.
    bool ToolStep(UndoSnap before);

    kes::PageHost& host_;
    kes::PageCanvas* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    bool live_ = true;

private:
    kes::PageData data_;
    kes::EditUndo history_{*this, data_};
    // The window's clipboard (each window pastes on its own terms).
    kes::EditClip clip_{*this, data_, host_, history_};
    void BuildPopupMenu(std::uint8_t popWindow);
    // ---- kes::UndoPage
    kes::Bytes EncodeAllObjs(std::size_t& leftOut) override;
    bool RestoreObjs(kes::ByteSpan records) override;
    // ---- kes::MousePage
    const TLxObj* Captured() const override;
    void OfferPopup(bool on) override;
    QWidget* DialogOwner() override { return this; }
    // ---- kes::CanvasPage
    void ShowPopup(QPoint globalPos) override;
    kes::DocOps& Ops() override;

    QMenu* pgPopMm_ = nullptr;
    // The popup's items by name, and those of each rule.
    std::map<std::string, QAction*, std::less<>> popItems_;
    std::array<std::vector<QAction*>, static_cast<std::size_t>(kes::PopRule::Always) + 1> popRules_;
    std::vector<QAction*> popForms_; // the items that open a dialog
    TBitmap snapBmp_;

    kes::Bytes partialRecord_;
    kes::Bytes partialReadBack_;
    // Whether a store that fails names the window now (kes::StoreTelling): the command that
    // last named it (DocOps::Command), and whether it was named since it last stored whole.
    bool NameUnstored(kes::StoreTelling telling);
    std::uint64_t namedIn_ = 0;
    bool named_ = false;
    // Where FitWindowToPage put the window last (in the area's viewport).
    QRect fitted_;
    // The line of a static text the text box edits.
    int memoLine_ = 0;
    // The run of typing in the text box whose first key pushed the last undo step: the object
    // (its TLxObj::Id), state and line typed into, and the history as that step left it.
    struct TypingRun {
        std::uint64_t Obj;
        int State;
        int Line;
        std::uint64_t History;
        bool operator==(const TypingRun&) const = default;
    };
    std::optional<TypingRun> typing_;
    kes::EditMouse mouse_{*this, data_, host_, history_};
    kes::EditOrder order_{*this, data_, host_, history_};
};

inline kes::PageData* DataOf(TEditPage* page) { return page ? &page->Data() : nullptr; }
inline const kes::PageData* DataOf(const TEditPage* page) { return page ? &page->Data() : nullptr; }
