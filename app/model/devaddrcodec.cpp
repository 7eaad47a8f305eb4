// Device addresses between text and code for controllers with ordinary device tables,
// for the panel's own memory ("@B", "@V") and for absolute "$" addresses.
#include "app/model/codecutil.h"
#include "app/model/lxtypecore.h"
#include "app/model/projectstate.h"

#include <algorithm>

namespace kes {

using namespace codec;

namespace {

// Sentinel code that FormatDeviceAddress turns into an empty text.
constexpr std::uint32_t kNoCode = 0xFFFFFFFFu;

// A bit or word record fits the mode of its own code.
static_assert(DevKindCode(DevKind::Bit) == ModeCode(AddrMode::Bit) &&
              DevKindCode(DevKind::Word) == ModeCode(AddrMode::Word));

// A record kind fits a mode when both are the same code (the static_assert above lines up Bit and
// Word), when the record takes either kind, or when the mode asks for either.
bool KindFitsMode(std::uint8_t kind, std::uint8_t mode)
{
    return mode == kind || IsDevKind(kind, DevKind::Either) || IsMode(mode, AddrMode::Either);
}

// ValidateDeviceAddress rejects any text outright when its flags map to this value.
constexpr std::uint8_t kNoMode = 0xFF; // flags that name no mode

// Mode flags of the validation (ModeFlags) as a mode code; kNoMode when unknown.
std::uint8_t ModeOfFlags(std::uint8_t flags)
{
    // Only an exact match of the whole flag byte counts, so flags with extra or combined bits give
    // kNoMode.
    for (AddrMode m : {AddrMode::Bit, AddrMode::Word, AddrMode::Either})
        if (flags == ModeFlags(m))
            return ModeCode(m);
    return kNoMode;
}

// "@B" + n or "@V" + n with 0 <= n < 1024; the code or -1.
std::int32_t ParseInternal(const std::string& upper, const DevRecord& rec)
{
    // upper must already be trimmed and upper-cased; the record name is compared as stored.
    if (!StartsWith(upper, rec.Name))
        return -1;
    const std::string digits = upper.substr(rec.Name.size());
    // At most four digits are taken, so std::stoi cannot overflow; empty or non-decimal numbers
    // are refused first.
    if (digits.empty() || digits.size() > 4 || !IsDecimalText(digits))
        return -1;
    const int n = std::stoi(digits);
    // Four digits still reach 9999, so the unit count is bounded here; "@V12" on the word record
    // gives that record's first Base plus 12.
    if (n >= kInternalUnits)
        return -1;
    return rec.Ranges.at(0).Base + n;
}

// The longest name that begins a text names the device: true when a record from index i
// on has a longer name than record i that also begins the text.
bool LongerNameFrom(const std::vector<DevRecord>& table, std::size_t i, const std::string& text)
{
    // The scan starts at i because the caller's loop has already tried earlier records; with "D"
    // before "DX" in the table, text "DX5" skips "D".
    for (std::size_t j = i; j < table.size(); ++j)
        if (table[j].Name.size() > table[i].Name.size() && StartsWith(text, table[j].Name))
            return true;
    return false;
}

} // namespace

// Zero-padded plain numbers are read as the "*BIT" or "*VAL" device.
std::string LxTypeCore::PlainNumberText(const std::string& text, std::uint8_t mode) const
{
    // The low nibble of AddrTextFmt is the digit count to pad to: with 4, "12" becomes "0012".
    std::string t = Trimmed(text);
    const std::size_t digits = AddrTextFmt & 0x0F;
    if (t.size() < digits)
        t.insert(0, digits - t.size(), '0');
    // In Either mode the first padded digit picks the device: "0012" starts with '0' and so gives
    // "*BIT0012", while "5000" gives "*VAL5000". Bit mode always gives "*BIT" and Word mode
    // "*VAL".
    const bool bit =
        IsMode(mode, AddrMode::Bit) || (IsMode(mode, AddrMode::Either) && !t.empty() && (t[0] == '0' || t[0] == '1'));
    return (bit ? "*BIT" : "*VAL") + t;
}

// The record a device text names: its name begins the text, no record from it on with a
// longer name also begins the text, and its separator follows the name.
const DevRecord* LxTypeCore::RecordForText(const std::string& upper, std::size_t* pos) const
{
    // Among records whose names begin the text, table order decides, and the first one whose
    // separator also follows wins.
    for (std::size_t i = 0; i < DeviceTable.size(); ++i) {
        const DevRecord& r = DeviceTable[i];
        if (!StartsWith(upper, r.Name))
            continue;
        if (LongerNameFrom(DeviceTable, i, upper))
            continue;
        // A record whose separator does not follow its name is skipped, so the search goes on to
        // later records instead of failing.
        if (!r.Separator.empty() && !StartsWith(upper, r.Separator, r.Name.size()))
            continue;
        // pos receives the index just past the name and separator, where the number starts.
        if (pos)
            *pos = r.Name.size() + r.Separator.size();
        return &r;
    }
    return nullptr;
}

// Turns a code into device text. An empty result means no device allows this code under the mode
// and access, and NextDeviceAddress relies on that.
std::string LxTypeCore::FormatDeviceAddress(std::uint32_t code, std::uint8_t mode, std::uint8_t access,
                                            std::uint8_t bitIndex, bool deviceForm, bool internalMem) const
{
    if (code == kNoCode)
        return {};
    // Absolute form is "$" plus hexadecimal; the last argument to ValueToText is set only for
    // codes from 0x10000 up.
    if (!deviceForm)
        return "$" + ValueToText(code, FormatCode(ValFormat::Hex), code >= 0x10000);
    if (internalMem) {
        const DevRecord& b = state_.InternalDevRecords[kInternalBit];
        const DevRecord& v = state_.InternalDevRecords[kInternalWord];
        // When the mode picks a record directly, the text is name plus offset; word code
        // kInternalWordBase + 5 gives the word name followed by 5.
        if (IsMode(mode, AddrMode::Bit) && code < kInternalUnits)
            return b.Name + std::to_string(code - static_cast<std::uint32_t>(b.Ranges.at(0).Base));
        if (IsMode(mode, AddrMode::Word) && code >= kInternalWordBase && code < kInternalWordBase + kInternalUnits)
            return v.Name + std::to_string(code - kInternalWordBase);
        // Otherwise both records are tried over Max - Min codes from their Base; the word record
        // is tried last, so it wins when both spans hold the code, and the text stays empty when
        // neither does.
        std::string text;
        for (const DevRecord* r : {&b, &v}) {
            const DevRange& g = r->Ranges.at(0);
            const auto base = static_cast<std::uint32_t>(g.Base);
            if (code >= base && code < base + static_cast<std::uint32_t>(g.Max - g.Min))
                text = r->Name + std::to_string(code - base);
        }
        return text;
    }
    if (Extended())
        return FormatExtended(code, mode, bitIndex);

    const DevRecord* rec = nullptr;
    const DevRange* range = nullptr;
    // Pass 1: ranges open to the access asked for; the last matching range of the first
    // record gives the number.
    for (const DevRecord& r : DeviceTable) {
        if (!KindFitsMode(r.Kind, mode))
            continue;
        // A range qualifies when it holds the code and either its Access is 1 or the caller asks
        // for 2 or 3; with LengthSelectsAccess its Access must also equal the one asked. A later
        // qualifying range of the record overwrites an earlier one.
        for (const DevRange& g : r.Ranges)
            if (CodeInRange(code, g, r.BitsPerUnit) && (g.Access == 1 || access == 2 || access == 3) &&
                (!LengthSelectsAccess || g.Access == access))
                range = &g;
        // The first record with any qualifying range is used; later records are not examined.
        if (range) {
            rec = &r;
            break;
        }
    }
    // Pass 2: the first range of the other access classes.
    for (std::size_t i = 0; !rec && i < DeviceTable.size(); ++i) {
        const DevRecord& r = DeviceTable[i];
        // In Either mode with LengthSelectsAccess, bit records are left out of this fallback.
        if (!KindFitsMode(r.Kind, mode) ||
            (IsMode(mode, AddrMode::Either) && IsDevKind(r.Kind, DevKind::Bit) && LengthSelectsAccess))
            continue;
        // The fallback takes the first range holding the code with Access 0, 2 or 3.
        for (const DevRange& g : r.Ranges)
            if (CodeInRange(code, g, r.BitsPerUnit) && (g.Access == 0 || g.Access == 2 || g.Access == 3)) {
                rec = &r;
                range = &g;
                break;
            }
    }
    // No record holds the code under this mode, so the text is empty.
    if (!rec)
        return {};

    // Offset in units from the range base, with a Step of 0 counted as 1; Base 0x100, Step 2 and
    // code 0x106 give 3 units.
    const std::uint32_t units =
        (code - static_cast<std::uint32_t>(range->Base)) / std::max<std::uint8_t>(range->Step, 1);
    std::uint32_t n = static_cast<std::uint32_t>(range->Min);
    // Records with a bit separator number whole units and print the bit after it. Other records
    // number single bits: unit 3 with 16 BitsPerUnit, bit 5 and Min 0 gives 53, written in the
    // record's radix.
    if (!rec->BitSeparator.empty())
        n += units;
    else
        n += units * rec->BitsPerUnit + bitIndex;
    std::string text = rec->Name + rec->Separator + NumberText(n, rec->Radix);

    // With the high nibble of AddrTextFmt set, the "*BIT" or "*VAL" prefix that PlainNumberText
    // adds on input is dropped when it matches the record kind, and the text is padded back to the
    // digit count.
    if ((AddrTextFmt & 0xF0) != 0) {
        if ((text.find("*BIT") != std::string::npos && IsDevKind(rec->Kind, DevKind::Bit)) ||
            (text.find("*VAL") != std::string::npos && IsDevKind(rec->Kind, DevKind::Word)))
            text.erase(0, 4);
        const std::size_t digits = AddrTextFmt & 0x0F;
        if (text.size() < digits)
            text.insert(0, digits - text.size(), '0');
    }
    // The bit is appended only in Bit mode, or in Either mode on a bit record.
    if (!rec->BitSeparator.empty() &&
        (IsMode(mode, AddrMode::Bit) || (IsMode(mode, AddrMode::Either) && IsDevKind(rec->Kind, DevKind::Bit))))
        text += rec->BitSeparator + BitText(bitIndex, rec->BitRadix);
    return text;
}

// Text to code, the inverse of FormatDeviceAddress; -1 when no device fits.
std::int32_t LxTypeCore::ParseDeviceAddress(const std::string& text, std::uint8_t mode, std::uint8_t, bool deviceForm,
                                            bool internalMem) const
{
    if (text.empty())
        return -1;
    // The first character is dropped as the "$", and ValidateDeviceAddress is where it is checked.
    if (!deviceForm)
        return static_cast<std::int32_t>(HexTextToUInt(std::string_view(text).substr(1)));
    if (internalMem) {
        const std::string t = Upper(Trimmed(text));
        const DevRecord& b = state_.InternalDevRecords[kInternalBit];
        const DevRecord& v = state_.InternalDevRecords[kInternalWord];
        // Either mode tries the word record first, then the bit record.
        if (IsMode(mode, AddrMode::Bit))
            return ParseInternal(t, b);
        if (IsMode(mode, AddrMode::Word))
            return ParseInternal(t, v);
        const std::int32_t w = ParseInternal(t, v);
        return w >= 0 ? w : ParseInternal(t, b);
    }
    if (Extended())
        return ParseExtended(text);

    // This is the same normalisation ValidateDeviceAddress applies before its own record search.
    const std::string t = Upper((AddrTextFmt & 0xF0) ? PlainNumberText(text, mode) : Trimmed(text));
    std::size_t pos = 0;
    const DevRecord* r = RecordForText(t, &pos);
    if (!r || r->Ranges.empty())
        return -1;
    // Records with no radix take no number and stand for their first range's Min.
    const std::uint64_t n = IsDevRadix(r->Radix, DevRadix::None) ? static_cast<std::uint32_t>(r->Ranges[0].Min)
                                                                 : ReadDigits(t, pos, r->Radix);
    // code = (number - Min) / BitsPerUnit * Step + Base for the first range holding the number; 37
    // in a range with Min 0, Base 0x200 and Step 1, on 16 bits per unit, gives 0x202.
    for (const DevRange& g : r->Ranges)
        if (NumberInRange(n, g))
            return static_cast<std::int32_t>((static_cast<std::uint32_t>(n) - static_cast<std::uint32_t>(g.Min)) /
                                                 std::max<std::uint8_t>(r->BitsPerUnit, 1) * g.Step +
                                             static_cast<std::uint32_t>(g.Base));
    return -1;
}

// Returns 0 whenever no bit can be found; the internal and absolute forms carry none.
std::uint8_t LxTypeCore::ParseDeviceBitIndex(const std::string& text, bool deviceForm, bool internalMem) const
{
    if (internalMem || !deviceForm)
        return 0;
    if (Extended())
        return ParseExtendedBitIndex(text);

    const std::string t = Upper(Trimmed(text));
    std::size_t pos = 0;
    const DevRecord* r = RecordForText(t, &pos);
    if (!r)
        return 0;
    // For units of at most one bit, the bit follows BitSeparator, which is searched for after the
    // sub part when there is one.
    if (r->BitsPerUnit < 2) {
        if (r->BitSeparator.empty())
            return 0;
        std::size_t from = pos;
        if (!r->SubSeparator.empty())
            if (auto s = t.find(r->SubSeparator, pos); s != std::string::npos)
                from = s + r->SubSeparator.size();
        auto b = t.find(r->BitSeparator, from);
        if (b == std::string::npos)
            return 0;
        b += r->BitSeparator.size();
        return static_cast<std::uint8_t>(ReadDigits(t, b, r->BitRadix));
    }
    // For multi-bit units, the bit is the number's offset inside its unit: 37 from Min 0 on 16
    // bits per unit gives bit 5.
    std::size_t digits = 0;
    const std::uint64_t n = ReadDigits(t, pos, r->Radix, &digits);
    if (digits == 0)
        return 0;
    for (const DevRange& g : r->Ranges)
        if (NumberInRange(n, g))
            return static_cast<std::uint8_t>((n - static_cast<std::uint32_t>(g.Min)) % r->BitsPerUnit);
    // A number outside every range returns just its low byte.
    return static_cast<std::uint8_t>(n);
}

// Checks a text against mode and access. On success it sets LastAccess to the matched range's
// Access, or to 0 for the absolute and internal forms.
bool LxTypeCore::ValidateDeviceAddress(const std::string& text, std::uint8_t modeFlags, std::uint8_t access,
                                       bool deviceForm, bool internalMem)
{
    const std::uint8_t mode = ModeOfFlags(modeFlags);
    if (mode == kNoMode)
        return false;
    if (!deviceForm) {
        // "$" and 1 to 8 hexadecimal digits.
        const std::string t = Upper(Trimmed(text));
        // substr(1) is taken only on non-empty text, so it cannot throw.
        const std::string hex = t.empty() ? std::string() : t.substr(1);
        if (t.empty() || t[0] != '$' || hex.empty() || hex.size() > 8 || !IsHexText(hex))
            return false;
        // In absolute form, internal bits are below kInternalUnits, and Word mode allows only the
        // first 0x80 words from kInternalWordBase; Either mode allows any bit or word unit.
        if (internalMem) {
            const std::uint32_t v = HexTextToUInt(hex);
            const bool bit = v < kInternalUnits;
            const bool word = v >= kInternalWordBase && v < kInternalWordBase + 0x80;
            const bool anyWord = v >= kInternalWordBase && v < kInternalWordBase + kInternalUnits;
            if (!(IsMode(mode, AddrMode::Bit) ? bit : IsMode(mode, AddrMode::Word) ? word : (bit || anyWord)))
                return false;
        }
        LastAccess = 0;
        return true;
    }
    if (internalMem) {
        const std::string t = Upper(Trimmed(text));
        const auto& recs = state_.InternalDevRecords;
        // Word mode rules out the bit record and Bit mode the word record, while Either mode
        // accepts a match in either.
        const bool ok = (!IsMode(mode, AddrMode::Word) && ParseInternal(t, recs[kInternalBit]) >= 0) ||
                        (!IsMode(mode, AddrMode::Bit) && ParseInternal(t, recs[kInternalWord]) >= 0);
        if (ok)
            LastAccess = 0;
        return ok;
    }
    if (Extended())
        return ValidateExtended(text, modeFlags, access);

    const std::string t = Upper((AddrTextFmt & 0xF0) ? PlainNumberText(text, mode) : Trimmed(text));
    for (std::size_t i = 0; i < DeviceTable.size(); ++i) {
        const DevRecord& r = DeviceTable[i];
        // The record kind must allow the mode, and Either and Either3 records fit any mode.
        const bool fits = IsDevKind(r.Kind, DevKind::Either) || IsDevKind(r.Kind, DevKind::Either3) ||
                          (IsDevKind(r.Kind, DevKind::Bit) && !IsMode(mode, AddrMode::Word)) ||
                          (IsDevKind(r.Kind, DevKind::Word) && !IsMode(mode, AddrMode::Bit));
        if (!fits || r.Ranges.empty())
            continue;
        const DevRange& first = r.Ranges[0];
        // With LengthSelectsAccess, Either mode skips bit records and records whose first range
        // has Access 1; Word mode needs the first range's Access to equal the one asked.
        if (LengthSelectsAccess && ((IsMode(mode, AddrMode::Either) && IsDevKind(r.Kind, DevKind::Bit)) ||
                                    (IsMode(mode, AddrMode::Either) && first.Access == 1) ||
                                    (IsMode(mode, AddrMode::Word) && first.Access != access)))
            continue;
        if (!StartsWith(t, r.Name))
            continue;
        // This is the same longest-name rule RecordForText uses.
        if (LongerNameFrom(DeviceTable, i, t))
            continue;
        std::string rest = t.substr(r.Name.size());
        if (!r.Separator.empty()) {
            if (!StartsWith(rest, r.Separator))
                continue;
            rest.erase(0, r.Separator.size());
        }
        const std::size_t subAt = r.SubSeparator.empty() ? std::string::npos : rest.find(r.SubSeparator);
        const std::size_t bitAt = r.BitSeparator.empty() ? std::string::npos : rest.find(r.BitSeparator);
        const bool hasSub = subAt != std::string::npos;
        const bool hasBit = bitAt != std::string::npos;
        // For a record with a bit separator and no sub part, Bit mode needs the bit part and Word
        // mode forbids it. This returns false rather than continuing, so no later record is tried.
        if (!r.BitSeparator.empty() && !hasSub &&
            ((IsMode(mode, AddrMode::Bit) && !hasBit) || (IsMode(mode, AddrMode::Word) && hasBit)))
            return false;
        // A bit part ahead of the sub part does not fit this record.
        if (hasSub && hasBit && bitAt < subAt)
            continue;

        // The number ends at the first sub or bit separator, or at the end of the text.
        const std::string number = rest.substr(0, std::min({subAt, bitAt, rest.size()}));
        std::uint64_t n = 0;
        if (IsDevRadix(r.Radix, DevRadix::None)) {
            if (!number.empty())
                continue;
            n = static_cast<std::uint32_t>(first.Min);
        } else {
            // At most nine digits, all valid in the record's radix.
            if (number.empty() || number.size() > 9 || !AllDigitsOf(number, r.Radix))
                continue;
            std::size_t p = 0;
            n = ReadDigits(number, p, r.Radix);
        }
        const DevRange* range = nullptr;
        for (const DevRange& g : r.Ranges)
            if (NumberInRange(n, g)) {
                range = &g;
                break;
            }
        if (!range)
            continue;
        // The text is accepted when the range's Access equals the one asked or is 2 or 3, for any
        // bit record, and in Bit mode.
        bool accepted = range->Access == access || range->Access == 2 || range->Access == 3 ||
                        IsDevKind(r.Kind, DevKind::Bit) || IsMode(mode, AddrMode::Bit);
        // Either mode on a bit record also needs at least 15 more numbers up to Max: with Max 100,
        // numbers up to 85 pass.
        if (accepted && IsMode(mode, AddrMode::Either) && IsDevKind(r.Kind, DevKind::Bit))
            accepted = static_cast<std::int64_t>(n) <= std::int64_t(range->Max) - 15;
        // Fallback for non-bit records: asking 0 accepts a range with Access 1, and asking 1
        // accepts Access 0 only below Max / BitsPerUnit.
        if (!accepted && !IsDevKind(r.Kind, DevKind::Bit))
            accepted = (access == 0 && range->Access == 1) ||
                       (access == 1 && range->Access == 0 &&
                        n < static_cast<std::uint32_t>(range->Max) / std::max<std::uint8_t>(r.BitsPerUnit, 1));
        if (!accepted)
            continue;

        // The sub part must be SubRadix digits no greater than SubLimit.
        if (hasSub) {
            const std::size_t from = subAt + r.SubSeparator.size();
            const std::string sub = rest.substr(from, (hasBit ? bitAt : rest.size()) - from);
            std::size_t p = 0;
            if (sub.empty() || !AllDigitsOf(sub, r.SubRadix) || ReadDigits(sub, p, r.SubRadix) > r.SubLimit)
                continue;
        }
        // The bit part must be BitRadix digits below BitLimit.
        if (hasBit) {
            const std::string bit = rest.substr(bitAt + r.BitSeparator.size());
            std::size_t p = 0;
            if (bit.empty() || !AllDigitsOf(bit, r.BitRadix) ||
                static_cast<std::int64_t>(ReadDigits(bit, p, r.BitRadix)) >= r.BitLimit)
                continue;
        }
        LastAccess = range->Access;
        return true;
    }
    return false;
}

// Steps to the address after code, and in Bit mode may advance bitIndex instead of the code.
std::uint32_t LxTypeCore::NextDeviceAddress(std::uint32_t code, std::uint8_t mode, std::uint8_t access,
                                            std::uint8_t& bitIndex, bool deviceForm, bool internalMem) const
{
    if (internalMem) {
        const DevRecord& r = state_.InternalDevRecords[IsMode(mode, AddrMode::Bit) ? kInternalBit : kInternalWord];
        const DevRange& g = r.Ranges.at(0);
        const auto base = static_cast<std::uint32_t>(g.Base);
        // Internal memory steps one code within the mode's record and wraps to its base after the
        // last code, or when the code lies outside; a successor that does not format also gives
        // the base.
        const std::uint32_t candidate = (code >= base && code < RangeLastCode(g, r.BitsPerUnit)) ? code + 1 : base;
        return FormatDeviceAddress(candidate, mode, access, bitIndex, deviceForm, internalMem).empty() ? base
                                                                                                       : candidate;
    }
    if (Extended())
        return NextExtended(code, mode, bitIndex);

    std::size_t ri = 0, gi = 0;
    bool found = false;
    // The first range of any record, in table order, that holds the code.
    for (std::size_t i = 0; i < DeviceTable.size() && !found; ++i)
        for (std::size_t j = 0; j < DeviceTable[i].Ranges.size() && !found; ++j)
            if (CodeInRange(code, DeviceTable[i].Ranges[j], DeviceTable[i].BitsPerUnit)) {
                found = true;
                ri = i;
                gi = j;
            }
    // A code held by no range is returned unchanged.
    if (!found)
        return code;
    const DevRecord& r = DeviceTable[ri];
    const DevRange& g = r.Ranges[gi];

    std::uint32_t candidate = code + g.Step;
    // Bit mode first steps the bit within the same code. Past BitLimit or BitsPerUnit the bit
    // wraps to 0 and the code moves by Step: with 16 bits, bit 15 becomes 0 and the candidate is
    // code + Step.
    if (IsMode(mode, AddrMode::Bit) && (r.BitLimit != 0 || r.BitsPerUnit > 1)) {
        ++bitIndex;
        if ((bitIndex < r.BitLimit || r.BitLimit == 0) && (bitIndex < r.BitsPerUnit || r.BitsPerUnit < 2))
            candidate = code;
        else
            bitIndex = 0;
    }
    // internalMem is passed as false because only device tables reach this point.
    if (!FormatDeviceAddress(candidate, mode, access, bitIndex, deviceForm, false).empty())
        return candidate;
    // Past the last unit of a range: the next range, then the next device of the kind.
    if (code != RangeLastCode(g, r.BitsPerUnit))
        return code;
    if (gi + 1 < r.Ranges.size())
        return static_cast<std::uint32_t>(r.Ranges[gi + 1].Base);
    // Otherwise the walk goes on to the first later record whose kind is Either or equals the
    // mode's code, starting at its first Base.
    for (std::size_t k = ri + 1; k < DeviceTable.size(); ++k)
        if ((IsDevKind(DeviceTable[k].Kind, DevKind::Either) || DeviceTable[k].Kind == mode) &&
            !DeviceTable[k].Ranges.empty())
            return static_cast<std::uint32_t>(DeviceTable[k].Ranges[0].Base);
    // When no later record fits, the default code for the mode is returned.
    return static_cast<std::uint32_t>(IsMode(mode, AddrMode::Word) ? DefWordCode : DefBitCode);
}

} // namespace kes
