// The function key table: its controls, loading a key into them and the layout of each
// button type.
#include "app/dialogs/tfunkeyset.h"

#include "app/dialogs/btnactionpanel.h"
#include "app/dialogs/entryfields.h"
#include "app/dialogs/updown.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Message ids shown through Msg or ShowMsg for a key taken by a page object and for the
// function-key title.
constexpr int kMsgKeyUsed = 14;
constexpr int kMsgTitle = 109;
// The system keys' own title: message 108, which names the system settings elsewhere, says
// "... set fail!!" and read as a failure in the title bar.
constexpr int kMsgTitleSystem = 785;
// Message id for an up or down key that the context does not allow.
constexpr int kMsgUpDown = 122;
using kes::kFloatItem;

// The type box item of a key's number format; unsigned for any other.
int ShownFormat(const PgFunKeyRec& key)
{
    return kes::IsNumberFormat(key.ValueType) ? key.ValueType : kes::FormatCode(kes::ValFormat::Unsigned);
}

using kes::BtnType;

} // namespace

// BuildForm must run first, since the address fields belong to the panel it creates. They are
// linked before the handlers are connected.
TFunKeySet::TFunKeySet(kes::DialogContext& ctx, QWidget* owner) : SettingsDialog(ctx, owner, "FunKeySet")
{
    setWindowTitle(QStringLiteral("Function Keys"));
    BuildForm();
    for (kes::AddressField* f : {&Action->Write(), &Action->Read(), &Action->Notify()})
        f->Comp.Link = ctx.State.LinkIndex;
    ConnectHandlers();
}

TFunKeySet::~TFunKeySet() = default;

void TFunKeySet::BuildForm()
{
    // One row per key, with the key's name in column 0 and its type or a note in column 1.
    FunKey_Grid = new QTableWidget(kFunKeyCount, 2, this);
    FunKey_Grid->setObjectName(QStringLiteral("FunKey_Grid"));
    FunKey_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FunKey_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is only a list to choose from; the key is edited in the panel beside it.
    FunKey_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FunKey_Grid->horizontalHeader()->hide();
    FunKey_Grid->verticalHeader()->hide();
    FunKey_Grid->horizontalHeader()->setStretchLastSection(true);
    // A long note (a key that can not be used, and why) wraps within its row.
    FunKey_Grid->setWordWrap(true);
    FunKey_Grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FunKey_Grid->setColumnWidth(0, 60);
    FunKey_Grid->setMinimumWidth(260);
    // Every cell gets an item here, so FillFunKeyGrid can set texts through item() without null
    // checks.
    for (int r = 0; r < kFunKeyCount; ++r)
        for (int c = 0; c < 2; ++c)
            FunKey_Grid->setItem(r, c, new QTableWidgetItem);

    auto* right = new QVBoxLayout;
    Action = new kes::BtnActionPanel(Ctx(), this);
    UserLevel_Lab = NewLabel(this, "UserLevel_Lab", QStringLiteral("User Level"));
    ComboBox_UserLevel = NewFixedCombo(this, "ComboBox_UserLevel", kes::NumberItems(0, 4));
    StaNum_Lab = NewLabel(this, "StaNum_Lab", QStringLiteral("States"));
    StaNum_Txt = NewEdit(this, "StaNum_Txt");
    StaNum_UD = kes::Named(new kes::TUpDown(this), "StaNum_UD");
    // The spinner's range for the state count.
    StaNum_UD->Min = -1;
    StaNum_UD->Max = 256;
    auto* count = new QHBoxLayout;
    count->setSpacing(0);
    count->addWidget(StaNum_Txt);
    count->addWidget(StaNum_UD);
    // Level and state count on a row of their own below the value format.
    Action->AddValueRow(UserLevel_Lab, ComboBox_UserLevel, StaNum_Lab, count);
    Action->SetStateCountControls({StaNum_Lab, StaNum_Txt, StaNum_UD});
    right->addWidget(Action);
    // Kept hidden: SetStateCount refills it with one item per state.
    State_Box = NewFixedCombo(this, "State_Box", {});
    State_Box->hide();
    // Hidden; it holds the key's stored password text, set in FunKey_GridClick.
    PassTxt = NewEdit(this, "PassTxt");
    PassTxt->hide();
    right->addStretch();

    SetBtn = NewButton(this, "SetBtn", QStringLiteral("Set"));
    DelBtn = NewButton(this, "DelBtn", QStringLiteral("Delete"));
    DelAllBtn = NewButton(this, "DelAllBtn", QStringLiteral("Delete All"));
    CloseBtn = NewButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* columns = new QHBoxLayout;
    // The grid takes two parts of the width and the settings column three.
    columns->addWidget(FunKey_Grid, 2);
    columns->addLayout(right, 3);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(columns);
    lay->addLayout(kes::RowOf({SetBtn, DelBtn, DelAllBtn, CloseBtn}, true));
}

void TFunKeySet::ConnectHandlers()
{
    // Turns a member function into a click handler for one button; call builds the same kind of
    // callable for the panel's handler slots.
    auto clicked = [this](QAbstractButton* b, void (TFunKeySet::*handler)()) {
        OnClicked(b, [this, handler] { (this->*handler)(); });
    };
    auto call = [this](void (TFunKeySet::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    kes::BtnActionPanel::Handlers action;
    action.TypeChosen = call(&TFunKeySet::BtnType_BoxChange);
    action.ValueTypeChosen = call(&TFunKeySet::ValType_BoxChange);
    // A new length changes the limits the value type allows, so they are refilled for the length
    // Len reports.
    action.LengthChosen = [this] { Action->RefillLimits(Len()); };
    action.PickWrite = call(&TFunKeySet::RefWBtnClick);
    action.PickRead = call(&TFunKeySet::RefRBtnClick);
    action.PickNotify = call(&TFunKeySet::Call_BtnClick);
    action.ReadTicked = call(&TFunKeySet::DevRd_ChkClick);
    action.NotifyTicked = call(&TFunKeySet::Call_ChkClick);
    action.BitKind = call(&TFunKeySet::Bit_RdoClick);
    action.WordKind = call(&TFunKeySet::Val_RdoClick);
    action.LowByteKind = call(&TFunKeySet::Lsb_RdoClick);
    Action->Connect(this, action);
    clicked(SetBtn, &TFunKeySet::SetBtnClick);
    clicked(DelBtn, &TFunKeySet::DelBtnClick);
    clicked(DelAllBtn, &TFunKeySet::DelAllBtnClick);
    clicked(CloseBtn, &TFunKeySet::CloseBtnClick);
    // Only a mouse click on a cell loads that key; keyboard moves do not send cellClicked.
    QObject::connect(FunKey_Grid, &QTableWidget::cellClicked, this, [this] { FunKey_GridClick(); });
    QObject::connect(StaNum_Txt, &QLineEdit::textEdited, this, [this] { StaNum_TxtKeyUp(); });
    StaNum_UD->OnClick = [this](bool up) { StaNum_UDClick(up); };
}

// Edit scope 1 edits the system's keys, and any other scope edits the active page's keys.
bool TFunKeySet::System() const { return Ctx().State.EditScope == 1; }

// With no current row, currentRow gives -1, which is clamped to key 0 so keys_ is always indexed
// in range.
int TFunKeySet::Row() const { return std::clamp(FunKey_Grid->currentRow(), 0, kFunKeyCount - 1); }

// The up and down keys are locked only while the context has them switched off.
bool TFunKeySet::UpDownLocked(int row) const
{
    return (row == kes::kKeyUp || row == kes::kKeyDown) && !Ctx().UpDownKeysEnabled;
}

// A key of a type that writes no device stores the bit kind.
std::uint8_t TFunKeySet::AccessKind() const { return Action->AccessKind(kes::kBitFlags); }

// Length item 1 gives 1 and any other item 0, the same coding as the key's Width field.
std::uint8_t TFunKeySet::Len() const { return Action->LengthItem() == 1 ? 1 : 0; }

kes::DevWant TFunKeySet::PickKind() const { return kes::BtnActionPanel::PickerWant(AccessKind()); }

// Takes a copy of the system's or the page's keys, so nothing changes in the project until it is
// stored. With neither, each key is given its index and default fields, and none is marked used.
void TFunKeySet::LoadFields()
{
    const kes::ProjectState& s = Ctx().State;
    setWindowTitle(System() ? Msg(kMsgTitleSystem) : Msg(kMsgTitle));
    if (System()) {
        keys_ = s.SysFunKeys;
        used_ = s.SysFunKeyUsed;
    } else if (Ctx().Page) {
        keys_ = Ctx().Page->PgFunKeys;
        used_ = Ctx().Page->PgFunKeyUsed;
    } else {
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            keys_[k].KeyIndex = static_cast<std::uint8_t>(k);
            kes::InitFunKeyRec(s, keys_[k]);
        }
        used_.fill(0);
    }
    FillPageBox();
    FillFunKeyGrid();
    // setCurrentCell does not send cellClicked, so the first key is loaded by calling the handler
    // directly.
    FunKey_Grid->setCurrentCell(0, 0);
    FunKey_GridClick();
}

void TFunKeySet::FillFunKeyGrid()
{
    // Keys 0 to 9 are named F0 to F9, and keys from 10 take these four names, which holds only
    // while there are at most 14 keys.
    static const char* const kArrows[] = {"Up", "Down", "Left", "Right"};
    for (int k = 0; k < kFunKeyCount; ++k) {
        const QString name = k < 10 ? QStringLiteral("F%1").arg(k) : QLatin1String(kArrows[k - 10]);
        FunKey_Grid->item(k, 0)->setText(name);
        const BtnType type = keys_[static_cast<std::size_t>(k)].ButtonType;
        QString text;
        // Column 1 shows the key's type name. A page object that uses a key with no type gets the
        // used note, and a locked up or down key shows the lock note over either.
        if (kes::IsBtnType(type))
            text = Action->TypeName(type);
        else if (!System() && Ctx().Page && Ctx().Page->ObjFunKeyUsed[static_cast<std::size_t>(k)] == 1)
            text = Msg(kMsgKeyUsed);
        if (UpDownLocked(k))
            text = Msg(kMsgUpDown);
        FunKey_Grid->item(k, 1)->setText(text);
        // The tooltip repeats the text so that a note cut off by the column width can still be
        // read.
        FunKey_Grid->item(k, 1)->setToolTip(text);
    }
}

void TFunKeySet::FillPageBox() { Action->FillPages(Ctx().PageCount); }

// Sets the text, the spinner position and the hidden state list together; the list gets items "0"
// to n - 1, and none when n is 0 or less.
void TFunKeySet::SetStateCount(int n)
{
    StaNum_Txt->setText(QString::number(n));
    StaNum_UD->Position = n;
    State_Box->clear();
    for (int i = 0; i < n; ++i)
        State_Box->addItem(QString::number(i));
}

// Changing the layout clears all three address fields, so their texts must be set after this call.
void TFunKeySet::ApplyTypeLayout(BtnType type)
{
    Action->ShowTypeLayout(type);
    for (kes::AddressField* f : {&Action->Write(), &Action->Read(), &Action->Notify()})
        f->Clear();
    if (type == BtnType::MultiState)
        Action->CheckKindRadio(kes::IntOfText(StaNum_Txt->text()).value_or(1) > 2 ? kes::kWordFlags : kes::kBitFlags);
    // Panel types have no notify device, so that field and its groups are switched off.
    if (kes::IsPanelBtnType(type)) {
        Action->Notify().SetEnabled(false);
        Action->EnableNotifyGroups(false);
    }
}

void TFunKeySet::FunKey_GridClick()
{
    const PgFunKeyRec& key = keys_[static_cast<std::size_t>(Row())];
    // The stored type is passed through its code first, so the type box gets a value BtnTypeOf
    // recognises.
    const BtnType type = kes::BtnTypeOf(kes::BtnCode(key.ButtonType));
    Action->SetType(type);
    // Every real type but Maintained takes a user level, clamped to 0..4; otherwise the box shows
    // 0 and is disabled.
    const bool level = kes::IsBtnType(type) && type != BtnType::Maintained;
    kes::SetEnabled({UserLevel_Lab, ComboBox_UserLevel}, level);
    ComboBox_UserLevel->setCurrentIndex(level ? std::clamp(key.UserLevel, 0, 4) : 0);
    SetStateCount(std::max<int>(1, key.StateCount));
    // The layout is applied before the fields are loaded, because ApplyTypeLayout clears the
    // address fields that Action->Load fills next.
    ApplyTypeLayout(type);

    Action->LoadCompanions(key.Write, key.Read, key.Notify);
    // A flag other than 1 shows as not set.
    kes::BtnActionShown shown;
    shown.values = kes::ActionFieldsOf(keys_[static_cast<std::size_t>(Row())]).Values();
    shown.values.NotifyOrder = key.NotifyOrder == 1 ? 1 : 0;
    shown.values.NotifyState = key.NotifyState == 1 ? 1 : 0;
    shown.values.MultiFlag = key.MultiStateFlag == 1 ? 1 : 0;
    shown.kind = key.Kind;
    // Width 1 shows as length item 1 and any other width as 0, matching Len.
    shown.len = key.Width == 1 ? 1 : 0;
    shown.textFormat = key.ValueType;
    // Notify is shown on only when the key uses it and its type is not a panel type.
    shown.notifyEnabled = key.NotifyUsed != 0 && !kes::IsPanelBtnType(type);
    shown.write = {key.Write.DevAddrCode, key.Write.BitIndex};
    shown.read = {key.Read.DevAddrCode, key.Read.BitIndex};
    shown.notify = {key.Notify.DevAddrCode, key.Notify.BitIndex};
    Action->Load(shown);
    PassTxt->setText(kes::PasswordText(key.Reserved));
    // A value key shows its number format (a floating input value has shown its own).
    if (kes::IsValueBtnType(type) &&
        !(type == BtnType::InputValue && kes::IsFormat(key.ValueType, kes::ValFormat::Float)))
        Action->SetValueBoxes(ShownFormat(key), shown.len);
}

// Run when the user picks a type for the current key. A locked up or down key is set back to no
// type, and a key at or after kKeyUp that is given Maintained gets its stored type back. A key a
// page object uses is set back to no type; each of these cases shows its message and stops.
void TFunKeySet::BtnType_BoxChange()
{
    const int row = Row();
    const BtnType t = Action->Type();
    const PgFunKeyRec& key = keys_[static_cast<std::size_t>(row)];
    if (UpDownLocked(row)) {
        Action->SetType(BtnType::None);
        kes::ShowMsg(Ctx().Ask, kMsgUpDown);
        return;
    }
    if (row >= kes::kKeyUp && t == BtnType::Maintained) {
        Action->SetType(key.ButtonType);
        kes::ShowMsg(Ctx().Ask, kMsgUpDown);
        return;
    }
    if (!System() && Ctx().Page && Ctx().Page->ObjFunKeyUsed[static_cast<std::size_t>(row)] == 1) {
        kes::ShowMsg(Ctx().Ask, kMsgKeyUsed);
        Action->SetType(BtnType::None);
        return;
    }
    // A new type starts from one state, level 0, enabled value boxes and the first value format
    // and length.
    SetStateCount(1);
    ApplyTypeLayout(t);
    Action->EnableValueBoxes(true);
    kes::SetEnabled({UserLevel_Lab, ComboBox_UserLevel}, t != BtnType::Maintained);
    ComboBox_UserLevel->setCurrentIndex(0);
    Action->SetValueBoxes(0, 0);
    switch (t) {
    case BtnType::MultiState:
        Action->CheckKindRadio(kes::kBitFlags);
        // Runs the bit-kind handler as if its radio had been clicked, so the panel follows the bit
        // layout.
        Bit_RdoClick();
        break;
    case BtnType::InputValue:
        Action->ResetDigits();
        ValType_BoxChange();
        break;
    case BtnType::SetConstant:
        // A constant-setting key does not read back a device, so its read option is cleared,
        // disabled and emptied.
        Action->SetReads(false);
        Action->EnableReads(false);
        Action->Read().Clear();
        ValType_BoxChange();
        break;
    case BtnType::Increment:
    case BtnType::Decrement:
        ValType_BoxChange();
        break;
    case BtnType::ChangePage:
    case BtnType::SetPassword:
        // The page list is refilled, and no read device is used for these types.
        FillPageBox();
        Action->SetReads(false);
        Action->Read().Clear();
        break;
    default:
        break;
    }
    ShowKindAddress(true);
}

// Shows the key's stored write address in the current kind and length. When it is empty, the
// kind's default text is used, except for a panel type when emptyForNoAddress is set. The read
// field, when reads are on, shows its own stored address or else the write text.
void TFunKeySet::ShowKindAddress(bool emptyForNoAddress)
{
    const PgFunKeyRec& key = keys_[static_cast<std::size_t>(Row())];
    const std::uint8_t kind = AccessKind();
    QString text = Action->Write().Format(key.Write.DevAddrCode, kind, Len(), key.Write.BitIndex);
    if (text.isEmpty() && !(emptyForNoAddress && kes::IsPanelBtnType(Action->Type())))
        text = Action->Write().KindDefaultText(kind == kes::kWordFlags ? kes::kWordFlags : kes::kBitFlags);
    Action->Write().SetText(text);
    Action->Read().SetEnabled(Action->Reads());
    if (Action->Reads()) {
        const QString stored = Action->Read().Format(key.Read.DevAddrCode, kind, Len(), key.Read.BitIndex);
        Action->Read().SetText(stored.isEmpty() ? text : stored);
    }
}

void TFunKeySet::ValType_BoxChange()
{
    // The value type is fitted first, so the limits are refilled for the type that was just
    // chosen.
    Action->FitValueType();
    Action->RefillLimits(Len());
}
