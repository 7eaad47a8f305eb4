#pragma once
// What the screen transfers send of windows that other parts of the program build: the one-bit
// pictures of the start-up screen and user-menu editors. The main window's link asks the screen
// editor through one of these (MainCommLink); while it has none the screen transfers stay
// disabled.
#include "platform/bytes.h"

namespace kes {

// What a screen transfer sends, or why it sends nothing: a screen with nothing drawn on it, or
// one read only in part and not changed since (the panel would show the part read as the whole).
struct ScreenSend {
    enum class Refusal { None, Empty, ReadInPart };
    Refusal Why = Refusal::None;
    Bytes Pictures; // empty when refused
};

class ScreenPictures {
public:
    virtual ~ScreenPictures() = default;
    // TImagePage::DrawPageSnapshot of the start-up screen window: its band picture (a byte per
    // column of every band of 8 rows, bit 0 the band's top row, set for black).
    virtual ScreenSend StartScreenPicture() = 0;
    // The same of every user-menu page window, one after the other in page order.
    virtual ScreenSend UserMenuPictures() = 0;
};

} // namespace kes
