/*
 * Changes page settings across the project: ClearAllPgJumps, and RedefineUpDownOn and
 * RedefineUpDownOff for keys 10 and 11. WalkPageRecords frames a stored stream record by record
 * from each head's tag and length. RewritePageRecords copies a stream through that walk, dropping
 * or patching records. The operations change, as each needs, the document's system settings, the
 * active page's live data when one is given, and the stored bytes of every page.
 */
#include "app/project/pagesettings.h"

#include "app/project/pagedata.h"
#include "app/project/projectdoc.h"
#include "decoder/kindlayout.h"
#include "decoder/setlayout.h"
#include "objects/objkind.h"

namespace kes {
namespace {

bool IsUpDown(std::size_t key) { return key == 10 || key == 11; }

// Where a stored object record of each kind holds the function key bound to the object; 0:
// the kind binds none.
struct KindKey {
    ObjKind Kind;
    std::size_t KeyAt;
};

// A kind's KeyAt is found through EntryOf; only LxBtn and LxGetVal bind a key.
constexpr KindKey kKeys[] = {
    {ObjKind::StTxt, 0},
    {ObjKind::LxVal, 0},
    {ObjKind::LxDevBmp, 0},
    {ObjKind::VrgBmp, 0},
    {ObjKind::StBmp, 0},
    {ObjKind::ActBmp, 0},
    {ObjKind::Scale, 0},
    {ObjKind::ProgBar, 0},
    {ObjKind::CirMeter, 0},
    {ObjKind::RectMeter, 0},
    {ObjKind::LxPage, 0},
    {ObjKind::MsgTxt, 0},
    {ObjKind::LxBtn, layout::LxBtn::RefKey},
    {ObjKind::LxCurve, 0},
    {ObjKind::LxXyCurve, 0},
    {ObjKind::Rtc, 0},
    {ObjKind::Geom, 0},
    {ObjKind::Light, 0},
    {ObjKind::Metrol, 0},
    {ObjKind::LxGetVal, layout::LxGetVal::RefKey},
    {ObjKind::LxAdvDevBmp, 0},
};
static_assert(CoversEveryKind(kKeys));

// The function key offset of a record's tag; 0 for a kind that binds none and a tag that
// names no kind.
std::size_t KeyAtOf(std::uint16_t tag)
{
    const std::optional<ObjKind> kind = KindOfCode(tag);
    return kind ? EntryOf(kKeys, *kind).KeyAt : 0;
}

} // namespace

// Returns where the walk stopped: the end of the last whole record, or data.size() when every
// record frames. For 30 bytes holding a whole 20-byte record and then a head claiming 30 bytes, it
// visits one record and returns 20.
std::size_t WalkPageRecords(ByteSpan data, const std::function<void(std::uint16_t tag, ByteSpan rec)>& visit)
{
    std::size_t pos = 0;
    while (pos < data.size()) {
        const auto tag = GetU16be(data, pos + layout::RecHead::Tag);
        const auto len = GetU16be(data, pos + layout::RecHead::Length);
        // A length that cannot frame a record, or one past the end, ends the walk.
        if (!tag || !len || *len < layout::RecHead::Size || !Has(data, pos, *len))
            break;
        visit(*tag, data.subspan(pos, *len));
        pos += *len;
    }
    return pos;
}

// change patches the copy in out, so data itself is never written. The tail after the last whole
// record is appended as it stands, so a broken stream keeps its bytes past the break.
Bytes RewritePageRecords(ByteSpan data, const std::function<bool(std::uint16_t tag, ByteSpan rec)>& keep,
                         const std::function<void(std::uint16_t tag, std::span<std::uint8_t> rec)>& change)
{
    Bytes out;
    out.reserve(data.size());
    const std::size_t end = WalkPageRecords(data, [&](std::uint16_t tag, ByteSpan rec) {
        if (keep && !keep(tag, rec))
            return;
        const std::size_t at = out.size();
        AppendBytes(out, rec);
        if (change)
            change(tag, std::span<std::uint8_t>(out.data() + at, rec.size()));
    });
    AppendBytes(out, data.subspan(end));
    return out;
}

// A stored stream drops only its kTagPgJmp records; every other record is copied unchanged.
void ClearAllPgJumps(ProjectDoc& doc, PageData* active)
{
    doc.ClearSysPgJumps();
    if (active)
        active->ClearPgJumps();
    for (const auto& page : doc.PgDataList)
        page->Data = RewritePageRecords(page->Data, [](std::uint16_t tag, ByteSpan) { return tag != kTagPgJmp; }, {});
}

// Nothing is removed: the Hide byte of each stored kTagPgHide record becomes 0, and so does the
// live one.
void RedefineUpDownOn(ProjectDoc& doc, PageData* active)
{
    for (const auto& page : doc.PgDataList)
        page->Data = RewritePageRecords(page->Data, {}, [](std::uint16_t tag, std::span<std::uint8_t> rec) {
            if (tag == kTagPgHide)
                PutU8(rec, layout::PgHide::Hide, 0);
        });
    if (active)
        active->PgHide.Hide = 0;
}

void RedefineUpDownOff(ProjectDoc& doc, PageData* active)
{
    // System bindings of keys 10 and 11 are reset through InitFunKeyRec and marked unused.
    for (std::size_t k = 0; k < doc.SysFunKeys.size(); ++k)
        if (IsUpDown(k) && doc.SysFunKeyUsed[k]) {
            InitFunKeyRec(doc, doc.SysFunKeys[k]);
            doc.SysFunKeyUsed[k] = 0;
        }
    if (active) {
        for (std::size_t k = 0; k < active->PgFunKeys.size(); ++k)
            if (IsUpDown(k) && active->PgFunKeyUsed[k]) {
                InitFunKeyRec(doc, active->PgFunKeys[k]);
                active->PgFunKeyUsed[k] = 0;
            }
        for (TLxObj* obj : active->ObjList) {
            std::uint8_t* key = OperatorFieldsOf(*obj).RefKey;
            // ObjFunKeyUsed is cleared at the old key before the key becomes 255, which IsUpDown
            // no longer matches.
            if (key && IsUpDown(*key)) {
                active->ObjFunKeyUsed[*key] = 0;
                *key = 255;
            }
        }
    }
    const auto keyOf = [](std::uint16_t tag, ByteSpan rec) -> std::optional<std::uint8_t> {
        if (tag == kTagPgFunKey)
            return GetU8(rec, layout::PgFunKey::KeyIndex);
        if (const std::size_t at = KeyAtOf(tag))
            return GetU8(rec, at);
        return std::nullopt;
    };
    for (const auto& page : doc.PgDataList)
        page->Data = RewritePageRecords(
            page->Data,
            [&](std::uint16_t tag, ByteSpan rec) {
                const auto key = keyOf(tag, rec);
                return !(tag == kTagPgFunKey && key && IsUpDown(*key));
            },
            [&](std::uint16_t tag, std::span<std::uint8_t> rec) {
                const auto key = keyOf(tag, rec);
                if (tag != kTagPgFunKey && key && IsUpDown(*key))
                    PutU8(rec, KeyAtOf(tag), 255);
            });
}

} // namespace kes
