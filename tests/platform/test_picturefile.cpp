// A picture file is taken whole or refused: one cut short (a BMP at half its pixels, a
// progressive JPEG at a third, a GIF or an XBM, where Qt's readers and libjpeg fill in what is
// missing; a PNG, where Qt's reader says so) is refused as one that does not read, and a whole
// one of each format reads with its pixels.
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

} // namespace
} // namespace kes
