/*
 * Copies menu captions into a report context and wires the print and object table commands. Each
 * command calls the context maker when it runs, so it gets a context of its own with the current
 * captions.
 */
#include "app/shell/reportcommands.h"

#include "app/print/printcommands.h"
#include "app/ui/commandpanel.h"
#include "app/ui/msgtable.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"

#include <QAction>

namespace kes {
namespace {

// The item's caption through CaptionText; empty when the panel has no action by that name.
QString CaptionOf(const CommandPanel& items, const char* item)
{
    const QAction* a = items.Action(item);
    return a ? CaptionText(a->text()) : QString();
}

} // namespace

void TakeMenuCaptions(ReportContext& ctx, const CommandPanel& items)
{
    // Printed texts are bytes of the project's code page; the table's are UTF-8.
    ctx.Print.StartScreen = QStringToAnsi(CaptionOf(items, "MmStartPg"));
    ctx.Print.Jumps = QStringToAnsi(CaptionOf(items, "MmPgJump"));
    // These names stay UTF-8, unlike the two printed titles above.
    const auto name = [&items](const char* item) { return CaptionOf(items, item).toStdString(); };
    ObjDataNames& n = ctx.ObjData;
    n.PgJump = name("MmPgJump");
    n.FunKey = name("MmFunKeyEt");
    n.Buzzer = name("MmBuzzerSet");
    n.AlarmLamp = name("MmLedSet");
    n.Hide = name("MmHide");
    n.PgNumWrite = name("MmPgPageWriteSet");
    n.SysPgJump = name("MmSysPgChgSet");
    n.SysFunKey = name("MmSysFunKeySet");
    n.SysBuzzer = name("MmSysBuzzerSet");
    n.SysAlarmLamp = name("MmSysLedSet");
    n.Clock = name("MmClock");
    n.PowerOn = name("MmSysPowerOnSet");
    // The last three come from the message table, not from menu items.
    n.System = Msg(kMsgObjDataSystem).toStdString();
    n.Pages = Msg(kMsgObjDataPages).toStdString();
    n.StartScreen = Msg(kMsgObjDataStartScreen).toStdString();
}

void InstallPrintCommands(CommandPanel& items, QWidget* owner, std::function<ReportContext()> context)
{
    const auto wire = [&items, owner, &context](const char* item, void (*command)(ReportContext&, QWidget*)) {
        // context is copied into each command, because the reference captured above only lives
        // while wiring runs.
        items.Wire(item, [owner, context, command] {
            ReportContext ctx = context();
            command(ctx, owner);
        });
    };
    wire("MmPrintmmPg", MmPrintmmPgClick);
    // The toolbar button runs the same page print as the menu item.
    wire("TbPrint", MmPrintmmPgClick);
    wire("MmPrintStartPg", MmPrintStartPgClick);
    wire("MmPgDataSave", MmPgDataSaveClick);
}

} // namespace kes
