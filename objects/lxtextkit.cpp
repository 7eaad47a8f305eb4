// Shared drawing steps of the text-showing kinds.
#include "objects/lxtextkit.h"

#include "platform/codepage.h"

#include <cstdlib>

namespace kes {

// A frame code only ever reaches its own size test: a double frame (2) on an 8 x 20 picture fails
// its test and, since 2 is not one of the thin codes, gets 0 rather than a smaller offset.
int FrameTextOffset(std::uint8_t frame, int width, int height, int thinAbove)
{
    if (frame == 2 && width > 8 && height > 8)
        return 3;
    if (frame == 3 && width > 6 && height > 6)
        return 2;
    if ((frame == 1 || frame == 4 || frame == 5) && width > thinAbove && height > thinAbove)
        return 1;
    return 0;
}

void ShrinkToPanel(TLxObj& obj)
{
    // Grid factors below 1 count as 1, so the divisions below never divide by zero.
    const int gw = obj.GridWidth < 1 ? 1 : obj.GridWidth;
    const int gh = obj.GridHeight < 1 ? 1 : obj.GridHeight;
    // A 1 x 1 grid means the picture is already at panel resolution, so nothing is copied.
    if (gw == 1 && gh == 1)
        return;
    // Integer division drops a partial cell: a picture 103 wide on a grid of 2 gives 51 panel
    // pixels, and the copy below reads only the first 102 columns.
    const int w = obj.Picture.Width() / gw;
    const int h = obj.Picture.Height() / gh;
    // Each panel pixel from its cell's top-left, as the band packing reads it: only setting
    // the smaller size would keep the grown picture's top-left corner instead.
    const TBitmap grown(obj.Picture);
    obj.Picture.SetSize(w, h);
    // A picture shrunk to zero width or height has no canvas to draw into, so it stays empty.
    if (!obj.Picture.Empty() && !grown.Empty())
        StretchBlt(*obj.Picture.Canvas(), 0, 0, w, h, *grown.Canvas(), 0, 0, w * gw, h * gh, SRCCOPY);
}

// This undoes ShrinkToPanel, so a kind shrinks its picture, draws at panel resolution and then
// calls this, as the round meter's needle drawing does.
void GrowFromPanel(TLxObj& obj) { GridStretch(obj.Picture, obj.GridWidth, obj.GridHeight); }

int PrintDeviceLine(TLxObj& obj, TBitmap& page, int x, int y, const std::string& devText)
{
    const int y1 = obj.PrePrnObjBasicInf(page, x, y);
    TCanvas& c = *page.Canvas();
    // The page grows by one text line before the line is written; abs is needed because a font's
    // Height may be negative.
    page.SetHeight(page.Height() + std::abs(c.Font.Height()));
    const std::string line = "Reference Device:" + devText;
    c.TextOut(x, y1, line);
    return y1 + c.TextHeight(line);
}

void NewDevRef(TLxDevRef& ref, std::int32_t code, const std::string& text)
{
    ref.DevAddrCode = code;
    ref.DevText = text;
    ref.RefDevForm = 1;
    ref.RefIntMem = 0;
    ref.RefStation = 1;
    ref.RefLink = 0;
}

std::vector<std::string> SplitAnsiChars(std::string_view text, std::size_t maxBytes)
{
    // substr stops at the end of the text when maxBytes is larger; cutting first makes a lead byte
    // at maxBytes - 1 the last byte, so it is dropped.
    text = text.substr(0, maxBytes);
    std::vector<std::string> chars;
    // The byte count is an upper bound on the character count.
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (IsDBCSLeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 >= text.size())
                break;
            chars.emplace_back(text.substr(i, 2));
            i += 2;
        } else {
            chars.emplace_back(text.substr(i, 1));
            ++i;
        }
    }
    return chars;
}

// For outer 100, size 30 and inset 4: code 1 gives 66, code 2 gives 35 (the inset is ignored), and
// any other code gives 4.
int PlaceAlong(int code, int outer, int size, int inset)
{
    switch (code) {
    case 1:
        return outer - size - inset;
    case 2:
        return (outer - size) / 2;
    default:
        return inset;
    }
}

} // namespace kes
