#pragma once
// The main window: the MDI frame whose children are the page editor windows. It holds the
// open project (Doc: its project state, the page records, the memory image; the program owns
// it and hands it in) and the window's own state, and carries the menus, the five tool bars,
// the dock panels and the status bar.
#include "app/dialogs/formrunner.h"
#include "app/editor/pagehost.h"
#include "app/model/projectstate.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/projectui/prjhost.h"
#include "app/shell/pageexports.h"
#include "app/shell/shelleditors.h"
#include "app/ui/commandpanel.h"
#include "app/ui/prompt.h"
#include "app/ui/screenfit.h"
#include "app/ui/viewstate.h"
#include "platform/fileio.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;
class TDlgProp;
class TEditPage;
class TFrameTreeView;
class THmPage;
class TLxObj;
class TLxType;

class TKhm;

namespace kes {
struct CommandItems;
class StatusPanel;
class MainDocHost;
class MainFileOpener;
class MainProjectHost;
class MainPageHost;
class PageEditor;
class ScreenEditor;
} // namespace kes

namespace kes {
// Messages of the main window.
constexpr int kMsgSaveProject = 31;        // "Do you want to save Project to " + path + "?"
constexpr int kMsgProductName = 32;        // the caption prefix
constexpr int kMsgSettingsNotSaved = 1050; // Lxe.ini or Loc.ini could not be written; then why
constexpr int kMsgCodePageNextStart = 601; // project texts take code page %1 from the next start
constexpr int kMsgHelpNotShown = 605;      // "The user guide could not be shown:"
// The user guide, below the program folder: the English one, and the one of each language
// (by LangIndex: Traditional Chinese, Simplified Chinese, English).
constexpr const char* kHelpFile = "Help/index.html";
constexpr const char* kHelpFiles[] = {"Help/Cht/index.html", "Help/Chs/index.html", kHelpFile};
inline const char* HelpFileOf(int langIndex)
{
    return langIndex >= 0 && langIndex < 3 ? kHelpFiles[langIndex] : kHelpFile;
}

class FileOpener;
class LinkPort;
class MainCommLink;
class ObjDialogFinder;
class ProjectFiles;
class Prompt;
class ShellWindows;
class TIniFile;
class WidgetPrompt;
struct CheckResult;
struct LxeSettings;
struct StartupOptions;

} // namespace kes

class TKhm : public QMainWindow, public kes::CommandPanel, private kes::DocListener {
    // The window's own message boxes when no prompt was handed in. First of the members, so that
    // it goes after the others (the link, the hosts, the editors), which ask through it.
    std::unique_ptr<kes::WidgetPrompt> ownPrompt_;
    // What the window asks through: before a question or a dialog shows, what the command
    // asking it changed so far is told, so that the window behind it shows what is so.
    class TellingPrompt : public kes::Prompt {
    public:
        TellingPrompt(kes::Prompt& to, TKhm& window) : to_(to), window_(window) {}
        kes::Answer Message(const QString& text, kes::Buttons buttons, kes::MsgKind kind) override;
        int Exec(QDialog* dialog) override;

    private:
        kes::Prompt& to_;
        TKhm& window_;
    };
    kes::Prompt& handed_;
    const kes::ObjDialogFinder* objDialogs_;
    // The real screens, unless the window was handed a screen.
    kes::ScreenArea ownScreen_;
    const kes::ScreenArea& screen_;
    // Read here; changed through ops_ alone.
    const kes::ProjectDoc& doc_;
    // The window's parts change the project through these and listen to them.
    kes::DocOps ops_;
    mutable TellingPrompt ask_{handed_, *this};
    // Before a question: what changed told (TellingPrompt).
    void ShowWhatIsSo();
    kes::ViewState view_;
    kes::FormRunner forms_;

public:
    // doc outlives the window, and so does what options hand it: the prompt, through which the
    // window and its parts ask the user (null: the window's own message boxes), where the
    // object dialogs are found and the screens the window is fitted into.
    TKhm(kes::ProjectDoc& doc, const kes::StartupOptions& options, QWidget* parent = nullptr);
    // The window is being destroyed: its tool windows, going with it, leave it alone. They
    // keep the flag itself, being deleted when nothing of the window but its QWidget is left.
    bool Going() const { return *going_; }
    std::shared_ptr<const bool> GoingFlag() const { return going_; }
    ~TKhm() override;

    // What the window and every part of it ask the user through, handed on to them.
    kes::Prompt& Ask() const { return ask_; }
    // Where the page windows find the object kinds' dialogs; null: the kind table.
    const kes::ObjDialogFinder* ObjDialogs() const { return objDialogs_; }
    // The screens the window and the windows it places are fitted into.
    const kes::ScreenArea& Desktop() const { return screen_; }

    // The open project, to read: it changes through Ops() alone.
    const kes::ProjectDoc& Doc() const { return doc_; }
    // The project's operations: what changes it, and who is told (DocOps::Listen).
    kes::DocOps& Ops() { return ops_; }
    // How often the command state was made (FormActivate), and how many times it set an
    // item's enabled, visible or checked state because it showed another.
    int CommandStateRefreshes() const { return commandStateRefreshes_; }
    int ItemsSet() const { return itemsSet_; }
    // The view's switches (page tree, inspector, grid dots): the window's, not the project's;
    // its own commands switch them.
    const kes::ViewState& View() const { return view_; }
    // The grid dots', page tree's and inspector's switches taken as switches has them (as a
    // test arranges them); the edit mode changes through SetEditMode alone.
    void TakeViewSwitches(const kes::ViewState& switches);
    // The edit mode changes (kes::SetEditMode: the window's parts hear of it).
    void SetEditMode(kes::Editing mode) { kes::SetEditMode(view_, ops_, mode); }
    // The page and system dialogs the commands open by class name (InstallSettingCommands
    // registers them), handed to the page windows by PageHost::Forms().
    kes::FormRunner& Forms() { return forms_; }
    const kes::FormRunner& Forms() const { return forms_; }

    // ---- Components
    QMdiArea* MdiArea() const { return mdiArea_; }
    QToolBar* EditToolBar() const { return editToolBar_; }       // "ToolBar1"
    QToolBar* ObjToolBar() const { return objToolBar_; }         // "ToolBar2"
    QToolBar* GeomToolBar() const { return geomToolBar_; }       // "ToolBar3"
    QToolBar* PosTooBar() const { return posTooBar_; }           // "ToolBar4"
    QToolBar* PostSetToolBar() const { return postSetToolBar_; } // "ToolBar5"
    // Dock hosts: the page tree and the inspector dock into PanelTreeView (left), the
    // check-result window into CtBarErr (bottom). Docked tool windows are placed in the
    // host's splitter.
    QDockWidget* PanelTreeView() const { return panelTreeView_; }
    QSplitter* PanelTreeViewHost() const { return panelTreeViewHost_; }
    QDockWidget* CtBarErr() const { return ctBarErr_; }
    // The status bar and its five panels (texts through SetStatusText).
    QStatusBar* KhmStaBar() const { return khmStaBar_; }
    const std::array<kes::StatusPanel*, 5>& KhmStaPanels() const { return khmStaPanels_; }
    // The panel link: the serial port (MMICom), its transfer engine, port preparation and
    // transfer commands (tkhm_comm.cpp); null until the commands are wired.
    kes::MainCommLink* Link() const { return link_.get(); }
    void InstallCommLink();
    // Ends a running transfer (no message) and closes the port: the program is closing.
    void StopLink();
    // What the file dialogs keep (folder, file, kind): the project's open and save dialogs and
    // the pictures' dialog.
    kes::TFileDlg& OpenDlg() { return openDlg_; }
    kes::TFileDlg& SaveDlg() { return saveDlg_; }
    kes::TFileDlg& BmpDlg() { return bmpDlg_; }
    // Starts every outside program: written files in the desktop's program for them (the
    // hexadecimal page list, the object table's text), the user's guide, the product page.
    kes::FileOpener& FileOpen() const;
    // The opener from now on (a test's); null: the desktop's again.
    void UseFileOpener(std::unique_ptr<kes::FileOpener> opener);
    // The new-project form: the panel model's data and address codec, handed to the page windows,
    // dialogs, reports and the link through their hosts and contexts. A child of the window,
    // made by kes::StartUp after it (UseNewProjectForm); null until then.
    TLxType* LxType() const { return lxType_; }
    void UseNewProjectForm(TLxType* form) { lxType_ = form; }
    // The window as the host of its page windows, and what the project commands and forms are
    // lent of it (tkhm_hosts.h).
    kes::MainPageHost& PageHost() const { return *pageHost_; }
    kes::MainProjectHost& ProjectHost() const { return *projectHost_; }
    // The page editor (the open page windows, PageWinList, in the MDI area) and the start-up
    // screen and user-menu screen editor (the user-menu screens' windows, ImageWinList, in
    // screen order); null once the window is going.
    kes::PageEditor* PageEd() const { return pageEd_.get(); }
    kes::ScreenEditor* Screens() const { return screens_.get(); }
    // The editors as the command modules are handed them.
    kes::ShellEditors Editors() const;

    // A menu item or tool button by name ("MmNew", "TbSave"); a name the window has no item
    // for stops the program, so a misspelt name fails every test that reaches it.
    QAction* Action(const char* name) const override;
    // A tool bar widget that is not a button (TbState_Box, TbMemo, ...) by name; the same.
    QWidget* ToolWidget(const char* name) const override;
    // The same lookups, null when there is none.
    QAction* FindAction(const char* name) const;
    QWidget* FindToolWidget(const char* name) const;

    // ---- State of the window (the project's is in Doc)
    // The pen of new figures: width 1..3, pattern psSolid or psDot (a figure pressed gives it its
    // own).
    int LineWidth() const { return lineWidth_; }
    TPenStyle LinePattern() const { return linePattern_; }
    void TakeLineStyle(int width, TPenStyle pattern);
    // What the text tools work on, shown on the Text and Picture buttons: what was taken for the
    // selection at work (the user's choice, the first the object offers), as long as that
    // selection lasts; else what its one object offers first.
    kes::TextOrPicture ChosenTextOrPicture() const;
    void TakeTextOrPicture(kes::TextOrPicture tool);
    // The editor whose objects the edit mode works on, null for none.
    const TEditPage* EditorAtWork() const;

    // The project's files (kes::ProjectFiles): saving the open project (false when it was not
    // saved, e.g. the save dialog was cancelled), writing its working copy under DocFiles (the
    // automatic save; false when it was not written), opening the project named in OpenDlg,
    // and the user-menu mode's save question (Yes/No/Cancel; 2 is Cancel).
    bool SaveProject();
    bool WriteWorkingCopy();
    bool ReadProjectFiles();
    int SaveUserMenu();
    // The files these go through from now on; null: the project commands' own over
    // ProjectHost. files outlives its use.
    void UseProjectFiles(kes::ProjectFiles* files);
    // Windows of other subsystems that a project close removes, null while there is none:
    // the key settings of the keypad types 95 and 99 (FrmKeySettingWin), the start-up screen
    // editor (FirstPageWin), the check-result window (FrmMsgShowWin).
    QWidget* KeySettingWin() const { return keySettingWin_; }
    QWidget* StartScreenWin() const { return startScreenWin_; }
    QWidget* CheckResultWin() const { return checkResultWin_; }
    // The key settings window of the keypad types, made and shown unless it is open.
    void ShowKeySettings();
    // Stores the shown key settings window (before downloads and saves): false, after its
    // message, when a field is refused; true when it stored or no window is shown.
    bool StoreKeySettings();
    // The check-result window with the check's lines (none: nothing shown).
    void ShowCheckResult(const kes::CheckResult& check);

    // ---- Start-up
    // Runs once, when the window is created (FormCreate).
    void FormCreate();
    // Set when Lxe.ini was read at creation.
    bool LxeIniRead() const { return lxeIniRead_; }

    // ---- Settings file Lxe.ini
    void ApplyLxeSettings(const kes::LxeSettings& s);
    kes::LxeSettings CollectLxeSettings() const;
    // Writes Lxe.ini unless it is kept (SettingsKept); a failure is reported to the user
    // (SettingsNotWritten).
    bool WriteLxeIni();
    // Removes what the program's writes left when a run was killed part way, wherever it lies
    // (the records those writes kept name it; a committed save's stays for its open); run at
    // start.
    void RemoveWriteLeftovers();
    // Sets a settings file (Lxe.ini, Loc.ini) the program can not use aside beside itself and
    // notes it for the start-up report, so that the defaults written later lose nothing of it;
    // run at start, once the message table is loaded. One that can not be set aside is kept as
    // it is: never written in this run (SettingsKept).
    void KeepUnusableSettings();
    bool SettingsKept(const std::string& path) const;
    // A write of Lxe.ini or Loc.ini that failed: said at once, or with the others of the command
    // running (SettingsWrites).
    void SettingsNotWritten(const kes::FileError& error);
    // While one lives (every wired command, the close of the window), the failed writes of the
    // settings files are gathered, and the last to go says them in one message: a command
    // writes Loc.ini and Lxe.ini several times, and a full disk fails each. InReport (the start,
    // a project named on the command line): each goes to the report of file problems at once,
    // which the start shows with the others it met.
    class SettingsWrites {
    public:
        enum class Said { AtEnd, InReport };
        explicit SettingsWrites(TKhm& window, Said said = Said::AtEnd);
        ~SettingsWrites();
        SettingsWrites(const SettingsWrites&) = delete;
        SettingsWrites& operator=(const SettingsWrites&) = delete;

    private:
        TKhm& window_;
        bool report_; // what the window had before
    };
    // Says what the SettingsWrites alive gathered so far, now.
    void SayFailedSettingsWrites();
    // Lists the machine's serial ports and selects port number com on the link's port.
    void EnumSerialPorts(int com);

    // ---- Layout file Loc.ini
    // The layout file's path; "loc.ini" in any letter case is the same file.
    std::string LocIniPath() const;
    // The layout file as the window reads it: a section it lacks (there is none yet, or it is
    // older) stands as the layout shipped with the program has it, which is built in. Read only:
    // what the window writes is its own state, into the file as it lies (LocIniPath).
    kes::TIniFile LayoutFile() const;
    void WriteDockState(kes::TIniFile& ini, QWidget* control, const std::string& section, QWidget* host);
    void ReadDockState(kes::TIniFile& ini, QToolBar* bar, const std::string& section);
    // Writes the user's layout: a tool bar the mode hid keeps its section as it was.
    void SaveLayout();
    void LoadLayout();
    // The mode hides the object, figure, position and text tool bars: a user menu is open, or
    // no project with pages is.
    bool EditBarsHiddenByMode() const;
    void ShowPageTree(kes::TIniFile& ini);
    void ShowObjInspector(kes::TIniFile& ini);
    // View menu: closes the inspector (its section written, "Visible" false) or opens it.
    void MmObjInspectorClick();
    // Restores the edit tool bar at creation.
    void RestoreEditToolBar(kes::TIniFile& ini);
    // Writes section "ToolBar1" only (every exit).
    void SaveEditToolBar();
    // Floating tool bars (restored floating) live in a small tool window of their own.
    bool ToolBarFloats(const QToolBar* bar) const;
    void FloatToolBar(QToolBar* bar, const QRect& rect);
    void DockToolBar(QToolBar* bar);
    // Puts the docked tool bars in the rows and order read from the layout file.
    void ArrangeDockedToolBars();
    // The strip under the menu bar that holds the docked tool bars (screen coordinates).
    QRect ToolBarAreaRect() const;
    QPoint ControlBarOrigin() const;
    // Writes the layout file unless it is kept (SettingsKept); a failure is reported to the user
    // (SettingsNotWritten).
    bool UpdateLayoutFile(kes::TIniFile& ini);
    // The windows of other subsystems the window makes (kes::ShellWindows): its tool windows
    // (the page tree and inspector forms) and the key settings window; null when none can be
    // made now.
    QWidget* CreatePageTree();
    QWidget* CreateObjInspector();
    QWidget* CreateKeySetting();
    // The windows these make from now on; null: the window's own (kes::MainShellWindows).
    // windows outlives its use.
    void UseShellWindows(kes::ShellWindows* windows);
    // The window's own tool windows, made where they are wired (tkhm_toolwindows.cpp).
    QWidget* MakePageTree();
    QWidget* MakeObjInspector();
    // The tool windows (FrameTreeViewWin, DlgPropWin), null while there is none.
    QWidget* PageTreeWin() const { return pageTreeWin_; }
    QWidget* InspectorWin() const { return inspectorWin_; }
    // The inspector window from now on (one a test made), which the layout does not place.
    void UseObjInspector(QWidget* window);
    // The object inspector held in DlgPropWin; null while there is none.
    TDlgProp* Inspector() const;
    // A value typed into the inspector's row and not taken yet goes to the object it shows (as
    // Return would take it); nothing while none is typed.
    void TakeInspectorEdit();
    // The page tree held in FrameTreeViewWin, null while there is none; rebuilt while shown.
    TFrameTreeView* PageTree() const;
    void RefreshPageTree();
    // View > Page Tree: shows the page tree (docked the first time) or closes it.
    void MmTreeViewClick();
    // The View menu opens: full-screen items follow the open pages, the tool bar marks their bars.
    void MmViewClick();
    // Settings > Window Font: the main window, the page tree and the inspector take the font.
    void MmWinFontClick();
    // The window's font (and its dialogs'): the face as Lxe.ini names it, drawn in the family the
    // face table gives it (kes::FaceFont), at points. The face is every new object's font.
    void TakeWindowFont(const std::string& face, int points);
    const std::string& WindowFace() const { return windowFace_; }
    // Creates and places the tool window while on, deletes it otherwise.
    void ShowToolWindow(kes::TIniFile& ini, bool on, const std::string& section, QPointer<QWidget>& win,
                        const std::function<QWidget*()>& create);
    // Puts a tool window into the side panel (shown, widened to the window), at its top or
    // below what it holds.
    void DockToolWindow(QWidget& win, bool atTop);
    // The windows docked in the side panel, as the layout placed them together, take the
    // heights their sections of ini give them, shared out in proportion where the panel is of
    // another height.
    void ShareSidePanel(const kes::TIniFile& ini);
    // Makes a tool window a floating window of the main window where it stands, but right of
    // the side panel; the panel hides when it holds nothing more.
    void FloatToolWindow(QWidget& win);
    // A tool window closed by its own button: its place is written with "Visible" false.
    void WriteClosedToolWindow(QWidget& win, const std::string& section);
    // A tool window is going: the side panel hides when it held that window alone.
    void ToolWindowGoing(QWidget& win);

    // ---- Project close, new project and exit
    void MmClosePrjClick();
    void MmNewClick();
    void MmExitClick();
    // The close handler; false keeps the program running.
    bool FormClose();
    void CloseProject();
    // Asks whether to save; false when the user cancels.
    bool CloseProjectQuery();
    // A name "Doc<n>" no file of the new project's folder has; that folder, where the open
    // dialog starts from now on, is NewProjectFolder().
    void MakeNewPrjName();
    // The open dialog's folder (of the project last opened or saved), else DocFiles under
    // WriteDir (made) when it does not exist.
    std::string NewProjectFolder();
    // path in the code page; the list keeps its file system name.
    void AddRecentFile(const std::string& ansiPath);
    // Adds a page: its record and its window (app/editor), which becomes the current page.
    void MmAddPgClick();
    // Text of a status bar panel (0..4).
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    // ---- Auto-save timer
    // A project has just become the open one (new, uploaded): when the user asked for timed
    // saves, its working copy is written now and the timer runs.
    void StartWorkingCopies();
    void StartAutoSave();
    void StopAutoSave();
    bool AutoSaveRunning() const;
    // The running timer's period in milliseconds.
    int AutoSaveInterval() const;
    void AutoSaveTick();
    // Settings > Auto Save: the timer stops while the dialog is open and runs again as set.
    void MmAutoSaveClick();

    // ---- Command state
    // The command state made anew: every menu item, tool button and tool made from the window
    // as it was built (no earlier state shows through) by the project, the view, the editor at
    // work with its selection and history, the clipboard and the window's tools, and each item
    // set only where it shows another state. Made once a change of the project, once a command
    // that changed none, and when a menu opens; not while a transfer holds the window.
    void FormActivate();
    // The clipboard changed: the state is made again unless it was made since.
    void ClipboardChanged();
    // What FormActivate would make, by item name, with nothing set; values: what it would make
    // the object tool panel show.
    std::map<std::string, kes::ItemState> CommandStateNow(kes::ToolValues* values = nullptr);
    // What the object tool panel was last made to show (what a tool the user typed into shows
    // may differ: the text as typed, before the kind padded or cut it).
    const kes::ToolValues& ToolValuesShown() const { return toolsShown_; }
    void ShowToolValues(const kes::ToolValues& values) const override;
    void SetMainToolsEnabled();
    // The Tools menu opens: the keypad types get their tool state again.
    void MmToolClick();
    void SetObjEditTools(bool enable);
    void ApplyModelTools();
    // Status panels 3 and 4: the project's controller and panel model, in the language in force
    // (a language switch words them again while they are shown).
    void ShowModelStatus();
    // Sets the check marks that show a switch of the project state (EnableUpDown, ReplyTimeOutOn,
    // the parameter data set) or of the view (GridDotsOn, PageTreeOn, ObjInspectorOn) from them.
    void ShowStateChecks();
    // Enables a command only when its handler is connected (Wire); submenus always. While the
    // command state is made, these write the state being made.
    void SetItemEnabled(const char* name, bool enable) override;
    void SetActionEnabled(const QAction& item, bool enable) override;
    void SetItemVisible(const char* name, bool visible) override;
    void SetItemChecked(const char* name, bool checked) const override;
    void SetItemsEnabled(std::initializer_list<const char*> names, bool enable);
    bool ItemEnabled(const char* name) const override;
    bool ItemChecked(const char* name) const override;
    // Connects a command's handler and marks it as built; a name no item carries, or a second
    // handler for an item, stops the program.
    void Wire(const char* name, std::function<void()> handler) override;
    bool IsWired(const char* name) const override;
    bool IsWired(const QAction* action) const;

    // ---- Languages
    void FormShow();
    void MmLangChtClick(int langIndex);
    void RefreshRecentFileItems();

    // ---- About box
    void MmVersionClick();

    // ---- Page windows, zoom, drawing tools and navigation (the page editor, app/editor)
    // Opens the window of page index from its record (or brings its open window to the
    // front) and makes it the current page.
    void LoadPageWindow(int index);
    // Check marks of the zoom items and the zoom buttons for a zoom.
    void ShowZoomState(int zoom);
    // Zoom of every open page (the zoom-all items) or of the current editor (the zoom items).
    void MmPgSizeAllClick(int zoom);
    void MmPgSizeClick(int zoom);
    void MmPgSize100Click() { MmPgSizeClick(1); }
    void MmPgSize200Click() { MmPgSizeClick(2); }
    void MmPgSize400Click() { MmPgSizeClick(4); }
    void Mm800Click() { MmPgSizeClick(8); }
    void Mm1600Click() { MmPgSizeClick(16); }
    void MmPgSize100AllClick() { MmPgSizeAllClick(1); }
    void MmPgSize200AllClick() { MmPgSizeAllClick(2); }
    void MmPgSize400AllClick() { MmPgSizeAllClick(4); }
    void Mm800AllClick() { MmPgSizeAllClick(8); }
    void Mm1600AllClick() { MmPgSizeAllClick(16); }
    void MmPageSizeClick();
    void MmViewPgClick();
    void MmPgJumpClick();
    void MmFunKeyEtClick();
    void TbStTxtClick(QAction* sender);
    void MmStTxtClick(QAction* sender);
    void SetToolKind(QAction* sender);
    void TbZoomInClick();
    void TbZoomOutClick();
    void TbPrePgClick();
    void TbNextPgClick();
    void MmHorzClick();
    void MmVertClick();
    void MmCascadeClick();
    void LxeHelpClick();
    // Start-up screen editing (Tools > Start-up Screen Editing): the window opened or shown.
    void MmStartPgClick();
    // Back to page editing (Tools > Page Editing).
    void MmLxeClick();
    // Position in ImageWinList, or the list's count when it is not there.
    int IndexOfImageForm(const QWidget* page) const;
    void MmfileClick();
    void MmEditClick();
    // The pointer chosen: its button pressed alone and the drawing tool of the editor at work
    // put down, whoever chooses it (the button, the text tools, the page tree, a page).
    void tbPointToClick();
    void TbPolyClick(QAction* sender);
    void MmPolyClick(QAction* sender);
    void TbSLineClick(QAction* sender);
    void ShowLineStyle();
    void EnableObjToolBar(bool enable);
    // The text and picture tools for the one object selected, as its kind and the text or
    // picture chosen offer them (a part of the command state).
    void ShowToolsForObj(const TLxObj* obj);
    void TbUndoClick();
    void TbRedoClick();
    void MmSelAllClick();

protected:
    void MenuStateWanted() override { FormActivate(); }
    void BeginUserEdit(const QWidget* control) override { userEdit_ = control; }
    void EndUserEdit() override { userEdit_ = nullptr; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A title the window writes itself (the user menu's) is written again in the new language.
    void changeEvent(QEvent* event) override;
    // Keys pressed anywhere in the program: before Qt looks up their shortcut, the menus above
    // the items they are the shortcut of make their state (ShowShortcutState).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The command state, the status bar's model panels: made again once a change of the project.
    void DocChanged(kes::DocChanges what) override;
    void BuildMenus();
    void BuildToolBars();
    void BuildDockPanels();
    void BuildStatusBar();
    void WireCommands();
    // Every tool button of the object and figure bars raised, before one is pressed.
    void RaiseToolButtons();
    // The command state (FormActivate): the items as built, taken once they are; the state
    // made into state; each part of it.
    void KeepBuiltItems();
    void MakeCommandState(std::vector<kes::ItemState>& state, kes::ToolValues& tools);
    // The object tool panel shows made: a tool is set where made differs from what the state
    // made it show last, or (but the text box the user typed into) from what it shows; the tool
    // the user's edit in progress changed is never set.
    void ShowTools(const kes::ToolValues& made);
    // from had the keys and is switched off: when it is a tool of the tool bars, the editor at
    // work takes them.
    void GiveKeysToEditor(const QWidget* from);
    void ProjectCommandState();
    void EditorCommandState();
    void WindowMarks();
    // Item i may be enabled: a submenu, a tool, a wired command whose dialog (if it opens one)
    // is built; enabledNow: it is enabled now, which it only is when built.
    bool Built(std::size_t i, bool enabledNow) const;
    // Whether item i has its handler and, for a dialog's command, its dialog.
    bool ItemWired(std::size_t i) const;
    // The named item's place in the state being made (at: its index); null when no state is
    // made or the item is none of the window's.
    kes::ItemState* Making(const char* name, std::size_t* at = nullptr) const;
    kes::ItemState* Making(const QObject* item) const;
    // The page, zoom, drawing-tool, undo and navigation commands, and the object commands.
    void WireEditorCommands();
    QWidget* FloatHost(QToolBar* bar) const;

    QMdiArea* mdiArea_ = nullptr;
    QToolBar* editToolBar_ = nullptr;
    QToolBar* objToolBar_ = nullptr;
    QToolBar* geomToolBar_ = nullptr;
    QToolBar* posTooBar_ = nullptr;
    QToolBar* postSetToolBar_ = nullptr;
    QDockWidget* panelTreeView_ = nullptr;
    QSplitter* panelTreeViewHost_ = nullptr;
    QDockWidget* ctBarErr_ = nullptr;
    QStatusBar* khmStaBar_ = nullptr;
    std::array<kes::StatusPanel*, 5> khmStaPanels_{};
    // The project host lends the project commands the open and save dialogs: they go after it.
    kes::TFileDlg openDlg_, saveDlg_, bmpDlg_;
    kes::ExportFolder exportFolder_;
    TLxType* lxType_ = nullptr;
    // The page editor asks its host, and the project's files the project host: the hosts go
    // after them.
    std::unique_ptr<kes::MainPageHost> pageHost_;
    std::unique_ptr<kes::MainDocHost> docHost_;
    std::unique_ptr<kes::MainProjectHost> projectHost_;
    std::unique_ptr<kes::PageEditor> pageEd_;
    std::unique_ptr<kes::ScreenEditor> screens_;
    std::int32_t lineWidth_ = 1;      // 1..3
    TPenStyle linePattern_ = psSolid; // psSolid or psDot
    // A choice made for a selection: the editor at work and its objects selected then, by their
    // TLxObj::Id (an object made later may have the address of one gone).
    struct ForSelection {
        const TEditPage* At = nullptr;
        std::vector<std::uint64_t> Selection;
        friend bool operator==(const ForSelection&, const ForSelection&) = default;
    };
    ForSelection SelectionAtWork() const;
    // A line style chosen for a selection that is no longer the one at work goes.
    void ForgetLineStyleOfAnotherSelection();
    // The object the editor at work has selected alone; null for none or several.
    const TLxObj* SelectedAlone() const;
    kes::TextOrPicture textOrPicture_ = kes::TextOrPicture::None;
    ForSelection textOrPictureFor_;
    // The selection the user chose a line style for, while it stays selected and until a drawing
    // tool is chosen.
    std::optional<ForSelection> lineStyleFor_;
    QPointer<QWidget> keySettingWin_;
    QPointer<QWidget> startScreenWin_;
    QPointer<QWidget> checkResultWin_;
    QPointer<QWidget> pageTreeWin_;
    QPointer<QWidget> inspectorWin_;
    std::map<QToolBar*, QPoint> dockedAt_; // docked places read from the layout file
    // Tool bars shown by the user that the mode hid; the layout restore and the user's own
    // switch give them back to the user.
    std::vector<const QToolBar*> hiddenByMode_;
    // Items and tools found by name, kept while they live: a page's activation sets the state
    // of dozens, and a search of the whole window each time would cost more than the page.
    mutable std::map<std::string, QPointer<QObject>, std::less<>> foundByName_;
    // The recent files' captions as made from their paths, made again only for another path.
    std::array<std::pair<std::string, QString>, 5> recentCaptions_;
    bool lxeIniRead_ = false;
    std::vector<std::string> keptSettings_; // settings files never written in this run
    std::vector<kes::FileError> settingsFailures_;
    int settingsWrites_ = 0;          // SettingsWrites alive
    bool settingsIntoReport_ = false; // SettingsWrites::Said::InReport

    int chosenLanguage_ = -1;       // the language last chosen from the menu, kept in Lxe.ini
    std::string windowFace_;        // the face of the window's font, code page bytes
    bool modelStatusShown_ = false; // panels 3 and 4 name the project's models (until it closes)
    int commandStateRefreshes_ = 0;
    // The clipboard's changes, and how many of them the state was last made after.
    int clipboardChanges_ = 0;
    int clipboardSeen_ = 0;
    int itemsSet_ = 0;
    bool barsFollowMode_ = false; // the command state hides the tool bars the mode does not use
    std::unique_ptr<kes::CommandItems> items_;
    std::vector<kes::ItemState>* making_ = nullptr; // while the command state is made
    kes::ToolValues* makingTools_ = nullptr;        // the same
    kes::ToolValues toolsShown_;                    // what ShowTools was given last
    const QWidget* userEdit_ = nullptr;             // the tool whose edit by the user runs
    // The key whose shortcut the state was last made for, and the widget that had it.
    const QEvent* shortcutEvent_ = nullptr;
    QPointer<QWidget> shortcutReceiver_;
    bool textTyped_ = false; // the text box shows what the user typed since the state set it
    bool shown_ = false;
    std::shared_ptr<bool> going_ = std::make_shared<bool>(false);
    QTimer* autoSaveTimer_ = nullptr;
    // The project commands' files over ProjectHost, and the files in use.
    std::unique_ptr<kes::ProjectFiles> ownFiles_;
    kes::ProjectFiles* files_ = nullptr;
    // The window's own makers of other subsystems' windows, and the makers in use.
    std::unique_ptr<kes::ShellWindows> ownWindows_;
    kes::ShellWindows* windows_ = nullptr;
    std::unique_ptr<kes::MainFileOpener> fileOpen_;
    // shared_ptr: the link's type is complete in tkhm_comm.cpp only.
    std::shared_ptr<kes::MainCommLink> link_;
};
