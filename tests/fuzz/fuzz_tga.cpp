// Fuzz target: any bytes decoded as a TGA picture.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TgaImage image{};
    // An exact-size copy, so a read past its end is caught by the sanitizer.
    image.fileImage = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) memcpy(image.fileImage, data, size);
    image.fileSize = uint32_t(size);
    if (DecodeTgaFileImage(&image) == kTgaOk) {
        // The volatile sum keeps the reads, so each pixel byte the decoder reports is actually
        // touched.
        volatile uint8_t sum = 0;
        for (int32_t k = 0; k < image.pixelByteCount; ++k) sum = uint8_t(sum + image.pixels[k]);
        if (image.palette)
            for (int k = 0; k < 768; ++k) sum = uint8_t(sum + image.palette[k]);
    }
    // Called whatever the decode returned.
    FreeTgaImage(&image);
    return 0;
}

// Seeds: a small picture of each supported type.
extern "C" size_t LLVMFuzzerSeedInput(size_t index, uint8_t* out, size_t max) {
    // Types 1 and 9 use a colour map, 2 and 10 hold true colour, and 9 and 10 are run-length
    // encoded.
    static const uint8_t types[] = {1, 2, 9, 10};
    if (index >= sizeof types) return 0;
    uint8_t type = types[index];
    bool mapped = type == 1 || type == 9;
    // An 18-byte header. Mapped pictures have a colour map of 256 entries (low byte 0, high byte
    // 1) at 24 bits. The picture is 4 x 3 at 8 or 32 bits a pixel. Odd indexes, types 2 and 10,
    // set descriptor bit 0x20 for a top-left origin.
    std::vector<uint8_t> file = {0,
                                 uint8_t(mapped ? 1 : 0),
                                 type,
                                 0,
                                 0,
                                 uint8_t(mapped ? 0 : 0),
                                 uint8_t(mapped ? 1 : 0),
                                 uint8_t(mapped ? 24 : 0),
                                 0,
                                 0,
                                 0,
                                 0,
                                 4,
                                 0,
                                 3,
                                 0,
                                 uint8_t(mapped ? 8 : 32),
                                 uint8_t(index & 1 ? 0x20 : 0)};
    if (mapped)
        for (int i = 0; i < 768; ++i) file.push_back(uint8_t(i));
    int pixelBytes = mapped ? 1 : 4;
    if (type == 9 || type == 10) {
        for (int row = 0; row < 3; ++row) {
            // Each row is a run packet 0x81 repeating one pixel twice, then a raw packet 0x01 of
            // two pixels, giving the 4 pixels a row needs.
            file.push_back(0x81);
            for (int b = 0; b < pixelBytes; ++b) file.push_back(uint8_t(row * 40 + b));
            file.push_back(0x01);
            for (int b = 0; b < 2 * pixelBytes; ++b) file.push_back(uint8_t(b * 9));
        }
    } else {
        // Twelve uncompressed pixels fill 4 x 3.
        for (int i = 0; i < 12 * pixelBytes; ++i) file.push_back(uint8_t(i * 7));
    }
    if (file.size() > max) return 0;
    memcpy(out, file.data(), file.size());
    return file.size();
}
