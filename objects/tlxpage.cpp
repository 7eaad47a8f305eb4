// TLxPage: the page number marker of the editor.
#include "objects/tlxpage.h"
#include "objects/objkind.h"

TLxPage::TLxPage()
{
    SetObjType(kes::KindCode(kes::ObjKind::LxPage));
    Picture.SetSize(16, 16);
    OWidth = Width = 16;
    OHeight = Height = 16;
    UnscaledPaint = false;
}

void TLxPage::SetPgNum(int number)
{
    PageNumber = number;
    // Every number change redraws the picture at once, unless painting is held.
    BmpRePaint();
}

void TLxPage::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    TCanvas& c = *Picture.Canvas();
    // The brush is saved and restored around the fill and the text, so the number is drawn over
    // the face colour and the canvas brush is left as it was found.
    const TBrush saved = c.Brush;
    c.Brush.Color = clBtnFace;
    c.Brush.Style = bsSolid;
    c.FillRect(Rect(0, 0, Picture.Width(), Picture.Height()));
    c.TextOut(0, 0, "P." + std::to_string(PageNumber));
    c.Brush = saved;
    Invalidate();
}
