#pragma once
// The mouse and key tools of a page window: drawing new objects with the drawing tools (a box
// drag, or the clicked points of a polyline ending with a double click), selecting by click,
// Shift+click and rubber band, moving and resizing through outlines that the objects take on
// release, arrow-key nudging and the double click that opens an object's settings. It keeps
// the drawing tool and the gesture in progress; the window it works on (TEditPage) holds it,
// hands it the canvas's events and draws what it shows over the objects, and is asked only
// through kes::MousePage. Every position is snapped down to a whole panel pixel first;
// coordinates are screen pixels of the window.
#include "app/editor/pagearea.h"
#include "app/project/doclistener.h"
#include "app/project/objfactory.h"
#include "objects/tlxobj.h"

#include <QCursor>

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class QWidget;
class TCanvas;
struct UndoSnap;

namespace kes {

class EditUndo;
class PageHost;

// What the mouse and key tools need of the window they work on.
class MousePage : public PageArea {
public:
    // The window makes objects of that kind.
    virtual bool MakesKind(ObjKind kind) const = 0;
    // Whether a double click opens the object's settings.
    virtual bool OpensSettings(const TLxObj& obj) const = 0;
    // Is this the MDI area's current child?
    virtual bool IsActiveChild() const = 0;
    // Whether the window has room for that many more bytes of objects (told to the user).
    virtual bool RoomFor(int bytes, bool rebuildFirst) = 0;
    // What a new object on the window is made with.
    virtual PageEnv Env() = 0;
    // A press on the window's free area: its edit mode becomes the main window's, and the
    // window the current one of its kind.
    virtual void EnterEditMode() = 0;
    virtual void MakeCurrent() = 0;
    // The inspector's edit of the current object written; the canvas takes the focus.
    virtual void CommitInspector() = 0;
    virtual void TakeFocus() = 0;
    // Every object deselected, the selection empty.
    virtual void DeselectAll() = 0;
    // The object that has the mouse, or null.
    virtual const TLxObj* Captured() const = 0;
    // The window's popup menu offered on a right click, or not.
    virtual void OfferPopup(bool on) = 0;
    virtual void SetPageCursor(Qt::CursorShape shape) = 0;
    // The canvas painted again.
    virtual void UpdateCanvas() = 0;
    // The status bar: the pointer and one object's text and bounds.
    virtual void ShowPointer(int x, int y) = 0;
    virtual void ShowObjStatus(const TLxObj* obj) const = 0;
    // The page changed (what: how): the project is modified, not compiled, and what shows the
    // page follows.
    virtual void MarkModified(DocChanges what) = 0;
    // The selection changed: the window takes its current object, and what shows it follows.
    virtual void EditStateRefresh() = 0;
    // After an edit made from before: false, the user told and the window gone back to
    // before, when it left an object whose record is too long to store.
    virtual bool KeepStorable(const UndoSnap& before) = 0;
    // The window that owns an object's settings dialog.
    virtual QWidget* DialogOwner() = 0;

protected:
    ~MousePage() = default;
};

class EditMouse {
public:
    static constexpr int kMaxPolyPts = 100;

    // data: the window's objects and selection; history: its undo steps.
    EditMouse(MousePage& page, PageData& data, PageHost& host, EditUndo& history)
        : page_(page), data_(data), host_(host), history_(history)
    {}

    // ---- The drawing tool: kind code (0: the pointer) and the figure's sub-type
    std::int16_t ToolKind() const { return toolKind_; }
    std::int32_t ToolSubType() const { return toolSubType_; }
    void ChooseTool(std::int16_t kind, std::int32_t subType)
    {
        toolKind_ = kind;
        toolSubType_ = subType;
    }
    // The figure tool of that sub-type, with no polyline point yet.
    void ChooseFigureTool(std::int32_t subType);
    // The drawing tool is the figure tool (ToolSubType then names the figure).
    bool FigureTool() const;
    // Points of the polyline being drawn.
    std::int32_t PolyPtCount() const { return polyPtCount_; }
    void PolyPointsCancel();
    // The window's free area ignores the pointer until the next press or release (the click
    // that closed a dialog).
    void SuppressMouse(bool on) { mouseSuppressed_ = on ? 1 : 0; }

    // ---- The window's free area (screen pixels of the window)
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void FormMouseMove(TShiftState shift, int x, int y);
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    // Keys while the window has the focus.
    void FormKeyDown(std::uint16_t& key, TShiftState shift);
    // ---- The handlers every object of the window gets (object coordinates)
    void ObjMouseDown(TLxObj* obj, TMouseButton button, TShiftState shift, int x, int y);
    void ObjMouseMove(TLxObj* obj, TShiftState shift, int x, int y);
    void ObjMouseUp(TLxObj* obj, TMouseButton button, TShiftState shift, int x, int y);
    void ObjKeyDown(TLxObj* obj, std::uint16_t& key, TShiftState shift);
    // Opens the object's settings (its dialog, or the picture load of a static picture).
    void ObjDblClick(TLxObj* obj);

    // ---- What a gesture shows over the objects: the rubber band and the objects' selection
    // outlines, drawn inverted while the gesture runs and gone when it ends, and the
    // polyline's clicked segments with the rubber line to the pointer.
    bool OutlineShown(const TLxObj* obj) const { return outlined_.count(obj) != 0; }
    bool BandShown() const { return bandShown_; }
    void PaintGesture(TCanvas& c, const TObjList& objs) const;
    // Objects are about to be freed: the gesture keeps no pointer to them (obj: to that one).
    void ForgetObjects();
    void ForgetObject(const TLxObj* obj);

private:
    void DrawRubberBand();
    void EraseRubberBand();
    void DrawObjOutline(TLxObj* obj);
    void EraseObjOutline(TLxObj* obj);
    void ShowSelectedOutlines();
    void PlaceDrawnObject(TPoint origin);
    void FinishPolyline();
    DrawState DrawStateNow() const;
    void FinishObjDrag(TLxObj* obj);
    void FinishObjResize(TLxObj* obj);

    MousePage& page_;
    PageData& data_;
    PageHost& host_;
    EditUndo& history_;
    std::int16_t toolKind_ = 0;
    std::int32_t toolSubType_ = 0;
    std::uint8_t mouseSuppressed_ = 0;
    // The gesture in progress: press and release points, the polyline's points, the objects
    // overlapping the pressed one, the resize handle and the rubber band.
    TPoint downPt_;
    TPoint upPt_;
    std::array<TPoint, kMaxPolyPts> polyPts_{};
    std::int32_t polyPtCount_ = 0;
    TPoint polyLastPt_;
    TObjList overlaps_;
    std::int32_t resizeMode_ = 0;
    RubberBand band_{};
    std::set<const TLxObj*> outlined_;
    bool bandShown_ = false;
    // The drag in progress: the snapped press point within the pressed object, moved along
    // with the outlines, and whether anything moved.
    TPoint anchor_;
    bool dragMoved_ = false;
    // The selection and the current object as the last press left them, by their TLxObj::Id.
    struct SelectionMark {
        std::vector<std::uint64_t> Selected;
        std::uint64_t Current = 0;
        friend bool operator==(const SelectionMark&, const SelectionMark&) = default;
    };
    static SelectionMark MarkOf(const PageData& data);
    SelectionMark pressed_;
};

} // namespace kes
