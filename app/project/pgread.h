#pragma once
// The page record readers: a whole page (settings and objects) or a pasted block of object
// records turned back into a page's live state through the decoder library, with the
// fix-ups that fit the records to the current controller and page.
//
// Every record's framing is checked before the decoder sees it. A record that frames but does
// not read is stepped over by its stored length and named in the result, the rest of the range
// still read; a walk stops only where the framing itself fails, keeping what it read before.
#include "app/project/morvikload.h"
#include "app/project/objfactory.h"
#include "app/project/pgdatastr.h"
#include "app/project/pgreadresult.h"
#include "app/project/readmemo.h"
#include "decoder/decodeerror.h"
#include "platform/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kes {

// The decoder library bound once for the walks of one command over many pages
// (PageEnv::Binding): the first walk binds it with every entry point the readers use, the
// later ones take it as it is. Where it can not be bound each walk binds its own, and says why.
class DecoderBinding {
public:
    // The library bound from path (beside the program when empty); null when it can not be.
    const MorvikLib* Bound(const std::string& path);

private:
    MorvikLib lib_;
    bool tried_ = false;
};

// The whole-page reader over data[start, end): empties the jump list, then reads the
// setting records and objects into page. The objects are deselected.
PgReadResult PgDataToObj(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end);

class ProjectDoc;

// A stored page of the project that does not read back whole, and what could not be read of it.
struct PageNotWhole {
    std::size_t Page = 0;
    PgReadResult Read;
};
// The project's stored pages whose records do not read back whole, in page order: what is built
// for the panel from them would show less than they hold. Empty when every one reads whole, and
// when nothing can be read without the decoder library (the page windows say so).
std::vector<PageNotWhole> PagesNotWhole(const ProjectDoc& doc, const LxTypeCore& model);

// How bytes read back as a page's records, or as a screen's (the screen kinds' objects only),
// decoded into trial and put nowhere (env.ReadOnly), through memo: what it kept for the same
// bytes, else a walk that decodes only the object records memo does not know read whole,
// after which memo keeps what this one found. Nothing is kept where the decoder library could
// not be bound.
PgReadResult ReadBackPage(ReadMemo& memo, PageData& trial, PageEnv env, ByteSpan bytes);
PgReadResult ReadBackScreen(ReadMemo& memo, PageData& trial, PageEnv env, ByteSpan bytes);
// How a stored page's records read back, through the memo it keeps (known once for each change
// of its bytes).
PgReadResult ReadBackPage(const PgDataStr& page, const PageEnv& env);
// The whole-page reader over a stored page's records (PgDataToObj), which keeps what it found
// with the stored page for the reads after it.
PgReadResult ReadStoredPage(PageData& page, PageEnv env, const PgDataStr& stored);

// The paste reader over data[start, end): deselects the page, then adds the object
// records' objects at their stored places as the new selection.
PgReadResult PastePgData(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end);

// Where the records of a stream stop framing whole: the end of the last record before the
// first whose head, stored length or end does not hold (the stream's size when every one does).
// A screen's walk stops there at the latest.
std::size_t WholeRecordsEnd(ByteSpan records);

// The kinds a start-up screen or user-menu screen holds (their facts' OnScreens): static text,
// static picture, figure.
bool ScreenKind(ObjKind kind);

// The reader of a start-up screen or user-menu screen over data[start, end): object
// records only, of the kinds makes accepts; every other record (another kind's, a page's
// setting record) is stepped over by its length. The objects keep their stored places and
// addresses; pasted ones join SelList (left unselected, CurObj unchanged), the others are
// deselected. The walk stops at the first record whose framing does not hold.
PgReadResult ScreenDataToObj(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end,
                             bool pasted, bool (*makes)(ObjKind));

// Post-load fix-ups of decoded setting records: their addresses formatted for the current
// controller; while the page is pasting, an address the controller lacks becomes its
// default word or bit address.
void PgJmpDevFix(const PageData& page, const PageEnv& env, PgJmpRec& rec);
void PgFunKeyDevFix(const PageData& page, const PageEnv& env, PgFunKeyRec& rec);
void PgSysDevFix(const PageData& page, const PageEnv& env, PgSysRec& rec);

// After an object is decoded: fitted into the page, its address texts rebuilt for the
// current controller (defaults for unknown addresses while pasting) and its function-key
// binding noted in ObjFunKeyUsed (dropped when a pasted object's key is taken). obj is an
// object of the kind its ObjType names, as the readers make them.
void ObjDevTxtRebuild(PageData& page, const PageEnv& env, TLxObj& obj);

// True when the object's top-left lies on the page (edges inclusive).
bool ObjOnPage(const PageData& page, const PageEnv& env, const TLxObj& obj);

// Puts a decoded object on the page: control size from its picture and the zoom, the
// selection corners, the page window's handlers (env.OnAttach), a repaint, on top of
// ObjList; a pasted one joins SelList too. Returns it.
TLxObj* AttachObj(PageData& page, const PageEnv& env, std::unique_ptr<TLxObj> obj, bool pasted);

} // namespace kes
