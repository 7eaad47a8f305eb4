// The inspector window: picking the shown object, building its rows, reading and writing
// them, resizing and docking.
#include "app/inspector/tdlgprop.h"

#include "app/inspector/inspectorkinds.h"
#include "app/inspector/inspectorsource.h"
#include "app/inspector/propdb.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/lxpictures.h"
#include "objects/objkind.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// "The property table could not be read:" followed by the file, the table and the reason.
constexpr int kMsgPropTable = 307;
constexpr int kMsgSettingError = 5; // "Setting Error!!"
constexpr int kBitPictures = 18;

} // namespace

TDlgProp::TDlgProp(QWidget* owner, kes::Prompt& prompt, kes::LxTypeCore& model)
    : kes::PanelToolWindow(owner), prompt_(prompt), model_(model)
{
    setObjectName(QStringLiteral("DlgProp"));
    kes::MarkForm(this);
    setWindowTitle(QStringLiteral("Object Inspector"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(343, 528);

    PageCtlProp = new QTabWidget(this);
    PageCtlProp->setObjectName(QStringLiteral("PageCtlProp"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageCtlProp->addTab(TabSheet1, QStringLiteral("Property"));
    auto* layout = new QVBoxLayout(TabSheet1);
    layout->setContentsMargins(0, 0, 0, 0);
    AdvStrGrid = new TAdvStringGrid(TabSheet1);
    AdvStrGrid->setObjectName(QStringLiteral("AdvStrGrid"));
    AdvStrGrid->SetDefaultColWidth(160);
    // Names whole and a value beside them may need more than a narrow panel has: the grid then
    // scrolls sideways, by the pixel.
    AdvStrGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AdvStrGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(AdvStrGrid);
    setWidget(PageCtlProp);

    EdtTxt = new QLineEdit(AdvStrGrid->viewport());
    EdtTxt->setObjectName(QStringLiteral("EdtTxt"));
    EdtTxt->setFrame(false);
    EdtTxt->hide();
    DropList = new QListWidget(AdvStrGrid->viewport());
    DropList->setObjectName(QStringLiteral("DropList"));
    DropList->setUniformItemSizes(true);
    DropList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DropList->hide();

    for (int i = 1; i <= kBitPictures; ++i)
        ImageList1.push_back(kes::BuiltinPicture("BIT-" + std::to_string(i)).Image());

    AdvStrGrid->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        AdvStrGridMouseDown(b, s, x, y);
    };
    AdvStrGrid->OnMouseMove = [this](Qt::KeyboardModifiers s, int x, int y) { AdvStrGridMouseMove(s, x, y); };
    AdvStrGrid->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        AdvStrGridMouseUp(b, s, x, y);
    };
    AdvStrGrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers s) { AdvStrGridKeyDown(key, s); };
    AdvStrGrid->installEventFilter(this);
    EdtTxt->installEventFilter(this);
    DropList->installEventFilter(this);
    connect(EdtTxt, &QLineEdit::returnPressed, this, [this] { EdtTxtEnter(); });
    connect(DropList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { DropListClick(DropList->row(item)); });
    connect(DropList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { DropListClick(DropList->row(item)); });
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (!floating)
            Docked(false);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The inspector became the active window part: the object may have changed meanwhile.
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
            FormActivate();
    });
}

TDlgProp::~TDlgProp()
{
    if (Destroying)
        Destroying(*this);
    editProp_ = nullptr;
}

int TDlgProp::LangIndex() const { return model_.State().LangIndex; }

void TDlgProp::HideEditors()
{
    // Cleared first: hiding the focused editor moves the focus, which must not commit.
    editProp_ = nullptr;
    if (DropList->isVisible())
        DropList->hide();
    if (EdtTxt->isVisible())
        EdtTxt->hide();
    DropRow = -1;
}

void TDlgProp::FormShow()
{
    ++builds_;
    namesChosen_ = 0;
    TranslateForm(this, LangIndex());
    HideEditors();
    TLxObj* obj = ObjectToShow();
    AdvStrGrid->hide();
    AdvStrGrid->SetPropType(0);
    AdvStrGrid->SetVisiblePropType(0);
    AdvStrGrid->GetRowCount();
    AdvStrGrid->BtnPressed = 0;
    shownId_ = 0;
    if (!obj)
        return;

    shownId_ = obj->Id();
    const QSize client = source_->EditorClientSize();
    PageWidth = client.width();
    PageHeight = client.height();
    if (!LoadPropTable()) {
        AdvStrGrid->SetPropType(0);
        AdvStrGrid->GetRowCount();
        shownId_ = 0;
        return;
    }
    ObjToProp();
    AdvStrGrid->SetRow(0);
    AdvStrGrid->show();
    AdvStrGrid->setFont(font());
    FormResize();
    AdvStrGrid->SetCol(1);
}

bool TDlgProp::LoadPropTable()
{
    const TLxObj* shown = ShownObj();
    if (!shown)
        return true;
    AdvStrGrid->SetPropType(0);
    const std::optional<kes::ObjKind> known = kes::KindOfCode(shown->ObjType);
    if (!known)
        return false;
    const kes::ObjKind kind = *known;
    // A kind without a table gets the position rows every table opens with.
    std::string table = kes::PropTableName(kind);
    int limit = -1;
    if (table.empty()) {
        table = kes::PropTableName(kes::ObjKind::StTxt);
        limit = 5;
    }
    std::string file = kes::PropDbFileName(LangIndex());
    if (file.empty())
        file = kes::PropDbFileName(kes::LangEng);
    std::string dir = model_.State().AppDir;
    if (dir.empty())
        dir = kes::AppDir();

    std::vector<kes::PropRecord> records;
    kes::DbError error;
    kes::PropLayoutFault fault;
    if (kes::ReadPropTable(dir + file, table, records, error, limit))
        fault = kes::CheckPropLayout(kind, records);
    if (error.Failed() || fault.Failed()) {
        kes::ShowError(prompt_, kes::Msg(kMsgPropTable) + QStringLiteral("\n") + QString::fromStdString(file) +
                                    QStringLiteral(" (") + QString::fromStdString(table) + QStringLiteral("): ") +
                                    (fault.Failed() ? kes::PropLayoutText(fault) : kes::DbErrorText(error)));
        return false;
    }
    for (const kes::PropRecord& r : records) {
        TPropBase* row = AdvStrGrid->AppendProp(NewPropRow(r.PropType));
        row->Name = r.Name;
        row->SetText(r.Text);
        row->Level = r.Level;
        row->SetVisible(r.Visible);
        row->Parent = r.Parent ? static_cast<TPropParent*>(AdvStrGrid->FindParent(row)) : nullptr;
    }
    return true;
}

int TDlgProp::ObjPosToProp(const TLxObj& o)
{
    const int ux = std::max(1, o.GridWidth);
    const int uy = std::max(1, o.GridHeight);
    const int z = std::max(1, o.ObjSize);
    // An object past the editing area's edge gets the limit 0, not a negative one.
    SetValRange(static_cast<TPropVal*>(AdvStrGrid->Prop(1)), std::max(0, (PageWidth - o.OWidth) / ux / z), 0,
                o.Left / ux / z);
    SetValRange(static_cast<TPropVal*>(AdvStrGrid->Prop(2)), std::max(0, (PageHeight - o.OHeight) / uy / z), 0,
                o.Top / uy / z);
    // One panel pixel is the smallest size, as drawing and the keys allow, and the page's edge
    // the largest; a kind whose size is its picture's offers that size alone, and a square side
    // stays on the page both ways.
    const int w = o.OWidth / ux / z;
    const int h = o.OHeight / uy / z;
    int maxW = std::max(1, (PageWidth - o.Left) / ux / z);
    int maxH = std::max(1, (PageHeight - o.Top) / uy / z);
    switch (kes::SizingOf(o)) {
    case kes::Sizing::Picture:
        maxW = w;
        maxH = h;
        break;
    case kes::Sizing::Square:
        maxW = maxH = std::min(maxW, maxH);
        break;
    case kes::Sizing::Box:
        break;
    }
    const bool fixed = kes::SizingOf(o) == kes::Sizing::Picture;
    SetValRange(static_cast<TPropVal*>(AdvStrGrid->Prop(3)), maxW, fixed ? w : 1, w);
    SetValRange(static_cast<TPropVal*>(AdvStrGrid->Prop(4)), maxH, fixed ? h : 1, h);
    return 5;
}

int TDlgProp::PropToObjPos()
{
    TLxObj& o = *ShownObj();
    const int ux = std::max(1, o.GridWidth);
    const int uy = std::max(1, o.GridHeight);
    const int z = std::max(1, o.ObjSize);
    // Only rows the user changed are written: an edit of another row must not move or
    // resize an object whose place the limits above could not show exactly.
    const kes::KindRowContext rows(*AdvStrGrid, model_, rows_, source_);
    const auto changed = [&](int i, int& v) {
        v = rows.Val(i).GetValue();
        return rows.Changed(i);
    };
    int v = 0;
    if (changed(1, v))
        o.Left = v * ux * z;
    if (changed(2, v))
        o.Top = v * uy * z;
    int w = o.OWidth;
    int h = o.OHeight;
    const bool wide = changed(3, v);
    if (wide)
        w = v * ux * z;
    const bool high = changed(4, v);
    if (high)
        h = v * uy * z;
    // A round meter takes the side typed, whichever row it was typed in.
    const kes::SidesGiven given = wide && high ? kes::SidesGiven::Both
                                  : wide       ? kes::SidesGiven::Width
                                               : kes::SidesGiven::Height;
    if (wide || high)
        kes::ResizeObj(o, {o.Left, o.Top, w, h, given, PageWidth, PageHeight});
    return 5;
}

void TDlgProp::ObjToProp()
{
    const TLxObj* shown = ShownObj();
    if (!shown || AdvStrGrid->PropCount() == 0)
        return;
    ++rowReads_;
    rows_.Addresses.clear();
    for (int i = 0; i < AdvStrGrid->PropCount(); ++i)
        if (AdvStrGrid->Prop(i)->PropType == ptText)
            static_cast<TPropText*>(AdvStrGrid->Prop(i))->Picker = 0;
    // The rows only read the object: whatever its picture and outline must show was drawn by
    // the command that changed it.
    const TLxObj& obj = *shown;
    ObjPosToProp(obj);
    if (const kes::InspectorKind* k = kes::InspectorKindOf(obj); k && k->Read) {
        kes::KindRowContext rows(*AdvStrGrid, model_, rows_, source_);
        k->Read(rows, obj);
    }
    // What the rows show now is what the next write compares with.
    rows_.Shown.clear();
    for (int i = 0; i < AdvStrGrid->PropCount(); ++i)
        rows_.Shown.push_back(kes::RowKey(*AdvStrGrid->Prop(i)));
    // The grid shows what the rows now hold (callers outside refresh after moving objects).
    AdvStrGrid->GetRowCount();
    AdvStrGrid->SetTreeToGrid();
}

void TDlgProp::PropToObj(const std::function<void()>& first)
{
    TLxObj* shown = ShownObj();
    if (!shown || AdvStrGrid->PropCount() == 0)
        return;
    TLxObj& obj = *shown;
    const int reads = rowReads_;
    bool kept = true;
    const auto edit = [&] {
        if (source_)
            source_->BeforeChange();
        if (first)
            first();
        rows_.Refused.clear();
        PropToObjPos();
        if (const kes::InspectorKind* k = kes::InspectorKindOf(obj); k && k->Write) {
            kes::KindRowContext rows(*AdvStrGrid, model_, rows_, source_);
            k->Write(rows, obj);
        }
        obj.RecordSelRgn();
        obj.BmpRePaint();
        obj.Invalidate();
        if (!source_)
            return;
        // The edit left an object too long to store: the page went back to before it.
        const kes::WriteEnd end = source_->AfterChange();
        kept = end != kes::WriteEnd::TakenBack;
        if (!kept)
            return;
        source_->ObjChanged(obj);
        source_->TbTextClick();
        // A refused value stored nothing, and one the object held (a picture's size snapped
        // back to its own) changed nothing: neither marks the project.
        if (rows_.Refused.empty() && end == kes::WriteEnd::Changed)
            source_->MarkModified();
    };
    if (source_)
        source_->Change(edit);
    else
        edit();
    if (!kept) {
        shownId_ = 0;
        HideEditors();
        return;
    }
    const bool refused = !rows_.Refused.empty();
    QString refusedName;
    if (refused && rows_.Refused.front() < AdvStrGrid->PropCount())
        refusedName = AdvStrGrid->Prop(rows_.Refused.front())->Name;
    // What the change marked read the rows again (DocChanged); what marked nothing did not.
    if (rowReads_ == reads)
        ObjToProp();
    HideEditors();
    if (refused)
        kes::ShowError(prompt_, refusedName + QStringLiteral(" ") + kes::Msg(kMsgSettingError));
}

void TDlgProp::FormResize()
{
    TAdvStringGrid& g = *AdvStrGrid;
    if (g.PropCount() == 0)
        return;
    // The names column shows every row's whole name (the user's drag aside), the rows of closed
    // groups too so that opening one moves nothing; the values take the rest, and no less than
    // a short value beside its button: where the panel is narrower, the grid scrolls sideways.
    const int names = namesChosen_ > 0 ? namesChosen_ : g.CaptionsWidth();
    const int least =
        TAdvStringGrid::kButtonWidth + 4 + QFontMetrics(g.font()).horizontalAdvance(QStringLiteral("00000"));
    int width = g.width() - 2 * g.frameWidth();
    const int height = g.height() - 2 * g.frameWidth();
    const bool sideways = names + least > width;
    if (g.DefaultRowHeight() * g.RowCount() > height - (sideways ? g.horizontalScrollBar()->sizeHint().height() : 0))
        width -= g.verticalScrollBar()->sizeHint().width();
    g.SetColWidths(0, names);
    g.SetColWidths(1, std::max(least, width - names));
    const int left = g.columnViewportPosition(1);
    if (EdtTxt->isVisible()) {
        const bool spin = editProp_ && (editProp_->PropType == ptVal || editProp_->PropType == ptSpinText ||
                                        (editProp_->PropType == ptText && static_cast<TPropText*>(editProp_)->Picker));
        EdtTxt->setGeometry(left, EdtTxt->y(), g.ColWidths(1) - (spin ? TAdvStringGrid::kButtonWidth : 0),
                            EdtTxt->height());
    }
    if (DropList->isVisible())
        DropList->setGeometry(left, DropList->y(), std::max(50, g.ColWidths(1)), DropList->height());
}

void TDlgProp::FormActivate()
{
    if (source_)
        source_->PointerTool();
    if (ShownObj() && !EdtTxt->isVisible() && !DropList->isVisible())
        ObjToProp();
}

TLxObj* TDlgProp::ShownObj() const
{
    TLxObj* cur = source_ ? source_->CurObj() : nullptr;
    return Shows(cur) ? cur : nullptr;
}

bool TDlgProp::Shows(const TLxObj* obj) const { return obj && shownId_ != 0 && obj->Id() == shownId_; }

TLxObj* TDlgProp::ObjectToShow() const
{
    if (!source_)
        return nullptr;
    const kes::Editing mode = source_->EditMode();
    TLxObj* cur = source_->CurObj();
    const bool editor = mode == kes::Editing::StartScreen || mode == kes::Editing::Pages;
    return editor && cur && kes::InspectorShows(*cur) && source_->SelCount() <= 1 ? cur : nullptr;
}

void TDlgProp::DocChanged(kes::DocChanges what)
{
    using kes::DocChange;
    // A language's rows come from its own property table.
    if (what.Has(DocChange::Language)) {
        FormShow();
        return;
    }
    if (!what.HasAny(DocChange::Selection | DocChange::PageRecords | DocChange::ObjectSettings | DocChange::EditMode |
                     DocChange::Pages | DocChange::Models))
        return;
    // The object shown still the one selected: its values read again; else the rows of the one
    // selected now, or none (built anew only when it showed some).
    TLxObj* shown = ObjectToShow();
    if (isHidden()) {
        show();
        FormShow();
    } else if (Shows(shown)) {
        // Read again into the grid as they stand; the selection told alone, or the objects
        // restacked, changed none of them.
        if (what.HasAny(DocChange::PageRecords | DocChange::ObjectSettings | DocChange::EditMode | DocChange::Pages |
                        DocChange::Models))
            ObjToProp();
    } else if (shown || shownId_ != 0 || AdvStrGrid->PropCount() > 0) {
        FormShow();
    }
}

void TDlgProp::Docked(bool ignoreMouse)
{
    if (ignoreMouse && source_)
        source_->IgnoreNextMouse();
    FormShow();
}

void TDlgProp::DockedOnRequest(DockAsk why)
{
    // A maximise ends with the release of a click on the caption: the editor drops it.
    Docked(why == DockAsk::Maximised);
}

void TDlgProp::closeEvent(QCloseEvent* event)
{
    EdtTxtExit();
    if (WriteLayout)
        WriteLayout(*this);
    QDockWidget::closeEvent(event);
}

bool TDlgProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AdvStrGrid && event->type() == QEvent::Resize)
        FormResize();
    else if (watched == EdtTxt && event->type() == QEvent::FocusOut && EdtTxt->isVisible())
        EdtTxtExit();
    else if (watched == DropList && DropList->isVisible() &&
             ((event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) ||
              (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape))) {
        // A list left, or escaped, chooses nothing.
        HideEditors();
        AdvStrGrid->BtnPressed = 0;
        AdvStrGrid->viewport()->update();
    }
    return QDockWidget::eventFilter(watched, event);
}
