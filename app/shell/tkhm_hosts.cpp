// The main window as the host of its page windows (the page editor's questions answered from
// the window's project, new-project form, menus and tool bars) and of the project document.
#include "app/shell/tkhm_hosts.h"

#include "app/comm/linkport.h"
#include "app/commui/tcomprogbar.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/projectui/tfrmmsgshow.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/formatcommands.h"
#include "app/shell/tkhm.h"
#include "app/shell/tkhm_comm.h"
#include "app/ui/fileopener.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"

namespace kes {

// MainPageHost answers the page editor by forwarding each question to the main window it holds by
// reference, so the window must outlive the host; these three hand out the window's own project,
// operations and view state.
const ProjectDoc& MainPageHost::Doc() { return khm_.Doc(); }
DocOps& MainPageHost::Ops() { return khm_.Ops(); }
const ViewState& MainPageHost::View() { return khm_.View(); }

void MainPageHost::SetEditMode(Editing mode) { khm_.SetEditMode(mode); }

// Null when the window has no model object; the link code in this document tests LxType() before
// each use.
LxTypeCore* MainPageHost::Model() const { return khm_.LxType(); }

// The window itself is the command panel, so commands reach the same object as the menus.
CommandPanel& MainPageHost::Commands() { return khm_; }

const FormRunner& MainPageHost::Forms() const { return khm_.Forms(); }

QWidget* MainPageHost::Window() { return &khm_; }
Prompt& MainPageHost::Ask() { return khm_.Ask(); }

// New objects take the face as the window names it, not the family that draws it here.
QFont MainPageHost::MainFont() const { return QFont(AnsiToQString(khm_.WindowFace()), khm_.font().pointSize()); }

// A new context is built on every call; its hint and caption callbacks hold a QPointer to the
// window, so a dialog that keeps the context gets empty strings once the window is gone.
DialogContext MainPageHost::DialogContextFor(PageData* page) { return MainDialogContext(khm_, page); }

// The same string MainDialogContext hands to dialogs, so a folder changed through either is seen
// by both.
std::string* MainPageHost::PictureFolder() { return &khm_.BmpDlg().InitialDir; }

bool MainPageHost::LinkBusy() const
{
    // Before the link is installed there is no progress window, so a page counts as free.
    const TComProgBar* progress = khm_.Link() ? khm_.Link()->ProgressWindow() : nullptr;
    // The progress window is held in a guarded pointer and set to null by the close step, so a
    // closed or deleted window reads as not busy.
    return progress && progress->isVisible();
}

QWidget* MainPageHost::StartScreenWindow() const { return khm_.StartScreenWin(); }

PageEditor* MainPageHost::PageEd() const { return khm_.PageEd(); }

// Null when the window has no screens editor yet.
TImagePage* MainPageHost::StartScreenEditor() const { return khm_.Screens() ? khm_.Screens()->FirstPage() : nullptr; }

TDlgProp* MainPageHost::Inspector() const { return khm_.Inspector(); }

void MainPageHost::PointerTool() { khm_.tbPointToClick(); }

void MainPageHost::EnableObjToolBar(bool enable) { khm_.EnableObjToolBar(enable); }

void MainPageHost::SetObjEditTools(bool enable) { khm_.SetObjEditTools(enable); }

void MainPageHost::ShowToolsForObj(const TLxObj* obj) { khm_.ShowToolsForObj(obj); }

int MainPageHost::LineWidth() const { return khm_.LineWidth(); }

TPenStyle MainPageHost::LinePattern() const { return khm_.LinePattern(); }

TextOrPicture MainPageHost::ChosenTextOrPicture() const { return khm_.ChosenTextOrPicture(); }

void MainPageHost::TakeTextOrPicture(TextOrPicture tool) { khm_.TakeTextOrPicture(tool); }

void MainPageHost::TakeLineStyle(int width, TPenStyle pattern) { khm_.TakeLineStyle(width, pattern); }

void MainPageHost::ShowZoomState(int zoom) { khm_.ShowZoomState(zoom); }

void MainPageHost::SetStatusText(int panel, const QString& text) { khm_.SetStatusText(panel, text); }

void MainPageHost::SaveLayout() { khm_.SaveLayout(); }

void MainPageHost::LoadLayout() { khm_.LoadLayout(); }

// Both clicks hand the host itself to the shared command functions, which then work through these
// same forwards.
void MainPageHost::HideClick() { MmHideClick(*this); }

void MainPageHost::PageNumWriteClick() { MmPgPageWriteSetClick(*this); }

// Inserted, deleted, moved and retitled pages show in the tree.

MainProjectHost::MainProjectHost(TKhm& khm)
    : ProjectCommandsHost(khm.Doc(), khm.Ops(), khm.View(), khm.OpenDlg(), khm.SaveDlg(), khm.Ask()), khm_(khm)
{}

LxTypeCore* MainProjectHost::Model() const { return khm_.LxType(); }

CommandPanel& MainProjectHost::Commands() { return khm_; }

PageWindows& MainProjectHost::Pages() { return *khm_.PageEd(); }

QWidget* MainProjectHost::Window() { return &khm_; }

FileOpener& MainProjectHost::Opener() { return khm_.FileOpen(); }

void MainProjectHost::CloseProject() { khm_.CloseProject(); }

bool MainProjectHost::CloseProjectQuery() { return khm_.CloseProjectQuery(); }

void MainProjectHost::LoadLayout() { khm_.LoadLayout(); }

void MainProjectHost::StartAutoSave() { khm_.StartAutoSave(); }

void MainProjectHost::AddRecentFile(const std::string& path) { khm_.AddRecentFile(path); }

void MainProjectHost::RefreshRecentFileItems() { khm_.RefreshRecentFileItems(); }

void MainProjectHost::SetEditMode(Editing mode) { khm_.SetEditMode(mode); }

void MainProjectHost::MmAddPgClick() { khm_.MmAddPgClick(); }

void MainProjectHost::MmClosePrjClick() { khm_.MmClosePrjClick(); }

// The status and tools follow the opened project's model first; the serial port list is filled
// last, with the given number as the one to show.
void MainProjectHost::ShowOpenedProject(int portNumber)
{
    khm_.ShowModelStatus();
    khm_.ApplyModelTools();
    khm_.ShowStateChecks();
    khm_.EnumSerialPorts(portNumber);
}

std::uint8_t MainProjectHost::PortNumber() const { return static_cast<std::uint8_t>(khm_.Link()->PortNumber()); }

std::uint32_t MainProjectHost::Baud() const
{
    // Zero when the link has not been installed yet.
    return khm_.Link() ? static_cast<std::uint32_t>(khm_.Link()->Port().Settings().baud) : 0;
}

bool MainProjectHost::StoreKeySettings() { return khm_.StoreKeySettings(); }

void MainProjectHost::ShowKeySettings() { khm_.ShowKeySettings(); }

void MainProjectHost::ShowCheckResult(const CheckResult& check) { khm_.ShowCheckResult(check); }

bool MainDocHost::StoreActivePage() { return khm_.PageEd()->StoreCurrentPage(); }

bool MainDocHost::StoreStartScreen() { return khm_.Screens()->StoreStartScreen(); }

bool MainDocHost::StoreOpenWindows(StoreTelling telling)
{
    // Each is tried, so that every window that can not be stored is named.
    const bool pages = khm_.PageEd()->StoreOpenPages(telling);
    const bool screens = khm_.Screens()->StoreOpenScreens(telling);
    // True only when both kinds of window were stored; both calls have already run, so a failure
    // in the pages still lets the screens be stored and named.
    return pages && screens;
}

// The inspector's edit in progress goes into its object before anything reads the document.
void MainDocHost::TakePendingEdit() { khm_.TakeInspectorEdit(); }

// Qualified because the member of the same name hides the free function that takes the prompt.
void MainDocHost::ShowMsg(int n) { kes::ShowMsg(khm_.Ask(), n); }

Editing MainDocHost::EditMode() const { return khm_.View().EditMode(); }

// The mode is set on the window, so its menus and tools follow the change as for a user's choice.
void MainDocHost::SetEditMode(Editing m) { khm_.SetEditMode(m); }

} // namespace kes
