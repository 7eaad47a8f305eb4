#pragma once
// The main window's menu items, tool buttons and tool bar widgets, found by their component
// names, as the windows of every subsystem switch them and connect their commands. The main
// window is the panel of the running program; a window built without it (a test) is given an
// empty panel: it has no item, and switching one does nothing.
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;
class QPlainTextEdit;
class QWidget;

namespace kes {

// What an item shows: a menu item or tool button enabled, visible and checked, a tool of a
// tool bar (a box, a label) enabled and visible.
struct ItemState {
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    friend bool operator==(const ItemState&, const ItemState&) = default;
};

// What the tools of the object tool panel show of the selection, made with the command state:
// the object they show (its TLxObj::Id, not its address, which an object made after it may
// have; 0: they show nothing), the states the state box lists and the one
// chosen, the panel font chosen, the text box's text and whether it scrolls, and the line of a
// static text the line selector chose.
struct ToolValues {
    std::uint64_t Shown = 0;
    int States = 0; // the state box lists 0 .. States - 1
    int State = -1; // -1: none chosen
    int Font = -1;  // -1: none chosen
    QString Text;
    bool TextScrolls = false;
    int Line = 0;
    friend bool operator==(const ToolValues&, const ToolValues&) = default;
};

class CommandPanel {
public:
    virtual ~CommandPanel() = default;

    // The item (menu item or tool button) of that name. The main window stops the program on a
    // name it has no item for (a misspelt name); the empty panel has none and gives null.
    virtual QAction* Action(const char* name) const = 0;
    // A tool bar widget that is not a button (a box, a label, a tool bar) by name; the same.
    virtual QWidget* ToolWidget(const char* name) const = 0;
    // Enables an item only when its command is connected (submenus always); a widget as asked.
    virtual void SetItemEnabled(const char* name, bool enable) = 0;
    // The same for an item in hand (one of a tool bar's or a menu's items).
    virtual void SetActionEnabled(const QAction& item, bool enable);
    virtual void SetItemVisible(const char* name, bool visible) = 0;
    // Connects a command's handler and marks the item as built.
    virtual void Wire(const char* name, std::function<void()> handler) = 0;
    // The item's command is connected (and its dialog, if it opens one, is there).
    virtual bool IsWired(const char* name) const = 0;

    // Shows an item's check mark (the empty panel has none). A mark only shows a state that
    // is held elsewhere.
    virtual void SetItemChecked(const char* name, bool checked) const;
    // What an item shows, or, while the command state is being made, what it is going to show:
    // the state's own rules read these (the pointer tool's button, the text box offered).
    virtual bool ItemEnabled(const char* name) const;
    virtual bool ItemChecked(const char* name) const;
    // What the object tool panel is to show; taken while the command state is made (the empty
    // panel shows nothing).
    virtual void ShowToolValues(const ToolValues&) const {}
    // While a hold lives, control has the user's edit in progress: what the command state makes
    // of the edit is what the control shows already, and nothing is written into it.
    class UserEdit {
    public:
        UserEdit(CommandPanel& panel, const QWidget* control) : panel_(panel) { panel_.BeginUserEdit(control); }
        ~UserEdit() { panel_.EndUserEdit(); }
        UserEdit(const UserEdit&) = delete;
        UserEdit& operator=(const UserEdit&) = delete;

    private:
        CommandPanel& panel_;
    };
    // handler makes the state of the menu's items: a part of the command state (MenuStates),
    // made again when the menu opens and before the shortcut of an item under it is looked up
    // (ShowShortcutState): a shortcut runs only what the open menu would offer at that moment.
    // Never on the empty panel.
    void OnMenuShow(const char* menu, std::function<void()> handler);
    // keys were pressed and their shortcut is about to be looked up: when an item under a menu
    // has them, the state is made (MenuStateWanted).
    void ShowShortcutState(const QKeySequence& keys);

protected:
    // Every menu's part of the command state, in the order the menus were registered.
    void MenuStates() const;
    // A menu opens, or a shortcut of an item under one is about to run: its items' state is
    // made. By default the menus' parts alone; a window that makes its whole state makes it.
    virtual void MenuStateWanted() { MenuStates(); }
    virtual void BeginUserEdit(const QWidget*) {}
    virtual void EndUserEdit() {}

private:
    struct MenuShow {
        QPointer<QMenu> menu;
        std::function<void()> handler;
    };
    std::vector<MenuShow> menuShows_;
};

// A tool's text given by the program, not typed: with its signals blocked, and where it has
// the keys, the caret kept where it was as far as the text reaches.
void ShowToolText(QPlainTextEdit& box, const QString& text);

// The menus an item lies in, outermost first.
std::vector<QMenu*> MenusAbove(const QAction* item);

// The panel of a window that has no main window around it.
class NoCommandPanel : public CommandPanel {
public:
    QAction* Action(const char*) const override { return nullptr; }
    QWidget* ToolWidget(const char*) const override { return nullptr; }
    void SetItemEnabled(const char*, bool) override {}
    void SetItemVisible(const char*, bool) override {}
    void Wire(const char*, std::function<void()>) override {}
    bool IsWired(const char*) const override { return false; }
};

} // namespace kes
