// The function key table: the checks of Set in their order and the key they store, deleting
// keys, closing, and the handlers of the address, state and value controls.
#include "app/dialogs/tfunkeyset.h"

#include "app/dialogs/entryfields.h"
#include "app/dialogs/tfrmuserlevel.h"
#include "app/dialogs/updown.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

using kes::Check;
using kes::FailMsg;

namespace {
// Validate returns this message when a locked Up or Down key would be changed, and when an arrow
// row is given the Maintained type.
constexpr int kMsgUpDown = 122;
} // namespace

// The checks run in a fixed order and the first failure wins: the Up/Down lock, Maintained on an
// arrow row, a chosen type, the password, the user level, the addresses and then the values.
Check TFunKeySet::Validate()
{
    const int row = Row();
    if (UpDownLocked(row))
        return FailMsg(kMsgUpDown);
    // Rows from kKeyUp on refuse the Maintained type. The panel goes back to the type the key
    // already holds before the failure returns, so the form still matches the stored key.
    if (row >= kes::kKeyUp && Action->Type() == kes::BtnType::Maintained) {
        Action->SetType(keys_[static_cast<std::size_t>(row)].ButtonType);
        return FailMsg(kMsgUpDown);
    }
    if (Check f = Action->CheckTypeChosen())
        return f;
    if (Check f = kes::CheckPassword(PassTxt))
        return f;
    if (Check f = kes::CheckUserLevel(Ctx().State, std::max(0, ComboBox_UserLevel->currentIndex())))
        return f;
    const std::uint8_t kind = AccessKind();
    // The length only matters to the address check for word access; every other kind passes 0.
    if (Check f = Action->CheckAddresses(kind, kind == kes::kWordFlags ? Len() : 0))
        return f;
    return Action->CheckValues(Len() == 1);
}

// Fills key from the form without checking it, so SetBtnClick runs Validate first. The type and
// access kind are written after the panel and address fields.
void TFunKeySet::StoreKey(PgFunKeyRec& key)
{
    const kes::BtnType t = Action->Type();
    key.Reserved = kes::PasswordBytes(PassTxt->text());
    key.UserLevel = std::max(0, ComboBox_UserLevel->currentIndex());
    Action->Store(kes::ActionFieldsOf(key), Len());
    // Panel types take no device: all three references get no address (-1) and bit 0, and read and
    // notify are switched off.
    if (kes::IsPanelBtnType(t)) {
        for (DevRefHead* r : {&key.Write, &key.Read, &key.Notify}) {
            r->DevAddrCode = -1;
            r->BitIndex = 0;
            r->Present = 1;
            r->LinkFlag = 0;
        }
        key.ReadUsed = 0;
        key.NotifyUsed = 0;
    } else {
        const std::uint8_t kind = AccessKind();
        Action->Write().StoreTo(key.Write, kind);
        // ReadUsed and NotifyUsed are read as the panel's Store left them in the key. An unused
        // reference gets no address (-1) and bit 0, and the notify address is always stored as a
        // bit.
        if (key.ReadUsed) {
            Action->Read().StoreTo(key.Read, kind);
        } else {
            key.Read.DevAddrCode = -1;
            key.Read.BitIndex = 0;
        }
        if (key.NotifyUsed) {
            Action->Notify().StoreTo(key.Notify, kes::kBitFlags);
        } else {
            key.Notify.DevAddrCode = -1;
            key.Notify.BitIndex = 0;
        }
    }
    key.ButtonType = t;
    key.Kind = AccessKind();
    // The field holds 1..255 only (StaNum_TxtKeyUp, StaNum_UDClick).
    key.StateCount = static_cast<std::uint8_t>(std::clamp(kes::IntOfText(StaNum_Txt->text()).value_or(1), 1, 255));
}

void TFunKeySet::SetBtnClick()
{
    if (const Check f = Validate()) {
        ShowFailure(*f);
        return;
    }
    // The key goes into the working copy only, and used_ marks the row as defined. The grid click
    // then shows the row again from the key just stored.
    const int row = Row();
    StoreKey(keys_[static_cast<std::size_t>(row)]);
    used_[static_cast<std::size_t>(row)] = 1;
    Ctx().MarkModified();
    FillFunKeyGrid();
    FunKey_GridClick();
}

void TFunKeySet::DelBtnClick()
{
    const auto row = static_cast<std::size_t>(Row());
    // The row's record is reset and marked unused, and the panel is cleared to no type.
    kes::InitFunKeyRec(Ctx().State, keys_[row]);
    used_[row] = 0;
    Action->SetType(kes::BtnType::None);
    FillFunKeyGrid();
    Ctx().MarkModified();
}

void TFunKeySet::DelAllBtnClick()
{
    for (std::size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k].ButtonType != kes::BtnType::None) {
            kes::InitFunKeyRec(Ctx().State, keys_[k]);
            used_[k] = 0;
        }
    Action->SetType(kes::BtnType::None);
    FillFunKeyGrid();
    Ctx().MarkModified();
}

void TFunKeySet::Store()
{
    // System keys go through Ops and page keys are copied into the page. With neither system scope
    // nor a page, nothing is written.
    if (System()) {
        Ctx().Ops.SetSysFunKeys(keys_, used_);
    } else if (Ctx().Page) {
        Ctx().Page->PgFunKeys = keys_;
        Ctx().Page->PgFunKeyUsed = used_;
    }
}

void TFunKeySet::CloseBtnClick()
{
    // reject also lands here. closing_ makes a second call do nothing, so the keys are stored and
    // accept runs once.
    if (closing_)
        return;
    closing_ = true;
    Store();
    accept();
}

// ---- Addresses

void TFunKeySet::DevRd_ChkClick() { Action->Read().FollowWhen(Action->Reads(), Action->Write()); }

void TFunKeySet::Call_ChkClick()
{
    // The notify address field and its groups are enabled together with the checkbox.
    const bool on = Action->Notifies();
    Action->Notify().SetEnabled(on);
    Action->EnableNotifyGroups(on);
}

void TFunKeySet::RefWBtnClick() { Action->Write().Pick(this, PickKind(), Len()); }

void TFunKeySet::RefRBtnClick() { Action->Read().Pick(this, PickKind(), Len()); }

void TFunKeySet::Call_BtnClick() { Action->Notify().Pick(this, PickKind(), Len()); }

// ---- States of a multi-state key

void TFunKeySet::Bit_RdoClick()
{
    // A bit key has exactly two states, so the count is fixed at 2 and its controls are disabled.
    SetStateCount(2);
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD}, false);
    Action->EnableValueBoxes(false);
    Action->SetValueBoxes(0, 0);
    ShowKindAddress(false);
}

void TFunKeySet::Val_RdoClick()
{
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD}, true);
    Action->EnableValueBoxes(false);
    Action->SetValueBoxes(0, 0);
    ShowKindAddress(false);
}

void TFunKeySet::Lsb_RdoClick()
{
    kes::SetEnabled({StaNum_Lab, StaNum_Txt, StaNum_UD}, true);
    // A count above 16 is lowered to 16. A count that cannot be read is taken as 1 and left as it
    // is.
    if (kes::IntOfText(StaNum_Txt->text()).value_or(1) > 16)
        SetStateCount(16);
    Action->EnableValueBoxes(false);
    Action->SetValueBoxes(0, 0);
    ShowKindAddress(false);
}

void TFunKeySet::StaNum_UDClick(bool)
{
    // The position wraps within the kind's range: bit 1..2, value 1..255, low byte 1..16. No
    // kind shows 0 states, which a key could not store.
    const int lo = 1;
    int hi = 255;
    if (Action->KindRadioChecked(kes::kBitFlags)) {
        hi = 2;
    } else if (Action->KindRadioChecked(kes::kEitherFlags)) {
        hi = 16;
    }
    // Example: with the value kind, position 256 wraps to 1; with the bit kind, position 0 wraps
    // to 2.
    int n = StaNum_UD->Position;
    if (n > hi)
        n = lo;
    else if (n < lo)
        n = hi;
    SetStateCount(n);
}

void TFunKeySet::StaNum_TxtKeyUp()
{
    // A count the key can not store goes back to 1 where it was typed, as the button's does.
    const std::optional<int> n = kes::IntOfText(StaNum_Txt->text());
    // Example: "300" or "abc" becomes 1 and the field shows "1"; "5" is kept as typed.
    int count = n && *n >= 1 && *n < 256 ? *n : 1;
    if (count != n)
        StaNum_Txt->setText(QStringLiteral("1"));
    // More than two states take a value; a key on the low byte stays on it.
    if (count > 2 && Action->KindRadioChecked(kes::kBitFlags)) {
        // Example: typing 5 while the bit radio is on moves the key to the value radio and its
        // layout before the count is applied.
        Action->CheckKindRadio(kes::kWordFlags);
        Val_RdoClick();
    }
    // On the low byte, typing 20 gives SetStateCount a count of 16.
    if (Action->KindRadioChecked(kes::kEitherFlags) && count > 16)
        count = 16;
    SetStateCount(count);
}
