// The texture cache and the loading of every picture group.
#include "framework/textures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/archive.h"
#include "framework/canvas_projection.h"
#include "framework/clock.h"
#include "framework/loading_progress.h"
#include "framework/picture_preparation.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/shell.h"
#include "framework/texture_tables.h"
#include "framework/tga.h"
#include "framework/window.h"
#include "game/game_state.h"
#include "platform/qgl.h"
#include "platform/sys.h"
#include "render/colour.h"
#include "render/primitives.h"

// Each slot has one OpenGL name from CreateTextureNames. A strip's frames are bound to consecutive
// names from its first name.
GLuint TextureNames[kTextureSlotCount];
// For a strip, only the first slot's record carries name, frames, filter and complete. The other
// frame slots only get uploaded set.
TextureSlotRecord TextureSlots[kTextureSlotCount];
// Indexed like FrontEndPictures, and filled by LoadTextureSheet.
AnimationTextureSet AnimationTextureSets[kAnimationTextureSetCount];
// Set at the end of LoadAllTextures.
uint8_t TexturesReady;
uint8_t TexturesTouched;
uint8_t TextureReloadPending;
// Set by CreateTextureNames and cleared by DeleteTextureNames. It keeps name generation to one
// call per context.
uint8_t TextureNamesCreated;

namespace {

// Group flags: set once a group is loaded, cleared to load it again.
uint8_t firstFontLoaded;  // once per process
uint8_t baseGroupLoaded;
uint8_t lateGroupLoaded;
// Index g matches UnlockTextureGroups[g].
uint8_t unlockGroupLoaded[kUnlockTextureGroupCount];
// Set by LoadFrontEndTextures, whether it runs inside a full load or on its own.
uint8_t frontEndGroupLoaded;

// ShowFatalError does not return, so callers need no path after a data error. The code passed is
// the preparation's error text.
[[noreturn]] void DataError(const char* code) { ShowFatalError(FatalDataMessage, code); }

// Only modes 1, 2, 8 and 9 record the contrast setting. A mode-0 picture always records 0, so
// changing GameSettings.contrastMode makes CacheHit miss only for those four modes.
int32_t ContrastFor(int32_t mode) {
    return (mode == 1 || mode == 2 || mode == 8 || mode == 9) ? GameSettings.contrastMode : 0;
}

// A hit needs the slot both loaded and complete, so a load that stopped after RewriteSlot misses.
// The strlen test rejects names too long for s.name: their truncated prefix would otherwise
// compare equal under strncmp.
bool CacheHit(int32_t slot, const char* name, int32_t filter, int32_t mode, int32_t frames, int32_t size) {
    const TextureSlotRecord& s = TextureSlots[slot];
    return s.loaded && s.complete && s.colorScheme == GameSettings.colorScheme && s.contrast == ContrastFor(mode) &&
           s.filter == filter && s.mode == mode && s.frameCount == frames && s.frameSize == size &&
           std::strncmp(s.name, name, sizeof s.name) == 0 && std::strlen(name) < sizeof s.name;
}

// The request is recorded before decoding, with complete 0. The caller sets complete only after
// the upload.
void RewriteSlot(int32_t slot, const char* name, int32_t filter, int32_t mode, int32_t frames, int32_t size) {
    TextureSlotRecord& s = TextureSlots[slot];
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.loaded = 1;
    s.complete = 0;
    s.frameCount = frames;
    s.frameSize = size;
    s.filter = filter;
    s.mode = mode;
    s.contrast = ContrastFor(mode);
    s.colorScheme = GameSettings.colorScheme;
}

// Applies to whichever texture is bound, so it must follow the bind. Auto becomes GL_NEAREST when
// the canvas is scaled by a non-integral factor and GL_LINEAR otherwise. Both axes repeat.
void SetFilterAndWrap(int32_t filter) {
    if (filter == kTextureFilterAuto) filter = CanvasScaledNonIntegral() ? GL_NEAREST : GL_LINEAR;
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Uploads level 0 only, with no mipmaps, as 8-bit RGBA rows without padding.
void UploadRgba(int32_t width, int32_t height, const uint8_t* pixels) {
    qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

// The count must be at least 1 and the range must end inside the table. For example, first 290
// with count 2 needs kTextureSlotCount of at least 292.
bool SlotRangeValid(int32_t first, int32_t count) {
    return first >= 0 && count >= 1 && first + count <= kTextureSlotCount;
}

// These builders give the requests queued ahead and the ones taken at load time the same fields
// for the same picture.
PictureRequest SingleRequest(const char* name, int32_t mode) { return {name, PICTURE_SINGLE, mode, 0, 0, nullptr, 0}; }

PictureRequest StripRequest(const char* name, int32_t mode, int32_t frameSize, int32_t frameCount) {
    return {name, PICTURE_STRIP, mode, frameSize, frameCount, nullptr, 0};
}

PictureRequest SheetRequest(const char* name, int32_t mode, const uint8_t* tileMask, int32_t rows) {
    return {name, PICTURE_SHEET, mode, 0, 0, tileMask, rows};
}

// Uses the same CacheHit test as LoadTextureCached and LoadTextureStrip, with frames and size 0
// for a single picture. A picture the cache already holds is therefore not queued.
void AddPictureRequest(const TexturePicture& p, std::vector<PictureRequest>* requests) {
    if (p.frameCount == 0) {
        if (!CacheHit(p.firstSlot, p.name, p.filter, p.mode, 0, 0)) requests->push_back(SingleRequest(p.name, p.mode));
    } else if (!CacheHit(p.firstSlot, p.name, p.filter, p.mode, p.frameCount, p.frameSize)) {
        requests->push_back(StripRequest(p.name, p.mode, p.frameSize, p.frameCount));
    }
}

// The pictures of a group that its load will decode, in load order.
void AddGroupRequests(const TextureGroup& group, bool skipComplete, std::vector<PictureRequest>* requests) {
    // The skip rules match LoadGroup step for step. If either loop changes, the other must change
    // with it, or the queued requests stop matching the loads.
    for (int i = 0; i < group.count; i++) {
        const TexturePicture& p = group.pictures[i];
        if (p.onlyWhileLocked >= 0 && IsUnlocked(p.onlyWhileLocked)) continue;
        // Skips a slot filled earlier in the same load, for example by another group that lists
        // the same picture.
        if (skipComplete && TextureSlots[p.firstSlot].complete) continue;
        AddPictureRequest(p, requests);
    }
}

// All seven sheets are always queued, because LoadTextureSheet makes no cache test.
void AddFrontEndRequests(std::vector<PictureRequest>* requests) {
    for (const FrontEndPicture& f : FrontEndPictures)
        requests->push_back(SheetRequest(f.name, f.mode, f.tileMask, kFrontEndTileRows));
}

// For a strip, firstSlot serves as both the first texture name and the first slot record.
void LoadPicture(const TexturePicture& p) {
    if (p.frameCount == 0)
        LoadTextureCached(p.name, TextureNames[p.firstSlot], p.filter, p.mode, p.firstSlot);
    else
        LoadTextureStrip(p.frameSize, p.name, p.firstSlot, p.frameCount, p.filter, p.mode, p.firstSlot);
}

void LoadGroup(const TextureGroup& group, bool skipComplete) {
    for (int i = 0; i < group.count; i++) {
        const TexturePicture& p = group.pictures[i];
        if (p.onlyWhileLocked >= 0 && IsUnlocked(p.onlyWhileLocked)) continue;
        if (skipComplete && TextureSlots[p.firstSlot].complete) continue;
        LoadPicture(p);
    }
}

}  // namespace

// An out-of-range slot or a cache hit returns true without work. Otherwise the slot is recorded,
// the picture is taken from preparation (a data error is fatal), bound to textureName and
// uploaded. Complete and uploaded are set last, and 2 loading steps are reported, matching
// TextureStepsToLoad.
bool LoadTextureCached(const char* name, GLuint textureName, int32_t filter, int32_t mode, int32_t slot) {
    if (!SlotRangeValid(slot, 1)) return true;
    if (CacheHit(slot, name, filter, mode, 0, 0)) return true;
    RewriteSlot(slot, name, filter, mode, 0, 0);

    PreparedPicture p;
    TakePreparedPicture(SingleRequest(name, mode), &p);
    if (p.error[0]) DataError(p.error);
    PumpLoading(false);
    qglBindTexture(GL_TEXTURE_2D, textureName);
    // Rows of 24-bit data are 3 bytes per pixel and may not be multiples of 4. For example, width
    // 65 gives 195-byte rows, hence alignment 1.
    if (p.bitsPerPixel == 24) {
        qglPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        qglTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, p.width, p.height, 0, GL_RGB, GL_UNSIGNED_BYTE, p.pixels.get());
    } else {
        UploadRgba(p.width, p.height, p.pixels.get());
    }
    SetFilterAndWrap(filter);
    TextureSlots[slot].complete = 1;
    TextureSlots[slot].uploaded = 1;
    ReportLoadingSteps(2);
    return true;
}

// Names come from TextureNames[firstName + i] and records from firstSlot, so both ranges are
// checked. A frame size below 1 is ignored.
bool LoadTextureStrip(int32_t frameSize, const char* name, int32_t firstName, int32_t frameCount, int32_t filter,
                      int32_t mode, int32_t firstSlot) {
    if (!SlotRangeValid(firstSlot, frameCount) || !SlotRangeValid(firstName, frameCount) || frameSize < 1)
        return true;
    if (CacheHit(firstSlot, name, filter, mode, frameCount, frameSize)) return true;
    RewriteSlot(firstSlot, name, filter, mode, frameCount, frameSize);

    PreparedPicture p;
    TakePreparedPicture(StripRequest(name, mode, frameSize, frameCount), &p);
    if (p.error[0]) DataError(p.error);
    // Frames lie one after another in the pixel buffer. At frameSize 128 each frame is 65536
    // bytes, so frame 3 starts at byte 196608.
    const size_t frameBytes = static_cast<size_t>(frameSize) * frameSize * 4;
    for (int32_t i = 0; i < frameCount; i++) {
        PumpLoading(false);
        qglBindTexture(GL_TEXTURE_2D, TextureNames[firstName + i]);
        UploadRgba(frameSize, frameSize, p.pixels.get() + frameBytes * static_cast<size_t>(i));
        SetFilterAndWrap(filter);
        TextureSlots[firstSlot + i].uploaded = 1;
    }
    // Only the first slot is marked complete, since CacheHit and skipComplete look only at
    // firstSlot.
    TextureSlots[firstSlot].complete = 1;
    ReportLoadingSteps(2);
    return true;
}

// Rows outside 1 to 10 become 10. Names are generated only while the set is not loaded, so later
// reloads reuse them.
bool LoadTextureSheet(const char* name, AnimationTextureSet* set, const uint8_t* tileMask, int32_t rows,
                      int32_t mode) {
    if (rows < 1 || rows > kFrontEndTileRows) rows = kFrontEndTileRows;
    if (!set->loaded) qglGenTextures(kTiledPictureNames, set->names);
    PreparedPicture p;
    TakePreparedPicture(SheetRequest(name, mode, tileMask, rows), &p);
    if (p.error[0]) DataError(p.error);

    const size_t tileBytes = static_cast<size_t>(kTileSize) * kTileSize * 4;
    size_t at = 0;
    // Tiles arrive column by column, and at advances only for masked-in tiles. The mask index is r
    // x 13 + c, but the name index is c x 10 + r. For example, column 2 row 3 reads mask[41] and
    // binds names[23].
    for (int32_t c = 0; c < kTileColumns; c++) {
        PumpLoading(false);
        for (int32_t r = 0; r < rows; r++) {
            if (!tileMask[r * kTileColumns + c]) continue;
            qglBindTexture(GL_TEXTURE_2D, set->names[c * 10 + r]);
            UploadRgba(kTileSize, kTileSize, p.pixels.get() + at);
            at += tileBytes;
            // Tiled pictures always use linear filtering, whatever their mode.
            SetFilterAndWrap(GL_LINEAR);
        }
    }
    set->columns = kTileColumns;
    set->rows = rows;
    set->tileMask = tileMask;
    set->loaded = 1;
    ReportLoadingSteps(2);
    return true;
}

// force reloads the sheets even when already loaded.
void LoadFrontEndTextures(bool force) {
    if (frontEndGroupLoaded && !force) return;
    // Inside a full load the sheets are on their way already.
    bool own = !PicturesPreparingAhead();
    // When preparation is already running, as inside LoadAllTextures, it is neither restarted nor
    // stopped here. That stays with the caller.
    if (own) {
        std::vector<PictureRequest> ahead;
        AddFrontEndRequests(&ahead);
        PreparePicturesAhead(ahead.data(), int(ahead.size()));
    }
    for (int i = 0; i < kFrontEndPictureCount; i++) {
        const FrontEndPicture& f = FrontEndPictures[i];
        LoadTextureSheet(f.name, &AnimationTextureSets[i], f.tileMask, kFrontEndTileRows, f.mode);
    }
    if (own) StopPreparingAhead();
    frontEndGroupLoaded = 1;
}

namespace {

// Everything the next full load decodes, in its order.
void CollectTexturesAhead(std::vector<PictureRequest>* ahead) {
    // Follows LoadAllTextures in order and conditions. The font sheet is always queued because it
    // is always loaded.
    if (!firstFontLoaded) AddPictureRequest(FirstFontPicture, ahead);
    if (!baseGroupLoaded) AddGroupRequests(BaseTextureGroup, false, ahead);
    if (!lateGroupLoaded) AddGroupRequests(LateTextureGroup, false, ahead);
    for (int g = 0; g < kUnlockTextureGroupCount; g++) {
        const TextureGroup& group = UnlockTextureGroups[g];
        if (!unlockGroupLoaded[g] && IsUnlocked(group.unlockMarker)) AddGroupRequests(group, true, ahead);
    }
    AddPictureRequest(FontSheetPicture, ahead);
    if (!frontEndGroupLoaded) AddFrontEndRequests(ahead);
}

// Starts the workers on the next full load, unless they are on it already.
void StartPreparingAhead(bool wholeLoad, int threads) {
    // An ongoing preparation is left as it is.
    if (PicturesPreparingAhead()) return;
    std::vector<PictureRequest> ahead;
    CollectTexturesAhead(&ahead);
    PreparePicturesAhead(ahead.data(), int(ahead.size()), wholeLoad ? int(ahead.size()) : 0, threads);
}

}  // namespace

void PrepareTexturesAhead() { StartPreparingAhead(false, 0); }

void PrepareStartupTexturesAhead(int threads) { StartPreparingAhead(true, threads); }

// Loads in a fixed order: first font, base, late, unlocked groups in table order, font sheet, then
// front-end sheets. Each flag is set after its load, so a later call loads only groups whose flags
// were cleared or whose markers have since unlocked.
void LoadAllTextures() {
    // Decoded and recoloured ahead on every core; uploaded here in order.
    PrepareTexturesAhead();
    if (!firstFontLoaded) {
        LoadPicture(FirstFontPicture);
        firstFontLoaded = 1;
    }
    if (!baseGroupLoaded) {
        LoadGroup(BaseTextureGroup, false);
        baseGroupLoaded = 1;
    }
    if (!lateGroupLoaded) {
        LoadGroup(LateTextureGroup, false);
        lateGroupLoaded = 1;
    }
    for (int g = 0; g < kUnlockTextureGroupCount; g++) {
        const TextureGroup& group = UnlockTextureGroups[g];
        if (unlockGroupLoaded[g] || !IsUnlocked(group.unlockMarker)) continue;
        LoadGroup(group, true);
        unlockGroupLoaded[g] = 1;
    }
    LoadPicture(FontSheetPicture);
    ShowLastLoadingFrame();
    LoadFrontEndTextures(false);
    // Stops the preparation started above. LoadFrontEndTextures saw it running and left it alone.
    StopPreparingAhead();
    TexturesReady = 1;
}

// planned mirrors the complete flags a real load would set. If a Mall group and the marker 15
// group both load with nothing cached, slot 155 counts 2 steps once, not 4.
int32_t TextureStepsToLoad() {
    // The loading LoadAllTextures will do, walked without loading: 2 steps
    // for each picture the cache does not already hold.
    bool planned[kTextureSlotCount] = {};
    auto steps = [&planned](const TexturePicture& p, bool skipComplete) {
        if (skipComplete && (TextureSlots[p.firstSlot].complete || planned[p.firstSlot])) return 0;
        // Single pictures compare with size 0, as their loads do.
        if (CacheHit(p.firstSlot, p.name, p.filter, p.mode, p.frameCount, p.frameCount ? p.frameSize : 0)) return 0;
        planned[p.firstSlot] = true;
        return 2;
    };
    auto groupSteps = [&steps](const TextureGroup& group, bool skipComplete) {
        int32_t total = 0;
        for (int i = 0; i < group.count; i++) {
            const TexturePicture& p = group.pictures[i];
            if (p.onlyWhileLocked >= 0 && IsUnlocked(p.onlyWhileLocked)) continue;
            total += steps(p, skipComplete);
        }
        return total;
    };
    int32_t total = 0;
    if (!firstFontLoaded) total += steps(FirstFontPicture, false);
    if (!baseGroupLoaded) total += groupSteps(BaseTextureGroup, false);
    if (!lateGroupLoaded) total += groupSteps(LateTextureGroup, false);
    for (int g = 0; g < kUnlockTextureGroupCount; g++)
        if (!unlockGroupLoaded[g] && IsUnlocked(UnlockTextureGroups[g].unlockMarker))
            total += groupSteps(UnlockTextureGroups[g], true);
    total += steps(FontSheetPicture, false);
    // Two steps per sheet, 14 in all, since sheets have no cache test.
    if (!frontEndGroupLoaded) total += 2 * kFrontEndPictureCount;
    return total;
}

// Draws a 2 x 2 quad at x = 2i, y 598 to 600 for each uploaded slot, at alpha 0.2, then restores
// opaque white. Slot 299 spans x 598 to 600.
void TouchLoadedTextures() {
    SetDrawColor(1.0, 1.0, 1.0, 0.2);
    for (int i = 0; i < kTextureSlotCount; i++) {
        if (!TextureSlots[i].uploaded) continue;
        qglBindTexture(GL_TEXTURE_2D, TextureNames[i]);
        qglBegin(GL_QUADS);
        qglTexCoord2d(0, 0), qglVertex2d(2.0 * i, 600.0);
        qglTexCoord2d(0, 1), qglVertex2d(2.0 * i, 598.0);
        qglTexCoord2d(1, 1), qglVertex2d(2.0 * i + 2, 598.0);
        qglTexCoord2d(1, 0), qglVertex2d(2.0 * i + 2, 600.0);
        qglEnd();
    }
    SetDrawColor(1.0, 1.0, 1.0, 1.0);
}

// Repeated calls do nothing until DeleteTextureNames.
void CreateTextureNames() {
    if (TextureNamesCreated) return;
    qglGenTextures(kTextureSlotCount, TextureNames);
    TextureNamesCreated = 1;
}

void DeleteTextureNames() {
    // The names go with the context: a new context gets names of its own, so
    // that they cannot collide with names it hands out for tiled pictures.
    if (TextureNamesCreated) qglDeleteTextures(kTextureSlotCount, TextureNames);
    TextureNamesCreated = 0;
    // Clearing uploaded means TouchLoadedTextures draws nothing until slots are uploaded again.
    for (auto& s : TextureSlots) s.uploaded = 0;
}

// Zeroes whole records, names included, so every next load misses.
void ClearTextureSlots() { std::memset(TextureSlots, 0, sizeof TextureSlots); }

// Keeps the recorded names and parameters but clears loaded and complete, so CacheHit misses on
// every slot.
void ClearTextureSlotFlags() {
    for (auto& s : TextureSlots) s.loaded = s.complete = 0;
}

// firstFontLoaded is kept, so the first font is never reloaded.
void ClearTextureGroupFlags() {
    baseGroupLoaded = 0;
    lateGroupLoaded = 0;
    std::memset(unlockGroupLoaded, 0, sizeof unlockGroupLoaded);
    frontEndGroupLoaded = 0;
}

// The next LoadTextureSheet of each set generates fresh names.
void ClearAnimationTextureFlags() {
    for (auto& set : AnimationTextureSets) set.loaded = 0;
}
