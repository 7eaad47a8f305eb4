// The document's operations on the project at work: its flags as it is opened, saved or let
// go, its name, and the reads and writes of its files.
#include "app/project/docops.h"

#include "app/model/lxtypecore.h"

#include <utility>

namespace kes {

// The Batch held to the end of the scope gathers the Flags announcements of both marks into one
// delivery when it goes, or into the caller's batch when one already lives.
void DocOps::TakeAsOpened()
{
    const Batch once(*this);
    MarkUnmodified();
    MarkOpened();
}

void DocOps::MarkWorkingCopyTaken()
{
    // A project already marked modified changes nothing here, so a repeated call announces
    // nothing.
    if (doc_.Modified)
        return;
    doc_.Modified = 1;
    Announce(DocChange::Flags);
}

void DocOps::MarkAtWork()
{
    // Already opened: no change and no announcement, so a save after a save stays quiet.
    if (doc_.Opened)
        return;
    doc_.Opened = 1;
    Announce(DocChange::Flags);
}

void DocOps::TakeNoProject()
{
    // Modified and Compiled are left as they stand. The whole-project kinds are announced with the
    // flags so that every part showing a project empties itself.
    doc_.Opened = 0;
    doc_.PrjName.clear();
    Announce(kWholeProject | DocChange::Flags);
}

// Sets the name without announcing; a caller whose listeners must see it announces or batches it
// with an operation that does.
void DocOps::SetProjectName(std::string name) { doc_.PrjName = std::move(name); }

void DocOps::TakeNewProjectChoice(std::string name, std::int16_t machineId, std::int16_t panelModelIndex)
{
    doc_.PrjName = std::move(name);
    doc_.MachineId = machineId;
    doc_.PanelModelIndex = panelModelIndex;
    // Only Models is announced; the project is not marked edited, so Modified and Compiled keep
    // their values.
    Announce(DocChange::Models);
}

void DocOps::ClearPageOffsets() { doc_.OffsetList.clear(); }

void DocOps::SetOwnFiles(std::string base) { doc_.OwnFilesBase = std::move(base); }

ReadOutcome DocOps::ReadProject(const std::string& base, LxTypeCore* type, const HeaderDecoders& dec, SaveWait* wait)
{
    // ReadProjectFiles fills doc_ in place. The up/down switch is taken only from a read without
    // error, but the whole project is announced either way, so listeners refresh after a failed
    // read too.
    ReadOutcome r = ReadProjectFiles(doc_, base, type, dec, wait);
    if (r.Error == ProjectError::None)
        doc_.EnableUpDown = r.EnableUpDown;
    Announce(kWholeProject);
    return r;
}

void DocOps::ConvertOlderProject()
{
    // The qualified name reaches the free function rather than this member, which would call
    // itself.
    kes::ConvertOlderProject(doc_);
    Announce(DocChange::PageRecords);
}

WriteOutcome DocOps::SaveProject(const std::string& base, const ProjectFileExtras& x, const ConfirmReplace& confirm,
                                 SaveWait& wait, const std::string& prjFile)
{
    // Taken before the write because WriteProjectFiles may clear Modified. Flags are announced
    // only when it went from set to clear, and the files become the project's own only when the
    // write neither failed nor was declined.
    const bool wasModified = doc_.Modified;
    WriteOutcome w = WriteProjectFiles(doc_, base, x, CopyKind::Project, confirm, prjFile, &wait);
    if (w.Error == ProjectError::None && !w.Declined)
        doc_.OwnFilesBase = base;
    if (wasModified && !doc_.Modified)
        Announce(DocChange::Flags);
    return w;
}

WriteOutcome DocOps::WriteWorkingCopy(const std::string& base, const ProjectFileExtras& x, SaveWait& wait)
{
    // No confirm callback and no project file are passed; OwnFilesBase, the flags and the
    // listeners are left alone.
    return WriteProjectFiles(doc_, base, x, CopyKind::WorkingCopy, {}, {}, &wait);
}

Bytes DocOps::EncodeUserMenu(const UserMenuPort& port) { return EncodeUserMenuFile(doc_, port); }

void DocOps::SetUserMenuModel(std::int16_t panelModelIndex)
{
    doc_.PanelModelIndex = panelModelIndex;
    Announce(DocChange::Models);
}

ProjectError DocOps::TakeUserMenuHead(const ParsedUserMenu& m, LxTypeCore* model)
{
    doc_.MachineId = m.MachineId;
    if (model) {
        model->SelectMachine();
        model->LoadModelData();
    }
    // The image is emptied before the screens are added at their offsets; CheckUserMenu gets a
    // panel size of 0 by 0 when no model is given.
    ResetMemoryImage(doc_);
    doc_.PrjVersion = m.Version;
    doc_.HmiUnitAddr = m.HmiUnitAddr;
    Announce(DocChange::Models | DocChange::Settings);
    // The head is announced before the check, so listeners see it even when CheckUserMenu returns
    // an error.
    return CheckUserMenu(m, doc_, model ? model->PanelWidth : 0, model ? model->PanelHeight : 0);
}

void DocOps::AddMenuScreen(Bytes data, std::uint32_t offset)
{
    // Offsets are kept as decimal text, so 4096 becomes "4096". Entry i pairs with ImagePgDataList
    // entry i, and EndMenuScreens appends one more, so n screens leave n+1 offsets.
    doc_.UserMenuOffsetList.push_back(std::to_string(offset));
    doc_.ImagePgDataList.push_back(std::make_unique<PgDataStr>());
    doc_.ImagePgDataList.back()->Data = std::move(data);
    Announce(DocChange::PageRecords);
}

void DocOps::EndMenuScreens(std::uint32_t end)
{
    doc_.UserMenuOffsetList.push_back(std::to_string(end));
    // The end is also the image length. Nothing is announced here; each screen was announced as it
    // came.
    doc_.MemImageLen = static_cast<std::int32_t>(end);
}

} // namespace kes
