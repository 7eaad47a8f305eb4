#pragma once
// What a button and a function key hold alike of their action, beside the button type: one
// set of names over each record's own fields (a button's ValKind is a key's Kind, its IntNum a
// key's IntDigits). The action tail's reader and writer and the settings dialogs reach both
// records through it, so a field is paired with its name in one place.
//
// Header-only: the program, the encoder and the decoder library include it.
#include "decoder/pgsetrec.h"
#include "objects/tlxbtn.h"

#include <cstdint>
#include <type_traits>

namespace kes {

struct KeyActionValues {
    std::uint8_t Kind = 0; // the addresses' mode flags (objects/addrmode.h)
    std::uint8_t ReadUsed = 0;
    std::uint8_t NotifyUsed = 0;
    std::uint8_t NotifyOrder = 0; // 0 before the write, 1 after it
    std::uint8_t NotifyState = 0; // 0 reset, 1 set
    std::uint8_t MultiFlag = 0;   // multi-state: 0 next state, 1 previous state
    std::uint8_t ValueType = 0;   // the value format's code
    std::uint8_t Width = 0;       // 1: 32 bits
    std::uint8_t IntDigits = 0;
    std::uint8_t DecDigits = 0;
    std::int32_t ParamA = 0; // by type: maximum, constant, step or target page
    std::int32_t ParamB = 0; // by type: minimum or bound
};

// Where a record keeps them; U8 and I32 are const for a record that is only read.
template <class U8, class I32> struct KeyActionValueRefs {
    U8& Kind;
    U8& ReadUsed;
    U8& NotifyUsed;
    U8& NotifyOrder;
    U8& NotifyState;
    U8& MultiFlag;
    U8& ValueType;
    U8& Width;
    U8& IntDigits;
    U8& DecDigits;
    I32& ParamA;
    I32& ParamB;

    KeyActionValues Values() const
    {
        return {Kind,      ReadUsed, NotifyUsed, NotifyOrder, NotifyState, MultiFlag,
                ValueType, Width,    IntDigits,  DecDigits,   ParamA,      ParamB};
    }
};
// And the codes of its write, read and notify addresses.
template <class U8, class I32> struct KeyActionRefs : KeyActionValueRefs<U8, I32> {
    I32& WriteCode;
    I32& ReadCode;
    I32& NotifyCode;
};
using KeyActionFields = KeyActionRefs<std::uint8_t, std::int32_t>;

template <class Rec, class T> using ConstLike = std::conditional_t<std::is_const_v<Rec>, const T, T>;

// The fields of a button (TLxBtn) or a function key (PgFunKeyRec), const or not.
template <class Rec> KeyActionRefs<ConstLike<Rec, std::uint8_t>, ConstLike<Rec, std::int32_t>> ActionFieldsOf(Rec& r)
{
    using Plain = std::remove_const_t<Rec>;
    static_assert(std::is_same_v<Plain, TLxBtn> || std::is_same_v<Plain, PgFunKeyRec>);
    if constexpr (std::is_same_v<Plain, TLxBtn>)
        return {{r.ValKind, r.ReadUsed, r.NotifyUsed, r.NotifyOrder, r.NotifyState, r.MultiFlag, r.ValType, r.ValLen,
                 r.IntNum, r.DecNum, r.ParamA, r.ParamB},
                r.WriteDev.DevAddrCode,
                r.ReadDev.DevAddrCode,
                r.NotifyDev.DevAddrCode};
    else
        return {{r.Kind, r.ReadUsed, r.NotifyUsed, r.NotifyOrder, r.NotifyState, r.MultiStateFlag, r.ValueType, r.Width,
                 r.IntDigits, r.DecDigits, r.ParamA, r.ParamB},
                r.Write.DevAddrCode,
                r.Read.DevAddrCode,
                r.Notify.DevAddrCode};
}

} // namespace kes
