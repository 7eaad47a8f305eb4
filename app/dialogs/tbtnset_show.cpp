// The button settings form: loading the button, the layout of each button type, and the
// handlers that change the dialog's own copy (type, access kind, read and notify, value
// format, function key). None of them touches the button.
#include "app/dialogs/tbtnset.h"

#include "app/dialogs/entryfields.h"
#include "app/dialogs/updown.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "app/ui/prompt.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "objects/tlxbtn.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// This is the message number for a refused function key, the same value Validate uses for an up or
// down key.
constexpr int kMsgKeyRefused = 122;
using kes::BtnType;
using kes::FormatCode;
using kes::IsFormat;
using kes::kFloatItem;
using kes::kKeyUp;
using kes::ValFormat;

// The format a button's stored value is shown in: a floating value's numbers are whole
// signed numbers.
int ShownFormat(const TLxBtn& b)
{
    // A float value type shows as signed, a number format shows as itself, and any type
    // IsNumberFormat rejects shows as unsigned.
    if (IsFormat(b.ValType, ValFormat::Float))
        return FormatCode(ValFormat::Signed);
    return kes::IsNumberFormat(b.ValType) ? b.ValType : FormatCode(ValFormat::Unsigned);
}

} // namespace

// ---- Loading

void TBtnSet::LoadFields()
{
    const TLxBtn& b = btn_;
    const BtnType type = kes::BtnTypeOf(kes::BtnCode(b.BtnType));
    // The type is set first because LoadCompanions, ShowHeldValueBoxes and FitTypeControls all
    // read Action->Type().
    Action->SetType(type);
    Action->LoadCompanions(b.WriteDev, b.ReadDev, b.NotifyDev);
    // A stored level or font size outside its box's range shows as item 0, e.g. a level of 7 shows
    // 0.
    ComboBox_UserLevel->setCurrentIndex(b.UserLevel >= 0 && b.UserLevel <= 4 ? b.UserLevel : 0);
    Font_Box->setCurrentIndex(b.fontsize >= 0 && b.fontsize <= 3 ? b.fontsize : 0);
    ShowHeldValueBoxes();

    // Single-state types hold one state whatever the button kept.
    count_ = kes::IsBtnType(type) && type >= BtnType::InputValue ? 1 : std::max<int>(1, b.TotalState);
    SetStateCountText(count_);
    // SyncStateLists must size pics_ and texts_ to count_ before the loop indexes them. It also
    // forces count_ to 1 for a value type.
    SyncStateLists();
    for (int i = 0; i < count_; ++i) {
        // When StateBmp returns null, that state keeps the empty picture SyncStateLists made. A
        // state beyond TxtList keeps an empty text.
        if (const TBitmap* p = b.StateBmp(i))
            pics_[static_cast<std::size_t>(i)] = *p;
        if (i < static_cast<int>(b.TxtList.size()))
            texts_[i] = kes::AnsiToQString(b.TxtList[static_cast<std::size_t>(i)]);
    }

    FitTypeControls();
    // A surface from 0 to 4 selects that kSurfaces entry; any larger value shows index 1.
    BtnSurFace_Box->setCurrentIndex(b.Surface <= 4 ? b.Surface : 1);

    // Any flag but 0 shows as set; an input value's addresses are words whatever the button kept.
    kes::BtnActionShown shown;
    shown.values = kes::ActionFieldsOf(btn_).Values();
    shown.values.NotifyOrder = b.NotifyOrder ? 1 : 0;
    shown.values.NotifyState = b.NotifyState ? 1 : 0;
    shown.values.MultiFlag = b.MultiFlag ? 1 : 0;
    // Only the two access-kind bits 0x30 of ValKind are kept. An input value is shown with the
    // word kind whatever those bits hold.
    const std::uint8_t kind = b.ValKind & 0x30;
    shown.kind = type == BtnType::InputValue ? kes::kWordFlags : kind;
    // A ValLen of 0 or 1 is shown as is, and a larger one shows as 0, e.g. 3 becomes 0.
    shown.len = b.ValLen <= 1 ? b.ValLen : 0;
    shown.textFormat = ShownFormat(b);
    shown.notifyEnabled = b.NotifyUsed != 0;
    shown.write = {b.WriteDev.DevAddrCode, b.WriteDev.RefBitNo};
    shown.read = {b.ReadDev.DevAddrCode, b.ReadDev.RefBitNo};
    shown.notify = {b.NotifyDev.DevAddrCode, b.NotifyDev.RefBitNo};
    Action->Load(shown);

    kes::ShowKey(RefKey_Chk, RefKey_Box, b.BoundKey());
    PassTxt->setText(kes::PasswordText(b.PassText));

    switch (type) {
    case BtnType::Maintained:
        // A maintained button has its level locked at 0, as BtnType_BoxChange also does.
        kes::SetEnabled({UserLevel_Lab, ComboBox_UserLevel}, false);
        ComboBox_UserLevel->setCurrentIndex(0);
        break;
    case BtnType::MultiState:
        // Two states on a bit: the count is fixed.
        kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD}, kind != kes::kBitFlags);
        break;
    case BtnType::InputValue:
        // A float value locks the length box, and hex or BCD greys the decimals. With a read-back,
        // the text and picture controls are locked, matching DevRd_ChkClick.
        if (IsFormat(b.ValType, ValFormat::Float))
            Action->EnableLength(false);
        if (kes::IsHexOrBcd(b.ValType))
            Action->GreyDecimals();
        if (b.ReadUsed != 0)
            kes::SetEnabled({BtnTxt_Lab, Btn_Txt, BmpRdBtn, BtnBmpClear}, false);
        break;
    case BtnType::ChangePage:
    case BtnType::SetPassword:
        // These types rerun the whole type-change handler, which fills the page box for ChangePage
        // and clears and disables the read address.
        BtnType_BoxChange();
        break;
    default:
        break;
    }

    // CurPt is clamped into the state range; for example, CurPt 7 with 3 states shows state 2.
    // State_BoxChange then shows that state's picture.
    const int cur = std::clamp<int>(b.CurPt, 0, count_ - 1);
    Btn_Txt->setText(texts_.value(cur));
    State_Box->setCurrentIndex(cur);
    State_BoxChange();
    // The form was sized before the type hid the groups it does not use.
    layout()->activate();
    adjustSize();
}

// ---- Layout by type

void TBtnSet::FitTypeControls()
{
    const BtnType t = Action->Type();
    Action->ShowTypeLayout(t);
    // The write field and the text and picture controls are re-enabled here. Any type that locks
    // them must do so after this call, as BtnType_BoxChange does for InputValue with a read-back.
    kes::SetEnabled({Action->Write().Edit, BtnTxt_Lab, Btn_Txt, BmpRdBtn, BtnBmpClear}, true);
    Action->EnableNotifyGroups(Action->Notifies());
    switch (t) {
    case BtnType::MultiState:
        kes::SetEnabled({State_Lab, State_Box}, true);
        // After SyncStateLists, State_Box has one item per state. More than two states therefore
        // means the word kind, and two or fewer means bits.
        Action->CheckKindRadio(State_Box->count() > 2 ? kes::kWordFlags : kes::kBitFlags);
        break;
    case BtnType::InputValue:
        Action->CheckKindRadio(kes::kWordFlags);
        break;
    case BtnType::SetConstant:
        // A constant-setting button has no read-back, so the read address is cleared and locked.
        Action->SetReads(false);
        Action->Read().Clear();
        Action->Read().SetEnabled(false);
        break;
    case BtnType::ChangePage:
    case BtnType::SetPassword:
        // Page and password buttons write no device, so the write and notify addresses are emptied
        // and notify is turned off.
        Action->Write().Clear();
        Action->Notify().Clear();
        Action->SetNotifies(false);
        break;
    default:
        break;
    }
}

void TBtnSet::ShowHeldValueBoxes()
{
    const TLxBtn& b = btn_;
    Action->SetValueBoxes(kes::FormatItem(b.ValType), b.ValLen <= 1 ? b.ValLen : 0);
}

// Selects the first value type and the first length.
void TBtnSet::SetValueBoxesFirst() { Action->SetValueBoxes(0, 0); }

void TBtnSet::SetStateCountText(int n) { StaNum_Txt->setText(QString::number(n)); }

void TBtnSet::FillPageBox()
{
    Action->FillPages(Ctx().PageCount);
    // A ParamA outside 0 to PageCount-1 selects -1, leaving no page chosen.
    Action->SelectPage(btn_.ParamA >= 0 && btn_.ParamA < Ctx().PageCount ? btn_.ParamA : -1);
}

// The types that write no device keep the word kind a button has always stored for them.
std::uint8_t TBtnSet::AccessKind() const { return Action->AccessKind(kes::kWordFlags); }

std::uint8_t TBtnSet::LengthIndex() const
{
    // The bit kind always gives 0. The float item gives 1 whatever the length box shows. Otherwise
    // the length box's item 1 gives 1 and anything else 0.
    if (AccessKind() == kes::kBitFlags)
        return 0;
    if (Action->ValueItem() == kFloatItem)
        return 1;
    return Action->LengthItem() == 1 ? 1 : 0;
}

kes::DevWant TBtnSet::PickKind() const
{
    const BtnType t = Action->Type();
    // Panel types and None let the picker offer any device. Other types get the wanted kind for
    // the current access kind.
    if (kes::IsPanelBtnType(t) || t == BtnType::None)
        return kes::DevWant::Any;
    return kes::BtnActionPanel::PickerWant(AccessKind());
}

void TBtnSet::RewriteWriteText()
{
    const std::uint8_t kind = AccessKind();
    // The button's stored write address is reformatted for the dialog's current kind and length,
    // and the kind's default text is used when that formatting is empty. A ticked read-back copies
    // the text, and panel types then clear the write field.
    QString text = Action->Write().Format(btn_.WriteDev.DevAddrCode, kind, LengthIndex(), btn_.WriteDev.RefBitNo);
    if (text.isEmpty())
        text = Action->Write().DefaultText(kind);
    Action->Write().SetText(text);
    if (Action->Reads())
        Action->Read().SetText(text);
    if (kes::IsPanelBtnType(Action->Type()))
        Action->Write().Clear();
}

void TBtnSet::BtnType_BoxChange()
{
    const BtnType t = Action->Type();
    // FitTypeControls and SyncStateLists run before the branches. This way each branch sees the
    // new type's layout and a count already reduced to 1 for value types.
    FitTypeControls();
    SyncStateLists();
    kes::SetEnabled({UserLevel_Lab, ComboBox_UserLevel}, true);
    // Switching to Maintained drops a key at or past kKeyUp and unticks the box, the same case
    // RefKey_BoxChange refuses.
    if (t == BtnType::Maintained && RefKey_Box->currentIndex() >= kKeyUp) {
        RefKey_Box->setCurrentIndex(-1);
        RefKey_Chk->setChecked(false);
        RefKey_Box->setEnabled(false);
    }
    if (kes::IsBitBtnType(t)) {
        // Bit types always have two states.
        count_ = 2;
        SetStateCountText(2);
        SyncStateLists();
        ShowHeldValueBoxes();
        if (t == BtnType::Maintained) {
            ComboBox_UserLevel->setCurrentIndex(0);
            kes::SetEnabled({UserLevel_Lab, ComboBox_UserLevel}, false);
        }
    } else if (t == BtnType::MultiState) {
        // Two or fewer states select the bit kind and run Bit_RdoClick. More states keep the word
        // kind with the value boxes reset to the first items.
        if (State_Box->count() <= 2) {
            Action->CheckKindRadio(kes::kBitFlags);
            ShowHeldValueBoxes();
            SyncStateLists();
            Bit_RdoClick();
        } else {
            // A multi-state button chosen again keeps its value set-up.
            Action->CheckKindRadio(kes::kWordFlags);
            Action->EnableValueBoxes(true);
            SetValueBoxesFirst();
        }
    } else if (t == BtnType::InputValue) {
        Action->EnableValueBoxes(true);
        // The digits and value boxes are reset, then ValType_BoxChange refills the limits for the
        // first value type.
        Action->ResetDigits();
        SetValueBoxesFirst();
        ValType_BoxChange();
        count_ = 1;
        SetStateCountText(1);
        SyncStateLists();
        if (Action->Reads())
            kes::SetEnabled({BtnTxt_Lab, Btn_Txt, BmpRdBtn, BtnBmpClear}, false);
    } else if (t >= BtnType::SetConstant && t <= BtnType::Decrement) {
        if (t == BtnType::SetConstant)
            Action->EnableReads(false);
        SetValueBoxesFirst();
        count_ = 1;
        SetStateCountText(1);
        SyncStateLists();
        if (t != BtnType::SetConstant)
            ValType_BoxChange();
    } else if (kes::IsPanelBtnType(t)) {
        if (t == BtnType::ChangePage)
            FillPageBox();
        ShowHeldValueBoxes();
        count_ = 1;
        SetStateCountText(1);
        SyncStateLists();
        Action->SetReads(false);
        Action->Read().Clear();
        Action->Read().SetEnabled(false);
    }
    // These run after the branches, so the write text uses the kind and length the branches set,
    // and the shown state matches the new count.
    RewriteWriteText();
    State_BoxChange();
}

// ---- Access kind of a multi-state button

void TBtnSet::SetMultiStateAddress(bool word)
{
    // With IntMem set, the panel-memory text for the kind is used; otherwise the default device
    // text is used. A ticked read-back copies both IntMem and the text.
    Action->Write().SetText(Action->Write().Comp.IntMem
                                ? Action->Write().PanelMemoryText(word)
                                : Action->Write().DefaultText(word ? kes::kWordFlags : kes::kBitFlags));
    if (Action->Reads()) {
        Action->Read().Comp.IntMem = Action->Write().Comp.IntMem;
        Action->Read().SetText(Action->Write().Text());
    }
}

void TBtnSet::Bit_RdoClick()
{
    // The bit kind fixes two states and locks the count controls, while the state box stays
    // usable.
    count_ = 2;
    SetStateCountText(2);
    SyncStateLists();
    Action->EnableValueBoxes(false);
    ShowHeldValueBoxes();
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD}, false);
    kes::SetEnabled({State_Box, State_Lab}, true);
    SetMultiStateAddress(false);
    State_BoxChange();
}

void TBtnSet::Val_RdoClick()
{
    Action->EnableValueBoxes(false);
    SetValueBoxesFirst();
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD, State_Box, State_Lab}, true);
    bool ok = false;
    const int typed = StaNum_Txt->text().trimmed().toInt(&ok);
    // A typed number is clamped to 1–255, e.g. "300" gives 255. A non-number keeps count_
    // unchanged.
    count_ = ok ? std::clamp(typed, 1, 255) : count_;
    SetStateCountText(count_);
    SyncStateLists();
    SetMultiStateAddress(true);
    State_BoxChange();
}

void TBtnSet::Lsb_RdoClick()
{
    Action->EnableValueBoxes(false);
    SetValueBoxesFirst();
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD, State_Box, State_Lab}, true);
    bool ok = false;
    const int typed = StaNum_Txt->text().trimmed().toInt(&ok);
    // Unlike Val_RdoClick, the current count is clamped too when the text is not a number; for
    // example, 40 states become 16.
    count_ = std::clamp(ok ? typed : count_, 1, 16);
    SetStateCountText(count_);
    SyncStateLists();
    SetMultiStateAddress(false);
    State_BoxChange();
}

// ---- Read and notify

void TBtnSet::DevRd_ChkClick()
{
    const bool on = Action->Reads();
    // The read field follows the write field only while the read-back is ticked.
    Action->Read().FollowWhen(on, Action->Write());
    // An input value that reads back locks the state text and picture controls.
    if (Action->Type() == BtnType::InputValue)
        kes::SetEnabled({BtnTxt_Lab, Btn_Txt, BmpRdBtn, BtnBmpClear}, !on);
}

void TBtnSet::Call_ChkClick()
{
    const bool on = Action->Notifies();
    Action->Notify().SetEnabled(on);
    Action->EnableNotifyGroups(on);
    // Ticking fills the notify field with the panel-memory or default bit text, and unticking
    // empties it.
    if (on)
        Action->Notify().SetText(Action->Notify().Comp.IntMem ? Action->Notify().PanelMemoryText(false)
                                                              : Action->Notify().DefaultText(kes::kBitFlags));
    else
        Action->Notify().Clear();
}

void TBtnSet::RefWBtnClick() { Action->Write().Pick(this, PickKind(), LengthIndex()); }

void TBtnSet::RefRBtnClick() { Action->Read().Pick(this, PickKind(), LengthIndex()); }

// The notify address is always picked as a bit, with length 0.
void TBtnSet::Call_BtnClick() { Action->Notify().Pick(this, kes::DevWant::Bit, 0); }

// ---- Value format

void TBtnSet::ValType_BoxChange()
{
    // The limits are always refilled. The write address is rewritten only when FitValueType
    // reports that the value type changed the length.
    const bool lengthChanged = Action->FitValueType();
    Action->RefillLimits(LengthIndex());
    if (lengthChanged)
        RewriteForLength();
}

void TBtnSet::ValLen_BoxChange()
{
    Action->RefillLimits(LengthIndex());
    RewriteForLength();
}

void TBtnSet::RewriteForLength()
{
    // Where the length picks the device range, the word address follows the length.
    const kes::LxTypeCore& m = Ctx().Model;
    // This applies only to models where LengthSelectsAccess is set and the kind is word. The
    // default word code is formatted for the length, and DefWordText is the fallback when that
    // formatting is empty.
    if (!m.LengthSelectsAccess || AccessKind() != kes::kWordFlags)
        return;
    const QString text = Action->Write().Format(m.DefWordCode, kes::kWordFlags, LengthIndex(), 0);
    Action->Write().SetText(text.isEmpty() ? kes::AnsiToQString(m.DefWordText) : text);
}

// ---- Function key

void TBtnSet::PutKeyBack() { kes::ShowKey(RefKey_Chk, RefKey_Box, btn_.BoundKey()); }

void TBtnSet::RefKey_ChkClick()
{
    const bool on = RefKey_Chk->isChecked();
    // Unticking sets the index to -1, which Validate and StoreKey both rely on.
    RefKey_Box->setEnabled(on);
    if (!on)
        RefKey_Box->setCurrentIndex(-1);
}

void TBtnSet::RefKey_BoxChange()
{
    const int k = RefKey_Box->currentIndex();
    // An index of -1 means the box was cleared, so there is nothing to check.
    if (k < 0)
        return;
    // A maintained button holds its key down: no arrow key can do that.
    const int msg = k >= kKeyUp && Action->Type() == BtnType::Maintained ? kMsgKeyRefused
                                                                         : kes::KeyRefusal(Ctx(), k, btn_.BoundKey());
    // A nonzero message means the key is refused: the message is shown and the box goes back to
    // the button's bound key.
    if (msg != 0) {
        kes::ShowMsg(Ctx().Ask, msg);
        PutKeyBack();
    }
}
