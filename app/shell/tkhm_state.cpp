// The enabled, visible and checked state of the main window's commands, recomputed from the
// project state after every change of it, and the window's show and language handling.
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/editor/thmpage.h"
#include "app/editor/timagepage.h"
#include "app/shell/tkhm.h"

#include "app/shell/statechecks.h"
#include "app/shell/tframetreeview.h"

#include "app/inspector/tdlgprop.h"
#include "app/shell/lxeini.h"
#include "app/shell/taboutbox.h"
#include "app/ui/msgtable.h"
#include "app/ui/objtools.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "platform/codepage.h"
#include "platform/inifile.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include <algorithm>
#include <tuple>

void TKhm::ShowStateChecks() { kes::ShowStateChecks(*this, doc_, view_); }

void TKhm::TakeViewSwitches(const kes::ViewState& switches)
{
    view_.GridDotsOn = switches.GridDotsOn;
    view_.PageTreeOn = switches.PageTreeOn;
    view_.ObjInspectorOn = switches.ObjInspectorOn;
}

void TKhm::DocChanged(kes::DocChanges what)
{
    using kes::DocChange;
    if (*going_)
        return;
    // Whatever changed, the command state is made anew: once a change.
    FormActivate();
    if (modelStatusShown_ && what.HasAny(DocChange::Models | DocChange::Language))
        ShowModelStatus();
}

bool TKhm::EditBarsHiddenByMode() const
{
    return view_.EditMode() == kes::Editing::UserMenu || doc_.PgDataList.empty();
}

void TKhm::SetMainToolsEnabled()
{
    for (const QAction* a : editToolBar_->actions())
        if (!a->objectName().isEmpty())
            SetActionEnabled(*a, false);
    SetItemsEnabled({"TbNew", "TbOpen", "TbSave", "TbComWrt", "TbComRead", "MmComWrt", "MmComRead", "MmHMIProto"},
                    true);
    SetItemsEnabled({"MmMenuSet", "MmUserStart", "MmUserMenu"}, false);
    SetItemsEnabled({"MmSave", "MmSaveAs"}, true);
    SetItemEnabled("MmEdit", false);
    SetItemEnabled("MmClosePrj", true);
}

void TKhm::MmToolClick()
{
    if (doc_.IsKeypadType())
        SetMainToolsEnabled();
}

void TKhm::SetObjEditTools(bool enable)
{
    SetItemsEnabled({"TbLeftSide", "TbHMid", "TbRightSide", "TbTopSide", "TbVMid", "TbBottomSide", "TbMemo_Lab",
                     "TbMemo", "TbMemo_UD", "TbText", "TbBmp", "TbBmpRead", "TbFontType"},
                    enable);
}

void TKhm::ApplyModelTools()
{
    switch (doc_.PanelModelIndex) {
    case 2:
        for (const char* n : {"MmMeter", "TbCurves", "TbXyCurve", "MmCurve", "MmXY", "MmInputVal", "MmActBmp",
                              "TbInputVal", "TbActBmp"})
            SetItemVisible(n, false);
        SetItemVisible("MmPLCRangeSet", true);
        break;
    case 1:
        for (const char* n : {"TbCirMeter", "MmMeter", "TbCurves", "TbXyCurve", "MmCurve", "MmXY", "MmPLCRangeSet"})
            SetItemVisible(n, false);
        break;
    default:
        SetItemVisible("MmPLCRangeSet", false);
        for (const char* n : {"TbCirMeter", "MmMeter", "TbCurves", "TbXyCurve", "MmCurve", "MmXY"})
            SetItemVisible(n, true);
        break;
    }
    // The second panel model draws the bit picture of a word with the bit tool and item.
    const kes::ObjKind bit = doc_.PanelModelIndex == 2 ? kes::ObjKind::LxAdvDevBmp : kes::ObjKind::LxDevBmp;
    for (const char* n : {kes::ObjToolOf(bit).ToolButton, kes::ObjToolOf(bit).MenuItem})
        Action(n)->setProperty("Tag", kes::KindCode(bit));
    SetItemVisible("TbBit", doc_.BitObjAllowed());
}

void TKhm::FormShow()
{
    // Every form of the program that is open takes the language in force.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kes::IsForm(w) && w != this && w->isVisible())
            TranslateForm(w, doc_.LangIndex);
    TranslateForm(this, doc_.LangIndex);
    // The project's copy of the messages follows every load of the table for this window.
    ops_.SetLanguage(doc_.LangIndex, kes::MessagesInCodePage(), kes::MsgAnsi(kes::kMsgProductName) + " - ");
    kes::TIniFile ini = LayoutFile();
    if (view_.PageTreeOn)
        ShowPageTree(ini);
    if (view_.ObjInspectorOn) {
        // Closing the window turns the switch off: it is the new window's again.
        delete inspectorWin_.data();
        view_.ObjInspectorOn = true;
        ShowStateChecks();
        ShowObjInspector(ini);
    }
    RefreshRecentFileItems();
    for (const char* n : {"MmLangCht", "MmLangChs", "MmLangEng"})
        SetItemChecked(n, Action(n)->property("Tag").toInt() == doc_.LangIndex);
}

void TKhm::RefreshRecentFileItems()
{
    const char* items[kes::kMaxRecentFiles] = {"MmFile1", "MmFile2", "MmFile3", "MmFile4", "MmFile5"};
    static_assert(std::tuple_size_v<decltype(recentCaptions_)> == kes::kMaxRecentFiles);
    for (int i = 0; i < kes::kMaxRecentFiles; ++i) {
        QAction* a = Action(items[i]);
        const bool shown = i < static_cast<int>(doc_.RecentFiles.size());
        SetItemVisible(items[i], shown);
        if (shown) {
            auto& [path, caption] = recentCaptions_[static_cast<std::size_t>(i)];
            if (path != doc_.RecentFiles[static_cast<std::size_t>(i)] || caption.isEmpty()) {
                path = doc_.RecentFiles[static_cast<std::size_t>(i)];
                // The whole path is the caption; "&" would be taken as an accelerator.
                caption = QString::fromStdString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
            }
            // A language switch gives the item its caption from the language file.
            if (a->text() != caption) {
                a->setText(caption);
                a->setData(QString::fromStdString(path));
            }
        }
    }
    SetItemVisible("MmOldFileRec", !doc_.RecentFiles.empty());
}

void TKhm::MmLangChtClick(int langIndex)
{
    if (langIndex == doc_.LangIndex)
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kes::IsForm(w) && w != this)
            TranslateForm(w, langIndex);
    // The page windows translate themselves when they are activated or their popup opens; the
    // start-up screen's title and the popups follow the switch at once.
    for (QMdiSubWindow* sub : findChildren<QMdiSubWindow*>())
        if (sub->widget() && kes::IsForm(sub->widget()))
            TranslateForm(sub->widget(), langIndex);
    TranslateForm(this, langIndex);
    if (view_.ObjInspectorOn && inspectorWin_)
        inspectorWin_->show();
    // The status bar's model panels (TKhm::DocChanged), the inspector's rows, from the new
    // language's property table (TDlgProp::DocChanged), the page tree's caption and roots
    // (TFrameTreeView::DocChanged) and the language's mark follow, before anything is asked in
    // the new language.
    ops_.SetLanguage(langIndex, kes::MessagesInCodePage(), kes::MsgAnsi(kes::kMsgProductName) + " - ");
    ops_.TellNow();
    // The code page of project texts can only change at start: say when it will.
    chosenLanguage_ = langIndex;
    const int next = kes::CodePageFromEnvironment(kes::LangCodePage(langIndex));
    if (next != kes::AnsiCodePage())
        kes::ShowMessage(Ask(), kes::Msg(kes::kMsgCodePageNextStart).arg(next));
}

void TKhm::MmVersionClick()
{
    TAboutBox box(this, doc_.LangIndex, FileOpen(), Ask());
    kes::ExecModal(Ask(), &box);
}
