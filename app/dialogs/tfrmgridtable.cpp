/*
 * Implements the state-table dialog. The caller sizes the grid with SetGridShape and sets the
 * public fields, then shows the dialog. On the first show, FormShow labels column 0 and copies the
 * caller's lists into their columns. OK, in Button2Click, reads column 1 back through Cell, checks
 * every value and its order against the next, and only then writes the values into StateValues.
 * The reference button passes the first and last values, as limits, to a TFrmRange. It then hands
 * the accepted limits and chosen states to FillRange, which rewrites part of column 1. Accepted
 * records how the dialog closed, for the caller to read afterwards.
 */
#include "app/dialogs/tfrmgridtable.h"

#include "app/dialogs/settingsdialog.h"
#include "app/dialogs/statetable.h"
#include "app/dialogs/tfrmrange.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/digtest.h"
#include "objects/valformat.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using kes::Named;

namespace {

// Message ids handed to kes::Msg to build the error texts and the state labels.
constexpr int kMsgFieldValue = 4;
constexpr int kMsgSettingError = 5;
constexpr int kMsgState = 88;
// Pixel height given to every grid row through the vertical header's default section size.
constexpr int kRowHeight = 18;

// Turns a cell text into a byte string through the platform code page, the form the value helpers
// take.
std::string Ansi(const QString& s) { return kes::QStringToAnsi(s); }

// A cell text that the value type reads as a number (an empty text reads as 0).
bool Converts(const std::string& text, int type)
{
    // Types 2 and 3 are read as hex digits; type 3 is also worked as BCD in FillRange.
    if (type == 2 || type == 3)
        return IsHexText(text);
    // A text that is only a sign is turned away even if the decimal test lets it through, so a
    // lone "-" falls back to a type limit.
    return IsSignedDecimalText(text) && text != "-" && text != "+";
}

bool IsSigned(int type) { return kes::IsFormat(type, kes::ValFormat::Signed); }

// The type's largest and smallest values in their stored form.
std::uint32_t TypeMax(int type, int len) { return TextToValue(RangeLimitText(type, len, 1), type); }
// RangeLimitText is asked with 1 for the largest limit and 0 for the smallest; both come back
// converted into the stored 32-bit form.
std::uint32_t TypeMin(int type, int len) { return TextToValue(RangeLimitText(type, len, 0), type); }

} // namespace

TFrmGridTable::TFrmGridTable(QWidget* owner, kes::Prompt& prompt, int langIndex)
    : QDialog(owner), prompt_(prompt), langIndex_(langIndex)
{
    setObjectName(QStringLiteral("FrmGridTable"));
    setWindowTitle(QStringLiteral("State Table"));
    setModal(true);
    // Named also sets the object name, which TranslateForm in FormShow can look the widget up by.
    StrGridTable = Named(new QTableWidget(this), "StrGridTable");
    StrGridTable->horizontalHeader()->hide();
    StrGridTable->verticalHeader()->hide();
    StrGridTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Any edit trigger, typing included, opens the editor; the fixed cells stay closed because
    // SetGridShape takes away their editable flag.
    StrGridTable->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StrGridTable->setSelectionMode(QAbstractItemView::SingleSelection);
    Button1 = Named(new QPushButton(QStringLiteral("Cancel"), this), "Button1");
    Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
    BtnRefer = Named(new QPushButton(QStringLiteral("Reference..."), this), "BtnRefer");
    // None of the three buttons becomes the default that Enter would press while a cell is being
    // edited.
    for (QPushButton* b : {Button1, Button2, BtnRefer})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnRefer);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(StrGridTable);
    lay->addLayout(buttons);

    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    QObject::connect(BtnRefer, &QPushButton::clicked, this, [this] { BtnReferClick(); });
}

TFrmGridTable::~TFrmGridTable() = default;

// Replaces every cell with a fresh, empty item, so this is to be called before the first show;
// texts set earlier are lost. SetGridShape(3, 5), for example, gives a heading row and four state
// rows in three columns.
void TFrmGridTable::SetGridShape(int columns, int rows)
{
    StrGridTable->setColumnCount(columns);
    StrGridTable->setRowCount(rows);
    // The heading row and the state labels are not typed over.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            auto* item = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                // Only enabled, not editable or selectable, and shaded with the button colour so
                // it reads as a label.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            StrGridTable->setItem(r, c, item);
        }
}

int TFrmGridTable::RowCount() const { return StrGridTable->rowCount(); }

// Takes (column, row) although QTableWidget is addressed (row, column); a cell with no item reads
// as an empty string.
QString TFrmGridTable::Cell(int col, int row) const
{
    const QTableWidgetItem* item = StrGridTable->item(row, col);
    return item ? item->text() : QString();
}

void TFrmGridTable::SetCell(int col, int row, const QString& text)
{
    // Addresses outside the grid are ignored, so a state beyond the rows SetGridShape made, or
    // column -1 for an absent list, writes nothing.
    if (row < 0 || col < 0 || row >= StrGridTable->rowCount() || col >= StrGridTable->columnCount())
        return;
    if (QTableWidgetItem* item = StrGridTable->item(row, col))
        item->setText(text);
    else
        StrGridTable->setItem(row, col, new QTableWidgetItem(text));
}

void TFrmGridTable::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fills the grid only on the first show, so showing the dialog again keeps what the user has
    // typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFrmGridTable::FormShow()
{
    TranslateForm(this, langIndex_);
    // The translated caption begins with a blank that parts it from the prefix.
    setWindowTitle(CaptionPrefix.isEmpty() ? windowTitle().trimmed() : CaptionPrefix + windowTitle());
    // Row i + 1 is state i, and its label is the state message followed by i. QStringList::value
    // gives an empty text for an index past the end of a shorter list.
    for (int i = 0; i < StateNum; ++i) {
        const int row = i + 1;
        SetCell(0, row, kes::Msg(kMsgState) + QString::number(i));
        if (StateValues)
            SetCell(ValueColumn(), row, StateValues->value(i));
        if (StateTexts)
            SetCell(TextColumn(), row, StateTexts->value(i));
    }
}

void TFrmGridTable::Button2Click()
{
    // With the reference button hidden, the dialog accepts at once without checking any value and
    // without writing back to StateValues.
    if (BtnRefer->isHidden()) {
        Accepted = 1;
        accept();
        return;
    }
    const QString blank = QStringLiteral(" ");
    const int rows = RowCount();
    for (int r = 1; r < rows; ++r) {
        // Each state's value in column 1 must fit the value type and length. The first failing row
        // is named by its label, and the dialog stays open.
        if (!kes::StateValueInRange(Cell(1, r), ValType, ValLen)) {
            kes::ShowError(prompt_, Cell(0, r) + blank + kes::Msg(kMsgFieldValue) + blank + kes::Msg(kMsgSettingError));
            return;
        }
        // A neighbour that is no value is reported by its own row next, not as an order fault.
        if (r + 1 >= rows || !kes::StateValueInRange(Cell(1, r + 1), ValType, ValLen))
            continue;
        const std::string here = Ansi(Cell(1, r));
        const std::string next = Ansi(Cell(1, r + 1));
        bool bad = false;
        // Mode 0 needs each value not below the next one (falling), and mode 1 needs the next not
        // below this one (rising). Any other mode checks nothing.
        if (OrderMode == 0)
            bad = !ValueTextNotBelow(here, next, ValType, 0); // only a rise fails: equal neighbours pass
        else if (OrderMode == 1)
            bad = !ValueTextNotBelow(next, here, ValType, 0);
        if (bad) {
            kes::ShowError(prompt_,
                           kes::Msg(kMsgFieldValue) + blank + QString::number(r) + blank + kes::Msg(kMsgSettingError));
            return;
        }
    }
    // The caller's list changes only with values that passed.
    if (StateValues)
        for (int r = 1; r < rows; ++r) {
            // Existing entries are overwritten in state order, and a grid with more states than
            // the list appends the rest; entries past the last state row are left as they are.
            if (r - 1 < StateValues->size())
                (*StateValues)[r - 1] = Cell(1, r);
            else
                StateValues->append(Cell(1, r));
        }
    Accepted = 1;
    accept();
}

void TFrmGridTable::Button1Click()
{
    // Tells the caller the table was cancelled; StateValues was not touched.
    Accepted = 0;
    reject();
}

void TFrmGridTable::BtnReferClick()
{
    // A negative type falls back to unsigned and a negative length to 0, so the range dialog and
    // the limit helpers get valid arguments.
    const int type = ValType < 0 ? kes::FormatCode(kes::ValFormat::Unsigned) : ValType;
    const int len = ValLen < 0 ? 0 : ValLen;
    const int last = RowCount() - 1;
    const std::string first = Ansi(Cell(1, 1).trimmed());
    const std::string final = Ansi(Cell(1, last).trimmed());
    // Falling values (mode 0) have their upper limit at the first state and their lower at the
    // last; any other mode takes them the other way round.
    const std::string& upText = OrderMode == 0 ? first : final;
    const std::string& downText = OrderMode == 0 ? final : first;

    const std::uint32_t typeMax = TypeMax(type, len);
    const std::uint32_t typeMin = IsSigned(type) ? TypeMin(type, len) : 0;
    // A cell that is not a number gives the type's extreme instead, and the lower limit of an
    // unsigned type is always 0.
    std::uint32_t upper = Converts(upText, type) ? TextToValue(upText, type) : typeMax;
    std::uint32_t lower = Converts(downText, type) ? TextToValue(downText, type) : typeMin;
    if (IsSigned(type)) {
        // A signed limit compares as signed: a negative upper limit is a limit, not a huge one.
        if (static_cast<std::int32_t>(upper) > static_cast<std::int32_t>(typeMax))
            upper = typeMax;
        if (static_cast<std::int32_t>(lower) < static_cast<std::int32_t>(typeMin))
            lower = typeMin;
    } else {
        if (upper > typeMax)
            upper = typeMax;
        // An unsigned lower limit whose top bit is set would, read as signed, be negative, and is
        // taken as 0 instead.
        if (static_cast<std::int32_t>(lower) < 0)
            lower = 0;
    }

    // The range dialog is told how many states there are, so its state boxes can list them.
    TFrmRange range(this, prompt_, langIndex_, RowCount() - 1);
    range.Upper = static_cast<std::int32_t>(upper);
    range.Lower = static_cast<std::int32_t>(lower);
    range.ValType = type;
    range.ValLen = len;
    kes::ExecModal(prompt_, &range);
    if (!range.Accepted)
        return;
    // Kept on the table so the caller can read the limits after the dialog closes.
    ReferUpper = static_cast<std::uint32_t>(range.Upper);
    ReferLower = static_cast<std::uint32_t>(range.Lower);
    // The two box indices become p and q; FillRange puts the limits at states p and q + 1.
    FillRange(ReferUpper, ReferLower, range.State_BoxFrom->currentIndex(), range.State_BoxTo->currentIndex());
}

void TFrmGridTable::FillRange(std::uint32_t upper, std::uint32_t lower, int p, int q)
{
    const int type = ValType < 0 ? kes::FormatCode(kes::ValFormat::Unsigned) : ValType;
    // ValueToText is told whether the value is 32-bit, which ValLen 1 means here.
    const bool is32 = ValLen == 1;
    auto text = [&](std::uint32_t v) { return QString::fromStdString(ValueToText(v, type, is32)); };
    // The "to" box names state q + 1: both chosen states take a limit.
    const int firstRow = p + 1;
    const int lastRow = q + 2;
    if (OrderMode == 0) {
        SetCell(1, firstRow, text(upper));
        SetCell(1, lastRow, text(lower));
    } else {
        SetCell(1, firstRow, text(lower));
        SetCell(1, lastRow, text(upper));
    }
    // n is the number of steps from the first to the last chosen state, and n - 1 states lie
    // between them. With p = 0 and q = 3, rows 1 and 5 hold the limits and rows 2 to 4 are filled.
    const int n = q - p + 1;
    if (n > 1) {
        std::uint32_t u = upper;
        std::uint32_t l = lower;
        // For BCD, 0x120 as a value, for example, is shown as "120" and worked as one hundred and
        // twenty, so the steps are even in the digits the user sees.
        if (type == 3) {
            // BCD digits are worked as the decimal number they show.
            u = TextToValue(ValueToText(upper, 3, true), 0);
            l = TextToValue(ValueToText(lower, 3, true), 0);
        }
        // Taken in unsigned arithmetic, the difference is also right for signed limits: upper 10
        // and lower -10 give a span of 20.
        const std::uint32_t span = u - l;
        for (int k = 1; k < n; ++k) {
            // Worked in double so that k times the span cannot overflow 32 bits. With upper 100,
            // lower 0 and n = 4, the steps are 25, 50 and 75, giving 75, 50 and 25.
            const double step = std::floor(static_cast<double>(k) * static_cast<double>(span) / n);
            // Subtracting in 64 bits and casting back keeps signed results: 10 less a step of 15
            // stores the bit pattern of -5.
            const auto v = static_cast<std::uint32_t>(static_cast<std::int64_t>(u) - static_cast<std::int64_t>(step));
            // BCD results are written as the plain decimal number, the digits the BCD value shows.
            const QString t = type == 3 ? QString::number(v) : text(v);
            // Mode 0 fills downward from the upper limit at the first row. Otherwise the same
            // values are written from the last row upward, so the column rises from the lower
            // limit at row p + 1.
            SetCell(1, OrderMode == 0 ? p + k + 1 : p + n - k + 1, t);
        }
    }
}
