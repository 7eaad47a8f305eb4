// The command state of the main window as one function of what it shows: every menu item,
// tool button and tool made from the window as it was built, by the project, the view, the
// editor at work, the clipboard and the window's tools, and only the items that show another
// state set. What the state read before it is never a part of it, so no command leaves an
// item behind that the next state would not show.
#include "app/shell/tkhm_making.h"

#include "app/dialogs/formrunner.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <utility>

using kes::kWiredProperty;

namespace {

// The tools of the tool bars that are no buttons.
const char* const kToolWidgets[] = {"TbState_Lab", "TbState_Box", "TbState_UD", "TbFont_Lab",
                                    "TbFont_Box",  "TbMemo_Lab",  "TbMemo",     "TbMemo_UD"};

// What the editing engine switched for a page's selection and history: with no page window
// left, none of it is offered.
const char* const kPageWindowItems[] = {
    "TbUndo",        "TbRedo",      "TbDel",      "TbCut",       "TbCopy",      "TbPaste",     "TbPrePg",
    "TbNextPg",      "TbStepUp",    "TbStepDown", "TbStepLeft",  "TbStepRight", "TbSideUp",    "TbSideDown",
    "TbSideLeft",    "TbSideRight", "TbFont_Box", "TbFont_Lab",  "TbState_Box", "TbState_Lab", "TbState_UD",
    "MmCut",         "MmCopy",      "MmPaste",    "MmMultiCopy", "MmMoveUp",    "MmMovDn",     "MmMovTop",
    "MmMovbutton",   "MmPgJump",    "MmFunKeyEt", "MmHide",      "MmBuzzerSet", "MmLedSet",    "MmPgImageCopy",
    "MmUndo",        "MmRedo",      "MmDel",      "MmCopyAll",   "MmPageSize",  "TbZoomIn",    "TbZoomOut",
    "TbTranslate",   "MmWin",       "MmEle",      "MmPageSet",   "ObjToolBar",  "GeomToolBar", "PosTooBar",
    "PostSetToolBar"};

// The item of a tool bar that holds a tool (a box, a label); null for none.
QAction* HolderOf(const QWidget* tool)
{
    auto* bar = tool ? qobject_cast<QToolBar*>(tool->parentWidget()) : nullptr;
    if (!bar)
        return nullptr;
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == tool)
            return a;
    return nullptr;
}

} // namespace

namespace kes {

std::size_t CommandItems::Find(const char* name) const
{
    Seen& seen = ByAddress[(reinterpret_cast<std::uintptr_t>(name) >> 2) % ByAddress.size()];
    if (seen.name == name && std::strcmp(Names[seen.at].c_str(), name) == 0)
        return seen.at;
    const auto it = ByName.find(std::string_view(name));
    if (it == ByName.end())
        return Items.size();
    seen = {name, it->second};
    return it->second;
}

std::size_t CommandItems::FindLive(const char* name) const
{
    const std::size_t i = Find(name);
    return i < Items.size() && Items[i] && Items[i]->objectName() == QLatin1String(name) ? i : Items.size();
}

} // namespace kes

void TKhm::KeepBuiltItems()
{
    auto items = std::make_unique<kes::CommandItems>();
    const QActionGroup* tools = Action("tbPointTo")->actionGroup();
    const auto add = [&](QObject* o, kes::ItemState s, bool keepsCheck, QAction* holder = nullptr) {
        items->Names.push_back(o->objectName().toStdString());
        items->ByName[items->Names.back()] = items->Items.size();
        items->ByItem[o] = items->Items.size();
        items->Items.emplace_back(o);
        items->Actions.push_back(qobject_cast<QAction*>(o));
        items->Tools.push_back(qobject_cast<QWidget*>(o));
        items->IsToolBar.push_back(qobject_cast<QToolBar*>(o) != nullptr);
        items->Built.push_back(s);
        items->KeepsCheck.push_back(keepsCheck);
        items->Holder.emplace_back(holder);
        items->GivenEnabled.push_back(s.Enabled ? 1 : 0);
        const auto* a = qobject_cast<const QAction*>(o);
        items->Form.push_back(a ? kes::CommandFormOf(a) : std::string());
        items->Wired.push_back(a && a->property(kWiredProperty).toBool() ? 1 : 0);
    };
    for (QAction* a : findChildren<QAction*>()) {
        const QString name = a->objectName();
        if (name.isEmpty())
            continue;
        const bool keeps = (tools && a->actionGroup() == tools) || name == QLatin1String("MmUserStartSet") ||
                           name == QLatin1String("MmUserMenuSet");
        // A hidden item reads as disabled: what it was given shows once it is shown.
        const bool visible = a->isVisible();
        if (!visible)
            a->setVisible(true);
        const bool enabled = a->isEnabled();
        if (!visible)
            a->setVisible(false);
        add(a, {enabled, visible, a->isChecked()}, keeps);
    }
    for (QToolBar* bar : findChildren<QToolBar*>())
        if (!bar->objectName().isEmpty())
            add(bar, {!bar->testAttribute(Qt::WA_Disabled), true, false}, false);
    for (const char* n : kToolWidgets) {
        QWidget* w = ToolWidget(n);
        QAction* holder = HolderOf(w);
        add(w, {!w->testAttribute(Qt::WA_Disabled), holder && holder->isVisible(), false}, false, holder);
    }
    // Each item's menu, found once: the state of a menu's items follows the menu's own.
    std::vector<std::pair<std::size_t, std::size_t>> byDepth;
    items->MenuOf.assign(items->Items.size(), items->Items.size());
    for (std::size_t i = 0; i < items->Items.size(); ++i) {
        const QAction* a = items->Actions[i];
        const std::vector<QMenu*> above = a ? kes::MenusAbove(a) : std::vector<QMenu*>();
        if (above.empty())
            continue;
        if (const auto it = items->ByItem.find(above.back()->menuAction()); it != items->ByItem.end()) {
            items->MenuOf[i] = it->second;
            byDepth.emplace_back(above.size(), i);
        }
    }
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, i] : byDepth)
        items->InMenus.push_back(i);
    items_ = std::move(items);
}

void TKhm::SetItemsEnabled(std::initializer_list<const char*> names, bool enable)
{
    for (const char* n : names)
        SetItemEnabled(n, enable);
}

kes::ItemState* TKhm::Making(const char* name, std::size_t* at) const
{
    if (!making_ || !items_)
        return nullptr;
    const std::size_t i = items_->Find(name);
    if (i == items_->Items.size())
        return nullptr;
    if (at)
        *at = i;
    return &(*making_)[i];
}

kes::ItemState* TKhm::Making(const QObject* item) const
{
    if (!making_ || !items_)
        return nullptr;
    const auto it = items_->ByItem.find(item);
    if (it == items_->ByItem.end() || items_->Items[it->second] != item)
        return nullptr;
    return &(*making_)[it->second];
}

void TKhm::SetItemEnabled(const char* name, bool enable)
{
    if (kes::ItemState* s = Making(name)) {
        s->Enabled = enable;
        return;
    }
    if (QAction* a = FindAction(name)) {
        // A command whose subsystem is not built yet stays disabled.
        const bool built = a->menu() != nullptr || IsWired(a);
        a->setEnabled(enable && built);
    } else if (QWidget* w = FindToolWidget(name)) {
        w->setEnabled(enable);
    } else {
        qFatal("SetItemEnabled: no menu item, tool button or tool is named %s", name);
    }
}

void TKhm::SetActionEnabled(const QAction& item, bool enable)
{
    if (kes::ItemState* s = Making(&item))
        s->Enabled = enable;
    else
        CommandPanel::SetActionEnabled(item, enable);
}

void TKhm::SetItemVisible(const char* name, bool visible)
{
    // A tool bar's place is the layout's, never the state's.
    std::size_t at = 0;
    if (kes::ItemState* s = Making(name, &at); s && !items_->IsToolBar[at]) {
        s->Visible = visible;
        return;
    }
    if (QAction* a = FindAction(name)) {
        a->setVisible(visible);
    } else if (QWidget* w = FindToolWidget(name)) {
        if (QAction* holder = HolderOf(w))
            holder->setVisible(visible);
        else
            w->setVisible(visible);
    } else {
        qFatal("SetItemVisible: no menu item, tool button or tool is named %s", name);
    }
}

void TKhm::SetItemChecked(const char* name, bool checked) const
{
    if (kes::ItemState* s = Making(name))
        s->Checked = checked;
    else
        Action(name)->setChecked(checked);
}

bool TKhm::ItemEnabled(const char* name) const
{
    std::size_t at = 0;
    if (const kes::ItemState* s = Making(name, &at)) {
        const QAction* a = items_->Actions[at];
        return s->Enabled && (!a || ItemWired(at));
    }
    if (const QAction* a = FindAction(name))
        return a->isEnabled();
    return !ToolWidget(name)->testAttribute(Qt::WA_Disabled);
}

bool TKhm::ItemChecked(const char* name) const
{
    if (const kes::ItemState* s = Making(name))
        return s->Checked;
    return Action(name)->isChecked();
}

void TKhm::MakeCommandState(std::vector<kes::ItemState>& state, kes::ToolValues& tools)
{
    ForgetLineStyleOfAnotherSelection();
    state = items_->Built;
    for (std::size_t i = 0; i < state.size(); ++i)
        if (const QAction* a = items_->Actions[i]; a && items_->Items[i] && items_->KeepsCheck[i])
            state[i].Checked = a->isChecked();
    // With no editor at work the tool panel shows nothing.
    tools = {};
    making_ = &state;
    makingTools_ = &tools;
    struct Done {
        TKhm& k;
        ~Done()
        {
            k.making_ = nullptr;
            k.makingTools_ = nullptr;
        }
    } done{*this};
    ShowStateChecks();
    ProjectCommandState();
    EditorCommandState();
    MenuStates();
    WindowMarks();
    // An item inside a menu that is off (disabled or hidden) is off too, whatever its part made
    // of it: Qt leaves it enabled, and nothing that reads it may take it as offered.
    for (const std::size_t i : items_->InMenus)
        if (const kes::ItemState& menu = state[items_->MenuOf[i]]; !menu.Enabled || !menu.Visible)
            state[i].Enabled = false;
}

void TKhm::FormActivate()
{
    // A transfer holds the window as the progress window left it, until it ends.
    if (Going() || making_ || !items_ || pageHost_->LinkBusy())
        return;
    ++commandStateRefreshes_;
    clipboardSeen_ = clipboardChanges_;
    std::vector<kes::ItemState> state;
    kes::ToolValues tools;
    MakeCommandState(state, tools);
    // A tool switched off while it has the keys leaves them with no widget.
    const QPointer<QWidget> keys = QApplication::focusWidget();
    std::vector<QAction*> checks;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (!items_->Items[i])
            continue;
        const kes::ItemState& s = state[i];
        if (QAction* a = items_->Actions[i]) {
            if (a->isVisible() != s.Visible) {
                a->setVisible(s.Visible);
                ++itemsSet_;
            }
            // A hidden item reads as disabled whatever it was given: what it was given last is
            // what it shows once shown. Only a built command is ever enabled (asked only where
            // the item would turn on).
            char& given = items_->GivenEnabled[i];
            const bool was = s.Visible ? a->isEnabled() : given != 0;
            const bool enabled = s.Enabled && Built(i, was);
            if (was != enabled) {
                a->setEnabled(enabled);
                ++itemsSet_;
            }
            given = enabled ? 1 : 0;
            // A mark comes off before the others of its group go on.
            if (a->isCheckable() && a->isChecked() != s.Checked) {
                s.Checked ? checks.push_back(a) : a->setChecked(false);
                ++itemsSet_;
            }
        } else if (QWidget* w = items_->Tools[i]) {
            // A tool of a tool bar takes the enabled state of the item that holds it whenever that
            // item changes (shown or hidden): the item is given the tool's state first.
            QAction* holder = items_->Holder[i];
            char& given = items_->GivenEnabled[i];
            if (holder && given != (s.Enabled ? 1 : 0))
                holder->setEnabled(s.Enabled);
            given = s.Enabled ? 1 : 0;
            if (holder && holder->isVisible() != s.Visible) {
                holder->setVisible(s.Visible);
                ++itemsSet_;
            }
            if (w->testAttribute(Qt::WA_Disabled) == s.Enabled) {
                w->setEnabled(s.Enabled);
                ++itemsSet_;
            }
        }
    }
    for (QAction* a : checks)
        a->setChecked(true);
    ShowTools(tools);
    if (keys && !keys->isEnabled())
        GiveKeysToEditor(keys);
}

void TKhm::GiveKeysToEditor(const QWidget* from)
{
    // Only the tool bars' own: a dialog's field switched off is the dialog's business.
    if (std::none_of(items_->Tools.begin(), items_->Tools.end(),
                     [from](const QWidget* w) { return w && (w == from || w->isAncestorOf(from)); }))
        return;
    // The editor at work takes them, as it does when its window is clicked.
    if (const TEditPage* editor = EditorAtWork())
        editor->Canvas()->setFocus(Qt::OtherFocusReason);
}

void TKhm::ClipboardChanged()
{
    if (clipboardSeen_ != clipboardChanges_)
        FormActivate();
}

void TKhm::ShowToolValues(const kes::ToolValues& values) const
{
    if (makingTools_)
        *makingTools_ = values;
}

void TKhm::ShowTools(const kes::ToolValues& made)
{
    const kes::ToolValues was = std::exchange(toolsShown_, made);
    const auto tool = [this](const char* name) -> QWidget* {
        QWidget* w = FindToolWidget(name);
        return w && w != userEdit_ ? w : nullptr;
    };
    // Given their values quietly: only the user's changes are commands.
    if (auto* box = qobject_cast<QComboBox*>(tool("TbState_Box"))) {
        const QSignalBlocker quiet(box);
        bool same = box->count() == made.States;
        for (int i = 0; same && i < made.States; ++i)
            same = box->itemText(i) == QString::number(i);
        if (!same) {
            box->clear();
            for (int i = 0; i < made.States; ++i)
                box->addItem(QString::number(i));
            ++itemsSet_;
        }
        if (box->currentIndex() != made.State) {
            box->setCurrentIndex(made.State);
            ++itemsSet_;
        }
    }
    if (auto* box = qobject_cast<QComboBox*>(tool("TbFont_Box")); box && box->currentIndex() != made.Font) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(made.Font);
        ++itemsSet_;
    }
    if (auto* line = qobject_cast<QSpinBox*>(tool("TbMemo_UD")); line && line->value() != made.Line) {
        const QSignalBlocker quiet(line);
        line->setValue(made.Line);
        ++itemsSet_;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(FindToolWidget("TbMemo"))) {
        // What the user typed stays as typed until the box is to show another object's text,
        // another state's or line's, or the object's text changed for another reason (an undo,
        // a dialog).
        const bool another =
            made.Shown != was.Shown || made.State != was.State || made.Line != was.Line || made.Text != was.Text;
        if (memo == userEdit_) {
            textTyped_ = true;
        } else if (another || (!textTyped_ && memo->toPlainText() != made.Text)) {
            if (memo->toPlainText() != made.Text) {
                kes::ShowToolText(*memo, made.Text);
                ++itemsSet_;
            }
            textTyped_ = false;
        }
        const Qt::ScrollBarPolicy bars = made.TextScrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (memo->horizontalScrollBarPolicy() != bars)
            memo->setHorizontalScrollBarPolicy(bars);
    }
}

bool TKhm::Built(std::size_t i, bool enabledNow) const
{
    // Enabled, it was built, unless the dialog it opens may have gone.
    return (enabledNow && items_->Form[i].empty()) || ItemWired(i);
}

bool TKhm::ItemWired(std::size_t i) const
{
    const QAction* a = items_->Actions[i];
    if (!items_->Items[i])
        return false;
    if (!a || a->menu())
        return true;
    if (!items_->Wired[i] && !a->property(kWiredProperty).toBool())
        return false;
    return items_->Form[i].empty() || forms_.Registered(items_->Form[i]);
}

std::map<std::string, kes::ItemState> TKhm::CommandStateNow(kes::ToolValues* values)
{
    std::map<std::string, kes::ItemState> now;
    if (!items_ || making_)
        return now;
    std::vector<kes::ItemState> state;
    kes::ToolValues tools;
    MakeCommandState(state, tools);
    if (values)
        *values = tools;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const QObject* o = items_->Items[i];
        if (!o)
            continue;
        kes::ItemState s = state[i];
        if (const QAction* a = items_->Actions[i]) {
            s.Enabled = s.Enabled && Built(i, s.Visible ? a->isEnabled() : items_->GivenEnabled[i] != 0);
            s.Checked = s.Checked && a->isCheckable();
        }
        now[o->objectName().toStdString()] = s;
    }
    return now;
}

void TKhm::ProjectCommandState()
{
    // A keypad project has no pages: it offers what a window without pages offers, less the
    // tools of the pages' editing (SetMainToolsEnabled).
    const bool pages = !doc_.PgDataList.empty();
    const bool pageMode = view_.EditMode() == kes::Editing::Pages;
    if (pages) {
        SetItemEnabled("Mmfile", true);
        if (pageMode)
            SetItemEnabled("MmEle", true);
        SetItemsEnabled({"MmPageSet",  "MmGlobalSet", "MmCom",        "MmSetting", "MmWin",     "MmReadMe",   "MmView",
                         "TbViewPg",   "MmSave",      "MmPgDataSave", "TbSave",    "TbPrint",   "MmSaveAs",   "MmPrint",
                         "MmClosePrj", "MmComWrt",    "TbComWrt",     "MmEdit",    "MmCompile", "TbTranslate"},
                        true);
        SetItemEnabled("TbAddPg", pageMode);
        if (!pageMode)
            SetItemEnabled("MmEle", false);
        SetItemsEnabled({"MmComNum", "MmHMIProto", "MmWinFont"}, true);
    } else {
        SetItemsEnabled({"MmGlobalSet", "MmView", "TbViewPg", "MmSave", "MmPgDataSave", "TbSave", "TbPrint", "MmSaveAs",
                         "MmPrint", "MmClosePrj", "MmComWrt", "TbComWrt", "MmEdit", "MmCompile", "TbTranslate",
                         "TbAddPg"},
                        false);
    }
    // The tool bars' switches serve a project's pages.
    SetItemsEnabled({"StandTbarSet", "ObjTBarSet", "GeomTBarSet", "PosTBarSet", "PostTBarSet"}, pages);
    if (pageEd_->Pages().empty()) {
        SetItemsEnabled({"TbZoomIn",    "TbZoomOut",   "TbPrePg",    "TbNextPg",   "TbUndo",     "TbRedo",
                         "TbDel",       "TbCut",       "TbCopy",     "TbPaste",    "TbStepUp",   "TbStepDown",
                         "TbStepLeft",  "TbStepRight", "TbSideUp",   "TbSideDown", "TbSideLeft", "TbSideRight",
                         "MmEle",       "MmPageSet",   "MmPageSize", "TbFont_Box", "TbFont_Lab", "TbState_Box",
                         "TbState_Lab", "TbState_UD"},
                        false);
        if (pageMode)
            for (const char* n : kPageWindowItems)
                SetItemEnabled(n, false);
    } else {
        SetItemEnabled("MmPageSize", true);
    }
    if (pageMode && pages) {
        SetItemsEnabled({"MmSysPgChgSet", "MmUserLevel", "MmPLCSet", "MmFunKeySet", "MmPLCRangeSet", "MmSysFunKeySet",
                         "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet", "MmClock", "MmAutoSave", "MmHMIProto",
                         "MmModemSet"},
                        true);
    } else {
        SetItemsEnabled({"MmCompile", "TbTranslate"}, false);
        if (barsFollowMode_ && EditBarsHiddenByMode())
            for (QToolBar* bar : {geomToolBar_, objToolBar_, postSetToolBar_, posTooBar_}) {
                if (!bar->isHidden() && std::count(hiddenByMode_.begin(), hiddenByMode_.end(), bar) == 0)
                    hiddenByMode_.push_back(bar);
                bar->hide();
                if (QWidget* host = FloatHost(bar))
                    host->hide();
            }
        SetItemsEnabled({"MmWin", "MmPgRatio", "MmPt", "MmModemSet", "MmPLCSet", "MmHMIProto", "MmPLCRangeSet",
                         "MmFunKeySet", "MmUserLevel", "MmSysPgChgSet", "MmSysFunKeySet", "MmSysBuzzerSet",
                         "MmSysLedSet", "MmSysPowerOnSet", "MmClock", "MmAutoSave"},
                        false);
    }
    if (pageMode && doc_.IsKeypadType())
        SetMainToolsEnabled();
}

void TKhm::EditorCommandState()
{
    if (view_.EditMode() == kes::Editing::Pages) {
        if (const THmPage* page = pageEd_->Current(); page && page->Live())
            page->ShowCommandState();
    } else {
        // A screen being edited offers its own commands and tools, whatever the project's are.
        screens_->CommandState();
    }
}

void TKhm::WindowMarks()
{
    for (const char* n : {"MmLangCht", "MmLangChs", "MmLangEng"})
        SetItemChecked(n, Action(n)->property("Tag").toInt() == doc_.LangIndex);
    ShowLineStyle();
    const kes::TextOrPicture chosen = ChosenTextOrPicture();
    SetItemChecked("TbText", chosen == kes::TextOrPicture::Text);
    SetItemChecked("TbBmp", chosen == kes::TextOrPicture::Picture);
    RefreshRecentFileItems();
    ApplyModelTools();
}
