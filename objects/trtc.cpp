// TRtc: the clock sample.
#include "objects/trtc.h"
#include "objects/objkind.h"

#include "objects/lxpictures.h"
#include "objects/lxtextkit.h"

// Starts as a 20 x 10 picture with equal current and original sizes, font 0, and the built-in
// picture named by RtcPicName.
TRtc::TRtc()
{
    kes::NewDevRef(*this, 4096, "");
    Picture.SetSize(20, 10);
    OWidth = Width = 20;
    OHeight = Height = 10;
    SetObjType(kes::KindCode(kes::ObjKind::Rtc));
    FontSet(0);
    kes::LoadBuiltinPicture(RtcPicName, Picture);
}

void TRtc::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    if (Picture.Width() < 1 || Picture.Height() < 1)
        return;
    // The frame offset and sample placement below are computed after ShrinkToPanel, from the
    // picture's size at that point.
    kes::ShrinkToPanel(*this);
    FontSet(fontsize);
    // Any fontsize other than 0, 1 or 2 takes the last cell text.
    switch (fontsize) {
    case 0:
        RtcCellText = "_805";
        break;
    case 1:
        RtcCellText = "_808";
        break;
    case 2:
        RtcCellText = "_1208";
        break;
    default:
        RtcCellText = "_1608";
        break;
    }
    BmpClear();
    // Only the low four bits choose the format. 0 and 1 have their own text and every other value
    // takes the third. With fontsize 1 and format 0 the name becomes HHMMSS_808.
    const int item = RtcFormat & 0x0F;
    RtcFmtText = item == 0 ? "HHMMSS" : item == 1 ? "SUN" : "YYYYMMSS";
    RtcPicName = RtcFmtText + RtcCellText;

    const int w = Picture.Width();
    const int h = Picture.Height();
    const int off = kes::FrameTextOffset(ObjFrame, w, h, 5);
    const int inset = 2 * off;

    const TBitmap sample = kes::BuiltinPicture(RtcPicName);
    const int pw = sample.Width();
    const int ph = sample.Height();
    int x = 0;
    int y = 0;
    // RtcAlign 0 is left, 1 right and 2 centred, while larger values leave the sample at 0,0. The
    // sample is centred vertically in the height inside the frame when it is shorter, else placed
    // at the offset: h 40, off 2, ph 16 gives 2 + (18 - 8) = 12.
    if (RtcAlign <= 2) {
        y = ph / 2 < (h - inset) / 2 ? off + ((h - inset) / 2 - ph / 2) : off;
        x = RtcAlign == 0 ? off : RtcAlign == 1 ? w - inset / 2 - pw - 1 : w / 2 - pw / 2;
    }
    // An empty sample is skipped and only the frame is drawn.
    if (!sample.Empty())
        BitBlt(*Picture.Canvas(), x, y, pw, ph, *sample.Canvas(), 0, 0, SRCCOPY);
    ObjFramePaint();
    kes::GrowFromPanel(*this);
    Invalidate();
}

int TRtc::PrePrnObjInf(TBitmap& page, int x, int y) { return kes::PrintDeviceLine(*this, page, x, y, DevText); }
