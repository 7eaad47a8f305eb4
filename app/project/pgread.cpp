// The page record readers: walks over a page record stream that frame every record,
// hand it to the decoder library and put the results on the page.
#include "app/project/pgread.h"

#include "app/model/lxtypecore.h"
#include "app/project/morvikload.h"
#include "app/project/projectdoc.h"
#include "decoder/setlayout.h"

#include <algorithm>

namespace kes {

namespace {

constexpr unsigned kPageExports =
    kExpDatatoObjInfo | kExpDataToPgJmp | kExpDataToPgFunKey | kExpDataToPgSys | kExpDataToPgHide | kExpDataToPLCValSet;
constexpr unsigned kPasteExports = kExpDatatoObjInfo | kExpDataToPgJmp | kExpDataToPgFunKey | kExpDataToPgSys;

constexpr std::size_t kKeyIndexOffset = layout::PgFunKey::KeyIndex;
constexpr std::size_t kSkip1005 = 5;

bool IsObjTag(std::uint16_t tag) { return KindOfCode(tag).has_value(); }

// data[start, end) as a span, when it lies inside data.
std::optional<ByteSpan> RangeOf(ByteSpan data, std::size_t start, std::size_t end)
{
    if (start > end || end > data.size())
        return std::nullopt;
    return data.subspan(start, end - start);
}

// The framing of the record at pos of rng: its head, a stored length of at least the head and
// no less than minLen, and all of it inside the range. Truncated (a record shorter than minLen)
// comes with len: a walk can step over it.
DecodeError FrameAt(ByteSpan rng, std::size_t pos, std::size_t minLen, std::size_t& len)
{
    const auto stored = GetU16be(rng, pos + 2);
    if (!stored || !Has(rng, pos, kRecHeadSize))
        return DecodeError::ShortHead;
    len = *stored;
    if (len < kRecHeadSize)
        return DecodeError::ZeroLength;
    if (!Has(rng, pos, len))
        return DecodeError::LengthPastEnd;
    if (len < minLen)
        return DecodeError::Truncated;
    return DecodeError::None;
}

// One walk over a range: the framing checks and the record steps both readers share.
class Walk {
public:
    Walk(PageData& page, const PageEnv& env, ByteSpan range, PgReadResult& res, RecordWalk kind)
        : page_(page), env_(env), rng_(range), res_(res), walkKind_(kind)
    {}

    bool Open(unsigned exports)
    {
        // The command's binding holds every entry point a walk asks for.
        if (const MorvikLib* bound =
                env_.Binding && (exports & ~kPageExports) == 0 ? env_.Binding->Bound(env_.LibraryPath) : nullptr) {
            lib_ = bound;
            return true;
        }
        res_.Error = own_.Open(exports, env_.LibraryPath);
        res_.Detail = own_.Detail();
        lib_ = &own_;
        return res_.Ok();
    }
    bool More() const { return pos_ < rng_.size(); }

    // The tag at the position; nothing when fewer than two bytes are left.
    std::optional<std::uint16_t> Tag() const { return GetU16be(rng_, pos_); }

    // Checks the framing of the record at the position (FrameAt).
    DecodeError Frame(std::size_t minLen, std::size_t& len) const { return FrameAt(rng_, pos_, minLen, len); }

    const std::uint8_t* Rec() const { return rng_.data() + pos_; }
    int Position() const { return static_cast<int>(pos_); }

    // Takes a decoder's result for a record of len bytes: the walk moves on by it, or the
    // result says why not.
    DecodeError Advance(int result, std::size_t len)
    {
        if (result <= 0)
            return DecodeErrorOfResult(result);
        if (static_cast<std::size_t>(result) > len)
            return DecodeError::Internal;
        pos_ += static_cast<std::size_t>(result);
        return DecodeError::None;
    }
    DecodeError Skip(std::size_t n)
    {
        if (!Has(rng_, pos_, n))
            return DecodeError::ShortHead;
        pos_ += n;
        return DecodeError::None;
    }

    const MorvikFns& Fns() const { return lib_->Fns(); }

    // Decodes the object record at the position into a new object of its kind; the object
    // is put on the page when its top-left lies there.
    DecodeError Object(std::uint16_t tag, std::size_t len, bool pasted)
    {
        const std::optional<ObjKind> kind = KindOfCode(tag);
        if (!kind)
            return DecodeError::UnknownKind;
        if (Known(len))
            return DecodeError::None;
        std::unique_ptr<TLxObj> obj;
        if (const DecodeError e = Decode(*kind, len, obj); e != DecodeError::None)
            return StepOver(tag, len, e, obj.get());
        if (env_.ReadOnly) {
            ++res_.Objects;
            return DecodeError::None;
        }
        // Tested before the fix-ups so that a dropped object binds no function key.
        if (!ObjOnPage(page_, env_, *obj))
            return DecodeError::None;
        ObjDevTxtRebuild(page_, env_, *obj);
        TLxObj* placed = AttachObj(page_, env_, std::move(obj), pasted);
        ++res_.Objects;
        if (!pasted) {
            placed->SetSelected(false);
        } else {
            if (!env_.MultiCopy)
                placed->SetSelected(true);
            page_.CurObj = placed;
        }
        return DecodeError::None;
    }

    // A screen's object record: decoded into a new object put on the page as it stands.
    DecodeError ScreenObject(ObjKind kind, std::size_t len, bool pasted)
    {
        if (Known(len))
            return DecodeError::None;
        std::unique_ptr<TLxObj> obj;
        if (const DecodeError e = Decode(kind, len, obj); e != DecodeError::None)
            return StepOver(KindCode(kind), len, e, obj.get());
        if (env_.ReadOnly) {
            ++res_.Objects;
            return DecodeError::None;
        }
        TLxObj* placed = AttachObj(page_, env_, std::move(obj), pasted);
        placed->SetSelected(false);
        ++res_.Objects;
        return DecodeError::None;
    }

    // A record of len bytes that framed but did not read (why): the walk goes on after it and
    // the result names it, with the place its object had as far as it was read. A decoder that
    // broke the library's own contract is no record's fault and still stops the walk.
    DecodeError StepOver(std::uint16_t tag, std::size_t len, DecodeError why, const TLxObj* partial = nullptr)
    {
        if (why == DecodeError::Internal || why == DecodeError::LibraryMissing)
            return why;
        UnreadRecord r{pos_, tag, 0, 0, why};
        if (partial) {
            r.Left = partial->Left / std::max(page_.Zoom, 1) / std::max(env_.State.GridWidth, 1);
            r.Top = partial->Top / std::max(page_.Zoom, 1) / std::max(env_.State.GridHeight, 1);
        }
        res_.Unread.push_back(r);
        pos_ += len;
        return DecodeError::None;
    }

    DecodeError Finish(DecodeError e)
    {
        res_.Error = e;
        res_.Position = pos_;
        return e;
    }

private:
    // True, the walk past it, when the object record of len bytes at the position is one the
    // memo knows read whole and the walk only reads back: it reads whole again.
    bool Known(std::size_t len)
    {
        hash_.reset();
        if (!env_.Known || !env_.ReadOnly)
            return false;
        const ByteSpan rec = rng_.subspan(pos_, len);
        hash_ = ReadMemo::HashOf(rec);
        if (!env_.Known->Knows(walkKind_, rec, *hash_))
            return false;
        Learn(pos_, len);
        pos_ += len;
        ++res_.Objects;
        return true;
    }

    // The object record of len bytes at at read whole: noted for the next read.
    void Learn(std::size_t at, std::size_t len)
    {
        if (!env_.Learned)
            return;
        const ByteSpan rec = rng_.subspan(at, len);
        env_.Learned->push_back(
            {hash_ ? *hash_ : ReadMemo::HashOf(rec), static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(len)});
    }

    // A new object of kind with the record at the position read into it. The record replaces
    // the factory's defaults and the settings follow one another: the object is drawn once,
    // as it is put on the page.
    DecodeError Decode(ObjKind kind, std::size_t len, std::unique_ptr<TLxObj>& obj)
    {
        std::optional<PaintHold> hold;
        if (!env_.DrawDefaults)
            hold.emplace();
        obj = NewPageObj(page_, env_, kind);
        const std::size_t at = pos_;
        const DecodeError e = Advance(Fns().DatatoObjInfo(obj.get(), Rec(), Position()), len);
        // Only a record the decoder took whole is known by its bytes: a reader that takes less
        // leaves the rest of it to be walked as records.
        if (e == DecodeError::None && pos_ - at == len)
            Learn(at, len);
        return e;
    }

    PageData& page_;
    const PageEnv& env_;
    ByteSpan rng_;
    PgReadResult& res_;
    RecordWalk walkKind_;
    MorvikLib own_;
    const MorvikLib* lib_ = &own_;
    std::optional<std::uint64_t> hash_; // of the object record at the position, once hashed
    std::size_t pos_ = 0;
};

// One framed record of len bytes of a whole page.
DecodeError PageRecord(Walk& w, std::uint16_t tag, std::size_t len, PageData& page, const PageEnv& env,
                       PgReadResult& res)
{
    const MorvikFns& f = w.Fns();
    switch (tag) {
    case kTagPgHide:
        return w.Advance(f.DataToPgHide(&page.PgHide, w.Rec(), w.Position()), len);
    case kTagPgNumWrite:
        return w.Advance(f.DataToPLCValSet(&page.PgNumWrite, w.Rec(), w.Position()), len);
    case kTagPgJmp: {
        // A full list steps over the record, as the image header reader does: the objects
        // after it are still read.
        if (page.PgJmpList.size() >= static_cast<std::size_t>(kMaxPgJumps))
            return w.Skip(len);
        PgJmpRec rec;
        const ProjectState& state = env.State;
        rec.Ref.LinkIndex = state.LinkIndex;
        rec.Ref.LinkFlag = state.LinkIndex < state.PortSlaveMode.size() && state.PortSlaveMode[state.LinkIndex] != 0;
        if (const DecodeError e = w.Advance(f.DataToPgJmp(&rec, w.Rec(), w.Position()), len); e != DecodeError::None)
            return e;
        page.PgJmpList.push_back(rec);
        PgJmpDevFix(page, env, page.PgJmpList.back());
        return DecodeError::None;
    }
    case kTagPgFunKey: {
        if (len <= kKeyIndexOffset)
            return DecodeError::Truncated;
        const std::uint8_t k = w.Rec()[kKeyIndexOffset];
        if (k >= kFunKeyCount)
            return DecodeError::KeyIndexRange;
        PgFunKeyRec& key = page.PgFunKeys[k];
        const PgFunKeyRec was = key;
        key.KeyIndex = k;
        if (const DecodeError e = w.Advance(f.DataToPgFunKey(&key, w.Rec(), w.Position()), len);
            e != DecodeError::None) {
            key = was; // a key read in part binds nothing
            return e;
        }
        page.PgFunKeyUsed[k] = key.ButtonType != BtnType::None;
        PgFunKeyDevFix(page, env, key);
        return DecodeError::None;
    }
    case kTagPgSys: {
        // Offered to the buzzer and then to the alarm lamp; each takes the record that
        // names its slot.
        bool taken = false;
        for (int slot = 0; slot < 2; ++slot) {
            if (w.Tag() == kTagPgSys) {
                if (const DecodeError e = w.Frame(kRecHeadSize, len); e != DecodeError::None)
                    return e;
                const int r = f.DataToPgSys(&page.PgSysRecs[slot], slot, w.Rec(), w.Position());
                if (r != kDecOtherSlot) {
                    if (const DecodeError e = w.Advance(r, len); e != DecodeError::None)
                        return e;
                    taken = true;
                }
            }
            PgSysDevFix(page, env, page.PgSysRecs[slot]);
        }
        return taken ? DecodeError::None : DecodeError::SlotRange;
    }
    default:
        if (IsObjTag(tag))
            return w.Object(tag, len, false);
        ++res.Skipped;
        return w.Skip(len);
    }
}

// One record of a whole page: a setting record that frames but does not read is stepped over
// as an object's is.
DecodeError PageStep(Walk& w, PageData& page, const PageEnv& env, PgReadResult& res)
{
    const auto tag = w.Tag();
    if (!tag)
        return DecodeError::ShortHead;
    // Never written, and stepped over by a fixed size whatever follows.
    if (*tag == kTagNone1005)
        return w.Skip(kSkip1005);
    std::size_t len = 0;
    if (const DecodeError e = w.Frame(IsObjTag(*tag) ? kObjRecMinSize : kRecHeadSize, len); e != DecodeError::None)
        return e == DecodeError::Truncated ? w.StepOver(*tag, len, e) : e;
    const int at = w.Position();
    const DecodeError e = PageRecord(w, *tag, len, page, env, res);
    // Past its first record, a buzzer and alarm pair failed on the second's framing.
    if (e == DecodeError::None || w.Position() != at)
        return e;
    return w.StepOver(*tag, len, e);
}

// A walk over data[start, end): binds the library, runs prepare, then step for each record
// until the end or the first error.
template <typename Prepare, typename Step>
PgReadResult RunWalk(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end,
                     unsigned exports, RecordWalk kind, Prepare prepare, Step step)
{
    PgReadResult res;
    const auto range = RangeOf(data, start, end);
    if (!range) {
        res.Error = DecodeError::BadRange;
        return res;
    }
    Walk w(page, env, *range, res, kind);
    if (!w.Open(exports))
        return res;
    prepare();
    DecodeError e = DecodeError::None;
    while (e == DecodeError::None && w.More())
        e = step(w, res);
    w.Finish(e);
    return res;
}

} // namespace

PgReadResult PgDataToObj(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end)
{
    return RunWalk(
        page, env, data, start, end, kPageExports, RecordWalk::Page, [&] { page.ClearPgJumps(); },
        [&](Walk& w, PgReadResult& res) { return PageStep(w, page, env, res); });
}

namespace {

bool LibraryFailed(const PgReadResult& r)
{
    return r.Error == DecodeError::LibraryMissing || r.Error == DecodeError::ExportMissing;
}

template <typename Read>
PgReadResult ReadBackThrough(ReadMemo& memo, RecordWalk walk, PageData& trial, PageEnv& env, ByteSpan bytes, Read read)
{
    if (const PgReadResult* known = memo.Find(walk, bytes))
        return *known;
    std::vector<WholeRecord> whole;
    env.ReadOnly = true;
    env.OnAttach = nullptr;
    env.Known = &memo;
    env.Learned = &whole;
    PgReadResult r = read(trial, env, bytes);
    if (!LibraryFailed(r))
        memo.Keep(walk, bytes, r, std::move(whole));
    return r;
}

} // namespace

const MorvikLib* DecoderBinding::Bound(const std::string& path)
{
    if (!tried_) {
        tried_ = true;
        lib_.Open(kPageExports, path);
    }
    return lib_.IsOpen() ? &lib_ : nullptr;
}

PgReadResult ReadBackPage(ReadMemo& memo, PageData& trial, PageEnv env, ByteSpan bytes)
{
    return ReadBackThrough(memo, RecordWalk::Page, trial, env, bytes,
                           [](PageData& t, const PageEnv& e, ByteSpan b) { return PgDataToObj(t, e, b, 0, b.size()); });
}

PgReadResult ReadBackScreen(ReadMemo& memo, PageData& trial, PageEnv env, ByteSpan bytes)
{
    return ReadBackThrough(memo, RecordWalk::Screen, trial, env, bytes, [](PageData& t, const PageEnv& e, ByteSpan b) {
        return ScreenDataToObj(t, e, b, 0, b.size(), false, &ScreenKind);
    });
}

PgReadResult ReadBackPage(const PgDataStr& page, const PageEnv& env)
{
    // Known before a trial page is made: a check of every page mostly finds each known.
    if (const PgReadResult* known = page.ReadBack.Find(RecordWalk::Page, page.Data))
        return *known;
    PageData trial;
    return ReadBackPage(page.ReadBack, trial, env, page.Data);
}

PgReadResult ReadStoredPage(PageData& page, PageEnv env, const PgDataStr& stored)
{
    std::vector<WholeRecord> whole;
    env.Learned = &whole;
    PgReadResult r = PgDataToObj(page, env, stored.Data, 0, stored.Data.size());
    if (!LibraryFailed(r))
        stored.ReadBack.Keep(RecordWalk::Page, stored.Data, r, std::move(whole));
    return r;
}

std::vector<PageNotWhole> PagesNotWhole(const ProjectDoc& doc, const LxTypeCore& model)
{
    std::vector<PageNotWhole> notWhole;
    DecoderBinding binding;
    PageEnv env(doc, model);
    env.Binding = &binding;
    for (std::size_t i = 0; i < doc.PgDataList.size(); ++i) {
        // Known for every page whose bytes were read before.
        PgReadResult r = ReadBackPage(*doc.PgDataList[i], env);
        if (LibraryFailed(r))
            return {};
        if (!r.Ok())
            notWhole.push_back({i, std::move(r)});
    }
    return notWhole;
}

PgReadResult PastePgData(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end)
{
    return RunWalk(
        page, env, data, start, end, kPasteExports, RecordWalk::None,
        [&] {
            for (TLxObj* obj : page.SelList)
                obj->SetSelected(false);
            page.SelList.clear();
        },
        [](Walk& w, PgReadResult& res) {
            const auto tag = w.Tag();
            if (!tag)
                return DecodeError::ShortHead;
            std::size_t len = 0;
            if (const DecodeError e = w.Frame(IsObjTag(*tag) ? kObjRecMinSize : kRecHeadSize, len);
                e != DecodeError::None)
                return e == DecodeError::Truncated ? w.StepOver(*tag, len, e) : e;
            if (IsObjTag(*tag))
                return w.Object(*tag, len, true);
            ++res.Skipped;
            return w.Skip(len);
        });
}

std::size_t WholeRecordsEnd(ByteSpan records)
{
    std::size_t pos = 0, len = 0;
    while (pos < records.size() && FrameAt(records, pos, kRecHeadSize, len) == DecodeError::None)
        pos += len;
    return pos;
}

bool ScreenKind(ObjKind kind) { return KindFacts(kind).OnScreens; }

PgReadResult ScreenDataToObj(PageData& page, const PageEnv& env, ByteSpan data, std::size_t start, std::size_t end,
                             bool pasted, bool (*makes)(ObjKind))
{
    return RunWalk(
        page, env, data, start, end, kExpDatatoObjInfo, RecordWalk::Screen,
        [&] {
            if (!pasted)
                return;
            for (TLxObj* obj : page.SelList)
                obj->SetSelected(false);
            page.SelList.clear();
        },
        [&](Walk& w, PgReadResult& res) {
            const auto tag = w.Tag();
            if (!tag)
                return DecodeError::ShortHead;
            const std::optional<ObjKind> kind = KindOfCode(*tag);
            const bool made = kind && makes(*kind);
            std::size_t len = 0;
            if (const DecodeError e = w.Frame(made ? kObjRecMinSize : kRecHeadSize, len); e != DecodeError::None)
                return e == DecodeError::Truncated ? w.StepOver(*tag, len, e) : e;
            if (made)
                return w.ScreenObject(*kind, len, pasted);
            ++res.Skipped;
            return w.Skip(len);
        });
}

bool ObjOnPage(const PageData& page, const PageEnv& env, const TLxObj& obj)
{
    const ProjectState& s = env.State;
    return obj.Left <= env.LxType.PanelWidth * page.Zoom * s.GridWidth &&
           obj.Top <= env.LxType.PanelHeight * page.Zoom * s.GridHeight;
}

TLxObj* AttachObj(PageData& page, const PageEnv& env, std::unique_ptr<TLxObj> obj, bool pasted)
{
    auto fit = [&] {
        obj->Width = obj->Picture.Width() * page.Zoom;
        obj->Height = obj->Picture.Height() * page.Zoom;
        obj->RecordSelRgn();
    };
    fit();
    if (env.OnAttach)
        env.OnAttach(*obj, pasted);
    obj->BmpRePaint();
    // Its one drawing may size the picture (a bit picture takes its own size), as the settings
    // did while they were read: the control follows.
    fit();
    TLxObj* placed = page.AppendObj(std::move(obj));
    if (pasted)
        page.SelList.push_back(placed);
    return placed;
}

} // namespace kes
