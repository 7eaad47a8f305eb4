/*
 * Lists, for each object kind, how to reach its device references and with which codec mode and
 * access class, and drives two operations from that list. ForEachObjRef finds the object's kind
 * entry and hands each reference to a visitor. StepObjAddresses uses that walk to advance every
 * set address k steps through the model's codec and to rebuild its text, unless the kind's Steps
 * test holds the object back. The list is checked at compile time with CoversEveryKind.
 */
#include "app/project/objrefs.h"

#include "app/model/lxtypecore.h"
#include "objects/addrmode.h"
#include "objects/lxstatebmp.h"
#include "objects/objkind.h"
#include "objects/tactbmp.h"
#include "objects/tcirmeter.h"
#include "objects/tlight.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxbtn.h"
#include "objects/tlxcurve.h"
#include "objects/tlxgetval.h"
#include "objects/tlxval.h"
#include "objects/tmsgtxt.h"
#include "objects/tprogbar.h"
#include "objects/trectmeter.h"
#include "objects/trtc.h"
#include "objects/tvrgbmp.h"

namespace kes {

namespace {

// The access class is the low four bits of a kind byte; for example, 0x23 gives 3.
std::uint8_t AccessOf(std::uint8_t kind) { return kind & 0x0F; }

// No runtime check is made: the cast relies on the list pairing each kind with its object type.
template <typename Obj> Obj& As(TLxObj& obj) { return static_cast<Obj&>(obj); }

// A kind's device references, each with the codec's mode and access class of the kind, and
// whether a multiple copy steps them.
struct KindRefs {
    ObjKind Kind;
    void (*Visit)(TLxObj& obj, const ObjRefVisit& visit); // null: the kind has none
    bool (*Steps)(const TLxObj& obj);                     // null: always
};

// One word or bit reference of the object itself, mode and access from its fields.
template <typename Obj, std::uint8_t (*Mode)(const Obj&), std::uint8_t (*Access)(const Obj&)>
void OwnRef(TLxObj& obj, const ObjRefVisit& visit)
{
    // The object itself is passed as the reference, so each Obj used with OwnRef must be a
    // TLxDevRef.
    Obj& o = As<Obj>(obj);
    visit(o, Mode(o), Access(o));
}

template <typename Obj> std::uint8_t Word(const Obj&) { return ModeCode(AddrMode::Word); }
template <typename Obj> std::uint8_t Bit(const Obj&) { return ModeCode(AddrMode::Bit); }
template <typename Obj> std::uint8_t Any(const Obj&) { return ModeCode(AddrMode::Bit); }
// The access class comes from the low nibble of the object's ValLen.
template <typename Obj> std::uint8_t ValLenAccess(const Obj& o) { return AccessOf(o.ValLen); }
// StateMode carries both parts: the mode through ModeCodeOf and the access class in its low
// nibble.
template <typename Obj> std::uint8_t StateModeOf(const Obj& o) { return ModeCodeOf(o.StateMode); }
template <typename Obj> std::uint8_t StateAccessOf(const Obj& o) { return AccessOf(o.StateMode); }
std::uint8_t ValModeOf(const TLxAdvDevBmp& o) { return ModeCodeOf(o.ValMode); }

// The write reference is always visited. The read and notify references are visited only while
// their Used flags are set, so an unused reference keeps whatever address it holds. Notify is
// always a bit with access 0.
void ButtonRefs(TLxObj& obj, const ObjRefVisit& visit)
{
    TLxBtn& o = As<TLxBtn>(obj);
    visit(o.WriteDev, ModeCodeOf(o.ValKind), o.ValLen);
    if (o.ReadUsed)
        visit(o.ReadDev, ModeCodeOf(o.ValKind), o.ValLen);
    if (o.NotifyUsed)
        visit(o.NotifyDev, ModeCode(AddrMode::Bit), 0);
}

// This follows the button pattern, but the write and read references are always in word mode, with
// the access class from the low nibble of ValLen.
void ValueEntryRefs(TLxObj& obj, const ObjRefVisit& visit)
{
    TLxGetVal& o = As<TLxGetVal>(obj);
    visit(o.WriteDev, ModeCode(AddrMode::Word), AccessOf(o.ValLen));
    if (o.ReadUsed)
        visit(o.ReadDev, ModeCode(AddrMode::Word), AccessOf(o.ValLen));
    if (o.NotifyUsed)
        visit(o.NotifyDev, ModeCode(AddrMode::Bit), 0);
}

// A button without a type writes nothing: its addresses stay.
bool ButtonSteps(const TLxObj& obj) { return static_cast<const TLxBtn&>(obj).BtnType != BtnType::None; }

// A kind with a null Visit has no references, so ForEachObjRef and StepObjAddresses both leave its
// objects unchanged.
constexpr KindRefs kRefs[] = {
    {ObjKind::StTxt, nullptr, nullptr},
    {ObjKind::LxVal, OwnRef<TLxVal, Word<TLxVal>, ValLenAccess<TLxVal>>, nullptr},
    {ObjKind::LxDevBmp, OwnRef<TLxDevBmp, Bit<TLxDevBmp>, Any<TLxDevBmp>>, nullptr},
    {ObjKind::VrgBmp, OwnRef<TVrgBmp, Word<TVrgBmp>, ValLenAccess<TVrgBmp>>, nullptr},
    {ObjKind::StBmp, nullptr, nullptr},
    {ObjKind::ActBmp, OwnRef<TStateBmpObj, StateModeOf<TStateBmpObj>, StateAccessOf<TStateBmpObj>>, nullptr},
    {ObjKind::Scale, nullptr, nullptr},
    {ObjKind::ProgBar, OwnRef<TProgBar, Word<TProgBar>, ValLenAccess<TProgBar>>, nullptr},
    {ObjKind::CirMeter, OwnRef<TCirMeter, Word<TCirMeter>, Any<TCirMeter>>, nullptr},
    {ObjKind::RectMeter, OwnRef<TRectMeter, Word<TRectMeter>, Any<TRectMeter>>, nullptr},
    {ObjKind::LxPage, nullptr, nullptr},
    {ObjKind::MsgTxt, OwnRef<TMsgTxt, StateModeOf<TMsgTxt>, StateAccessOf<TMsgTxt>>, nullptr},
    {ObjKind::LxBtn, ButtonRefs, ButtonSteps},
    {ObjKind::LxCurve, OwnRef<TLxCurve, Word<TLxCurve>, Any<TLxCurve>>, nullptr},
    {ObjKind::LxXyCurve, OwnRef<TLxCurve, Word<TLxCurve>, Any<TLxCurve>>, nullptr},
    {ObjKind::Rtc, OwnRef<TRtc, Word<TRtc>, Any<TRtc>>, nullptr},
    {ObjKind::Geom, nullptr, nullptr},
    {ObjKind::Light, OwnRef<TStateBmpObj, StateModeOf<TStateBmpObj>, StateAccessOf<TStateBmpObj>>, nullptr},
    {ObjKind::Metrol, nullptr, nullptr},
    {ObjKind::LxGetVal, ValueEntryRefs, nullptr},
    {ObjKind::LxAdvDevBmp, OwnRef<TLxAdvDevBmp, ValModeOf, Any<TLxAdvDevBmp>>, nullptr},
};
static_assert(CoversEveryKind(kRefs));

} // namespace

void ForEachObjRef(TLxObj& obj, const ObjRefVisit& visit)
{
    // An object whose kind has no entry or no visitor is skipped without notice.
    if (const KindRefs* r = EntryOfObj(kRefs, obj); r && r->Visit)
        r->Visit(obj, visit);
}

void StepObjAddresses(TLxObj& obj, const LxTypeCore& model, int k)
{
    // A null Steps means the kind always steps; of the kinds listed, only a button is tested, and
    // one of type None is held back.
    if (const KindRefs* r = EntryOfObj(kRefs, obj); r && r->Steps && !r->Steps(obj))
        return;
    ForEachObjRef(obj, [&](TLxDevRef& ref, std::uint8_t mode, std::uint8_t access) {
        // No address stays no address.
        if (ref.DevAddrCode == -1)
            return;
        auto code = static_cast<std::uint32_t>(ref.DevAddrCode);
        // Each pass asks the codec for the address after code, using the reference's bit number,
        // form and internal-memory flags. With k = 3, NextDeviceAddress runs three times; with k
        // at or below 0, the code stays the same.
        for (int i = 0; i < k; ++i)
            code = model.NextDeviceAddress(code, mode, access, ref.RefBitNo, ref.RefDevForm != 0, ref.RefIntMem != 0);
        ref.DevAddrCode = static_cast<std::int32_t>(code);
        // The text is rebuilt from the final code, so DevText matches DevAddrCode, and this
        // happens even when k is 0.
        ref.DevText =
            model.FormatDeviceAddress(code, mode, access, ref.RefBitNo, ref.RefDevForm != 0, ref.RefIntMem != 0);
    });
}

} // namespace kes
