/*
 * Implements the controller-word dialog over WordRefDialog for whichever record the mode selects.
 * Record finds the record on every call, and HandBack writes a changed copy to the same place.
 * LoadFields fixes the mode and shows the current reference. Validate accepts only a word-sized
 * address, and Store or Cancel copy the record, change its reference and hand it back.
 */
#include "app/dialogs/tfrmplcvaladdrset.h"

#include "app/model/projectstate.h"
#include "app/project/pagedata.h"
#include "objects/addrmode.h"

#include <QLineEdit>
#include <QPushButton>

using kes::FailMsg;

namespace {

constexpr int kMsgAddress = 17;
constexpr int kMsgLength = 104;

} // namespace

TFrmPLCValAddrSet::TFrmPLCValAddrSet(kes::DialogContext& ctx, QWidget* owner)
    : WordRefDialog(ctx, owner, "FrmPLCValAddrSet", QStringLiteral("Controller Word"), QStringLiteral("Word Device"))
{}

TFrmPLCValAddrSet::~TFrmPLCValAddrSet() = default;

const PLCValSetRec* TFrmPLCValAddrSet::Record() const
{
    // The page-number write lives on the active page, so it has no record when no page is open.
    if (Mode == kPgNumWriteMode)
        return Ctx().Page ? &Ctx().Page->PgNumWrite : nullptr;
    const kes::ProjectState& held = Ctx().State;
    return &held.SysClockWrite;
}

void TFrmPLCValAddrSet::HandBack(const PLCValSetRec& rec)
{
    if (Mode != kPgNumWriteMode)
        Ctx().Ops.SetClockWrite(rec);
    else if (Ctx().Page)
        Ctx().Page->PgNumWrite = rec;
}

void TFrmPLCValAddrSet::LoadFields()
{
    // A valid "RecordMode" property overrides Mode, and any value other than 1006 gives the clock
    // mode.
    if (const QVariant v = property("RecordMode"); v.isValid())
        Mode = v.toInt() == kPgNumWriteMode ? kPgNumWriteMode : kClockMode;
    const PLCValSetRec* rec = Record();
    // Without a page there is nothing to edit: only Close is left.
    kes::SetEnabled({DevRefTxt, RefBtn, BtnOK, BtnCancel}, rec != nullptr);
    // The title follows the menu item's caption for the mode whenever that caption is not empty.
    if (const QString caption = Ctx().MenuCaptionOf(Mode == kPgNumWriteMode ? "MmPgPageWriteSet" : "MmClock");
        !caption.isEmpty())
        setWindowTitle(caption);
    if (!rec)
        return;
    ShowWord(rec->Ref);
}

kes::Check TFrmPLCValAddrSet::Validate()
{
    const auto access = ref_->Validate(kes::kWordFlags, 0);
    if (!access)
        return FailMsg(kMsgAddress);
    // The record holds a 16-bit word only.
    if (*access != 0)
        return FailMsg(kMsgLength);
    return std::nullopt;
}

void TFrmPLCValAddrSet::Store()
{
    const PLCValSetRec* held = Record();
    if (!held)
        return;
    // The held record is copied, so the project changes only through HandBack.
    PLCValSetRec rec = *held;
    ref_->StoreTo(rec.Ref, kes::kWordFlags);
    HandBack(rec);
}

void TFrmPLCValAddrSet::BtnCancelClick()
{
    const PLCValSetRec* held = Record();
    if (!held)
        return;
    PLCValSetRec rec = *held;
    // An address code of -1 turns the write off; the copy is handed back and the project marked
    // changed.
    rec.Ref.DevAddrCode = -1;
    HandBack(rec);
    Ctx().MarkModified();
    accept();
}
