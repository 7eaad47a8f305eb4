#include "app/ui/commandpanel.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace kes {

void CommandPanel::SetItemChecked(const char* name, bool checked) const
{
    if (QAction* a = Action(name))
        a->setChecked(checked);
}

bool CommandPanel::ItemChecked(const char* name) const
{
    const QAction* a = Action(name);
    return a && a->isChecked();
}

void CommandPanel::OnMenuShow(const char* menu, std::function<void()> handler) const
{
    const QAction* a = Action(menu);
    if (QMenu* m = a ? a->menu() : nullptr)
        QObject::connect(m, &QMenu::aboutToShow, m, std::move(handler));
}

} // namespace kes
