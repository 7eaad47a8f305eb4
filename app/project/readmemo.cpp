/*
 * Keeps one page read-back and answers two questions about it. Keep copies the bytes, their result
 * and the object records read whole, drops the records that lie outside the copy, and builds an
 * open-addressed table over the rest by hash. Find hands back the kept result only for equal bytes
 * read by the same walk. Knows probes that table to tell whether a record with the same bytes was
 * read whole. Both answer nothing until Keep has run.
 */
#include "app/project/readmemo.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kes {

std::uint64_t ReadMemo::HashOf(ByteSpan record)
{
    // Eight bytes a step: the records of a large page are hashed at every read-back.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    // Seeding with the length keeps "ab" and "ab\0" apart, since the tail below is zero-padded.
    std::uint64_t h = record.size() * kMul;
    std::size_t i = 0;
    for (; i + 8 <= record.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, record.data() + i, 8);
        h = std::rotl((h ^ w) * kMul, 29);
    }
    std::uint64_t tail = 0;
    if (i < record.size())
        std::memcpy(&tail, record.data() + i, record.size() - i);
    h = (h ^ tail) * kMul;
    // Folding the high half in matters because slots are picked by the low bits (hash & mask).
    return h ^ (h >> 32);
}

const PgReadResult* ReadMemo::Find(RecordWalk walk, ByteSpan bytes) const
{
    if (walk == RecordWalk::None || walk != walk_ || bytes.size() != bytes_.size() ||
        !std::equal(bytes.begin(), bytes.end(), bytes_.begin()))
        return nullptr;
    return &result_;
}

bool ReadMemo::Knows(RecordWalk walk, ByteSpan record, std::uint64_t hash) const
{
    // An empty table must return here: its mask would wrap to the largest size_t.
    if (walk == RecordWalk::None || walk != walk_ || slots_.empty())
        return false;
    const std::size_t mask = slots_.size() - 1;
    // The probe ends at an empty slot. The table is at least half empty, so one always exists.
    for (std::size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const WholeRecord& w = whole_[slots_[i] - 1];
        if (w.Hash == hash && w.Length == record.size() &&
            std::equal(record.begin(), record.end(), bytes_.begin() + w.Position))
            return true;
    }
    return false;
}

void ReadMemo::Keep(RecordWalk walk, ByteSpan bytes, PgReadResult result, std::vector<WholeRecord> whole)
{
    walk_ = walk;
    bytes_.assign(bytes.begin(), bytes.end());
    result_ = std::move(result);
    // Only records that lie inside the bytes kept are looked at again.
    std::erase_if(whole, [&](const WholeRecord& w) { return !Has(bytes_, w.Position, w.Length); });
    whole_ = std::move(whole);
    // Three records give bit_ceil(6) = 8 slots.
    slots_.assign(whole_.empty() ? 0 : std::bit_ceil(whole_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < whole_.size(); ++k) {
        std::size_t i = whole_[k].Hash & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        // Storing index + 1 leaves 0 free to mean an empty slot.
        slots_[i] = static_cast<std::uint32_t>(k + 1);
    }
}

} // namespace kes
