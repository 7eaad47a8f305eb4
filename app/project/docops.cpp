/*
 * The edits that reach the project document, and how they are announced. Announce counts every
 * change in doc_.Changes. It delivers at once, or, inside a Batch, merges the change into
 * pending_, which the outermost Batch delivers once when it ends. command_ counts those outermost
 * batches. The Mark methods keep the Modified, Compiled and Opened flags and announce Flags only
 * when one of them changes. The Store methods replace a record's bytes and return false when the
 * record does not exist. The image, address and up/down methods forward to free functions and then
 * mark the project edited.
 */
#include "app/project/docops.h"

#include "app/project/pagesettings.h"

#include <algorithm>

namespace kes {

// Registering a listener that is already in the list does nothing, so each listener is told once.
void DocOps::Listen(DocListener& listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

// The slot keeps its position in the list, so the indexes used by Deliver's loop do not shift.
void DocOps::Unlisten(DocListener& listener)
{
    // Left as null while an announcement runs over the list; the next one drops it.
    std::replace(listeners_.begin(), listeners_.end(), &listener, static_cast<DocListener*>(nullptr));
}

// Only the outermost Batch starts a new command. Two nested batches that announce Titles and then
// Pages give one DocChanged carrying both when the outer one ends.
DocOps::Batch::Batch(DocOps& ops) : ops_(ops)
{
    if (ops_.batchDepth_++ == 0)
        ++ops_.command_;
}

DocOps::Batch::~Batch()
{
    if (--ops_.batchDepth_ == 0)
        ops_.TellNow();
}

// pending_ is cleared before delivery. A listener that announces again is then delivered directly,
// because the depth is already 0, and the old bits are not sent a second time.
void DocOps::TellNow()
{
    const DocChanges what = pending_;
    pending_ = {};
    if (!what.Empty())
        Deliver(what);
}

void DocOps::Announce(DocChanges what)
{
    // Counted whatever it is, told or not: the open windows stored before it may not hold it.
    ++doc_.Changes;
    if (what.Empty())
        return;
    if (batchDepth_ > 0) {
        pending_ |= what;
        return;
    }
    Deliver(what);
}

// Null slots are removed before the loop, never during it. A listener that unlistens while being
// told leaves a null slot, which the check inside the loop skips.
void DocOps::Deliver(DocChanges what)
{
    ++announced_;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
    // By index: a listener may register another while it is told.
    for (std::size_t i = 0; i < listeners_.size(); ++i)
        if (DocListener* l = listeners_[i])
            l->DocChanged(what);
}

// Flags is added only when a flag actually changes. Editing a saved, compiled project turns
// Modified from 0 to 1 and Compiled from 1 to 0, so the announcement carries Flags along with
// what.
void DocOps::MarkEdited(DocChanges what)
{
    if (!doc_.Modified || doc_.Compiled)
        what |= DocChange::Flags;
    doc_.Modified = 1;
    doc_.Compiled = 0;
    Announce(what);
}

void DocOps::MarkUnmodified()
{
    if (doc_.Modified) {
        doc_.Modified = 0;
        Announce(DocChange::Flags);
    }
}

void DocOps::MarkOpened()
{
    if (!doc_.Opened || !doc_.Compiled) {
        doc_.Opened = 1;
        doc_.Compiled = 1;
        Announce(DocChange::Flags);
    }
}

void DocOps::MarkCompiled()
{
    if (!doc_.Compiled) {
        doc_.Compiled = 1;
        Announce(DocChange::Flags);
    }
}

void DocOps::AddPage() { InsertPage(static_cast<int>(doc_.PgDataList.size())); }

namespace {

// The data is moved into the record only when the record exists.
bool Store(PgDataStr* rec, Bytes data)
{
    if (!rec)
        return false;
    rec->Data = std::move(data);
    return true;
}

// A negative index, or one equal to the list's size or beyond, gives nullptr.
template <class List> PgDataStr* At(List& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace

bool DocOps::StorePage(int index, Bytes data) { return Store(At(doc_.PgDataList, index), std::move(data)); }

bool DocOps::StoreStartScreen(Bytes data) { return Store(doc_.StartScreenData.get(), std::move(data)); }

bool DocOps::StoreMenuScreen(int index, Bytes data) { return Store(At(doc_.ImagePgDataList, index), std::move(data)); }

// The memory image is reset before building, whereas BuildImage builds on the image as it stands.
bool DocOps::RebuildImage()
{
    ResetMemoryImage(doc_);
    return BuildPageImage(doc_);
}

bool DocOps::BuildImage() { return BuildPageImage(doc_); }

bool DocOps::BuildImageOfRecords() { return BuildRecordsImage(doc_); }

bool DocOps::WouldOverflow(std::int64_t extra, std::optional<CountedPage> open)
{
    return ImageWouldOverflow(doc_, extra, open);
}

ImageRoom DocOps::MeasureRoom() { return ImageRoom(doc_); }

void DocOps::SetEditScope(std::uint8_t scope) { doc_.EditScope = scope; }

// The messages and the caption prefix are always replaced. Language is announced only when the
// index differs.
void DocOps::SetLanguage(int langIndex, std::vector<std::string> messages, std::string captionPrefix)
{
    const bool changed = doc_.LangIndex != langIndex;
    doc_.LangIndex = langIndex;
    doc_.MsgTable = std::move(messages);
    doc_.CaptionPrefix = std::move(captionPrefix);
    if (changed)
        Announce(DocChange::Language);
}

void DocOps::SetRecentFiles(std::vector<std::string> files) { doc_.RecentFiles = std::move(files); }

// A path already in the list moves to the front without trimming. A new path first trims the list
// to max−1 entries: with max 4 and four entries the list becomes 3, then the path is inserted to
// make 4. A max of 0 sets no limit.
void DocOps::AddRecentFile(const std::string& path, std::size_t max)
{
    std::vector<std::string>& list = doc_.RecentFiles;
    auto it = std::find(list.begin(), list.end(), path);
    if (it != list.end())
        list.erase(it);
    else if (max > 0 && list.size() >= max)
        list.resize(max - 1);
    list.insert(list.begin(), path);
}

void DocOps::SetAutoSave(bool on, std::int32_t minutes)
{
    doc_.AutoSave = on ? 1 : 0;
    doc_.SaveTimeInterval = minutes;
}

void DocOps::SetDefaultZoom(std::int32_t zoom) { doc_.DefaultZoom = zoom; }

void DocOps::SetMessageWindowFloats(bool floats) { doc_.MsgWinFloat = floats ? 1 : 0; }

// Settings is announced without marking the project edited.
void DocOps::SetReplyTimeOut(bool on)
{
    if (doc_.ReplyTimeOutOn == on)
        return;
    doc_.ReplyTimeOutOn = on;
    Announce(DocChange::Settings);
}

void DocOps::SetMachine(std::int16_t machineId)
{
    if (doc_.MachineId == machineId)
        return;
    doc_.MachineId = machineId;
    MarkEdited(DocChange::Models);
}

PlcAddrMap DocOps::AddressMap() { return PlcAddrMap(doc_); }

// The target id is stored, and the project marked edited, even when ApplyAddressMap returns false.
bool DocOps::ConvertAddresses(PlcAddrMap& map, int openPage)
{
    const bool ok = map.ApplyAddressMap(openPage);
    doc_.MachineId = static_cast<std::int16_t>(map.TargetId);
    MarkEdited(DocChange::PageRecords | DocChange::Settings | DocChange::Models);
    return ok;
}

void DocOps::DropBitlessReferences(PlcAddrMap& map)
{
    map.RewriteTargetRefs();
    MarkEdited(DocChange::PageRecords | DocChange::Settings);
}

// With the switch on, the pages are redefined before the switch is set. With it off, the switch is
// cleared before they are redefined.
void DocOps::SetEnableUpDown(bool on, PageData* active)
{
    if (on) {
        RedefineUpDownOn(doc_, active);
        doc_.EnableUpDown = true;
    } else {
        doc_.EnableUpDown = false;
        RedefineUpDownOff(doc_, active);
    }
    // Either way the stored pages and the project's switch changed.
    MarkEdited(DocChange::Settings | DocChange::PageRecords);
}

} // namespace kes
