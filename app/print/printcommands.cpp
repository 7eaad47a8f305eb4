/*
 * Runs the print and object-table commands. Each one first stores every open edit, and stops there
 * when the edits can not be stored. The print commands then open TPrnSet with a print source: 3
 * for the pages, 1 for the start-up screen.
 */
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
    if (!doc.TakeOpenEdits())
        return;
    if (doc.EditMode() == kes::Editing::Pages)
        RunPrnSet(ctx, kPrintPages, owner);
    else if (doc.EditMode() == kes::Editing::StartScreen)
        RunPrnSet(ctx, kPrintStartScreen, owner);
}

void MmPrintStartPgClick(ReportContext& ctx, QWidget* owner)
{
    if (!ctx.Doc.TakeOpenEdits())
        return;
    RunPrnSet(ctx, kPrintStartScreen, owner);
}

void MmPgDataSaveClick(ReportContext& ctx, QWidget* owner)
{
    if (!ctx.Doc.TakeOpenEdits())
        return;
    // The object-table window opens modally through the context's prompt.
    TShowPagePropDlg dlg(ctx, owner);
    ExecModal(ctx.Ask, &dlg);
}

} // namespace kes
