/*
 * A modal dialog edits the project's auto-save settings. A check box turns auto-save on, a radio
 * group chooses before compiling or at an interval, and the interval row has its own up-down
 * counter. On first show, FormShow loads the dialog from the project state. ChkBox_SaveClick and
 * Rg_SetClick then enable the group and show or hide the interval row to match. BtnOKClick checks
 * the interval and hands (on, interval) to DocOps::SetAutoSave; Cancel stores nothing.
 */
#include "app/shell/tfrmautosaveset.h"

#include "app/model/projectstate.h"
#include "app/project/docops.h"
#include "app/ui/msgtable.h"
#include "app/ui/named.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using kes::Named;

namespace {
// Message id shown when the typed interval is rejected.
constexpr int kMsgBadInterval = 701;
// The counter's starting value, kept apart from what the text box holds.
constexpr int kInitialCounter = 3;

// Only the group's own radio buttons, in the order they were added, so index 0 is "Before
// compiling".
QList<QRadioButton*> Items(QGroupBox* g) { return g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); }
} // namespace

TFrmAutoSaveSet::TFrmAutoSaveSet(QWidget* owner, kes::Prompt& prompt, kes::DocOps& ops)
    : QDialog(owner), prompt_(prompt), ops_(ops), state_(ops.Doc())
{
    setObjectName(QStringLiteral("FrmAutoSaveSet"));
    setWindowTitle(QStringLiteral("Auto Save"));
    setModal(true);
    ChkBox_Save = Named(new QCheckBox(QStringLiteral("Auto save"), this), "ChkBox_Save");
    ChkBox_Save->setChecked(true);
    Rg_Set = Named(new QGroupBox(QStringLiteral("Save"), this), "Rg_Set");
    kes::SetComponentClass(Rg_Set, "TRadioGroup");
    auto* rg = new QVBoxLayout(Rg_Set);
    for (const char* text : {"Before compiling", "At a time interval"}) {
        auto* r = new QRadioButton(QLatin1String(text), Rg_Set);
        // The new button is already a child here, so size-1 names them Rg_Set_0 and Rg_Set_1.
        r->setObjectName(QStringLiteral("Rg_Set_%1").arg(Items(Rg_Set).size() - 1));
        kes::SetComponentClass(r, "");
        rg->addWidget(r);
    }
    EdtTime = Named(new QLineEdit(QStringLiteral("3"), this), "EdtTime");
    EdtTime->setMaximumWidth(60);
    CSpinBtn = Named(new QWidget(this), "CSpinBtn");
    CSpinBtn->setProperty("Tag", kInitialCounter);
    SpinUp = Named(new QToolButton(CSpinBtn), "SpinUp");
    SpinDown = Named(new QToolButton(CSpinBtn), "SpinDown");
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {SpinUp, SpinDown}) {
        b->setFixedSize(16, 11);
        kes::SetComponentClass(b, "");
    }
    auto* spin = new QVBoxLayout(CSpinBtn);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    EdtMin = Named(new QLabel(QStringLiteral("Minutes"), this), "EdtMin");
    auto* time = new QHBoxLayout;
    time->addSpacing(20);
    time->addWidget(EdtTime);
    time->addWidget(CSpinBtn);
    time->addWidget(EdtMin);
    time->addStretch();
    rg->addLayout(time);

    BtnOK = Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK");
    BtnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel");
    // Enter presses OK, which runs the interval check.
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ChkBox_Save);
    lay->addWidget(Rg_Set);
    lay->addLayout(buttons);

    QObject::connect(ChkBox_Save, &QCheckBox::clicked, this, [this] { ChkBox_SaveClick(); });
    for (QRadioButton* r : Items(Rg_Set))
        QObject::connect(r, &QRadioButton::clicked, this, [this] { Rg_SetClick(); });
    QObject::connect(SpinUp, &QToolButton::clicked, this, [this] { CSpinBtnUpClick(); });
    QObject::connect(SpinDown, &QToolButton::clicked, this, [this] { CSpinBtnDownClick(); });
    QObject::connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    QObject::connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFrmAutoSaveSet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loads from the project only on the first show, so showing the dialog again does not
    // overwrite the user's edits.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

int TFrmAutoSaveSet::RgIndex() const
{
    const QList<QRadioButton*> items = Items(Rg_Set);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    // -1 while no button is checked, as after construction before FormShow.
    return -1;
}

void TFrmAutoSaveSet::SetRgIndex(int index)
{
    const QList<QRadioButton*> items = Items(Rg_Set);
    // An index outside the group's buttons is ignored.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

void TFrmAutoSaveSet::FormShow()
{
    TranslateForm(this, state_.LangIndex);
    ChkBox_Save->setChecked(state_.AutoSave != 0);
    // setChecked emits no clicked, so the enabling and visibility are applied by hand.
    ChkBox_SaveClick();
    // An interval of 0 or less means before compiling. An interval of 15 selects item 1 and shows
    // "15".
    if (state_.SaveTimeInterval <= 0) {
        SetRgIndex(0);
    } else {
        SetRgIndex(1);
        EdtTime->setText(QString::number(state_.SaveTimeInterval));
    }
    // Called for the same reason: SetRgIndex emits no clicked.
    Rg_SetClick();
}

void TFrmAutoSaveSet::ChkBox_SaveClick()
{
    const bool on = ChkBox_Save->isChecked();
    Rg_Set->setEnabled(on);
    // When on, the chosen item decides whether the interval row shows.
    if (on) {
        Rg_SetClick();
    } else {
        EdtTime->hide();
        CSpinBtn->hide();
        EdtMin->hide();
    }
}

void TFrmAutoSaveSet::Rg_SetClick()
{
    // The interval row shows only for item 1 with auto-save on.
    const bool timed = RgIndex() == 1 && ChkBox_Save->isChecked();
    EdtTime->setVisible(timed);
    CSpinBtn->setVisible(timed);
    EdtMin->setVisible(timed);
}

// The counter starts at 3 with every dialog and steps within 1..200, whatever the text shows.
void TFrmAutoSaveSet::CSpinBtnUpClick()
{
    const int n = CSpinBtn->property("Tag").toInt();
    // Steps the counter, not the text: after typing 50 into the box, Up shows 4.
    if (n < kes::kMaxSaveInterval) {
        CSpinBtn->setProperty("Tag", n + 1);
        EdtTime->setText(QString::number(n + 1));
    }
}

void TFrmAutoSaveSet::CSpinBtnDownClick()
{
    const int n = CSpinBtn->property("Tag").toInt();
    if (n > kes::kMinSaveInterval) {
        CSpinBtn->setProperty("Tag", n - 1);
        EdtTime->setText(QString::number(n - 1));
    }
}

void TFrmAutoSaveSet::BtnOKClick()
{
    const bool on = ChkBox_Save->isChecked();
    // -1 is stored when auto-save is off or runs before compiling; FormShow reads it back as item
    // 0.
    std::int32_t interval = -1;
    if (on && RgIndex() == 1) {
        bool number = false;
        // Empty or non-numeric text leaves number false. "  15 " gives 15, while "0" and "201"
        // fail the range check.
        const int typed = EdtTime->text().trimmed().toInt(&number);
        // A bad interval changes nothing: the dialog stays open with both settings as they were.
        if (!number || typed < kes::kMinSaveInterval || typed > kes::kMaxSaveInterval) {
            kes::ShowMsg(prompt_, kMsgBadInterval);
            EdtTime->setFocus();
            return;
        }
        interval = typed;
    }
    ops_.SetAutoSave(on, interval);
    accept();
}
