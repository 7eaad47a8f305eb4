// The property grid: row lists, cell texts and owner drawing.
#include "app/ui/tadvstringgrid.h"

#include "objects/lxpictures.h"
#include "platform/codepage.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Fixed colours, so that the grid looks the same on every desktop and in tests.
const QColor kBtnFace(240, 240, 240);
const QColor kHighlight(255, 255, 255);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);

// Pixel-exact lines: a fill of one pixel's width, no pen rounding.
void HorzLine(QPainter& p, int x1, int x2, int y, const QColor& c)
{
    // x2 is one past the last pixel, so HorzLine(p, 3, 6, y, c) fills x 3, 4 and 5; an x2 at or
    // below x1 draws nothing.
    if (x2 > x1)
        p.fillRect(x1, y, x2 - x1, 1, c);
}

// The same rule as HorzLine: y2 is one past the last pixel.
void VertLine(QPainter& p, int x, int y1, int y2, const QColor& c)
{
    if (y2 > y1)
        p.fillRect(x, y1, 1, y2 - y1, c);
}

// One-pixel 3D edge inside r: light top-left and dark bottom-right when raised.
void Frame3D(QPainter& p, const QRect& r, bool raised)
{
    // Sunken swaps the colours, with shadow top-left and highlight bottom-right, and DrawCell
    // draws the current row that way.
    const QColor& tl = raised ? kHighlight : kShadow;
    const QColor& br = raised ? kShadow : kHighlight;
    // The right and bottom lines are drawn last, so the two corners where the colours meet take
    // the bottom-right colour.
    HorzLine(p, r.left(), r.right() + 1, r.top(), tl);
    VertLine(p, r.left(), r.top(), r.bottom() + 1, tl);
    HorzLine(p, r.left(), r.right() + 1, r.bottom(), br);
    VertLine(p, r.right(), r.top(), r.bottom() + 1, br);
}

// A push button face: raised (two-pixel bevel) or pressed (flat dark edge).
void ButtonFace(QPainter& p, const QRect& r, bool pressed)
{
    p.fillRect(r, kBtnFace);
    // Pressed: one shadow line all round and no bevel.
    if (pressed) {
        HorzLine(p, r.left(), r.right() + 1, r.top(), kShadow);
        VertLine(p, r.left(), r.top(), r.bottom() + 1, kShadow);
        HorzLine(p, r.left(), r.right() + 1, r.bottom(), kShadow);
        VertLine(p, r.right(), r.top(), r.bottom() + 1, kShadow);
        return;
    }
    // The outer highlight stops one pixel short of the right and bottom ends, where the dark
    // shadow lines then reach the corners; the inner shadow line sits one pixel inside them.
    HorzLine(p, r.left(), r.right(), r.top(), kHighlight);
    VertLine(p, r.left(), r.top(), r.bottom(), kHighlight);
    HorzLine(p, r.left(), r.right() + 1, r.bottom(), kDarkShadow);
    VertLine(p, r.right(), r.top(), r.bottom() + 1, kDarkShadow);
    HorzLine(p, r.left() + 1, r.right(), r.bottom() - 1, kShadow);
    VertLine(p, r.right() - 1, r.top() + 1, r.bottom(), kShadow);
}

// A small solid triangle centred in r, pointing up or down; shifted one pixel when pressed.
void Arrow(QPainter& p, const QRect& r, bool up, bool pressed)
{
    // A zone 16 wide and 9 high gives half = min(4, 3) = 3 rows starting 3 pixels down, and the up
    // arrow's rows are 1, 3 and 5 pixels wide.
    const int half = std::max(1, std::min(r.width() / 4, (r.height() - 2) / 2));
    const int cx = r.left() + r.width() / 2 + (pressed ? 1 : 0);
    const int rows = half;
    const int top = r.top() + (r.height() - rows) / 2 + (pressed ? 1 : 0);
    for (int i = 0; i < rows; ++i) {
        // Row i of an up arrow spans 2*i+1 pixels, so it widens downward; a down arrow runs the
        // other way.
        const int w = up ? i : rows - 1 - i;
        HorzLine(p, cx - w, cx + w + 1, top + i, Qt::black);
    }
}

// The "..." button of a row edited in a dialog.
void DialogButton(QPainter& p, const QRect& zone, bool pressed)
{
    ButtonFace(p, zone, pressed);
    // Three 3-by-2 dots sit at 2, 7 and 12 pixels from the zone's left, at mid height; pressed
    // shifts them one pixel right and one down.
    const int y = zone.top() + zone.height() / 2 + (pressed ? 1 : 0);
    const int x0 = zone.left() + (pressed ? 1 : 0);
    for (int dx : {2, 7, 12})
        p.fillRect(x0 + dx, y, 3, 2, Qt::black);
}

void DrawText(QPainter& p, int x, int y, const QRect& clip, const QString& text)
{
    p.save();
    // The clip leaves out the cell's last column and row, so text never covers the right frame
    // line or the dotted bottom line.
    p.setClipRect(clip.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    // Text is single-line and top-aligned from (x, y); its width runs to the clip's right edge,
    // and it is zero when x is already past that edge.
    p.drawText(QRect(x, y, std::max(0, clip.right() - x), clip.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
}

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TAdvStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid paints every cell itself; a cell counts as current when its row is the table's
        // current row, whichever column it is in.
        grid_->DrawCell(*painter, index.column(), index.row(), option.rect, index.row() == grid_->currentRow());
    }

private:
    TAdvStringGrid* grid_;
};

} // namespace

TAdvStringGrid::TAdvStringGrid(QWidget* owner) : QTableWidget(owner)
{
    // Two columns, captions in 0 and values in 1, with both headers hidden and the row height
    // fixed at kRowHeight until a font change raises it.
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    // There is no built-in editing or selection: the grid paints its own state and hands mouse and
    // key input to OnMouseDown, OnMouseMove, OnMouseUp and OnKeyDown.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setItemDelegate(new CellDelegate(this));
    // Moves reach OnMouseMove even with no button held.
    viewport()->setMouseTracking(true);
    SetDefaultColWidth(defaultColWidth_);
}

TAdvStringGrid::~TAdvStringGrid() = default;

TPropBase* TAdvStringGrid::Prop(int index) const
{
    // Null for an index outside the full row list, and before any row exists.
    if (!rows_ || index < 0 || index >= PropCount())
        return nullptr;
    return (*rows_)[static_cast<std::size_t>(index)].get();
}

TPropBase* TAdvStringGrid::AppendProp(std::unique_ptr<TPropBase> row)
{
    // The row list is made on first use; the grid owns each row, and the returned pointer lasts
    // until SetPropType drops that row.
    if (!rows_)
        rows_ = std::make_unique<std::vector<std::unique_ptr<TPropBase>>>();
    rows_->push_back(std::move(row));
    return rows_->back().get();
}

TPropBase* TAdvStringGrid::VisibleProp(int gridRow) const
{
    // gridRow counts only the visible rows, in the order SetTreeToGrid listed them.
    if (!visible_ || gridRow < 0 || gridRow >= VisibleCount())
        return nullptr;
    return (*visible_)[static_cast<std::size_t>(gridRow)];
}

void TAdvStringGrid::SetPropType(int n)
{
    // Shrinking drops the rows past n from the end; a larger n adds no rows, and only
    // TotalPropType records it.
    if (n < 0)
        n = 0;
    if (!rows_) {
        rows_ = std::make_unique<std::vector<std::unique_ptr<TPropBase>>>();
    } else if (static_cast<int>(rows_->size()) >= n) {
        // The visible list points into the rows: drop whatever it holds of the freed ones.
        if (visible_) {
            // Going from 10 rows to 6, for example, rows 6 to 9 leave visible_ before they are
            // freed.
            for (std::size_t i = static_cast<std::size_t>(n); i < rows_->size(); ++i)
                std::erase(*visible_, (*rows_)[i].get());
        }
        while (static_cast<int>(rows_->size()) > n)
            rows_->pop_back();
    }
    TotalPropType = n;
}

void TAdvStringGrid::SetVisiblePropType(int n)
{
    if (!visible_)
        visible_ = std::make_unique<std::vector<TPropBase*>>();
    // Empties the visible list; n is only recorded in TotalVisiblePropType and does not size the
    // list.
    visible_->clear();
    TotalVisiblePropType = n;
}

void TAdvStringGrid::GetRowCount()
{
    // Counts the rows whose IsVisible holds, sizes the table to them, and fits cells_ to the same
    // count, dropping the texts of any rows beyond it.
    int n = 0;
    for (int i = 0; i < PropCount(); ++i)
        if (Prop(i)->IsVisible())
            ++n;
    setRowCount(n);
    cells_.resize(static_cast<std::size_t>(n));
}

void TAdvStringGrid::SetTreeToGrid()
{
    // A copy of the old list, kept to tell whether the rows shown have changed.
    const std::vector<TPropBase*> before = visible_ ? *visible_ : std::vector<TPropBase*>();
    SetVisiblePropType(rowCount());
    // Visible rows keep the order of the full list.
    for (int i = 0; i < PropCount(); ++i)
        if (Prop(i)->IsVisible())
            visible_->push_back(Prop(i));
    // Other rows than before are drawn anew whole; the same rows where their texts changed.
    if (*visible_ != before)
        viewport()->update();
    // Fills the cell texts and repaints only the cells whose texts changed.
    UpdateDataToGrid();
}

void TAdvStringGrid::GridInitial()
{
    // Row count first, because UpdateDataToGrid fills only as many rows as the table has.
    GetRowCount();
    SetTreeToGrid();
}

TPropBase* TAdvStringGrid::FindParent(TPropBase* row) const
{
    // Walks back from row to the first ptParent at or above it in the full list; null when row is
    // not in the list or no parent precedes it.
    int i = PropCount() - 1;
    while (i >= 0 && Prop(i) != row)
        --i;
    for (; i >= 0; --i)
        if (Prop(i)->PropType == ptParent)
            return Prop(i);
    return nullptr;
}

void TAdvStringGrid::UpdateDataToGrid()
{
    // Bounded by both, because the visible list and the table's row count are set in separate
    // steps.
    const int n = std::min(VisibleCount(), rowCount());
    for (int i = 0; i < n; ++i) {
        TPropBase* row = VisibleProp(i);
        SetCells(0, i, row->Name);
        switch (row->PropType) {
        case ptVal:
            SetCells(1, i, QString::number(static_cast<TPropVal*>(row)->GetValue()));
            break;
        case ptComboTxt: {
            auto* c = static_cast<TPropComboTxt*>(row);
            // With MsgBase below 1 the text is the item at ItemIndex, empty when the index is out
            // of range; otherwise the row's GetText makes it.
            if (c->MsgBase < 1)
                SetCells(1, i,
                         c->ItemIndex >= 0 && c->ItemIndex < c->Items.size() ? c->Items[c->ItemIndex] : QString());
            else
                SetCells(1, i, c->GetText());
            break;
        }
        case ptComboBmp:
            // The cell shows a picture, which its text does not name.
            viewport()->update(visualRect(model()->index(i, 1)));
            break;
        case ptFontDlg: {
            auto* f = static_cast<TPropFontDlg*>(row);
            // Written as {Font:name,size}, a form that ShownValue takes apart again to shorten the
            // name.
            if (f->Font)
                SetCells(1, i,
                         QStringLiteral("{Font:%1,%2}").arg(kes::AnsiToQString(f->Font->Name)).arg(f->Font->Size));
            else
                SetCells(1, i, row->GetText());
            break;
        }
        case ptComboVal: {
            auto* v = static_cast<TPropComboVal*>(row);
            // Added in 64 bits: ItemIndex 2 with First 10 shows 12.
            SetCells(1, i, QString::number(static_cast<qint64>(v->ItemIndex) + v->First));
            break;
        }
        default:
            SetCells(1, i, row->GetText());
            break;
        }
    }
}

bool TAdvStringGrid::SelectCell(int col, int row)
{
    (void)col;
    // Refused for a negative row or an empty grid; otherwise every visible row's texts are
    // refreshed and the whole grid is repainted.
    if (row < 0 || VisibleCount() == 0)
        return false;
    UpdateDataToGrid();
    viewport()->update();
    return true;
}

QString TAdvStringGrid::Cells(int col, int row) const
{
    // Outside the two columns or past the filled rows, the text is empty.
    if (col < 0 || col > 1 || row < 0 || row >= static_cast<int>(cells_.size()))
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

QString TAdvStringGrid::ShownValue(int row, int width) const
{
    const QString text = Cells(1, row);
    const TPropBase* prop = VisibleProp(row);
    const QFontMetrics metrics(font());
    // From the cell alone: the row's font belongs to the shown object, which may be gone
    // before the grid is drawn again.
    const QString head = QStringLiteral("{Font:");
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (!prop || prop->PropType != ptFontDlg || !text.startsWith(head) || comma < head.size() ||
        metrics.horizontalAdvance(text) <= width)
        return text;
    // The name gives way: a long family name hid the size at the inspector's column width.
    const QString tail = text.mid(comma);
    // For example, at width 100 with head and tail taking 60 pixels, the name is elided to 40;
    // lastIndexOf keeps any comma inside the name.
    const QString name = text.mid(head.size(), comma - head.size());
    const int room = width - metrics.horizontalAdvance(head + tail);
    return head + metrics.elidedText(name, Qt::ElideRight, std::max(0, room)) + tail;
}

void TAdvStringGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col > 1 || row < 0)
        return;
    // A write past the end grows the store to hold the row.
    if (row >= static_cast<int>(cells_.size()))
        cells_.resize(static_cast<std::size_t>(row) + 1);
    QString& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    // Only a cell that shows another text is painted again.
    if (cell == text)
        return;
    cell = text;
    viewport()->update(visualRect(model()->index(row, col)));
}

void TAdvStringGrid::SetCol(int col)
{
    // Acts only when there is a current row; otherwise nothing moves.
    if (currentRow() >= 0)
        setCurrentCell(currentRow(), col);
}

void TAdvStringGrid::SetRow(int row)
{
    // Keeps the current column, or takes the value column when none is current.
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, currentColumn() < 0 ? 1 : currentColumn());
}

void TAdvStringGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    // Both columns get the same width.
    setColumnWidth(0, width);
    setColumnWidth(1, width);
}

int TAdvStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TAdvStringGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    // A line of the font between the frame's top line and gap and the dotted bottom line.
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(std::max<int>(kRowHeight, QFontMetrics(font()).height() + 3));
}

QRect TAdvStringGrid::CellRect(int col, int row) const
{
    // An empty rect for a cell outside the grid.
    if (col < 0 || col > 1 || row < 0 || row >= rowCount())
        return {};
    return visualRect(model()->index(row, col));
}

bool TAdvStringGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    row = rowAt(y);
    col = columnAt(x);
    // rowAt and columnAt give -1 off the cells, so a click below the last row finds no cell.
    return row >= 0 && col >= 0;
}

QRect TAdvStringGrid::ButtonZone(const QRect& cell)
{
    QRect r = cell;
    // The rightmost kButtonWidth pixels at full height: left is right + 1 - kButtonWidth.
    r.setLeft(cell.right() + 1 - kButtonWidth);
    return r;
}

QImage TAdvStringGrid::RowPicture(const TPropComboBmp& row, int index)
{
    // Pictures the row holds itself come first; otherwise the built-in picture named PicName
    // followed by index + 1, so index 2 takes the one ending in 3. An index out of range, or a row
    // with no name or count, gives a null image.
    if (index < 0)
        return {};
    if (row.Images) {
        if (index < static_cast<int>(row.Images->size()))
            return (*row.Images)[static_cast<std::size_t>(index)];
        return {};
    }
    if (row.PictureCount <= 0 || row.PicName.isEmpty())
        return {};
    const std::string name = row.PicName.toStdString() + std::to_string(index + 1);
    return kes::BuiltinPicture(name).Image();
}

int TAdvStringGrid::CaptionLeft(const TPropBase& row)
{
    // A parent's 9-pixel box starts 4 pixels in, and its text starts one pixel after the box, so
    // Level 2 gives 22. Other rows start at 18 under a parent and at 12 without one.
    if (row.PropType == ptParent)
        return 4 * row.Level + 14;
    return row.Parent ? 18 : 12;
}

int TAdvStringGrid::CaptionsWidth() const
{
    const QFontMetrics metrics(font());
    int width = 0;
    for (int i = 0; i < PropCount(); ++i) {
        const QString& name = Prop(i)->Name;
        // A glyph may reach past its advance (an italic's last stroke).
        const int text = std::max(metrics.horizontalAdvance(name), metrics.boundingRect(name).right() + 1);
        // The cell's right edge is its frame line; a gap as wide as the text's left one before it.
        width = std::max(width, CaptionLeft(*Prop(i)) + text + 3);
    }
    // Every row is measured, visible or not, so the width holds whichever groups are open; a row
    // at 18 with a 50-pixel name needs 71.
    return width;
}

void TAdvStringGrid::DrawCell(QPainter& p, int col, int row, const QRect& rect, bool current) const
{
    // Nothing is drawn before the visible list exists or for a row beyond the table's rows.
    if (!visible_ || row < 0 || row >= rowCount())
        return;
    TPropBase* prop = VisibleProp(row);
    if (!prop)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    // Each cell gets a face fill, a frame that is raised or sunken for the current row, and a
    // dotted bottom line on every other pixel, then its caption or value.
    p.fillRect(rect, kBtnFace);
    Frame3D(p, rect, !current);
    // Dotted line along the bottom edge.
    for (int x = rect.left(); x <= rect.right(); x += 2)
        p.fillRect(x, rect.bottom(), 1, 1, kShadow);
    if (col == 0)
        DrawCaptionCell(p, *prop, rect);
    else
        DrawValueCell(p, *prop, row, rect, current);
    p.restore();
}

void TAdvStringGrid::DrawCaptionCell(QPainter& p, TPropBase& row, const QRect& r) const
{
    if (row.PropType == ptParent) {
        // Box and minus both centre on (l+8, top+8): the box spans l+4 to l+12, the minus l+7 to
        // l+9, and a closed group's stem runs top+7 to top+9.
        const int l = r.left() + 4 * row.Level;
        // White box with a minus line; a stem makes it a plus while the group is closed.
        const QRect box(l + 4, r.top() + 4, 9, 9);
        p.fillRect(box, Qt::white);
        HorzLine(p, box.left(), box.right() + 1, box.top(), Qt::black);
        HorzLine(p, box.left(), box.right() + 1, box.bottom(), Qt::black);
        VertLine(p, box.left(), box.top(), box.bottom() + 1, Qt::black);
        VertLine(p, box.right(), box.top(), box.bottom() + 1, Qt::black);
        HorzLine(p, l + 7, l + 10, r.top() + 8, Qt::black);
        if (!static_cast<TPropParent&>(row).Expanded)
            VertLine(p, l + 8, r.top() + 7, r.top() + 10, Qt::black);
    }
    DrawText(p, r.left() + CaptionLeft(row), r.top() + 2, r, row.Name);
}

void TAdvStringGrid::DrawValueCell(QPainter& p, TPropBase& row, int gridRow, const QRect& r, bool current) const
{
    // The text that UpdateDataToGrid stored; the current combo rows draw GetText instead.
    const QString text = Cells(1, gridRow);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const QRect zone = ButtonZone(r);
    // One flag for the current row's button; for spin rows, the row's Up picks which half is drawn
    // pressed.
    const bool pressed = BtnPressed != 0;
    // Draws only the top-left 16 by 16 pixels of the picture, centred in the cell's height.
    const auto picture = [&](int left) {
        auto& b = static_cast<TPropComboBmp&>(row);
        const QImage img = RowPicture(b, b.ItemIndex);
        if (!img.isNull())
            p.drawImage(QPoint(left, r.top() + (r.height() - 16) / 2), img, QRect(0, 0, 16, 16));
    };
    // Text starts 2 pixels in and ends 2 before the cell's edge or the button zone.
    if (!current) {
        // Rows that are not current show only their value, with no button or white field.
        if (row.PropType == ptComboBmp)
            picture(r.left() + 2);
        // The width less the 2-pixel margins on both sides, so ShownValue can fit a font text into
        // it.
        DrawText(p, r.left() + 2, r.top() + 2, r, ShownValue(gridRow, r.width() - 4));
        return;
    }
    switch (row.PropType) {
    case ptText:
    case ptTextVal:
        // A text row with a Picker gets a dialog button and a white field to its left; other text
        // rows are white across the whole cell.
        if (row.PropType == ptText && static_cast<TPropText&>(row).Picker) {
            p.fillRect(QRect(inner.left(), inner.top(), zone.left() - inner.left(), inner.height()), Qt::white);
            DialogButton(p, zone, pressed);
            DrawText(p, r.left() + 2, r.top() + 2, QRect(r.left(), r.top(), zone.left() - r.left(), r.height()), text);
            break;
        }
        p.fillRect(inner, Qt::white);
        DrawText(p, r.left() + 2, r.top() + 2, r, text);
        break;
    case ptVal:
    case ptSpinText: {
        p.fillRect(QRect(inner.left(), inner.top(), zone.left() - inner.left(), inner.height()), Qt::white);
        // The button zone is split into two halves; an odd height gives the lower half the extra
        // pixel.
        const int half = r.height() / 2;
        const QRect up(zone.left(), r.top(), zone.width(), half);
        const QRect down(zone.left(), r.top() + half, zone.width(), r.height() - half);
        const bool upPressed = pressed && static_cast<TPropVal&>(row).Up;
        const bool downPressed = pressed && !static_cast<TPropVal&>(row).Up;
        ButtonFace(p, up, upPressed);
        Arrow(p, up, true, upPressed);
        ButtonFace(p, down, downPressed);
        Arrow(p, down, false, downPressed);
        DrawText(p, r.left() + 2, r.top() + 2, QRect(r.left(), r.top(), zone.left() - r.left(), r.height()), text);
        break;
    }
    case ptComboTxt:
    case ptComboVal:
        p.fillRect(QRect(inner.left(), inner.top(), zone.left() - inner.left(), inner.height()), Qt::white);
        DrawText(p, r.left() + 2, r.top() + 2, QRect(r.left(), r.top(), zone.left() - r.left(), r.height()),
                 row.GetText());
        ButtonFace(p, zone, pressed);
        Arrow(p, zone, false, pressed);
        break;
    case ptComboBmp:
        // No text is drawn: the picture stands for the value.
        picture(r.left() + 2);
        ButtonFace(p, zone, pressed);
        Arrow(p, zone, false, pressed);
        break;
    case ptTxtDlg:
    case ptBmpDlg:
    case ptFontDlg:
    case ptDevDlg: {
        DialogButton(p, zone, pressed);
        // The font text is shortened to the room left of the button.
        DrawText(p, r.left() + 2, r.top() + 2, QRect(r.left(), r.top(), zone.left() - r.left(), r.height()),
                 ShownValue(gridRow, zone.left() - r.left() - 4));
        break;
    }
    default:
        // Any other type gets the palette's base colour and no button.
        p.fillRect(inner, palette().color(QPalette::Base));
        DrawText(p, r.left() + 2, r.top() + 2, r, text);
        break;
    }
}

void TAdvStringGrid::mousePressEvent(QMouseEvent* event)
{
    // Focus comes first, so key input arrives here after a click.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    int col = 0;
    int row = 0;
    // The cell is made current only when SelectCell accepts it; OnMouseDown runs on every press,
    // with viewport coordinates.
    if (MouseToCell(pos.x(), pos.y(), col, row) && SelectCell(col, row))
        setCurrentCell(row, col);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TAdvStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second press of a double click counts as a press, as the inspector's editors expect.
    mousePressEvent(event);
}

void TAdvStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Called for every move, with or without a button held, because the constructor turns mouse
    // tracking on.
    if (OnMouseMove)
        OnMouseMove(event->modifiers(), pos.x(), pos.y());
}

void TAdvStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void TAdvStringGrid::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(key, event->modifiers());
    // A key of 0 skips the table's own handling, such as moving the current cell.
    if (key != 0)
        QTableWidget::keyPressEvent(event);
}

void TAdvStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    // The current row is drawn sunken in both columns.
    viewport()->update();
}

QModelIndex TAdvStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // With no rows the index is invalid, so cursor keys move nothing.
    if (VisibleCount() == 0)
        return {};
    return QTableWidget::moveCursor(action, modifiers);
}

void TAdvStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The horizontal position is put back, so bringing a cell into view scrolls only vertically.
    const int x = horizontalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(x);
}
