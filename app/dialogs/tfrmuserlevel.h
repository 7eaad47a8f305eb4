#pragma once
// TFrmUserLevel: the ten password slots of the project, each a six-digit password with a
// user level 0..4. A button, numeric input or function key that names a level is pressed
// on the panel with any password whose slot carries that level.
#include "app/dialogs/settingsdialog.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kes {
class ProjectState;

// A level is accepted when it is 0 or when some slot carries it.
bool UserLevelAccepted(const ProjectState& state, int level);
// The same as a dialog's check, with its message.
Check CheckUserLevel(const ProjectState& state, int level);
} // namespace kes

class TFrmUserLevel : public kes::SettingsDialog {
public:
    TFrmUserLevel(kes::DialogContext& ctx, QWidget* owner);
    ~TFrmUserLevel() override;

    std::array<QLabel*, 10> LabPW{};             // LabPW1..LabPW10
    std::array<QLineEdit*, 10> EditPW{};         // EditPW1..EditPW10
    std::array<QComboBox*, 10> ComboBox_level{}; // ComboBox_level1..ComboBox_level10
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOKClick() { OkBtnClick(); }
    void BtnCancelClick() { CancelBtnClick(); }

protected:
    void LoadFields() override;
    // A password holds the digits 0 to 9 and blanks (stored as 0) only: the first slot with
    // anything else is named. Any levels are taken, duplicate passwords too.
    kes::Check Validate() override;
    void Store() override;
};

namespace kes {
// MmUserLevel: the dialog on the project's slots, modal, deleted afterwards.
void MmUserLevelClick(DialogContext& ctx, QWidget* owner);
} // namespace kes
