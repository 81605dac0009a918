// TGA pictures from the data archive: uncompressed and run-length-encoded,
// colour-mapped (8-bit indexes into a 24-bit map) or true colour (24/32 bit).
// Decoded pictures are top-down with red, green, blue byte order.
#pragma once

#include <cstdint>

// Result codes of a decode.
enum TgaResult {
    kTgaMissing = 0,  // entry missing or unreadable
    kTgaOk = 1,
    kTgaNoData = 2,
    kTgaNoMemory = 4,
    kTgaBadSize = 8,  // bad size or truncated data
    kTgaUnsupported = 64,
};

struct TgaImage {
    int16_t width;
    int16_t height;
    int16_t bitsPerPixel;
    int32_t pixelByteCount;  // (bits per pixel / 8) x height x width
    uint8_t imageType;
    uint8_t* pixels;
    uint8_t* palette;    // 256 x RGB, colour-mapped pictures only
    uint8_t* fileImage;  // the whole entry while decoding
    uint32_t fileSize;   // bytes in fileImage
};

int LoadTgaImage(const char* name, TgaImage* image);
// Steps 3 to 5 of a load on a file image already in the record (the record
// takes ownership of it). Returns a result code.
int DecodeTgaFileImage(TgaImage* image);

int ParseTgaHeader(TgaImage* image);
int CopyTgaPixels(TgaImage* image);
int DecodeTgaRle(TgaImage* image);
int LoadTgaPalette(TgaImage* image);
void SwapTgaRedBlue(TgaImage* image);
void FlipTgaImage(TgaImage* image);
void FreeTgaImage(TgaImage* image);
