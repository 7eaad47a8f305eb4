// The settings dialogs' and the reports' context in the running program, taken from the main
// window.
#include "app/shell/tkhm_hosts.h"

#include "app/editor/pageeditor.h"
#include "app/editor/thmpage.h"
#include "app/inspector/tdlgprop.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/reportcommands.h"
#include "app/shell/tkhm.h"
#include "app/ui/fileopener.h"
#include "app/ui/objtools.h"
#include "app/ui/translate.h"

#include <QAction>
#include <QPointer>

namespace kes {

DialogContext MainDialogContext(TKhm& k, PageData* page)
{
    DialogContext ctx(k.Ops(), *k.LxType(), k.Ask(), page, &k.BmpDlg().InitialDir);
    ctx.UpDownKeysEnabled = k.Doc().EnableUpDown;
    if (QAction* a = k.Action("MmBtn"))
        ctx.BtnMenuCaption = a->text();
    ctx.Dialogs = k.ObjDialogs();
    // A dialog may keep its context: what it calls later finds the window gone.
    const QPointer<TKhm> win(&k);
    ctx.ToolHint = [win](ObjKind kind) {
        const char* tool = ObjToolOf(kind).ToolButton;
        QAction* a = tool && win ? win->Action(tool) : nullptr;
        return a ? a->toolTip() : QString();
    };
    ctx.MenuCaption = [win](const char* item) {
        QAction* a = win ? win->Action(item) : nullptr;
        return a ? CaptionText(a->text()) : QString();
    };
    return ctx;
}

ReportContext MainReportContext(TKhm& k)
{
    ReportContext ctx(k.Doc(), *k.LxType(), k.Ask());
    ctx.Screen = k.Desktop();
    TakeMenuCaptions(ctx, k);
    ctx.DocDir = k.OpenDlg().InitialDir.empty() ? k.Doc().AppDir : k.OpenDlg().InitialDir;
    ctx.Opener = &k.FileOpen();
    return ctx;
}

} // namespace kes
