/*
 * Maps each object kind to the function that runs its settings dialog and to what follows closing
 * it, and opens the dialog of an object. OpenObjDialog turns the object's type code into a kind
 * and asks the context for the dialog (a test's finder, else this table). It runs the dialog, then
 * does the kind's step after closing, and that step is always read from this table.
 * InstallDialogCommands ties the user level menu command to its dialog, with a fresh context for
 * each click.
 */
#include "app/dialogs/objdialogs.h"

#include "app/dialogs/tbmpset.h"
#include "app/dialogs/tbtnset.h"
#include "app/dialogs/tcurveset.h"
#include "app/dialogs/tdevstaset.h"
#include "app/dialogs/tfrmuserlevel.h"
#include "app/dialogs/tmeterset.h"
#include "app/dialogs/tmetrolset.h"
#include "app/dialogs/tmsgset.h"
#include "app/dialogs/tprogbarset.h"
#include "app/dialogs/trtcset.h"
#include "app/dialogs/tscaleset.h"
#include "app/dialogs/ttxtedit.h"
#include "app/dialogs/tvalstaset.h"
#include "app/dialogs/tvalstget.h"
#include "app/dialogs/tvrgset.h"
#include "app/project/pagedata.h"
#include "app/ui/commandpanel.h"
#include "objects/lxstatebmp.h"
#include "objects/tcirmeter.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxbtn.h"
#include "objects/tlxcurve.h"
#include "objects/tlxdevbmp.h"
#include "objects/tlxgetval.h"
#include "objects/tlxval.h"
#include "objects/tmetrol.h"
#include "objects/tmsgtxt.h"
#include "objects/tprogbar.h"
#include "objects/trectmeter.h"
#include "objects/trtc.h"
#include "objects/tscale.h"
#include "objects/tsttxt.h"
#include "objects/tvrgbmp.h"

namespace kes {
namespace {

using A = AfterDialog;

// kind, dialog, after closing
constexpr ObjDialogEntry kDialogs[] = {
    {ObjKind::StTxt, OpenAs<TStTxt, RunTxtEdit>, A::Nothing},
    {ObjKind::LxVal, OpenAs<TLxVal, RunValStaSet>, A::Nothing},
    {ObjKind::LxDevBmp, OpenAs<TLxDevBmp, RunDevStaSet>, A::RefreshTools},
    {ObjKind::VrgBmp, OpenAs<TVrgBmp, RunVrgSet>, A::Nothing},
    {ObjKind::StBmp, nullptr, A::Nothing},
    {ObjKind::ActBmp, OpenAs<TStateBmpObj, RunBmpSet>, A::Nothing},
    {ObjKind::Scale, OpenAs<TScale, RunScaleSet>, A::Nothing},
    {ObjKind::ProgBar, OpenAs<TProgBar, RunProgBarSet>, A::Nothing},
    {ObjKind::CirMeter, OpenAs<TCirMeter, RunMeterSet>, A::Nothing},
    {ObjKind::RectMeter, OpenAs<TRectMeter, RunMeterSet>, A::Nothing},
    {ObjKind::LxPage, nullptr, A::Nothing},
    {ObjKind::MsgTxt, OpenAs<TMsgTxt, RunMsgSet>, A::Nothing},
    {ObjKind::LxBtn, OpenAs<TLxBtn, RunBtnSet>, A::RepaintPicture},
    {ObjKind::LxCurve, OpenAs<TLxCurve, RunCurveSet>, A::Nothing},
    {ObjKind::LxXyCurve, OpenAs<TLxXyCurve, RunXyCurveSet>, A::Nothing},
    {ObjKind::Rtc, OpenAs<TRtc, RunRtcSet>, A::Nothing},
    {ObjKind::Geom, nullptr, A::Nothing},
    {ObjKind::Light, OpenAs<TStateBmpObj, RunBmpSet>, A::RepaintPicture},
    {ObjKind::Metrol, OpenAs<TMetrol, RunMetrolSet>, A::Nothing},
    {ObjKind::LxGetVal, OpenAs<TLxGetVal, RunValStGet>, A::Nothing},
    {ObjKind::LxAdvDevBmp, OpenAs<TLxAdvDevBmp, RunAdvDevStaSet>, A::RefreshTools},
};
// CoversEveryKind checks the table while compiling, and a table it rejects does not build. StBmp,
// LxPage and Geom have no dialog. ActBmp and Light share one run function, as do CirMeter and
// RectMeter, but the two picture kinds differ only in what follows.
static_assert(CoversEveryKind(kDialogs));

} // namespace

const ObjDialogEntry& ObjDialogOf(ObjKind kind) { return EntryOf(kDialogs, kind); }

ObjDialog KindObjDialog(ObjKind kind)
{
    // A null Open becomes an empty function, which callers test before calling it.
    if (const ObjDialogFn open = ObjDialogOf(kind).Open)
        return open;
    return {};
}

ObjDialog FindObjDialog(const DialogContext& ctx, ObjKind kind)
{
    // A finder in the context answers alone; the table is not asked beside it.
    return ctx.Dialogs ? ctx.Dialogs->Find(kind) : KindObjDialog(kind);
}

bool OpenObjDialog(DialogContext& ctx, TLxObj& obj, QWidget* owner)
{
    const std::optional<ObjKind> kind = KindOfCode(obj.ObjType);
    // A type code of no known kind opens nothing and returns false.
    if (!kind)
        return false;
    const ObjDialog dialog = FindObjDialog(ctx, *kind);
    if (!dialog)
        return false;
    // OpenAs returns false, just as a cancel does, when obj is not of the entry's class.
    const bool stored = dialog(ctx, obj, owner, ctx.ToolHintOf(*kind));
    // The step after closing runs whether or not the dialog stored anything.
    switch (ObjDialogOf(*kind).After) {
    case AfterDialog::RepaintPicture:
        obj.BmpRePaint();
        break;
    case AfterDialog::RefreshTools:
        // A context without this hook skips the refresh.
        if (ctx.ObjToolbarRefresh)
            ctx.ObjToolbarRefresh(obj);
        break;
    case AfterDialog::Nothing:
        break;
    }
    return stored;
}

void InstallDialogCommands(CommandPanel& commands, QWidget* owner, std::function<DialogContext()> context)
{
    commands.Wire("MmUserLevel", [owner, context = std::move(context)] {
        // The context is built at each click, so the dialog sees the page and the project as they
        // are at that moment.
        DialogContext ctx = context();
        MmUserLevelClick(ctx, owner);
    });
}

} // namespace kes
