// Closing the project, starting a new one and leaving the program: all pass through
// CloseProject, which releases the project and writes the settings file.
#include "app/shell/tkhm.h"

#include "app/comm/linkport.h"
#include "app/editor/pageeditor.h"
#include "app/editor/screeneditor.h"
#include "app/project/memimage.h"
#include "app/project/prjio.h"
#include "app/projectui/prjcommands.h"
#include "app/projectui/tlxtype.h"
#include "app/shell/lxeini.h"
#include "app/shell/shelltools.h"
#include "app/shell/tkhm_hosts.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/filelock.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty() || dir.back() == '/' || dir.back() == '\\')
        return dir + name;
    return dir + "/" + name;
}

} // namespace

std::string TKhm::NewProjectFolder()
{
    // The open dialog's folder: that of the project last opened or saved (a save as moves it
    // there, a save stays in it), not the save dialog's, which a later open leaves behind.
    if (const std::string& dir = openDlg_.InitialDir; !dir.empty() && QFileInfo(kes::AnsiToQString(dir)).isDir())
        return dir;
    // The folder kept is gone (a stick pulled, a folder of a run in another code page): the
    // project is named where a save that finds no folder puts it, which the title then shows.
    const std::string docFiles = JoinPath(doc_.WriteDir(), "DocFiles");
    QDir().mkpath(kes::AnsiToQString(docFiles));
    return docFiles;
}

void TKhm::MakeNewPrjName()
{
    // The name is free in the folder the title names, and the open dialog starts there.
    openDlg_.InitialDir = NewProjectFolder();
    for (int n = 0;; ++n) {
        std::string name = "Doc" + std::to_string(n);
        const std::string path = JoinPath(openDlg_.InitialDir, name + openDlg_.DefaultExt);
        // A new project of another run that is not saved yet has its name too.
        if (!kes::FileExists(path) && !kes::FileLock::HeldElsewhere(path)) {
            ops_.SetProjectName(std::move(name));
            openDlg_.FileName = path;
            return;
        }
    }
}

void TKhm::AddRecentFile(const std::string& ansiPath)
{
    ops_.AddRecentFile(kes::OsPath(ansiPath), kes::kMaxRecentFiles);
}

void TKhm::ShowModelStatus()
{
    modelStatusShown_ = true;
    kes::ShowModelStatus(*pageHost_);
}

bool TKhm::CloseProjectQuery()
{
    // A value typed into the inspector is an edit the question is about. The open windows are
    // stored by the save a Yes runs (File > Save's, which refuses while one can not be), so that
    // No still closes.
    TakeInspectorEdit();
    if (view_.EditMode() == kes::Editing::UserMenu)
        return SaveUserMenu() != 2;
    // The key settings window's fields belong to the project: stored first, so that the
    // question knows of them.
    if (doc_.IsKeypadType() && !StoreKeySettings())
        return false;
    const bool timerWasRunning = AutoSaveRunning();
    StopAutoSave();
    const bool hasContent =
        doc_.IsKeypadType() || !doc_.PgDataList.empty() || (doc_.StartScreenData && doc_.StartScreenData->Length() > 0);
    // The file a Yes writes, which the question names.
    const std::string target = kes::SaveTargetPath(*projectHost_);
    // Another project's file there is no save of this one. A save said as done whose project file
    // the next open puts in place (its record lies beside it) is one.
    const bool neverSaved =
        doc_.OwnFilesBase.empty() || (!kes::FileExists(target) && !kes::UnfinishedSaveBeside(target));
    if (hasContent && (doc_.Modified || neverSaved)) {
        const QString text = kes::Msg(kes::kMsgSaveProject) + kes::AnsiToQString(target) + QStringLiteral("?");
        const kes::Answer a = kes::ShowMessage(Ask(), text, kes::Buttons::YesNoCancel);
        // A project that was not saved (e.g. the save was cancelled) stays open.
        const bool keep = a == kes::Answer::Cancel || (a == kes::Answer::Yes && !SaveProject());
        if (keep) {
            // The project stays open, and so does its automatic working copy.
            if (timerWasRunning)
                StartAutoSave();
            return false;
        }
    }
    // This run's working copy is no longer needed; the others stay: another run's, and one left
    // by an interrupted run, which is offered when its project opens.
    ops_.Hold().DropWorkingCopy();
    return true;
}

void TKhm::CloseProject()
{
    const SettingsWrites writes(*this);
    // The window's parts hear of the close once, when it is done.
    const kes::DocOps::Batch batch(ops_);
    ops_.Hold().Release();
    // The next project's files are its own once it was opened or saved.
    ops_.SetOwnFiles({});
    // The title names no project from here until another is made or opened: a New that is
    // cancelled, a file that is gone or a menu file that is not there leave none.
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption({})));
    // User-menu screens close whatever the controller: a menu file may name a keypad type.
    screens_->CloseMenuScreens();
    if (doc_.IsKeypadType()) {
        // No pages or editors: the key settings window goes, and the settings file is written
        // as for every project.
        delete keySettingWin_.data();
        WriteLxeIni();
        ops_.CloseKeypadProject();
        return;
    }
    if (!pageEd_->Pages().empty() &&
        (view_.EditMode() == kes::Editing::Pages || view_.EditMode() == kes::Editing::StartScreen))
        SaveLayout();
    pageEd_->CloseAll();

    const std::string errorList = doc_.WriteDir() + "Error.lst";
    if (kes::FileExists(errorList) && std::remove(kes::OsPath(errorList).c_str()) != 0)
        kes::ShowError(Ask(), kes::FileErrorText({kes::FileOp::Remove, kes::FileFault::System, errorList, errno, 0}));

    TakeTextOrPicture(kes::TextOrPicture::None);

    delete startScreenWin_.data();
    for (int i = 0; i < 5; ++i)
        SetStatusText(i, QString());
    modelStatusShown_ = false;
    if (checkResultWin_ && checkResultWin_->isVisible())
        delete checkResultWin_.data();
    ctBarErr_->hide();
    if (view_.PageTreeOn && pageTreeWin_)
        delete pageTreeWin_.data();

    if (lxType_)
        lxType_->SetPortInternalFlags(doc_.PortInternalCode);
    WriteLxeIni();
    // Its records go, and the window shows no project (the listeners, once).
    ops_.CloseProject();
}

void TKhm::MmClosePrjClick()
{
    const kes::DocOps::Batch batch(ops_);
    if (!CloseProjectQuery())
        return;
    if (!doc_.IsKeypadType())
        SaveLayout();
    CloseProject();
    ops_.TakeNoProject();
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption({})));
    SetEditMode(kes::Editing::Pages);
}

void TKhm::MmNewClick()
{
    // The window's parts hear of the new project once, when it is made.
    const kes::DocOps::Batch batch(ops_);
    saveDlg_.FileName.clear();
    setProperty("Tag", 15);
    if (!CloseProjectQuery())
        return;
    if (!doc_.IsKeypadType() && !pageEd_->Pages().empty() &&
        (view_.EditMode() == kes::Editing::Pages || view_.EditMode() == kes::Editing::StartScreen))
        SaveLayout();
    // The form asks within the command: the close is told as it shows (TellingPrompt), so that
    // the window it stands over shows no project.
    CloseProject();
    MakeNewPrjName();
    ops_.UseFirstLink();
    if (!lxType_ || kes::ExecModal(Ask(), lxType_) != QDialog::Accepted)
        return;
    // The form took the name, controller and panel model: the project's first page and name.
    ops_.BeginNewProject();
    lxType_->SetPortInternalFlags(doc_.PortInternalCode);
    if (!doc_.IsKeypadType())
        MmAddPgClick();
    saveDlg_.FileName = JoinPath(openDlg_.InitialDir, doc_.PrjName + saveDlg_.DefaultExt);
    // The new project's file from now on, also for a save as that is cancelled: held by this run
    // unless another has it, and a file that appears there before the first save is asked about.
    openDlg_.FileName = saveDlg_.FileName;
    kes::HoldNewFile(*projectHost_, openDlg_.FileName);
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption(saveDlg_.FileName)));
    SetEditMode(kes::Editing::Pages);
    if (doc_.IsKeypadType()) {
        ops_.TakeNewKeypadDefaults();
        ShowKeySettings();
        return;
    }
    LoadLayout();
    ops_.TakeNewProjectDefaults();
    lxType_->SetPortInternalFlags(doc_.PortInternalCode);

    ShowModelStatus();
    ApplyModelTools();
    StartWorkingCopies();
    SetEditMode(kes::Editing::Pages);
}

void TKhm::MmExitClick() { close(); }

bool TKhm::FormClose()
{
    const SettingsWrites writes(*this);
    setProperty("Tag", 15);
    if (!CloseProjectQuery())
        return false;
    if (!doc_.IsKeypadType() && !pageEd_->Pages().empty() &&
        (view_.EditMode() == kes::Editing::Pages || view_.EditMode() == kes::Editing::StartScreen))
        SaveLayout();
    // Only once the user has agreed to leave: a cancelled exit keeps a running transfer.
    StopLink();
    CloseProject();
    StopAutoSave();
    SaveEditToolBar();
    // While the messages are there.
    SayFailedSettingsWrites();
    ops_.LetGoAtExit();
    kes::MessageTable().Clear();
    return true;
}
