/*
 * Looks up each control of an action panel on a dialog form by object name when the helper is
 * built, and hands them to tests as const pointers that never change afterwards.
 */
#pragma once
// The controls of a button or function key dialog's action panel (type, addresses, value format
// and the type's own fields), found under their component names as a user finds them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace kes::test {

class ActionControls {
    // Searches the form and every descendant (findChild's default recursive search) for a W with
    // this object name. A missing control records a non-fatal failure that names it, and the test
    // carries on with a null pointer.
    template <class W> W* Find(const char* name) const
    {
        W* w = form_.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Declared before the control pointers so that it is already bound when their initializers
    // call Find. Moving it below them would make Find read an unbound reference.
    const QWidget& form_;

public:
    explicit ActionControls(const QWidget& form) : form_(form) {}

    // Each pointer is filled once, at construction, so a control added to the form later is not
    // seen by this object.
    QComboBox* const BtnType_Box = Find<QComboBox>("BtnType_Box");
    QLineEdit* const DevWritTxt = Find<QLineEdit>("DevWritTxt");
    QCheckBox* const DevRd_Chk = Find<QCheckBox>("DevRd_Chk");
    QLineEdit* const DevReadTxt = Find<QLineEdit>("DevReadTxt");
    QCheckBox* const Call_Chk = Find<QCheckBox>("Call_Chk");
    QLineEdit* const CallTxt = Find<QLineEdit>("CallTxt");
    QGroupBox* const CallOrderGp = Find<QGroupBox>("CallOrderGp");
    QGroupBox* const CallStateGp = Find<QGroupBox>("CallStateGp");
    QComboBox* const ValType_Box = Find<QComboBox>("ValType_Box");
    QComboBox* const ValLen_Box = Find<QComboBox>("ValLen_Box");
    QGroupBox* const StateToGp = Find<QGroupBox>("StateToGp");
    QRadioButton* const Bit_Rdo = Find<QRadioButton>("Bit_Rdo");
    QRadioButton* const Val_Rdo = Find<QRadioButton>("Val_Rdo");
    QRadioButton* const Lsb_Rdo = Find<QRadioButton>("Lsb_Rdo");
    QComboBox* const Int_Box = Find<QComboBox>("Int_Box");
    QComboBox* const Dec_Box = Find<QComboBox>("Dec_Box");
    QLineEdit* const Max_Txt = Find<QLineEdit>("Max_Txt");
    QLineEdit* const Min_Txt = Find<QLineEdit>("Min_Txt");
    QLineEdit* const Normal_Txt = Find<QLineEdit>("Normal_Txt");
    QLineEdit* const AddVal_Txt = Find<QLineEdit>("AddVal_Txt");
    QLineEdit* const Bound_Txt = Find<QLineEdit>("Bound_Txt");
    QComboBox* const PgChg_Box = Find<QComboBox>("PgChg_Box");
};

// Builds a new ActionControls on every call, so each call repeats all the lookups and reports any
// missing control again.
inline ActionControls Panel(const QWidget& form) { return ActionControls(form); }

} // namespace kes::test
