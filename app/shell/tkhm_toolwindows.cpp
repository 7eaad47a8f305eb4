// The main window's two tool windows, the page tree and the object inspector: made by the
// layout (ShowPageTree, ShowObjInspector) and by their View menu items, kept in the side panel
// PanelTreeView while they are docked, tool windows over the main window while they float, and
// their sections of Loc.ini ("TreeViewPage", "ObjInspector") written when the user closes them.
#include "app/editor/pageeditor.h"
#include "app/inspector/tdlgprop.h"
#include "app/projectui/tfrmmsgshow.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/tframetreeview.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_hosts.h"
#include "platform/inifile.h"

#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

namespace {

const char* const kInspectorSection = "ObjInspector";
const char* const kTreeSection = "TreeViewPage";

} // namespace

QWidget* TKhm::MakeObjInspector()
{
    if (!lxType_)
        return nullptr;
    auto* d = new TDlgProp(this, Ask(), *lxType_);
    d->SetSource(&pageEd_->InspectorSource());
    ops_.Listen(*d);
    d->WriteLayout = [this](TDlgProp& w) { WriteClosedToolWindow(w, kInspectorSection); };
    // Docked below what the side panel holds.
    d->DockIntoPanel = [this, d](kes::PanelToolWindow::DockAsk) { DockToolWindow(*d, false); };
    d->Undock = [this, d] { FloatToolWindow(*d); };
    d->Destroying = [this, going = GoingFlag()](TDlgProp& w) {
        // Also run while the main window itself is being destroyed: then there is nothing to do.
        if (*going)
            return;
        ops_.Unlisten(w);
        view_.ObjInspectorOn = false;
        ShowStateChecks();
        ToolWindowGoing(w);
    };
    return d;
}

QWidget* TKhm::MakePageTree()
{
    auto* tree = new TFrameTreeView(this, *pageHost_);
    ops_.Listen(*tree);
    tree->WriteLayout = [this](TFrameTreeView& w) { WriteClosedToolWindow(w, kTreeSection); };
    tree->Destroying = [this, going = GoingFlag()](TFrameTreeView& w) {
        // Also run while the main window itself is being destroyed: then there is nothing to do.
        if (*going)
            return;
        ops_.Unlisten(w);
        // Nothing reaches the tree while it goes.
        if (pageTreeWin_ == &w)
            pageTreeWin_ = nullptr;
        view_.PageTreeOn = false;
        ShowStateChecks();
        ToolWindowGoing(w);
    };
    // A maximise request docks it at the top of the side panel, a move to the left edge below
    // what the panel holds.
    tree->DockIntoPanel = [this, tree](kes::PanelToolWindow::DockAsk why) {
        DockToolWindow(*tree, why == kes::PanelToolWindow::DockAsk::Maximised);
    };
    tree->Undock = [this, tree] { FloatToolWindow(*tree); };
    // A page window becoming the current page (opened, added, stepped to) is told as a change of
    // the selection, which the tree follows (TFrameTreeView::DocChanged).
    tree->RefreshPageTree();
    return tree;
}

TDlgProp* TKhm::Inspector() const { return dynamic_cast<TDlgProp*>(inspectorWin_.data()); }

void TKhm::TakeInspectorEdit()
{
    if (TDlgProp* inspector = Inspector(); inspector && view_.ObjInspectorOn && inspector->ShownObj())
        inspector->TakeTyped();
}

void TKhm::ShowObjInspector(kes::TIniFile& ini)
{
    ShowToolWindow(ini, view_.ObjInspectorOn, kInspectorSection, inspectorWin_,
                   [this] { return CreateObjInspector(); });
    TDlgProp* d = Inspector();
    if (!d)
        return;
    if (d->isWindow()) {
        d->FormShow();
        return;
    }
    layout()->activate();
    d->Docked(false);
}

void TKhm::MmObjInspectorClick()
{
    view_.ObjInspectorOn = !view_.ObjInspectorOn;
    ShowStateChecks();
    // Shown as the layout has it; closed, its own section written, the file's others as they are.
    kes::TIniFile ini = view_.ObjInspectorOn ? LayoutFile() : kes::TIniFile(LocIniPath());
    if (view_.ObjInspectorOn) {
        ShowObjInspector(ini);
        return;
    }
    if (inspectorWin_) {
        WriteDockState(ini, inspectorWin_, kInspectorSection, panelTreeViewHost_);
        ini.WriteBool(kInspectorSection, "Visible", false);
        delete inspectorWin_.data();
        inspectorWin_ = nullptr;
    }
    if (panelTreeViewHost_->count() == 0)
        panelTreeView_->hide();
    UpdateLayoutFile(ini);
}

TFrameTreeView* TKhm::PageTree() const { return dynamic_cast<TFrameTreeView*>(pageTreeWin_.data()); }

void TKhm::RefreshPageTree()
{
    if (TFrameTreeView* tree = PageTree())
        tree->RefreshPageTree();
}

void TKhm::MmTreeViewClick()
{
    // The item is checked while the window exists.
    view_.PageTreeOn = !pageTreeWin_;
    ShowStateChecks();
    kes::TIniFile ini = view_.PageTreeOn ? LayoutFile() : kes::TIniFile(LocIniPath());
    if (view_.PageTreeOn) {
        // Shown for the first time: docked in the side panel.
        if (!ini.ValueExists(kTreeSection, "Location"))
            ini.WriteBool(kTreeSection, "Location", false);
        ShowPageTree(ini);
        RefreshPageTree();
        return;
    }
    if (pageTreeWin_) {
        WriteDockState(ini, pageTreeWin_, kTreeSection, panelTreeViewHost_);
        ini.WriteBool(kTreeSection, "Visible", false);
        delete pageTreeWin_.data();
        pageTreeWin_ = nullptr;
    }
    if (panelTreeViewHost_->count() == 0)
        panelTreeView_->hide();
    UpdateLayoutFile(ini);
}

void TKhm::UseObjInspector(QWidget* window)
{
    inspectorWin_ = window;
    // An inspector follows the selection as the window's own does.
    if (auto* d = dynamic_cast<TDlgProp*>(window)) {
        d->SetSource(&pageEd_->InspectorSource());
        ops_.Listen(*d);
        d->Destroying = [this, going = GoingFlag()](TDlgProp& w) {
            if (!*going)
                ops_.Unlisten(w);
        };
    }
}

void TKhm::ShowCheckResult(const kes::CheckResult& check)
{
    if (TFrmMsgShow* win = kes::ShowCheckResult(this, ctBarErr_, doc_, *pageEd_, check))
        checkResultWin_ = win;
}

namespace kes {

QWidget* MainShellWindows::CreatePageTree() { return khm_.MakePageTree(); }

QWidget* MainShellWindows::CreateObjInspector() { return khm_.MakeObjInspector(); }

} // namespace kes
