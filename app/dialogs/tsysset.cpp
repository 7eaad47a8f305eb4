/*
 * Edits one device-linked response: a buzzer or alarm-lamp condition of the page or the system, or
 * the system's power-on macro. LoadFields takes the mode from the "PowerOn" and "RecordIndex"
 * properties when given, shows that mode's groups and fills them; in condition mode it copies the
 * held record into work_, in power-on mode it reads the macro straight from the project state.
 * Validate checks the address and, for a value, its length and the typed value. Store writes the
 * macro through Ops, or the record back through HandBack, while the Clear button switches the
 * setting off and accepts.
 */
#include "app/dialogs/tsysset.h"

#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "objects/valformat.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using kes::FailMsg;

namespace {

// Message numbers handed to FailMsg for a bad address, a value out of range, and an address wider
// than the length.
constexpr int kMsgAddress = 17;
constexpr int kMsgValue = 22;
constexpr int kMsgLength = 104;

} // namespace

TSysSet::TSysSet(kes::DialogContext& ctx, QWidget* owner) : SettingsDialog(ctx, owner, "SysSet")
{
    setWindowTitle(QStringLiteral("System Setting"));
    DevRef_Lab = NewLabel(this, "DevRef_Lab", QStringLiteral("Device"));
    auto* addr = NewAddressRow(this, "DevRefTxt", DevRefTxt, "RefBtn", RefBtn);
    Bit_Rdo = NewRadio(this, "Bit_Rdo", QStringLiteral("Bit"));
    Val_Rdo = NewRadio(this, "Val_Rdo", QStringLiteral("Value"));
    Lsb_Rdo = NewRadio(this, "Lsb_Rdo", QStringLiteral("LSB"));
    // Created so RadioRow gets all three radios, then hidden at once.
    Lsb_Rdo->hide();

    GB_Condition = NewGroup(this, "GB_Condition", QStringLiteral("State"));
    On_Rdo = NewRadio(GB_Condition, "On_Rdo", QStringLiteral("ON"));
    Off_Rdo = NewRadio(GB_Condition, "Off_Rdo", QStringLiteral("OFF"));
    auto* cond = new QHBoxLayout(GB_Condition);
    cond->addWidget(On_Rdo);
    cond->addWidget(Off_Rdo);

    GB_CondVal = NewGroup(this, "GB_CondVal", QStringLiteral("Condition"));
    Comp_Box = NewFixedCombo(GB_CondVal, "Comp_Box", {"=", ">", "<", ">=", "<=", "!="});
    Comp_Txt = NewEdit(GB_CondVal, "Comp_Txt");
    auto* condVal = new QHBoxLayout(GB_CondVal);
    condVal->addWidget(Comp_Box);
    condVal->addWidget(Comp_Txt);

    GB_SetValue = NewGroup(this, "GB_SetValue", QStringLiteral("Value to Write"));
    EdtVal = NewEdit(GB_SetValue, "EdtVal");
    (new QHBoxLayout(GB_SetValue))->addWidget(EdtVal);

    GB_ValueSet = NewGroup(this, "GB_ValueSet", QStringLiteral("Value"));
    ValType_Lab = NewLabel(GB_ValueSet, "ValType_Lab", QStringLiteral("Value Type"));
    ValType_Box = NewCombo(GB_ValueSet, "ValType_Box", kes::ValTypeItems());
    ValLen_Lab = NewLabel(GB_ValueSet, "ValLen_Lab", QStringLiteral("Length"));
    ValLen_Box = NewCombo(GB_ValueSet, "ValLen_Box", kes::ValLenItems());
    GB_ValueSet->setLayout(kes::LabelledRows({{ValType_Lab, ValType_Box}, {ValLen_Lab, ValLen_Box}}));

    GB_TimeSet = NewGroup(this, "GB_TimeSet", QStringLiteral("Interval"));
    CB_TimeSet = NewFixedCombo(GB_TimeSet, "CB_TimeSet", {"500ms", "1000ms", "1500ms", "2000ms"});
    (new QHBoxLayout(GB_TimeSet))->addWidget(CB_TimeSet);

    OkBtn = NewButton(this, "OkBtn", QStringLiteral("OK"));
    OkBtn->setDefault(true);
    CancelBtn = NewButton(this, "CancelBtn", QStringLiteral("Clear"));
    CloseBtn = NewButton(this, "CloseBtn", QStringLiteral("Close"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DevRef_Lab);
    lay->addLayout(addr);
    lay->addWidget(kes::RadioRow(this, {Bit_Rdo, Val_Rdo, Lsb_Rdo}));
    lay->addWidget(GB_Condition);
    lay->addWidget(GB_CondVal);
    lay->addWidget(GB_SetValue);
    lay->addWidget(GB_ValueSet);
    lay->addWidget(GB_TimeSet);
    lay->addLayout(kes::RowOf({OkBtn, CancelBtn, CloseBtn}, true));

    ref_ = std::make_unique<kes::AddressField>(ctx, DevRefTxt, RefBtn);
    // The address field starts on the project's current link.
    ref_->Comp.Link = ctx.State.LinkIndex;
    OnClicked(RefBtn, [this] { RefBtnClick(); });
    OnClicked(Bit_Rdo, [this] { Bit_RdoClick(); });
    OnClicked(Val_Rdo, [this] { Val_RdoClick(); });
    OnActivated(ValType_Box, [this] { ValType_BoxChange(); });
    OnActivated(ValLen_Box, [this] { ValLen_BoxChange(); });
    OnClicked(OkBtn, [this] { OkBtnClick(); });
    OnClicked(CancelBtn, [this] { CancelBtnClick(); });
    OnClicked(CloseBtn, [this] { CloseBtnClick(); });
}

TSysSet::~TSysSet() = default;

// Only a checked Value radio gives the word kind; otherwise, including neither checked, the kind
// is bit.
std::uint8_t TSysSet::Kind() const { return Val_Rdo->isChecked() ? kes::kWordFlags : kes::kBitFlags; }

std::uint8_t TSysSet::Len() const { return ValLen_Box->currentIndex() == 1 ? 1 : 0; }

// Clamped, so an empty type box (-1) reads as type 0.
int TSysSet::Type() const { return std::clamp(ValType_Box->currentIndex(), 0, 3); }

bool TSysSet::System() const { return Ctx().State.EditScope == 1; }

const PgSysRec* TSysSet::Held() const
{
    // Any RecordIndex but 1 selects record 0.
    const std::size_t i = RecordIndex == 1 ? 1 : 0;
    const kes::ProjectState& held = Ctx().State;
    if (System())
        return i == 0 ? &held.SysBuzzer : &held.SysAlarmLamp;
    // In page scope the record is one of the active page's two records; without an active page
    // there is nothing to edit.
    return Ctx().Page ? &Ctx().Page->PgSysRecs[i] : nullptr;
}

// Page records are written in place; system records go through Ops setters, lamp for record 1 and
// buzzer otherwise. Without a page nothing is written.
void TSysSet::HandBack(const PgSysRec& rec)
{
    if (!System()) {
        if (Ctx().Page)
            Ctx().Page->PgSysRecs[RecordIndex == 1 ? 1 : 0] = rec;
    } else if (RecordIndex == 1) {
        Ctx().Ops.SetSysAlarmLamp(rec);
    } else {
        Ctx().Ops.SetSysBuzzer(rec);
    }
}

void TSysSet::LoadFields()
{
    // A property overrides the field only when the opener set it, and both are read before the
    // groups are shown.
    if (const QVariant v = property("PowerOn"); v.isValid())
        PowerOnMode = v.toBool();
    if (const QVariant v = property("RecordIndex"); v.isValid())
        RecordIndex = v.toInt();
    // Power-on mode shows the interval and the value to write; condition mode shows the comparison
    // instead.
    GB_TimeSet->setVisible(PowerOnMode);
    GB_SetValue->setVisible(PowerOnMode);
    GB_CondVal->setVisible(!PowerOnMode);
    if (PowerOnMode)
        LoadPowerOn();
    else
        LoadCondition();
    // The size fits the groups of the mode, not those of both.
    adjustSize();
}

void TSysSet::LoadCondition()
{
    // Without a held record, work_ keeps whatever it holds.
    if (const PgSysRec* held = Held())
        work_ = *held;
    const bool sys = System();
    // The caption comes from the menu item of this record and scope; an empty caption keeps the
    // default title.
    const char* item = RecordIndex == 1 ? (sys ? "MmSysLedSet" : "MmLedSet") : (sys ? "MmSysBuzzerSet" : "MmBuzzerSet");
    if (const QString caption = Ctx().MenuCaptionOf(item); !caption.isEmpty())
        setWindowTitle(caption);
    ref_->LoadCompanion(work_.Ref);
    // The high four bits are compared with kWordFlags; the low four give the width, with anything
    // but 1 read as 0.
    const std::uint8_t kind = work_.KindWidth & 0xF0;
    const std::uint8_t width = (work_.KindWidth & 0x0F) == 1 ? 1 : 0;
    if (kind == kes::kWordFlags) {
        // The radio handler runs first because it resets the type, length and comparison to item 0
        // and reformats the address; the stored values are then set over those defaults.
        Val_RdoClick();
        Val_Rdo->setChecked(true);
        ValLen_Box->setCurrentIndex(width);
        ValType_Box->setCurrentIndex(kes::IsNumberFormat(work_.ValueType) ? work_.ValueType : -1);
        // Operators 0 to 5 match the six items of Comp_Box; any other leaves it empty.
        Comp_Box->setCurrentIndex(work_.OnOffOrOperator <= 5 ? work_.OnOffOrOperator : -1);
        // Formatted with Type() after the type box is set, so the stored value shows in its stored
        // type.
        Comp_Txt->setText(kes::ValueQText(static_cast<std::uint32_t>(work_.Value), Type(), width));
    } else {
        Bit_RdoClick();
        Bit_Rdo->setChecked(true);
        ValType_Box->setCurrentIndex(0);
        ValLen_Box->setCurrentIndex(0);
        Comp_Box->setCurrentIndex(0);
        (work_.OnOffOrOperator == 1 ? On_Rdo : Off_Rdo)->setChecked(true);
    }
    // A stored address as stored: the radios' reformatting above took 16 bits.
    if (work_.Ref.DevAddrCode != -1)
        ref_->Show(work_.Ref.DevAddrCode, kind, width, work_.Ref.BitIndex);
}

void TSysSet::LoadPowerOn()
{
    const MacPowerOnRec& m = Ctx().State.PowerOnMacro;
    if (const QString caption = Ctx().MenuCaptionOf("MmSysPowerOnSet"); !caption.isEmpty())
        setWindowTitle(caption);
    ref_->LoadCompanion(m.Ref);
    const std::uint8_t width = m.Width == 1 ? 1 : 0;
    // Shown before the radio handlers, which leave the address alone in power-on mode, so this
    // text stays.
    ref_->Show(m.Ref.DevAddrCode, m.Kind, width, m.Ref.BitIndex);
    // An interval index above 3 falls back to item 0.
    CB_TimeSet->setCurrentIndex(m.IntervalIndex <= 3 ? m.IntervalIndex : 0);
    if (m.Kind == kes::kWordFlags) {
        Val_RdoClick();
        Val_Rdo->setChecked(true);
        ValLen_Box->setCurrentIndex(width);
        ValType_Box->setCurrentIndex(kes::IsNumberFormat(m.ValueType) ? m.ValueType : -1);
        EdtVal->setText(kes::ValueQText(static_cast<std::uint32_t>(m.Value), Type(), width));
    } else {
        Bit_RdoClick();
        Bit_Rdo->setChecked(true);
        ValType_Box->setCurrentIndex(0);
        ValLen_Box->setCurrentIndex(0);
        (m.OnOff == 1 ? On_Rdo : Off_Rdo)->setChecked(true);
    }
}

// A value enables the type, length, comparison and value edit and disables the ON/OFF group; a bit
// does the reverse.
void TSysSet::ShowKindGroups(bool value)
{
    GB_Condition->setEnabled(!value);
    kes::SetEnabled({On_Rdo, Off_Rdo}, !value);
    kes::SetEnabled({GB_ValueSet, Comp_Box, ValueEdit()}, value);
}

// In condition mode the stored address is reformatted as a bit; if that does not validate as a
// bit, the default bit address replaces it.
void TSysSet::Bit_RdoClick()
{
    ShowKindGroups(false);
    if (!PowerOnMode) {
        const QString text = ref_->Format(work_.Ref.DevAddrCode, kes::kBitFlags, 0, work_.Ref.BitIndex);
        ref_->SetText(text);
        if (!ref_->Validate(kes::kBitFlags, 0))
            ref_->SetText(ref_->DefaultText(kes::kBitFlags));
    }
}

// Resets type, length and comparison to item 0 before formatting, so the address is formatted with
// length 0 here.
void TSysSet::Val_RdoClick()
{
    ShowKindGroups(true);
    ValType_Box->setCurrentIndex(0);
    ValLen_Box->setCurrentIndex(0);
    Comp_Box->setCurrentIndex(0);
    if (!PowerOnMode) {
        const QString text = ref_->Format(work_.Ref.DevAddrCode, kes::kWordFlags, Len(), work_.Ref.BitIndex);
        ref_->SetText(text);
        if (!ref_->Validate(kes::kWordFlags, Len()))
            ref_->SetText(ref_->DefaultText(kes::kWordFlags));
    }
}

// In power-on mode the value to write restarts at 0; in condition mode the stored value is shown
// again in the newly chosen type.
void TSysSet::ValType_BoxChange()
{
    if (PowerOnMode)
        EdtVal->setText(kes::ValueQText(0, Type(), Len()));
    else
        Comp_Txt->setText(kes::ValueQText(static_cast<std::uint32_t>(work_.Value), Type(), Len()));
}

// Reformats from the stored address of the current mode, not from the typed text, for the new
// length.
void TSysSet::ValLen_BoxChange()
{
    const DevRefHead& ref = PowerOnMode ? Ctx().State.PowerOnMacro.Ref : work_.Ref;
    ref_->ReformatForLength(ref.DevAddrCode, Len(), ref.BitIndex);
}

void TSysSet::RefBtnClick() { ref_->Pick(this, Val_Rdo->isChecked() ? kes::DevWant::Word : kes::DevWant::Bit, Len()); }

kes::Check TSysSet::Validate()
{
    // A bit address is always checked with length 0.
    const auto access = ref_->Validate(Kind(), Kind() == kes::kWordFlags ? Len() : 0);
    if (!access)
        return FailMsg(kMsgAddress);
    if (Kind() == kes::kWordFlags) {
        if (Len() < *access)
            return FailMsg(kMsgLength);
        QLineEdit* edit = ValueEdit();
        // Trimmed and uppercased in the edit itself, so Store parses the text that passed this
        // check.
        edit->setText(edit->text().trimmed().toUpper());
        if (!kes::ValueInRange(edit->text(), ValType_Box->currentIndex(), ValLen_Box->currentIndex()))
            return FailMsg(kMsgValue);
    }
    return std::nullopt;
}

void TSysSet::Store()
{
    const std::uint8_t kind = Kind();
    if (PowerOnMode) {
        // A copy of the macro is edited and the whole record handed to Ops.
        MacPowerOnRec m = Ctx().State.PowerOnMacro;
        ref_->StoreTo(m.Ref, kind);
        if (kind == kes::kWordFlags) {
            m.Kind = kes::kWordFlags;
            m.Width = Len();
            m.ValueType = static_cast<std::uint8_t>(Type());
            m.Value = static_cast<std::int32_t>(TextToValue(kes::TrimmedAnsi(EdtVal), Type()));
        } else {
            m.Kind = kes::kBitFlags;
            m.Width = 0;
            // A bit macro stores width 0 and the unsigned format; OFF checked gives 0, anything
            // else 1.
            m.ValueType = kes::FormatCode(kes::ValFormat::Unsigned);
            m.OnOff = Off_Rdo->isChecked() ? 0 : 1;
        }
        // An empty interval box stores index 0.
        m.IntervalIndex = static_cast<std::uint8_t>(std::max(0, CB_TimeSet->currentIndex()));
        Ctx().Ops.SetPowerOnMacro(m);
        return;
    }
    ref_->StoreTo(work_.Ref, kind);
    if (kind == kes::kWordFlags) {
        work_.KindWidth = static_cast<std::uint8_t>(kes::kWordFlags + Len());
        work_.ValueType = static_cast<std::uint8_t>(Type());
        work_.OnOffOrOperator = static_cast<std::uint8_t>(std::max(0, Comp_Box->currentIndex()));
        work_.Value = static_cast<std::int32_t>(TextToValue(kes::TrimmedAnsi(Comp_Txt), Type()));
    } else {
        work_.KindWidth = kes::kBitFlags;
        // A bit condition keeps the stored value type and value as they were.
        work_.OnOffOrOperator = Off_Rdo->isChecked() ? 0 : 1;
    }
    // Nothing is handed back when there is no held record.
    if (Held())
        HandBack(work_);
}

void TSysSet::CancelBtnClick()
{
    const kes::ProjectState& s = Ctx().State;
    // Clear empties the power-on macro, or keeps the condition's other fields but sets the address
    // to -1 and the value to 0 with the project's default station and current link.
    if (PowerOnMode) {
        Ctx().Ops.ClearPowerOnMacro();
    } else if (const PgSysRec* held = Held()) {
        PgSysRec cleared = *held;
        cleared.Ref.DevAddrCode = -1;
        cleared.Value = 0;
        cleared.Ref.Station = s.DefStation;
        cleared.Ref.LinkIndex = s.LinkIndex;
        HandBack(cleared);
    }
    // The project is marked modified and the dialog accepted even when no record was held.
    Ctx().MarkModified();
    accept();
}
