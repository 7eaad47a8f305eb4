/*
 * Implements the parameter-register dialog on top of WordRefDialog: one word device reference for
 * Dn, with Dn + 1 following it. The word count is shown at 2 and can't be changed. OK asks one
 * yes/no/cancel question first, and only Yes goes on to the base dialog's OK handling, which uses
 * Validate and Store. The Cancel button does not just close: it writes a record with no address
 * back to the project.
 */
#include "app/dialogs/tfrmparaset.h"

#include "app/dialogs/updown.h"
#include "app/model/projectstate.h"
#include "app/ui/prompt.h"
#include "objects/addrmode.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using kes::FailMsg;

namespace {

constexpr int kMsgAddress = 17;
constexpr int kMsgReplaceJumps = 303;

} // namespace

TFrmParaSet::TFrmParaSet(kes::DialogContext& ctx, QWidget* owner)
    : WordRefDialog(ctx, owner, "FrmParaSet", QStringLiteral("Parameter Setting"), QStringLiteral("Register Dn"))
{
    StateRange_Lab = NewLabel(this, "StateRange_Lab", QStringLiteral("Words"));
    EditStateRange = NewEdit(this, "EditStateRange");
    EditStateRange->setText(QStringLiteral("2"));
    UD_StateRange = new kes::TUpDown(this);
    UD_StateRange->setObjectName(QStringLiteral("UD_StateRange"));
    UD_StateRange->Min = 1;
    UD_StateRange->Max = 16;
    UD_StateRange->Position = 2;
    // The count is only shown: the edit and its spinner stay disabled at 2.
    kes::SetEnabled({EditStateRange, UD_StateRange}, false);
    Label_Dn = NewLabel(this, "Label_Dn", QStringLiteral("Dn: the page the panel shows"));
    Label_Dn1 = NewLabel(this, "Label_Dn1", QStringLiteral("Dn+1: the backlight"));
    Rows()->addLayout(kes::RowOf({StateRange_Lab, EditStateRange, UD_StateRange}));
    Rows()->addWidget(Label_Dn);
    Rows()->addWidget(Label_Dn1);
}

TFrmParaSet::~TFrmParaSet() = default;

void TFrmParaSet::LoadFields() { ShowWord(Ctx().State.ParaDataSet.Ref); }

void TFrmParaSet::BtnOKClick()
{
    // Yes carries on with the base OK; No closes the dialog without storing; Cancel or closing the
    // question leaves this dialog open.
    switch (kes::ShowMessage(Ctx().Ask, Msg(kMsgReplaceJumps), kes::Buttons::YesNoCancel)) {
    case kes::Answer::Yes:
        OkBtnClick();
        return;
    case kes::Answer::No:
        QDialog::reject();
        return;
    default:
        return;
    }
}

kes::Check TFrmParaSet::Validate()
{
    // The trimmed text is written back into the field before the reference check reads it.
    DevRefTxt->setText(DevRefTxt->text().trimmed());
    if (!ref_->Validate(kes::kWordFlags, 0))
        return FailMsg(kMsgAddress);
    return std::nullopt;
}

void TFrmParaSet::Store()
{
    // A copy of the project's record, in which only the reference changes, so fields such as
    // RegisterCount keep their values.
    ParaDataSetRec p = Ctx().State.ParaDataSet;
    ref_->StoreTo(p.Ref, kes::kWordFlags);
    Ctx().Ops.SetParameterRegister(p, Ctx().Page);
}

void TFrmParaSet::BtnCancelClick()
{
    ParaDataSetRec p = Ctx().State.ParaDataSet;
    // An address code of -1 marks the register as unset, and the count is put back to 2.
    p.Ref.DevAddrCode = -1;
    p.RegisterCount = 2;
    Ctx().Ops.SetParameterRegister(p, Ctx().Page);
    Ctx().MarkModified();
    accept();
}
