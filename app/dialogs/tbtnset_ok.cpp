// The button settings form: the checks of OK in their fixed order, then the write-back.
// Every check runs before anything is written, so a refused OK leaves the button as it was.
#include "app/dialogs/tbtnset.h"

#include "app/dialogs/entryfields.h"
#include "app/dialogs/tfrmuserlevel.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "objects/tlxbtn.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

using kes::Check;
using kes::FailMsg;

namespace {
// This is the message number shown for a refused function key. tbtnset_show.cpp defines the same
// name and value for RefKey_BoxChange.
constexpr int kMsgKeyRefused = 122;
} // namespace

Check TBtnSet::ValidateAddresses()
{
    // A bit-type button is checked with length item 0, so a length left selected by an earlier
    // word type cannot affect the address check. This also resets the panel's length box.
    if (kes::IsBitBtnType(Action->Type()))
        Action->SetLengthItem(0);
    return Action->CheckAddresses(AccessKind(), LengthIndex());
}

Check TBtnSet::Validate()
{
    // The checks run in a fixed order and return the first failure, so only one message shows per
    // OK.
    if (Check f = Action->CheckTypeChosen())
        return f;
    if (Check f = kes::CheckPassword(PassTxt))
        return f;
    // currentIndex is read even when RefKey_Chk is unticked. RefKey_ChkClick sets the index to -1
    // on untick, and -1 matches neither kKeyUp nor kKeyDown.
    const int key = RefKey_Box->currentIndex();
    if (!Ctx().UpDownKeysEnabled && (key == kes::kKeyUp || key == kes::kKeyDown))
        return FailMsg(kMsgKeyRefused);
    if (Check f = ValidateAddresses())
        return f;
    // std::max turns an empty selection (-1) into level 0, the same value Store writes.
    if (Check f = kes::CheckUserLevel(Ctx().State, std::max(0, ComboBox_UserLevel->currentIndex())))
        return f;
    // The flag is true when the access kind is not bits and either the float item or length item 1
    // is chosen, the same rule StoreType stores.
    return Action->CheckValues(LengthIndex() == 1);
}

// ---- Write-back

void TBtnSet::StoreType()
{
    TLxBtn& b = btn_;
    const std::uint8_t len = LengthIndex();
    // ValKind is written first because the multi-state test below reads it back from the button.
    b.ValKind = AccessKind();
    Action->Store(kes::ActionFieldsOf(b), len);
    // A multi-state button on a word keeps the word's format too.
    if (Action->Type() == kes::BtnType::MultiState && b.ValKind == kes::kWordFlags) {
        b.ValType = Action->ValueFormat();
        b.ValLen = len;
    }
}

void TBtnSet::StoreKey()
{
    // An unticked key box passes -1 to BindKey whatever index the box still holds.
    const int key = RefKey_Chk->isChecked() ? RefKey_Box->currentIndex() : -1;
    btn_.RefKey = kes::BindKey(Ctx().Page, btn_.BoundKey(), key);
}

void TBtnSet::StoreStates()
{
    TLxBtn& b = btn_;
    // The state-count handlers keep count_ between 1 and 255, which fits the uint8_t.
    // SyncStateLists has sized pics_ to count_, but TxtList's size is the button's own, hence the
    // bound check on texts.
    b.SetStateNum(static_cast<std::uint8_t>(count_));
    for (int i = 0; i < count_; ++i) {
        b.BmpCopyIn(pics_[static_cast<std::size_t>(i)], i);
        if (i < static_cast<int>(b.TxtList.size()))
            b.TxtList[static_cast<std::size_t>(i)] = kes::QStringToAnsi(texts_.value(i));
    }
}

void TBtnSet::StoreFrame()
{
    TLxBtn& b = btn_;
    const int sel = SelectedState();
    // A single-state button, or one with no state selected, is left on state 0. Otherwise it shows
    // the state selected in the dialog.
    b.SetBtnPt(count_ < 2 || sel < 0 ? 0 : sel);
    if (Font_Box->currentIndex() >= 0)
        b.FontSet(Font_Box->currentIndex());
    // The refresh callbacks are optional and run only when set.
    if (Ctx().ObjFontBoxRefresh)
        Ctx().ObjFontBoxRefresh(b);
    if (BtnSurFace_Box->currentIndex() >= 0)
        b.ChooseSurface(static_cast<std::uint8_t>(BtnSurFace_Box->currentIndex()));
}

void TBtnSet::Store()
{
    TLxBtn& b = btn_;
    const kes::BtnType t = Action->Type();
    StoreType();

    // The write and read addresses take the button's access kind, while the notify address is
    // always stored as bits. The read and notify addresses are stored first and then cleared when
    // the button's ReadUsed or NotifyUsed is 0 after StoreType.
    Action->Write().StoreTo(b.WriteDev, b.ValKind);
    b.PassText = kes::PasswordBytes(PassTxt->text());
    Action->Read().StoreTo(b.ReadDev, b.ValKind);
    if (!b.ReadUsed)
        kes::ClearRef(b.ReadDev);
    Action->Notify().StoreTo(b.NotifyDev, kes::kBitFlags);
    if (!b.NotifyUsed)
        kes::ClearRef(b.NotifyDev);

    b.BtnType = t;
    StoreKey();
    StoreStates();
    b.UserLevel = std::max(0, ComboBox_UserLevel->currentIndex());
    if (Ctx().ObjToolbarRefresh)
        Ctx().ObjToolbarRefresh(b);
    StoreFrame();
    // The caption gets the type name in brackets appended; for example, caption "Menu" with type
    // name "Set" gives "Menu[Set]".
    b.PrintText = kes::QStringToAnsi(Ctx().BtnMenuCaption + QLatin1Char('[') + Action->TypeName(t) + QLatin1Char(']'));
    // The repaint comes last, after every field it draws from has been written.
    b.BmpRePaint();
}
