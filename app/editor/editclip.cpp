#include "app/editor/editclip.h"

#include "app/editor/editundo.h"
#include "app/editor/pagehost.h"
#include "app/project/docops.h"
#include "app/project/pagedata.h"
#include "app/ui/commandpanel.h"
#include "decoder/morvik.h"
#include "decoder/pgrecput.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <algorithm>

namespace kes {

namespace {

constexpr std::size_t kCountBytes = 4;
constexpr std::uint16_t kFirstObjTag = 1;
constexpr std::uint16_t kLastObjTag = 21;

} // namespace

Bytes MakeClipBlock(ByteSpan records)
{
    // Sized once and filled in place: an insert after the count made the compiler see a
    // copy past the four bytes it had.
    Bytes block(kCountBytes + records.size());
    PutU32le(block, 0, static_cast<std::uint32_t>(records.size()));
    std::copy(records.begin(), records.end(), block.begin() + kCountBytes);
    return block;
}

std::optional<ByteSpan> ClipBlockRecords(ByteSpan block)
{
    const auto n = GetU32le(block, 0);
    if (!n || *n > block.size() - kCountBytes)
        return std::nullopt;
    const ByteSpan records = block.subspan(kCountBytes, *n);
    std::size_t pos = 0;
    while (pos < records.size()) {
        const auto tag = GetU16be(records, pos);
        const auto len = GetU16be(records, pos + 2);
        if (!tag || !len || *len < kRecHeadSize || *len > records.size() - pos)
            return std::nullopt;
        if (*tag >= kFirstObjTag && *tag <= kLastObjTag && *len < kObjRecMinSize)
            return std::nullopt;
        pos += *len;
    }
    return records;
}

void PutOnClipboard(const QString& format, const Bytes& block)
{
    auto* data = new QMimeData;
    data->setData(format,
                  QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
    QApplication::clipboard()->setMimeData(data);
}

Bytes ClipboardBlock(const QString& format)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(format))
        return {};
    const QByteArray block = data->data(format);
    return Bytes(block.begin(), block.end());
}

bool ClipboardHas(const QString& format)
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasFormat(format);
}

// ---- The window's clipboard

bool EditClip::PutSelection()
{
    // Only the objects: the selection as list gives no page records.
    std::size_t leftOut = 0;
    const Bytes records = page_.EncodeObjs(data_.SelList, kEncMemory, &leftOut);
    if (leftOut > 0) {
        page_.TellRecordTooLong();
        return false;
    }
    PutOnClipboard(host_.ClipFmtObjects(), MakeClipBlock(records));
    return true;
}

bool EditClip::Copy()
{
    const bool copied = PutSelection();
    // The project is as it was; the paste items follow the clipboard.
    page_.EditStateRefresh();
    return copied;
}

void EditClip::Delete()
{
    // One change, told when the objects are gone.
    const DocOps::Batch batch(host_.Ops());
    history_.UndoPush();
    TObjList gone;
    for (TLxObj* obj : data_.SelList)
        if (std::find(data_.ObjList.begin(), data_.ObjList.end(), obj) != data_.ObjList.end())
            gone.push_back(obj);
    page_.DestroyObjs(gone);
    data_.SelList.clear();
    data_.RecountBtnKeys();
    page_.EditStateRefresh();
    page_.UpdateCanvas();
}

void EditClip::Cut()
{
    if (!PutSelection()) {
        page_.EditStateRefresh();
        return;
    }
    Delete();
}

void EditClip::PasteObjects(bool allowed)
{
    const Bytes block = ClipboardBlock(host_.ClipFmtObjects());
    const DocOps::Batch batch(host_.Ops());
    // The checks come before the undo step, so a refused paste records none. The step's
    // snapshot, taken first, gives the room the page's size: a measure of its own would store
    // the whole page and read it back, whatever the paste adds.
    if (const auto records = ClipBlockRecords(block); records && allowed) {
        UndoSnap before = history_.UndoSnapshot();
        if (page_.RoomBeside(before, static_cast<int>(records->size())) && !page_.RefuseUnstorablePaste(*records)) {
            history_.UndoPush(std::move(before), true);
            page_.DecodeObjs(*records, true);
            page_.MarkModified(DocChange::PageRecords);
        }
    }
    // The pasted objects are the selection: the current object is the one alone, if one is.
    page_.EditStateRefresh();
    page_.UpdateCanvas();
}

} // namespace kes
