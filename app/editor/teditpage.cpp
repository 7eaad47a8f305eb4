// The editing engine's window: the canvas in a scroll area, sizing by zoom, painting of the
// objects, the grid and the outlines, the panel picture of the objects, and the popup menu.
#include "app/editor/teditpage.h"

#include "app/dialogs/formrunner.h"
#include "app/editor/kindtools.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pagehost.h"
#include "app/inspector/tdlgprop.h"
#include "app/model/lxtypecore.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/screenfit.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMsgStepNotTaken = 1303; // the page a step would put back does not read back whole

} // namespace

TEditPage::TEditPage(kes::PageHost& host, std::uint8_t popWindow) : host_(host)
{
    kes::MarkForm(this);
    setAttribute(Qt::WA_DeleteOnClose);
    canvas_ = new kes::PageCanvas(*this, data_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    BuildPopupMenu(popWindow);

    Data().EncMode = 0;
    Data().GridWidth = std::max(host_.Doc().GridWidth, 1);
    Data().GridHeight = std::max(host_.Doc().GridHeight, 1);
    const kes::LxTypeCore* model = host_.Model();
    const int pw = model ? model->PanelWidth : 128;
    const int ph = model ? model->PanelHeight : 64;
    canvas_->setFixedSize(4 * Data().GridWidth * pw, 4 * Data().GridHeight * ph);
    snapBmp_.SetSize(Data().GridWidth * pw, Data().GridHeight * ph);
}

TEditPage::~TEditPage()
{
    canvas_->ForgetObjects();
    // Deleted on its own (closing the project): its MDI child window goes with it, out of
    // sight at once so that a window opened before it is gone is placed as in an empty area.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->hide();
        sub->deleteLater();
    }
}

QAction* TEditPage::Pop(const char* name) const
{
    const auto it = popItems_.find(std::string_view(name));
    return it == popItems_.end() ? nullptr : it->second;
}

QAction* TEditPage::PopShortcut(const QKeyEvent& key) const
{
    if (LinkBusy())
        return nullptr;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    for (QAction* a : pgPopMm_->actions())
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return a;
    return nullptr;
}

QWidget* TEditPage::Canvas() const { return canvas_; }

void TEditPage::ShowPopup(QPoint globalPos)
{
    if (LinkBusy())
        return;
    PgPopMmPopup();
    pgPopMm_->popup(globalPos);
}

QMdiSubWindow* TEditPage::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

bool TEditPage::IsActiveChild() const
{
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // Standing alone (no MDI area) the window is its own active child.
    if (!area)
        return true;
    return area->currentSubWindow() == sub;
}

int TEditPage::ClientWidth() const
{
    const kes::LxTypeCore* model = host_.Model();
    return (model ? model->PanelWidth : 128) * Data().Zoom * Data().GridWidth;
}

int TEditPage::ClientHeight() const
{
    const kes::LxTypeCore* model = host_.Model();
    return (model ? model->PanelHeight : 64) * Data().Zoom * Data().GridHeight;
}

bool TEditPage::LinkBusy() const { return host_.LinkBusy(); }

kes::CommandPanel& TEditPage::Cmds() const { return host_.Commands(); }

void TEditPage::FormResize()
{
    if (Data().Zoom != 1 && Data().Zoom != 2 && Data().Zoom != 4 && Data().Zoom != 8 && Data().Zoom != 16)
        return;
    canvas_->setFixedSize(ClientWidth(), ClientHeight());
    canvas_->update();
}

void TEditPage::FitWindowToPage()
{
    QMdiSubWindow* sub = SubWindow();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMinimized() || sub->isMaximized())
        return;
    const QSize frame = sub->size() - sub->contentsRect().size();
    const QRect room(QPoint(0, 0), area->viewport()->size());
    const QSize want = (canvas_->size() + frame + QSize(2, 2)).expandedTo(QSize(120, 80));
    fitted_ = kes::FitInside(QRect(sub->pos(), want), room);
    sub->setGeometry(fitted_);
}

bool TEditPage::eventFilter(QObject* watched, QEvent* event)
{
    // The area's viewport changed size (the main window laid out, resized, its scroll bars came
    // or went): a window still as it was put fits again.
    if (event->type() == QEvent::Resize) {
        QMdiSubWindow* sub = SubWindow();
        if (sub && sub->mdiArea() && watched == sub->mdiArea()->viewport() && sub->geometry() == fitted_)
            FitWindowToPage();
    }
    return QWidget::eventFilter(watched, event);
}

kes::PageEnv TEditPage::Env()
{
    kes::PageEnv env(host_.Doc(), *host_.Model());
    env.MainFont.Name = kes::QStringToAnsi(host_.MainFont().family());
    env.MainFont.Size = host_.MainFont().pointSize() > 0 ? host_.MainFont().pointSize() : 9;
    env.OnAttach = [this](TLxObj& obj, bool) { AttachHandlers(obj); };
    return env;
}

kes::RecEncodeEnv TEditPage::EncodeEnv() const
{
    kes::RecEncodeEnv env;
    env.MainFont.Name = kes::QStringToAnsi(host_.MainFont().family());
    env.MainFont.Size = host_.MainFont().pointSize() > 0 ? host_.MainFont().pointSize() : 9;
    return env;
}

void TEditPage::AttachHandlers(TLxObj& obj)
{
    obj.SetHost(this);
    obj.OnMouseDown = [this](TLxObj* o, TMouseButton b, TShiftState s, int x, int y) {
        mouse_.ObjMouseDown(o, b, s, x, y);
    };
    obj.OnMouseMove = [this](TLxObj* o, TShiftState s, int x, int y) { mouse_.ObjMouseMove(o, s, x, y); };
    obj.OnMouseUp = [this](TLxObj* o, TMouseButton b, TShiftState s, int x, int y) {
        mouse_.ObjMouseUp(o, b, s, x, y);
    };
    obj.OnKeyDown = [this](TLxObj* o, std::uint16_t& key, TShiftState s) { mouse_.ObjKeyDown(o, key, s); };
    obj.OnDblClick = [this](TLxObj* o) { mouse_.ObjDblClick(o); };
}

// ---- The selection, the focus and the status bar read-out

// The "." key deletes the selection.
void TEditPage::FormKeyPress(char key)
{
    if (LinkBusy())
        return;
    if (key == '.')
        PopDelClick();
}

void TEditPage::SetPageCursor(Qt::CursorShape shape) { canvas_->setCursor(shape); }

void TEditPage::DeselectAll()
{
    for (TLxObj* obj : Data().SelList)
        obj->SetSelected(false);
    Data().SelList.clear();
}

void TEditPage::CommitInspector()
{
    if (host_.Inspector() && host_.View().ObjInspectorOn && host_.Inspector()->Shows(Data().CurObj))
        host_.Inspector()->EdtTxtExit();
}

void TEditPage::TakeFocus()
{
    // The tool windows are docks of the main window: the page simply takes the focus.
    if (!canvas_->hasFocus())
        canvas_->setFocus(Qt::MouseFocusReason);
}

void TEditPage::ShowPointer(int x, int y)
{
    host_.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(x / Step().X()).arg(y / Step().Y()));
}

void TEditPage::ShowObjStatus(const TLxObj* obj) const
{
    if (!obj)
        return;
    const int z = std::max(obj->ObjSize, 1);
    const int gw = std::max(Data().GridWidth, 1);
    const int gh = std::max(Data().GridHeight, 1);
    // The object has no status text of its own; the read-out starts at the bounds. Made on
    // every step of the object: printed, not parsed as a text with places.
    char text[96];
    std::snprintf(text, sizeof text, " (%d,%d) [W=%d,H=%d] ", obj->Left / z / gw, obj->Top / z / gh,
                  obj->Width / z / gw, obj->Height / z / gh);
    host_.SetStatusText(1, QString::fromLatin1(text));
}

void TEditPage::ShowSelectionStatus() const
{
    if (Data().SelList.empty())
        host_.SetStatusText(1, QString());
    else
        ShowObjStatus(Data().SelList.back());
}

void TEditPage::DrawPageSnapshot()
{
    const kes::LxTypeCore* model = host_.Model();
    const int pw = model ? model->PanelWidth : 128;
    const int ph = model ? model->PanelHeight : 64;
    snapBmp_.SetSize(pw * Data().GridWidth, ph * Data().GridHeight);
    TCanvas& c = *snapBmp_.Canvas();
    c.Brush = TBrush{clWhite, bsSolid};
    c.FillRect(Rect(0, 0, snapBmp_.Width(), snapBmp_.Height()));
    // A picture wholly under a copied one drawn after it shows nothing.
    std::vector<TRect> boxes;
    std::vector<bool> covers;
    boxes.reserve(Data().ObjList.size());
    covers.reserve(Data().ObjList.size());
    for (const TLxObj* obj : Data().ObjList) {
        const int z = std::max(obj->ObjSize, 1);
        boxes.push_back(TRect{obj->Left / z, obj->Top / z, obj->Left / z + obj->Picture.Width(),
                              obj->Top / z + obj->Picture.Height()});
        covers.push_back(!obj->Transparent);
    }
    const std::vector<bool> hidden = kes::HiddenUnderLater(boxes, covers);
    for (std::size_t i = 0; i < Data().ObjList.size(); ++i) {
        if (hidden[i])
            continue;
        const TLxObj* obj = Data().ObjList[i];
        const int z = std::max(obj->ObjSize, 1);
        // A transparent kind is ANDed so its white lets what lies below show.
        c.CopyMode = obj->Transparent ? SRCAND : SRCCOPY;
        c.Draw(obj->Left / z, obj->Top / z, obj->Picture);
    }
    c.CopyMode = SRCCOPY;
}

void TEditPage::ClearPageObjs() { TakePageObjs(); }

kes::PageContents TEditPage::TakePageObjs()
{
    canvas_->ForgetObjects();
    mouse_.ForgetObjects();
    kes::PageContents held = Data().TakeContents();
    // The key bindings are the objects': decoding marks them again.
    Data().ObjFunKeyUsed.fill(0);
    canvas_->update();
    return held;
}

void TEditPage::PgGridPaint(QImage& img) const
{
    // One dot at the top-left corner of every panel pixel, black while the grid is on.
    if (Data().Zoom <= 1)
        return;
    const QRgb dot = host_.View().GridDotsOn ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    // Sizes and steps read once: the loop visits every panel pixel at every paint.
    const int stepX = Data().Zoom * Data().GridWidth;
    const int stepY = Data().Zoom * Data().GridHeight;
    if (stepX <= 0 || stepY <= 0)
        return;
    const int width = img.width();
    const int height = img.height();
    for (int y = 0; y < height; y += stepY) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; x += stepX)
            row[x] = dot;
    }
}

QImage TEditPage::Rendered() const
{
    QImage img(ClientWidth(), ClientHeight(), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!live_) {
        TCanvas c(&img, TPoint{0, 0}, TRect{0, 0, img.width(), img.height()});
        c.Draw(0, 0, snapBmp_);
        return img;
    }
    PgGridPaint(img);
    // An object wholly under one painted after it over its whole box shows nothing.
    std::vector<TRect> boxes;
    std::vector<bool> covers;
    boxes.reserve(Data().ObjList.size());
    covers.reserve(Data().ObjList.size());
    for (const TLxObj* obj : Data().ObjList) {
        boxes.push_back(TRect{obj->Left, obj->Top, obj->Left + obj->Width, obj->Top + obj->Height});
        covers.push_back(obj->PaintsOpaqueBox());
    }
    const std::vector<bool> hidden = kes::HiddenUnderLater(boxes, covers);
    for (std::size_t i = 0; i < Data().ObjList.size(); ++i) {
        if (hidden[i])
            continue;
        TLxObj* obj = Data().ObjList[i];
        TCanvas view(&img, TPoint{obj->Left, obj->Top}, TRect{0, 0, obj->Width, obj->Height});
        obj->Paint(view);
    }
    TCanvas c(&img, TPoint{0, 0}, TRect{0, 0, img.width(), img.height()});
    mouse_.PaintGesture(c, Data().ObjList);
    return img;
}

void TEditPage::InvalidateObj(TLxObj&) { canvas_->update(); }

void TEditPage::UpdateCanvas() { canvas_->update(); }

const TLxObj* TEditPage::Captured() const { return canvas_->Captured(); }

void TEditPage::OfferPopup(bool on) { canvas_->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu); }

// ---- The history's snapshots

kes::Bytes TEditPage::EncodeAllObjs(std::size_t& leftOut)
{
    return EncodeObjs(Data().ObjList, kes::kEncMemory, &leftOut);
}

bool TEditPage::RestoreObjs(kes::ByteSpan records)
{
    // The objects go aside, not away, until the records have read back whole: a step that
    // would lose one is not taken.
    kes::PageContents held = TakePageObjs();
    if (!records.empty()) {
        const kes::PgReadResult read = DecodeObjs(records, false);
        if (!read.Ok()) {
            TakePageObjs();
            Data().PutContents(std::move(held));
            canvas_->update();
            kes::ShowError(host_.Ask(), kes::Msg(kMsgStepNotTaken) + kes::PageReadProblems(read));
            return false;
        }
    }
    canvas_->update();
    return true;
}

void TEditPage::RepaintObj(TLxObj&) { canvas_->update(); }

// ---- Popup menu

void TEditPage::BuildPopupMenu(std::uint8_t popWindow)
{
    pgPopMm_ = new QMenu(this);
    pgPopMm_->setObjectName(QStringLiteral("pgPopMm_"));
    for (const kes::PopItem& d : kes::PopItems()) {
        if (!(d.windows & popWindow))
            continue;
        if (!d.name) {
            pgPopMm_->addSeparator();
            continue;
        }
        QAction* a = pgPopMm_->addAction(QString::fromUtf8(d.caption));
        a->setObjectName(QString::fromLatin1(d.name));
        popItems_.emplace(d.name, a);
        popRules_[static_cast<std::size_t>(d.when)].push_back(a);
        a->setProperty("Tag", d.tag);
        a->setCheckable(d.checkable);
        if (d.shortcut) {
            // Shown in the menu; the window runs them when it has the keys (PopShortcut).
            a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        if (d.form) {
            kes::SetCommandForm(a, d.form);
            popForms_.push_back(a);
        }
        // Marked as the main window marks its built commands: only these are ever enabled.
        a->setProperty("kesWired", true);
        const auto run = d.run;
        QObject::connect(a, &QAction::triggered, this, [this, a, run] {
            // Whatever the command changes is told once, when it ends; what shows the window
            // follows it even when it changed nothing (a mark Qt flipped, the clipboard).
            const kes::DocOps::Batch batch(host_.Ops());
            run(*this, *a);
            host_.Ops().Announce(kes::DocChange::Selection);
        });
        a->setEnabled(false);
        if (d.when == kes::PopRule::Always)
            SetPopEnabled(d.name, true);
    }
}

void TEditPage::SetPopRule(kes::PopRule rule, bool enable) const
{
    for (QAction* a : popRules_[static_cast<std::size_t>(rule)])
        SetPopEnabled(*a, enable);
}

void TEditPage::ShowUndoState(bool offered) const
{
    const bool undo = offered && !UndoList().empty();
    const bool redo = offered && !RedoList().empty();
    for (const char* n : {"MmUndo", "TbUndo"})
        Cmds().SetItemEnabled(n, undo);
    SetPopRule(kes::PopRule::Undo, undo);
    for (const char* n : {"MmRedo", "TbRedo"})
        Cmds().SetItemEnabled(n, redo);
    SetPopRule(kes::PopRule::Redo, redo);
}

void TEditPage::SetPopEnabled(const char* name, bool enable) const
{
    QAction* a = Pop(name);
    if (!a)
        qFatal("SetPopEnabled: the popup has no item named %s", name);
    SetPopEnabled(*a, enable);
}

void TEditPage::SetPopEnabled(QAction& a, bool enable) const
{
    // An item that opens a dialog is enabled only while the dialog is built; the others are all
    // built with the window.
    const bool opensForm = std::find(popForms_.begin(), popForms_.end(), &a) != popForms_.end();
    const bool enabled = enable && (!opensForm || host_.Forms().CommandReady(&a));
    if (a.isEnabled() != enabled)
        a.setEnabled(enabled);
}

void TEditPage::SetPopChecked(const char* name, bool checked) const
{
    QAction* a = Pop(name);
    if (!a)
        qFatal("SetPopChecked: the popup has no item named %s", name);
    if (a->isChecked() != checked)
        a->setChecked(checked);
}

void TEditPage::PopSelAllClick()
{
    Data().SelList.clear();
    for (TLxObj* obj : Data().ObjList) {
        Data().SelList.push_back(obj);
        obj->SetSelected(true);
    }
    EditStateRefresh();
}

bool TEditPage::SetSelectedLineStyle(int width, TPenStyle pattern)
{
    bool changed = false;
    for (TLxObj* obj : Data().SelList) {
        if (!kes::IsFigure(*obj))
            continue;
        TPen& pen = obj->Picture.Canvas()->Pen;
        pen.Width = width;
        pen.Style = pattern == psDot ? psDot : psSolid;
        obj->BmpRePaint();
        obj->Invalidate();
        changed = true;
    }
    // A figure drawn anew is an edit.
    if (changed)
        MarkModified(kes::DocChange::ObjectSettings);
    return changed;
}

void TEditPage::ShowInArea(QMdiArea* area)
{
    if (!area) {
        show();
        return;
    }
    QMdiSubWindow* sub = SubWindow();
    if (!sub) {
        sub = area->addSubWindow(this);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Ctrl+F4 opens the page's alarm lamp: the window menu's close item leaves the key to it.
        if (QMenu* menu = sub->systemMenu())
            for (QAction* a : menu->actions())
                if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4))
                    a->setShortcut(QKeySequence());
        if (QWidget* w = host_.Window())
            sub->setWindowIcon(w->windowIcon());
        FormResize();
        sub->show();
        // A window alone in the area opens at its corner, one among others where the area put it;
        // either inside what the area shows.
        bool alone = true;
        for (const QMdiSubWindow* w : area->subWindowList())
            alone = alone && (w == sub || !w->isVisible());
        if (alone)
            sub->move(0, 0);
        FitWindowToPage();
        area->viewport()->installEventFilter(this);
    }
    // A minimised user-menu screen comes back; a maximised page stays so.
    if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    area->setActiveSubWindow(sub);
}

void TEditPage::MarkModified(kes::DocChanges what) { host_.Ops().MarkEdited(what); }

kes::DocOps& TEditPage::Ops() { return host_.Ops(); }

void TEditPage::KeepPartialRecord(kes::ByteSpan record, kes::Bytes readBack)
{
    partialRecord_.assign(record.begin(), record.end());
    partialReadBack_ = record.empty() ? kes::Bytes() : std::move(readBack);
}

bool TEditPage::ShowsPartOfRecord()
{
    return !partialRecord_.empty() && EncodeObjs(Data().ObjList, kes::kEncFile) == partialReadBack_;
}

kes::Bytes TEditPage::StoredForm(kes::Bytes encoded)
{
    if (partialRecord_.empty())
        return encoded;
    if (encoded == partialReadBack_)
        return partialRecord_;
    // Changed: the objects are the screen or page now.
    KeepPartialRecord({}, {});
    return encoded;
}

// ---- The object tool panel's boxes

QComboBox* TEditPage::StateBox() const { return qobject_cast<QComboBox*>(Cmds().ToolWidget("TbState_Box")); }

QComboBox* TEditPage::FontBox() const { return qobject_cast<QComboBox*>(Cmds().ToolWidget("TbFont_Box")); }

QPlainTextEdit* TEditPage::Memo() const { return qobject_cast<QPlainTextEdit*>(Cmds().ToolWidget("TbMemo")); }

void TEditPage::SetStateTools(bool enable) const
{
    for (const char* n : {"TbState_Lab", "TbState_UD", "TbState_Box"})
        Cmds().SetItemEnabled(n, enable);
}

void TEditPage::StretchSnapshot(int width, int height)
{
    TBitmap stretched(width, height);
    StretchBlt(*stretched.Canvas(), 0, 0, width, height, *snapBmp_.Canvas(), 0, 0, snapBmp_.Width(), snapBmp_.Height(),
               SRCCOPY);
    snapBmp_ = stretched;
}
