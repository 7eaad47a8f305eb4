// TMetrol: a measurement unit symbol.
#include "objects/tmetrol.h"
#include "objects/objkind.h"

#include "objects/lxpictures.h"

namespace {

// Indexed by MetrolType: type 3 gives the prefix "SWEIGHT", and index 0 then makes the picture
// name "SWEIGHT_1".
const char* const kPrefixes[] = {"SLENGTH", "SSQUARE", "SCUBIC", "SWEIGHT", "SSPD", "STIME", "STEMP"};

} // namespace

TMetrol::TMetrol()
{
    UnscaledPaint = false;
    SetObjType(kes::KindCode(kes::ObjKind::Metrol));
    kes::LoadBuiltinPicture(MetrolPicName, Picture);
    OWidth = Width = Picture.Width();
    OHeight = Height = Picture.Height();
}

void TMetrol::MetrolTypeSet(int type)
{
    MetrolType = type;
    // A type outside the table keeps the previous prefix, so the name is still built from the last
    // valid type.
    if (type >= 0 && type < static_cast<int>(std::size(kPrefixes)))
        MetrolPrefix = kPrefixes[type];
    MetrolPicName = MetrolPrefix + MetrolSuffix;
}

void TMetrol::MetrolIndexSet(int index)
{
    MetrolIndex = index;
    // Index is counted from 0 and the suffix from 1; widening to long long lets the largest int
    // index add one without overflow.
    MetrolSuffix = "_" + std::to_string(static_cast<long long>(index) + 1);
    MetrolPicName = MetrolPrefix + MetrolSuffix;
}

void TMetrol::BmpRePaint()
{
    if (kes::PaintHold::Held())
        return;
    // Rebuilds the picture name from the stored type and index before loading it.
    MetrolTypeSet(MetrolType);
    MetrolIndexSet(MetrolIndex);
    // A record may name a symbol that does not exist: blank rather than a wrong unit.
    if (!kes::LoadBuiltinPicture(MetrolPicName, Picture)) {
        // The size is divided by the grid factors that GridStretch below is given.
        Picture.SetSize(Picture.Width() / GridW(), Picture.Height() / GridH());
        PatBlt(*Picture.Canvas(), 0, 0, Picture.Width(), Picture.Height(), WHITENESS);
    }
    kes::GridStretch(Picture, GridW(), GridH());
    // The control's size is the stretched picture's size times the zoom.
    SetWidth(Picture.Width() * Zoom());
    SetHeight(Picture.Height() * Zoom());
    Invalidate();
}

void TMetrol::PaintData(int panelWidth, int panelHeight, std::span<std::uint8_t> bands)
{
    PaintDataWith(panelWidth, panelHeight, bands, [this] { BmpRePaint(); });
}
