/*
 * Converts between a panel port's packed ComSetByte and the dialog's item indices. Unpacking
 * shifts baud codes by one, so item 0 is 4800. Packing keeps the original bits of any field the
 * user left as shown.
 */
#include "app/comm/hmiproto.h"

namespace kes {

ComSetItems UnpackComSetByte(std::uint8_t b)
{
    ComSetItems it;
    const int code = b >> 4;
    // Code 0 (9600) becomes item 1 and code 4 becomes item 5; codes 5 to 15 all become item 0.
    it.baud = code <= 4 ? code + 1 : 0;
    it.dataBits = (b >> 3) & 1;
    const int parity = (b >> 1) & 3;
    it.parity = parity <= 2 ? parity : -1;
    it.stopBits = b & 1;
    return it;
}

std::uint8_t PackComSetByte(const ComSetItems& items, const ComSetItems& shown, std::uint8_t original)
{
    int code = original >> 4;
    if (items.baud != shown.baud)
        code = items.baud == 0 ? 5 : items.baud - 1;
    int data = (original >> 3) & 1;
    if (items.dataBits != shown.dataBits)
        data = items.dataBits & 1;
    // An item of -1 never replaces these bits, so a parity of 3 survives packing.
    int parity = (original >> 1) & 3;
    if (items.parity != shown.parity && items.parity >= 0)
        parity = items.parity & 3;
    int stop = original & 1;
    if (items.stopBits != shown.stopBits)
        stop = items.stopBits & 1;
    return static_cast<std::uint8_t>(code * 16 + data * 8 + parity * 2 + stop);
}

} // namespace kes
