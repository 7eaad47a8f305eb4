#include "app/shell/tkhm.h"
#include "app/shell/statuspanel.h"
#include "app/shell/tkhm_making.h"

#include "app/dialogs/formrunner.h"
#include "app/dialogs/objdialogs.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/project/pagedata.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/prjfiles.h"
#include "app/shell/lxeini.h"
#include "app/shell/pageexports.h"
#include "app/shell/reportcommands.h"
#include "app/shell/screencommands.h"
#include "app/shell/settingcommands.h"
#include "app/shell/shelltools.h"
#include "app/shell/shellwindows.h"
#include "app/shell/startup.h"
#include "app/shell/texttools.h"
#include "app/shell/tfrmautosaveset.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/codepageguard.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/screenfit.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <climits>

using kes::kWiredProperty;

TKhm::TKhm(kes::ProjectDoc& doc, const kes::StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), ownPrompt_(options.prompt ? nullptr : std::make_unique<kes::WidgetPrompt>(this)),
      handed_(options.prompt ? *options.prompt : *ownPrompt_), objDialogs_(options.dialogs),
      screen_(options.screen ? *options.screen : ownScreen_), doc_(doc), ops_(doc)
{
    setObjectName(QStringLiteral("Khm"));
    TakeWindowFont("Times New Roman", 9);
    resize(962, 664);

    ops_.TakeStartDefaults();
    lineWidth_ = 1;
    linePattern_ = psSolid;

    fileOpen_ = std::make_unique<kes::MainFileOpener>();
    autoSaveTimer_ = new QTimer(this);
    QObject::connect(autoSaveTimer_, &QTimer::timeout, this, [this] { AutoSaveTick(); });

    BuildMenus();
    BuildToolBars();
    BuildDockPanels();
    pageHost_ = std::make_unique<kes::MainPageHost>(*this);
    pageEd_ = std::make_unique<kes::PageEditor>(*pageHost_, mdiArea_);
    screens_ = std::make_unique<kes::ScreenEditor>(*pageHost_, mdiArea_);
    docHost_ = std::make_unique<kes::MainDocHost>(*this);
    projectHost_ = std::make_unique<kes::MainProjectHost>(*this);
    ownFiles_ = std::make_unique<kes::HostProjectFiles>(*projectHost_);
    files_ = ownFiles_.get();
    ownWindows_ = std::make_unique<kes::MainShellWindows>(*this);
    windows_ = ownWindows_.get();
    ops_.ServeFrom(docHost_.get());
    BuildStatusBar();
    WireCommands();
    ShowStateChecks();
    SetItemEnabled("MmClosePrj", false);
    KeepBuiltItems();
    qApp->installEventFilter(this);
    ops_.Listen(*this);
    // Paste is offered for what the clipboard holds now, whoever put it there (another program,
    // a text box). Later: a copy of ours makes the state itself as its command ends, and once.
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++clipboardChanges_; });
    QObject::connect(
        QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardChanged(); },
        Qt::QueuedConnection);

    FormCreate();
    // The items as the start has them; the tool bars stay as the layout put them until a
    // project's change hides those its mode does not use.
    FormActivate();
    barsFollowMode_ = true;
}

kes::Answer TKhm::TellingPrompt::Message(const QString& text, kes::Buttons buttons, kes::MsgKind kind)
{
    window_.ShowWhatIsSo();
    return to_.Message(text, buttons, kind);
}

int TKhm::TellingPrompt::Exec(QDialog* dialog)
{
    window_.ShowWhatIsSo();
    return to_.Exec(dialog);
}

void TKhm::ShowWhatIsSo() { ops_.TellNow(); }

TKhm::~TKhm()
{
    *going_ = true;
    ops_.Unlisten(*this);
    ops_.ServeFrom(nullptr);
    // The page windows close before the other parts: as they go they still ask the window for
    // its inspector.
    screens_.reset();
    pageEd_.reset();
}

void TKhm::FormCreate()
{
    // The project's lists and defaults are the start's (TakeStartDefaults).
    kes::MessageTable().Clear();
    SetEditMode(kes::Editing::Pages);

    // The program folder: where the program lies (in place of the registry's App Paths entry).
    // What the program writes goes to the user's own folders when its folder is read-only.
    const std::string appDir = kes::AppDir();
    const auto userDir = [&appDir](kes::UserFolder folder) {
        const std::string user = kes::UserDir(folder);
        return user == appDir ? std::string() : user;
    };
    ops_.SetProgramFolders(appDir, userDir(kes::UserFolder::Config), userDir(kes::UserFolder::Data));
    setWindowIcon(QIcon(kes::AnsiToQString(doc_.AppDir + "Kestro.ico")));

    RemoveWriteLeftovers();
    // The user's settings come first; the program folder's are the defaults.
    const auto readSettings = [this](kes::LxeSettings& s) {
        return kes::ReadLxeIni(doc_.SettingsDir() + "Lxe.ini", doc_.WriteDir(), s) ||
               (!doc_.ConfigDir.empty() && kes::ReadLxeIni(doc_.AppDir + "Lxe.ini", doc_.WriteDir(), s));
    };
    kes::LxeSettings settings = CollectLxeSettings();
    lxeIniRead_ = readSettings(settings);
    // Project texts take the locale's code page, else that of the language last chosen.
    chosenLanguage_ = settings.Language;
    kes::SetAnsiCodePage(
        kes::CodePageFromEnvironment(chosenLanguage_ >= 0 ? kes::LangCodePage(chosenLanguage_) : 1252));
    // Read again in that code page, which the folders, files and font name it holds are
    // converted to.
    if (lxeIniRead_) {
        settings = CollectLxeSettings();
        readSettings(settings);
    }
    kes::InstallCodePageGuard(this, Ask(), this);

    // Always English at start; the language menu switches afterwards.
    kes::LoadMessageTable(kes::LangEng);
    ops_.SetLanguage(kes::LangEng, kes::MessagesInCodePage(), kes::MsgAnsi(kes::kMsgProductName) + " - ");
    KeepUnusableSettings();

    if (lxeIniRead_) {
        ApplyLxeSettings(settings);
        kes::TIniFile loc = LayoutFile();
        RestoreEditToolBar(loc);
    } else {
        resize(kes::FitRestoredSize(Desktop(), this, size()));
    }

    if (openDlg_.InitialDir.empty())
        openDlg_.InitialDir = doc_.WriteDir();
    openDlg_.DefaultExt = ".zqf";
    openDlg_.Filter = "Project (*.zqf)";
    saveDlg_.DefaultExt = ".zqf";
    saveDlg_.Filter = openDlg_.Filter;
    bmpDlg_.Filter = "Bitmaps (*.bmp)";
}

namespace {

// What findChild gives for name, looked up among what was found before: a name belongs to one
// item or tool, kept while it lives and keeps the name (so an item's name finds no tool).
template <typename T>
T* FindKept(const QObject& in, std::map<std::string, QPointer<QObject>, std::less<>>& found, const char* name)
{
    if (const auto it = found.find(std::string_view(name));
        it != found.end() && it->second && it->second->objectName() == QLatin1String(name))
        if (T* kept = qobject_cast<T*>(it->second.data()))
            return kept;
    T* object = in.findChild<T*>(QString::fromLatin1(name));
    if (object)
        found[name] = object;
    return object;
}

} // namespace

QAction* TKhm::FindAction(const char* name) const
{
    // The window's own items first: found by the command state's table.
    if (items_)
        if (const std::size_t i = items_->FindLive(name); i < items_->Items.size() && items_->Actions[i])
            return items_->Actions[i];
    return FindKept<QAction>(*this, foundByName_, name);
}

QWidget* TKhm::FindToolWidget(const char* name) const
{
    if (items_)
        if (const std::size_t i = items_->FindLive(name); i < items_->Items.size() && items_->Tools[i])
            return items_->Tools[i];
    return FindKept<QWidget>(*this, foundByName_, name);
}

QAction* TKhm::Action(const char* name) const
{
    QAction* a = FindAction(name);
    if (!a)
        qFatal("Action: no menu item or tool button is named %s", name);
    return a;
}

QWidget* TKhm::ToolWidget(const char* name) const
{
    QWidget* w = FindToolWidget(name);
    if (!w)
        qFatal("ToolWidget: no tool is named %s", name);
    return w;
}

bool TKhm::IsWired(const QAction* action) const
{
    if (items_)
        if (const auto it = items_->ByItem.find(action);
            it != items_->ByItem.end() && items_->Items[it->second] == action)
            return ItemWired(it->second);
    return action->property(kWiredProperty).toBool() && forms_.CommandReady(action);
}

bool TKhm::IsWired(const char* name) const
{
    if (items_)
        if (const std::size_t i = items_->Find(name); i < items_->Items.size())
            return ItemWired(i);
    const QAction* a = Action(name);
    return a && IsWired(a);
}

void TKhm::Wire(const char* name, std::function<void()> handler)
{
    // A misspelt or removed name, or a second handler for one item, is a programming error:
    // stop at start-up instead of leaving the command dead.
    QAction* a = FindAction(name);
    if (!a)
        qFatal("Wire: no menu item or tool button is named %s", name);
    if (a->property(kWiredProperty).toBool())
        qFatal("Wire: %s is wired twice", name);
    a->setProperty(kWiredProperty, true);
    if (items_)
        if (const auto it = items_->ByItem.find(a); it != items_->ByItem.end())
            items_->Wired[it->second] = 1;
    QObject::connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
        const SettingsWrites writes(*this);
        const int told = ops_.Announcements();
        {
            // Whatever the command changes is told once, when it ends.
            const kes::DocOps::Batch batch(ops_);
            handler();
        }
        // A command that changed nothing leaves no mark Qt flipped and no item as it set it.
        if (ops_.Announcements() == told && !Going())
            FormActivate();
    });
}

void TKhm::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < static_cast<int>(khmStaPanels_.size()))
        khmStaPanels_[static_cast<std::size_t>(panel)]->setText(text);
}

QString TKhm::StatusText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(khmStaPanels_.size()))
        return {};
    return khmStaPanels_[static_cast<std::size_t>(panel)]->text();
}

void TKhm::WireCommands()
{
    Wire("MmNew", [this] { MmNewClick(); });
    Wire("TbNew", [this] { MmNewClick(); });
    Wire("MmClosePrj", [this] { MmClosePrjClick(); });
    Wire("MmExit", [this] { MmExitClick(); });
    Wire("MmVersion", [this] { MmVersionClick(); });
    for (const char* n : {"MmLangCht", "MmLangChs", "MmLangEng"}) {
        QAction* a = Action(n);
        Wire(n, [this, a] { MmLangChtClick(a->property("Tag").toInt()); });
    }
    const std::pair<const char*, QToolBar*> bars[] = {{"StandTbarSet", editToolBar_},
                                                      {"ObjTBarSet", objToolBar_},
                                                      {"GeomTBarSet", geomToolBar_},
                                                      {"PosTBarSet", posTooBar_},
                                                      {"PostTBarSet", postSetToolBar_}};
    for (const auto& [name, bar] : bars) {
        QAction* a = Action(name);
        QToolBar* b = bar;
        Wire(name, [this, a, b] {
            std::erase(hiddenByMode_, b);
            if (ToolBarFloats(b))
                FloatHost(b)->setVisible(a->isChecked());
            b->setVisible(a->isChecked());
        });
    }
    kes::InstallProjectCommands(*projectHost_);
    WireEditorCommands();
    kes::InstallScreenCommands(*projectHost_, *pageEd_, *screens_);
    kes::InstallDialogCommands(*this, this, [this] { return kes::MainDialogContext(*this, nullptr); });
    kes::InstallSettingCommands(*pageHost_, forms_);
    Wire("MmObjInspector", [this] { MmObjInspectorClick(); });
    Wire("MmTreeView", [this] { MmTreeViewClick(); });
    Wire("MmWinFont", [this] { MmWinFontClick(); });
    // Built now, so offered.
    SetItemVisible("MmWinFont", true);
    Wire("MmAutoSave", [this] { MmAutoSaveClick(); });
    OnMenuShow("MmView", [this] { MmViewClick(); });
    OnMenuShow("MmTool", [this] { MmToolClick(); });
    kes::InstallShellTools(*pageHost_);
    kes::InstallPageExports({Editors(), openDlg_, exportFolder_, FileOpen()});
    kes::InstallTextTools(Editors());
    InstallCommLink();
    kes::InstallPrintCommands(*this, this, [this] { return kes::MainReportContext(*this); });
    // Commands whose subsystem is not built yet are there, but cannot be chosen.
    for (QAction* a : findChildren<QAction*>())
        if (!a->menu() && !a->isSeparator() && !IsWired(a) && !a->objectName().isEmpty())
            a->setEnabled(false);
    for (const char* n :
         {"TbState_Lab", "TbState_Box", "TbState_UD", "TbFont_Lab", "TbFont_Box", "TbMemo_Lab", "TbMemo", "TbMemo_UD"})
        ToolWidget(n)->setEnabled(false);
}

bool TKhm::SaveProject() { return files_->SaveProject(); }

bool TKhm::WriteWorkingCopy() { return files_->WriteWorkingCopy(); }

bool TKhm::ReadProjectFiles() { return files_->ReadProjectFiles(); }

int TKhm::SaveUserMenu() { return files_->SaveUserMenu(); }

void TKhm::UseProjectFiles(kes::ProjectFiles* files) { files_ = files ? files : ownFiles_.get(); }

QWidget* TKhm::CreatePageTree() { return windows_->CreatePageTree(); }

QWidget* TKhm::CreateObjInspector() { return windows_->CreateObjInspector(); }

QWidget* TKhm::CreateKeySetting() { return windows_->CreateKeySetting(); }

void TKhm::UseShellWindows(kes::ShellWindows* windows) { windows_ = windows ? windows : ownWindows_.get(); }

kes::FileOpener& TKhm::FileOpen() const { return *fileOpen_; }

void TKhm::UseFileOpener(std::unique_ptr<kes::FileOpener> opener) { fileOpen_->Use(std::move(opener)); }

kes::ShellEditors TKhm::Editors() const { return {*pageHost_, *pageEd_, *screens_}; }

// ---- Auto-save timer: runs exactly while auto-save is on with an interval of a minute or more.

void TKhm::StartAutoSave()
{
    // The timer counts milliseconds in an int: longer intervals are cut to what it can hold.
    constexpr int kMaxMinutes = INT_MAX / 60000;
    if (doc_.AutoSave && doc_.SaveTimeInterval >= 1)
        autoSaveTimer_->start(std::min(doc_.SaveTimeInterval, kMaxMinutes) * 60000);
}

void TKhm::StartWorkingCopies()
{
    if (doc_.AutoSave && doc_.SaveTimeInterval >= 1) {
        WriteWorkingCopy();
        StartAutoSave();
    }
}

void TKhm::StopAutoSave() { autoSaveTimer_->stop(); }

bool TKhm::AutoSaveRunning() const { return autoSaveTimer_->isActive(); }

int TKhm::AutoSaveInterval() const { return autoSaveTimer_->interval(); }

void TKhm::MmAutoSaveClick()
{
    StopAutoSave();
    TFrmAutoSaveSet dlg(this, Ask(), ops_);
    kes::ExecModal(Ask(), &dlg);
    StartAutoSave();
}

void TKhm::AutoSaveTick()
{
    // Without an open project there is nothing to copy, and the name would be empty; during a
    // transfer the image the link is sending must not be rebuilt under it.
    if (!doc_.Opened || doc_.PrjName.empty() || view_.EditMode() == kes::Editing::UserMenu ||
        (pageHost_ && pageHost_->LinkBusy()))
        return;
    WriteWorkingCopy();
}

void TKhm::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TKhm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && view_.EditMode() == kes::Editing::UserMenu)
        kes::TitleUserMenu(*projectHost_, screens_.get());
}

void TKhm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
        // Tool windows shown before the main window (a project opened from the command line)
        // would stay under it where the window manager puts a newly shown window on top.
        QTimer::singleShot(0, this, [this] {
            for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isWindow() && w->isVisible() && w->windowType() == Qt::Tool)
                    w->raise();
        });
    }
}
