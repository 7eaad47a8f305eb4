// The records of a window's objects: the refusal of an object whose record is too long to
// store wherever one could arrive, the check of what a store writes, the fix-ups after objects
// were decoded onto a window and the destruction of objects.
#include "app/editor/teditpage.h"

#include "app/editor/kindtools.h"
#include "app/editor/pagecanvas.h"
#include "app/editor/pagehost.h"
#include "app/project/docops.h"
#include "app/project/projectdoc.h"
#include "app/ui/commandpanel.h"
#include "app/ui/errortext.h"
#include "app/ui/msgtable.h"
#include "app/ui/objtools.h"
#include "app/ui/prompt.h"

#include <QAction>

#include <algorithm>

namespace {

constexpr std::int32_t kUnsetLevel = 255;
constexpr int kMsgRecordTooLong = 946;  // an object's record too long to store: nothing changed
constexpr int kMsgNotStored = 947;      // %1 was not stored: an object's record too long
constexpr int kMsgScreen = 943;         // a window without a caption
constexpr int kMsgPasteNotWhole = 1304; // what is pasted does not read back whole: nothing pasted
constexpr int kMsgStoreNotWhole = 1305; // %1 was not stored: it would not read back whole

} // namespace

// ---- Records too long to store

std::size_t TEditPage::UnstorableCount(const TObjList& objs) const
{
    std::size_t n = 0;
    kes::RecEncodeEnv env = EncodeEnv();
    env.OnTooLong = [&n](const TLxObj&) { ++n; };
    kes::Bytes scratch;
    kes::PgRecordsChx(scratch, 0, kes::kEncFile, nullptr, objs, env);
    return n;
}

void TEditPage::TellRecordTooLong() const { kes::ShowError(host_.Ask(), kes::Msg(kMsgRecordTooLong)); }

bool TEditPage::RefuseUnstorable(const TObjList& objs) const
{
    if (UnstorableCount(objs) == 0)
        return false;
    TellRecordTooLong();
    return true;
}

bool TEditPage::RefuseUnstorablePaste(kes::ByteSpan records)
{
    // Read apart from the window: a refused paste leaves it and its history alone.
    kes::PageData trial;
    FitTrial(trial);
    trial.Pasting = 1;
    // Records that would not each put their object on the window are not pasted at all.
    if (const kes::PgReadResult read = DecodeTrial(trial, records); !read.Ok()) {
        kes::ShowError(host_.Ask(), kes::Msg(kMsgPasteNotWhole) + kes::PageReadProblems(read));
        return true;
    }
    return RefuseUnstorable(trial.ObjList);
}

bool TEditPage::KeepStorable(const UndoSnap& before)
{
    if (!before.Whole || UnstorableCount(Data().ObjList) == 0)
        return true;
    TellRecordTooLong();
    // Records taken from the window a moment ago read back whole; the check on the way is the
    // restore's own.
    RestoreObjs(before.Data);
    EditStateRefresh();
    return false;
}

void TEditPage::FitTrial(kes::PageData& trial) const
{
    trial.Zoom = Data().Zoom;
    trial.GridWidth = Data().GridWidth;
    trial.GridHeight = Data().GridHeight;
}

void TEditPage::ForReadBack(kes::PageData& trial, kes::PageEnv& env) const
{
    FitTrial(trial);
    env.OnAttach = nullptr;
    env.ReadOnly = true;
}

bool TEditPage::NameUnstored(kes::StoreTelling telling)
{
    // A command's steps each try to store the window (Add Page measures the room, leaves the
    // page, and the new page's activation leaves it again): the command names it once.
    const std::uint64_t command = host_.Ops().Command();
    if (command != 0 && command == namedIn_)
        return false;
    // The working copy runs unasked at each interval: no message box at each.
    if (telling == kes::StoreTelling::OnceUntilStored && named_)
        return false;
    namedIn_ = command;
    named_ = true;
    return true;
}

std::optional<kes::Bytes> TEditPage::StoreChecked(kes::Bytes encoded, std::size_t leftOut, kes::StoreTelling telling)
{
    // A record read in part and not changed since is stored as it was read, whatever its
    // objects encode to.
    if (!partialRecord_.empty() && encoded == partialReadBack_) {
        named_ = false;
        return partialRecord_;
    }
    const QString name = windowTitle().isEmpty() ? kes::Msg(kMsgScreen) : windowTitle();
    if (leftOut > 0) {
        if (NameUnstored(telling))
            kes::ShowError(host_.Ask(), kes::Msg(kMsgNotStored).arg(name));
        return std::nullopt;
    }
    // What is stored must read back whole: a store that would lose an object stores nothing.
    // The read goes through what the record's last read found: only what changed is decoded.
    // Without the decoder library nothing can be read back, nor opened: the store goes on.
    if (const kes::PgReadResult read = ReadBack(encoded);
        !read.Ok() && read.Error != kes::DecodeError::LibraryMissing && read.Error != kes::DecodeError::ExportMissing) {
        if (NameUnstored(telling))
            kes::ShowError(host_.Ask(), kes::Msg(kMsgStoreNotWhole).arg(name) + kes::PageReadProblems(read));
        return std::nullopt;
    }
    named_ = false;
    return StoredForm(std::move(encoded));
}

std::optional<std::int64_t> TEditPage::StoredSizeOf(const UndoSnap& snap) const
{
    if (snap.Data.empty() || !snap.Whole || !partialRecord_.empty())
        return std::nullopt;
    return static_cast<std::int64_t>(snap.Data.size());
}

std::int64_t TEditPage::StoredGrowth(TLxObj& obj, bool firstChange)
{
    auto growth = static_cast<std::int64_t>(EncodeObjs(TObjList{&obj}, kes::kEncFile).size());
    if (firstChange && !partialRecord_.empty())
        growth += static_cast<std::int64_t>(partialReadBack_.size()) - static_cast<std::int64_t>(partialRecord_.size());
    return growth;
}

// ---- Objects onto and off the window

void TEditPage::DestroyObjs(TObjList objs)
{
    canvas_->ForgetObjects();
    for (TLxObj* obj : objs) {
        mouse_.ForgetObject(obj);
        Data().DeleteObj(obj);
    }
}

void TEditPage::AfterDecode(std::size_t first)
{
    for (std::size_t i = first; i < Data().ObjList.size(); ++i) {
        TLxObj* obj = Data().ObjList[i];
        const kes::KindTools* tools = kes::KindToolsOf(*obj);
        if (tools && tools->Edits.PrintCaption) {
            const QAction* item = Cmds().Action(kes::ObjToolOf(tools->Kind).MenuItem);
            tools->Edits.PrintCaption(*obj, item ? item->text() : QString());
        }
        if (const kes::OperatorFields f = kes::OperatorFieldsOf(*obj); f.UserLevel && *f.UserLevel == kUnsetLevel)
            *f.UserLevel = 0;
    }
    Data().RecountBtnKeys();
}
