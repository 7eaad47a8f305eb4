// A picture file is taken whole or refused: one cut short (a BMP at half its pixels, a
// progressive JPEG at a third, a GIF or an XBM, where Qt's readers and libjpeg fill in what is
// missing; a PNG, where Qt's reader says so) is refused as one that does not read, and a whole
// one of each format reads with its pixels. Nor is a picture taken whose pixels the reader
// would make up: coded runs past their row or picture, indexes past the palette.
#include "platform/picturefile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include <cstdlib>
#include <string>
#include <vector>

namespace kes {
namespace {

QImage Pattern(QImage::Format format)
{
    QImage img(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xFF));
    return img.convertToFormat(format);
}

std::vector<std::uint8_t> Written(const QImage& img, const char* format, bool progressive = false)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(img)) << format;
    return {data.begin(), data.end()};
}

// A GIF of the pattern's low bits in grey, its codes written as they come (a clear code before
// the code size would grow), as Qt has no GIF writer.
std::vector<std::uint8_t> Gif(int side)
{
    std::vector<std::uint8_t> codes;
    std::uint32_t acc = 0;
    int bits = 0;
    const auto put = [&](std::uint32_t code) {
        acc |= code << bits;
        for (bits += 9; bits >= 8; bits -= 8, acc >>= 8)
            codes.push_back(static_cast<std::uint8_t>(acc));
    };
    put(256);
    int run = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            put(static_cast<std::uint32_t>((x ^ y) & 0xFF));
            if (++run == 254) {
                put(256);
                run = 0;
            }
        }
    put(257);
    if (bits > 0)
        codes.push_back(static_cast<std::uint8_t>(acc));
    std::vector<std::uint8_t> f = {'G',
                                   'I',
                                   'F',
                                   '8',
                                   '9',
                                   'a',
                                   std::uint8_t(side),
                                   std::uint8_t(side >> 8),
                                   std::uint8_t(side),
                                   std::uint8_t(side >> 8),
                                   0xF7,
                                   0,
                                   0};
    for (int c = 0; c < 256; ++c)
        f.insert(f.end(), {std::uint8_t(c), std::uint8_t(c), std::uint8_t(c)});
    f.insert(f.end(), {0x2C, 0, 0, 0, 0, std::uint8_t(side), std::uint8_t(side >> 8), std::uint8_t(side),
                       std::uint8_t(side >> 8), 0, 8});
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        f.push_back(static_cast<std::uint8_t>(n));
        f.insert(f.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                 codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    f.insert(f.end(), {0, 0x3B});
    return f;
}

int Differs(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); y += 7)
        for (int x = 0; x < a.width(); x += 7) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max(
                {most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

TEST(PictureFile, APictureCutShortIsRefusedInEveryFormat)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        int tolerance;      // of the pixels read against Qt's reading of the whole file
        PictureFault fault; // of the file cut short
        bool lastByte;      // the file's last byte is part of its picture (not a text's line end)
    } cases[] = {
        {"BMP, 24 bits", Written(Pattern(QImage::Format_RGB888), "bmp"), 0, PictureFault::Cut, true},
        {"BMP, 1 bit", Written(Pattern(QImage::Format_Mono), "bmp"), 0, PictureFault::Cut, true},
        {"progressive JPEG", Written(Pattern(QImage::Format_RGB32), "jpeg", true), 8, PictureFault::Cut, true},
        {"baseline JPEG", Written(Pattern(QImage::Format_RGB32), "jpeg"), 8, PictureFault::Cut, true},
        {"grey JPEG", Written(Pattern(QImage::Format_Grayscale8), "jpeg"), 8, PictureFault::Cut, true},
        {"GIF", Gif(200), 0, PictureFault::Cut, true},
        {"XBM", Written(Pattern(QImage::Format_Mono), "xbm"), 0, PictureFault::Cut, false},
        {"PNG", Written(Pattern(QImage::Format_RGB32), "png"), 0, PictureFault::NoPicture, false},
        {"PPM", Written(Pattern(QImage::Format_RGB32), "ppm"), 0, PictureFault::NoPicture, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage whole;
        PictureFault fault = PictureFault::File;
        ASSERT_TRUE(DecodePicture(c.file, whole, &fault));
        EXPECT_EQ(fault, PictureFault::None);
        ASSERT_EQ(whole.size(), QSize(200, 200));
        QImage byQt;
        ASSERT_TRUE(byQt.loadFromData(c.file.data(), static_cast<int>(c.file.size())));
        EXPECT_LE(Differs(whole, byQt.convertToFormat(QImage::Format_RGB32)), c.tolerance);
        std::vector<std::size_t> cuts = {c.file.size() / 2, c.file.size() / 3};
        if (c.lastByte)
            cuts.push_back(c.file.size() - 1);
        for (const std::size_t kept : cuts) {
            const std::vector<std::uint8_t> cut(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(kept));
            QImage image = whole;
            EXPECT_FALSE(DecodePicture(cut, image, &fault)) << kept << " of " << c.file.size();
            EXPECT_EQ(fault, c.fault) << kept << " of " << c.file.size();
            EXPECT_EQ(image, whole) << "a refused picture leaves the image as it was";
        }
    }
    // The BMP of a 200 x 200 picture in 24 bits, cut at 60,000 of its 120,054 bytes.
    EXPECT_EQ(cases[0].file.size(), 120054u);
}

// A 4 x 2 BMP of palette indexes: bits per pixel, compression (0 none, 1 RLE8, 2 RLE4), a grey
// palette of colours entries (0: the full depth's) and the pixels as stored, whose size the
// header states.
std::vector<std::uint8_t> IndexedBmp(int bits, int compression, std::uint32_t colours, std::vector<std::uint8_t> pixels)
{
    const std::uint32_t entries = colours ? colours : 1u << bits;
    const std::uint32_t offset = 14 + 40 + 4 * entries;
    std::vector<std::uint8_t> f(offset, 0);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(0x02, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(0x0a, offset);
    put32(0x0e, 40);
    put32(0x12, 4); // width
    put32(0x16, 2); // height, bottom row first
    f[0x1a] = 1;    // planes
    f[0x1c] = static_cast<std::uint8_t>(bits);
    f[0x1e] = static_cast<std::uint8_t>(compression);
    put32(0x22, static_cast<std::uint32_t>(pixels.size()));
    put32(0x2e, colours);
    for (std::uint32_t c = 0; c < entries; ++c) {
        const auto grey = static_cast<std::uint8_t>(c * (255 / ((1u << bits) - 1)));
        f[54 + 4 * c] = f[55 + 4 * c] = f[56 + 4 * c] = grey;
    }
    f.insert(f.end(), pixels.begin(), pixels.end());
    return f;
}

std::vector<std::uint8_t> RleBmp(bool four, std::vector<std::uint8_t> stream)
{
    return IndexedBmp(four ? 4 : 8, four ? 2 : 1, 0, std::move(stream));
}

// Coded pixels are drawn within their picture or the picture is refused: a run or a row of
// pixels as they are that passes the row's end, or a jump that lands outside the picture,
// is damage (Qt's reader cuts or clamps it and shows what the file never held), so is a row's
// end or a run past the last row (Qt stops there and drops them) and a top-down picture coded,
// and pixels that end before the picture does are a cut file.
TEST(PictureFile, RunLengthCodedPixelsStayInsideThePictureOrItIsRefused)
{
    constexpr bool kRle4 = true, kRle8 = false;
    const struct {
        const char* name;
        bool four;
        std::vector<std::uint8_t> stream;
        PictureFault fault;
        const char* rows; // top row first, one digit a pixel: its palette index ("?" a pixel never drawn)
    } cases[] = {
        {"RLE8 runs, row ends and the picture's end",
         kRle8,
         {4, 1, 0, 0, 2, 2, 2, 3, 0, 1},
         PictureFault::None,
         "2233/1111"},
        {"RLE8 pixels as they are, padded",
         kRle8,
         {0, 3, 1, 2, 3, 0, 1, 4, 0, 0, 4, 2, 0, 1},
         PictureFault::None,
         "2222/1234"},
        {"RLE8 jump to the last pixel", kRle8, {0, 2, 3, 1, 1, 5, 0, 1}, PictureFault::None, "???5/????"},
        {"RLE8 rows end without the picture's end", kRle8, {4, 1, 0, 0, 4, 2, 0, 0}, PictureFault::None, "2222/1111"},
        {"RLE8 the last row's end, then the picture's end",
         kRle8,
         {4, 1, 0, 0, 4, 2, 0, 0, 0, 1},
         PictureFault::None,
         "2222/1111"},
        {"RLE4 runs of two values", kRle4, {3, 0x12, 1, 0x30, 0, 0, 4, 0x45, 0, 1}, PictureFault::None, "4545/1213"},
        {"RLE4 pixels as they are, padded",
         kRle4,
         {0, 3, 0x12, 0x30, 1, 0x40, 0, 0, 0, 4, 0x56, 0x78, 0, 1},
         PictureFault::None,
         "5678/1234"},
        {"RLE8 run past the row's end", kRle8, {5, 1, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE8 second run past the row's end", kRle8, {3, 1, 2, 1, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE8 pixels as they are past the row's end",
         kRle8,
         {0, 5, 1, 1, 1, 1, 1, 0, 0, 1},
         PictureFault::NoPicture,
         nullptr},
        {"RLE8 jump past the right edge", kRle8, {0, 2, 5, 0, 1, 1, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE8 jump past the top row", kRle8, {0, 2, 0, 2, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE8 jump from a row's end past it", kRle8, {4, 1, 0, 2, 1, 0, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE4 run past the row's end", kRle4, {5, 0x11, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE4 pixels as they are past the row's end",
         kRle4,
         {0, 5, 0x11, 0x11, 0x10, 0, 0, 1},
         PictureFault::NoPicture,
         nullptr},
        {"RLE4 jump past the top row", kRle4, {0, 2, 1, 3, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE8 a row's end past the last row",
         kRle8,
         {4, 1, 0, 0, 4, 2, 0, 0, 0, 0, 0, 1},
         PictureFault::NoPicture,
         nullptr},
        {"RLE8 a run past the last row", kRle8, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1}, PictureFault::NoPicture, nullptr},
        {"RLE4 a row's end past the last row",
         kRle4,
         {4, 0x11, 0, 0, 4, 0x22, 0, 0, 0, 0},
         PictureFault::NoPicture,
         nullptr},
        {"RLE8 pixels that stop after the first row", kRle8, {4, 1, 0, 0}, PictureFault::Cut, nullptr},
        {"RLE4 run without its value", kRle4, {4}, PictureFault::Cut, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> file = RleBmp(c.four, c.stream);
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QImage before = image;
        PictureFault fault = PictureFault::File;
        EXPECT_EQ(DecodePicture(file, image, &fault), c.fault == PictureFault::None);
        EXPECT_EQ(fault, c.fault);
        if (!c.rows) {
            EXPECT_EQ(image, before) << "a refused picture leaves the image as it was";
            continue;
        }
        ASSERT_EQ(image.size(), QSize(4, 2));
        const int step = c.four ? 17 : 1; // the palette's grey step
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                if (c.rows[y * 5 + x] != '?') {
                    EXPECT_EQ(qRed(image.pixel(x, y)), (c.rows[y * 5 + x] - '0') * step) << x << "," << y;
                }
            }
    }

    // Coded rows run bottom up: a picture whose header says top down (a negative height) is
    // never run-length coded, whatever its pixels.
    for (const bool four : {kRle8, kRle4}) {
        SCOPED_TRACE(four ? "RLE4 top down" : "RLE8 top down");
        std::vector<std::uint8_t> file = RleBmp(four, four ? std::vector<std::uint8_t>{4, 0x11, 0, 0, 4, 0x22, 0, 1}
                                                           : std::vector<std::uint8_t>{4, 1, 0, 0, 4, 2, 0, 1});
        QImage image;
        PictureFault fault = PictureFault::File;
        ASSERT_TRUE(DecodePicture(file, image, &fault)) << "bottom up it reads";
        for (std::size_t i = 0; i < 4; ++i)
            file[0x16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(-2) >> (8 * i));
        image = QImage();
        EXPECT_FALSE(DecodePicture(file, image, &fault));
        EXPECT_EQ(fault, PictureFault::NoPicture);
        EXPECT_TRUE(image.isNull());
    }
}

// A pixel names a colour of its picture's palette or the picture is refused: Qt draws an index
// past the palette black, a colour the file never gave.
TEST(PictureFile, APixelOutsideItsPaletteIsRefused)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        bool taken;
    } cases[] = {
        {"8 bits, two colours, indexes 0 and 1", IndexedBmp(8, 0, 2, {0, 1, 1, 0, 1, 0, 0, 1}), true},
        {"8 bits, two colours, an index 2", IndexedBmp(8, 0, 2, {0, 1, 1, 0, 1, 0, 2, 1}), false},
        {"8 bits, full palette, index 255", IndexedBmp(8, 0, 0, {0, 1, 1, 0, 1, 0, 255, 1}), true},
        {"4 bits, three colours, an index 3", IndexedBmp(4, 0, 3, {0x12, 0x21, 0, 0, 0x03, 0x00, 0, 0}), false},
        {"1 bit, one colour, a set bit", IndexedBmp(1, 0, 1, {0x00, 0, 0, 0, 0x10, 0, 0, 0}), false},
        {"RLE8, two colours, a run of index 3", IndexedBmp(8, 1, 2, {4, 1, 0, 0, 4, 3, 0, 1}), false},
        {"RLE4, four colours, a run of indexes 1 and 4", IndexedBmp(4, 2, 4, {4, 0x14, 0, 0, 4, 0x11, 0, 1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image;
        PictureFault fault = PictureFault::File;
        EXPECT_EQ(DecodePicture(c.file, image, &fault), c.taken);
        EXPECT_EQ(fault, c.taken ? PictureFault::None : PictureFault::NoPicture);
    }
}

} // namespace
} // namespace kes
