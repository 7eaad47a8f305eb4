#pragma once
// One page's stored form: its title and its encoded page record stream, with what reading the
// stream back found (kept for the bytes it was found for, whoever reads them).
#include "app/project/readmemo.h"
#include "platform/bytes.h"

#include <cstdint>
#include <string>

struct PgDataStr {
    std::string Title;
    kes::Bytes Data;
    // What Data read back to when last read (kes::ReadBackPage): a memo that reads of the same
    // bytes take, whatever changed them since.
    mutable kes::ReadMemo ReadBack;
    std::int32_t Length() const { return static_cast<std::int32_t>(Data.size()); }
};
