/*
 * Writes the page and project setting records held in the pgsetrec.h structs into a record stream.
 * Each writer opens a RecWriter with its tag, puts fields at the setlayout.h offsets and returns
 * the result of Finish. A writer whose setting is off (hidden flag 0, button type None, or device
 * -1) writes nothing and returns 0. The list and page writers chain records by adding each result
 * to pos. PutFunKeyTail picks a tail shape from the button type; the function-key record and the
 * button object record both use it.
 */
#include "decoder/pgsetwrite.h"

#include "decoder/keyaction.h"
#include "decoder/setlayout.h"
#include "objects/addrmode.h"

namespace kes {

namespace {

// Only the word and either kinds count as value kinds; a bit kind, or any other code, takes the
// short record forms.
bool IsValueKind(std::uint8_t kind) { return kind == kes::kWordFlags || kind == kes::kEitherFlags; }

} // namespace

// The layouts are in setlayout.h.

int PgHideChx(RecOut& out, std::size_t pos, const PgHideRec& rec)
{
    namespace L = layout::PgHide;
    // A shown page writes no record, so its Second byte is not stored either.
    if (rec.Hide == 0)
        return 0;
    RecWriter w(out, pos, kTagPgHide);
    w.U8(L::Hide, rec.Hide);
    w.U8(L::Second, rec.Second);
    return w.Finish(L::Size);
}

// The long form for word and low-byte kinds, the short one for the others.
int PgJmpChx(RecOut& out, std::size_t pos, const PgJmpRec& rec)
{
    namespace L = layout::PgJmp;
    RecWriter w(out, pos, kTagPgJmp);
    w.SetRef(L::Ref, rec.Ref);
    w.U8(L::ValueType, rec.ValueType);
    // Kind and width share one byte: for example Kind 0x10 and Width 1 (32 bits) give 0x11.
    w.U8(L::KindWidth, static_cast<std::uint8_t>(rec.Kind + rec.Width));
    w.U16(L::TargetPage, static_cast<std::uint32_t>(rec.TargetPage));
    // The bit form ends at L::BitSize, after the ON/OFF byte, and carries no operator or compare
    // value.
    if (!IsValueKind(rec.Kind)) {
        w.U8(L::OnOff, rec.OnOff);
        return w.Finish(L::BitSize);
    }
    w.U8(L::Operator, rec.Operator);
    w.U32(L::CompareValue, static_cast<std::uint32_t>(rec.CompareValue));
    return w.Finish(L::ValueSize);
}

int PgJmpListChx(RecOut& out, std::size_t pos, const std::vector<PgJmpRec>& list)
{
    // Jumps are written back to back, each at the end of the one before; an empty list writes
    // nothing and returns 0.
    int n = 0;
    for (const PgJmpRec& rec : list)
        n += PgJmpChx(out, pos + n, rec);
    return n;
}

std::size_t PutFunKeyTail(RecWriter& w, std::size_t off, kes::BtnType buttonType, const KeyActionValues& t)
{
    namespace T = layout::FunKeyTail;
    // Signed parameters are passed on as their two's-complement bit patterns, so -1 becomes
    // 0xFFFFFFFF.
    const auto a = static_cast<std::uint32_t>(t.ParamA);
    const auto b = static_cast<std::uint32_t>(t.ParamB);
    switch (buttonType) {
    case kes::BtnType::MultiState:
        // A multi-state key's tail is this one byte, holding its kind plus its next or previous
        // flag.
        w.U8(off + T::KindFlag, static_cast<std::uint8_t>(t.Kind + t.MultiFlag));
        return T::MultiStateSize;
    case kes::BtnType::InputValue:
        w.U8(off + T::ValueType, t.ValueType);
        w.U8(off + T::Width, t.Width);
        w.U8(off + T::IntDigits, t.IntDigits);
        w.U8(off + T::DecDigits, t.DecDigits);
        w.U32(off + T::Maximum, a);
        w.U32(off + T::Minimum, b);
        return T::InputSize;
    case kes::BtnType::SetConstant:
        w.U8(off + T::ValueType, t.ValueType);
        w.U8(off + T::Width, t.Width);
        w.U32(off + T::Constant, a);
        return T::ConstantSize;
    case kes::BtnType::Increment:
    case kes::BtnType::Decrement:
        w.U8(off + T::ValueType, t.ValueType);
        w.U8(off + T::Width, t.Width);
        w.U16(off + T::Step, a);
        w.U32(off + T::Bound, b);
        return T::StepSize;
    case kes::BtnType::ChangePage:
        w.U16(off + T::TargetPage, a);
        return T::PageSize;
    // Other types, None among them, have no tail, so the record ends at L::Tail.
    default:
        return 0;
    }
}

// In the image header the read and notify references' flags take the write reference's
// panel-memory nibble.
int PgFunKeyChx(RecOut& out, std::size_t pos, const PgFunKeyRec& key, int keyIndex, SetRecForm form)
{
    namespace L = layout::PgFunKey;
    namespace R = layout::SetRef;
    // A key with no action writes no record, so the key index field is what tells the reader which
    // key a record belongs to.
    if (key.ButtonType == kes::BtnType::None)
        return 0;
    RecWriter w(out, pos, kTagPgFunKey);
    w.SetRef(L::WriteRef, key.Write);
    w.SetRef(L::ReadRef, key.Read);
    w.SetRef(L::NotifyRef, key.Notify);
    if (form == SetRecForm::Header) {
        // These writes replace the flags byte that SetRef just wrote. For example, a write
        // LinkFlag of 1 and a read Present of 0 give 0x10.
        w.U8(L::ReadRef + R::Flags, static_cast<std::uint8_t>((key.Write.LinkFlag << 4) + key.Read.Present));
        w.U8(L::NotifyRef + R::Flags, static_cast<std::uint8_t>((key.Write.LinkFlag << 4) + key.Notify.Present));
    }
    w.U8(L::NotifyBits, static_cast<std::uint8_t>((key.NotifyState << 4) + key.NotifyOrder));
    w.U8(L::StateCount, key.StateCount);
    // The stored index is the key's position in the page's array, not its KeyIndex field.
    w.U8(L::KeyIndex, static_cast<std::uint8_t>(keyIndex));
    w.U8(L::UserLevel, static_cast<std::uint8_t>(key.UserLevel));
    w.U8(L::ButtonType, kes::BtnCode(key.ButtonType));
    return w.Finish(L::Tail + PutFunKeyTail(w, L::Tail, key.ButtonType, ActionFieldsOf(key).Values()));
}

int PgFunKeysChx(RecOut& out, std::size_t pos, const std::array<PgFunKeyRec, kFunKeyCount>& keys, SetRecForm form)
{
    int n = 0;
    // All 14 slots are visited, and each key with a button type adds one record after the previous
    // one.
    for (int i = 0; i < kFunKeyCount; ++i)
        n += PgFunKeyChx(out, pos + n, keys[i], i, form);
    return n;
}

int PgSysChx(RecOut& out, std::size_t pos, const PgSysRec& rec, int slot)
{
    namespace L = layout::PgSys;
    // Device code -1 marks the buzzer or lamp as unused, and nothing is written.
    if (rec.Ref.DevAddrCode == -1)
        return 0;
    RecWriter w(out, pos, kTagPgSys);
    w.SetRef(L::Ref, rec.Ref);
    w.U8(L::ValueType, rec.ValueType);
    w.U8(L::Slot, static_cast<std::uint8_t>(slot));
    w.U8(L::KindWidth, rec.KindWidth);
    w.U8(L::OnOffOrOperator, rec.OnOffOrOperator);
    w.U32(L::Value, static_cast<std::uint32_t>(rec.Value));
    return w.Finish(L::Size);
}

int PgSysPairChx(RecOut& out, std::size_t pos, const PgSysRec& buzzer, const PgSysRec& lamp)
{
    // The lamp record starts where the buzzer's ends, or at pos itself when the buzzer writes
    // nothing.
    const int n = PgSysChx(out, pos, buzzer, 0);
    return n + PgSysChx(out, pos + n, lamp, 1);
}

// The caller picks the tag, such as kTagPgNumWrite for a page's number write or kTagClockWrite for
// the clock.
int PLCValSetChx(RecOut& out, std::size_t pos, const PLCValSetRec& rec, std::uint16_t tag)
{
    namespace L = layout::PLCValSet;
    if (rec.Ref.DevAddrCode == -1)
        return 0;
    RecWriter w(out, pos, tag);
    w.SetRef(L::Ref, rec.Ref);
    return w.Finish(L::Size);
}

// The value for a word or low-byte macro, the ON/OFF byte for a bit.
int MacPowerOnChx(RecOut& out, std::size_t pos, const MacPowerOnRec& rec)
{
    namespace L = layout::MacPowerOn;
    if (rec.Ref.DevAddrCode == -1)
        return 0;
    RecWriter w(out, pos, kTagMacPowerOn);
    w.SetRef(L::Ref, rec.Ref);
    w.U8(L::ValueType, rec.ValueType);
    w.U8(L::KindWidth, static_cast<std::uint8_t>(rec.Kind + rec.Width));
    w.U8(L::Interval, rec.IntervalIndex);
    // A bit macro stores its ON/OFF byte and ends at L::BitSize; every other kind stores the
    // 32-bit value instead.
    if (rec.Kind == kes::kBitFlags) {
        w.U8(L::OnOff, rec.OnOff);
        return w.Finish(L::BitSize);
    }
    w.U32(L::Value, static_cast<std::uint32_t>(rec.Value));
    return w.Finish(L::ValueSize);
}

// The reference's flags byte holds the present flag alone (no panel-memory nibble).
int ParaDataSetChx(RecOut& out, std::size_t pos, const ParaDataSetRec& rec)
{
    namespace L = layout::ParaDataSet;
    if (rec.Ref.DevAddrCode == -1)
        return 0;
    RecWriter w(out, pos, kTagParaDataSet);
    w.SetRef(L::Ref, rec.Ref);
    // This write replaces the flags byte that SetRef wrote, leaving only the present flag in it.
    w.U8(L::Ref + layout::SetRef::Flags, rec.Ref.Present);
    w.U32(L::RegisterCount, static_cast<std::uint32_t>(rec.RegisterCount));
    return w.Finish(L::Size);
}

int PgSettingsChx(RecOut& out, std::size_t pos, const PgSettingsView& page)
{
    // Order in the stream: hide, jumps, function keys, buzzer and lamp, then the page-number
    // write. Each one starts at pos plus the bytes written so far.
    int n = PgHideChx(out, pos, page.Hide);
    n += PgJmpListChx(out, pos + n, page.Jumps);
    n += PgFunKeysChx(out, pos + n, page.Keys);
    n += PgSysPairChx(out, pos + n, page.Alarms[0], page.Alarms[1]);
    n += PLCValSetChx(out, pos + n, page.PgNumWrite, kTagPgNumWrite);
    return n;
}

} // namespace kes
