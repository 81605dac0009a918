/*
 * Decodes a TGA entry from the archive into a top-down pixel buffer in red, green, blue order,
 * plus a 256-entry RGB palette for colour-mapped pictures. LoadTgaImage reads the whole entry into
 * fileImage. DecodeTgaFileImage then parses the header, checks that the bit depth suits the type,
 * copies or run-length decodes the pixels, swaps blue and red, and flips bottom-up rows. It frees
 * the file image only on success; after a failure every buffer stays in the record until
 * FreeTgaImage, which each LoadTgaImage calls first.
 */
#include "framework/tga.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/archive.h"
#include "framework/loading_progress.h"

namespace {

constexpr uint32_t kHeaderSize = 18;
constexpr uint32_t kPaletteSize = 768;
// One run packet of 1 + b bytes yields at most 128 pixels of b bytes.
constexpr uint64_t kMaxRleExpansion = 128;

uint16_t ReadLe16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Pixels follow the 18-byte header, then an ID field of fileImage[0] bytes, then the 768-byte
// colour map when there is one. For example, ID length 5 with a map gives 18 + 5 + 768 = 791.
uint32_t PixelDataStart(const TgaImage* image) {
    uint32_t start = kHeaderSize + image->fileImage[0];
    if (image->fileImage[1] == 1) start += kPaletteSize;
    return start;
}

void FreeBuffer(uint8_t*& buffer) {
    free(buffer);
    buffer = nullptr;
}

}  // namespace

int ParseTgaHeader(TgaImage* image) {
    if (!image->fileImage) return kTgaNoData;
    if (image->fileSize < kHeaderSize) return kTgaBadSize;
    const uint8_t* h = image->fileImage;
    uint8_t colourMapType = h[1];
    if (colourMapType > 1 || int8_t(h[2]) > 11) return kTgaUnsupported;
    // Only a map that starts at entry 0 and holds 256 entries of 24 bits is accepted, so
    // kPaletteSize always matches it.
    if (colourMapType == 1 && (ReadLe16(h + 3) != 0 || ReadLe16(h + 5) != 256 || h[7] != 24))
        return kTgaUnsupported;
    image->imageType = h[2];
    image->width = int16_t(ReadLe16(h + 12) - ReadLe16(h + 8));
    image->height = int16_t(ReadLe16(h + 14) - ReadLe16(h + 10));
    if (image->width < 1 || image->height < 1) return kTgaBadSize;
    image->bitsPerPixel = h[16];
    if (h[17] > 32) return kTgaUnsupported;
    // Up to 255 bits per pixel on a 32767 x 32767 picture overflows 32 bits.
    int64_t count = int64_t(image->bitsPerPixel / 8) * image->height * image->width;
    // The byte count truncates bits / 8, so 24 bits gives 3 bytes per pixel.
    if (count > INT32_MAX) return kTgaBadSize;
    image->pixelByteCount = int32_t(count);
    return kTgaOk;
}

int CopyTgaPixels(TgaImage* image) {
    image->pixels = static_cast<uint8_t*>(malloc(size_t(image->pixelByteCount)));
    if (!image->pixels) return kTgaNoMemory;
    memcpy(image->pixels, image->fileImage + PixelDataStart(image), size_t(image->pixelByteCount));
    return kTgaOk;
}

int DecodeTgaRle(TgaImage* image) {
    const uint32_t b = uint32_t(image->bitsPerPixel / 8);
    const uint64_t total = uint64_t(image->pixelByteCount);
    uint32_t in = PixelDataStart(image);
    const uint32_t end = image->fileSize;
    // Even if every input byte expanded 128 times, the remaining data must still be able to fill
    // the picture. For example, 100 bytes can yield at most 12800 bytes.
    if (in > end || total > (end - in) * kMaxRleExpansion) return kTgaBadSize;
    image->pixels = static_cast<uint8_t*>(malloc(size_t(total)));
    if (!image->pixels) return kTgaNoMemory;
    uint8_t* out = image->pixels;
    uint64_t done = 0;
    while (done < total) {
        if (in >= end) return kTgaBadSize;
        uint32_t header = image->fileImage[in++];
        // A set high bit marks a run of (low 7 bits + 1) copies of one pixel, so 0x80 gives 1 and
        // 0xFF gives 128. A clear high bit marks header + 1 literal pixels.
        uint64_t count = (header & 0x80) ? header - 127 : header + 1;
        // A packet running past the picture is cut at its end.
        uint64_t room = (total - done) / b;
        if (count > room) count = room;
        if (header & 0x80) {
            // A run stores its pixel only once, so the input advances by b bytes however many
            // copies are written.
            if (end - in < b) return kTgaBadSize;
            for (uint64_t i = 0; i < count; ++i, done += b)
                memcpy(out + done, image->fileImage + in, b);
            in += b;
        } else {
            uint64_t bytes = count * b;
            if (end - in < bytes) return kTgaBadSize;
            memcpy(out + done, image->fileImage + in, size_t(bytes));
            in += uint32_t(bytes);
            done += bytes;
        }
    }
    return kTgaOk;
}

int LoadTgaPalette(TgaImage* image) {
    // The file stores the map in blue, green, red order; swapping the outer bytes of each triple
    // makes it red, green, blue.
    image->palette = static_cast<uint8_t*>(malloc(kPaletteSize));
    if (!image->palette) return kTgaNoMemory;
    memcpy(image->palette, image->fileImage + kHeaderSize + image->fileImage[0], kPaletteSize);
    for (uint32_t i = 0; i < kPaletteSize; i += 3) {
        uint8_t t = image->palette[i];
        image->palette[i] = image->palette[i + 2];
        image->palette[i + 2] = t;
    }
    return kTgaOk;
}

void SwapTgaRedBlue(TgaImage* image) {
    const int step = image->bitsPerPixel / 8;
    // The step is 3 or 4 bytes, and a fourth (alpha) byte is left in place.
    for (int32_t i = 0; i + 2 < image->pixelByteCount; i += step) {
        uint8_t t = image->pixels[i];
        image->pixels[i] = image->pixels[i + 2];
        image->pixels[i + 2] = t;
    }
}

void FlipTgaImage(TgaImage* image) {
    // Rows are swapped from both ends inward, so the middle row of an odd height stays put. With
    // height 3, rows 0 and 2 trade places.
    const size_t rowSize = size_t(image->bitsPerPixel / 8) * size_t(image->width);
    uint8_t* top = image->pixels;
    uint8_t* bottom = image->pixels + rowSize * size_t(image->height - 1);
    while (top < bottom) {
        std::swap_ranges(top, top + rowSize, bottom);
        top += rowSize;
        bottom -= rowSize;
        PumpLoading(false);
    }
}

// FreeBuffer nulls each pointer, so calling this again frees nothing twice.
void FreeTgaImage(TgaImage* image) {
    FreeBuffer(image->pixels);
    FreeBuffer(image->palette);
    FreeBuffer(image->fileImage);
    image->fileSize = 0;
}

int DecodeTgaFileImage(TgaImage* image) {
    PumpLoading(false);
    int result = ParseTgaHeader(image);
    if (result != kTgaOk) return result;

    // The bits per pixel must suit the image type before any pixel is read.
    const uint8_t type = image->imageType;
    // Types 1 and 2 are uncompressed; 9 and 10 are their run-length forms.
    const bool colourMapped = type == 1 || type == 9;
    const bool trueColour = type == 2 || type == 10;
    if (!colourMapped && !trueColour) return kTgaUnsupported;
    const int bits = image->bitsPerPixel;
    if ((colourMapped && bits != 8) || (trueColour && bits != 24 && bits != 32))
        return kTgaUnsupported;

    const uint8_t colourMapType = image->fileImage[1];
    const uint64_t idLength = image->fileImage[0];
    const uint64_t size = image->fileSize;
    const uint64_t pixels = uint64_t(image->pixelByteCount);
    switch (type) {
        case 1:
            if (pixels + idLength + kHeaderSize + kPaletteSize > size || colourMapType != 1)
                return kTgaBadSize;
            result = CopyTgaPixels(image);
            if (result == kTgaOk) result = LoadTgaPalette(image);
            break;
        case 2:
            if (pixels + idLength + kHeaderSize > size || colourMapType != 0) return kTgaBadSize;
            result = CopyTgaPixels(image);
            if (result == kTgaOk) SwapTgaRedBlue(image);
            break;
        case 9:
            // For run-length types only the header and map are checked here; DecodeTgaRle checks
            // each packet against the data that is left.
            if (colourMapType != 1 || idLength + kHeaderSize + kPaletteSize > size)
                return kTgaBadSize;
            result = DecodeTgaRle(image);
            if (result == kTgaOk) result = LoadTgaPalette(image);
            break;
        default:  // 10
            if (colourMapType != 0 || idLength + kHeaderSize > size) return kTgaBadSize;
            result = DecodeTgaRle(image);
            if (result == kTgaOk) SwapTgaRedBlue(image);
            break;
    }
    if (result != kTgaOk) return result;

    PumpLoading(false);
    // Bit 5 of the descriptor byte means the rows are already top-down. This byte is read before
    // fileImage is freed.
    if (!(image->fileImage[17] & 0x20)) FlipTgaImage(image);
    FreeBuffer(image->fileImage);
    image->fileSize = 0;
    return kTgaOk;
}

int LoadTgaImage(const char* name, TgaImage* image) {
    FreeTgaImage(image);
    // An empty entry counts as missing, and the buffer ReadArchiveEntry returns becomes the
    // record's fileImage.
    if (ArchiveEntrySize(name) == 0) return kTgaMissing;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (!ReadArchiveEntry(name, &data, &size)) return kTgaMissing;
    image->fileImage = data;
    image->fileSize = size;
    return DecodeTgaFileImage(image);
}
