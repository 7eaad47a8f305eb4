// The kind table of the panel objects.
#include "objects/objkind.h"

#include "objects/tactbmp.h"
#include "objects/tcirmeter.h"
#include "objects/tgeom.h"
#include "objects/tlight.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxbtn.h"
#include "objects/tlxcurve.h"
#include "objects/tlxdevbmp.h"
#include "objects/tlxgetval.h"
#include "objects/tlxpage.h"
#include "objects/tlxval.h"
#include "objects/tmetrol.h"
#include "objects/tmsgtxt.h"
#include "objects/tprogbar.h"
#include "objects/trectmeter.h"
#include "objects/trtc.h"
#include "objects/tscale.h"
#include "objects/tstbmp.h"
#include "objects/tsttxt.h"
#include "objects/tvrgbmp.h"

#include <algorithm>

namespace kes {
namespace {

// Each table row stores this as a plain function pointer, so each class gets one instance of the
// template returning a default-constructed object.
template <typename T> std::unique_ptr<TLxObj> Make() { return std::make_unique<T>(); }

// The cast guards against an object whose ObjType names the kind but whose class is another one;
// such an object gets all-null fields, so callers test each pointer.
template <typename T> OperatorFields Operated(TLxObj& obj)
{
    auto* o = dynamic_cast<T*>(&obj);
    return o ? OperatorFields{&o->RefKey, &o->UserLevel, &o->WriteDev, &o->ReadDev, &o->NotifyDev} : OperatorFields{};
}

// The texts of an object of the kind's class; none for an object of another class.
HeldTexts StaticTextTexts(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TStTxt*>(&obj);
    return o ? HeldTexts{{&o->Lines}} : HeldTexts{};
}
HeldTexts ButtonTexts(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TLxBtn*>(&obj);
    // Lists are returned in record order, TxtList before TxtList2; a kind with one list leaves the
    // second slot null.
    return o ? HeldTexts{{&o->TxtList, &o->TxtList2}} : HeldTexts{};
}
HeldTexts PictureTexts(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TActBmp*>(&obj);
    return o ? HeldTexts{{&o->TxtList}} : HeldTexts{};
}
HeldTexts LampTexts(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TLight*>(&obj);
    return o ? HeldTexts{{&o->TxtList, &o->TxtList2}} : HeldTexts{};
}
// A button in a circular frame draws a circle filling its box: a square.
Sizing ButtonSizing(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TLxBtn*>(&obj);
    // Any other surface, and an object that is not a TLxBtn, sizes as a Box.
    return o && o->Surface == TLxBtn::kCircularFrame ? Sizing::Square : Sizing::Box;
}
HeldTexts MessageTexts(const TLxObj& obj)
{
    const auto* o = dynamic_cast<const TMsgTxt*>(&obj);
    return o ? HeldTexts{{&o->Messages}} : HeldTexts{};
}

// Short aliases keep each row of the table below on one line.
constexpr DevRefs None = DevRefs::None;
constexpr DevRefs One = DevRefs::One;
constexpr DevRefs Three = DevRefs::Three;
constexpr FontUse NoFont = FontUse::None;
constexpr FontUse Panel = FontUse::PanelFont;
constexpr FontUse Face = FontUse::FontFace;
constexpr RecordForm Body = RecordForm::Body;
constexpr Sizing Box = Sizing::Box;
constexpr Sizing Pic = Sizing::Picture;

// kind, class, make, references, font, record, sizing, transparent, on screens, print caption
// message, function key and user level, texts held, sizing of each object
constexpr ObjKindFacts kFacts[] = {
    {ObjKind::StTxt, "TStTxt", Make<TStTxt>, None, Face, Body, Box, false, true, 36, nullptr, StaticTextTexts},
    {ObjKind::LxVal, "TLxVal", Make<TLxVal>, One, Panel, Body, Box, false, false, 37, nullptr},
    {ObjKind::LxDevBmp, "TLxDevBmp", Make<TLxDevBmp>, One, NoFont, Body, Pic, false, false, 38, nullptr},
    {ObjKind::VrgBmp, "TVrgBmp", Make<TVrgBmp>, One, NoFont, Body, Pic, false, false, 39, nullptr},
    {ObjKind::StBmp, "TStBmp", Make<TStBmp>, None, NoFont, Body, Pic, false, true, 40, nullptr},
    {ObjKind::ActBmp, "TActBmp", Make<TActBmp>, One, NoFont, Body, Pic, false, false, 41, nullptr, PictureTexts},
    {ObjKind::Scale, "TScale", Make<TScale>, None, Panel, Body, Box, false, false, 42, nullptr},
    {ObjKind::ProgBar, "TProgBar", Make<TProgBar>, One, NoFont, Body, Box, false, false, 43, nullptr},
    {ObjKind::CirMeter, "TCirMeter", Make<TCirMeter>, One, Panel, Body, Sizing::Square, false, false, 44, nullptr},
    {ObjKind::RectMeter, "TRectMeter", Make<TRectMeter>, One, Panel, RecordForm::None, Box, false, false, 45, nullptr},
    {ObjKind::LxPage, "TLxPage", Make<TLxPage>, None, NoFont, RecordForm::None, Box, false, false, 46, nullptr},
    {ObjKind::MsgTxt, "TMsgTxt", Make<TMsgTxt>, One, Face, Body, Box, false, false, 47, nullptr, MessageTexts},
    {ObjKind::LxBtn, "TLxBtn", Make<TLxBtn>, Three, Panel, Body, Box, false, false, 48, Operated<TLxBtn>, ButtonTexts,
     ButtonSizing},
    {ObjKind::LxCurve, "TLxCurve", Make<TLxCurve>, One, NoFont, Body, Box, false, false, 49, nullptr},
    {ObjKind::LxXyCurve, "TLxXyCurve", Make<TLxXyCurve>, One, NoFont, Body, Box, false, false, 50, nullptr},
    {ObjKind::Rtc, "TRtc", Make<TRtc>, One, Panel, Body, Box, false, false, 51, nullptr},
    {ObjKind::Geom, "TGeom", Make<TGeom>, None, NoFont, RecordForm::Own, Box, true, true, 71, nullptr},
    {ObjKind::Light, "TLight", Make<TLight>, One, Face, Body, Box, false, false, 52, nullptr, LampTexts},
    {ObjKind::Metrol, "TMetrol", Make<TMetrol>, None, NoFont, Body, Pic, false, false, 70, nullptr},
    {ObjKind::LxGetVal, "TLxGetVal", Make<TLxGetVal>, Three, Panel, Body, Box, false, false, 91, Operated<TLxGetVal>},
    {ObjKind::LxAdvDevBmp, "TLxAdvDevBmp", Make<TLxAdvDevBmp>, One, NoFont, Body, Pic, false, false, 38, nullptr},
};
// EntryOf indexes by code - 1 with no check, so this assertion is what keeps a missing or
// reordered row from handing out another kind's facts.
static_assert(CoversEveryKind(kFacts));

} // namespace

// An ObjKind enumerator is always in 1..21, so the lookup needs no bounds check; codes read from
// records go through KindFactsOf instead.
const ObjKindFacts& KindFacts(ObjKind k) { return EntryOf(kFacts, k); }

// Null when ObjType is outside 1..21.
const ObjKindFacts* KindFactsOf(const TLxObj& obj) { return EntryOfObj(kFacts, obj); }

OperatorFields OperatorFieldsOf(TLxObj& obj)
{
    const ObjKindFacts* facts = KindFactsOf(obj);
    // There are two ways to get empty fields: an unknown kind, and a kind whose Operated pointer
    // is null.
    return facts && facts->Operated ? facts->Operated(obj) : OperatorFields{};
}

HeldTexts HeldTextsOf(const TLxObj& obj)
{
    const ObjKindFacts* facts = KindFactsOf(obj);
    return facts && facts->Texts ? facts->Texts(obj) : HeldTexts{};
}

// Make is never null because every row gives one.
std::unique_ptr<TLxObj> NewObjOfKind(ObjKind k) { return KindFacts(k).Make(); }

Sizing SizingOf(const TLxObj& obj)
{
    const ObjKindFacts* facts = KindFactsOf(obj);
    if (!facts)
        return Sizing::Box;
    // A per-object hook, set only for the button, overrides the kind's fixed sizing.
    return facts->ResizeOf ? facts->ResizeOf(obj) : facts->Resize;
}

// Counted in panel pixels: on a grid of unequal units a square's screen sides differ.
int SquareSide(const TLxObj& obj, int w, int h, SidesGiven given)
{
    // Integer division rounds down so the square never outgrows the box. For example, ObjSize 2,
    // GridWidth 2 and GridHeight 1 with a 100 x 60 box give byW 25 and byH 30; Both then gives 25.
    const int byW = w / (std::max(obj.ObjSize, 1) * std::max(obj.GridWidth, 1));
    const int byH = h / (std::max(obj.ObjSize, 1) * std::max(obj.GridHeight, 1));
    switch (given) {
    case SidesGiven::Width:
        return byW;
    case SidesGiven::Height:
        return byH;
    case SidesGiven::Both:
        break;
    }
    return std::min(byW, byH);
}

void SetSquareSide(TLxObj& obj, int side)
{
    // Factors below 1 count as 1, the same as in SquareSide, so the box and picture stay
    // consistent with what SquareSide reads back.
    const int z = std::max(obj.ObjSize, 1);
    const int gw = std::max(obj.GridWidth, 1);
    const int gh = std::max(obj.GridHeight, 1);
    side = std::max(side, 1);
    // For side 25, ObjSize 2, GridWidth 2 and GridHeight 1: the box becomes 100 x 50 and the
    // picture 50 x 25.
    obj.SetWidth(side * z * gw);
    obj.SetHeight(side * z * gh);
    obj.Picture.SetSize(side * gw, side * gh);
    // This is called last, after the box and picture hold their new sizes.
    obj.RecordSelRgn();
}

bool ResizeObj(TLxObj& obj, const ResizeAsk& ask)
{
    const int oldW = obj.Width;
    const int oldH = obj.Height;
    // Both sets both flags, while Width or Height alone sets one.
    const bool wide = ask.Given != SidesGiven::Height;
    const bool high = ask.Given != SidesGiven::Width;
    // The room right of and below the place asked.
    const int roomW = ask.PageWidth - ask.Left;
    const int roomH = ask.PageHeight - ask.Top;
    switch (SizingOf(obj)) {
    case Sizing::Picture:
        // This returns before Left and Top are assigned, so the object does not move either.
        return false;
    case Sizing::Square:
        // Growing, it grows both ways: both must stay on the page.
        SetSquareSide(obj, std::min(SquareSide(obj, ask.Width, ask.Height, ask.Given), SquareSide(obj, roomW, roomH)));
        break;
    case Sizing::Box:
        if (wide)
            obj.SetWidth(std::min(ask.Width, roomW));
        if (high)
            obj.SetHeight(std::min(ask.Height, roomH));
        break;
    }
    // The place is set after sizing because the room was measured from the asked place, not the
    // old one.
    obj.Left = ask.Left;
    obj.Top = ask.Top;
    // A pure move returns false even though Left and Top changed.
    return obj.Width != oldW || obj.Height != oldH;
}

} // namespace kes
