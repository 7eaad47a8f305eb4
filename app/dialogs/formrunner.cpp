/*
 * Keeps one maker per dialog class name and runs the dialog it makes. A command is tied to a
 * dialog by a dynamic property on its QAction that names the class, so whether the command is
 * ready comes down to a lookup of that name.
 */
#include "app/dialogs/formrunner.h"

#include "app/ui/prompt.h"

#include <QAction>
#include <QDialog>
#include <QString>

#include <memory>

namespace kes {
namespace {

// Not "kesForm": the caption translator takes an object carrying that as a form of its own and
// would pass over the marked menu items.
const char* const kFormProperty = "kesCommandForm";

} // namespace

void FormRunner::Register(const std::string& className, FormMaker make) { makers_[className] = std::move(make); }

bool FormRunner::Registered(const std::string& className) const
{
    const auto it = makers_.find(className);
    // A name kept with an empty maker counts as not registered, which is how Register with an
    // empty maker takes a dialog out.
    return it != makers_.end() && it->second;
}

int FormRunner::Run(Prompt& prompt, const std::string& className, QWidget* owner, const QString* caption,
                    const std::function<void(QDialog&)>& prepare) const
{
    if (!Registered(className))
        return -1;
    // The dialog is deleted when Run returns, whatever it returned; a maker that gives null also
    // yields -1.
    std::unique_ptr<QDialog> dialog(makers_.at(className)(owner));
    if (!dialog)
        return -1;
    if (caption)
        dialog->setWindowTitle(*caption);
    if (prepare)
        prepare(*dialog);
    return ExecModal(prompt, dialog.get());
}

bool FormRunner::CommandReady(const QAction* action) const
{
    const QVariant form = action->property(kFormProperty);
    // An action that was never marked has no property and is always ready.
    return !form.isValid() || Registered(form.toString().toStdString());
}

std::string CommandFormOf(const QAction* action)
{
    const QVariant form = action->property(kFormProperty);
    return form.isValid() ? form.toString().toStdString() : std::string();
}

void SetCommandForm(QAction* action, const std::string& className)
{
    if (action)
        action->setProperty(kFormProperty, QString::fromStdString(className));
}

} // namespace kes
