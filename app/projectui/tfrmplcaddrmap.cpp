/*
 * A dialog that moves the project's device addresses to another controller model. It copies the
 * address map from DocOps when built, fills the model combo from the LxTypeCore lists on first
 * show, and builds one grid row per bit device, then per word device. Each row is a combo of the
 * target's devices, showing the map's current pairing. Choosing a model in the combo is first
 * checked: some targets are refused outright, and a bitless target asks before bit references are
 * dropped. Only then do the map's target and the rows change. A row's button opens an in-place
 * list whose pick is written into RowChoice, and OK hands the map to DocOps for conversion.
 */
#include "app/projectui/tfrmplcaddrmap.h"

#include "app/project/projectdoc.h"
#include "app/ui/msgtable.h"
#include "app/ui/named.h"
#include "app/ui/prompt.h"
#include "app/ui/tadvstringgrid.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using kes::Named;

namespace {
// Indices into the message table read through Msg and ShowMsg.
constexpr int kMsgNotConverted = 120;
constexpr int kMsgBitRow = 289;
constexpr int kMsgWordRow = 290;
constexpr int kMsgBitlessTarget = 295;
constexpr int kMsgConvertAnyway = 296;
constexpr int kDefaultColWidth = 133;
// Pixels on either side of the column boundary that count as grabbing the divider, in both mouse
// down and mouse move.
constexpr int kSplitterReach = 3;
} // namespace

TFrmPLCAddrMap::TFrmPLCAddrMap(QWidget* owner, kes::Prompt& prompt, kes::DocOps& ops, const kes::LxTypeCore& lists,
                               int langIndex)
    : QDialog(owner), prompt_(prompt), ops_(ops), lists_(lists), langIndex_(langIndex), map_(ops.AddressMap())
{
    setObjectName(QStringLiteral("FrmPLCAddrMap"));
    setWindowTitle(QStringLiteral("PLC Address Map"));
    setModal(true);
    GB_Transfer = Named(new QGroupBox(QStringLiteral("Change Orvel Type to ..."), this), "GB_Transfer");
    Lab_TrgOrvel = Named(new QLabel(QStringLiteral("Target Orvel"), GB_Transfer), "Lab_TrgOrvel");
    CB_PLCType = Named(new QComboBox(GB_Transfer), "CB_PLCType");
    // Its items are the model names of the data files, the same in every language.
    kes::SetComponentClass(CB_PLCType, "");
    auto* top = new QHBoxLayout(GB_Transfer);
    top->addWidget(Lab_TrgOrvel);
    top->addWidget(CB_PLCType, 1);

    GroupBox1 = Named(new QGroupBox(QString(), this), "GroupBox1");
    StrGridPLCMap = Named(new TAdvStringGrid(GroupBox1), "StrGridPLCMap");
    kes::SetComponentClass(StrGridPLCMap, "");
    StrGridPLCMap->SetDefaultColWidth(kDefaultColWidth);
    StrGridPLCMap->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StrGridPLCMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* mid = new QVBoxLayout(GroupBox1);
    mid->addWidget(StrGridPLCMap);

    BtnOK = Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GB_Transfer);
    lay->addWidget(GroupBox1, 1);
    lay->addLayout(buttons);
    resize(320, 380);

    // A child of the viewport, so its geometry uses the same coordinates as CellRect.
    ListEditor = new QListWidget(StrGridPLCMap->viewport());
    ListEditor->hide();
    // Both a click and an activation commit the row the list item sits on.
    QObject::connect(ListEditor, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { ListEditorClick(ListEditor->row(item)); });
    QObject::connect(ListEditor, &QListWidget::itemActivated, this,
                     [this](QListWidgetItem* item) { ListEditorClick(ListEditor->row(item)); });
    StrGridPLCMap->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        StrGridPLCMapMouseDown(x, y);
    };
    StrGridPLCMap->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { StrGridPLCMapMouseMove(x, y); };
    // Releasing any button ends a divider drag.
    StrGridPLCMap->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { DividerDrag = 0; };
    // This also fires on programmatic index changes, which is why FormShow and the revert in
    // CB_PLCTypeChange block the combo's signals.
    QObject::connect(CB_PLCType, &QComboBox::currentIndexChanged, this, [this] { CB_PLCTypeChange(); });
    QObject::connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

void TFrmPLCAddrMap::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show, so showing the dialog again keeps the combo and the
    // rows as the user left them.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFrmPLCAddrMap::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// Gives -1 for a combo row outside the list, including -1 when the combo has no current item.
int TFrmPLCAddrMap::RowMachineId(int comboRow) const
{
    if (comboRow < 0 || comboRow >= static_cast<int>(lists_.MachineIds.size()))
        return -1;
    return lists_.MachineIds[static_cast<std::size_t>(comboRow)];
}

int TFrmPLCAddrMap::ComboRowOf(int machineId) const
{
    // Controllers 1 and 2 share the device table of 3, under which a project keeps them.
    int row = lists_.MachineIndexOf(machineId);
    // When 3 has no row of its own, the higher of the rows for 1 and 2 is used. Max lets whichever
    // of them exists win; if neither exists the result is -1 and nothing is selected.
    if (row < 0 && machineId == 3)
        row = std::max(lists_.MachineIndexOf(1), lists_.MachineIndexOf(2));
    return row;
}

void TFrmPLCAddrMap::FormShow()
{
    TranslateForm(this, langIndex_);
    Applied = 0;
    const QSignalBlocker block(CB_PLCType);
    CB_PLCType->clear();
    for (std::size_t i = 0; i < lists_.MachineNames.size(); ++i) {
        int brand = 0, model = 0;
        // An item takes its brand as a prefix when BrandAndModelOf resolves it; otherwise the item
        // is the model name after a single space.
        const std::string brandName = lists_.BrandAndModelOf(static_cast<int>(i), brand, model)
                                          ? lists_.BrandNames[static_cast<std::size_t>(brand)]
                                          : std::string();
        CB_PLCType->addItem(kes::AnsiToQString(brandName + " " + lists_.MachineNames[i]));
    }
    CB_PLCType->setCurrentIndex(ComboRowOf(map_.TargetId));
    BuildRows();
}

void TFrmPLCAddrMap::BuildRows()
{
    ListEditor->hide();
    // The map's rows are rebuilt first, so the counts and names read below match the current
    // target.
    map_.BuildRows();
    TAdvStringGrid& g = *StrGridPLCMap;
    g.SetPropType(0);
    auto add = [&](const QString& label, const std::vector<std::string>& names, int choice) {
        auto row = std::make_unique<TPropComboTxt>();
        row->PropType = ptComboTxt;
        row->Name = label;
        for (const std::string& n : names)
            row->Items.append(kes::AnsiToQString(n));
        row->Count = static_cast<std::int32_t>(names.size());
        row->ItemIndex = choice;
        row->Text = row->Items.value(choice);
        g.AppendProp(std::move(row));
    };
    // Bit rows come first, and word row j takes its choice from RowChoice[BitRowCount + j]. This
    // grid order is the one ListEditorClick relies on when it writes RowChoice by grid row.
    for (int i = 0; i < map_.BitRowCount; ++i)
        add(kes::Msg(kMsgBitRow) + kes::AnsiToQString(map_.BitRowNames[static_cast<std::size_t>(i)]),
            map_.TargetBitNames, map_.RowChoice[static_cast<std::size_t>(i)]);
    for (int j = 0; j < map_.WordRowCount; ++j)
        add(kes::Msg(kMsgWordRow) + kes::AnsiToQString(map_.WordRowNames[static_cast<std::size_t>(j)]),
            map_.TargetWordNames, map_.RowChoice[static_cast<std::size_t>(map_.BitRowCount + j)]);
    g.GetRowCount();
    g.SetTreeToGrid();
    // Selects the value column of the first row.
    if (g.RowCount() > 0)
        g.SelectCell(1, 0);
    g.show();
    FormResize();
    g.setFocus();
}

// Both columns get half the width less 3, or less 12 when the rows overflow and a scroll bar
// shows. For example, a 300-wide grid with overflowing rows gets two columns of 138. When the
// current widths already fit, nothing is set.
void TFrmPLCAddrMap::FormResize()
{
    TAdvStringGrid& g = *StrGridPLCMap;
    const int width = g.width();
    if (width <= 0)
        return;
    // Rows that overflow the grid bring the vertical scroll bar: the columns leave it room.
    const int client = g.height() - 2 * g.frameWidth();
    // The rows overflow when their total height plus one reaches the client height.
    const bool overflow = client <= g.DefaultRowHeight() * g.RowCount() + 1;
    if (g.ColWidths(0) + g.ColWidths(1) + (overflow ? 16 : 7) == width)
        return;
    const int column = width / 2 - (overflow ? 12 : 3);
    g.SetColWidths(0, column);
    g.SetColWidths(1, column);
}

// Nothing happens when the chosen row has no machine id or is already the target.
void TFrmPLCAddrMap::CB_PLCTypeChange()
{
    const int newId = RowMachineId(CB_PLCType->currentIndex());
    if (newId < 0 || newId == map_.TargetId)
        return;
    // Puts the combo back on the current target without re-entering this handler.
    auto back = [this] {
        const QSignalBlocker block(CB_PLCType);
        CB_PLCType->setCurrentIndex(ComboRowOf(map_.TargetId));
    };
    // A refused target reverts silently.
    if (kes::PlcAddrMap::RefusedTarget(newId)) {
        back();
        return;
    }
    // The user is asked only when CheckTargetRefs is true. No reverts the combo; Yes drops the bit
    // references from the project at once, before OK, and reloads the open windows.
    if (kes::PlcAddrMap::BitlessTarget(newId)) {
        if (map_.CheckTargetRefs()) {
            const QString q = kes::Msg(kMsgBitlessTarget) + QStringLiteral("\n\n") + kes::Msg(kMsgConvertAnyway);
            if (kes::ShowMessage(prompt_, q, kes::Buttons::YesNo) != kes::Answer::Yes) {
                back();
                return;
            }
            ops_.DropBitlessReferences(map_);
            if (ReloadOpenWindows)
                ReloadOpenWindows();
        }
    }
    map_.TargetId = newId;
    BuildRows();
}

void TFrmPLCAddrMap::BtnOKClick()
{
    // Set even when the conversion below fails.
    Applied = 1;
    const int id = RowMachineId(CB_PLCType->currentIndex());
    // A refused or unmapped combo row leaves the target as it is.
    if (id >= 0 && !kes::PlcAddrMap::RefusedTarget(id))
        map_.TargetId = id;
    const bool ok = ops_.ConvertAddresses(map_, OpenPage ? OpenPage() : -1);
    // On failure a message is shown, but the dialog is still accepted.
    if (!ok)
        kes::ShowMsg(prompt_, kMsgNotConverted);
    accept();
}

void TFrmPLCAddrMap::StrGridPLCMapMouseDown(int x, int y)
{
    TAdvStringGrid& g = *StrGridPLCMap;
    ListEditor->hide();
    const int edge = g.ColWidths(0);
    // A press within 3 pixels of column 0's right edge starts a divider drag; with column 0 at 138
    // wide, that is x from 135 to 141. Any press also hides the list first.
    if (x >= edge - kSplitterReach && x <= edge + kSplitterReach) {
        DividerDrag = 1;
        return;
    }
    int col = 0, row = 0;
    if (!g.MouseToCell(x, y, col, row) || col != 1)
        return;
    // Only the button zone of a value cell opens the list; a press elsewhere does nothing more.
    if (TAdvStringGrid::ButtonZone(g.CellRect(1, row)).contains(x, y))
        OpenListEditor(row);
}

void TFrmPLCAddrMap::StrGridPLCMapMouseMove(int x, int)
{
    TAdvStringGrid& g = *StrGridPLCMap;
    if (DividerDrag) {
        const int total = g.ColWidths(0) + g.ColWidths(1);
        // The total width stays fixed and each column keeps at least 20. For example, a total of
        // 276 with x at 270 gives 256 and 20.
        const int left = std::clamp(x, 20, std::max(20, total - 20));
        g.SetColWidths(0, left);
        g.SetColWidths(1, total - left);
        return;
    }
    const int edge = g.ColWidths(0);
    const bool near = x >= edge - kSplitterReach && x <= edge + kSplitterReach;
    g.viewport()->setCursor(near ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TFrmPLCAddrMap::OpenListEditor(int row)
{
    TAdvStringGrid& g = *StrGridPLCMap;
    auto* prop = dynamic_cast<TPropComboTxt*>(g.VisibleProp(row));
    if (!prop)
        return;
    ListEditor->clear();
    ListEditor->addItems(prop->Items);
    const QRect cell = g.CellRect(1, row);
    // The item height comes from the first item's size hint (at least 1), or from the grid's row
    // height when the list is empty.
    const int itemHeight = ListEditor->count() > 0 ? std::max(1, ListEditor->sizeHintForRow(0)) : g.DefaultRowHeight();
    const int top = cell.bottom() + 1;
    // The list drops below the cell and is cut at the viewport's bottom; five items of 20 are 104
    // high if that room exists. The max keeps the height from going negative for a cell at the
    // very bottom.
    const int height = std::min(ListEditor->count() * itemHeight + 4, std::max(0, g.viewport()->height() - top));
    ListEditor->setGeometry(cell.left(), top, cell.width(), height);
    ListEditor->setCurrentRow(prop->ItemIndex);
    // Remembered so that the later click commits to this row.
    listRow_ = row;
    ListEditor->show();
    ListEditor->raise();
    ListEditor->setFocus(Qt::PopupFocusReason);
}

void TFrmPLCAddrMap::ListEditorClick(int item)
{
    TAdvStringGrid& g = *StrGridPLCMap;
    auto* prop = dynamic_cast<TPropComboTxt*>(g.VisibleProp(listRow_));
    // A grid row that no longer holds a combo, or an item out of range, is ignored.
    if (!prop || item < 0 || item >= prop->Items.size())
        return;
    prop->ItemIndex = item;
    prop->SetText(prop->Items[item]);
    // RowChoice is written only for grid rows within it.
    if (listRow_ < static_cast<int>(map_.RowChoice.size()))
        map_.RowChoice[static_cast<std::size_t>(listRow_)] = item;
    // Updates the grid's cell text as well as the row's own text.
    g.SetCells(1, listRow_, prop->Text);
    ListEditor->hide();
    g.viewport()->update();
}
