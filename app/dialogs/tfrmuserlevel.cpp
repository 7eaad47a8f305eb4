/*
 * Implements the ten-slot password dialog and the level checks other dialogs use. LoadFields shows
 * the project's passwords and levels, and Validate finds the first slot whose text is not only
 * digits and blanks. Store writes every slot back as a six-character digit string with its level,
 * through one call to SetUserPasswords. Each slot's label, edit and level box share an index
 * across the three arrays.
 */
#include "app/dialogs/tfrmuserlevel.h"

#include "app/model/projectstate.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/digtest.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kPasswordLength = 6;
constexpr int kMsgPasswordDigits = 1070; // %1: the digits 0 to 9 only
constexpr int kMsgUserLevel = 107;
} // namespace

namespace kes {

// The check is delegated to the project state's UserLevelDefined.
bool UserLevelAccepted(const ProjectState& state, int level) { return state.UserLevelDefined(level); }

Check CheckUserLevel(const ProjectState& state, int level)
{
    if (!UserLevelAccepted(state, level))
        return FailMsg(kMsgUserLevel);
    return std::nullopt;
}

// The dialog lives on the stack, so it is deleted when this function returns after the modal run.
void MmUserLevelClick(DialogContext& ctx, QWidget* owner)
{
    TFrmUserLevel dlg(ctx, owner);
    ExecModal(ctx.Ask, &dlg);
}

} // namespace kes

TFrmUserLevel::TFrmUserLevel(kes::DialogContext& ctx, QWidget* owner) : SettingsDialog(ctx, owner, "FrmUserLevel")
{
    setWindowTitle(QStringLiteral("User Passwords"));
    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(this, "Label1", QStringLiteral("Password")), 0, 1);
    grid->addWidget(NewLabel(this, "Label2", QStringLiteral("Level")), 0, 2);
    // Row i + 1 of the grid is slot i, under a heading row of column titles.
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        QLabel* label = NewLabel(this, ("LabPW" + n).c_str(), QStringLiteral("Password %1").arg(i + 1));
        grid->addWidget(label, i + 1, 0);
        // What is typed stays in sight until OK checks it: a field that dropped a letter
        // would store another password than the one the user meant.
        QLineEdit* pw = NewEdit(this, ("EditPW" + n).c_str());
        // The edit refuses a seventh character, so no more than six reach Store.
        pw->setMaxLength(kPasswordLength);
        LabPW[static_cast<std::size_t>(i)] = label;
        // Items "0" to "4", so a box's index is the level it shows.
        QComboBox* level = NewCombo(this, ("ComboBox_level" + n).c_str(), {"0", "1", "2", "3", "4"});
        kes::SetComponentClass(level, "");
        EditPW[static_cast<std::size_t>(i)] = pw;
        ComboBox_level[static_cast<std::size_t>(i)] = level;
        grid->addWidget(pw, i + 1, 1);
        grid->addWidget(level, i + 1, 2);
    }
    BtnOK = NewButton(this, "BtnOK", QStringLiteral("OK"));
    BtnOK->setDefault(true);
    BtnCancel = NewButton(this, "BtnCancel", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    QObject::connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    QObject::connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
}

TFrmUserLevel::~TFrmUserLevel() = default;

void TFrmUserLevel::LoadFields()
{
    const auto& passwords = Ctx().State.UserPasswords;
    for (std::size_t i = 0; i < passwords.size() && i < EditPW.size(); ++i) {
        EditPW[i]->setText(kes::AnsiToQString(passwords[i].Password));
        // A stored level above 4 has no item and shows as level 0.
        ComboBox_level[i]->setCurrentIndex(passwords[i].Level <= 4 ? passwords[i].Level : 0);
    }
}

kes::Check TFrmUserLevel::Validate()
{
    for (std::size_t i = 0; i < EditPW.size(); ++i) {
        const QString text = EditPW[i]->text();
        // Only ASCII digits and blanks pass, and an empty field passes too.
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c == QLatin1Char(' ') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        });
        if (!digits) {
            EditPW[i]->setFocus();
            // The message names the slot by its label's text, and the focus is put on that slot's
            // field.
            return kes::FailText(Msg(kMsgPasswordDigits).arg(LabPW[i]->text()));
        }
    }
    return std::nullopt;
}

void TFrmUserLevel::Store()
{
    auto passwords = Ctx().State.UserPasswords;
    for (std::size_t i = 0; i < passwords.size() && i < EditPW.size(); ++i) {
        // Checked: digits and blanks, one byte each; a place not typed is a blank too.
        std::string digits = kes::QStringToAnsi(EditPW[i]->text()).substr(0, kPasswordLength);
        digits.resize(kPasswordLength, ' ');
        SpacesToZeros(digits.data(), kPasswordLength);
        passwords[i].Password = digits;
        // A box with no selection, index -1, stores level 0.
        passwords[i].Level = static_cast<std::uint8_t>(std::max(0, ComboBox_level[i]->currentIndex()));
    }
    Ctx().Ops.SetUserPasswords(passwords);
}
