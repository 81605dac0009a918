// The part of loading a picture that needs no OpenGL: read from the archive,
// decoded, checked and recoloured into the images its textures receive.
// It runs inline, or ahead on worker threads while the main thread uploads
// the textures of earlier pictures in their order. Either way the images
// and the errors are the same.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

enum PictureKind : int32_t {
    PICTURE_SINGLE = 0,  // one texture of the whole picture
    PICTURE_STRIP = 1,   // square frames side by side, a texture each
    PICTURE_SHEET = 2,   // 64 x 64 tiles, a texture each where the mask has one
};

struct PictureRequest {
    const char* name;
    int32_t kind;
    int32_t mode;        // colour-conversion mode
    int32_t frameSize;   // strips
    int32_t frameCount;  // strips
    const uint8_t* tileMask;  // sheets: row x 13 + column
    int32_t rows;             // sheets
};

// Pixel bytes from the C heap: the decoder's own buffer is handed on as it
// is, and cut pictures are filled into one that is never cleared first.
struct FreePixels {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
};

struct PreparedPicture {
    char error[32];  // the data error to report when the picture's turn comes; "" when none
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;  // 24 (uploaded as it is) or 32
    // Single: the picture. Strip: the frames one after the other. Sheet:
    // the tiles present, column by column, each column top down.
    std::unique_ptr<uint8_t, FreePixels> pixels;
    size_t pixelBytes = 0;
};

void PreparePicture(const PictureRequest& request, PreparedPicture* out);

// Worker threads that prepare ahead: 0 one per core but the caller's, -1
// none (every picture is prepared in its turn).
extern int32_t PictureDecodeThreads;

// Starts preparing these pictures on worker threads, a few ahead of the
// ones taken, or up to `ahead` ahead when that is given. `threads` is the
// number of workers when PictureDecodeThreads leaves it open (0 there).
void PreparePicturesAhead(const PictureRequest* requests, int count, int ahead = 0, int threads = 0);
// The prepared picture for the request: from the workers (the loading screen
// kept alive while it waits) or, when it was not asked for ahead, prepared
// now.
void TakePreparedPicture(const PictureRequest& request, PreparedPicture* out);
// Stops the workers and drops what was not taken.
void StopPreparingAhead();
bool PicturesPreparingAhead();
