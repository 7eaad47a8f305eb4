#pragma once
// Picture files, read whole and decoded, or refused. Every picture the program reads (the
// pictures of panel objects, the splash) comes through here, so that they are taken alike: a
// file that reads only in part is refused like one that does not read. Qt's readers fill in what
// a cut BMP, GIF or XBM file lacks and libjpeg what a cut JPEG lacks, so those files are measured
// against what their own headers declare (BMP, GIF, XBM) or decoded here with libjpeg, whose
// warning of a premature end refuses them (JPEG); Qt's other readers report a short read. A
// picture whose pixels Qt would have to make up, or would drop, is damaged and refused as well:
// run-length coded BMP pixels that leave their row or the picture or go on past its last row, a
// top-down BMP picture run-length coded, a palette index past the palette.
#include "platform/fileio.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kes {

// A picture for a panel of a few hundred pixels a side; an uncompressed 4096 x 4096 one in full
// colour still fits.
inline constexpr std::size_t kMaxPictureFileBytes = 64u << 20;
// A JPEG picture claiming more pixels a side is refused before it decodes: libjpeg takes memory
// for its whole claim when it starts (a progressive one for every coefficient), and no picture
// for a panel comes near it.
inline constexpr int kMaxJpegSide = 4096;

// Why a picture file was not taken.
enum class PictureFault : std::uint8_t {
    None,
    File,      // the file did not read: File says why
    NoPicture, // no picture of a format this program reads, or one damaged past decoding
    Cut,       // it ends before the picture it declares does
    TooLarge,  // a JPEG picture of more than kMaxJpegSide pixels a side
};
struct PictureError {
    PictureFault Fault = PictureFault::None;
    FileError File;
};

// The picture of a file (any format Qt reads, JPEG through libjpeg); false with *error set (when
// given) when it was not taken, the image then untouched.
bool ReadPictureFile(const std::string& path, QImage& image, PictureError* error = nullptr);
// The same of the file's bytes.
bool DecodePicture(std::span<const std::uint8_t> bytes, QImage& image, PictureFault* fault = nullptr);

} // namespace kes
