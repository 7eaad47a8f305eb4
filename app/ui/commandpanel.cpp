/*
 * Implements the members of CommandPanel that are not pure, using its pure lookups Action,
 * ToolWidget and SetItemEnabled, so the main window's panel and NoCommandPanel both get them. A
 * null lookup makes them do nothing or answer false. The panel also keeps the handlers registered
 * with OnMenuShow. It runs them when a menu opens and before a shortcut under one is looked up.
 * Two free helpers set a tool's text from the program and find the menus above an item.
 */
#include "app/ui/commandpanel.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace kes {

void CommandPanel::SetItemChecked(const char* name, bool checked) const
{
    if (QAction* a = Action(name))
        a->setChecked(checked);
}

void CommandPanel::SetActionEnabled(const QAction& item, bool enable)
{
    // Looks the action up by its objectName, so an action with an empty or unknown name acts as
    // that name would.
    SetItemEnabled(item.objectName().toLatin1().constData(), enable);
}

bool CommandPanel::ItemEnabled(const char* name) const
{
    if (const QAction* a = Action(name))
        return a->isEnabled();
    // A name that isn't an action is tried as a tool widget; when it is neither, the item counts
    // as not enabled.
    const QWidget* w = ToolWidget(name);
    return w && !w->testAttribute(Qt::WA_Disabled);
}

bool CommandPanel::ItemChecked(const char* name) const
{
    const QAction* a = Action(name);
    return a && a->isChecked();
}

namespace {

// The items of menu and of its submenus that keys are the shortcut of.
void ItemsOfKeys(const QMenu& menu, const QKeySequence& keys, std::vector<QAction*>& items)
{
    // Submenu actions are searched, not matched themselves.
    for (QAction* a : menu.actions()) {
        if (const QMenu* sub = a->menu())
            ItemsOfKeys(*sub, keys, items);
        else if (a->shortcuts().contains(keys))
            items.push_back(a);
    }
}

} // namespace

void ShowToolText(QPlainTextEdit& box, const QString& text)
{
    // Blocking signals keeps the program's own change from reaching the box's change handlers.
    const QSignalBlocker quiet(&box);
    const bool keys = box.hasFocus();
    const int caret = box.textCursor().position();
    box.setPlainText(text);
    if (keys) {
        QTextCursor at = box.textCursor();
        // The caret is kept within the new text: caret 12 with new text of length 5 gives 5.
        at.setPosition(std::min(caret, static_cast<int>(text.size())));
        box.setTextCursor(at);
    }
}

std::vector<QMenu*> MenusAbove(const QAction* item)
{
    std::vector<QMenu*> menus;
    for (const QAction* a = item; a;) {
        QMenu* holder = nullptr;
        for (QObject* o : a->associatedObjects())
            if ((holder = qobject_cast<QMenu*>(o)) != nullptr)
                break;
        // Stops at an item that lies in no QMenu, and at a menu already met, which ends a loop of
        // menus.
        if (!holder || std::find(menus.begin(), menus.end(), holder) != menus.end())
            break;
        menus.insert(menus.begin(), holder);
        a = holder->menuAction();
    }
    return menus;
}

void CommandPanel::OnMenuShow(const char* menu, std::function<void()> handler)
{
    const QAction* a = Action(menu);
    QMenu* m = a ? a->menu() : nullptr;
    if (!m)
        return;
    // The connection's context is the menu, so the connection ends when the menu is destroyed. The
    // QPointer in MenuShow is then null, and the loops below skip it.
    QObject::connect(m, &QMenu::aboutToShow, m, [this] { MenuStateWanted(); });
    // Nothing stops the same menu being registered twice; both handlers then run.
    menuShows_.push_back({m, std::move(handler)});
}

void CommandPanel::MenuStates() const
{
    for (const MenuShow& s : menuShows_)
        if (s.menu)
            s.handler();
}

void CommandPanel::ShowShortcutState(const QKeySequence& keys)
{
    if (keys.isEmpty())
        return;
    std::vector<QAction*> items;
    for (const MenuShow& s : menuShows_)
        if (s.menu)
            ItemsOfKeys(*s.menu, keys, items);
    // Makes the state once, however many items matched, and not at all when no registered menu
    // holds the keys.
    if (!items.empty())
        MenuStateWanted();
}

} // namespace kes
