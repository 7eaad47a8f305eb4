// The state list shared by the multi-state picture, the lamp and the message text.
#include "app/inspector/kindrows.h"

#include "app/model/lxtypecore.h"

#include <algorithm>

namespace kes {
namespace {

// The mode combo offers every code from 0 up to the low-byte mode's code.
constexpr int kModes = ModeCode(AddrMode::Either) + 1; // bit, value, low byte of a word
constexpr int kBitStates = 2;
constexpr int kMaxStates = 255;
constexpr int kMaxLowByteStates = 16;
constexpr int kValueMode = ModeCode(AddrMode::Word);

// A low-byte mode allows at most 16 states; every other mode allows 255.
int MaxStatesOf(int mode) { return IsMode(mode, AddrMode::Either) ? kMaxLowByteStates : kMaxStates; }

} // namespace

// The mode comes from the kind byte and the width from its low four bits. A bit address hides the
// format, width, count and value rows and fixes the count range at exactly two states.
void ReadStateList(KindRowContext& rows, const StateListRows& r, const TLxDevRef& ref, const StateShown& s)
{
    const int mode = ModeCodeOf(s.KindByte);
    const int width = s.KindByte & 15;
    const bool word = !IsMode(mode, AddrMode::Bit);
    ReadAddressGroup(rows, r.Ref, ref, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(width));
    ShowComboTxt(rows.Combo(r.Mode), mode, kMsgAddrKind, kModes);
    ShowComboTxt(rows.Combo(r.ValFormat), word ? s.ValType : FormatCode(ValFormat::Unsigned), kMsgFormat,
                 kNumberFormatCount);
    ShowComboTxt(rows.Combo(r.ValWidth), word ? width : 0, kMsgWidth, 2);
    // In word modes the count ranges from 1 to the mode's maximum. In bit mode both limits are
    // two.
    SetValRange(&rows.Val(r.States), word ? MaxStatesOf(mode) : kBitStates, word ? 1 : kBitStates, s.Total);
    for (int i : {r.ValFormat, r.ValWidth, r.States})
        rows.Grid.Prop(i)->SetVisible(word);
    // No state shown yet reads as the first.
    SetComboVal(&rows.ComboVal(r.State), std::max(s.CurPt, 0), 0, s.Total);
    TPropTextVal& value = rows.TextVal(r.StateValue);
    if (word) {
        ShowFallingValue(value, s.Values, s.Total, s.Entry, s.ValType, width);
    } else {
        // A hidden value row is given an empty range and text, so it holds nothing from a former
        // state.
        SetTextValRange(&value, 0, 0, FormatCode(ValFormat::Unsigned), 0, 0);
        value.SetText(QString());
    }
    value.SetVisible(word);
    // Low-byte states keep the order the values are set in.
    TPropComboTxt& order = rows.Combo(r.Order);
    // The order row shows and offers a choice only in the value mode.
    if (mode == kValueMode)
        ShowComboTxt(order, s.Reverse ? 1 : 0, kMsgOrder, 2);
    else
        order.SetText(QString());
    order.SetVisible(mode == kValueMode);
}

// Returns false when the edit changed the mode or the shown state. The entry rows then still show
// the former state, so callers must not store them.
bool WriteStateList(KindRowContext& rows, const StateListRows& r, TLxDevRef& ref, const StateList& s)
{
    const int oldMode = ModeCodeOf(s.KindByte);
    int width = s.KindByte & 15;
    WriteAddressMemory(rows, r.Ref, ref, !IsMode(oldMode, AddrMode::Bit));
    WriteLinkStation(rows, r.Ref, ref);
    int mode = oldMode;
    if (const int c = ChangedChoice(rows, r.Mode); c >= 0)
        mode = c;
    // Entering bit mode resets the format to unsigned. A bit address always has width 0.
    if (IsMode(mode, AddrMode::Bit)) {
        if (!IsMode(oldMode, AddrMode::Bit))
            s.ValType = FormatCode(ValFormat::Unsigned);
        width = 0;
    } else {
        if (const int c = ChangedChoice(rows, r.ValFormat); c >= 0)
            s.ValType = static_cast<std::uint8_t>(c);
        if (const int c = ChangedChoice(rows, r.ValWidth); c >= 0)
            width = c;
    }
    if (mode == oldMode) {
        WriteAddressText(rows, r.Ref, ref, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(width));
    } else {
        // Another mode takes the model's default device of that mode, from its bit 0.
        ResetDevAddress(ref, false, !IsMode(mode, AddrMode::Bit), rows.Model);
        FormatDevText(ref, static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(width), rows.Model);
    }
    s.KindByte = static_cast<std::uint8_t>(ModeFlags(AddrModeOf(mode)) | width);

    // A switch of mode takes the count the mode allows.
    if (mode != oldMode) {
        if (IsMode(mode, AddrMode::Bit)) {
            // Switching to bits keeps a shown state of 0 or 1; any other becomes 0, e.g. state 5
            // shows 0. The count then becomes 2.
            s.Show(s.CurPt < kBitStates ? s.CurPt : 0);
            s.Count(kBitStates);
        } else if (s.Total > MaxStatesOf(mode)) {
            s.Count(static_cast<std::uint8_t>(MaxStatesOf(mode)));
        }
        return false;
    }
    const int shown = s.CurPt;
    if (const int st = ChangedValChoice(rows, r.State); st >= 0)
        s.Show(st < s.Total ? st : 0);
    if (!IsMode(mode, AddrMode::Bit) && rows.Changed(r.States))
        s.Count(static_cast<std::uint8_t>(rows.Val(r.States).GetValue()));
    // The shown state is compared after both the state choice and the count, so a change by either
    // leaves the value row unstored.
    if (s.CurPt != shown)
        return false;
    const int e = s.Entry();
    if (!IsMode(mode, AddrMode::Bit) && e >= 0 && rows.Changed(r.StateValue) && e < static_cast<int>(s.Values.size()))
        s.Values[static_cast<std::size_t>(e)] = static_cast<std::uint32_t>(rows.TextVal(r.StateValue).GetValue());
    return true;
}

void WriteStateOrder(KindRowContext& rows, const StateListRows& r, const StateList& s,
                     const std::function<void(std::size_t, std::size_t)>& exchange)
{
    const int c = ChangedChoice(rows, r.Order);
    // Nothing happens outside the value mode, or when the chosen order equals the stored one.
    if (c < 0 || ModeCodeOf(s.KindByte) != kValueMode || (c != 0) == (s.Reverse != 0))
        return;
    // Entries are exchanged in pairs from both ends, e.g. a total of 5 swaps 0 with 4 and 1 with
    // 3, and the middle stays.
    for (int i = 0; i < s.Total / 2; ++i)
        exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(s.Total - 1 - i));
    s.Reverse = static_cast<std::uint8_t>(c);
}

} // namespace kes
