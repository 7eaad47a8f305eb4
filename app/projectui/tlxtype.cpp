/*
 * The new-project dialog, which is also the LxTypeCore that holds the model lists. Construction
 * loads the machine and model lists, fills the brand box and selects the state's current machine.
 * Each show translates the form again, refills the boxes from the lists and reselects from
 * ProjectState, so the form reflects the state at every opening. Choosing a brand refills the
 * model box. OK checks the name, then hands DocOps the name, the machine id found from the brand
 * and model box indices, and the panel model index. It then selects the machine, loads the model
 * data, reports file problems and accepts.
 */
#include "app/projectui/tlxtype.h"

#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"

#include "app/model/projectstate.h"
#include "app/project/docops.h"
#include "app/project/prjio.h"
#include "app/ui/named.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using kes::Named;

namespace {

// Indices into the message table read through ShowMsg.
constexpr int kMsgNoFileName = 75;
constexpr int kMsgBadFileName = 606; // a name no file can have

// Builds a named group box with the label and field on one row; the field takes the spare width.
QGroupBox* Group(QWidget* parent, const char* name, const char* caption, QLabel* label, QWidget* field)
{
    auto* g = Named(new QGroupBox(QString::fromLatin1(caption), parent), name);
    auto* l = new QHBoxLayout(g);
    l->addWidget(label);
    l->addWidget(field, 1);
    return g;
}

} // namespace

TLxType::TLxType(QWidget* owner, kes::Prompt& prompt, kes::ProjectState& state, kes::DocOps& ops)
    : QDialog(owner), kes::LxTypeCore(state), prompt_(prompt), ops_(ops)
{
    setObjectName(QStringLiteral("LxType"));
    setWindowTitle(QStringLiteral("New Project"));

    OkBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OkBtn");
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    // Enter acts through the file name's key handler only, so OK never runs twice.
    OkBtn->setAutoDefault(false);
    CancelBtn->setAutoDefault(false);
    LabTmp = Named(new QLabel(QStringLiteral("Template"), this), "LabTmp");
    ComboBox_Template = Named(new QComboBox(this), "ComboBox_Template");

    LabFactory = Named(new QLabel(QStringLiteral("Brand"), this), "LabFactory");
    Factory_Box = Named(new QComboBox(this), "Factory_Box");
    PLCType_Lab = Named(new QLabel(QStringLiteral("PLC Type"), this), "PLCType_Lab");
    PLCType_Box = Named(new QComboBox(this), "PLCType_Box");
    gbPLCSetting = Named(new QGroupBox(QStringLiteral("PLC Setting"), this), "gbPLCSetting");
    auto* plcGrid = new QGridLayout(gbPLCSetting);
    plcGrid->addWidget(LabFactory, 0, 0);
    plcGrid->addWidget(Factory_Box, 0, 1);
    plcGrid->addWidget(PLCType_Lab, 1, 0);
    plcGrid->addWidget(PLCType_Box, 1, 1);
    plcGrid->setColumnStretch(1, 1);

    LabDriver = Named(new QLabel(QStringLiteral("Driver Name"), this), "LabDriver");
    cbDriverName = Named(new QComboBox(this), "cbDriverName");
    cbDriverName->addItems({QStringLiteral("Normal Mode"), QStringLiteral("Simple ASCII Slave Mode"),
                            QStringLiteral("Multi ASCII Slave Mode")});
    gbDriverName = Group(this, "gbDriverName", "Protocol Setting", LabDriver, cbDriverName);

    MMIType_Lab = Named(new QLabel(QStringLiteral("HMI Type"), this), "MMIType_Lab");
    MMIType_Box = Named(new QComboBox(this), "MMIType_Box");
    gbMachine = Group(this, "gbMachine", "Machine Setting", MMIType_Lab, MMIType_Box);
    FileName_Lab = Named(new QLabel(QStringLiteral("File Name"), this), "FileName_Lab");
    FileName_Txt = Named(new QLineEdit(this), "FileName_Txt");
    gbFileName = Group(this, "gbFileName", "File Name", FileName_Lab, FileName_Txt);

    // Rows of these three boxes come from the model files, never from the caption file.
    for (QComboBox* box : {Factory_Box, PLCType_Box, MMIType_Box})
        kes::SetComponentClass(box, "TModelComboBox");
    // The template and driver rows lie below the form's visible area.
    for (QWidget* w : std::initializer_list<QWidget*>{LabTmp, ComboBox_Template, gbDriverName})
        w->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbPLCSetting);
    layout->addWidget(gbMachine);
    layout->addWidget(gbFileName);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(360, 336);

    // activated fires only on the user's own pick, so the setCurrentIndex calls in
    // SelectMachineInBoxes and FormShow do not refill the models and reset them to the first one.
    QObject::connect(Factory_Box, &QComboBox::activated, this, [this] { Factory_BoxChange(); });
    QObject::connect(MMIType_Box, &QComboBox::activated, this, [this] { MMIType_BoxChange(); });
    QObject::connect(FileName_Txt, &QLineEdit::returnPressed, this, [this] { OkBtnClick(); });
    QObject::connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    // A missing or damaged model file leaves its list empty; the form still opens, and the
    // start-up report says what was wrong.
    for (const kes::ModelWarnings& found : {LoadMachineList(), LoadModelList()})
        kes::NoteModelWarnings(found);
    for (const std::string& brand : BrandNames)
        Factory_Box->addItem(kes::AnsiToQString(brand));
    // Selected here so the boxes are set before the first show; FormShow selects again after its
    // refill.
    SelectMachineInBoxes(State().MachineId);
    MMIType_Box->setCurrentIndex(0);
    MemMapVariant = 0;
}

void TLxType::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, unlike a once-only first-show setup.
    FormShow();
}

void TLxType::FormShow()
{
    TranslateForm(this, State().LangIndex);
    // clear drops the selection, so the machine and indices are selected again below after the
    // refill.
    MMIType_Box->clear();
    for (const std::string& model : ModelNames)
        MMIType_Box->addItem(kes::AnsiToQString(model));
    Factory_Box->clear();
    for (const std::string& brand : BrandNames)
        Factory_Box->addItem(kes::AnsiToQString(brand));
    SelectMachineInBoxes(State().MachineId);
    FileName_Txt->setText(kes::AnsiToQString(State().PrjName));
    // A stored index beyond the box leaves it with no selection; for example, index 5 with three
    // models selects nothing.
    MMIType_Box->setCurrentIndex(State().PanelModelIndex < MMIType_Box->count() ? State().PanelModelIndex : -1);
    cbDriverName->setCurrentIndex(State().DriverMode < cbDriverName->count() ? State().DriverMode : -1);
    // Typing a name and pressing Enter is the quick way through.
    FileName_Txt->setFocus();
    FileName_Txt->selectAll();
}

void TLxType::FillModelsOfBrand(int brand)
{
    PLCType_Box->clear();
    for (const std::string& model : ModelsOfBrand(brand))
        PLCType_Box->addItem(kes::AnsiToQString(model));
}

void TLxType::Factory_BoxChange()
{
    FillModelsOfBrand(Factory_Box->currentIndex());
    // Selects the brand's first model, or none when the brand has no models.
    PLCType_Box->setCurrentIndex(PLCType_Box->count() > 0 ? 0 : -1);
}

// Choosing a panel model resets the name field to the project's stored name, replacing whatever
// was typed.
void TLxType::MMIType_BoxChange() { FileName_Txt->setText(kes::AnsiToQString(State().PrjName)); }

void TLxType::CancelBtnClick() { reject(); }

// The model box holds only the chosen brand's models, so it must be refilled before the model
// index is set.
int TLxType::SelectMachineInBoxes(int machineId)
{
    const int k = MachineIndexOf(machineId);
    int brand = 0;
    int model = 0;
    // An unknown id, or a flat index with no brand and model, leaves the boxes as they are.
    if (k < 0 || !BrandAndModelOf(k, brand, model))
        return -1;
    Factory_Box->setCurrentIndex(brand);
    FillModelsOfBrand(brand);
    PLCType_Box->setCurrentIndex(model);
    return k;
}

void TLxType::OkBtnClick()
{
    // An empty field shows a message and keeps the dialog open.
    if (FileName_Txt->text().isEmpty()) {
        kes::ShowMsg(prompt_, kMsgNoFileName);
        return;
    }
    // The name is trimmed and converted to the ANSI code page before the check.
    const std::string name = kes::QStringToAnsi(FileName_Txt->text().trimmed());
    // The name becomes the project's file name in the save folder: it may not name another.
    if (!kes::IsPlainFileName(name)) {
        kes::ShowMsg(prompt_, kMsgBadFileName);
        return;
    }
    // The machine id is found from the two box indices, and the panel model is the box's own
    // index; both are narrowed to int16.
    ops_.TakeNewProjectChoice(
        name, static_cast<std::int16_t>(MachineIdOf(Factory_Box->currentIndex(), PLCType_Box->currentIndex())),
        static_cast<std::int16_t>(MMIType_Box->currentIndex()));
    // These run after the choice is handed over. Their warnings are noted, and any file problems
    // are then reported through the prompt before the dialog accepts.
    for (const kes::ModelWarnings& found : {SelectMachine(), LoadModelData()})
        kes::NoteModelWarnings(found);
    kes::ReportFileProblems(prompt_);
    accept();
}
