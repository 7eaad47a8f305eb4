#include "app/projectui/prjcommands.h"

#include "app/comm/simfile.h"
#include "app/model/lxtypecore.h"
#include "app/project/headerlib.h"
#include "app/project/memimage.h"
#include "app/project/pagedata.h"
#include "app/project/pagewindows.h"
#include "app/project/pgread.h"
#include "app/project/prjcheck.h"
#include "app/project/prjio.h"
#include "app/project/usermenu.h"
#include "app/projectui/prjhost.h"
#include "app/projectui/savewait.h"
#include "app/ui/codepageguard.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/fileopener.h"
#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "app/ui/viewstate.h"
#include "objects/objkind.h"
#include "platform/codepage.h"
#include "platform/fileio.h"
#include "platform/gdi.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace kes {

namespace {

constexpr int kMsgOverMemory = 26;
constexpr int kMsgCompileFail = 27;
constexpr int kMsgPagesNotWhole = 1306; // "Page %1 does not read back whole: ... nothing was compiled, sent ..."
constexpr int kMsgAskSave = 31;
constexpr int kMsgCompiled = 63;
constexpr int kMsgDiskFull = 69;
constexpr int kMsgNoFile = 82;
constexpr int kMsgIsAFolder = 982;   // "It is a folder, not a project file."
constexpr int kMsgNoPlainFile = 983; // "It is not an ordinary file (it is a device, a pipe or a socket), ..."
constexpr int kMsgMayNotRead = 984;  // "You do not have permission to read it."
constexpr int kMsgDoesNotOpen = 985; // "It could not be opened."
constexpr int kMsgMemoryUsed = 84;
constexpr int kMsgNewVersion = 102;
constexpr int kMsgWorkingCopy = 121;
constexpr int kMsgNoSystemFolder = 222;
constexpr int kMsgNoFreeSpace = 223;
constexpr int kMsgFilesThere = 1030;     // "These files are already there; saving the project here replaces ..."
constexpr int kMsgReplaceThem = 1031;    // "Replace them? No leaves every file as it is ..."
constexpr int kMsgFolderGone = 1032;     // "The project's folder is not there:"
constexpr int kMsgSavedElsewhere = 1033; // "The project was saved here instead:"
constexpr int kMsgOpenElsewhere = 1040;
constexpr int kMsgHolder = 1041;
constexpr int kMsgHolderUnknown = 1042;
constexpr int kMsgChangedOnDisk = 1043;
constexpr int kMsgNoWorkingCopySlot = 1044;
constexpr int kMsgEarlierSaveDone = 1170;        // an earlier save of these files that did not finish, carried out
constexpr int kMsgEarlierSaveDamaged = 1171;     // its record damaged: not carried out, removed
constexpr int kMsgEarlierSaveNotMatching = 1172; // its files not as its record says: not carried out, record removed
constexpr int kMsgUnusableLock = 1180;           // a lock file not the program's own: left alone, no lock held
constexpr int kMsgSaveFinishedAtOpen = 1181;     // "An earlier save of %1 that did not finish was carried out ..."
constexpr int kMsgEarlierSaveNotItsKind = 1182;  // its files do not read as those they replace: not carried out
constexpr int kMsgSavedUnfinished = 1190;        // "The project was saved; only the last steps of the save failed, ..."
constexpr int kMsgCopyUnfinished = 1191;         // "The working copy was written; only the last steps of its write ..."
constexpr int kMsgSaveWhereOpen = 1192;          // "Another run of the program (%1) has this file open; ... Save ...?"
constexpr int kMsgLockNotWritable = 1200;        // the program's own lock file can not be written: no lock held
constexpr int kMsgCopyFailed = 1230;             // "The working copy could not be written; the project's files ..."
constexpr int kMsgNotOpened = 1231;              // "The project was not opened:"
constexpr int kMsgEarlierSaveNotFinished = 1232; // "The project was not opened: an earlier save ..."

QString Path(const std::string& ansi) { return AnsiToQString(ansi); }

bool FolderExists(const std::string& folder) { return !folder.empty() && QFileInfo(Path(folder)).isDir(); }

int ScreenDpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(s->logicalDotsPerInchX() + 0.5) : 96;
}

ProjectFileExtras ExtrasOf(ProjectCommandsHost& k)
{
    ProjectFileExtras x;
    x.EnableUpDown = k.Doc.EnableUpDown;
    x.PortNumber = k.PortNumber();
    x.Baud = k.Baud();
    x.PixelsPerInch = static_cast<std::uint8_t>(ScreenDpi());
    return x;
}

// The title names path while a project is at work; an open that failed left none.
void SetCaption(ProjectCommandsHost& k, const std::string& path)
{
    k.Window()->setWindowTitle(Path(k.Doc.WindowCaption(k.Doc.PrjName.empty() ? std::string() : path)));
}

// Shows why a write failed, the old files still there; or, of a write that went through but
// whose last steps failed, that it did and what is left for the next open or write.
void ReportWrite(Prompt& prompt, const WriteOutcome& w, CopyKind kind = CopyKind::Project)
{
    switch (w.Error) {
    case ProjectError::None:
        if (w.Unfinished)
            ShowError(prompt, Msg(kind == CopyKind::Project ? kMsgSavedUnfinished : kMsgCopyUnfinished) +
                                  QStringLiteral("\n") + FileErrorText(w.File));
        return;
    case ProjectError::BadName:
        ShowMsg(prompt, kMsgTildeName);
        return;
    case ProjectError::Inconsistent:
        ShowMsg(prompt, kMsgOverMemory);
        return;
    default:
        // A working copy the program writes by itself is no save of the user's.
        ShowError(prompt, Msg(kind == CopyKind::Project ? kMsgSaveFailed : kMsgCopyFailed) + QStringLiteral("\n") +
                              (w.File.Failed() ? FileErrorText(w.File) : ProjectErrorText(w.Error)));
    }
}

// Says what a save found of an earlier save of its files that did not finish, and did with it.
void SayEarlierSave(Prompt& prompt, const SaveRecordProblem& found)
{
    const QString record = QStringLiteral("\n") + Path(found.Path);
    switch (found.What) {
    case SaveRecordProblem::Kind::None:
        return;
    case SaveRecordProblem::Kind::CarriedOut:
        ShowMessage(prompt, Msg(kMsgEarlierSaveDone) + record);
        return;
    case SaveRecordProblem::Kind::Damaged:
        ShowError(prompt, Msg(kMsgEarlierSaveDamaged) + record);
        return;
    case SaveRecordProblem::Kind::NotMatching:
        ShowError(prompt, Msg(kMsgEarlierSaveNotMatching) + record);
        return;
    case SaveRecordProblem::Kind::NotItsKind:
        ShowError(prompt, Msg(kMsgEarlierSaveNotItsKind) + record);
        return;
    }
}

// A save of the project at base first finishes, or drops, what an earlier save of its files left
// unfinished, and says so, before it asks about the files it would replace: those the earlier
// save put in place are among them. Another run's save of them under way is waited for as wait
// says. False after a message when that could not be finished.
bool FinishEarlierSave(ProjectCommandsHost& k, const std::string& base, SaveWait& wait)
{
    FileError error;
    SaveRecordProblem found;
    if (!FinishUnfinishedSave(base, &error, &found, &wait)) {
        ShowError(k.Ask, Msg(kMsgSaveFailed) + QStringLiteral("\n") + FileErrorText(error));
        return false;
    }
    SayEarlierSave(k.Ask, found);
    return true;
}

// Says that no project file can be read at chosen: what lies there instead when it is a folder or
// no plain file (a FIFO, a device, a socket), that access to it or its folder is denied, that it
// does not open; else that there is none.
void SayNoProjectFile(Prompt& prompt, const std::string& chosen)
{
    int why = 0;
    switch (WhatLiesAt(chosen)) {
    case PathKind::Folder:
        why = kMsgIsAFolder;
        break;
    case PathKind::NoPlainFile:
        why = kMsgNoPlainFile;
        break;
    case PathKind::NoAccess:
        why = kMsgMayNotRead;
        break;
    case PathKind::Unreadable:
        why = kMsgDoesNotOpen;
        break;
    case PathKind::Plain:
    case PathKind::Nothing:
        ShowMsg(prompt, kMsgNoFile);
        return;
    }
    ShowError(prompt, Path(chosen) + QStringLiteral("\n") + Msg(why));
}

// The open dialog takes a file that is there, or a project file whose unfinished save's record
// lies beside it, as the open finishes that save first; a name of neither is said and the
// dialog stays, as it does for a missing file.
class ProjectFileDialog : public QFileDialog {
public:
    ProjectFileDialog(QWidget* parent, Prompt& ask) : QFileDialog(parent), ask_(ask) {}
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (acceptMode() == AcceptOpen && chosen.size() == 1 && !QFileInfo::exists(chosen.front()) &&
            !UnfinishedSaveBeside(QStringToAnsi(chosen.front()))) {
            SayNoProjectFile(ask_, QStringToAnsi(chosen.front()));
            return;
        }
        QFileDialog::accept();
    }

private:
    Prompt& ask_;
};

// The file dialogs run through the prompt seam so that tests can answer them.
std::string AskFileName(ProjectCommandsHost& k, bool save, const std::string& dir, const std::string& name)
{
    ProjectFileDialog dlg(k.Window(), k.Ask);
    dlg.setObjectName(save ? QStringLiteral("SaveDlg") : QStringLiteral("OpenDlg"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The save asks itself, naming every file of the project it would replace, not this one alone.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, save);
    constexpr int kMsgProjectFiles = 780; // "ZQ File (*.zqf)"
    dlg.setNameFilter(Msg(kMsgProjectFiles));
    dlg.setDefaultSuffix(QStringLiteral("zqf"));
    dlg.setDirectory(Path(dir));
    if (!name.empty())
        dlg.selectFile(Path(name));
    if (ExecModal(k.Ask, &dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    const QString chosen = dlg.selectedFiles().front();
    if (!PathFitsCodePage(chosen, k.Ask, k.Window()))
        return {};
    return QStringToAnsi(chosen);
}

// What an opened project's pages tell when each is read once: those whose records read only
// in part (which page, from which byte and why, one line each; empty when every page reads),
// and the texts they hold (titles, and texts of objects), as bytes of the project.
struct PagesRead {
    QString Partly;
    std::vector<std::string> Texts;
};

void AppendObjTexts(const TLxObj& obj, std::vector<std::string>& texts)
{
    for (const std::vector<std::string>* list : HeldTextsOf(obj).Lists)
        if (list)
            texts.insert(texts.end(), list->begin(), list->end());
}

PagesRead ReadPagesOnce(ProjectCommandsHost& k)
{
    PagesRead read;
    for (const auto& page : k.Doc.PgDataList)
        read.Texts.push_back(page->Title);
    if (!k.Model() || k.Doc.IsKeypadType())
        return read;
    // The decoder library bound once for every page.
    DecoderBinding binding;
    PageEnv env(k.Doc, *k.Model());
    env.Binding = &binding;
    for (std::size_t i = 0; i < k.Doc.PgDataList.size(); ++i) {
        PageData trial;
        // What the page reads to is known from here on, until its bytes change.
        const PgReadResult r = ReadStoredPage(trial, env, *k.Doc.PgDataList[i]);
        if (r.Error == DecodeError::LibraryMissing) {
            read.Partly.clear(); // nothing can be told without the decoder; the page window says so
            break;
        }
        for (const TLxObj* obj : trial.ObjList)
            AppendObjTexts(*obj, read.Texts);
        if (!r.Ok())
            read.Partly += QStringLiteral("\n%1: %2").arg(Msg(kMsgPageNumber)).arg(i) + PageReadProblems(r);
    }
    return read;
}

// Who holds a project's lock, as far as its file says.
QString HolderText(const LockHolder& h)
{
    if (h.Pid == 0 && h.Host.empty() && h.User.empty())
        return Msg(kMsgHolderUnknown);
    const QString since = h.Since > 0
                              ? QDateTime::fromSecsSinceEpoch(h.Since).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                              : QStringLiteral("?");
    return Msg(kMsgHolder).arg(Path(h.User), Path(h.Host), QString::number(h.Pid), since);
}

// Another run, or another program, wrote the file since this run read or wrote it: a save
// would replace that without a word, so it is asked, naming written, the file the save writes
// (where path's links lead, resolved once by the caller); false when the user keeps it.
bool MayReplace(ProjectCommandsHost& k, const std::string& path, const std::string& written)
{
    QString named = Path(path);
    if (written != path)
        named += QStringLiteral(" \u2192 ") + Path(written);
    return !k.Doc.Hold.ChangedOnDisk(path, written) ||
           ShowMessage(k.Ask, Msg(kMsgChangedOnDisk) + QStringLiteral("\n") + named, Buttons::YesNo) == Answer::Yes;
}

// Where a save of path writes, its links resolved once so that what the save checks, names and
// writes is one file: the file at their end when one lies there; else path itself, whose write
// says why it can not go through (a link to nothing, to a folder, round in a loop).
std::string WrittenFile(const std::string& path)
{
    const std::string end = WriteTargetOf(path);
    return end == path || FileExists(end) ? end : path;
}

// The lock of path taken; a lock file that is not the program's own, or one of its own that can
// not be written, is said, once for each file the project goes by.
FileLock::Outcome TakeLockSaying(ProjectCommandsHost& k, const std::string& path, LockHolder* holder = nullptr)
{
    const bool again = k.Ops.Hold().LockTaken() == path;
    const FileLock::Outcome got = k.Ops.Hold().TakeLock(path, holder);
    const bool unusable = got == FileLock::Outcome::Unusable;
    if ((unusable || got == FileLock::Outcome::NotWritable) && !again)
        ShowError(k.Ask, Msg(unusable ? kMsgUnusableLock : kMsgLockNotWritable) + QStringLiteral("\n") +
                             Path(LockPathOf(path)));
    return got;
}

// The project file written by this run, written being where its links led: what a later save
// compares with, and the lock taken when no other run holds it. A failed write of the working
// copy is said again after it.
void HoldWritten(ProjectCommandsHost& k, const std::string& path, const std::string& written)
{
    k.Ops.Hold().Written();
    k.Ops.Hold().Stamp(path, StampOf(written));
    TakeLockSaying(k, path);
}

// Another live run has the project file at path open (this run's own lock aside): a save there
// says who, as an open does, and goes on only on Yes.
bool MaySaveWhereOpen(ProjectCommandsHost& k, const std::string& path)
{
    LockHolder holder;
    if (k.Ops.Hold().LockedPath() == path || !FileLock::HeldElsewhere(path, &holder))
        return true;
    return ShowMessage(k.Ask, Msg(kMsgSaveWhereOpen).arg(HolderText(holder)) + QStringLiteral("\n") + Path(path),
                       Buttons::YesNo) == Answer::Yes;
}

// The files at base are the project's own: it was opened from them or last saved there.
bool OwnFiles(const ProjectDoc& doc, const std::string& base)
{
    return !doc.OwnFilesBase.empty() &&
           (doc.OwnFilesBase == base || SameFile(doc.OwnFilesBase + kPrjExt, base + kPrjExt));
}

// One question naming every file in the way of a save, and where the bytes of one behind a link
// go; why, when given, comes first.
bool AskToReplace(Prompt& prompt, const std::vector<FileInTheWay>& there, const QString& why)
{
    QString q = why + Msg(kMsgFilesThere);
    for (const FileInTheWay& f : there) {
        q += QStringLiteral("\n") + Path(f.Path);
        if (!f.Removed && !f.Target.empty() && f.Target != f.Path)
            q += QStringLiteral(" \u2192 ") + Path(f.Target);
    }
    return ShowMessage(prompt, q + QStringLiteral("\n\n") + Msg(kMsgReplaceThem), Buttons::YesNo) == Answer::Yes;
}

// Writes the project's files into folder, the project file to prjFile when given (where its links
// led, resolved once). Files there that are not the project's own are replaced or removed only
// once the user agreed (why says what led the save there), and so is an unfinished save of them
// carried out; another run's save of them under way is waited for as wait says. False when
// nothing was written.
bool WriteTo(ProjectCommandsHost& k, const std::string& folder, SaveWait& wait, const QString& why = {},
             const std::string& prjFile = {})
{
    const std::int64_t free = FreeSpaceOf(folder);
    if (free < 0) {
        ShowError(k.Ask, Msg(kMsgNoSystemFolder) + QStringLiteral("\n\n") + Msg(kMsgNoFreeSpace));
        return false;
    }
    if (free < k.Doc.MemImageLen) {
        ShowMsg(k.Ask, kMsgDiskFull);
        return false;
    }
    if (k.Doc.PrjVersion != k.Doc.DataVersion)
        ShowMessage(k.Ask, Msg(kMsgNewVersion)); // a notice, not a refusal
    const std::string base = JoinPath(folder, k.Doc.PrjName);
    ConfirmReplace confirm;
    if (!OwnFiles(k.Doc, base))
        confirm = [&](const std::vector<FileInTheWay>& there) { return AskToReplace(k.Ask, there, why); };
    const WriteOutcome w = k.Ops.SaveProject(base, ExtrasOf(k), confirm, wait, prjFile);
    SayEarlierSave(k.Ask, w.Earlier);
    ReportWrite(k.Ask, w);
    if (w.Error != ProjectError::None || w.Declined)
        return false;
    // What is left of this save is finished by the next one, which then finds the project file
    // as this run wrote it.
    k.Ops.Hold().LeaveSave(w.Unfinished ? StampOf(SaveIntentPath(base)) : FileStamp{});
    return true;
}

// An open that failed leaves no project at work.
void OpenNothing(ProjectCommandsHost& k)
{
    k.CloseProject();
    k.Ops.TakeNoProject();
}

// Says a record of an unfinished save that an open did not carry out.
void SayIntentProblem(Prompt& prompt, const SaveRecordProblem& problem)
{
    if (!problem.Failed())
        return;
    const int msg = problem.What == SaveRecordProblem::Kind::Damaged      ? kMsgIntentDamaged
                    : problem.What == SaveRecordProblem::Kind::NotItsKind ? kMsgEarlierSaveNotItsKind
                                                                          : kMsgIntentNotMatching;
    ShowError(prompt, Msg(msg) + QStringLiteral("\n") + Path(problem.Path));
}

// Says why the open of the project file at chosen could not finish an earlier save of its files
// first: another run's save still under way (its record held), or a failure of its own.
void SayNotOpened(Prompt& prompt, const std::string& chosen, const FileError& finishing)
{
    if (finishing.Fault == FileFault::InUse)
        ShowError(prompt,
                  Msg(kMsgNotOpened) + QStringLiteral("\n") + FileErrorText({FileOp::Read, FileFault::InUse, chosen}));
    else
        ShowError(prompt, Msg(kMsgEarlierSaveNotFinished) + QStringLiteral("\n") + FileErrorText(finishing));
}

// Opens the project at chosen (or its working copy). The open command restores the layout and
// checks a project only when it has pages; a recent file does both always and gives a project
// without pages its first page.
void OpenPath(ProjectCommandsHost& k, const std::string& chosen, bool recent)
{
    k.OpenDlg.FileName = chosen;
    const std::string name = StripPrjExt(FileNamePart(chosen));
    if (ProjectHold::LeftWorkingCopies(k.Doc.WriteDir(), name).empty() && !FileExists(chosen) &&
        !UnfinishedSaveBeside(chosen)) {
        OpenNothing(k);
        SayNoProjectFile(k.Ask, chosen);
        return;
    }
    // The project at work is let go (the user was asked): its windows close without storing.
    k.Ops.MarkUnmodified();
    if (!OpenProjectFromDlg(k))
        return;
    const bool keypad = k.Doc.IsKeypadType();
    if (!keypad && (recent || (!k.Doc.PgDataList.empty() && (k.View.EditMode() == kes::Editing::Pages ||
                                                             k.View.EditMode() == kes::Editing::StartScreen)))) {
        k.SetEditMode(kes::Editing::Pages);
        k.LoadLayout();
        const CheckResult c = CheckWithCaptions(k.Doc, k.Commands());
        k.ShowCheckResult(c);
    }
    k.Ops.MarkOpened();
    if (k.Doc.AutoSave && k.Doc.SaveTimeInterval >= 1) {
        WriteWorkingCopy(k);
        k.StartAutoSave();
    }
    if (recent && !keypad && k.Doc.PgDataList.empty())
        k.MmAddPgClick();
}

} // namespace

bool TakeFileToOpen(ProjectCommandsHost& k, const std::string& path)
{
    LockHolder holder;
    return TakeLockSaying(k, path, &holder) != FileLock::Outcome::Shared ||
           ShowMessage(k.Ask, Msg(kMsgOpenElsewhere).arg(HolderText(holder)) + QStringLiteral("\n") + Path(path),
                       Buttons::YesNo) == Answer::Yes;
}

void HoldNewFile(ProjectCommandsHost& k, const std::string& path)
{
    TakeLockSaying(k, path);
    k.Ops.Hold().Stamp(path);
}

bool OpenProjectFromDlg(ProjectCommandsHost& k)
{
    const std::string chosen = k.OpenDlg.FileName;
    k.OpenDlg.InitialDir = FolderPart(chosen);
    k.Ops.SetProjectName(StripPrjExt(FileNamePart(chosen)));
    k.Ops.ClearPageOffsets();
    k.CloseProject();
    k.SetEditMode(kes::Editing::Pages);
    k.Ops.TakeAsOpened();

    if (!TakeFileToOpen(k, chosen)) {
        OpenNothing(k);
        return false;
    }
    const std::string prjBase = JoinPath(k.OpenDlg.InitialDir, k.Doc.PrjName);
    // Another run's save of these files is waited for in sight, and the user may give it up.
    ShownSaveWait wait(k.Ask, k.Window(), ShownSaveWait::For::Open, Path(chosen));
    // A save of this name that a kill left after it committed is finished before anything looks
    // for the project file, which it may be the first to put in place (a Save As to a new name).
    FileError finishing;
    SaveRecordProblem dropped;
    if (!FinishUnfinishedSave(prjBase, &finishing, &dropped, &wait)) {
        if (!wait.Cancelled())
            SayNotOpened(k.Ask, chosen, finishing);
        OpenNothing(k);
        return false;
    }
    if (dropped.What == SaveRecordProblem::Kind::CarriedOut)
        ShowMessage(k.Ask, Msg(kMsgSaveFinishedAtOpen).arg(Path(prjBase + kPrjExt)));
    SayIntentProblem(k.Ask, dropped);
    std::string base = prjBase;
    // The working copies a run left (it ended without closing the project) are offered; a live
    // run's is its own. One taken, or the first refused, is this run's from now on.
    bool refused = false;
    for (const std::string& wc : ProjectHold::LeftWorkingCopies(k.Doc.WriteDir(), k.Doc.PrjName)) {
        const QString q = Msg(kMsgWorkingCopy) + Path(wc + kPrjExt) + QStringLiteral("?");
        const bool take = ShowMessage(k.Ask, q, Buttons::YesNo) != Answer::No;
        if ((take || !refused) && !k.Ops.Hold().TakeWorkingCopy(wc))
            continue; // a run took it up meanwhile
        refused = refused || !take;
        if (take) {
            base = wc;
            k.Ops.MarkWorkingCopyTaken();
            break;
        }
    }
    // The working copy refused and the file itself gone: there is nothing to read.
    if (base == prjBase && !FileExists(chosen)) {
        OpenNothing(k);
        SayNoProjectFile(k.Ask, chosen);
        return false;
    }
    const HeaderLib lib;
    const ReadOutcome r = k.Ops.ReadProject(base, k.Model(), lib.Decoders(), &wait);
    SayIntentProblem(k.Ask, r.IntentProblem);
    // What a save compares the project file with: as it was read, or as it was beside the working copy read.
    k.Ops.Hold().Stamp(chosen, base == prjBase ? r.Stamp : StampOf(chosen));
    // The chosen file's set is the project's, also when its working copy was read.
    k.Ops.SetOwnFiles(prjBase);
    if (r.Error != ProjectError::None) {
        if (wait.Cancelled()) {
            OpenNothing(k);
            return false;
        }
        // A file that did not read names itself, with why; only what read and was found wrong is damaged.
        const QString why = r.File.Failed() && r.File.Path != r.Path
                                ? FileErrorText(r.File)
                                : Path(r.Path) + QStringLiteral("\n") + ProjectErrorText(r.Error, r.File);
        ShowError(k.Ask, Msg(r.Error == ProjectError::CannotRead ? kMsgNotOpened : kMsgFileDamaged) +
                             QStringLiteral("\n") + why);
        OpenNothing(k);
        return false;
    }
    k.ShowOpenedProject(r.PortNumber);
    if (const ProjectFileProblem& sta = r.StartScreenProblem; sta.Failed())
        ShowError(k.Ask, Msg(kMsgStartScreenLost) + QStringLiteral("\n") + Path(sta.Path) + QStringLiteral("\n") +
                             ProjectErrorText(sta.Error, sta.File));
    if (const ProjectFileProblem& til = r.TitleProblem; til.Failed())
        ShowError(k.Ask, Msg(kMsgNoTitleFile) + QStringLiteral("\n") + Path(til.Path));
    if (!r.LeftOut.empty()) {
        QString lines = Msg(kMsgLeftOut);
        for (const LeftOutPart& l : r.LeftOut)
            lines += QStringLiteral("\n") + LeftOutText(l);
        ShowError(k.Ask, lines);
    }
    const PagesRead pages = ReadPagesOnce(k);
    if (!pages.Partly.isEmpty())
        ShowError(k.Ask, Msg(kMsgPartlyRead) + pages.Partly);
    // Said once: texts of another code page show wrongly on every page and in every dialog.
    if (const QString mismatch = CodePageMismatch(pages.Texts, k.Window()); !mismatch.isEmpty())
        ShowError(k.Ask, mismatch);
    NoteModelWarnings(r.ModelProblems);
    ReportFileProblems(k.Ask);
    if (r.Keypad) {
        k.ShowKeySettings();
        SetCaption(k, k.OpenDlg.FileName);
        return true;
    }
    if (!r.OlderVersion) {
        if (!k.Doc.PgDataList.empty())
            k.Pages().LoadPageWindow(0);
    } else {
        for (int i = 0; i < static_cast<int>(k.Doc.PgDataList.size()); ++i)
            k.Pages().LoadPageWindow(i);
        k.Ops.ConvertOlderProject();
    }
    SetCaption(k, k.OpenDlg.FileName);
    return true;
}

void TbOpenClick(ProjectCommandsHost& k)
{
    k.SaveDlg.FileName.clear();
    if (!k.CloseProjectQuery())
        return;
    k.Ops.TakeAsOpened();
    const std::string chosen = AskFileName(k, false, k.OpenDlg.InitialDir, {});
    if (!chosen.empty())
        OpenPath(k, chosen, false);
    // A refused file is not the project at work: the title names none then.
    SetCaption(k, k.Doc.Opened && !k.Doc.PrjName.empty() ? k.OpenDlg.FileName : std::string());
    if (!k.Doc.PrjName.empty() && k.Doc.Opened)
        k.AddRecentFile(JoinPath(k.OpenDlg.InitialDir, k.Doc.PrjName + kPrjExt));
    k.RefreshRecentFileItems();
}

void SplitSaveName(ProjectCommandsHost& k)
{
    k.SaveDlg.InitialDir = FolderPart(k.SaveDlg.FileName);
    k.Ops.SetProjectName(StripPrjExt(FileNamePart(k.SaveDlg.FileName)));
}

std::string SaveTargetPath(const ProjectCommandsHost& k)
{
    const std::string named = !k.SaveDlg.FileName.empty()   ? k.SaveDlg.FileName
                              : !k.OpenDlg.FileName.empty() ? k.OpenDlg.FileName
                                                            : JoinPath(k.OpenDlg.InitialDir, k.Doc.PrjName + kPrjExt);
    const std::string folder =
        FolderExists(FolderPart(named)) ? FolderPart(named) : JoinPath(k.Doc.WriteDir(), "DocFiles");
    return JoinPath(folder, StripPrjExt(FileNamePart(named)) + kPrjExt);
}

int SaveProject(ProjectCommandsHost& k)
{
    if (k.SaveDlg.FileName.empty()) {
        if (k.OpenDlg.FileName.empty())
            k.OpenDlg.FileName = JoinPath(k.OpenDlg.InitialDir, k.Doc.PrjName + kPrjExt);
        k.SaveDlg.FileName = k.OpenDlg.FileName;
    }
    const std::string target = SaveTargetPath(k);
    // The project's folder gone (renamed, a stick pulled): the project goes to the program's
    // DocFiles folder, made when it is not there yet, and the user is told, as the title
    // named another place.
    const std::string named = FolderPart(k.SaveDlg.FileName);
    const bool elsewhere = !FolderExists(named);
    const QString gone = elsewhere && !named.empty()
                             ? Msg(kMsgFolderGone) + QStringLiteral("\n") + Path(named) + QStringLiteral("\n\n")
                             : QString();
    if (elsewhere)
        QDir().mkpath(Path(FolderPart(target)));
    SplitSaveName(k);
    // Files not the project's own are asked about whole by the write, whoever put them there, an
    // unfinished save of them too: nothing of theirs changes before the user agrees. The
    // project's own unfinished save is finished first, and what it put there is asked about.
    const bool own = OwnFiles(k.Doc, StripPrjExt(target));
    const bool ownLeft = own && k.Ops.Hold().LeftSave(StampOf(SaveIntentPath(StripPrjExt(target))));
    // Another run's save of these files is waited for in sight, and the user may give it up.
    ShownSaveWait wait(k.Ask, k.Window(), ShownSaveWait::For::Save, Path(target));
    if (own && !FinishEarlierSave(k, StripPrjExt(target), wait))
        return 2;
    // Where the project file's links lead, resolved once: the file checked, named and written.
    const std::string written = WrittenFile(target);
    // This run's own save, finished now, put the project file there.
    if (ownLeft && !SomethingAt(SaveIntentPath(StripPrjExt(target))))
        k.Ops.Hold().Stamp(target, StampOf(written));
    if (own && !MayReplace(k, target, written))
        return 2;
    if (!WriteTo(k, FolderPart(target), wait, gone, written))
        return 2; // the project still names its own place
    HoldWritten(k, target, written);
    if (elsewhere) {
        k.OpenDlg.InitialDir = k.Doc.WriteDir();
        k.OpenDlg.FileName = k.SaveDlg.FileName = target;
        SplitSaveName(k);
        SetCaption(k, target);
        ShowMessage(k.Ask, gone + Msg(kMsgSavedElsewhere) + QStringLiteral("\n") + Path(target));
    }
    k.Ops.MarkAtWork();
    // A saved project is offered again like an opened one.
    k.AddRecentFile(target);
    k.RefreshRecentFileItems();
    return 1;
}

int BuildAndSaveProject(ProjectCommandsHost& k)
{
    if (!k.Ops.RebuildImage())
        return 2; // message 26 was shown; a save never drops pages
    return SaveProject(k);
}

int SaveProjectAs(ProjectCommandsHost& k)
{
    const std::string chosen = AskFileName(k, true, k.OpenDlg.InitialDir, k.Doc.PrjName);
    if (chosen.empty()) {
        k.SaveDlg.FileName = k.OpenDlg.FileName;
        return 2;
    }
    k.SaveDlg.FileName = chosen;
    const std::string oldName = k.Doc.PrjName;
    const std::string oldDir = k.SaveDlg.InitialDir;
    SplitSaveName(k);
    const std::string folder = k.SaveDlg.InitialDir;
    const std::string base = JoinPath(folder, k.Doc.PrjName);
    // The project file's links resolved once, as for a save.
    const std::string written = WrittenFile(base + kPrjExt);
    const bool own = OwnFiles(k.Doc, base);
    ShownSaveWait wait(k.Ask, k.Window(), ShownSaveWait::For::Save, Path(base + kPrjExt));
    // A project another run has open there is asked about as its open is, before anything else;
    // another project's unfinished save there is asked about with its files, and carried out
    // only once the user agreed.
    if ((!own && !MaySaveWhereOpen(k, base + kPrjExt)) || (own && !FinishEarlierSave(k, base, wait)) ||
        !WriteTo(k, folder, wait, {}, written)) {
        // The project stays where it was; the refused place is forgotten.
        k.Ops.SetProjectName(oldName);
        k.SaveDlg.InitialDir = oldDir;
        k.SaveDlg.FileName = k.OpenDlg.FileName;
        return 2;
    }
    // This run's working copy is one of the project under its old name; another run's copies stay.
    k.Ops.Hold().DropWorkingCopy();
    HoldWritten(k, base + kPrjExt, written);
    k.OpenDlg.InitialDir = folder;
    k.OpenDlg.FileName = chosen;
    SetCaption(k, chosen);
    k.Ops.MarkAtWork();
    k.AddRecentFile(JoinPath(folder, k.Doc.PrjName + kPrjExt));
    k.RefreshRecentFileItems();
    return 1;
}

int MmSaveAsClick(ProjectCommandsHost& k)
{
    if (!k.Doc.TakeOpenEdits())
        return 2;
    if (k.View.EditMode() == kes::Editing::UserMenu)
        return SaveUserMenu(k) == 2 ? 2 : 1;
    if (!k.StoreKeySettings())
        return 2;
    if (!k.Ops.RebuildImage())
        return 2;
    return SaveProjectAs(k);
}

int TbSaveClick(ProjectCommandsHost& k)
{
    if (!k.Doc.TakeOpenEdits())
        return 2;
    if (k.View.EditMode() == kes::Editing::UserMenu)
        return SaveUserMenu(k) == 2 ? 2 : 1;
    if (!k.StoreKeySettings())
        return 2;
    return BuildAndSaveProject(k);
}

bool WriteWorkingCopy(ProjectCommandsHost& k)
{
    if (k.Doc.PrjName.empty() || k.View.EditMode() == kes::Editing::UserMenu)
        return false;
    // The copy is of the records: each open window goes into its own as it stands. One that can
    // not be stored leaves its last whole record in the copy and is named once, not at every
    // interval (a save names it again).
    k.Doc.StoreOpenWindows(StoreTelling::OnceUntilStored);
    k.Ops.BuildImageOfRecords();
    if (!ImageHoldsEveryPage(k.Doc))
        return false;
    // A project opened from a working copy has none of its own.
    if (k.Doc.PrjName.front() == '~')
        return true;
    ProjectHold& hold = k.Ops.Hold();
    const std::string base = hold.WorkingCopy(k.Doc.WriteDir(), k.Doc.PrjName);
    if (base.empty()) {
        if (hold.FirstCopyFailure())
            ShowError(k.Ask, Msg(kMsgNoWorkingCopySlot) + QStringLiteral("\n") +
                                 Path(WorkingCopyBase(k.Doc.WriteDir(), k.Doc.PrjName) + kPrjExt));
        return false;
    }
    // What an earlier write of this working copy left unfinished is finished or dropped without a
    // word: this one replaces it. Another run's save of its files under way is no failure of this
    // one, which the timer starts while the user works: the copy is left for the next time, unsaid.
    NoSaveWait none;
    const WriteOutcome w = k.Ops.WriteWorkingCopy(base, ExtrasOf(k), none);
    if (w.Error == ProjectError::CannotWrite && w.File.Fault == FileFault::InUse)
        return false;
    const bool written = w.Error == ProjectError::None;
    if (written)
        hold.Written();
    if (written || hold.FirstCopyFailure())
        ReportWrite(k.Ask, w, CopyKind::WorkingCopy);
    return written;
}

CheckResult CheckWithCaptions(const ProjectDoc& doc, const CommandPanel& commands)
{
    CheckNames names;
    const auto caption = [&](const char* item, std::string& word) {
        const QAction* a = commands.Action(item);
        const QString text = a ? CaptionText(a->text()) : QString();
        if (!text.isEmpty())
            word = QStringToAnsi(text);
    };
    caption("TbStTxt", names.StTxt);
    caption("TbMsg", names.Msg);
    caption("TbLighter", names.Lighter);
    caption("MmBtn", names.Btn);
    caption("MmInputVal", names.InputVal);
    return CheckProject(doc, names, ScreenDpi(), [](const std::string& f) { return FontExists(f); });
}

bool RefuseUnreadPages(ProjectCommandsHost& k)
{
    if (!k.Model() || k.Doc.IsKeypadType())
        return false;
    const std::vector<PageNotWhole> notWhole = PagesNotWhole(k.Doc, *k.Model());
    if (notWhole.empty())
        return false;
    QStringList pages;
    QString unread;
    for (const PageNotWhole& p : notWhole) {
        pages << QString::number(p.Page);
        unread += QStringLiteral("\n%1: %2").arg(Msg(kMsgPageNumber)).arg(p.Page) + PageReadProblems(p.Read);
    }
    ShowError(k.Ask, Msg(kMsgPagesNotWhole).arg(pages.join(QStringLiteral(", "))) + unread);
    return true;
}

void MmTranslateClick(ProjectCommandsHost& k)
{
    // A value typed into the inspector is compiled, and marks the project before the build does;
    // nothing is built while an open window can not be stored.
    if (!k.Doc.TakeOpenEdits())
        return;
    const bool ok = k.Ops.RebuildImage();
    if (k.Doc.AutoSave)
        WriteWorkingCopy(k);
    if (!ok) {
        ShowMsg(k.Ask, kMsgCompileFail);
        return;
    }
    // The panel would show less than the pages hold: nothing is said compiled.
    if (RefuseUnreadPages(k))
        return;
    const int pc = MemoryUsePercent(k.Doc, k.Doc.MemImageLen);
    const QString report =
        Msg(kMsgCompiled) + QStringLiteral("\n\n") + Msg(kMsgMemoryUsed) + QString::number(pc) + QStringLiteral("%");
    const CheckResult c = CheckWithCaptions(k.Doc, k.Commands());
    k.ShowCheckResult(c);
    if (!c.Passed())
        ShowMsg(k.Ask, kMsgCompileFail);
    else
        ShowMessage(k.Ask, report);
    k.Ops.MarkCompiled();
}

void MmSimClick(ProjectCommandsHost& k, bool online)
{
    // The simulator shows what a download would send: nothing from a page that does not read
    // back whole.
    if (!k.Doc.TakeOpenEdits() || RefuseUnreadPages(k))
        return;
    // The file comes first: it is the result, whether a simulator is there to show it or not.
    const std::string path = k.Doc.WriteDir() + k.Doc.PrjName + ".sim";
    FileError error;
    if (!WriteSimFile(k.Ops, path, k.Doc.EnableUpDown, &error)) {
        if (error.Failed())
            ShowError(k.Ask, Msg(kMsgWriteFailed) + QStringLiteral("\n") + FileErrorText(error));
        return;
    }
    const std::string program = SimulatorPath(k.Doc.AppDir);
    if (program.empty()) {
        ShowError(k.Ask, Msg(kMsgNoSimulator) + QStringLiteral("\n") + Path(k.Doc.AppDir + "LxSim"));
        return;
    }
    if (!StartSimulator(k.Opener(), program, path, online))
        ShowError(k.Ask, Msg(kMsgSimNotStarted) + QStringLiteral("\n") + Path(program));
}

bool StartSimulator(FileOpener& opener, const std::string& program, const std::string& simPath, bool online)
{
    QStringList args{AnsiToQString(simPath)};
    if (online)
        args << QStringLiteral("/OnLine");
    return opener.Start(AnsiToQString(program), args);
}

int SaveUserMenu(ProjectCommandsHost& k)
{
    const int w = k.Model() ? k.Model()->PanelWidth : 0;
    const int h = k.Model() ? k.Model()->PanelHeight : 0;
    const auto fits = [&] {
        if (UserMenuFits(k.Doc, w, h))
            return true;
        ShowMsg(k.Ask, kMsgOverMemory);
        return false;
    };
    if (!fits())
        return 2;
    int answer = 7;
    if (k.Doc.Modified) {
        const QAction* item = k.Commands().Action("MmMenuSet");
        const QString q = Msg(kMsgAskSave) + (item ? CaptionText(item->text()) : QString()) + QStringLiteral("?");
        const Answer a = ShowMessage(k.Ask, q, Buttons::YesNoCancel);
        if (a == Answer::Cancel)
            return 2;
        answer = a == Answer::Yes ? 6 : 7;
    }
    const std::string path = UserMenuWritePath(k.Doc, k.Doc.PanelModelIndex);
    if (answer == 6 && !path.empty()) {
        // The screens' windows go into their records first, as a project's save stores its
        // windows (asked first, so that No still leaves): while one can not be stored nothing
        // is written, the window named, and the menu stays modified.
        if (!k.Doc.TakeOpenEdits() || !fits())
            return 2;
        UserMenuPort port;
        port.PortNumber = k.PortNumber();
        port.Baud = k.Baud();
        const Bytes file = k.Ops.EncodeUserMenu(port);
        // Where its links lead, resolved once: the file checked is the file written.
        const std::string written = WrittenFile(path);
        if (!MayReplace(k, path, written))
            return 2;
        FileError error;
        QDir().mkpath(Path(FolderPart(path)));
        if (!WriteFileAtomic(written, std::string(file.begin(), file.end()), &error)) {
            ShowError(k.Ask, Msg(kMsgWriteFailed) + QStringLiteral("\n") + FileErrorText(error));
            return 2;
        }
        HoldWritten(k, path, written);
        k.Ops.MarkUnmodified();
    }
    return answer;
}

void InstallProjectCommands(ProjectCommandsHost& k)
{
    k.Commands().Wire("MmOpen", [&k] { TbOpenClick(k); });
    k.Commands().Wire("TbOpen", [&k] { TbOpenClick(k); });
    k.Commands().Wire("MmSave", [&k] { TbSaveClick(k); });
    k.Commands().Wire("TbSave", [&k] { TbSaveClick(k); });
    k.Commands().Wire("MmSaveAs", [&k] { MmSaveAsClick(k); });
    k.Commands().Wire("MmTranslate", [&k] { MmTranslateClick(k); });
    k.Commands().Wire("TbTranslate", [&k] { MmTranslateClick(k); });
    k.Commands().Wire("MmSimOnLine", [&k] { MmSimClick(k, true); });
    k.Commands().Wire("MmSimOFFLine", [&k] { MmSimClick(k, false); });
    for (const char* item : {"MmFile1", "MmFile2", "MmFile3", "MmFile4", "MmFile5"}) {
        QAction* a = k.Commands().Action(item);
        k.Commands().Wire(item, [&k, a] {
            // Listed from a run of another code page, a path may name a file this one can not.
            const QString chosen = a->data().toString();
            if (!PathFitsCodePage(chosen, k.Ask, k.Window()))
                return;
            const std::string path = QStringToAnsi(chosen);
            k.SaveDlg.FileName.clear();
            if (!k.CloseProjectQuery())
                return;
            OpenPath(k, path, true);
            SetCaption(k, k.OpenDlg.FileName);
            if (!k.Doc.PrjName.empty() && k.Doc.Opened)
                k.AddRecentFile(JoinPath(k.OpenDlg.InitialDir, k.Doc.PrjName + kPrjExt));
            k.RefreshRecentFileItems();
        });
    }
}

} // namespace kes
