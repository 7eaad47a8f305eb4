#pragma once
// The blocks the page editor puts on the clipboard, apart from the window: the selected
// objects ("CF_MYFORMAT") and a whole page ("CF_ALLPAGEFORMAT") travel the same way, a byte
// count and then page records. Another program may publish a block under the same name, so
// a block is taken only when its count and every record's framing hold.
//
// kes::EditClip is the clipboard of a page window (TEditPage holds one): the selected objects
// copied, cut and deleted, and the objects on the clipboard pasted onto the window. It asks
// the window only through kes::ClipPage.
#include "app/project/doclistener.h"
#include "app/project/pagedata.h"
#include "app/project/pgread.h"
#include "platform/bytes.h"

#include <cstddef>
#include <optional>

class QString;
struct UndoSnap;

namespace kes {

class EditUndo;
class PageHost;

// A clipboard block:
//   0 u32 n, little-endian: the bytes of records that follow (not counting itself)
//   4 n bytes of page records: u16 tag, u16 length (the 4 head bytes included), body;
//     tags 1..21 are objects, whose records open with the 14-byte object header
// The block may be longer than 4 + n; what lies past the records is not read.
Bytes MakeClipBlock(ByteSpan records);

// The records of a block, when n lies within the block and the records fill it exactly:
// each of at least its head and no longer than what is left, an object record no shorter
// than its header. Nothing otherwise.
std::optional<ByteSpan> ClipBlockRecords(ByteSpan block);

// Replaces whatever the system clipboard held by the block under that format.
void PutOnClipboard(const QString& format, const Bytes& block);
// The system clipboard's block of that format; empty when it holds none.
Bytes ClipboardBlock(const QString& format);
bool ClipboardHas(const QString& format);

// What the clipboard needs of the window whose objects it copies and pastes.
class ClipPage {
public:
    // The records of objs in their memory form; leftOut counts those left out, their record
    // too long to store.
    virtual Bytes EncodeObjs(const TObjList& objs, int mode, std::size_t* leftOut) = 0;
    // Records decoded into new objects on the window, joining the selection.
    virtual PgReadResult DecodeObjs(ByteSpan records, bool pasted) = 0;
    // Whether the window has room for that many more bytes of objects (told to the user).
    virtual bool RoomFor(int bytes, bool rebuildFirst) = 0;
    // The same, the window's size counted from its records in page, a snapshot of it as it
    // is, where RoomFor stores the window to measure it.
    virtual bool RoomBeside(const UndoSnap& page, int bytes) = 0;
    // True, after telling the user, when pasting records would not put each of their objects
    // on the window, or one whose record is too long to store.
    virtual bool RefuseUnstorablePaste(ByteSpan records) = 0;
    // Tells the user that an object's record is too long to store and nothing changed.
    virtual void TellRecordTooLong() const = 0;
    // The objects taken out of the window and destroyed; nothing keeps a pointer to one.
    virtual void DestroyObjs(TObjList objs) = 0;
    // The page changed (what: how): the project is modified, not compiled, and what shows the
    // page follows.
    virtual void MarkModified(DocChanges what) = 0;
    // What shows the page made again when the project did not change (the selection, the
    // clipboard).
    virtual void EditStateRefresh() = 0;
    // The canvas painted again.
    virtual void UpdateCanvas() = 0;

protected:
    ~ClipPage() = default;
};

class EditClip {
public:
    // data: the window's objects and selection; history: its undo steps.
    EditClip(ClipPage& page, PageData& data, PageHost& host, EditUndo& history)
        : page_(page), data_(data), host_(host), history_(history)
    {}

    // The selection onto the clipboard. A selected object whose record is too long to store
    // is refused (the user told): the clipboard keeps what it held; false then.
    bool Copy();
    // What could not be copied stays on the window.
    void Cut();
    // The selected objects destroyed, in one undo step; a key they held is free again unless
    // another object holds it too.
    void Delete();
    // The objects on the clipboard added to the window as its selection, in one undo step,
    // when allowed and the window has room for them and takes each (the user told of one too
    // long to store); a block that does not frame pastes nothing.
    void PasteObjects(bool allowed);

private:
    // Copy without the command state: Cut makes it once, after the deletion.
    bool PutSelection();

    ClipPage& page_;
    PageData& data_;
    PageHost& host_;
    EditUndo& history_;
};

} // namespace kes
