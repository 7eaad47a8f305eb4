#include "app/shell/settingcommands.h"

#include "app/dialogs/formrunner.h"
#include "app/dialogs/tfrmparaset.h"
#include "app/dialogs/tfrmplcvaladdrset.h"
#include "app/dialogs/tfunkeyset.h"
#include "app/dialogs/tpgjump.h"
#include "app/dialogs/tsysset.h"
#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/editor/thmpage.h"
#include "app/project/docops.h"
#include "app/project/pagesettings.h"
#include "app/project/prjcheck.h"
#include "app/shell/statechecks.h"
#include "app/ui/commandpanel.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"

#include <QAction>
#include <QDialog>

#include <algorithm>
#include <functional>
#include <memory>

namespace kes {
namespace {

constexpr int kMsgSysLinkedFull = 299; // more than 68 device-linked records
constexpr int kMsgRedefineUpDown = 129;
constexpr int kMsgContinue = 123;
constexpr int kSysRecTagBase = 1002; // the buzzer and lamp items carry 1002 and 1003

// The current page window while it holds its objects, in any edit mode.
THmPage* OpenPage(const PageHost& host)
{
    THmPage* page = host.PageEd()->Current();
    return page && page->Live() ? page : nullptr;
}

// A page or system dialog on the main window's project and active page; the dialog owns the
// context it works on.
template <class Dlg> QDialog* MakeSettingForm(PageHost& host, QWidget* owner)
{
    auto ctx = std::make_unique<DialogContext>(host.DialogContextFor(DataOf(OpenPage(host))));
    auto* dlg = new Dlg(*ctx, owner);
    QObject::connect(dlg, &QObject::destroyed, [c = ctx.release()] { delete c; });
    return dlg;
}

bool LinkedRecordsFull(PageHost& host, int msg)
{
    if (CountLinkedRecords(host.Doc(), DataOf(OpenPage(host))) <= kMaxLinkedRecords)
        return false;
    ShowMsg(host.Ask(), msg);
    return true;
}

// A dialog of the forms the host's page windows run, owned by the main window; its result.
int RunForm(PageHost& host, const char* form, const std::function<void(QDialog&)>& prepare = {})
{
    return host.Forms().Run(host.Ask(), form, host.Window(), nullptr, prepare);
}

// The page's own command: the menu and the page popup refuse with the same message.
void MmBuzzerSetClick(PageHost& host, QAction* sender)
{
    if (THmPage* page = OpenPage(host))
        page->PopBuzzerSetClick(sender);
}

void MmSysFunKeySetClick(PageHost& host)
{
    host.Ops().SetEditScope(1);
    RunForm(host, "TFunKeySet");
}

void MmSysPgChgSetClick(PageHost& host)
{
    if (LinkedRecordsFull(host, kMsgSysLinkedFull))
        return;
    host.Ops().SetEditScope(1);
    RunForm(host, "TPgJump");
}

void MmSysBuzzerSetClick(PageHost& host, QAction* sender)
{
    if (LinkedRecordsFull(host, kMsgSysLinkedFull))
        return;
    host.Ops().SetEditScope(1);
    const int index = std::clamp(sender->property("Tag").toInt() - kSysRecTagBase, 0, 1);
    RunForm(host, "TSysSet", [index](QDialog& d) { static_cast<TSysSet&>(d).RecordIndex = index; });
}

void MmSysPowerOnSetClick(PageHost& host)
{
    if (LinkedRecordsFull(host, kMsgSysLinkedFull))
        return;
    host.Ops().SetEditScope(1);
    RunForm(host, "TSysSet", [](QDialog& d) { static_cast<TSysSet&>(d).PowerOnMode = true; });
}

// The clock write says why it does not open, as the other system items do.
void MmClockClick(PageHost& host)
{
    if (LinkedRecordsFull(host, kMsgSysLinkedFull))
        return;
    RunForm(host, "TFrmPLCValAddrSet",
            [](QDialog& d) { static_cast<TFrmPLCValAddrSet&>(d).Mode = TFrmPLCValAddrSet::kClockMode; });
}

void MmParasetClick(PageHost& host)
{
    // A register set takes every page jump away, the stored pages' and the page at work's: every
    // open window goes into its record first, and the dialog does not open while one can not be
    // stored (the window named); the other open windows show their records after it (its OK and
    // its Cancel, which clears the register, both accept).
    if (!host.Doc().TakeOpenEdits())
        return;
    if (RunForm(host, "TFrmParaSet") == QDialog::Accepted)
        host.PageEd()->ReloadOpenPages(PageEditor::Rewritten::Objects, OpenPage(host));
}

void WireWithSender(PageHost& host, const char* name, void (*handler)(PageHost&, QAction*))
{
    QAction* a = host.Commands().Action(name);
    host.Commands().Wire(name, [&host, a, handler] { handler(host, a); });
}

void EnableReady(PageHost& host, const char* name, bool enable)
{
    CommandPanel& items = host.Commands();
    items.SetItemEnabled(name, enable && items.IsWired(name));
}

} // namespace

void InstallSettingCommands(PageHost& host, FormRunner& forms)
{
    forms.Register("TFunKeySet", [&host](QWidget* owner) { return MakeSettingForm<TFunKeySet>(host, owner); });
    forms.Register("TPgJump", [&host](QWidget* owner) { return MakeSettingForm<TPgJump>(host, owner); });
    forms.Register("TSysSet", [&host](QWidget* owner) { return MakeSettingForm<TSysSet>(host, owner); });
    forms.Register("TFrmPLCValAddrSet",
                   [&host](QWidget* owner) { return MakeSettingForm<TFrmPLCValAddrSet>(host, owner); });
    forms.Register("TFrmParaSet", [&host](QWidget* owner) { return MakeSettingForm<TFrmParaSet>(host, owner); });

    WireWithSender(host, "MmBuzzerSet", MmBuzzerSetClick);
    WireWithSender(host, "MmLedSet", MmBuzzerSetClick);
    WireWithSender(host, "MmSysBuzzerSet", MmSysBuzzerSetClick);
    WireWithSender(host, "MmSysLedSet", MmSysBuzzerSetClick);
    CommandPanel& items = host.Commands();
    const std::pair<const char*, void (*)(PageHost&)> commands[] = {
        {"MmSysFunKeySet", MmSysFunKeySetClick},
        {"MmSysPgChgSet", MmSysPgChgSetClick},
        {"MmSysPowerOnSet", MmSysPowerOnSetClick},
        {"MmClock", MmClockClick},
        {"MmParaset", MmParasetClick},
        {"MmEnableUD", MmEnableUDClick},
    };
    for (const auto& [name, handler] : commands)
        items.Wire(name, [&host, handler = handler] { handler(host); });
    const std::pair<const char*, const char*> opens[] = {
        {"MmBuzzerSet", "TSysSet"},       {"MmLedSet", "TSysSet"},          {"MmSysBuzzerSet", "TSysSet"},
        {"MmSysLedSet", "TSysSet"},       {"MmSysPowerOnSet", "TSysSet"},   {"MmSysPgChgSet", "TPgJump"},
        {"MmSysFunKeySet", "TFunKeySet"}, {"MmClock", "TFrmPLCValAddrSet"}, {"MmParaset", "TFrmParaSet"},
    };
    for (const auto& [item, form] : opens)
        SetCommandForm(items.Action(item), form);
    items.OnMenuShow("MmPageSet", [&host] { MmPageSetClick(host); });
    items.OnMenuShow("MmGlobalSet", [&host] { MmGlobalSetClick(host); });
}

void MmPageSetClick(PageHost& host)
{
    CommandPanel& items = host.Commands();
    THmPage* page = OpenPage(host);
    const bool pages = host.View().EditMode() == kes::Editing::Pages && !host.PageEd()->Pages().empty() && page;
    for (const char* n : {"MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmPgPageWriteSet"})
        EnableReady(host, n, pages);
    items.SetItemVisible("MmHide", !host.Doc().EnableUpDown);
    if (page)
        page->PgSetMenuChecks();
    // A parameter register changes the pages itself.
    if (host.Doc().ParaDataSetDefined())
        items.SetItemEnabled("MmPgJump", false);
}

void MmGlobalSetClick(PageHost& host)
{
    CommandPanel& items = host.Commands();
    const ProjectState& s = host.Doc();
    const bool edit = host.View().EditMode() == kes::Editing::Pages;
    for (const char* n : {"MmSysPgChgSet", "MmSysFunKeySet", "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet",
                          "MmClock", "MmParaset"})
        EnableReady(host, n, edit);
    const bool anyKey =
        std::any_of(s.SysFunKeyUsed.begin(), s.SysFunKeyUsed.end(), [](std::uint8_t u) { return u != 0; });
    const std::pair<const char*, bool> checks[] = {
        {"MmSysFunKeySet", anyKey},
        {"MmClock", s.SysClockWrite.Ref.DevAddrCode != -1},
        {"MmSysPgChgSet", !s.SysPgJumps.empty()},
        {"MmSysBuzzerSet", s.SysBuzzer.Ref.DevAddrCode != -1},
        {"MmSysLedSet", s.SysAlarmLamp.Ref.DevAddrCode != -1},
        {"MmParaset", s.ParaDataSetDefined()},
        {"MmSysPowerOnSet", s.PowerOnMacro.Ref.DevAddrCode != -1},
    };
    for (const auto& [item, on] : checks)
        items.SetItemChecked(item, on);
    items.SetItemVisible("MmClock", s.HasRtc);
    if (edit && s.ParaDataSetDefined())
        items.SetItemEnabled("MmSysPgChgSet", false);
}

void MmEnableUDClick(PageHost& host)
{
    const ProjectDoc& doc = host.Doc();
    // Every stored page is rewritten with the page at work: every open window goes into its
    // record first, and nothing changes while one can not be stored (the window named).
    if (!doc.TakeOpenEdits()) {
        ShowStateChecks(host.Commands(), doc, host.View());
        return;
    }
    THmPage* page = OpenPage(host);
    if (!doc.EnableUpDown) {
        const QString ask = Msg(kMsgRedefineUpDown) + QLatin1Char('\n') + Msg(kMsgContinue);
        if (ShowMessage(host.Ask(), ask, Buttons::YesNo) != Answer::Yes) {
            ShowStateChecks(host.Commands(), doc, host.View());
            return;
        }
    }
    host.Ops().SetEnableUpDown(!doc.EnableUpDown, DataOf(page));
    host.PageEd()->ReloadOpenPages(PageEditor::Rewritten::Objects, page);
    ShowStateChecks(host.Commands(), doc, host.View());
}

} // namespace kes
