#include "app/print/printcommands.h"

#include "app/print/tprnset.h"
#include "app/print/tshowpagepropdlg.h"
#include "app/project/projectdoc.h"
#include "app/ui/prompt.h"

namespace kes {
namespace {

constexpr int kPrintPages = 3;
constexpr int kPrintStartScreen = 1;

void RunPrnSet(ReportContext& ctx, int source, QWidget* owner)
{
    TPrnSet dlg(ctx, owner);
    dlg.PrintSource = source;
    ExecModal(ctx.Ask, &dlg);
}

} // namespace

void MmPrintmmPgClick(ReportContext& ctx, QWidget* owner)
{
    const ProjectDoc& doc = ctx.Doc;
    doc.TakePendingEdit();
    if (doc.EditMode() == kes::Editing::Pages) {
        if (doc.Modified)
            doc.StoreActivePage();
        RunPrnSet(ctx, kPrintPages, owner);
    } else if (doc.EditMode() == kes::Editing::StartScreen) {
        if (doc.Modified)
            doc.StoreStartScreen();
        RunPrnSet(ctx, kPrintStartScreen, owner);
    }
}

void MmPrintStartPgClick(ReportContext& ctx, QWidget* owner)
{
    ctx.Doc.TakePendingEdit();
    if (ctx.Doc.Modified)
        ctx.Doc.StoreStartScreen();
    RunPrnSet(ctx, kPrintStartScreen, owner);
}

void MmPgDataSaveClick(ReportContext& ctx, QWidget* owner)
{
    ctx.Doc.TakePendingEdit();
    ctx.Doc.StoreActivePage();
    // The start-up screen's rows are its open window's, whatever is being edited: the window
    // stays open, unstored, while the pages are edited.
    ctx.Doc.StoreStartScreen();
    TShowPagePropDlg dlg(ctx, owner);
    ExecModal(ctx.Ask, &dlg);
}

} // namespace kes
