#pragma once
// What reading a page's stored records back found, kept with the bytes it was found for, so
// that nothing is decoded twice: the same bytes read back again take the result as it stands,
// and other bytes (a page changed in a few objects) decode only the object records that the
// kept bytes did not hold read whole. Each stored page keeps one (PgDataStr::ReadBack); the
// window that stores it, the open of the project and the commands that check every page read
// through it (kes::ReadBackPage). It changes no result: how a record reads depends on its
// bytes alone, and a memo is only taken for bytes equal to those it was found for.
#include "app/project/pgreadresult.h"
#include "platform/bytes.h"

#include <cstdint>
#include <vector>

namespace kes {

// The walk that read the bytes: a page's (every record) or a screen's (the screen kinds'
// objects, every other record stepped over).
enum class RecordWalk : std::uint8_t { None, Page, Screen };

// An object record a walk read whole, the decoder taking exactly its stored length: where it
// lies in the range read, its length and the hash of its bytes (ReadMemo::HashOf).
struct WholeRecord {
    std::uint64_t Hash = 0;
    std::uint32_t Position = 0;
    std::uint32_t Length = 0;
};

class ReadMemo {
public:
    static std::uint64_t HashOf(ByteSpan record);

    // What walk read bytes to, when they are the bytes kept; null otherwise.
    const PgReadResult* Find(RecordWalk walk, ByteSpan bytes) const;
    // Whether an object record of these bytes (hash: HashOf them) read whole in the bytes kept,
    // read by walk.
    bool Knows(RecordWalk walk, ByteSpan record, std::uint64_t hash) const;
    // Keeps a copy of bytes with what walk read them to and the object records of them it read
    // whole (their positions into bytes).
    void Keep(RecordWalk walk, ByteSpan bytes, PgReadResult result, std::vector<WholeRecord> whole);

private:
    RecordWalk walk_ = RecordWalk::None;
    Bytes bytes_;
    PgReadResult result_;
    std::vector<WholeRecord> whole_;
    // An open-addressed table over whole_ by hash: each slot 0 (empty) or an index + 1; its
    // size a power of two at least twice the records'.
    std::vector<std::uint32_t> slots_;
};

} // namespace kes
