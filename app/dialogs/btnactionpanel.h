#pragma once
// BtnActionPanel: what a button or a function key does when pressed, as the button dialog and
// the function key dialog both show it: the button type, the write address with an optional
// read-back, the notify address, the value format and the one group of the type's own fields
// (multi-state step and kind, input value digits and limits, constant, step and bound, target
// page). The panel lays the controls out, shows and enables what each type uses, and loads,
// checks and stores what both records hold alike; each dialog keeps its own fields and how its
// record's addresses are stored (a button's keep their text, a key's only the code).
//
// The controls keep their component names and sit below the dialog, so their captions are
// found under the dialog's form name (BtnSet.DevWR_Gp.Caption, FunKeySet.DevWR_Gp.Caption).
#include "app/dialogs/addressfield.h"
#include "app/dialogs/settingsdialog.h"
#include "decoder/keyaction.h"
#include "objects/btntype.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kes {

struct DialogContext;

// What the panel shows of a record, as its dialog reads it.
struct BtnActionShown {
    struct Ref {
        std::int32_t code = -1;
        std::uint8_t bit = 0;
    };
    // The notify order and state and the multi-state flag as radio indexes (0 or 1).
    KeyActionValues values;
    std::uint8_t kind = 0; // the access kind the write and read addresses show in
    std::uint8_t len = 0;  // 1: 32 bits
    int textFormat = 0;    // the format the value fields are written in
    bool notifyEnabled = false;
    Ref write, read, notify;
};

class BtnActionPanel : public QWidget {
public:
    BtnActionPanel(DialogContext& ctx, QWidget* parent);
    ~BtnActionPanel() override;

    // The dialog's handlers of the panel's controls, each called as the user works its control.
    struct Handlers {
        std::function<void()> TypeChosen, ValueTypeChosen, LengthChosen;
        std::function<void()> PickWrite, PickRead, PickNotify;
        std::function<void()> ReadTicked, NotifyTicked;
        std::function<void()> BitKind, WordKind, LowByteKind;
    };
    // Connects them for as long as context lives (the dialog).
    void Connect(QObject* context, const Handlers& h);

    // ---- Loading, checking and storing what both records share

    // The address companions of a record's three references.
    template <class Ref> void LoadCompanions(const Ref& write, const Ref& read, const Ref& notify)
    {
        write_->LoadCompanion(write);
        read_->LoadCompanion(read);
        notify_->LoadCompanion(notify);
    }
    // After the type is set and laid out: the read and notify ticks, the three addresses (an
    // unused one empty) and the type's own fields. A floating input value takes the floating
    // item and 32 bits with the length box off, and its limits as whole numbers.
    void Load(const BtnActionShown& shown);
    // A type is chosen.
    Check CheckTypeChosen() const;
    // The type's addresses of kind and length, then its values (entryfields.h), each in its order.
    Check CheckAddresses(std::uint8_t kind, std::uint8_t len) const;
    Check CheckValues(bool is32) const;
    // The ticks, the notify order and state, and what the type uses of the values, the value
    // format and length len included (value fields are written back as they are read); what
    // the type does not use stays as it was.
    void Store(const KeyActionFields& into, std::uint8_t len);

    // ---- The type
    // The chosen type; None while no item is chosen.
    BtnType Type() const;
    void SetType(BtnType t);
    QString TypeName(BtnType t) const;

    // ---- Access kinds
    // The access kind of the addresses: bit for a bit type, the radios' for a multi-state type,
    // word for a value type, otherKind for the others.
    std::uint8_t AccessKind(std::uint8_t otherKind) const;
    // The picker's devices for an access kind.
    static DevWant PickerWant(std::uint8_t kind);
    // The multi-state radio of a kind (bit, word, low byte of a word), checked; and whether it is.
    void CheckKindRadio(std::uint8_t kind);
    bool KindRadioChecked(std::uint8_t kind) const;

    // ---- Addresses, read and notify
    AddressField& Write() { return *write_; }
    AddressField& Read() { return *read_; }
    AddressField& Notify() { return *notify_; }
    const AddressField& Write() const { return *write_; }
    bool Reads() const;
    void SetReads(bool ticked);
    void EnableReads(bool on);
    bool Notifies() const;
    void SetNotifies(bool ticked);
    void EnableNotifyGroups(bool on);

    // ---- Value format
    int ValueItem() const;
    int LengthItem() const;
    void SetValueBoxes(int valueItem, int lengthItem);
    void SetLengthItem(int item);
    void EnableValueBoxes(bool on);
    void EnableLength(bool on);
    // The code a value of the chosen format is stored with.
    std::uint8_t ValueFormat() const;
    // No decimals: the decimal digits off and at 0.
    void GreyDecimals();
    // After the value format changed: a digits-only format (hexadecimal, BCD) of an input value
    // has no decimals, and a floating value is 32 bits long. True when the length changed.
    bool FitValueType();
    // The input limits, the step and the bound of the chosen format at a length (1: 32 bits):
    // the format's whole range, a step of 1, and the bound an increment or decrement stops at.
    void RefillLimits(int len);
    // The input digits back to one integer digit and no decimals.
    void ResetDigits();

    // ---- Type fields
    // The target pages 0..count-1; and the one chosen (-1: none).
    void FillPages(int count);
    void SelectPage(int page);

    // ---- Layout
    // A row below the value format: two labels with their controls.
    void AddValueRow(QWidget* label1, QWidget* control1, QWidget* label2, QLayout* control2);
    // The dialog's state count controls, which only a multi-state type uses.
    void SetStateCountControls(std::initializer_list<QWidget*> controls);
    // Shows the group of type t and enables what it uses: the value format for the value
    // types, the state count for a multi-state type, no read-back for a constant, and no
    // device or notify address for the types that act on the panel.
    void ShowTypeLayout(BtnType t);

private:
    QWidget* BuildTypeArea();
    QString ValueText(std::int32_t v, int format, std::uint8_t len) const;

    QLabel* BtnType_Lab = nullptr;
    QComboBox* BtnType_Box = nullptr; // items in type code order
    QGroupBox* DevWR_Gp = nullptr;
    QLabel* DevWrit_Lab = nullptr;
    QLineEdit* DevWritTxt = nullptr;
    QPushButton* RefWBtn = nullptr;
    QCheckBox* DevRd_Chk = nullptr;
    QLineEdit* DevReadTxt = nullptr;
    QPushButton* RefRBtn = nullptr;
    QGroupBox* CallGp = nullptr;
    QCheckBox* Call_Chk = nullptr;
    QLineEdit* CallTxt = nullptr;
    QPushButton* Call_Btn = nullptr;
    QGroupBox* CallOrderGp = nullptr; // before the write, after it
    QGroupBox* CallStateGp = nullptr; // "Reset", "Set"
    QLabel* ValType_Lab = nullptr;
    QComboBox* ValType_Box = nullptr; // the four formats, then floating point (kFloatItem)
    QLabel* ValLen_Lab = nullptr;
    QComboBox* ValLen_Box = nullptr;
    QGridLayout* ValueRows = nullptr; // the value format's row and the dialog's below it
    // The type groups, one shown at a time.
    QGroupBox* ComplexGp = nullptr;
    QGroupBox* StateToGp = nullptr; // next state, previous state
    QRadioButton* Bit_Rdo = nullptr;
    QRadioButton* Val_Rdo = nullptr;
    QRadioButton* Lsb_Rdo = nullptr;
    QGroupBox* ValInGp = nullptr;
    QLabel* Int_Lab = nullptr;
    QComboBox* Int_Box = nullptr; // 1..10 integer digits
    QLabel* Dec_Lab = nullptr;
    QComboBox* Dec_Box = nullptr; // 0..5 decimal digits
    QLabel* Max_Lab = nullptr;
    QLineEdit* Max_Txt = nullptr;
    QLabel* Min_Lab = nullptr;
    QLineEdit* Min_Txt = nullptr;
    QGroupBox* NormalGp = nullptr;
    QLineEdit* Normal_Txt = nullptr;
    QGroupBox* AddGp = nullptr;
    QLabel* AddVal_Lab = nullptr;
    QLineEdit* AddVal_Txt = nullptr;
    QLabel* Bound_Lab = nullptr;
    QLineEdit* Bound_Txt = nullptr;
    QGroupBox* PgChgGp = nullptr;
    QComboBox* PgChg_Box = nullptr;

    // The write, read-back and notify addresses with their companions.
    std::unique_ptr<AddressField> write_;
    std::unique_ptr<AddressField> read_;
    std::unique_ptr<AddressField> notify_;
    std::vector<QWidget*> stateCount_;
};

} // namespace kes
