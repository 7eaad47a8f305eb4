// The page window's part of the main window's command state: what the page at work offers,
// its popup menu, the tool panel for its selection, its history and the clipboard. Made by the
// main window's command state after every change and command; it only reads the page.
#include "app/editor/thmpage.h"

#include "app/editor/editclip.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pageeditor.h"
#include "app/editor/pagehost.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <initializer_list>

namespace {

// The main window's tool bars that edit objects on a page.
const char* const kEditToolBars[] = {"ObjToolBar", "GeomToolBar", "PosTooBar", "PostSetToolBar"};

// What a page at work offers that a screen may have taken away: the page picture and the
// upload too.
const char* const kPageItems[] = {"MmSave",        "MmPgDataSave", "TbSave",      "MmPrint",    "TbPrint",
                                  "MmSaveAs",      "MmClosePrj",   "MmPgRatio",   "MmPt",       "MmEdit",
                                  "MmCompile",     "MmTranslate",  "TbTranslate", "MmHMIProto", "MmWin",
                                  "MmBuzzerSet",   "MmLedSet",     "MmView",      "TbViewPg",   "MmPgImageCopy",
                                  "MmImageToFile", "MmComRead",    "TbComRead"};

} // namespace

void THmPage::TakeCurrentObj()
{
    // The one selected object is the one the commands and the inspector act on.
    Data().CurObj = Data().SelList.size() == 1 ? Data().SelList.front() : nullptr;
}

void THmPage::ShowCommandState() const
{
    ++stateRefreshes_;
    kes::CommandPanel& k = Cmds();
    const kes::PageData& d = Data();
    const bool pages = host_.View().EditMode() == kes::Editing::Pages;

    // The page at work: its zoom, and what a page offers.
    host_.ShowZoomState(d.Zoom);
    for (const char* n : kPageItems)
        k.SetItemEnabled(n, true);
    for (const char* n : kes::kPageSettingItems)
        k.SetItemEnabled(n, true);
    if (pages) {
        for (const char* n : {"TbAddPg", "MmEle", "MmPageSet"})
            k.SetItemEnabled(n, true);
        for (const char* bar : kEditToolBars)
            k.SetItemEnabled(bar, true);
        host_.EnableObjToolBar(true);
        for (const char* holder : {"GeomToolBar", "MmEle_menu"})
            if (const QWidget* w = k.ToolWidget(holder))
                for (const QAction* a : w->actions())
                    if (!a->isSeparator())
                        k.SetActionEnabled(*a, true);
    }
    const int at = editor_.IndexOfPageForm(this);
    k.SetItemEnabled("TbNextPg", at < static_cast<int>(editor_.Pages().size()) - 1);
    k.SetItemEnabled("TbPrePg", at > 0);
    Pop("ChkHideSet")->setVisible(!host_.Doc().EnableUpDown);
    PgSetMenuChecks();

    // The selection.
    ShowSelectionStatus();
    using kes::PopRule;
    // A popup rule and the main window's items that follow it.
    const auto both = [&](PopRule pop, std::initializer_list<const char*> main, bool enable) {
        SetPopRule(pop, enable);
        for (const char* n : main)
            k.SetItemEnabled(n, enable);
    };
    const bool any = !d.SelList.empty();
    const bool one = d.SelList.size() == 1;
    SetPopRule(PopRule::Objects, !d.ObjList.empty());
    SetPopRule(PopRule::ChangeConds, !host_.Doc().ParaDataSetDefined());
    k.SetItemVisible("MmCopyAll", true);
    k.SetItemVisible("MmPasteAll", true);
    // A whole page is copied only with nothing selected.
    SetPopRule(PopRule::CopyPage, !any);
    k.SetItemEnabled("MmCopyAll", !any && !editor_.Pages().empty());
    both(PopRule::Selection, {"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy"}, any && pages);
    for (const char* n : {"TbStepUp", "TbStepDown", "TbStepLeft", "TbStepRight"})
        k.SetItemEnabled(n, any && pages);
    if (any && pages)
        k.SetItemEnabled("PostSetToolBar", true);
    for (const char* n : {"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"})
        k.SetItemEnabled(n, d.SelList.size() >= 2);
    both(PopRule::OneSelected, {"MmMultiCopy", "MmMoveUp", "MmMovDn", "MmMovTop", "MmMovbutton"}, one && pages);
    ObjToolbarRefresh(one ? d.SelList.front() : nullptr);

    // The clipboard: objects, or a whole page onto a page with nothing selected.
    const bool pageActive = editor_.Current() != nullptr && !editor_.Pages().empty();
    const bool objects = pageActive && kes::ClipboardHas(host_.ClipFmtObjects());
    both(PopRule::Paste, {"TbPaste", "MmPaste"}, objects);
    both(PopRule::PastePage, {"MmPasteAll"}, !objects && pageActive && !any && kes::ClipboardHas(host_.ClipFmtPage()));

    ShowUndoState(true);
    k.SetItemEnabled("TbComRead", true);
    k.SetItemEnabled("TbComWrt", true);
}
