/*
 * Builds the modal dialog that asks how many copies of an object to lay out in columns and rows,
 * the grid spacing between them, and whether and in which order device addresses are stepped. The
 * constructor creates, lays out and wires every control. The check box handlers tie each count box
 * to its direction and the numbering group to its box. OK packs the values into a MultiCopyPlan,
 * hands it to the copier given at construction, keeps its result and closes the dialog. The form
 * is translated once, on its first show.
 */
#include "app/editor/tfrmmulticopy.h"

#include "app/dialogs/settingsdialog.h"
#include "app/editor/editorder.h"
#include "app/ui/translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

using kes::Named;

namespace {

// Copy counts are made with a minimum of 1 and the spacing boxes with 0; every box tops out at 50
// and starts at 2.
QSpinBox* NewCount(QWidget* parent, const char* name, int min)
{
    auto* box = Named(new QSpinBox(parent), name);
    box->setRange(min, 50);
    box->setValue(2);
    return box;
}

// An unchecked direction counts no copies (and the grid then holds none); checked again it
// counts at least one.
void EnableCount(const QCheckBox* on, QSpinBox* count)
{
    const bool checked = on->isChecked();
    count->setEnabled(checked);
    // The minimum drops to 0 before the value is set, since a spin box clamps setValue to its
    // range and 0 would otherwise come back as 1.
    count->setMinimum(checked ? 1 : 0);
    if (!checked)
        count->setValue(0);
}

} // namespace

TFrmMultiCopy::TFrmMultiCopy(QWidget* owner, Copier copy, int langIndex)
    : QDialog(owner), copy_(std::move(copy)), langIndex_(langIndex)
{
    setObjectName(QStringLiteral("FrmMultiCopy"));
    setWindowTitle(QStringLiteral("Multiple Copy"));
    setModal(true);
    ChkboxHdir = Named(new QCheckBox(QStringLiteral("Columns"), this), "ChkboxHdir");
    EditH = NewCount(this, "EditH", 1);
    ChkboxVdir = Named(new QCheckBox(QStringLiteral("Rows"), this), "ChkboxVdir");
    EditV = NewCount(this, "EditV", 1);
    LblDisH = Named(new QLabel(QStringLiteral("Horizontal spacing"), this), "LblDisH");
    EdtDisH = NewCount(this, "EdtDisH", 0);
    LblDisV = Named(new QLabel(QStringLiteral("Vertical spacing"), this), "LblDisV");
    EdtDisV = NewCount(this, "EdtDisV", 0);
    ChkBoxInsAddr = Named(new QCheckBox(QStringLiteral("Step the device addresses"), this), "ChkBoxInsAddr");
    RdoGpInsAddr = Named(new QGroupBox(QStringLiteral("Numbering"), this), "RdoGpInsAddr");
    kes::SetComponentClass(RdoGpInsAddr, "TRadioGroup");
    auto* order = new QHBoxLayout(RdoGpInsAddr);
    for (const QString& item : {QStringLiteral("Along the rows"), QStringLiteral("Down the columns")}) {
        auto* r = new QRadioButton(item, RdoGpInsAddr);
        r->setObjectName(QStringLiteral("RdoGpInsAddr_%1").arg(order->count()));
        kes::SetComponentClass(r, "");
        order->addWidget(r);
    }
    // Index 0, along the rows, is chosen at start; BtnOKClick reads any index but 1 as rows first.
    kes::SetRadioGroupIndex(RdoGpInsAddr, 0);
    for (QSpinBox* box : {EditH, EditV, EdtDisH, EdtDisV})
        kes::SetComponentClass(box, "");
    // All three boxes start checked, which matches the count boxes being enabled with a minimum of
    // 1 and the numbering group being enabled.
    ChkboxHdir->setChecked(true);
    ChkboxVdir->setChecked(true);
    ChkBoxInsAddr->setChecked(true);

    BtnOK = Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK");
    BtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel");
    BtnOK->setDefault(true);
    auto* grid = new QGridLayout;
    grid->addWidget(ChkboxHdir, 0, 0);
    grid->addWidget(EditH, 0, 1);
    grid->addWidget(ChkboxVdir, 1, 0);
    grid->addWidget(EditV, 1, 1);
    grid->addWidget(LblDisH, 2, 0);
    grid->addWidget(EdtDisH, 2, 1);
    grid->addWidget(LblDisV, 3, 0);
    grid->addWidget(EdtDisV, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(ChkBoxInsAddr);
    lay->addWidget(RdoGpInsAddr);
    lay->addLayout(buttons);

    QObject::connect(ChkboxHdir, &QCheckBox::clicked, this, [this] { ChkboxHdirClick(); });
    QObject::connect(ChkboxVdir, &QCheckBox::clicked, this, [this] { ChkboxVdirClick(); });
    QObject::connect(ChkBoxInsAddr, &QCheckBox::clicked, this, [this] { ChkBoxInsAddrClick(); });
    QObject::connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    QObject::connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

TFrmMultiCopy::~TFrmMultiCopy() = default;

void TFrmMultiCopy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, so the flag keeps TranslateForm from running again when the
    // dialog is shown a second time.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TFrmMultiCopy::FormShow() { TranslateForm(this, langIndex_); }

void TFrmMultiCopy::ChkboxHdirClick() { EnableCount(ChkboxHdir, EditH); }

void TFrmMultiCopy::ChkboxVdirClick() { EnableCount(ChkboxVdir, EditV); }

void TFrmMultiCopy::ChkBoxInsAddrClick() { RdoGpInsAddr->setEnabled(ChkBoxInsAddr->isChecked()); }

void TFrmMultiCopy::BtnOKClick()
{
    MultiCopyPlan plan;
    // An unchecked direction sends 0 whatever its box holds, so clearing both directions yields a
    // plan with no columns and no rows.
    plan.Columns = ChkboxHdir->isChecked() ? EditH->value() : 0;
    plan.Rows = ChkboxVdir->isChecked() ? EditV->value() : 0;
    plan.SpacingX = EdtDisH->value();
    plan.SpacingY = EdtDisV->value();
    plan.StepAddresses = ChkBoxInsAddr->isChecked();
    plan.RowsFirst = kes::RadioGroupIndex(RdoGpInsAddr) != 1;
    // The dialog accepts whatever the copier returns, including 0 when nothing was made; made_ is
    // what tells the two apart.
    made_ = copy_(plan);
    accept();
}
