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

namespace {

void SetAll(TKhm& w, std::initializer_list<const char*> names, bool enable)
{
    for (const char* n : names)
        w.SetItemEnabled(n, enable);
}

} // namespace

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
    // What the main window's items follow: the page list, the mode, the model, the switches.
    if (what.HasAny(DocChange::Pages | DocChange::EditMode | DocChange::Models | DocChange::Settings))
        FormActivate();
    if (modelStatusShown_ && what.HasAny(DocChange::Models | DocChange::Language))
        ShowModelStatus();
}

void TKhm::FormActivate()
{
    ++commandStateRefreshes_;
    ShowStateChecks();
    RefreshPageTree();
    if (view_.EditMode() == kes::Editing::Pages && doc_.IsKeypadType()) {
        SetMainToolsEnabled();
        return;
    }
    const bool pages = !doc_.PgDataList.empty();
    if (pages) {
        SetItemEnabled("Mmfile", true);
        if (view_.EditMode() == kes::Editing::Pages)
            SetItemEnabled("MmEle", true);
        SetAll(*this, {"MmPageSet",  "MmGlobalSet", "MmCom",        "MmSetting", "MmWin",     "MmReadMe",   "MmView",
                       "TbViewPg",   "MmSave",      "MmPgDataSave", "TbSave",    "TbPrint",   "MmSaveAs",   "MmPrint",
                       "MmClosePrj", "MmComWrt",    "TbComWrt",     "MmEdit",    "MmCompile", "TbTranslate"},
               true);
        SetItemEnabled("TbAddPg", view_.EditMode() == kes::Editing::Pages);
        if (view_.EditMode() != kes::Editing::Pages)
            SetItemEnabled("MmEle", false);
        SetAll(*this, {"MmComNum", "MmHMIProto", "MmWinFont"}, true);
    } else {
        SetAll(*this,
               {"MmGlobalSet", "MmView", "TbViewPg", "MmSave", "MmPgDataSave", "TbSave", "TbPrint", "MmSaveAs",
                "MmPrint", "MmClosePrj", "MmComWrt", "TbComWrt", "MmEdit", "MmCompile", "TbTranslate", "TbAddPg"},
               false);
    }
    if (!pageEd_->Pages().empty()) {
        SetItemEnabled("MmPageSize", true);
    } else {
        SetAll(*this,
               {"TbZoomIn",   "TbZoomOut",  "TbPrePg",     "TbNextPg",    "TbUndo",     "TbRedo",     "TbDel",
                "TbCut",      "TbCopy",     "TbPaste",     "TbStepUp",    "TbStepDown", "TbStepLeft", "TbStepRight",
                "TbSideUp",   "TbSideDown", "TbSideLeft",  "TbSideRight", "MmEle",      "MmPageSet",  "MmPageSize",
                "TbFont_Box", "TbFont_Lab", "TbState_Box", "TbState_Lab", "TbState_UD"},
               false);
    }
    if (view_.EditMode() == kes::Editing::Pages && pages) {
        SetAll(*this,
               {"MmSysPgChgSet", "MmUserLevel", "MmPLCSet", "MmFunKeySet", "MmPLCRangeSet", "MmSysFunKeySet",
                "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet", "MmClock", "MmAutoSave", "MmHMIProto",
                "MmModemSet"},
               true);
    } else {
        SetAll(*this, {"MmCompile", "TbTranslate"}, false);
        if (EditBarsHiddenByMode())
            for (QToolBar* bar : {geomToolBar_, objToolBar_, postSetToolBar_, posTooBar_}) {
                if (!bar->isHidden() && std::count(hiddenByMode_.begin(), hiddenByMode_.end(), bar) == 0)
                    hiddenByMode_.push_back(bar);
                bar->hide();
                if (QWidget* host = FloatHost(bar))
                    host->hide();
            }
        SetAll(*this,
               {"MmWin", "MmPgRatio", "MmPt", "MmModemSet", "MmPLCSet", "MmHMIProto", "MmPLCRangeSet", "MmFunKeySet",
                "MmUserLevel", "MmSysPgChgSet", "MmSysFunKeySet", "MmSysBuzzerSet", "MmSysLedSet", "MmSysPowerOnSet",
                "MmClock", "MmAutoSave"},
               false);
    }
    // A screen being edited offers its own commands and tools, whatever the project's are.
    if (view_.EditMode() == kes::Editing::StartScreen || view_.EditMode() == kes::Editing::UserMenu)
        screens_->CommandState();
}

bool TKhm::EditBarsHiddenByMode() const
{
    return view_.EditMode() == kes::Editing::UserMenu || doc_.PgDataList.empty();
}

void TKhm::SetMainToolsEnabled()
{
    for (QAction* a : editToolBar_->actions())
        a->setEnabled(false);
    SetAll(*this, {"TbNew", "TbOpen", "TbSave", "TbComWrt", "TbComRead", "MmComWrt", "MmComRead", "MmHMIProto"}, true);
    SetAll(*this, {"MmMenuSet", "MmUserStart", "MmUserMenu"}, false);
    SetAll(*this, {"MmSave", "MmSaveAs"}, true);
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
    SetAll(*this,
           {"TbLeftSide", "TbHMid", "TbRightSide", "TbTopSide", "TbVMid", "TbBottomSide", "TbMemo_Lab", "TbMemo",
            "TbMemo_UD", "TbText", "TbBmp", "TbBmpRead", "TbFontType"},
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
    kes::TIniFile ini(LocIniPath());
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
        Action(n)->setChecked(Action(n)->property("Tag").toInt() == doc_.LangIndex);
}

void TKhm::RefreshRecentFileItems()
{
    const char* items[kes::kMaxRecentFiles] = {"MmFile1", "MmFile2", "MmFile3", "MmFile4", "MmFile5"};
    for (int i = 0; i < kes::kMaxRecentFiles; ++i) {
        QAction* a = Action(items[i]);
        const bool shown = i < static_cast<int>(doc_.RecentFiles.size());
        a->setVisible(shown);
        if (shown) {
            // The whole path is the caption; "&" would be taken as an accelerator.
            const QString path = QString::fromStdString(doc_.RecentFiles[static_cast<std::size_t>(i)]);
            a->setText(QString(path).replace(QLatin1Char('&'), QLatin1String("&&")));
            a->setData(path);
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
    // The state box lists the selected object's states, which no caption file holds: the
    // translation emptied them, and the object fills them again.
    TEditPage* editing = view_.EditMode() == kes::Editing::Pages ? static_cast<TEditPage*>(pageEd_->Current())
                                                                 : screens_->Editor(view_.EditMode());
    if (editing && editing->Data().SelList.size() == 1)
        editing->ObjToolbarRefresh(editing->Data().SelList.front());
    if (view_.ObjInspectorOn && inspectorWin_)
        inspectorWin_->show();
    // The status bar's model panels follow (TKhm::DocChanged), and the inspector's rows come
    // from the new language's property table (TDlgProp::DocChanged).
    ops_.SetLanguage(langIndex, kes::MessagesInCodePage(), kes::MsgAnsi(kes::kMsgProductName) + " - ");
    for (const char* n : {"MmLangCht", "MmLangChs", "MmLangEng"})
        Action(n)->setChecked(Action(n)->property("Tag").toInt() == doc_.LangIndex);
    // The tree's caption and roots follow the language.
    if (TFrameTreeView* tree = PageTree())
        tree->FormShow();
    RefreshPageTree();
    RefreshRecentFileItems();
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
