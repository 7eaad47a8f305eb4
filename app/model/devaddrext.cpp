// The extended address format of machine id 96: a code holds, from the high byte down,
// the station, the device id, the number and the field. Texts are the device's first
// letter, the station when it is not the default, the separator, the number, then
// "." and a field, and in bit mode the bit separator and a bit.
#include "app/model/codecutil.h"
#include "app/model/lxtypecore.h"
#include "objects/addrmode.h"

namespace kes {

using namespace codec;

namespace {

// device keeps its bits in place (mask 0x00FF0000), so Code() ORs it back without shifting, while
// the other parts are single bytes.
struct ExtCode {
    std::uint32_t station, device, number, field;

    explicit ExtCode(std::uint32_t code)
        : station(code >> 24), device(code & 0x00FF0000u), number((code >> 8) & 0xFF), field(code & 0xFF)
    {}
    // number and field are masked to 8 bits, so a parsed number of 300 comes back as 44.
    std::uint32_t Code() const { return (station << 24) | device | ((number & 0xFF) << 8) | (field & 0xFF); }
};

// Index of name among names compared upper-cased, or -1.
int FindName(const std::vector<std::string>& names, std::string_view upper)
{
    // Empty entries are skipped and never match.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && Upper(names[i]) == upper)
            return static_cast<int>(i);
    return -1;
}

// At most max decimal digits from pos; count 0 when there are none.
std::uint32_t ReadDecimal(std::string_view t, std::size_t& pos, std::size_t max, std::size_t& count)
{
    std::uint32_t v = 0;
    count = 0;
    // Reading stops at max digits or at the first non-digit, and pos is left on that character;
    // with max 3 the value is at most 999.
    while (pos < t.size() && count < max && t[pos] >= '0' && t[pos] <= '9') {
        v = v * 10 + static_cast<std::uint32_t>(t[pos++] - '0');
        ++count;
    }
    return v;
}

// A record fits when its name's first letter begins the text and the whole name occurs somewhere
// in it; a record without ranges never fits.
bool NameFits(const DevRecord& r, const std::string& upper)
{
    const std::string name = Upper(r.Name);
    return !r.Ranges.empty() && !name.empty() && !upper.empty() && name[0] == upper[0] &&
           upper.find(name) != std::string::npos;
}

} // namespace

// The device byte of the code picks the first record whose first range Base has the same bits 16
// to 23.
const DevRecord* LxTypeCore::ExtendedRecordOfCode(std::uint32_t code) const
{
    for (const DevRecord& r : DeviceTable)
        if (!r.Ranges.empty() && (static_cast<std::uint32_t>(r.Ranges[0].Base) & 0x00FF0000u) == (code & 0x00FF0000u))
            return &r;
    return nullptr;
}

std::string LxTypeCore::FormatExtended(std::uint32_t code, std::uint8_t mode, std::uint8_t bitIndex) const
{
    const DevRecord* r = ExtendedRecordOfCode(code);
    if (!r || r->Name.empty())
        return {};
    const ExtCode c(code);
    std::string t(1, r->Name[0]);
    // The station is written only when it is nonzero and differs from the record's ExtStation.
    if (c.station != 0 && c.station != static_cast<std::uint32_t>(r->ExtStation))
        t += std::to_string(c.station);
    t += r->Separator + std::to_string(c.number);
    // Field 0 is omitted; otherwise the field is written as its name when FieldValues lists it,
    // else as a decimal.
    if (c.field != 0) {
        t += '.';
        std::string name;
        for (std::size_t i = 0; i < r->FieldValues.size() && name.empty(); ++i)
            if (static_cast<std::uint32_t>(r->FieldValues[i]) == c.field)
                name = r->FieldNames[i];
        t += name.empty() ? std::to_string(c.field) : name;
    }
    if (IsMode(mode, AddrMode::Bit) && !r->BitSeparator.empty()) {
        std::string name;
        for (std::size_t i = 0; i < r->BitNameValues.size() && name.empty(); ++i)
            if (r->BitNameValues[i] == bitIndex)
                name = r->BitNames[i];
        t += r->BitSeparator + (name.empty() ? std::to_string(bitIndex) : name);
    }
    return t;
}

// Starting from the record's first Base fills in the device byte; the other parts are then read
// from the text.
std::int32_t LxTypeCore::ParseExtended(const std::string& text) const
{
    const std::string t = Upper(Trimmed(text));
    for (const DevRecord& r : DeviceTable) {
        if (!NameFits(r, t))
            continue;
        ExtCode c(static_cast<std::uint32_t>(r.Ranges[0].Base));
        // pos 1 is just past the device letter; up to three station digits are read, and
        // ExtStation is used when there are none.
        std::size_t pos = 1, n = 0;
        const std::uint32_t station = ReadDecimal(t, pos, 3, n);
        c.station = (n ? station : static_cast<std::uint32_t>(r.ExtStation)) & 0xFF;
        // The character after the station is taken as the separator.
        if (pos < t.size())
            ++pos; // the separator
        const std::uint32_t number = ReadDecimal(t, pos, 3, n);
        // A text with no number does not fit this record, so the next one is tried.
        if (n == 0)
            continue;
        c.number = number;
        if (r.FieldLimit > 0 && pos < t.size() && t[pos] == '.') {
            ++pos;
            // A field name is matched on the next three characters; otherwise the field is read as
            // up to three decimal digits.
            const int named = r.FieldNames.empty() ? -1 : FindName(r.FieldNames, std::string_view(t).substr(pos, 3));
            if (named >= 0)
                c.field = static_cast<std::uint32_t>(r.FieldValues[static_cast<std::size_t>(named)]);
            else
                c.field = ReadDecimal(t, pos, 3, n);
        }
        return static_cast<std::int32_t>(c.Code());
    }
    return -1;
}

std::uint8_t LxTypeCore::ParseExtendedBitIndex(const std::string& text) const
{
    const std::string t = Upper(Trimmed(text));
    for (const DevRecord& r : DeviceTable) {
        if (!NameFits(r, t))
            continue;
        if (r.BitSeparator.empty())
            return 0;
        // The search starts at 1 so that the device letter is never read as the separator.
        const auto at = t.find(r.BitSeparator, 1);
        if (at == std::string::npos)
            return 0;
        const std::string bit = t.substr(at + r.BitSeparator.size());
        // Up to three decimal digits are read, and a value at or above BitLimit gives 0.
        if (!bit.empty() && bit.size() <= 3 && IsDecimalText(bit)) {
            const int v = std::stoi(bit);
            return v < r.BitLimit ? static_cast<std::uint8_t>(v) : 0;
        }
        // Any other text is looked up in BitNames, and an unknown name gives 0.
        const int named = FindName(r.BitNames, bit);
        return named >= 0 ? static_cast<std::uint8_t>(r.BitNameValues[static_cast<std::size_t>(named)]) : 0;
    }
    return 0;
}

// Unlike ParseExtended, each part is checked here and the whole text must be used up.
bool LxTypeCore::ValidateExtended(const std::string& text, std::uint8_t modeFlags, std::uint8_t access)
{
    const std::string t = Upper(Trimmed(text));
    if (t.empty())
        return false;
    for (const DevRecord& r : DeviceTable) {
        // Only the first letter is compared, not the whole name.
        if (r.Ranges.empty() || r.Name.empty() || Upper(r.Name)[0] != t[0])
            continue;
        std::size_t pos = 1, n = 0;
        const std::uint32_t station = ReadDecimal(t, pos, 3, n);
        if (n) {
            // An explicit station must equal ExtStation when the record has no station ranges, or
            // else lie within one ExtValueA to ExtValueB pair.
            bool ok = r.ExtCount() == 0 && station == static_cast<std::uint32_t>(r.ExtStation);
            for (int k = 0; k < r.ExtCount() && !ok; ++k)
                ok = station >= static_cast<std::uint32_t>(r.ExtValueA[k]) &&
                     station <= static_cast<std::uint32_t>(r.ExtValueB[k]);
            if (!ok)
                continue;
        }
        if (!r.Separator.empty()) {
            if (!StartsWith(t, r.Separator, pos))
                continue;
            pos += r.Separator.size();
        }
        // A number is required: a text without one would not parse.
        const std::uint32_t number = ReadDecimal(t, pos, 3, n);
        if (n == 0)
            continue;
        const DevRange* range = nullptr;
        for (const DevRange& g : r.Ranges)
            if (NumberInRange(number, g)) {
                range = &g;
                break;
            }
        if (!range)
            continue;
        // In Word mode asking access 1 on a word or either record, the Max number of an Access 0
        // range is refused.
        if (modeFlags == ModeFlags(AddrMode::Word) &&
            (IsDevKind(r.Kind, DevKind::Word) || IsDevKind(r.Kind, DevKind::Either)) && access == 1 &&
            range->Access == 0 && number == static_cast<std::uint32_t>(range->Max))
            continue;
        if (pos < t.size() && t[pos] == '.') {
            if (r.FieldLimit <= 0)
                continue;
            ++pos;
            // A named field uses exactly three characters; a numeric field must be below
            // FieldLimit.
            if (pos + 3 <= t.size() && FindName(r.FieldNames, std::string_view(t).substr(pos, 3)) >= 0) {
                pos += 3;
            } else {
                const std::uint32_t field = ReadDecimal(t, pos, 3, n);
                if (n == 0 || field >= static_cast<std::uint32_t>(r.FieldLimit))
                    continue;
            }
        }
        // Bit mode needs the bit separator, then either a two-character bit name that ends the
        // text or a decimal below BitLimit.
        if (modeFlags == kBitFlags) {
            if (r.BitSeparator.empty() || !StartsWith(t, r.BitSeparator, pos))
                continue;
            pos += r.BitSeparator.size();
            if (pos + 2 == t.size() && FindName(r.BitNames, std::string_view(t).substr(pos, 2)) >= 0) {
                pos += 2;
            } else {
                const std::uint32_t bit = ReadDecimal(t, pos, 3, n);
                if (n == 0 || static_cast<std::int64_t>(bit) >= r.BitLimit)
                    continue;
            }
        }
        // Any characters left over reject this record.
        if (pos != t.size())
            continue;
        LastAccess = range->Access;
        return true;
    }
    return false;
}

// Stepping goes bit first, then field, number and station; each part wraps to its start before the
// next part moves.
std::uint32_t LxTypeCore::NextExtended(std::uint32_t code, std::uint8_t mode, std::uint8_t& bitIndex) const
{
    const DevRecord* r = ExtendedRecordOfCode(code);
    if (!r)
        return code;
    ExtCode c(code);
    if (IsMode(mode, AddrMode::Bit) && r->BitLimit > 0) {
        // With BitLimit 16, bit 15 wraps to 0 and the field or number moves on.
        if (bitIndex < r->BitLimit - 1) {
            ++bitIndex;
            return code;
        }
        bitIndex = 0;
    }
    if (r->FieldLimit > 0) {
        if (c.field < static_cast<std::uint32_t>(r->FieldLimit - 1)) {
            ++c.field;
            return c.Code();
        }
        c.field = 0;
    }
    // The number steps within a range, and at a range's Max it jumps to the next range's Min.
    for (std::size_t k = 0; k < r->Ranges.size(); ++k) {
        const auto lo = static_cast<std::uint32_t>(r->Ranges[k].Min);
        const auto hi = static_cast<std::uint32_t>(r->Ranges[k].Max);
        if (c.number >= lo && c.number < hi) {
            ++c.number;
            return c.Code();
        }
        if (c.number == hi && k + 1 < r->Ranges.size()) {
            c.number = static_cast<std::uint32_t>(r->Ranges[k + 1].Min);
            return c.Code();
        }
    }
    // Past the last number: the next station of the station ranges, from the first number.
    if (r->ExtCount() > 0) {
        const std::uint32_t s = c.station == 0 ? static_cast<std::uint32_t>(r->ExtStation) : c.station;
        for (int k = 0; k < r->ExtCount(); ++k) {
            const auto a = static_cast<std::uint32_t>(r->ExtValueA[k]);
            const auto b = static_cast<std::uint32_t>(r->ExtValueB[k]);
            // 0x100 marks that no next station was found, since only values up to 0xFF are taken.
            std::uint32_t next = 0x100;
            if (s >= a && s < b)
                next = s + 1;
            else if (s == b && k + 1 < r->ExtCount())
                next = static_cast<std::uint32_t>(r->ExtValueA[k + 1]);
            else if (s < a)
                next = a;
            if (next <= 0xFF) {
                c.station = next;
                c.number = static_cast<std::uint32_t>(r->Ranges[0].Min);
                return c.Code();
            }
        }
    }
    // When every part is exhausted, the walk restarts at the mode's default code, with bit 0 in
    // Bit mode.
    if (IsMode(mode, AddrMode::Bit)) {
        bitIndex = 0;
        return static_cast<std::uint32_t>(DefBitCode);
    }
    return static_cast<std::uint32_t>(DefWordCode);
}

} // namespace kes
