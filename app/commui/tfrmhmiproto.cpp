/*
 * Builds the panel port protocol dialog: a group of baud, data-bit, parity and stop-bit boxes for
 * each of COM1 and COM2 with a disabled master/slave group, plus the default-port and
 * default-station choices. Each show unpacks the project's two ComSetByte values into the boxes
 * and keeps in shown_ what the boxes actually took. OK starts from the document's PortProtocol and
 * overwrites it with the form. It repacks each ComSetByte from the current items, shown_ and the
 * stored byte, then hands the result to DocOps. The optional hooks run before the dialog accepts.
 */
#include "app/commui/tfrmhmiproto.h"

#include "app/commui/formparts.h"
#include "app/ui/translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Show and ItemsOf use the index into these items as the stored value, so the item order is the
// encoding.
QComboBox* NewBox(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(name);
    b->addItems(items);
    return b;
}

// A radio group: a group box whose radio buttons are its items in order.
QGroupBox* NewRadioGroup(QWidget* parent, const QString& name, const QString& caption, QRadioButton** first,
                         const QString& a, QRadioButton** second, const QString& b)
{
    // The first item starts checked, so the group holds a choice even before FormShow.
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    kes::SetComponentClass(g, "TRadioGroup");
    *first = new QRadioButton(a, g);
    *second = new QRadioButton(b, g);
    auto* l = new QVBoxLayout(g);
    l->addWidget(*first);
    l->addWidget(*second);
    (*first)->setChecked(true);
    return g;
}

// Item i of a radio group made by NewRadioGroup.
QRadioButton* RadioItem(const QGroupBox* group, int i)
{
    // Only direct children, in creation order. For groups made by NewRadioGroup, i is 0 or 1 and 1
    // is the second item.
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).at(i);
}

} // namespace

TFrmHMIProto::TFrmHMIProto(QWidget* owner, kes::DocOps& ops, HmiProtoHooks hooks)
    : QDialog(owner), ops_(ops), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("FrmHMIProto"));
    setWindowTitle(QStringLiteral("ZQ Protocol Setting"));
    // The boxes start as children of the dialog; the layout loop below moves them into their
    // port's group.
    MakePort("232", BaudRate232_Box, DataBit232_Box, Check232_Box, StopBit232_Box, rgSlaveMode232);
    MakePort("485", BaudRate485_Box, DataBit485_Box, Check485_Box, StopBit485_Box, rgSlaveMode485);

    RgSelCom = NewRadioGroup(this, QStringLiteral("RgSelCom"), QString(), &selCom1, QStringLiteral("COM1(RS232)"),
                             &selCom2, QStringLiteral("COM2(RS485)"));
    ChkBox_Port = new QCheckBox(QStringLiteral("Default Port"), this);
    ChkBox_Port->setObjectName(QStringLiteral("ChkBox_Port"));
    ChkBox_Port->setChecked(true);
    ChkBox_UID = new QCheckBox(QStringLiteral("Default Station"), this);
    ChkBox_UID->setObjectName(QStringLiteral("ChkBox_UID"));
    ChkBox_UID->setChecked(true);
    GB_UID = new QGroupBox(this);
    GB_UID->setObjectName(QStringLiteral("GB_UID"));
    UD_UID = new QSpinBox(GB_UID);
    UD_UID->setObjectName(QStringLiteral("UD_UID"));
    UD_UID->setRange(0, 255);
    UD_UID->setValue(1);
    // The spin box's own edit is fetched so that it can be named and enabled together with the
    // box.
    EdtSationID = UD_UID->findChild<QLineEdit*>();
    EdtSationID->setObjectName(QStringLiteral("EdtSationID"));
    (new QHBoxLayout(GB_UID))->addWidget(UD_UID);
    QHBoxLayout* buttons = kes::OkCancelRow(this, &Ok_Btn, &Cancel_Btn);

    auto* ports = new QHBoxLayout;
    // Link 0 is COM1 and 1 is COM2, and Port(link) returns the boxes MakePort made for it.
    for (auto [link, title, name] : {std::tuple{0, "COM1(RS232)", "GB_232"}, std::tuple{1, "COM2(RS485)", "GB_485"}}) {
        const PortBoxes p = Port(link);
        auto* g = new QGroupBox(QString::fromLatin1(title), this);
        g->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(g);
        const char* labels[] = {"Baud Rate", "Data Bits", "Parity", "Stop Bits"};
        QComboBox* boxes[] = {p.baud, p.dataBits, p.parity, p.stopBits};
        for (int i = 0; i < 4; ++i) {
            auto* l = new QLabel(QString::fromLatin1(labels[i]), g);
            // For example, "GB_232" with i = 1 gives "Lab232_1".
            l->setObjectName(QStringLiteral("Lab%1_%2").arg(QString::fromLatin1(name).mid(3)).arg(i));
            boxes[i]->setParent(g);
            grid->addWidget(l, i, 0);
            grid->addWidget(boxes[i], i, 1);
        }
        p.slaveMode->setParent(g);
        grid->addWidget(p.slaveMode, 4, 0, 1, 2);
        ports->addWidget(g);
    }
    auto* defaults = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(ChkBox_Port);
    checks->addWidget(ChkBox_UID);
    defaults->addLayout(checks);
    defaults->addWidget(RgSelCom);
    defaults->addWidget(GB_UID);
    auto* top = new QVBoxLayout(this);
    top->addLayout(ports);
    top->addLayout(defaults);
    top->addLayout(buttons);

    connect(ChkBox_Port, &QCheckBox::clicked, this, [this] { ChkBox_PortClick(); });
    connect(ChkBox_UID, &QCheckBox::clicked, this, [this] { ChkBox_UIDClick(); });
    connect(Ok_Btn, &QPushButton::clicked, this, [this] { Ok_BtnClick(); });
    connect(Cancel_Btn, &QPushButton::clicked, this, [this] { Cancel_BtnClick(); });
}

void TFrmHMIProto::MakePort(const char* suffix, QComboBox*& baud, QComboBox*& dataBits, QComboBox*& parity,
                            QComboBox*& stopBits, QGroupBox*& slaveMode)
{
    const QString s = QString::fromLatin1(suffix);
    baud = NewBox(this, "BaudRate" + s + "_Box", {"4800", "9600", "19200", "38400", "57600", "115200"});
    dataBits = NewBox(this, "DataBit" + s + "_Box", {"7", "8"});
    parity = NewBox(this, "Check" + s + "_Box",
                    {QStringLiteral("無(None)"), QStringLiteral("奇(Odd)"), QStringLiteral("偶(Even)")});
    stopBits = NewBox(this, "StopBit" + s + "_Box", {"1", "2"});
    QRadioButton* master = nullptr;
    QRadioButton* slave = nullptr;
    slaveMode = NewRadioGroup(this, "rgSlaveMode" + s, QString(), &master, QStringLiteral("Master Mode"), &slave,
                              QStringLiteral("Slave Mode"));
}

TFrmHMIProto::PortBoxes TFrmHMIProto::Port(int link) const
{
    if (link == 0)
        return {BaudRate232_Box, DataBit232_Box, Check232_Box, StopBit232_Box, rgSlaveMode232};
    return {BaudRate485_Box, DataBit485_Box, Check485_Box, StopBit485_Box, rgSlaveMode485};
}

void TFrmHMIProto::showEvent(QShowEvent* e)
{
    // Every show reloads the form from the document, so changes that were canceled are gone on the
    // next show.
    FormShow();
    QDialog::showEvent(e);
}

void TFrmHMIProto::Show(const PortBoxes& p, const kes::ComSetItems& items, std::uint8_t slave)
{
    p.baud->setCurrentIndex(items.baud);
    p.dataBits->setCurrentIndex(items.dataBits);
    p.parity->setCurrentIndex(items.parity);
    p.stopBits->setCurrentIndex(items.stopBits);
    // The slave mode is only displayed. With the group disabled, OK reads back the item set here.
    RadioItem(p.slaveMode, slave ? 1 : 0)->setChecked(true);
    p.slaveMode->setEnabled(false);
}

kes::ComSetItems TFrmHMIProto::ItemsOf(const PortBoxes& p)
{
    // The field order (baud, data bits, parity, stop bits) has to match ComSetItems.
    return {p.baud->currentIndex(), p.dataBits->currentIndex(), p.parity->currentIndex(), p.stopBits->currentIndex()};
}

void TFrmHMIProto::FormShow()
{
    const kes::ProjectState& state = ops_.Doc();
    TranslateForm(this, state.LangIndex);
    for (int i = 0; i < 2; ++i) {
        // OK later passes this copy to PackComSetByte, together with the boxes' current items and
        // the stored byte.
        shown_[i] = kes::UnpackComSetByte(state.ComSetByte[i]);
        Show(Port(i), shown_[i], state.PortSlaveMode[i]);
        // What the boxes really show (a box may refuse an item it does not hold).
        shown_[i] = ItemsOf(Port(i));
    }
    (state.LinkIndex == 0 ? selCom1 : selCom2)->setChecked(true);
    // setValue clamps to the box's range of 0..255.
    UD_UID->setValue(state.DefStation);
    ChkBox_Port->setChecked(state.UseDefaultPort != 0);
    ChkBox_UID->setChecked(state.UseDefaultStation != 0);
    // setChecked does not emit clicked, so the handlers are called directly to make the enabled
    // states follow the loaded values.
    ChkBox_PortClick();
    ChkBox_UIDClick();
}

// The link choice can only be changed while the default port is used.
void TFrmHMIProto::ChkBox_PortClick() { RgSelCom->setEnabled(ChkBox_Port->isChecked()); }

void TFrmHMIProto::ChkBox_UIDClick()
{
    const bool on = ChkBox_UID->isChecked();
    GB_UID->setEnabled(on);
    EdtSationID->setEnabled(on);
    UD_UID->setEnabled(on);
}

void TFrmHMIProto::Ok_BtnClick()
{
    // Starting from the document's protocol keeps every field the form does not edit.
    kes::PortProtocol p = kes::PortProtocolOf(ops_.Doc());
    p.UseDefaultPort = ChkBox_Port->isChecked() ? 1 : 0;
    p.UseDefaultStation = ChkBox_UID->isChecked() ? 1 : 0;
    // Only selCom2 is read, so any other state counts as COM1.
    p.LinkIndex = selCom2->isChecked() ? 1 : 0;
    // The box's range of 0..255 fits the byte.
    p.DefStation = static_cast<std::uint8_t>(UD_UID->value());
    p.PortSlaveMode[0] = RadioItem(rgSlaveMode232, 1)->isChecked() ? 1 : 0;
    p.PortSlaveMode[1] = RadioItem(rgSlaveMode485, 1)->isChecked() ? 1 : 0;
    p.ComSetByte[0] = kes::PackComSetByte(ItemsOf(Port(0)), shown_[0], p.ComSetByte[0]);
    p.ComSetByte[1] = kes::PackComSetByte(ItemsOf(Port(1)), shown_[1], p.ComSetByte[1]);
    // The project is updated first. Each hook is optional, and the rewrite hook gets the rewrite
    // derived from the new settings.
    ops_.SetPortProtocol(p);
    if (hooks_.rewriteLivePage)
        hooks_.rewriteLivePage(p.Rewrite());
    if (hooks_.refreshInspector)
        hooks_.refreshInspector();
    accept();
}

void TFrmHMIProto::Cancel_BtnClick() { reject(); }
