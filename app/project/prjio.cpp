#include "app/project/prjio.h"

#include "app/model/lxtypecore.h"
#include "app/project/memimage.h"
#include "platform/fileio.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <sys/statvfs.h>

namespace kes {

namespace {

constexpr int kMsgKeptStartScreenGoes =
    1322; // "The start-up screen was changed: ... what the open left out of it goes."

} // namespace

std::string FileNamePart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    });
}

std::string FolderPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string StripPrjExt(const std::string& name)
{
    const std::string ext = kPrjExt;
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name.substr(0, name.size() - ext.size());
    return name;
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty() || dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

std::string WorkingCopyBase(const std::string& appDir, const std::string& prjName, int slot)
{
    return JoinPath(appDir, "DocFiles/" + std::string(static_cast<std::size_t>(slot) + 1, '~') + FileNamePart(prjName));
}

std::string SaveIntentPath(const std::string& basePath) { return basePath + ".saving"; }

std::string ProjectBaseOf(const std::string& prjPath)
{
    return JoinPath(FolderPart(prjPath), StripPrjExt(FileNamePart(prjPath)));
}

FileSetTargets ProjectSaveTargets(const std::string& basePath)
{
    return {{basePath + kPrjExt, basePath + ".Til", basePath + ".Sta"}, {basePath + ".Sta"}};
}

bool ReadsAsProjectFile(const std::string& target, const std::string& path)
{
    const auto ends = [&](std::string_view ext) {
        return target.size() >= ext.size() && target.compare(target.size() - ext.size(), ext.size(), ext) == 0;
    };
    Bytes bytes;
    if (ends(kPrjExt)) {
        ParsedProjectFile parsed;
        return ReadFileLimited(path, kMaxProjectFileBytes, bytes, nullptr, nullptr) &&
               ParseProjectFile(bytes, parsed) == ProjectError::None;
    }
    if (ends(".Til")) {
        PgDataVector none;
        return ReadFileLimited(path, kMaxTitleFileBytes, bytes, nullptr, nullptr) &&
               ApplyTitleFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), none);
    }
    if (ends(".Sta")) {
        StartScreenFile screen;
        return ReadFileLimited(path, kMaxStartScreenFileBytes, bytes, nullptr, nullptr) &&
               ParseStartScreenFile(bytes, screen) == ProjectError::None;
    }
    return false;
}

bool FinishUnfinishedSave(const std::string& basePath, FileError* error, SaveRecordProblem* problem, SaveWait* wait)
{
    return RecoverFileSet(SaveIntentPath(basePath), ProjectSaveTargets(basePath), error, problem, nullptr,
                          ReadsAsProjectFile, wait);
}

bool UnfinishedSaveBeside(const std::string& prjPath) { return SomethingAt(SaveIntentPath(ProjectBaseOf(prjPath))); }

std::int64_t FreeSpaceOf(const std::string& folder)
{
    struct statvfs st;
    if (folder.empty() || ::statvfs(OsPath(folder).c_str(), &st) != 0)
        return -1;
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

WriteOutcome WriteProjectFiles(ProjectDoc& doc, const std::string& basePath, const ProjectFileExtras& x, CopyKind kind,
                               const ConfirmReplace& confirm, const std::string& prjFile, SaveWait* wait)
{
    WriteOutcome out;
    const std::string name = FileNamePart(basePath);
    if (kind == CopyKind::WorkingCopy) {
        // A project opened from a working copy has no working copy of its own.
        if (doc.PrjName.empty() || doc.PrjName.front() == '~')
            return out;
    } else if (name.empty() || name.front() == '~') {
        out.Error = ProjectError::BadName;
        return out;
    }

    Bytes prj;
    out.Error = EncodeProjectFile(doc, x, prj);
    if (out.Error != ProjectError::None)
        return out;
    const bool companions = !doc.IsKeypadType();
    const bool startScreen = companions && doc.StartScreenData && !doc.StartScreenData->Data.empty();
    std::string titles;
    Bytes sta;
    FileSet set{SaveIntentPath(basePath), {{prjFile.empty() ? basePath + kPrjExt : prjFile, prj}}, {}};
    // A companion file kept from the open while what it holds is unchanged: left where it lies,
    // its bytes at another name; false when the file is written as usual.
    const auto kept = [&](const ProjectDoc::KeptFile& file, const std::string& target) {
        if (!file.Held())
            return false;
        if (file.Path == target || SameFile(file.Path, target))
            return true;
        if (!file.Whole)
            return false;
        set.Files.push_back({target, file.Data});
        return true;
    };
    const bool untitled = std::all_of(doc.PgDataList.begin(), doc.PgDataList.end(),
                                      [](const std::unique_ptr<PgDataStr>& p) { return p->Title.empty(); });
    const bool titlesKept = companions && untitled && kept(doc.KeptTitles, basePath + ".Til");
    if (companions && !titlesKept) {
        titles = EncodeTitleFile(doc);
        set.Files.push_back({basePath + ".Til", {reinterpret_cast<const std::uint8_t*>(titles.data()), titles.size()}});
    }
    const bool startScreenKept = companions && doc.StartScreenAsKept() && kept(doc.KeptStartScreen, basePath + ".Sta");
    if (startScreen && !startScreenKept) {
        sta = EncodeStartScreenFile(*doc.StartScreenData);
        set.Files.push_back({basePath + ".Sta", sta});
    } else if (companions && !startScreenKept) {
        // A start-up screen file of an earlier save would come back at the next open.
        set.Removed.push_back(basePath + ".Sta");
    }
    // The start-up screen changed since the open took it from a file it kept: that file goes,
    // and with it what the open left out of it, which is said first.
    if (kind == CopyKind::Project && companions && !startScreenKept && doc.KeptStartScreen.Held() &&
        (doc.KeptStartScreen.Path == basePath + ".Sta" || SameFile(doc.KeptStartScreen.Path, basePath + ".Sta")))
        doc.Report(kMsgKeptStartScreenGoes);

    if (confirm) {
        std::vector<FileInTheWay> there;
        for (std::size_t i = 0; i < set.Files.size(); ++i) {
            // The project file by its name, and by where its bytes go.
            const std::string name = i == 0 ? basePath + kPrjExt : set.Files[i].Path;
            if (SomethingAt(name) || SomethingAt(set.Files[i].Path))
                there.push_back({name, false, WriteTargetOf(set.Files[i].Path)});
        }
        for (const std::string& r : set.Removed)
            if (SomethingAt(r))
                there.push_back({r, true});
        // An unfinished save of these files, which the save carries out (or drops) first.
        if (SomethingAt(set.Intent))
            there.push_back({set.Intent, true});
        if (!there.empty() && !confirm(there)) {
            out.Declined = true;
            return out;
        }
    }
    if (!WriteFileSet(set, &out.File, doc.SaveWatch, &out.Earlier, ReadsAsProjectFile, &out.Unfinished, wait)) {
        out.Error = ProjectError::CannotWrite;
        return out;
    }
    // Committed: the files are the project's now, also where the last steps were left for the
    // next open or save.
    if (kind == CopyKind::Project) {
        doc.Modified = 0;
        doc.PrjVersion = doc.DataVersion;
        // What the user changed is the project's now: a kept file it replaced is gone.
        if (companions && !titlesKept)
            doc.KeptTitles = {};
        if (companions && !startScreenKept)
            doc.KeptStartScreen = {};
    }
    return out;
}

namespace {

// One of the project's files as a read took it.
struct FileRead {
    bool There = false; // something lies in its place
    bool Read = false;
    Bytes Data;
    std::uint64_t Size = 0;
    FileError Error;
};
struct SetRead {
    FileRead Prj, Sta, Til;
    FileStamp Stamp; // the project file's
};

// Which file lies at each of the project's files: a save renames new ones into place and may
// remove the start-up screen file.
std::array<FileStamp, 3> StampsOf(const std::string& basePath)
{
    return {StampOf(basePath + kPrjExt), StampOf(basePath + ".Til"), StampOf(basePath + ".Sta")};
}

// The bytes of the project's files, each read at most as far as the largest file of its kind:
// the title file as far as the pages of the project file take titles (the caller bounds it
// again by the pages it keeps). Beside a project file that does not parse, or one of a keypad,
// nothing else is read.
void ReadSetOnce(const std::string& basePath, SetRead& set)
{
    set = {};
    set.Prj.There = true;
    set.Prj.Read =
        ReadFileLimited(basePath + kPrjExt, kMaxProjectFileBytes, set.Prj.Data, &set.Prj.Size, &set.Prj.Error);
    ParsedProjectFile parsed;
    if (!set.Prj.Read || ParseProjectFile(set.Prj.Data, parsed) != ProjectError::None || parsed.Keypad)
        return;
    const auto read = [](const std::string& path, std::size_t limit, FileRead& f) {
        f.There = SomethingAt(path);
        f.Read = f.There && ReadFileLimited(path, limit, f.Data, &f.Size, &f.Error);
    };
    read(basePath + ".Sta", kMaxStartScreenFileBytes, set.Sta);
    read(basePath + ".Til", TitleFileLimit(parsed.Chunks.empty() ? 0 : parsed.Chunks.size() - 1), set.Til);
}

// Another run may save the project while its files are read, renaming them one by one: a read
// counts once no save of them was under way at its end (none left its intent file) and each
// file is still the one that lay there before it began, so that what was read is one save's
// files, never some of the old and some of the new. A save killed part way is finished first,
// and a save under way is waited for. False (out.File set) when a save could not be finished,
// or saves went on for every read tried.
bool ReadWholeSet(const std::string& basePath, SetRead& set, ReadOutcome& out, SaveWait* wait)
{
    constexpr int kReads = 100;
    for (int tries = 0; tries < kReads; ++tries) {
        SaveRecordProblem found;
        if (!FinishUnfinishedSave(basePath, &out.File, &found, wait))
            return false;
        if (out.IntentProblem.What == SaveRecordProblem::Kind::None)
            out.IntentProblem = found;
        const std::array<FileStamp, 3> before = StampsOf(basePath);
        ReadSetOnce(basePath, set);
        if (!FileExists(SaveIntentPath(basePath)) && StampsOf(basePath) == before) {
            set.Stamp = before[0];
            return true;
        }
    }
    out.File = {FileOp::Read, FileFault::InUse, basePath + kPrjExt};
    return false;
}

} // namespace

ReadOutcome ReadProjectFiles(ProjectDoc& doc, const std::string& basePath, LxTypeCore* type, const HeaderDecoders& dec,
                             SaveWait* wait)
{
    ReadOutcome out;
    doc.KeptTitles = {};
    doc.KeptStartScreen = {};
    SetRead set;
    if (!ReadWholeSet(basePath, set, out, wait)) {
        out.Error = ProjectError::CannotRead;
        out.Path = SaveIntentPath(basePath);
        return out;
    }
    // Bytes past the largest file of its kind are read only when zeros ran up to them, and
    // then not at all.
    const auto leftOut = [&](const std::string& path, std::uint64_t size, std::size_t read, std::size_t tail) {
        if (tail < read || size > read)
            out.LeftOut.push_back(ZeroTail(path, size - tail, size == read));
    };
    out.Path = basePath + kPrjExt;
    out.Stamp = set.Stamp;
    if (!set.Prj.Read) {
        out.File = set.Prj.Error;
        out.Error = ProjectError::CannotRead;
        return out;
    }
    const Bytes& file = set.Prj.Data;
    const std::uint64_t size = set.Prj.Size;
    ParsedProjectFile parsed;
    out.Error = ParseProjectFile(file, parsed);
    if (out.Error == ProjectError::None && size > file.size() && (parsed.Keypad || parsed.TailAt == file.size())) {
        out.Error = ProjectError::TooLarge;
        out.File = {FileOp::Read, FileFault::TooLarge, out.Path, 0, kMaxProjectFileBytes};
    }
    if (out.Error != ProjectError::None)
        return out;

    // Junk in the header would open as a blank controller: the ids must be ones the lists hold.
    if (type && !type->MachineIds.empty()) {
        const std::int16_t id = parsed.Head.MachineId;
        const bool knownMachine = id >= 0 && id <= 255 && type->MachineIndexOf(id) >= 0;
        const bool knownModel =
            type->ModelNames.empty() || StoredModelIndex(parsed.Head) < static_cast<int>(type->ModelNames.size());
        if (!knownMachine || !knownModel) {
            out.Error = ProjectError::UnknownModel;
            return out;
        }
    }

    Bytes startScreen;
    bool hasStartScreen = false;
    ProjectDoc::KeptFile keptStartScreen;
    const std::string staPath = basePath + ".Sta";
    // Whatever lies in the file's place is read, so that one that does not read is said.
    if (!parsed.Keypad && set.Sta.There) {
        Bytes& sta = set.Sta.Data;
        const std::uint64_t staSize = set.Sta.Size;
        StartScreenFile read;
        ProjectFileProblem& problem = out.StartScreenProblem;
        problem = {staPath, ProjectError::CannotRead, set.Sta.Error};
        if (set.Sta.Read)
            problem.Error = ParseStartScreenFile(sta, read);
        if (problem.Error == ProjectError::None && staSize > sta.size() && read.Tail == sta.size()) {
            problem.Error = ProjectError::TooLarge;
            problem.File = {FileOp::Read, FileFault::TooLarge, staPath, 0, kMaxStartScreenFileBytes};
        }
        hasStartScreen = !problem.Failed();
        const std::size_t before = out.LeftOut.size();
        if (hasStartScreen) {
            startScreen = std::move(read.Screen);
            // What the screen is not: the chunks it replaces, records its chunk cuts, what
            // follows its chunk.
            const auto note = [&](LeftOutPart::Kind what, std::uint64_t bytes) {
                LeftOutPart p;
                p.What = what;
                p.Path = staPath;
                p.Bytes = bytes;
                if (bytes > 0)
                    out.LeftOut.push_back(p);
            };
            note(LeftOutPart::Kind::EarlierChunks, read.Earlier);
            note(LeftOutPart::Kind::CutRecords, read.Cut);
            if (std::all_of(sta.begin() + static_cast<std::ptrdiff_t>(read.Tail), sta.end(),
                            [](std::uint8_t b) { return b == 0; }))
                leftOut(staPath, staSize, sta.size(), read.Tail);
            else
                note(LeftOutPart::Kind::PastChunks, staSize - read.Tail);
        }
        // A file not taken whole is kept as it lies, until the start-up screen is changed.
        if (!hasStartScreen || out.LeftOut.size() > before) {
            keptStartScreen.Path = staPath;
            keptStartScreen.Whole = !problem.File.Failed() && staSize == sta.size();
            if (keptStartScreen.Whole)
                keptStartScreen.Data = std::move(sta);
            keptStartScreen.Taken = startScreen;
            keptStartScreen.InPart = hasStartScreen && read.Cut > 0;
        }
        if (out.LeftOut.size() > before) {
            LeftOutPart p;
            p.What = LeftOutPart::Kind::KeptUntilChanged;
            p.Path = staPath;
            out.LeftOut.push_back(p);
        }
    }
    const ProjectFileHeader& h = parsed.Head;
    doc.MachineId = h.MachineId;
    doc.PanelModelIndex = StoredModelIndex(h);
    doc.LinkIndex = 0;
    if (type) {
        out.ModelProblems = type->SelectMachine();
        const ModelWarnings model = type->LoadModelData();
        out.ModelProblems.insert(out.ModelProblems.end(), model.begin(), model.end());
    }
    ResetMemoryImage(doc);
    ApplyProjectHeader(doc, h);
    out.EnableUpDown = h.EnableUpDown != 0;
    out.PortNumber = h.PortNumber;
    out.Keypad = parsed.Keypad;
    doc.ResetHeaderRecords();
    doc.OffsetList.clear();
    doc.PgDataList.clear();
    doc.MemImageLen = 0;

    out.Error = CheckChunksFit(parsed, doc.MemImage.size());
    if (out.Error != ProjectError::None)
        return out;
    if (!parsed.Keypad) {
        // Zeros that grew a file after an empty page read as more empty pages: past what the
        // panel's page table holds they are taken for what they are.
        std::size_t tail = parsed.TailAt;
        if (parsed.Chunks.size() - 1 > ModelPageLimit(doc)) {
            const std::size_t drop =
                std::min(TrailingZeroPages(parsed), parsed.Chunks.size() - 1 - ModelPageLimit(doc));
            parsed.Chunks.resize(parsed.Chunks.size() - drop);
            tail -= drop * kChunkHeadSize;
        }
        const std::vector<LeftOutPart> others = std::move(out.LeftOut);
        out.LeftOut.clear();
        leftOut(out.Path, size, file.size(), tail);
        out.LeftOut.insert(out.LeftOut.end(), others.begin(), others.end());
    }
    ApplyProjectBody(doc, parsed, dec);
    if (parsed.Keypad)
        return out;

    // Every title line at its longest: a file longer than that grew past its titles.
    const std::string tilPath = basePath + ".Til";
    Bytes& titles = set.Til.Data;
    const std::uint64_t tilSize = set.Til.Size;
    if (titles.size() > TitleFileLimit(doc.PgDataList.size()))
        titles.resize(TitleFileLimit(doc.PgDataList.size()));
    LeftOutPart unread;
    unread.What = LeftOutPart::Kind::TitlesUnread;
    unread.Path = tilPath;
    unread.File = set.Til.Error;
    const bool tilThere = set.Til.There;
    const bool tilRead = set.Til.Read;
    // The pages keep no titles, and the file is kept as it lies until a title is given.
    if (tilThere && !tilRead) {
        out.LeftOut.push_back(unread);
        doc.KeptTitles.Path = tilPath;
    }
    if (tilRead) {
        const std::optional<int> cut = ApplyTitleFile(
            std::string_view(reinterpret_cast<const char*>(titles.data()), titles.size()), doc.PgDataList);
        if (!cut) {
            out.TitleProblem = {tilPath, ProjectError::Damaged, {}};
            doc.KeptTitles = {tilPath, titles, tilSize == titles.size()};
            if (!doc.KeptTitles.Whole)
                doc.KeptTitles.Data.clear();
        } else if (*cut > 0) {
            LeftOutPart p;
            p.What = LeftOutPart::Kind::TitlesCut;
            p.Path = tilPath;
            p.Count = *cut;
            p.Limit = kMaxPageTitleBytes;
            out.LeftOut.push_back(p);
        }
        // Bytes past what the titles of its pages take.
        if (cut && tilSize > titles.size()) {
            LeftOutPart p;
            p.What = LeftOutPart::Kind::PastTitles;
            p.Path = tilPath;
            p.Bytes = tilSize - titles.size();
            out.LeftOut.push_back(p);
        }
    }
    if (!doc.StartScreenData)
        doc.StartScreenData = std::make_unique<PgDataStr>();
    if (hasStartScreen)
        doc.StartScreenData->Data = std::move(startScreen);
    doc.KeptStartScreen = std::move(keptStartScreen);
    out.OlderVersion = doc.PrjVersion != doc.DataVersion;
    return out;
}

void ConvertOlderProject(ProjectDoc& doc)
{
    doc.PrjVersion = 100;
    doc.ImageHeaderLen = BuildHeaderImage(doc);
    AppendPagesToImage(doc);
}

} // namespace kes
