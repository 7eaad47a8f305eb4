// The main window's side of the text and state tools: their widgets' signals, routed to the
// editor of the edit mode, which changes the current object.
#include "app/shell/texttools.h"

#include "app/project/docops.h"

#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/ui/commandpanel.h"
#include "app/ui/updown.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

namespace kes {

namespace {

QWidget* Tool(const ShellEditors& e, const char* name) { return e.Host.Commands().ToolWidget(name); }
QComboBox* StateBox(const ShellEditors& e) { return qobject_cast<QComboBox*>(Tool(e, "TbState_Box")); }
QComboBox* FontBox(const ShellEditors& e) { return qobject_cast<QComboBox*>(Tool(e, "TbFont_Box")); }
QPlainTextEdit* Memo(const ShellEditors& e) { return qobject_cast<QPlainTextEdit*>(Tool(e, "TbMemo")); }
QSpinBox* MemoLine(const ShellEditors& e) { return qobject_cast<QSpinBox*>(Tool(e, "TbMemo_UD")); }

// The active editor: the page in page editing, the start-up screen or the user-menu screen.
TEditPage* Page(const ShellEditors& e)
{
    const Editing mode = e.Host.View().EditMode();
    TEditPage* p = mode == kes::Editing::Pages         ? static_cast<TEditPage*>(e.Pages.Current())
                   : mode == kes::Editing::StartScreen ? static_cast<TEditPage*>(e.Screens.FirstPage())
                   : mode == kes::Editing::UserMenu    ? static_cast<TEditPage*>(e.Screens.ImagePage())
                                                       : nullptr;
    return p && p->Live() ? p : nullptr;
}

// The state and font tools serve page editing.
TEditPage* PageEditing(const ShellEditors& e)
{
    return e.Host.View().EditMode() == kes::Editing::Pages ? Page(e) : nullptr;
}

// The window's Undo or Redo item whose keys were pressed; null: neither's.
QAction* HistoryItem(const ShellEditors& e, const QKeyEvent& key)
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    CommandPanel& items = e.Host.Commands();
    if (QAction* undo = items.Action("MmUndo");
        undo && (key.matches(QKeySequence::Undo) || pressed == undo->shortcut()))
        return undo;
    if (QAction* redo = items.Action("MmRedo");
        redo && (key.matches(QKeySequence::Redo) || pressed == redo->shortcut()))
        return redo;
    return nullptr;
}

class MemoKeys : public QObject {
public:
    MemoKeys(const ShellEditors& e, QObject* owner) : QObject(owner), e_(e) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Undo and Redo in the box are the window's, on the step the typing made: the box
            // keeps no history of its own that could leave it and the object apart.
            if (QAction* item = HistoryItem(e_, *key)) {
                if (type == QEvent::ShortcutOverride) {
                    key->accept();
                } else {
                    if (TEditPage* page = Page(e_))
                        page->EndTyping();
                    item->trigger();
                }
                return true;
            }
        }
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // A line break is not typed: the text is taken as the user leaves it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TbMemoExit(e_);
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            TbMemoExit(e_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ShellEditors e_;
};

} // namespace

void TbState_BoxChange(const ShellEditors& e, int state)
{
    e.Host.PointerTool();
    if (TEditPage* page = PageEditing(e))
        page->StateBoxChange(state);
}

void TbState_UDChange(const ShellEditors& e, bool up)
{
    const QComboBox* box = StateBox(e);
    if (!box)
        return;
    int i = box->currentIndex() + (up ? 1 : -1);
    i = std::clamp(i, 0, std::max(box->count() - 1, 0));
    TbState_BoxChange(e, box->count() > 0 ? i : -1);
}

void TbFont_BoxChange(const ShellEditors& e)
{
    e.Host.PointerTool();
    if (TEditPage* page = PageEditing(e))
        page->FontBoxChange();
}

void TbMemoChange(const ShellEditors& e)
{
    if (TEditPage* page = Page(e))
        page->MemoChange();
}

void TbMemo_UDClick(const ShellEditors& e, int line)
{
    if (TEditPage* page = Page(e))
        page->MemoLineChange(line);
}

void TbMemoExit(const ShellEditors& e)
{
    if (TEditPage* page = Page(e))
        page->EndTyping();
    TEditPage::MemoExit(e.Host.View(), e.Host.Inspector());
}

void InstallTextTools(const ShellEditors& e)
{
    QObject* owner = e.Host.Window();
    // An edit through a tool is one change of the project, told when it is whole; what the
    // command state makes of it is what the tool shows already (the user's text stays as typed).
    // The tools are given their values with their signals blocked: what reaches here is the
    // user's.
    const auto once = [](const ShellEditors& on, const QWidget* tool, const auto& edit) {
        const CommandPanel::UserEdit hold(on.Host.Commands(), tool);
        const DocOps::Batch batch(on.Host.Ops());
        edit();
    };
    if (QComboBox* box = StateBox(e))
        QObject::connect(box, &QComboBox::activated, owner,
                         [e, once, box](int i) { once(e, box, [&] { TbState_BoxChange(e, i); }); });
    if (auto* ud = dynamic_cast<UpDown*>(Tool(e, "TbState_UD")))
        ud->OnStep = [e, once, ud](int step) { once(e, ud, [&] { TbState_UDChange(e, step > 0); }); };
    if (QComboBox* box = FontBox(e))
        QObject::connect(box, &QComboBox::activated, owner,
                         [e, once, box] { once(e, box, [&] { TbFont_BoxChange(e); }); });
    if (QPlainTextEdit* memo = Memo(e)) {
        QObject::connect(memo, &QPlainTextEdit::textChanged, owner,
                         [e, once, memo] { once(e, memo, [&] { TbMemoChange(e); }); });
        memo->setUndoRedoEnabled(false);
        memo->installEventFilter(new MemoKeys(e, owner));
    }
    if (QSpinBox* line = MemoLine(e)) {
        // A line number is taken once it is typed whole (Return, or the keys taken away); the
        // selector then shows the line the text box edits (past the last: the one added).
        line->setKeyboardTracking(false);
        QObject::connect(line, &QSpinBox::valueChanged, owner, [e](int v) {
            const DocOps::Batch batch(e.Host.Ops());
            TbMemo_UDClick(e, v);
        });
    }
}

} // namespace kes
