/*
 * Runs the shared life of a settings dialog and builds the named controls every dialog is made of.
 * A dialog carries its form name as its object name. On its first show the dialog is translated,
 * given back its caption and loaded through LoadFields. OK runs Validate, then Store, marks the
 * project modified and accepts. The free functions create controls with the object names that
 * translation and tests look up, lay out rows, radio groups and the device and notify groups, read
 * and write radio indexes and numbers, and hook keys and the mouse on edits.
 */
#include "app/dialogs/settingsdialog.h"

#include "app/model/projectstate.h"
#include "app/model/valrangetest.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/digtest.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace kes {

SettingsDialog::SettingsDialog(DialogContext& ctx, QWidget* owner, const char* formName) : QDialog(owner), ctx_(ctx)
{
    // Translation finds this dialog's captions under this name.
    setObjectName(QLatin1String(formName));
    setModal(true);
}

void SettingsDialog::SetCaption(const QString& caption)
{
    // The caption is kept so FormShow can set it again after translating the form.
    caption_ = caption;
    setWindowTitle(caption);
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fields load only at the first show; hiding the dialog and showing it again keeps what the
    // user typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void SettingsDialog::FormShow()
{
    // Translation runs before LoadFields, and an empty caption leaves the translated title in
    // place.
    TranslateForm(this, ctx_.State.LangIndex);
    if (!caption_.isEmpty())
        setWindowTitle(caption_);
    LoadFields();
}

void SettingsDialog::OkBtnClick()
{
    // A failing check shows its message and keeps the dialog open with nothing stored.
    if (const Check f = Validate()) {
        ShowFailure(*f);
        return;
    }
    Store();
    // The project is marked on every accepted OK, even when no field changed.
    ctx_.MarkModified();
    accept();
}

QString SettingsDialog::Msg(int n) { return kes::Msg(n); }

void SettingsDialog::ShowFailure(const Failure& f) const
{
    // A message number of 0 or more is shown as a numbered message. A negative one means the
    // failure carries its own text, which is shown as an error.
    if (f.msg >= 0)
        ShowMsg(ctx_.Ask, f.msg);
    else
        ShowError(ctx_.Ask, f.text);
}

QLabel* SettingsDialog::NewLabel(QWidget* parent, const char* name, const QString& text)
{
    return kes::NewLabel(parent, name, text);
}

QLineEdit* SettingsDialog::NewEdit(QWidget* parent, const char* name) { return kes::NewEdit(parent, name); }

QComboBox* SettingsDialog::NewCombo(QWidget* parent, const char* name, const QStringList& items)
{
    return kes::NewCombo(parent, name, items);
}

QPushButton* SettingsDialog::NewButton(QWidget* parent, const char* name, const QString& text)
{
    return kes::NewButton(parent, name, text);
}

QCheckBox* SettingsDialog::NewCheck(QWidget* parent, const char* name, const QString& text)
{
    return kes::NewCheck(parent, name, text);
}

QRadioButton* SettingsDialog::NewRadio(QWidget* parent, const char* name, const QString& text)
{
    return kes::NewRadio(parent, name, text);
}

QGroupBox* SettingsDialog::NewGroup(QWidget* parent, const char* name, const QString& title)
{
    return kes::NewGroup(parent, name, title);
}

QGroupBox* SettingsDialog::NewRadioGroup(QWidget* parent, const char* name, const QString& title,
                                         const QStringList& items, const char* itemPrefix)
{
    return kes::NewRadioGroup(parent, name, title, items, itemPrefix);
}

QGroupBox* NewRadioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                         const char* itemPrefix, int columns)
{
    // The radios are made as children of the group, and these are what RadioGroupIndex counts, in
    // creation order.
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    SetComponentClass(g, "TRadioGroup");
    auto* lay = new QGridLayout(g);
    for (int i = 0; i < items.size(); ++i) {
        // The items translate with their group; their names only serve tests and scripts.
        auto* r = new QRadioButton(items[i], g);
        // The names run itemPrefix_0, itemPrefix_1 and so on, for example CallOrder_0 and
        // CallOrder_1.
        r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(itemPrefix)).arg(i));
        SetComponentClass(r, "");
        // Items fill the rows left to right: 5 items in 2 columns go to rows 0, 0, 1, 1, 2. A
        // columns value of 0 or less acts as 1, which puts one item on each row.
        lay->addWidget(r, i / std::max(columns, 1), i % std::max(columns, 1));
    }
    return g;
}

QComboBox* SettingsDialog::NewFixedCombo(QWidget* parent, const char* name, const QStringList& items)
{
    return kes::NewFixedCombo(parent, name, items);
}

QHBoxLayout* SettingsDialog::NewAddressRow(QWidget* parent, const char* editName, QLineEdit*& edit,
                                           const char* buttonName, QPushButton*& button)
{
    return kes::NewAddressRow(parent, editName, edit, buttonName, button);
}

QHBoxLayout* SettingsDialog::NewOkCancel(QPushButton*& ok, const char* okName, QPushButton*& cancel,
                                         const char* cancelName)
{
    ok = NewButton(this, okName, QStringLiteral("OK"));
    // OK is the only default button, so Enter in a field presses it; NewButton turns auto-default
    // off for every other button.
    ok->setDefault(true);
    cancel = NewButton(this, cancelName, QStringLiteral("Cancel"));
    OnClicked(ok, [this] { OkBtnClick(); });
    OnClicked(cancel, [this] { CancelBtnClick(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void SettingsDialog::OnActivated(QComboBox* box, std::function<void()> handler)
{
    // activated comes only from the user's choice and not from setCurrentIndex, so loading a combo
    // calls no handler. The dialog is the connection's context, so the connection ends with the
    // dialog.
    QObject::connect(box, &QComboBox::activated, this, [h = std::move(handler)] { h(); });
}

void SettingsDialog::OnClicked(QAbstractButton* button, std::function<void()> handler)
{
    // clicked comes from the user or from click(), not from setChecked, so loading ticks and
    // radios calls no handler.
    QObject::connect(button, &QAbstractButton::clicked, this, [h = std::move(handler)] { h(); });
}

Failure FailNumbered(int head, int n, int tail, const QString& sep)
{
    // Example: with sep " " and n 3 the text is the head message, then " 3 ", then the tail
    // message.
    return FailText(Msg(head) + sep + QString::number(n) + sep + Msg(tail));
}

QStringList FrameItems() { return {"No Frame", "Single Line", "Double Line", "Thick", "Dashed", "Dotted"}; }

QStringList FontItems() { return {"5x8", "8x8", "8x12", "8x16"}; }

QStringList HPosItems() { return {"Left", "Right", "Centre"}; }

QStringList VPosItems() { return {"Top", "Bottom", "Middle"}; }

QStringList ValTypeItems() { return {"Unsigned", "Signed", "Hexadecimal", "BCD"}; }

QStringList ValLenItems() { return {"16 bits", "32 bits"}; }

// Both ends are included: (1, 10) gives "1" to "10", and a from above to gives an empty list.
QStringList NumberItems(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QString::number(i);
    return items;
}

QGridLayout* LabelledRows(std::initializer_list<std::pair<QWidget*, QWidget*>> rows)
{
    auto* grid = new QGridLayout;
    // Each pair goes below the rows already there, with the label on the left and the field on the
    // right.
    for (const auto& [label, field] : rows)
        AddRow(grid, label, field);
    return grid;
}

QWidget* RadioRow(QWidget* parent, std::initializer_list<QRadioButton*> radios)
{
    auto* row = new QWidget(parent);
    auto* lay = new QHBoxLayout(row);
    // No margins, so the row lines up with the plain controls in the same layout.
    lay->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* r : radios)
        lay->addWidget(r);
    lay->addStretch();
    return row;
}

QHBoxLayout* RowOf(std::initializer_list<QWidget*> widgets, bool right)
{
    auto* row = new QHBoxLayout;
    // A true right puts the stretch first, which pushes the widgets to the right edge; otherwise
    // the stretch comes after and keeps them on the left.
    if (right)
        row->addStretch();
    for (QWidget* w : widgets)
        row->addWidget(w);
    if (!right)
        row->addStretch();
    return row;
}

void AddRow(QGridLayout* grid, QWidget* label, QWidget* field)
{
    // The next row is the grid's row count, so rows stack in the order of the calls.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

std::optional<int> IntOfText(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are allowed. Empty text, other characters or a number out of int range
    // give no value: " 42 " reads 42 and "4x" reads nothing.
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled)
{
    for (QWidget* w : widgets)
        w->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* w : widgets)
        w->setVisible(visible);
}

QString ValueQText(std::uint32_t value, int format, int len)
{
    // Only a len of 1 means 32 bits; 0, -1 and any other number format the value as 16 bits.
    return QString::fromStdString(ValueToText(value, format, len == 1));
}

std::string TrimmedAnsi(const QLineEdit* edit) { return QStringToAnsi(edit->text().trimmed()); }

namespace {

// Hears an edit for WatchEdit; a child of the edit, so it goes with it.
class EditWatcher : public QObject {
public:
    EditWatcher(QLineEdit* edit, EditHooks hooks) : QObject(edit), hooks_(std::move(hooks))
    {
        edit->installEventFilter(this);
        // textEdited comes only from typing, not from setText, and reaches keyUp with key 0, so
        // keyUp hears each change the user makes as well as the arrow keys.
        if (hooks_.keyUp)
            QObject::connect(edit, &QLineEdit::textEdited, this, [this] { hooks_.keyUp(0); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // With a keyUp hook, Up and Down are taken here and never reach the edit; without one
            // they pass through to it.
            if (hooks_.keyUp && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                hooks_.keyUp(key);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A double click is taken from the edit only when a hook handles it.
            if (hooks_.dblClick) {
                hooks_.dblClick();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The release is not consumed, so the edit still places its cursor and selection.
            if (hooks_.mouseUp)
                hooks_.mouseUp();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    EditHooks hooks_;
};

} // namespace

void WatchEdit(QLineEdit* edit, EditHooks hooks) { new EditWatcher(edit, std::move(hooks)); }

bool ValueInRange(const QString& text, int type, int len)
{
    // A negative type or length, such as the -1 of a combo with no item chosen, is tested as 0.
    return ValRangeTest(QStringToAnsi(text), type < 0 ? 0 : type, len < 0 ? 0 : len);
}

int RadioGroupIndex(const QGroupBox* group)
{
    // Only radios whose parent is the group count, in creation order, and -1 means none is
    // checked. In the Reset/Set group, Set reads 1.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

void SetRadioGroupIndex(QGroupBox* group, int index)
{
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An index out of range, -1 included, changes nothing. Checking one radio unchecks its
    // siblings, since Qt radios with the same parent are exclusive by default.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* w = new QLabel(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* w = new QLineEdit(parent);
    w->setObjectName(QLatin1String(name));
    // Edits carry no hints: nothing of theirs is translated.
    SetComponentClass(w, "");
    return w;
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* w = new QComboBox(parent);
    w->setObjectName(QLatin1String(name));
    w->addItems(items);
    // Combos start with no item chosen, so a box the dialog never sets reads -1.
    w->setCurrentIndex(-1);
    return w;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* w = new QPushButton(text, parent);
    w->setObjectName(QLatin1String(name));
    // Auto-default is off so that a focused button does not take Enter away from the dialog's
    // default OK.
    w->setAutoDefault(false);
    return w;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text)
{
    auto* w = new QCheckBox(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& text)
{
    auto* w = new QRadioButton(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const QString& title)
{
    auto* w = new QGroupBox(title, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QComboBox* NewFixedCombo(QWidget* parent, const char* name, const QStringList& items)
{
    QComboBox* w = NewCombo(parent, name, items);
    SetComponentClass(w, "");
    return w;
}

QHBoxLayout* NewAddressRow(QWidget* parent, const char* editName, QLineEdit*& edit, const char* buttonName,
                           QPushButton*& button)
{
    edit = NewEdit(parent, editName);
    button = NewButton(parent, buttonName, QStringLiteral("..."));
    // The edit takes the spare width, while the "..." button stays 28 pixels wide.
    button->setFixedWidth(28);
    SetComponentClass(button, "");
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

void AddDeviceGroups(QWidget* parent, QBoxLayout* lay, const DeviceGroupControls& c)
{
    // Each control is written into the caller's variable: c is const, so the members assigned here
    // must be references. DevRd_Chk, DevReadTxt, Call_Chk, CallOrderGp and CallStateGp are named
    // here; the other names come from c.
    QGroupBox* device = c.device.control = NewGroup(parent, c.device.name, QStringLiteral("Device"));
    auto* dev = new QGridLayout(device);
    c.writeLabel.control = NewLabel(device, c.writeLabel.name, QStringLiteral("Write"));
    c.readTick = NewCheck(device, "DevRd_Chk", QStringLiteral("Read"));
    dev->addWidget(c.writeLabel.control, 0, 0);
    dev->addLayout(
        NewAddressRow(device, c.writeEdit.name, c.writeEdit.control, c.writeButton.name, c.writeButton.control), 0, 1);
    dev->addWidget(c.readTick, 1, 0);
    // The read row sits below the write row, with its tick in the label column.
    dev->addLayout(NewAddressRow(device, "DevReadTxt", c.readEdit, c.readButton.name, c.readButton.control), 1, 1);
    lay->addWidget(device);

    QGroupBox* notify = c.notify.control = NewGroup(parent, c.notify.name, QStringLiteral("Notify"));
    auto* call = new QGridLayout(notify);
    c.notifyTick = NewCheck(notify, "Call_Chk", QStringLiteral("Notify"));
    call->addWidget(c.notifyTick, 0, 0);
    call->addLayout(
        NewAddressRow(notify, c.notifyEdit.name, c.notifyEdit.control, c.notifyButton.name, c.notifyButton.control), 0,
        1);
    // Through RadioGroupIndex, order reads 0 for Before Write and 1 for After Write, and state
    // reads 0 for Reset and 1 for Set.
    c.order =
        NewRadioGroup(notify, "CallOrderGp", QStringLiteral("Order"), {"Before Write", "After Write"}, "CallOrder");
    c.state = NewRadioGroup(notify, "CallStateGp", QStringLiteral("State"), {"Reset", "Set"}, "CallState");
    auto* groups = new QHBoxLayout;
    groups->addWidget(c.order);
    groups->addWidget(c.state);
    // Both radio groups share one row under the notify address, spanning both columns.
    call->addLayout(groups, 1, 0, 1, 2);
    lay->addWidget(notify);
}

} // namespace kes
