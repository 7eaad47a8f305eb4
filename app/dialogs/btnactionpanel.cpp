// The button-action panel: its controls, their layout and the layout of each button type, and
// the load, checks and store of what a button and a function key share.
#include "app/dialogs/btnactionpanel.h"

#include "app/dialogs/entryfields.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "objects/valformat.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kes {

namespace {

constexpr int kMsgNoType = 90;

// The list order is the combo's item order; Type, SetType and TypeName go between item positions
// and BtnType through BtnTypeOf and BtnTypeItem, so a reordering must be matched there.
const QStringList kBtnTypes = {"Set ON",     "Set OFF",     "Pulse ON",    "Pulse OFF",    "Alternate",
                               "Maintained", "Multi-State", "Input Value", "Set Constant", "Increment",
                               "Decrement",  "Change Page", "Set Password"};

} // namespace

BtnActionPanel::BtnActionPanel(DialogContext& ctx, QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    BtnType_Lab = NewLabel(this, "BtnType_Lab", QStringLiteral("Button Type"));
    BtnType_Box = NewCombo(this, "BtnType_Box", kBtnTypes);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(BtnType_Lab);
    typeRow->addWidget(BtnType_Box, 1);
    lay->addLayout(typeRow);

    // These members must be filled here, before the AddressFields at the end are built from
    // DevWritTxt, DevReadTxt, CallTxt and their pick buttons.
    AddDeviceGroups(this, lay,
                    {{DevWR_Gp, "DevWR_Gp"},
                     {DevWrit_Lab, "DevWrit_Lab"},
                     {DevWritTxt, "DevWritTxt"},
                     {RefWBtn, "RefWBtn"},
                     DevRd_Chk,
                     DevReadTxt,
                     {RefRBtn, "RefRBtn"},
                     {CallGp, "CallGp"},
                     Call_Chk,
                     {CallTxt, "CallTxt"},
                     {Call_Btn, "Call_Btn"},
                     CallOrderGp,
                     CallStateGp});

    ValType_Lab = NewLabel(this, "ValType_Lab", QStringLiteral("Value Type"));
    // Floating is appended after the shared value types; everywhere in this file the item
    // kFloatItem is treated as the floating type.
    ValType_Box = NewCombo(this, "ValType_Box", ValTypeItems() << QStringLiteral("Floating"));
    ValLen_Lab = NewLabel(this, "ValLen_Lab", QStringLiteral("Length"));
    ValLen_Box = NewCombo(this, "ValLen_Box", ValLenItems());
    // The grid is kept so AddValueRow can append further rows below the type and length row.
    ValueRows = new QGridLayout;
    ValueRows->addWidget(ValType_Lab, 0, 0);
    ValueRows->addWidget(ValType_Box, 0, 1);
    ValueRows->addWidget(ValLen_Lab, 0, 2);
    ValueRows->addWidget(ValLen_Box, 0, 3);
    ValueRows->setColumnStretch(1, 1);
    ValueRows->setColumnStretch(3, 1);
    lay->addLayout(ValueRows);
    lay->addWidget(BuildTypeArea());

    // Each AddressField pairs an edit with its pick button; they are made last because they wrap
    // widgets created above.
    write_ = std::make_unique<AddressField>(ctx, DevWritTxt, RefWBtn);
    read_ = std::make_unique<AddressField>(ctx, DevReadTxt, RefRBtn);
    notify_ = std::make_unique<AddressField>(ctx, CallTxt, Call_Btn);
}

BtnActionPanel::~BtnActionPanel() = default;

// Only handlers that are set get connected, and each connection ends with context, which receives
// the calls.
void BtnActionPanel::Connect(QObject* context, const Handlers& h)
{
    // activated fires on a user choice only, so setCurrentIndex calls in Load or SetType do not
    // run these handlers.
    const auto activated = [context](QComboBox* box, const std::function<void()>& f) {
        if (f)
            QObject::connect(box, &QComboBox::activated, context, [f] { f(); });
    };
    // clicked likewise fires on a user click, not on setChecked.
    const auto clicked = [context](QAbstractButton* b, const std::function<void()>& f) {
        if (f)
            QObject::connect(b, &QAbstractButton::clicked, context, [f] { f(); });
    };
    activated(BtnType_Box, h.TypeChosen);
    activated(ValType_Box, h.ValueTypeChosen);
    activated(ValLen_Box, h.LengthChosen);
    clicked(RefWBtn, h.PickWrite);
    clicked(RefRBtn, h.PickRead);
    clicked(Call_Btn, h.PickNotify);
    clicked(DevRd_Chk, h.ReadTicked);
    clicked(Call_Chk, h.NotifyTicked);
    clicked(Bit_Rdo, h.BitKind);
    clicked(Val_Rdo, h.WordKind);
    clicked(Lsb_Rdo, h.LowByteKind);
}

QWidget* BtnActionPanel::BuildTypeArea()
{
    // The type groups share one place; the type shows one of them.
    auto* area = new QWidget(this);
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);

    // The five type groups are stacked in one column; ShowTypeLayout hides all of them and shows
    // the one for the chosen type.
    ComplexGp = NewGroup(area, "ComplexGp", QStringLiteral("Multi-State"));
    StateToGp =
        NewRadioGroup(ComplexGp, "StateToGp", QStringLiteral("Step"), {"Next State", "Previous State"}, "StateTo");
    Bit_Rdo = NewRadio(ComplexGp, "Bit_Rdo", QStringLiteral("Bit"));
    Val_Rdo = NewRadio(ComplexGp, "Val_Rdo", QStringLiteral("Value"));
    Lsb_Rdo = NewRadio(ComplexGp, "Lsb_Rdo", QStringLiteral("LSB"));
    auto* cx = new QHBoxLayout(ComplexGp);
    cx->addWidget(StateToGp);
    cx->addWidget(RadioRow(ComplexGp, {Bit_Rdo, Val_Rdo, Lsb_Rdo}));
    stack->addWidget(ComplexGp);

    ValInGp = NewGroup(area, "ValInGp", QStringLiteral("Input Value"));
    auto* vin = new QGridLayout(ValInGp);
    Int_Lab = NewLabel(ValInGp, "Int_Lab", QStringLiteral("Integer digits"));
    // Integer digits run 1..10, so the index is digits minus 1; decimal digits run 0..5, so the
    // index is the digit count. Load and Store keep these offsets.
    Int_Box = NewFixedCombo(ValInGp, "Int_Box", NumberItems(1, 10));
    Dec_Lab = NewLabel(ValInGp, "Dec_Lab", QStringLiteral("Decimal digits"));
    Dec_Box = NewFixedCombo(ValInGp, "Dec_Box", NumberItems(0, 5));
    Max_Lab = NewLabel(ValInGp, "Max_Lab", QStringLiteral("Maximum"));
    Max_Txt = NewEdit(ValInGp, "Max_Txt");
    Min_Lab = NewLabel(ValInGp, "Min_Lab", QStringLiteral("Minimum"));
    Min_Txt = NewEdit(ValInGp, "Min_Txt");
    vin->addWidget(Int_Lab, 0, 0);
    vin->addWidget(Int_Box, 0, 1);
    vin->addWidget(Dec_Lab, 0, 2);
    vin->addWidget(Dec_Box, 0, 3);
    vin->addWidget(Max_Lab, 1, 0);
    vin->addWidget(Max_Txt, 1, 1);
    vin->addWidget(Min_Lab, 1, 2);
    vin->addWidget(Min_Txt, 1, 3);
    stack->addWidget(ValInGp);

    NormalGp = NewGroup(area, "NormalGp", QStringLiteral("Constant"));
    Normal_Txt = NewEdit(NormalGp, "Normal_Txt");
    (new QHBoxLayout(NormalGp))->addWidget(Normal_Txt);
    stack->addWidget(NormalGp);

    AddGp = NewGroup(area, "AddGp", QStringLiteral("Step"));
    auto* add = new QGridLayout(AddGp);
    AddVal_Lab = NewLabel(AddGp, "AddVal_Lab", QStringLiteral("Step"));
    AddVal_Txt = NewEdit(AddGp, "AddVal_Txt");
    Bound_Lab = NewLabel(AddGp, "Bound_Lab", QStringLiteral("Bound"));
    Bound_Txt = NewEdit(AddGp, "Bound_Txt");
    add->addWidget(AddVal_Lab, 0, 0);
    add->addWidget(AddVal_Txt, 0, 1);
    add->addWidget(Bound_Lab, 0, 2);
    add->addWidget(Bound_Txt, 0, 3);
    stack->addWidget(AddGp);

    PgChgGp = NewGroup(area, "PgChgGp", QStringLiteral("Target Page"));
    // The page box stays empty until FillPages fills it.
    PgChg_Box = NewFixedCombo(PgChgGp, "PgChg_Box", {});
    (new QHBoxLayout(PgChgGp))->addWidget(PgChg_Box);
    stack->addWidget(PgChgGp);
    stack->addStretch();
    // Room for the tallest group, so that choosing another type does not resize the form.
    int tallest = 0;
    for (QGroupBox* g : {ComplexGp, ValInGp, NormalGp, AddGp, PgChgGp})
        tallest = std::max(tallest, g->sizeHint().height());
    area->setMinimumHeight(tallest);
    return area;
}

// ---- Loading, checking and storing

void BtnActionPanel::Load(const BtnActionShown& s)
{
    // The read field is enabled by ReadUsed, but the notify field and its groups follow
    // notifyEnabled rather than NotifyUsed.
    const KeyActionValues& v = s.values;
    DevRd_Chk->setChecked(v.ReadUsed != 0);
    read_->SetEnabled(v.ReadUsed != 0);
    Call_Chk->setChecked(v.NotifyUsed != 0);
    notify_->SetEnabled(s.notifyEnabled);
    SetEnabled({CallOrderGp, CallStateGp}, s.notifyEnabled);
    SetRadioGroupIndex(CallOrderGp, v.NotifyOrder);
    SetRadioGroupIndex(CallStateGp, v.NotifyState);
    write_->Show(s.write.code, s.kind, s.len, s.write.bit);
    // An unused read or notify field is cleared; the notify address is always shown as a bit
    // address with length 0.
    if (v.ReadUsed)
        read_->Show(s.read.code, s.kind, s.len, s.read.bit);
    else
        read_->Clear();
    if (v.NotifyUsed)
        notify_->Show(s.notify.code, kBitFlags, 0, s.notify.bit);
    else
        notify_->Clear();

    // The type box must already hold the button's type, since it decides which type fields are
    // filled.
    switch (Type()) {
    case BtnType::MultiState:
        SetRadioGroupIndex(StateToGp, v.MultiFlag);
        CheckKindRadio(s.kind);
        break;
    case BtnType::InputValue:
        // A floating value selects the float item with length item 1 and locks the length; its
        // limits show as plain decimal numbers, other formats through ValueText.
        if (IsFormat(v.ValueType, ValFormat::Float)) {
            SetValueBoxes(kFloatItem, 1);
            ValLen_Box->setEnabled(false);
            Max_Txt->setText(QString::number(v.ParamA));
            Min_Txt->setText(QString::number(v.ParamB));
        } else {
            Max_Txt->setText(ValueText(v.ParamA, s.textFormat, s.len));
            Min_Txt->setText(ValueText(v.ParamB, s.textFormat, s.len));
        }
        // Out-of-range digit counts are clamped to the list: IntDigits 0 shows 1, 12 shows 10, and
        // DecDigits 7 shows 5.
        Int_Box->setCurrentIndex(std::clamp(v.IntDigits - 1, 0, 9));
        Dec_Box->setCurrentIndex(std::clamp<int>(v.DecDigits, 0, 5));
        break;
    case BtnType::SetConstant:
        Normal_Txt->setText(ValueText(v.ParamA, s.textFormat, s.len));
        break;
    case BtnType::Increment:
    case BtnType::Decrement:
        AddVal_Txt->setText(ValueText(v.ParamA, s.textFormat, s.len));
        Bound_Txt->setText(ValueText(v.ParamB, s.textFormat, s.len));
        break;
    case BtnType::ChangePage:
        // A page number at or past the item count selects nothing, e.g. 5 pages and ParamA 5 gives
        // an empty choice.
        SelectPage(v.ParamA < PgChg_Box->count() ? v.ParamA : -1);
        break;
    default:
        break;
    }
}

QString BtnActionPanel::ValueText(std::int32_t v, int format, std::uint8_t len) const
{
    // The signed value's bits are passed as unsigned, so -1 arrives as 0xFFFFFFFF; the flag is
    // true only for length 1.
    return QString::fromStdString(ValueToText(static_cast<std::uint32_t>(v), format, len == 1));
}

Check BtnActionPanel::CheckTypeChosen() const
{
    // A failed check carries its message; std::nullopt means the check passed.
    if (Type() == BtnType::None)
        return FailMsg(kMsgNoType);
    return std::nullopt;
}

Check BtnActionPanel::CheckAddresses(std::uint8_t kind, std::uint8_t len) const
{
    // Read and notify addresses are checked only when ticked; an unticked one is passed as
    // nullptr.
    return CheckTypeAddresses(Type(), kind, len, *write_, DevRd_Chk->isChecked() ? read_.get() : nullptr,
                              Call_Chk->isChecked() ? notify_.get() : nullptr);
}

Check BtnActionPanel::CheckValues(bool is32) const
{
    // Every type field is handed over; the type decides which of them are checked.
    return CheckTypeValues(Type(), ValType_Box->currentIndex(), is32,
                           {Int_Box, Dec_Box, Max_Txt, Min_Txt, Normal_Txt, AddVal_Txt, Bound_Txt, PgChg_Box});
}

void BtnActionPanel::Store(const KeyActionFields& v, std::uint8_t len)
{
    // Read, notify, order and state are always written; type fields only for the current type,
    // leaving the other members of v as they were.
    const int item = ValType_Box->currentIndex();
    const int format = FieldFormat(item);
    // The converted text is written back into the edit, so the field shows exactly what was
    // stored.
    const auto value = [&](QLineEdit* e) {
        const std::string text = FieldText(e);
        e->setText(AnsiToQString(text));
        // A floating value's numbers are read as 64-bit integers and kept to 32 bits.
        return item == kFloatItem ? DecimalTextToInt(text) : static_cast<std::int32_t>(TextToValue(text, format));
    };
    const auto storeFormat = [&] {
        v.ValueType = ValueFormat();
        v.Width = len;
    };
    v.ReadUsed = DevRd_Chk->isChecked() ? 1 : 0;
    v.NotifyUsed = Call_Chk->isChecked() ? 1 : 0;
    // Radio index 1 stores 1; index 0 or no selection (-1) stores 0.
    v.NotifyOrder = RadioGroupIndex(CallOrderGp) == 1 ? 1 : 0;
    v.NotifyState = RadioGroupIndex(CallStateGp) == 1 ? 1 : 0;
    switch (Type()) {
    case BtnType::MultiState:
        v.MultiFlag = RadioGroupIndex(StateToGp) == 1 ? 1 : 0;
        break;
    case BtnType::InputValue:
        // The index offsets from BuildTypeArea are undone here; a missing decimal choice stores 0.
        v.IntDigits = static_cast<std::uint8_t>(Int_Box->currentIndex() + 1);
        v.DecDigits = static_cast<std::uint8_t>(std::max(0, Dec_Box->currentIndex()));
        // Value format and width are stored only for the types that carry a value.
        storeFormat();
        v.ParamA = value(Max_Txt);
        v.ParamB = value(Min_Txt);
        break;
    case BtnType::SetConstant:
        storeFormat();
        v.ParamA = value(Normal_Txt);
        break;
    case BtnType::Increment:
    case BtnType::Decrement:
        storeFormat();
        v.ParamA = value(AddVal_Txt);
        v.ParamB = value(Bound_Txt);
        break;
    case BtnType::ChangePage:
        // The page index is stored as is, -1 when the box has no selection.
        v.ParamA = PgChg_Box->currentIndex();
        break;
    default:
        break;
    }
}

// ---- The type and access kinds

BtnType BtnActionPanel::Type() const { return BtnTypeOf(BtnType_Box->currentIndex()); }

void BtnActionPanel::SetType(BtnType t) { BtnType_Box->setCurrentIndex(BtnTypeItem(t)); }

QString BtnActionPanel::TypeName(BtnType t) const { return BtnType_Box->itemText(BtnTypeItem(t)); }

std::uint8_t BtnActionPanel::AccessKind(std::uint8_t otherKind) const
{
    const BtnType t = Type();
    // Bit types always use bit access; Multi-State follows its radios; value types use words; any
    // other type keeps otherKind.
    if (IsBitBtnType(t))
        return kBitFlags;
    if (t == BtnType::MultiState)
        return Lsb_Rdo->isChecked() ? kEitherFlags : Val_Rdo->isChecked() ? kWordFlags : kBitFlags;
    return IsValueBtnType(t) ? kWordFlags : otherKind;
}

DevWant BtnActionPanel::PickerWant(std::uint8_t kind)
{
    // Any kind other than word or either, including an unknown one, asks the picker for a bit.
    switch (kind) {
    case kWordFlags:
        return DevWant::Word;
    case kEitherFlags:
        return DevWant::BitOrWord;
    default:
        return DevWant::Bit;
    }
}

void BtnActionPanel::CheckKindRadio(std::uint8_t kind)
{
    (kind == kEitherFlags ? Lsb_Rdo : kind == kWordFlags ? Val_Rdo : Bit_Rdo)->setChecked(true);
}

bool BtnActionPanel::KindRadioChecked(std::uint8_t kind) const
{
    return (kind == kEitherFlags ? Lsb_Rdo : kind == kWordFlags ? Val_Rdo : Bit_Rdo)->isChecked();
}

// ---- Read and notify

bool BtnActionPanel::Reads() const { return DevRd_Chk->isChecked(); }

void BtnActionPanel::SetReads(bool ticked) { DevRd_Chk->setChecked(ticked); }

void BtnActionPanel::EnableReads(bool on) { DevRd_Chk->setEnabled(on); }

bool BtnActionPanel::Notifies() const { return Call_Chk->isChecked(); }

void BtnActionPanel::SetNotifies(bool ticked) { Call_Chk->setChecked(ticked); }

void BtnActionPanel::EnableNotifyGroups(bool on) { SetEnabled({CallOrderGp, CallStateGp}, on); }

// ---- Value format

int BtnActionPanel::ValueItem() const { return ValType_Box->currentIndex(); }

int BtnActionPanel::LengthItem() const { return ValLen_Box->currentIndex(); }

void BtnActionPanel::SetValueBoxes(int valueItem, int lengthItem)
{
    ValType_Box->setCurrentIndex(valueItem);
    ValLen_Box->setCurrentIndex(lengthItem);
}

void BtnActionPanel::SetLengthItem(int item) { ValLen_Box->setCurrentIndex(item); }

void BtnActionPanel::EnableValueBoxes(bool on) { SetEnabled({ValType_Lab, ValType_Box, ValLen_Lab, ValLen_Box}, on); }

void BtnActionPanel::EnableLength(bool on) { SetEnabled({ValLen_Lab, ValLen_Box}, on); }

std::uint8_t BtnActionPanel::ValueFormat() const
{
    const int item = ValType_Box->currentIndex();
    // Non-float items give their field format narrowed to a byte; the float item gives the float
    // format code.
    return item == kFloatItem ? FormatCode(ValFormat::Float) : static_cast<std::uint8_t>(FieldFormat(item));
}

void BtnActionPanel::GreyDecimals()
{
    SetEnabled({Dec_Box, Dec_Lab}, false);
    // Resetting to 0 keeps a greyed box from storing decimals the format cannot use.
    Dec_Box->setCurrentIndex(0);
}

void BtnActionPanel::ResetDigits()
{
    Int_Box->setCurrentIndex(0);
    Dec_Box->setCurrentIndex(0);
}

// ---- Type fields and layout

void BtnActionPanel::FillPages(int count)
{
    // Items run 0..count-1, so an item's index is its page number; a count of 0 leaves the box
    // empty.
    PgChg_Box->clear();
    for (int i = 0; i < count; ++i)
        PgChg_Box->addItem(QString::number(i));
}

void BtnActionPanel::SelectPage(int page) { PgChg_Box->setCurrentIndex(page); }

void BtnActionPanel::AddValueRow(QWidget* label1, QWidget* control1, QWidget* label2, QLayout* control2)
{
    // rowCount is the next free row, so the first added row goes under the type and length row at
    // row 1.
    const int row = ValueRows->rowCount();
    ValueRows->addWidget(label1, row, 0);
    ValueRows->addWidget(control1, row, 1);
    ValueRows->addWidget(label2, row, 2);
    ValueRows->addLayout(control2, row, 3);
}

// The listed widgets are not owned; ShowTypeLayout enables them only for Multi-State.
void BtnActionPanel::SetStateCountControls(std::initializer_list<QWidget*> controls) { stateCount_ = controls; }

void BtnActionPanel::ShowTypeLayout(BtnType t)
{
    // Everything is reset first (addresses enabled, groups hidden, value boxes off) so nothing
    // from the previous type carries over.
    SetEnabled({DevWR_Gp, CallGp, DevRd_Chk, DevWrit_Lab, RefWBtn, Call_Chk}, true);
    SetVisible({ComplexGp, ValInGp, NormalGp, AddGp, PgChgGp}, false);
    SetEnabled({ValType_Lab, ValType_Box, ValLen_Lab, ValLen_Box}, false);
    for (QWidget* w : stateCount_)
        w->setEnabled(t == BtnType::MultiState);
    if (IsValueBtnType(t))
        SetEnabled({ValType_Lab, ValType_Box, ValLen_Lab, ValLen_Box}, true);
    switch (t) {
    case BtnType::MultiState:
        ComplexGp->show();
        break;
    case BtnType::InputValue:
        ValInGp->show();
        break;
    case BtnType::SetConstant:
        DevRd_Chk->setEnabled(false);
        NormalGp->show();
        break;
    case BtnType::Increment:
    case BtnType::Decrement:
        AddGp->show();
        break;
    case BtnType::ChangePage:
    // Set Password shows no group; both it and Change Page disable every address control.
    case BtnType::SetPassword:
        PgChgGp->setVisible(t == BtnType::ChangePage);
        SetEnabled({DevWR_Gp, CallGp, DevRd_Chk, DevWrit_Lab, RefWBtn, Call_Chk}, false);
        break;
    default:
        break;
    }
}

bool BtnActionPanel::FitValueType()
{
    const int item = ValType_Box->currentIndex();
    // For Input Value, hex and BCD formats take no decimals, so that box is greyed and reset to 0.
    if (Type() == BtnType::InputValue) {
        const bool digitsOnly = IsHexOrBcd(FormatOfItem(item));
        SetEnabled({Dec_Box, Dec_Lab}, !digitsOnly);
        if (digitsOnly)
            Dec_Box->setCurrentIndex(0);
    }
    const bool isFloat = item == kFloatItem;
    const int lenBefore = ValLen_Box->currentIndex();
    // Float forces length item 1 and locks it; any other item resets to item 0. The return is true
    // only when this changed the length, e.g. going from float to item 0.
    ValLen_Box->setCurrentIndex(isFloat ? 1 : 0);
    SetEnabled({ValLen_Lab, ValLen_Box}, !isFloat);
    return ValLen_Box->currentIndex() != lenBefore;
}

void BtnActionPanel::RefillLimits(int len)
{
    // A floating value's limits are whole signed 32-bit numbers.
    const int format = FieldFormat(ValType_Box->currentIndex());
    // Minimum and maximum come from the format and length; the step starts at 1 and the bound is
    // the maximum for Increment and the minimum otherwise.
    Min_Txt->setText(QString::fromStdString(RangeLimitText(format, len, 0)));
    Max_Txt->setText(QString::fromStdString(RangeLimitText(format, len, 1)));
    AddVal_Txt->setText(QStringLiteral("1"));
    Bound_Txt->setText(QString::fromStdString(RangeLimitText(format, len, Type() == BtnType::Increment ? 1 : 0)));
}

} // namespace kes
