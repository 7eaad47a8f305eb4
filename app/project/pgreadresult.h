#pragma once
// What a walk over page records found: where it stopped and why, and each record it stepped
// over because it did not read.
#include "decoder/decodeerror.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kes {

// A record that framed but could not be read: stepped over, its object left out.
struct UnreadRecord {
    std::size_t Position = 0; // from the start of the range
    std::uint16_t Tag = 0;    // an object kind's code, or a setting record's tag
    int Left = 0;             // the object's place as far as it was read, panel pixels
    int Top = 0;
    DecodeError Error = DecodeError::None;
};

struct PgReadResult {
    DecodeError Error = DecodeError::None; // why the walk stopped before the range's end
    std::size_t Position = 0;              // where the walk ended, from the start of the range
    int Objects = 0;                       // objects put on the page
    int Skipped = 0;                       // records of other tags stepped over by their length
    std::vector<UnreadRecord> Unread;      // records stepped over because they did not read
    std::string Detail;                    // what the decoder library binding reported
    bool Stopped() const { return Error != DecodeError::None; }
    // Everything in the range was read.
    bool Ok() const { return !Stopped() && Unread.empty(); }
};

} // namespace kes
