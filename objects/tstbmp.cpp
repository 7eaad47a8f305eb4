// TStBmp: a fixed picture from a file.
#include "objects/tstbmp.h"
#include "objects/objkind.h"

#include <algorithm>
#include <climits>

TStBmp::TStBmp()
{
    SetObjType(kes::KindCode(kes::ObjKind::StBmp));
    Picture.SetSize(16, 16);
    OWidth = Width = 16;
    OHeight = Height = 16;
    UnscaledPaint = false;
}

bool TStBmp::BmpLoad(const AnsiString& file, int w, int h)
{
    TBitmap loaded;
    if (!loaded.LoadFromFile(file))
        return false;
    // The page in screen pixels, as the control's geometry is.
    const auto screen = [this](int panel, int grid) {
        // A negative panel size counts as 0, and the product is taken in 64 bits and capped at
        // INT_MAX. For example, 128 panel pixels at grid 2 and zoom 3 give 768.
        return static_cast<int>(std::min<long long>(std::max(panel, 0) * 1LL * grid * Zoom(), INT_MAX));
    };
    // Taken before w and h are cut to the file's size, so the page keeps its full extent.
    const int pageWidth = screen(w, GridW());
    const int pageHeight = screen(h, GridH());
    w = std::clamp(w, 0, loaded.Width());
    h = std::clamp(h, 0, loaded.Height());
    BmpModify(loaded);
    Picture.SetSize(w, h);
    BitBlt(*Picture.Canvas(), 0, 0, w, h, *loaded.Canvas(), 0, 0, SRCCOPY);
    kes::GridStretch(Picture, GridW(), GridH());
    // Width and Height follow the stretched picture times Zoom, the same screen units as the page.
    SetWidth(Picture.Width() * Zoom());
    SetHeight(Picture.Height() * Zoom());
    if (pageWidth > 0 && pageHeight > 0) {
        // Keeps the right and bottom edges on the page, and a control wider or taller than the
        // page is pinned at 0. Skipped when either page size came out 0.
        Left = std::max(0, std::min(Left, pageWidth - Width));
        Top = std::max(0, std::min(Top, pageHeight - Height));
    }
    RecordSelRgn();
    return true;
}

void TStBmp::BmpCopyIn(const TBitmap& source, int)
{
    Picture.SetSize(source.Width(), source.Height());
    if (!source.Empty())
        BitBlt(*Picture.Canvas(), 0, 0, source.Width(), source.Height(), *source.Canvas(), 0, 0, SRCCOPY);
}

void TStBmp::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    // An empty picture neither records a selection region nor invalidates.
    if (Picture.Empty())
        return;
    RecordSelRgn();
    Invalidate();
}

void TStBmp::PaintData(int panelWidth, int panelHeight, std::span<std::uint8_t> bands)
{
    PaintDataWith(panelWidth, panelHeight, bands, [this] { BmpRePaint(); });
}
