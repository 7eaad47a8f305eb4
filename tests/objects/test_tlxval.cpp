// The value display and value entry write numbers the way the panel does (formats, zero
// fill, decimal point, cut to the digit count, with no limit on the text's length), draw
// their editor pattern of digit cells inside the frame, render the preview value with the
// panel glyphs into a page image, and print their device line.
#include "golden.h"
#include "objects/tlxgetval.h"
#include "objects/tlxval.h"
#include "objects/tmsgtxt.h"
#include "objects/trtc.h"
#include "objects/valformat.h"
#include "objtest.h"

#include <gtest/gtest.h>

#include <memory>

// Each case fixes one rule of kes::PanelValueText and is checked by its name. For example,
// "decimal point, zero-filled" keeps the 2 decimals 34 and fills the integer part 12 to 3 digits,
// giving "012.34". "cut to the last digits" keeps only the low 3 digits of 123456, giving "456".
TEST(ValueText, FormatsAsThePanelShowsThem)
{
    // As the cases use them, type 0 is unsigned, 1 signed, 2 hexadecimal, 3 BCD, 4 ASCII, 5 binary
    // and 7 floating. len 0 reads one word and len 1 reads two.
    struct Case {
        const char* name;
        std::uint32_t v;
        int type, len, intNum, decNum;
        bool zeroFill;
        std::string expected;
    } cases[] = {
        {"hexadecimal zero-filled", 255, 2, 0, 4, 0, true, "00FFH"},
        {"hexadecimal without fill", 255, 2, 0, 4, 0, false, "FFH"},
        {"hexadecimal cut to its digits", 0xABC, 2, 0, 2, 0, false, "BCH"},
        {"BCD: bare hexadecimal", 0x1234, 3, 0, 5, 0, false, "1234"},
        {"ASCII: bare hexadecimal", 0x4142, 4, 0, 4, 0, false, "4142"},
        {"binary up to the highest set bit", 5, 5, 0, 16, 0, false, "101B"},
        {"binary zero", 0, 5, 0, 16, 0, false, "0B"},
        {"binary only looks at the low word", 0x10000, 5, 1, 32, 0, false, "0B"},
        {"binary zero-filled, one word", 5, 5, 0, 16, 0, true, "0000000000000101B"},
        {"binary zero-filled, two words", 1, 5, 1, 32, 0, true, "00000000000000000000000000000001B"},
        {"signed zero has a plus", 0, 1, 0, 5, 0, false, "+0"},
        {"signed one-word -1", 0xFFFF, 1, 0, 5, 0, false, "-1"},
        {"one word ignores the high half", 0x1FFFF, 1, 0, 5, 0, false, "-1"},
        {"two-word 0xFFFF is positive", 0xFFFF, 1, 1, 5, 0, false, "+65535"},
        {"two-word most negative", 0x80000000u, 1, 1, 10, 0, false, "-2147483648"},
        {"decimal point, zero-filled", 1234, 0, 0, 3, 2, true, "012.34"},
        {"decimal point without fill", 1234, 0, 0, 3, 2, false, "12.34"},
        {"fewer digits than decimals", 5, 0, 0, 3, 2, false, "0.05"},
        {"cut to the last digits", 123456, 0, 0, 3, 0, false, "456"},
        {"signed with decimals", 0xFFF6, 1, 0, 2, 1, true, "-01.0"},
        {"no digits asked: one stays", 7, 0, 0, 0, 0, false, "7"},
        {"floating preview", 12345, 7, 1, 5, 0, false, "+1.234e+ 4"},
        {"floating preview of zero", 0, 7, 1, 5, 0, false, "+0.000e+ 0"},
        {"floating preview, sign bit", 0x80000000u, 7, 1, 5, 0, false, "-2.147e+ 9"},
        {"unused type reads as unsigned", 42, 6, 0, 5, 0, false, "42"},
    };
    // The case name is streamed into each failure so a broken row can be told apart from the
    // others in the loop.
    for (const Case& c : cases)
        EXPECT_EQ(kes::PanelValueText(c.v, c.type, c.len, c.intNum, c.decNum, c.zeroFill), c.expected) << c.name;

    // No fixed buffer: 255 + 255 zero-filled digits and the point.
    EXPECT_EQ(kes::PanelValueText(1, 0, 0, 255, 255, true).size(), 511u);
    // Hexadecimal with 255 zero-filled digits gives 255 characters plus the trailing H, so 256.
    EXPECT_EQ(kes::PanelValueText(1, 2, 0, 255, 0, true).size(), 256u);

    // The display's zero fill comes from HZero being 2. The entry is given ShowFlags 2 in the same
    // way, yet it still prints without fill.
    TLxVal display;
    display.ValType = kes::FormatCode(kes::ValFormat::Hex);
    display.IntNum = 4;
    display.HZero = 2;
    EXPECT_EQ(display.ValToStr(255), "00FFH");
    TLxGetVal entry;
    entry.ValType = kes::FormatCode(kes::ValFormat::Hex);
    entry.IntNum = 4;
    entry.ShowFlags = 2;
    EXPECT_EQ(entry.ValToStr(255), "FFH"); // the entry never fills with zeros
}

// The defaults of kinds 2 and 20 are checked first, then their first repaint is compared with a
// stored golden picture.
TEST(ValueDisplay, NewObjectsAndTheirPatterns)
{
    TLxVal display;
    EXPECT_EQ(display.ObjType, 2);
    EXPECT_EQ(display.DevAddrCode, 4096);
    EXPECT_EQ(display.DevText, "D0");
    EXPECT_EQ(display.RefDevForm, 1);
    EXPECT_EQ(display.RefStation, 1);
    EXPECT_EQ(display.IntNum, 5);
    EXPECT_EQ(display.VPos, 2);
    EXPECT_EQ(display.HPos, 0);
    EXPECT_EQ(display.fontsize, 0);
    EXPECT_EQ(display.CellWidth, 5);
    display.BmpRePaint();
    EXPECT_TRUE(golden::Matches(display.Picture, "tlxval_new"));

    TLxGetVal entry;
    EXPECT_EQ(entry.ObjType, 20);
    EXPECT_EQ(entry.WriteDev.DevAddrCode, 4096);
    EXPECT_EQ(entry.ReadDev.DevAddrCode, -1);
    EXPECT_EQ(entry.NotifyDev.DevAddrCode, -1);
    EXPECT_EQ(entry.NotifyDev.DevText, "D0");
    EXPECT_EQ(entry.RefKey, 255);
    EXPECT_EQ(entry.PassText, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(entry.ValMax, 0xFFFF);
    EXPECT_EQ(entry.Surface, 1);
    EXPECT_EQ(entry.HPos, 2);
    entry.BmpRePaint();
    EXPECT_TRUE(golden::Matches(entry.Picture, "tlxgetval_new"));

    // Blinking draws as no option at all.
    TLxVal blink;
    blink.HZero = 1;
    blink.BmpRePaint();
    // This compares against display, which was repainted above with the same default fields, so
    // only HZero differs between the two pictures.
    EXPECT_TRUE(blink.Picture.Image() == display.Picture.Image());
}

TEST(ValueDisplay, NonDefaultPatterns)
{
    // The signed format with 3 integer and 2 decimal digits, zero fill, centred and framed, is
    // checked only against its golden picture.
    TLxVal signedFill;
    signedFill.Picture.SetSize(60, 16);
    objtest::Place(signedFill, 0, 0, 60, 16);
    signedFill.ValType = kes::FormatCode(kes::ValFormat::Signed);
    signedFill.IntNum = 3;
    signedFill.DecNum = 2;
    signedFill.HZero = 2;
    signedFill.HPos = 2;
    signedFill.ObjFrame = 1;
    signedFill.BmpRePaint();
    EXPECT_TRUE(golden::Matches(signedFill.Picture, "tlxval_signed_3_2_zero_fill"));

    TLxGetVal entry;
    entry.Picture.SetSize(128, 24);
    // The entry uses the floating format with font 1, a double frame and the pattern placed bottom
    // right.
    objtest::Place(entry, 0, 0, 128, 24, 1, 2, 1);
    entry.FontSet(1);
    entry.ObjFrame = 2;
    entry.IntNum = 2;
    entry.DecNum = 1;
    entry.ValType = kes::FormatCode(kes::ValFormat::Float);
    entry.VPos = 1;
    entry.HPos = 1;
    entry.BmpRePaint();
    EXPECT_TRUE(golden::Matches(entry.Picture, "tlxgetval_float_bottom_right_grid2x1"));

    // Cells wider than the area: only the frame.
    TLxVal wide;
    wide.IntNum = 30;
    wide.HZero = 2;
    wide.ObjFrame = 1;
    wide.BmpRePaint();
    // The reference picture is the default display with just its frame painted. The wide display
    // must equal it, so none of its 30 cells may show.
    TLxVal frameOnly;
    frameOnly.ObjFrame = 1;
    frameOnly.ObjFramePaint();
    EXPECT_TRUE(wide.Picture.Image() == frameOnly.Picture.Image());
}

TEST(ValueDisplay, PageImageShowsThePreviewValue)
{
    TLxVal display;
    objtest::Place(display, 8, 0, 48, 16);
    display.CurVal = 1234;
    display.ObjFrame = 1;
    display.HPos = 1;
    display.VPos = 0;
    display.BmpRePaint();
    const QImage editor = display.Picture.Image();
    // The page buffer holds 64 × 16 / 8 = 128 bytes, which is 64 bytes for each 8 pixel rows.
    std::vector<std::uint8_t> page(64 * 2);
    display.PaintData(64, 16, page);
    TBitmap out(64, 16);
    TLxObj::DataToBmp(out, page);
    EXPECT_TRUE(golden::Matches(out, "tlxval_page_1234_right_top"));
    EXPECT_TRUE(display.Picture.Image() == editor); // the editor picture is kept

    TLxGetVal entry;
    objtest::Place(entry, 0, 8, 64, 32, 2, 1, 1);
    entry.FontSet(2);
    entry.ValType = kes::FormatCode(kes::ValFormat::Signed);
    // As a one-word signed value, 0xFFF6 is -10.
    entry.CurVal = 0xFFF6;
    // 32 rows need 4 groups of 64 bytes.
    std::vector<std::uint8_t> page2(64 * 4);
    entry.PaintData(64, 32, page2);
    TBitmap out2(64, 32);
    TLxObj::DataToBmp(out2, page2);
    EXPECT_TRUE(golden::Matches(out2, "tlxgetval_page_minus10_centred_zoom2"));
}

// A framed value placed by the centre is centred in its box and then moved right and down by
// the frame's inset (single 1, double 3, thick 2), as the panel places it: frames 1, 2 and 3
// side by side, each box leaving an odd width and an even height around the text.
template <typename Value> TBitmap FramedCentredPage(int font, int boxWidth)
{
    // The page is wide enough for three boxes and two gaps. With 45-pixel boxes that is 3 × 45 + 2
    // × 2 = 139 pixels, and with 41-pixel boxes it is 127.
    constexpr int kPageW = 144;
    std::vector<std::uint8_t> bands(kPageW * 3);
    int left = 0;
    for (std::uint8_t frame : {1, 2, 3}) {
        Value v;
        objtest::Place(v, left, 2, boxWidth, 20);
        v.FontSet(font);
        v.ObjFrame = frame;
        v.HPos = 2;
        v.VPos = 2;
        v.CurVal = 1234;
        // All three values paint into the same bands, so the page collects all three boxes.
        v.PaintData(kPageW, 24, bands);
        // Each next box starts 2 pixels past the end of the previous one.
        left += boxWidth + 2;
    }
    TBitmap page(kPageW, 24);
    TLxObj::DataToBmp(page, bands);
    return page;
}

TEST(ValueDisplay, FramedValueByTheCentreSitsTheInsetInFromTheMiddle)
{
    // Both kinds must place the centred value the same way, each with its own font and a box width
    // suited to it.
    EXPECT_TRUE(golden::Matches(FramedCentredPage<TLxVal>(0, 41), "tlxval_page_framed_centred"));
    EXPECT_TRUE(golden::Matches(FramedCentredPage<TLxGetVal>(1, 45), "tlxgetval_page_framed_centred"));
}

TEST(ValueDisplay, ExtremeFieldsDoNotCrash)
{
    // The type list includes 9 and 255 beyond the used codes, and the sizes include an empty
    // picture. Nothing is asserted: the test passes if painting does not crash.
    for (int type : {0, 1, 2, 5, 7, 9, 255})
        for (auto [w, h] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 5}, std::pair{9, 9}}) {
            TLxVal v;
            TLxGetVal e;
            for (TLxObj* o : {static_cast<TLxObj*>(&v), static_cast<TLxObj*>(&e)}) {
                o->Picture.SetSize(w, h);
                // Placing the object at -3, -3 puts part of it above and left of the page.
                objtest::Place(*o, -3, -3, w, h, 1, 0, 3);
                o->ObjFrame = 3;
                o->fontsize = 9;
            }
            // Every field is pushed to an extreme: 255 integer and 255 decimal digits, positions
            // of 200, and a value with every bit set.
            v.ValType = e.ValType = static_cast<std::uint8_t>(type);
            v.IntNum = e.IntNum = 255;
            v.DecNum = e.DecNum = 255;
            v.HZero = 2;
            v.HPos = e.HPos = 200;
            e.VPos = 200;
            v.CurVal = e.CurVal = 0xFFFFFFFFu;
            // An 8 × 8 page needs just 8 bytes.
            std::vector<std::uint8_t> page(8);
            for (TLxObj* o : {static_cast<TLxObj*>(&v), static_cast<TLxObj*>(&e)}) {
                o->BmpRePaint();
                o->PaintData(8, 8, page);
            }
        }
}

// For each kind, the full print info must be the basic caption followed by exactly one "Reference
// Device:" line.
TEST(DevicePrintLine, FollowsTheBasicCaption)
{
    auto display = std::make_unique<TLxVal>();
    auto entry = std::make_unique<TLxGetVal>();
    auto message = std::make_unique<TMsgTxt>();
    auto clock = std::make_unique<TRtc>();
    entry->WriteDev.DevText = "D100";
    entry->ReadDev.DevText = "R5";
    message->DevText = "M7";
    struct Case {
        TLxObj* obj;
        std::string device;
    } cases[] = {{display.get(), "D0"}, {entry.get(), "D100"}, {message.get(), "M7"}, {clock.get(), ""}};
    for (const Case& c : cases) {
        TBitmap page(200, 10);
        TBitmap basic(200, 10);
        // Both prints start at y = 10. The caption's end y1 is where the device line must begin.
        const int y1 = c.obj->PrePrnObjBasicInf(basic, 0, 10);
        const int y = c.obj->PrePrnObjInf(page, 0, 10);
        const std::string line = "Reference Device:" + c.device;
        EXPECT_EQ(y, y1 + page.Canvas()->TextHeight(line)) << c.device;
        // The sheet grows by exactly one font height. abs is used because the font's Height may be
        // stored negative.
        EXPECT_EQ(page.Height(), basic.Height() + std::abs(page.Canvas()->Font.Height())) << c.device;
        // The expected sheet is the basic caption, lengthened and with the line drawn at y1, so
        // the real print must match it pixel for pixel.
        TBitmap expected(basic);
        expected.SetHeight(page.Height());
        expected.Canvas()->TextOut(0, y1, line);
        EXPECT_TRUE(expected.Image() == page.Image()) << c.device;
    }
}
