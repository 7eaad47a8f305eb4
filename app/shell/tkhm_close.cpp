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
#include <QPlainTextEdit>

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

void TKhm::ResetMemoryImage() { kes::ResetMemoryImage(doc_); }

std::string TKhm::NewProjectFolder()
{
    for (const std::string* dir : {&saveDlg_.InitialDir, &openDlg_.InitialDir})
        if (!dir->empty() && QFileInfo(kes::AnsiToQString(*dir)).isDir())
            return *dir;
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
        doc_.PrjName = "Doc" + std::to_string(n);
        const std::string path = JoinPath(openDlg_.InitialDir, doc_.PrjName + openDlg_.DefaultExt);
        // A new project of another run that is not saved yet has its name too.
        if (!kes::FileExists(path) && !kes::FileLock::HeldElsewhere(path)) {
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
    // Another project's file there is no save of this one.
    const bool neverSaved = doc_.OwnFilesBase.empty() || !kes::FileExists(target);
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
    doc_.Hold.DropWorkingCopy();
    return true;
}

void TKhm::CloseProject()
{
    const SettingsWrites writes(*this);
    doc_.Hold.Release();
    // The next project's files are its own once it was opened or saved.
    doc_.OwnFilesBase.clear();
    // The title names no project from here until another is made or opened: a New that is
    // cancelled, a file that is gone or a menu file that is not there leave none.
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption({})));
    // User-menu screens close whatever the controller: a menu file may name a keypad type.
    screens_->CloseMenuScreens();
    if (doc_.IsKeypadType()) {
        // No pages or editors: the key settings window goes, and the settings file is written
        // as for every project.
        doc_.ImagePgDataList.clear();
        delete keySettingWin_.data();
        WriteLxeIni();
        doc_.MachineId = 87;
        doc_.Opened = 0;
        doc_.Modified = 0;
        return;
    }
    if (!pageEd_->Pages().empty() &&
        (view_.EditMode() == kes::Editing::Pages || view_.EditMode() == kes::Editing::StartScreen))
        SaveLayout();
    pageEd_->CloseAll();
    doc_.PgDataList.clear();
    doc_.ImagePgDataList.clear();

    const std::string errorList = doc_.WriteDir() + "Error.lst";
    if (kes::FileExists(errorList) && std::remove(kes::OsPath(errorList).c_str()) != 0)
        kes::ShowError(Ask(), kes::FileErrorText({kes::FileOp::Remove, kes::FileFault::System, errorList, errno, 0}));

    if (auto* memo = qobject_cast<QPlainTextEdit*>(ToolWidget("TbMemo")))
        memo->clear();
    TakeTextOrPicture(kes::TextOrPicture::None);
    SetObjEditTools(false);

    delete startScreenWin_.data();
    if (doc_.StartScreenData)
        doc_.StartScreenData->Data.clear();
    doc_.KeptTitles = {};
    doc_.KeptStartScreen = {};
    for (int i = 0; i < 5; ++i)
        SetStatusText(i, QString());
    modelStatusShown_ = false;
    if (checkResultWin_ && checkResultWin_->isVisible())
        delete checkResultWin_.data();
    ctBarErr_->hide();
    if (view_.PageTreeOn && pageTreeWin_)
        delete pageTreeWin_.data();

    doc_.ComSetByte = {0, 0};
    doc_.LinkIndex = 0;
    if (lxType_)
        lxType_->SetPortInternalFlags(doc_.PortInternalCode);
    WriteLxeIni();
    doc_.UseDefaultPort = 1;
    doc_.UseDefaultStation = 1;
    doc_.MachineId = 87;
    doc_.ResetSystemRecords();
    doc_.Opened = 0;
    doc_.Modified = 0;
    FormActivate();
}

void TKhm::MmClosePrjClick()
{
    if (!CloseProjectQuery())
        return;
    if (!doc_.IsKeypadType())
        SaveLayout();
    CloseProject();
    FormActivate();
    doc_.PrjName.clear();
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption({})));
    SetEditMode(kes::Editing::Pages);
}

void TKhm::MmNewClick()
{
    saveDlg_.FileName.clear();
    setProperty("Tag", 15);
    if (!CloseProjectQuery())
        return;
    if (!doc_.IsKeypadType() && !pageEd_->Pages().empty() &&
        (view_.EditMode() == kes::Editing::Pages || view_.EditMode() == kes::Editing::StartScreen))
        SaveLayout();
    CloseProject();
    MakeNewPrjName();
    doc_.LinkIndex = 0;
    if (!lxType_ || kes::ExecModal(Ask(), lxType_) != QDialog::Accepted)
        return;
    // The form took the name, controller and panel model: the project's first page and name.
    doc_.OffsetList.clear();
    doc_.ResetSysPgSys();
    lxType_->SetPortInternalFlags(doc_.PortInternalCode);
    if (!doc_.IsKeypadType())
        MmAddPgClick();
    saveDlg_.FileName = JoinPath(openDlg_.InitialDir, doc_.PrjName + saveDlg_.DefaultExt);
    // The new project's file from now on, also for a save as that is cancelled: held by this run
    // unless another has it, and a file that appears there before the first save is asked about.
    openDlg_.FileName = saveDlg_.FileName;
    doc_.Hold.TakeLock(openDlg_.FileName);
    doc_.Hold.Stamp(openDlg_.FileName);
    setWindowTitle(kes::AnsiToQString(doc_.WindowCaption(saveDlg_.FileName)));
    SetEditMode(kes::Editing::Pages);
    doc_.Compiled = 0;
    if (doc_.IsKeypadType()) {
        doc_.KeySetRec.CommAddr = 1;
        doc_.KeySetRec.Port = 0;
        doc_.KeySetRec.StartChar = 2;
        doc_.KeySetRec.EndChar = 3;
        for (std::size_t i = 0; i < doc_.KeySetRec.KeyCodes.size(); ++i)
            doc_.KeySetRec.KeyCodes[i] = static_cast<std::uint8_t>('0' + i);
        ShowKeySettings();
        FormActivate();
        return;
    }
    LoadLayout();
    ResetMemoryImage();
    doc_.ResetSysClockWrite();
    doc_.ResetPowerOnMacro();
    doc_.ResetSysFunKeys();
    doc_.ResetParaDataSet();
    doc_.ResetSysPgSys();
    lxType_->SetPortInternalFlags(doc_.PortInternalCode);
    doc_.Modified = 1;
    doc_.Compiled = 0;
    doc_.Opened = 1;
    doc_.PrjVersion = doc_.DataVersion;

    ShowModelStatus();
    ApplyModelTools();
    StartWorkingCopies();
    SetEditMode(kes::Editing::Pages);
    FormActivate();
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
    doc_.SysPgJumps.clear();
    doc_.MemImage.clear();
    doc_.MemImageLen = 0;
    doc_.OffsetList.clear();
    doc_.PgDataList.clear();
    doc_.UserMenuOffsetList.clear();
    doc_.ImagePgDataList.clear();
    doc_.StartScreenData.reset();
    SaveEditToolBar();
    // While the messages are there.
    SayFailedSettingsWrites();
    doc_.RecentFiles.clear();
    kes::MessageTable().Clear();
    doc_.MsgTable.clear();
    return true;
}
