#include "platform/picturefile.h"

#include "platform/bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace kes {
namespace {

// ---- JPEG through libjpeg

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back into
// the decoder, which gives up cleanly. Its warnings of data that ends early mean a cut file.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool cut;
};

void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

void EmitMessage(j_common_ptr cinfo, int level)
{
    // The file ended (a fake end was put in), or the data of a scan did.
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        reinterpret_cast<ErrorManager*>(cinfo->err)->cut = true;
}

struct Decoded {
    unsigned char* pixels; // malloc'd, width * height * components bytes
    JDIMENSION width;
    JDIMENSION height;
    int components; // 1 grey, 3 RGB, 4 CMYK (stored inverted, as Adobe writes it)
};

// Only plain data lives in this function, so the jump back skips no destructor.
PictureFault DecodeJpeg(const unsigned char* bytes, unsigned long size, Decoded* out)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    unsigned char* volatile pixels = nullptr;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.cut = false;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return err.cut ? PictureFault::Cut : PictureFault::NoPicture;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, size);
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > JDIMENSION(kMaxJpegSide) ||
        cinfo.image_height > JDIMENSION(kMaxJpegSide)) {
        jpeg_destroy_decompress(&cinfo);
        return PictureFault::TooLarge;
    }
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        break;
    default:
        cinfo.out_color_space = JCS_RGB;
        break;
    }
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > JDIMENSION(kMaxJpegSide) ||
        cinfo.output_height > JDIMENSION(kMaxJpegSide) || (components != 1 && components != 3 && components != 4)) {
        jpeg_destroy_decompress(&cinfo);
        return PictureFault::NoPicture;
    }
    const std::size_t stride = std::size_t(cinfo.output_width) * std::size_t(components);
    pixels = static_cast<unsigned char*>(std::malloc(stride * cinfo.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return PictureFault::TooLarge;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out->pixels = pixels;
    out->width = cinfo.output_width;
    out->height = cinfo.output_height;
    out->components = components;
    jpeg_destroy_decompress(&cinfo);
    if (err.cut) {
        std::free(pixels);
        return PictureFault::Cut;
    }
    return PictureFault::None;
}

PictureFault JpegImage(std::span<const std::uint8_t> bytes, QImage& image)
{
    Decoded d{nullptr, 0, 0, 0};
    const PictureFault fault = DecodeJpeg(bytes.data(), static_cast<unsigned long>(bytes.size()), &d);
    if (fault != PictureFault::None)
        return fault;
    QImage decoded(static_cast<int>(d.width), static_cast<int>(d.height), QImage::Format_RGB32);
    for (JDIMENSION y = 0; y < d.height; ++y) {
        const unsigned char* in = d.pixels + std::size_t(d.width) * std::size_t(d.components) * y;
        auto* row = reinterpret_cast<QRgb*>(decoded.scanLine(static_cast<int>(y)));
        for (JDIMENSION x = 0; x < d.width; ++x, in += d.components) {
            switch (d.components) {
            case 1:
                row[x] = qRgb(in[0], in[0], in[0]);
                break;
            case 3:
                row[x] = qRgb(in[0], in[1], in[2]);
                break;
            default:
                row[x] = qRgb(in[3] * in[0] / 255, in[3] * in[1] / 255, in[3] * in[2] / 255);
                break;
            }
        }
    }
    std::free(d.pixels);
    image = decoded;
    return PictureFault::None;
}

// ---- What a file declares against what it holds

// Run-length coded pixels (RLE8, or RLE4 when four), walked from at to end as a reader draws
// them. Qt's reader cuts a run at its row's end, moves a jump that leaves the picture back to
// its edge, leaves the rows it never reached as they were and stops at the last row's end,
// whatever follows: each shows what the file never held or drops what it holds.
PictureFault RleFault(std::span<const std::uint8_t> f, std::size_t at, std::size_t end, std::uint64_t width,
                      std::uint64_t height, bool four)
{
    // Two bytes a step: n > 0, a run of n pixels of the value that follows; 0 then 0, the
    // row's end; 0 then 1, the picture's end; 0 then 2, a jump right and up by the next two
    // bytes; 0 then n >= 3, n pixels as they are, padded to a whole 16-bit word.
    std::uint64_t x = 0, y = 0;
    while (y < height) {
        const auto n = GetU8(f, at), code = GetU8(f, at + 1);
        if (!n || !code)
            return PictureFault::Cut;
        at += 2;
        if (*n > 0) {
            if (x + *n > width)
                return PictureFault::NoPicture;
            x += *n;
            continue;
        }
        switch (*code) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return PictureFault::None;
        case 2: {
            const auto right = GetU8(f, at), up = GetU8(f, at + 1);
            if (!right || !up)
                return PictureFault::Cut;
            at += 2;
            if (x + *right > width || y + *up >= height)
                return PictureFault::NoPicture;
            x += *right;
            y += *up;
            break;
        }
        default: {
            if (x + *code > width)
                return PictureFault::NoPicture;
            const std::size_t bytes = four ? (*code + 1u) / 2 : *code;
            at += (bytes + 1) / 2 * 2;
            if (at > f.size())
                return PictureFault::Cut;
            x += *code;
            break;
        }
        }
    }
    // Past the last row's end only the picture's end may follow, or the end of the pixels.
    if (at + 2 > end)
        return PictureFault::None;
    return f[at] == 0 && f[at + 1] == 1 ? PictureFault::None : PictureFault::NoPicture;
}

// A BMP file's pixels end where its header puts them: their offset, then the rows of its width
// and depth (or the stored size of compressed ones); coded ones lie within the picture.
PictureFault BmpFault(std::span<const std::uint8_t> f)
{
    // 0x00 "BM", 0x02 u32 file size, 0x0a u32 offset of the pixels, 0x0e u32 header size;
    // a core header (12): 0x12 u16 width, 0x14 u16 height, 0x18 u16 bits per pixel; a later
    // one: 0x12 i32 width, 0x16 i32 height, 0x1c u16 bits, 0x1e u32 compression, 0x22 u32
    // size of the pixels.
    const auto offset = GetU32le(f, 0x0a);
    const auto header = GetU32le(f, 0x0e);
    if (!offset || !header)
        return PictureFault::Cut;
    std::uint64_t width = 0, height = 0, bits = 0, compression = 0, stored = 0;
    bool topDown = false;
    if (*header == 12) {
        const auto w = GetU16le(f, 0x12), h = GetU16le(f, 0x14), b = GetU16le(f, 0x18);
        if (!w || !h || !b)
            return PictureFault::Cut;
        width = *w;
        height = *h;
        bits = *b;
    } else {
        const auto w = GetU32le(f, 0x12), h = GetU32le(f, 0x16);
        const auto b = GetU16le(f, 0x1c);
        const auto c = GetU32le(f, 0x1e), s = GetU32le(f, 0x22);
        if (!w || !h || !b || !c || !s)
            return PictureFault::Cut;
        // Stored as signed: a negative height runs top down.
        width = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(*w))));
        height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(*h))));
        topDown = static_cast<std::int32_t>(*h) < 0;
        bits = *b;
        compression = *c;
        stored = *s;
    }
    // Uncompressed (0) and with bit fields (3, 6): whole rows of 32-bit units; compressed, the
    // size it gives.
    const bool rows = compression == 0 || compression == 3 || compression == 6;
    const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (rows && rowBytes != 0 && height > f.size() / rowBytes)
        return PictureFault::Cut;
    const std::uint64_t pixels = rows ? rowBytes * height : stored;
    if (*offset + pixels > f.size())
        return PictureFault::Cut;
    // Compression 1 codes 8-bit pixels, 2 4-bit ones (Qt reads no other pairing). Coded rows
    // run bottom up only: a top-down picture is never run-length coded.
    if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        if (topDown)
            return PictureFault::NoPicture;
        return RleFault(f, *offset, *offset + pixels, width, height, compression == 2);
    }
    return PictureFault::None;
}

// A GIF file's blocks, walked to their trailer: a file that ends before it was cut.
bool GifWhole(std::span<const std::uint8_t> f)
{
    // 0x00 "GIF87a"/"GIF89a", 0x06 the screen: u16 width, u16 height, u8 flags (0x80: a colour
    // table of 3 << ((flags & 7) + 1) bytes follows), u8 background, u8 aspect.
    std::size_t at = 13;
    const auto flags = GetU8(f, 10);
    if (!flags)
        return false;
    if (*flags & 0x80)
        at += std::size_t(3) << ((*flags & 7) + 1);
    // Data sub-blocks: a length byte, that many bytes; a zero length ends them.
    const auto subBlocks = [&] {
        for (;;) {
            const auto n = GetU8(f, at);
            if (!n)
                return false;
            at += 1 + *n;
            if (*n == 0)
                return at <= f.size();
        }
    };
    bool image = false;
    for (;;) {
        const auto kind = GetU8(f, at++);
        if (!kind)
            return false;
        if (*kind == 0x3b) // the trailer
            return true;
        if (*kind == 0x21) { // an extension: its label, then sub-blocks
            ++at;
            if (!subBlocks())
                return false;
        } else if (*kind == 0x2c) { // an image: 9 bytes (flags last), a colour table, a code size
            const auto imageFlags = GetU8(f, at + 8);
            if (!imageFlags)
                return false;
            at += 9;
            if (*imageFlags & 0x80)
                at += std::size_t(3) << ((*imageFlags & 7) + 1);
            ++at;
            if (!subBlocks())
                return false;
            image = true;
        } else {
            // Not a block: what follows is no part of the picture, which Qt's reader leaves.
            return image;
        }
    }
}

// An XBM file's bits: a value for every byte (or 16-bit word) of every row of the width and
// height Qt read from it.
bool XbmWhole(std::span<const std::uint8_t> f, const QImage& image)
{
    const std::string_view text(reinterpret_cast<const char*>(f.data()), f.size());
    const std::size_t open = text.find('{');
    if (open == std::string_view::npos)
        return false;
    const bool words = text.substr(0, open).find("short") != std::string_view::npos;
    const std::uint64_t perRow =
        words ? (std::uint64_t(image.width()) + 15) / 16 : (std::uint64_t(image.width()) + 7) / 8;
    const std::uint64_t needed = perRow * std::uint64_t(image.height());
    std::uint64_t values = 0;
    for (std::size_t at = open; at + 1 < text.size() && text[at] != '}'; ++at)
        if (text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
            ++values;
    return values >= needed;
}

// A picture of palette indexes whose every pixel names a colour of its palette: Qt reads an
// index past it and draws it black, a colour the file never gave.
bool IndexesInPalette(const QImage& image)
{
    const int colours = image.colorCount();
    if (colours == 0 || colours >= 256)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        if (image.format() == QImage::Format_Indexed8) {
            const uchar* row = image.constScanLine(y);
            if (std::any_of(row, row + image.width(), [colours](uchar i) { return i >= colours; }))
                return false;
            continue;
        }
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelIndex(x, y) >= colours)
                return false;
    }
    return true;
}

} // namespace

bool DecodePicture(std::span<const std::uint8_t> bytes, QImage& image, PictureFault* fault)
{
    PictureFault why = PictureFault::None;
    QImage decoded;
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format == "jpeg" || format == "jpg") {
        why = JpegImage(bytes, decoded);
    } else if (!reader.read(&decoded) || decoded.isNull()) {
        why = PictureFault::NoPicture;
    } else if (format == "bmp") {
        why = BmpFault(bytes);
    } else if ((format == "gif" && !GifWhole(bytes)) || (format == "xbm" && !XbmWhole(bytes, decoded))) {
        why = PictureFault::Cut;
    }
    if (why == PictureFault::None && !decoded.isNull() && !IndexesInPalette(decoded))
        why = PictureFault::NoPicture;
    if (fault)
        *fault = why;
    if (why != PictureFault::None)
        return false;
    image = decoded;
    return true;
}

bool ReadPictureFile(const std::string& path, QImage& image, PictureError* error)
{
    PictureError e;
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(path, kMaxPictureFileBytes, bytes, &e.File))
        e.Fault = PictureFault::File;
    else
        DecodePicture(bytes, image, &e.Fault);
    if (error)
        *error = e;
    return e.Fault == PictureFault::None;
}

} // namespace kes
