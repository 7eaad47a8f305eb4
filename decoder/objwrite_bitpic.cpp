// Records of the bit pictures, the multi-range and multi-state pictures and the lamp (their
// layouts are in kindlayout.h).
#include "decoder/pgrecobj.h"

#include "objects/addrmode.h"
#include "objects/objlayout.h"
#include "objects/tactbmp.h"
#include "objects/tlight.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxdevbmp.h"
#include "objects/tvrgbmp.h"

#include <algorithm>

namespace kes {

namespace {

// A state picture's sized picture (none: 0 x 0, no bytes).
std::size_t PutStatePicture(RecWriter& w, std::size_t off, const TBitmap* bmp)
{
    // A null picture stores width, height and byte count as 0. The returned size lets the caller
    // step to the next field.
    const int pw = bmp != nullptr ? bmp->Width() : 0;
    const int ph = bmp != nullptr ? bmp->Height() : 0;
    const int size = bmp != nullptr ? kes::TStateBmpObj::ActBmpSizeGet(*bmp) : 0;
    return PutSizedPicture(w, off, pw, ph, size,
                           [&](std::span<std::uint8_t> dst) { kes::TStateBmpObj::ActBmpDataGet(dst, *bmp); });
}

// The stored value of state i: its value in value mode, else 0.
std::uint32_t StateValue(const kes::TStateBmpObj& s, int i)
{
    const auto at = static_cast<std::size_t>(i);
    // Bit mode stores 0, and so does an index past StateVal, so a TotalState larger than StateVal
    // still writes a full block.
    return !IsFlagsMode(s.StateMode, AddrMode::Bit) && at < s.StateVal.size() ? s.StateVal[at] : 0;
}

// State i as a state picture (StatePic); returns its size.
std::size_t PutStateBlock(RecWriter& w, std::size_t off, const kes::TStateBmpObj& s, int i)
{
    namespace S = layout::StatePic;
    w.U32(off + S::Value, StateValue(s, i));
    // The block size is S::Pic plus the sized picture, which is where ReadStatePicture leaves its
    // offset when it reads the block back.
    return S::Pic + PutStatePicture(w, off + S::Pic, s.StateBmp(i));
}

} // namespace

// Fixed-size record: the reference, then the ON and OFF picture numbers, at the offsets
// ReadLxDevBmp reads.
int LxDevBmpChx(RecOut& out, std::size_t pos, TLxDevBmp& d, const RecEncodeEnv&)
{
    namespace L = layout::LxDevBmp;
    RecWriter w = BeginObjRec(out, pos, d);
    w.ObjRef(L::Ref, d, d.ExtraByte);
    w.U8(L::OnBmp, d.OnBmp);
    w.U8(L::OffBmp, d.OffBmp);
    return w.Finish(L::Size);
}

int LxAdvDevBmpChx(RecOut& out, std::size_t pos, TLxAdvDevBmp& d, const RecEncodeEnv&)
{
    namespace L = layout::LxAdvDevBmp;
    RecWriter w = BeginObjRec(out, pos, d);
    w.ObjRef(L::Ref, d, d.ExtraByte);
    // Mode goes in the high nibble and bit number in the low one, which is how ReadDevBmp splits
    // them. For example, mode 0x10 with bit 5 gives 0x15; the masks keep a large BitNo out of the
    // mode nibble.
    w.U8(L::ModeBit, static_cast<std::uint8_t>((d.ValMode & 0xF0) + (d.BitNo & 0x0F)));
    w.U8(L::OnBmp, d.OnBmp);
    w.U8(L::OffBmp, d.OffBmp);
    return w.Finish(L::Size);
}

int VrgBmpChx(RecOut& out, std::size_t pos, TVrgBmp& v, const RecEncodeEnv&)
{
    namespace L = layout::VrgBmp;
    RecWriter w = BeginObjRec(out, pos, v);
    w.ObjRef(L::Ref, v, v.ExtraByte);
    w.U8(L::OrderType, HighLow(v.RangeOrder, v.ValType));
    // Any nonzero VarBounds is stored as 0x10; the reader takes any nonzero high nibble as
    // variable bounds.
    w.U8(L::BoundsLen, static_cast<std::uint8_t>((v.VarBounds != 0 ? 0x10 : 0) + (v.ValLen & 0x0F)));
    std::size_t off = L::States;
    // With fixed bounds each state takes L::Bound bytes plus one picture byte; with variable
    // bounds it takes only the picture byte. The final off is the record length.
    for (int i = 0; i < TVrgBmp::kStates; ++i) {
        if (v.VarBounds == 0) {
            w.U32(off, v.StateBound[i]);
            off += L::Bound;
        }
        w.U8(off++, v.StatePic[i]);
    }
    return w.Finish(off);
}

// The stored box is that of the largest state picture: the header's right and bottom are
// written again.
int ActBmpChx(RecOut& out, std::size_t pos, TActBmp& a, const RecEncodeEnv&)
{
    namespace L = layout::ActBmp;
    namespace H = layout::ObjHead;
    RecWriter w = BeginObjRec(out, pos, a);
    w.ObjRef(L::Ref, a, a.ExtraByte);
    w.U8(L::RevType, HighLow(a.StateReverse, a.ValType));
    w.U8(L::StateMode, a.StateMode);
    w.U8(L::TotalState, a.TotalState);
    std::size_t off = L::States;
    int widest = 0;
    int tallest = 0;
    // Every state writes a block, even one with no picture, but only present pictures count toward
    // the widest and tallest sizes.
    for (int i = 0; i < a.TotalState; ++i) {
        if (const TBitmap* bmp = a.StateBmp(i)) {
            widest = std::max(widest, bmp->Width());
            tallest = std::max(tallest, bmp->Height());
        }
        off += PutStateBlock(w, off, a, i);
    }
    Bytes head;
    // The header is built again only to read back Left and Top.
    a.BaseObjDataChx(head, 0);
    // Right = Left + widest - 1, for example Left 10 and widest 32 give 41. With no pictures this
    // is Left - 1, the empty box that ReadActBmp requires when there are zero states.
    w.U16(H::Right, *GetU16be(head, H::Left) + static_cast<std::uint32_t>(widest) - 1);
    w.U16(H::Bottom, *GetU16be(head, H::Top) + static_cast<std::uint32_t>(tallest) - 1);
    return w.Finish(off);
}

int LightChx(RecOut& out, std::size_t pos, TLight& l, const RecEncodeEnv& env)
{
    namespace L = layout::Light;
    RecWriter w = BeginObjRec(out, pos, l);
    w.ObjRef(L::Ref, l, l.ExtraByte);
    w.U8(L::RevType, HighLow(l.StateReverse, l.ValType));
    w.U8(L::StateMode, l.StateMode);
    w.U8(L::TotalState, l.TotalState);
    w.U8(L::TxtHPos, l.TxtHPos);
    w.U8(L::TxtVPos, l.TxtVPos);
    w.U8(L::BmpHPos, l.BmpHPos);
    w.U8(L::BmpVPos, l.BmpVPos);
    w.U8(L::LampOpt, l.LampOpt);
    // The font name is written first so that its length is known. FontBytes then records that
    // length, and the states start right after the name.
    const std::size_t fontLen = w.Text(L::FontName, StoredFontName(l, env));
    w.U16(L::FontBytes, static_cast<std::uint32_t>(fontLen));
    std::size_t off = L::FontName + fontLen;
    for (int i = 0; i < l.TotalState; ++i) {
        off += PutStateBlock(w, off, l, i);
        off += PutCountedText(w, off, EntryOr(l.TxtList, i));
        // This is its own statement so the measuring happens before TxtW and TxtH are read as
        // arguments below; C++ leaves the order of argument evaluation unspecified.
        const int size = l.TxtBmpSizeGet(i); // measures TxtW and TxtH
        off += PutSizedPicture(w, off, l.TxtW, l.TxtH, size,
                               [&](std::span<std::uint8_t> dst) { l.TxtBmpDataGet(dst, i); });
    }
    return w.Finish(off);
}

} // namespace kes
