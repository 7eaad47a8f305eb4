#pragma once
// Reading and writing the project's files on disk. A save replaces the project's files as
// one (kes::WriteFileSet): a failed or killed save leaves the previous project, and the
// next open finishes a save that was killed after it committed. An open reads one save's
// files, never some of a save another run makes meanwhile and some of the one before.
#include "app/model/modelwarning.h"
#include "app/project/prjfile.h"
#include "platform/filelock.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kes {

class LxTypeCore;

// ---- Names and paths
// The extension of project files.
inline constexpr const char* kPrjExt = ".zqf";
// The file name part of a path (after the last '/').
std::string FileNamePart(const std::string& path);
// The folder part of a path (before the last '/'); empty when there is none.
std::string FolderPart(const std::string& path);
// A file name without its trailing ".zqf" (only a trailing one: "my.zqfile.zqf" gives
// "my.zqfile", "a.zqf.zqf" gives "a.zqf").
std::string StripPrjExt(const std::string& name);
// A name that can stand alone as a file name on every desktop: not empty, not "." or "..",
// no folder separator, no control character and none of : * ? " < > |.
bool IsPlainFileName(const std::string& name);
// dir + '/' + name, with no doubled separator.
std::string JoinPath(const std::string& dir, const std::string& name);
// The base path of a working copy of a project: AppDir + "DocFiles/~" + name in the first slot,
// one "~" more in each further one (prjhold.h).
std::string WorkingCopyBase(const std::string& appDir, const std::string& prjName, int slot = 0);
// The file that commits a save of the project at basePath until all its files are in place.
std::string SaveIntentPath(const std::string& basePath);
// The base path of the project file at prjPath: its folder and its name without ".zqf".
std::string ProjectBaseOf(const std::string& prjPath);
// Free bytes on the file system of a folder; -1 when it can not be determined.
std::int64_t FreeSpaceOf(const std::string& folder);

// ---- The project files
enum class CopyKind { Project, WorkingCopy };
struct WriteOutcome {
    ProjectError Error = ProjectError::None;
    FileError File;        // CannotWrite: the file that failed and why
    bool Declined = false; // the files there were to be kept: nothing was written
    // Saved, but its last steps failed (a file renamed into place or removed, the folder synced,
    // its record removed), also when tried again: the next open or save of the files finishes
    // them. File says what failed.
    bool Unfinished = false;
    // The record of an earlier save of these files that did not finish, which the write found
    // and carried out or dropped before it began.
    SaveRecordProblem Earlier;
};
// A file that lies where a save replaces or removes one (anything in its place, a link too).
struct FileInTheWay {
    std::string Path;
    bool Removed = false;    // removed (a link goes itself); else replaced (behind a link, the file at its end)
    std::string Target = {}; // replaced: the file its bytes go to (Path, or where its links lead)
};
// Asked with every file in the way before a save changes any: false keeps them all, and nothing
// is written.
using ConfirmReplace = std::function<bool(const std::vector<FileInTheWay>&)>;
// Writes the project file, the title file and the start-up screen file at basePath (without
// extension) from the last image build and the records as they stand (whoever writes stores
// the open windows first: ProjectDoc::TakeOpenEdits). A project's own save of a name beginning
// with "~" is refused (those names are the working copies'); a working copy of such a name is
// skipped.
// On success a project save clears Modified and takes the program's data version; a working
// copy changes no flag. A start-up screen file left from earlier is removed when the project
// has no start-up screen; the one the open kept stays while the screen is what the open took of
// it (ProjectDoc::StartScreenAsKept), and a project save that replaces it says so first (message
// to the document's host); a title file the open kept stays while no page has a title. confirm, when given, is asked
// before anything is written whenever a file lies in the way of the save, the record of an
// unfinished save of these files among them (the save carries it out or drops it first).
// prjFile, when given, is where the project file goes: the end of its links as the caller
// resolved them once, so that what it checked is what is written. Another run's save of these
// files under way is waited for as wait says (WriteFileSet); one the wait gave up leaves the
// files and the flags as they were (CannotWrite, FileFault::InUse).
WriteOutcome WriteProjectFiles(ProjectDoc& doc, const std::string& basePath, const ProjectFileExtras& x,
                               CopyKind kind = CopyKind::Project, const ConfirmReplace& confirm = {},
                               const std::string& prjFile = {}, SaveWait* wait = nullptr);

// What a save of the project at basePath may replace (the project file always, the title and
// start-up screen files) and remove (the start-up screen file alone): a record of an unfinished
// save that names anything else is none of ours.
FileSetTargets ProjectSaveTargets(const std::string& basePath);
// Whether the file at path reads as the project file, title file or start-up screen file target
// names (by its extension): what a record of an unfinished save puts in place only when it does.
bool ReadsAsProjectFile(const std::string& target, const std::string& path);
// Finishes the save of the project at basePath that a kill left after it committed, or drops a
// record of one that can not be carried out, such as one whose files do not read as the project's
// (*problem says why; nothing it names is touched);
// false (error set) when a committed save could not be finished. Run before anything looks for
// the project's files, which such a save may be the first to put in place. Another run's save
// under way is waited for as wait says (RecoverFileSet).
bool FinishUnfinishedSave(const std::string& basePath, FileError* error, SaveRecordProblem* problem,
                          SaveWait* wait = nullptr);
// The record of an unfinished save lies beside the project file at prjPath: an open of prjPath
// finishes that save (or says why not) before it looks for the file.
bool UnfinishedSaveBeside(const std::string& prjPath);

// What the caller of a read applies beside the project state.
struct ReadOutcome {
    ProjectError Error = ProjectError::None;
    std::string Path; // the file that failed
    FileError File;   // CannotRead, TooLarge: what the read met
    bool EnableUpDown = false;
    std::uint8_t PortNumber = 0;
    bool Keypad = false;
    bool OlderVersion = false;   // the project was converted to this program's data
    ModelWarnings ModelProblems; // what the model data and device table of the project lacked
    // A start-up screen file that could not be read: the project opens without its start-up
    // screen; not Failed() when nothing was wrong.
    ProjectFileProblem StartScreenProblem;
    // A title file that is no title file (Damaged): the pages open without titles.
    ProjectFileProblem TitleProblem;
    // What was left out of files that read only in part.
    std::vector<LeftOutPart> LeftOut;
    // A record of an unfinished save that was not carried out: why, and its path.
    SaveRecordProblem IntentProblem;
    // The project file as it was read (once a killed save was finished).
    FileStamp Stamp;
};
// Reads the project at basePath (the project file must exist; titles and start-up screen are
// read when present). type, when given, loads the controller's device table and the panel
// model's data for the stored ids (a controller or panel model its lists lack is refused as
// junk); the image is then sized to the model. A damaged project file leaves the pages and
// the image empty; a damaged start-up screen file loses only the start-up screen. A start-up
// screen file that does not read or reads in part (its screen is its last whole chunk's whole
// records), and a title file that is none or does not read, are kept for the saves
// (ProjectDoc::KeptStartScreen, KeptTitles) until what they hold is changed. Zero bytes
// that grew a file past its data, and titles longer than a title field takes, are left out
// (LeftOut says so); no file is read past the largest of its kind. An older project's image
// is rebuilt from a fresh header and the page data (PrjVersion becomes 100). The files read are
// those of one save: a save another run makes meanwhile is waited for, or the files read again.
ReadOutcome ReadProjectFiles(ProjectDoc& doc, const std::string& basePath, LxTypeCore* type, const HeaderDecoders& dec,
                             SaveWait* wait = nullptr);
// The last step of opening an older project, once its pages were decoded under their own
// version: PrjVersion becomes 100 and the image is rebuilt from a fresh header and the pages.
void ConvertOlderProject(ProjectDoc& doc);

} // namespace kes
