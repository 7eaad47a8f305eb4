#pragma once
// The panel's own port settings: the packed ComSetByte of each panel port (the rewrite of the
// device references when the project's defaults change is the document's: app/project/linkrewrite.h).
#include <cstdint>

namespace kes {

// ComSetByte:
//   bits 7..4  baud code: 0 9600, 1 19200, 2 38400, 3 57600, 4 115200, 5 4800
//   bit 3      data bits: 0 = 7, 1 = 8
//   bits 2..1  parity: 0 none, 1 odd, 2 even
//   bit 0      stop bits: 0 = 1, 1 = 2
// As the dialog shows it: baud item 0 "4800", 1 "9600" .. 5 "115200"; data item 0 "7", 1 "8";
// parity item 0 none, 1 odd, 2 even; stop item 0 "1", 1 "2".
struct ComSetItems {
    int baud = 1;
    int dataBits = 0;
    int parity = 0;
    int stopBits = 0;
    bool operator==(const ComSetItems&) const = default;
};

// A baud code the list does not hold shows as "4800"; parity 3 shows as no item (-1).
ComSetItems UnpackComSetByte(std::uint8_t b);
// Packs the items; a field the user left as it was shown keeps the bits of `original`, so a
// byte the lists cannot show survives an OK unchanged.
std::uint8_t PackComSetByte(const ComSetItems& items, const ComSetItems& shown, std::uint8_t original);
inline std::uint8_t PackComSetByte(const ComSetItems& items)
{
    return PackComSetByte(items, ComSetItems{-1, -1, -1, -1}, 0);
}

} // namespace kes
