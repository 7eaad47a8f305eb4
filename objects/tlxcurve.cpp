// The curve placeholders.
#include "objects/tlxcurve.h"
#include "objects/objkind.h"

#include "objects/lxtextkit.h"

TLxCurve::TLxCurve()
{
    // A new curve refers to D0 (code 4096) on station 1 and starts at 30 x 30.
    DevText = "D0";
    DevAddrCode = 4096;
    RefDevForm = 1;
    RefIntMem = 0;
    RefStation = 1;
    SetObjType(kes::KindCode(kes::ObjKind::LxCurve));
    SetWidth(30);
    SetHeight(30);
    BmpRePaint();
}

void TLxCurve::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    // An empty picture has nothing to fill.
    if (Picture.Width() < 1 || Picture.Height() < 1)
        return;
    TCanvas& c = *Picture.Canvas();
    // The canvas brush is restored after the fill, so later drawing on this canvas keeps the brush
    // it had before.
    const TBrush saved = c.Brush;
    c.Brush = TBrush{clBtnFace, bsSolid};
    c.FillRect(Rect(0, 0, Picture.Width(), Picture.Height()));
    c.Brush = saved;
}

int TLxCurve::PrePrnObjInf(TBitmap& page, int x, int y) { return kes::PrintDeviceLine(*this, page, x, y, DevText); }

TLxXyCurve::TLxXyCurve() { SetObjType(kes::KindCode(kes::ObjKind::LxXyCurve)); }
