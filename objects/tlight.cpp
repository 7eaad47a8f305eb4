// The lamp object.
#include "objects/tlight.h"
#include "objects/objkind.h"

#include <algorithm>

namespace {

constexpr int kPictureSide = 16;

// Fixed bytes of the lamp's record (header and settings) and, per state, of its block
// besides the two band data runs and the text: u32 value, u16 width, u16 height, u16 count,
// u16 text length, u16 text width, u16 text height, u16 count.
constexpr int kLightRecordHead = 33;
// A lamp record holding a 7-character font name and two states with empty texts and no pictures
// comes to 33 + 7 + 1 + 2 × (18 + 1 + text band bytes), as RecordBytesBesides adds it up.
constexpr int kLightStateBlock = 18;

} // namespace

TLight::TLight() : TStateBmpObj(0)
{
    SetObjType(kes::KindCode(kes::ObjKind::Light));
    // The picture is drawn at 16 x 16 panel pixels, and the object's own size is that side times
    // Zoom(), so at zoom 2 it is 32 x 32.
    Picture.SetSize(kPictureSide, kPictureSide);
    SetWidth(kPictureSide * Zoom());
    SetHeight(kPictureSide * Zoom());
    SetStateNum(2);
}

void TLight::SetTxtHPos(std::uint8_t v)
{
    // Each position setter stores its code and repaints at once, which does nothing while a
    // PaintHold is held.
    TxtHPos = v;
    BmpRePaint();
}

void TLight::SetTxtVPos(std::uint8_t v)
{
    TxtVPos = v;
    BmpRePaint();
}

void TLight::SetBmpHPos(std::uint8_t v)
{
    BmpHPos = v;
    BmpRePaint();
}

void TLight::SetBmpVPos(std::uint8_t v)
{
    BmpVPos = v;
    BmpRePaint();
}

TSize TLight::TextSize(int i) const
{
    // An index past the text list, or below 0, measures as 0 x 0, so states without a text add
    // nothing to widths or band sizes.
    if (i < 0 || i >= static_cast<int>(TxtList.size()))
        return TSize{0, 0};
    return Picture.Canvas()->TextExtent(TxtList[i]);
}

int TLight::TxtWidth()
{
    // Measures the shown state's text and also leaves the result in TxtW (and TxtH below) for
    // later reads.
    TxtW = TextSize(ShownIndex()).cx;
    return TxtW;
}

int TLight::TxtHeight()
{
    TxtH = TextSize(ShownIndex()).cy;
    return TxtH;
}

int TLight::GetMaxWidth() const
{
    int widest = 0;
    for (int i = 0; i < static_cast<int>(BmpList.size()); ++i) {
        const int tw = TextSize(i).cx;
        if (tw > widest)
            widest = tw;
        else
            widest = std::max(widest, BmpList[i]->Width());
    }
    return widest;
}

int TLight::GetMaxHeight() const
{
    int tallest = 0;
    for (int i = 0; i < static_cast<int>(BmpList.size()); ++i) {
        const int th = TextSize(i).cy;
        if (th > tallest)
            tallest = th;
        else
            tallest = std::max(tallest, BmpList[i]->Height());
    }
    return tallest;
}

int TLight::TxtBmpSizeGet(int i)
{
    const TSize size = TextSize(i);
    // Keeps the measured size in TxtW and TxtH as a side effect, then gives the band byte count
    // for that size.
    TxtW = size.cx;
    TxtH = size.cy;
    return kes::BandBytes(TxtW, TxtH);
}

void TLight::TxtBmpDataGet(std::span<std::uint8_t> dst, int i)
{
    const TSize size = TextSize(i);
    // An index with no text entry renders an empty string at the 0 x 0 size TextSize gives it.
    const AnsiString text = i >= 0 && i < static_cast<int>(TxtList.size()) ? TxtList[i] : AnsiString();
    kes::TextBandsGet(dst, Picture.Canvas()->Font, text, size.cx, size.cy);
}

void TLight::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    const int gw = GridW();
    const int gh = GridH();
    TCanvas& c = *Picture.Canvas();
    if (!Picture.Empty())
        Picture.Image().fill(kes::ToQRgb(clWhite));
    // Drawing happens at panel resolution: a 32 x 32 Picture with grid factors 2 is cut to 16 x
    // 16, drawn, then passed to GridStretch with the same factors.
    const int w = Picture.Width() / gw;
    const int h = Picture.Height() / gh;
    Picture.SetSize(w, h);
    // With no states the index is -1, so the text branch below never runs and StateBmp decides
    // about the picture.
    const int shown = TotalState > 0 ? ShownIndex() : -1;
    if (const TBitmap* p = StateBmp(shown); p && !p->Empty()) {
        const int x = kes::PlaceAlong(BmpHPos, w, p->Width(), 0);
        const int y = kes::PlaceAlong(BmpVPos, h, p->Height(), 0);
        BitBlt(c, x, y, p->Width(), p->Height(), *p->Canvas(), 0, 0, SRCCOPY);
    }
    if (shown >= 0 && shown < static_cast<int>(TxtList.size()) && !TxtList[shown].empty()) {
        const TSize t = c.TextExtent(TxtList[shown]);
        // A text as wide as the box or wider starts at its left edge whatever the code says.
        const int x = t.cx >= w ? 0 : kes::PlaceAlong(TxtHPos, w, t.cx, 0);
        const int y = kes::PlaceAlong(TxtVPos, h, t.cy, 0);
        c.TextOut(x, y, TxtList[shown]);
    }
    kes::GridStretch(Picture, gw, gh);
    RecordSelRgn();
    Invalidate();
}

int TLight::RecordBytesBesides(int skip) const
{
    const TCanvas& c = *Picture.Canvas();
    // The record's fixed head, plus the font name and one more byte after it.
    int bytes = kLightRecordHead + static_cast<int>(c.Font.Name.size()) + 1;
    for (int i = 0; i < static_cast<int>(BmpList.size()); ++i) {
        const TSize t = TextSize(i);
        const int textBytes = i < static_cast<int>(TxtList.size()) ? static_cast<int>(TxtList[i].size()) + 1 : 1;
        // Every state adds its fixed block, its text plus one byte, and its text bands; only the
        // picture of state skip is left out, so a caller can see what room that picture may take.
        bytes += kLightStateBlock + textBytes + kes::BandBytes(t.cx, t.cy);
        if (i != skip)
            bytes += ActBmpSizeGet(*BmpList[i]);
    }
    return bytes;
}

TSize TLight::LoadedSize(int fileWidth, int fileHeight, int w, int h) const
{
    // Each side is the smaller of the stored and the current one: a 40 x 20 stored picture loaded
    // into 16 x 16 gives 16 x 16.
    return TSize{std::min(w, fileWidth), std::min(h, fileHeight)};
}
