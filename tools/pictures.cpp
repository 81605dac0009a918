// The picture half of the data builder: every picture named by the texture
// tables, the loading screen and the fonts, drawn as legible placeholder art
// at the exact size and frame layout the game loads it with.
#include <cstdio>
#include <cstring>
#include <map>

#include "framework/texture_tables.h"
#include "tools/databuild.h"
#include "tools/creature_pictures.h"
#include "tools/field_pictures.h"
#include "tools/glyph_pictures.h"
#include "tools/heaven_pictures.h"
#include "tools/hero_pictures.h"
#include "tools/hud_pictures.h"
#include "tools/name_entry_pictures.h"
#include "tools/picture.h"
#include "tools/mall_pictures.h"
#include "tools/overlay_pictures.h"
#include "tools/platform_pictures.h"
#include "tools/sheet_pictures.h"
#include "tools/stage_pictures.h"
#include "tools/story_pictures.h"
#include "tools/theatre_picture.h"
#include "tools/ticket_pictures.h"

namespace {

constexpr int kSheetSize = 256;
constexpr Rgba kInk = {20, 16, 24, 255};

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// The colour of a stage or bonus stage, from the picture's name.
struct Theme {
    const char* key;
    Rgba colour;
};
const Theme kThemes[] = {
    {"Belfry", {92, 112, 176, 255}},   {"Crypt", {84, 140, 96, 255}},
    {"Bedrock", {150, 110, 70, 255}},  {"Mantle", {204, 92, 44, 255}},
    {"Core", {70, 160, 172, 255}},     {"core", {70, 160, 172, 255}},
    {"Gates", {140, 72, 164, 255}},    {"Hell", {176, 32, 32, 255}},
    {"hell", {176, 32, 32, 255}},      {"Baal", {150, 20, 40, 255}},
    {"Succubus", {190, 40, 110, 255}}, {"Tentakel", {120, 40, 140, 255}},
    {"Mall", {224, 120, 184, 255}},    {"Field", {64, 172, 64, 255}},
    {"Void", {56, 40, 88, 255}},       {"Heaven", {176, 204, 244, 255}},
    {"alps", {212, 226, 242, 255}},    {"Ruin", {128, 120, 108, 255}},
    {"Regn", {120, 150, 200, 255}},    {"quessa", {200, 80, 170, 255}},
    {"Quessa", {200, 80, 170, 255}},   {"QQ", {200, 80, 170, 255}},
    {"tobbin", {60, 110, 220, 255}},   {"anim", {60, 110, 220, 255}},
};

Rgba ThemeColour(const std::string& name) {
    for (const Theme& t : kThemes)
        if (Contains(name, t.key)) return t.colour;
    return {200, 170, 64, 255};  // the interface's gold
}

enum Kind { kBackdrop, kFigure, kHeroFigure, kPlatform, kItem, kInterface };

Kind Classify(const std::string& name, int mode) {
    static const char* const figures[] = {
        "_cre",      "skeleton", "varelser",   "Baal",   "Succubus", "Tentakel", "devils",
        "Death_cha", "core1",    "Mall_robot", "gubbar", "snubbar",  "Mall_end"};
    static const char* const heroes[] = {"anim", "tobbin", "quessa", "Quessa", "QQ"};
    static const char* const platforms[] = {"plt",      "plattform", "palar",      "pneumo",
                                            "conveyor", "kista",     "plattdorrar"};
    static const char* const items[] = {"itm", "bonusar", "Easteregg", "Bell", "Regn"};
    for (const char* h : heroes)
        if (Contains(name, h)) return kHeroFigure;
    for (const char* f : figures)
        if (Contains(name, f)) return kFigure;
    for (const char* p : platforms)
        if (Contains(name, p)) return kPlatform;
    for (const char* i : items)
        if (Contains(name, i)) return kItem;
    if (mode == 8 || mode == 9 || Contains(name, "montage") || Contains(name, "Ruin") ||
        Contains(name, "-") || Contains(name, "Heaven_tga") || Contains(name, "Mall_tga"))
        return kBackdrop;
    return kInterface;
}

Rgba Shade(Rgba c, double f, uint8_t alpha = 255) {
    auto k = [&](int v) { return uint8_t(v * f > 255 ? 255 : v * f); };
    return {k(c.r), k(c.g), k(c.b), alpha};
}

// A figure standing in a w x h box: body, head, eyes and a belt.
void PaintFigure(Picture& p, int x, int y, int w, int h, Rgba colour, bool hero, int number) {
    double cx = x + w / 2.0;
    double unit = std::min(w, h) / 8.0;
    Rgba body = colour;
    Rgba dark = Shade(colour, 0.45);
    p.FillEllipse(cx, y + h * 0.62, unit * 2.0, unit * 2.4, dark);
    p.FillEllipse(cx, y + h * 0.62, unit * 1.8, unit * 2.2, body);
    p.FillEllipse(cx, y + h * 0.30, unit * 1.5, unit * 1.5, dark);
    p.FillEllipse(cx, y + h * 0.30, unit * 1.3, unit * 1.3, hero ? Rgba{250, 214, 180, 255} : body);
    Rgba eye = hero ? kInk : Rgba{255, 240, 60, 255};
    p.FillEllipse(cx - unit * 0.5, y + h * 0.28, unit * 0.28, unit * 0.32, eye);
    p.FillEllipse(cx + unit * 0.5, y + h * 0.28, unit * 0.28, unit * 0.32, eye);
    if (!hero) {  // horns tell creatures from the hero
        p.Line(cx - unit, y + h * 0.20, cx - unit * 1.6, y + h * 0.08, unit * 0.4, dark);
        p.Line(cx + unit, y + h * 0.20, cx + unit * 1.6, y + h * 0.08, unit * 0.4, dark);
    }
    // A belt and buckle tell one figure frame from the next.
    p.FillRect(int(cx - unit * 1.8), int(y + h * 0.62 + unit * (0.2 + 0.1 * (number % 4))),
               int(unit * 3.6), std::max(1, int(unit * 0.3)), dark);
}

void PaintPlatform(Picture& p, int x, int y, int w, int h, Rgba colour, int number) {
    int slab = std::max(6, h / 5);
    int top = y + (h - slab) / 2;
    p.FillRect(x + 2, top, w - 4, slab, Shade(colour, 0.5));
    p.FillRect(x + 3, top + 1, w - 6, slab - 3, colour);
    p.FillRect(x + 3, top + 1, w - 6, std::max(1, slab / 5), Shade(colour, 1.4));
    // Rivets along the slab; their spacing differs from piece to piece.
    int step = 12 + 4 * (number % 3);
    for (int rx = x + 8; rx < x + w - 8; rx += step)
        p.FillRect(rx, top + slab / 2, 2, 2, Shade(colour, 0.4));
}

void PaintItem(Picture& p, int x, int y, int w, int h, Rgba colour, int number) {
    double r = std::min(w, h) * 0.32;
    double cx = x + w / 2.0, cy = y + h / 2.0;
    p.FillEllipse(cx, cy, r, r, Shade(colour, 0.5));
    p.FillEllipse(cx, cy, r * 0.85, r * 0.85, colour);
    p.FillEllipse(cx - r * 0.3, cy - r * 0.3, r * 0.25, r * 0.25, Shade(colour, 1.6));
    // A ring whose width varies with the cell keeps neighbouring items apart.
    double ring = r * (0.45 + 0.1 * (number % 3));
    p.Line(cx - ring, cy + r * 0.2, cx + ring, cy + r * 0.2, 1.0, Shade(colour, 0.6));
}

// Stone courses in the stage colour, lit and shaded, for walls and backdrops.
void PaintBackdrop(Picture& p, int x, int y, int w, int h, Rgba colour, int number) {
    p.ClearRect(x, y, w, h, Shade(colour, 0.35));
    int course = std::max(8, h / 8);
    for (int row = 0; row * course < h; ++row) {
        int offset = (row % 2) * course;
        for (int col = -1; col * 2 * course < w; ++col) {
            int bx = x + col * 2 * course + offset, by = y + row * course;
            p.FillRect(bx + 1, by + 1, 2 * course - 2, course - 2, Shade(colour, 0.55));
            p.FillRect(bx + 1, by + 1, 2 * course - 2, 1, Shade(colour, 0.9));
        }
    }
    // Frames of a backdrop strip differ by a crack through a stone.
    int crackX = x + (37 * (number + 1)) % std::max(1, w - 8);
    p.Line(crackX, y + h / 3, crackX + course / 2, y + h / 3 + course, 1.0, Shade(colour, 0.2));
}

void PaintPanel(Picture& p, int x, int y, int w, int h, Rgba colour, int number) {
    p.FillRect(x + 2, y + 2, w - 4, h - 4, Shade(colour, 0.35, 200));
    p.Outline(x + 2, y + 2, w - 4, h - 4, 2, colour);
    p.Outline(x + 6, y + 6, w - 12, h - 12, 1, Shade(colour, 0.7 + 0.1 * (number % 3), 160));
}

// Stone slabs in bands of 16 rows with staggered joints: any rectangle cut
// from a platform sheet shows a platform surface, lighter than the walls.
void PaintSlabs(Picture& p, int x, int y, int w, int h, Rgba base) {
    Rgba colour = Shade(base, 1.3);
    for (int band = 0; band * 16 < h; ++band) {
        int top = y + band * 16;
        p.FillRect(x, top, w, 16, Shade(colour, 0.5));
        p.FillRect(x, top + 1, w, 13, colour);
        p.FillRect(x, top + 1, w, 2, Shade(colour, 1.4));
        for (int joint = (band % 2) * 16; joint < w; joint += 32)
            p.FillRect(x + joint, top, 1, 16, Shade(colour, 0.45));
    }
}

// Sprite sheets are cut into cells of many sizes: a small sprite of the
// sheet's kind in every 32-texel square shows in any cell.
void PaintSpriteTiles(Picture& p, Kind kind, int x, int y, int w, int h, Rgba colour) {
    if (kind == kPlatform) {
        PaintSlabs(p, x, y, w, h, colour);
        return;
    }
    int n = 0;
    for (int ty = y; ty < y + h; ty += 32)
        for (int tx = x; tx < x + w; tx += 32, ++n) {
            if (kind == kItem)
                PaintItem(p, tx, ty, 32, 32, colour, n);
            else
                PaintFigure(p, tx, ty, 32, 32, colour, false, n);
        }
}

// Character sheets hold two cells side by side in each 128-texel frame,
// 64 x 85 texels from its top: figures 2f and 2f + 1.
constexpr int kCharacterCellWidth = 64;
constexpr int kCharacterCellHeight = 85;

Picture PaintStrip(const TexturePicture& t) {
    Picture p(0, 0);
    if (PaintGlyphPicture(t.name, &p) || PaintTicketPicture(t.name, &p) || PaintStagePicture(t.name, &p)) return p;
    if (PaintNameEntryPicture(t.name, &p)) {
        PaintStripPieces(t.name, p);
        return p;
    }
    const int n = t.frameSize;
    p = Picture(t.frameCount * n, n);
    Rgba colour = ThemeColour(t.name);
    Kind kind = Classify(t.name, t.mode);
    for (int f = 0; f < t.frameCount; ++f) {
        int x = f * n;
        // The chaos run's alternate form shares the hero's frame layout.
        bool character = n == 128 && (kind == kHeroFigure || std::string(t.name) == "Baal_tga.tga");
        if (std::string(t.name) == "Death_cha_tga.tga") {
            // Hurt and death frames, 70 x 70: the heroine in the first row,
            // the hero facing left and right in the next two; the first
            // sheet's cells start 46 texels in.
            for (int row = 0; row < 3; ++row)
                for (int k = 0; k < 3; ++k)
                    PaintFigure(p, x + (f == 0 ? 46 : 0) + 70 * k, 70 * row, 70, 70,
                                row == 0 ? Rgba{200, 80, 170, 255} : Rgba{60, 110, 220, 255}, true,
                                100 + 3 * f + k);
        } else if (character) {
            for (int half = 0; half < 2; ++half)
                PaintFigure(p, x + half * kCharacterCellWidth, 0, kCharacterCellWidth,
                            kCharacterCellHeight, colour, kind == kHeroFigure, 2 * f + half);
        } else if (kind == kBackdrop) {
            PaintBackdrop(p, x, 0, n, n, colour, f);
        } else if (kind == kInterface) {
            PaintPanel(p, x, 0, n, n, colour, f);
        } else {
            PaintSpriteTiles(p, kind, x, 0, n, n, colour);
        }
    }
    PaintStripPieces(t.name, p);
    PaintPlatformPieces(t.name, p);
    PaintOverlayPieces(t.name, p);
    PaintStagePieces(t.name, p);
    PaintMallPieces(t.name, p);
    return p;
}

int SingleSheetSize(const std::string& name) { return name == kRobotSheetName ? kRobotSheetSize : kSheetSize; }

Picture PaintSingle(const TexturePicture& t) {
    Picture p(0, 0);
    if (PaintGlyphPicture(t.name, &p) || PaintLaidOutSheet(t.name, &p) || PaintNameEntryPicture(t.name, &p) ||
        PaintTicketPicture(t.name, &p) || PaintHudPicture(t.name, &p) || PaintFieldPicture(t.name, &p) ||
        PaintMallRobotPicture(t.name, &p))
        return p;
    p = Picture(kSheetSize, kSheetSize);
    Rgba colour = ThemeColour(t.name);
    Kind kind = Classify(t.name, t.mode);
    if (kind == kBackdrop)
        PaintBackdrop(p, 0, 0, kSheetSize, kSheetSize, colour, 0);
    else if (kind == kInterface)
        PaintPanel(p, 0, 0, kSheetSize, kSheetSize, colour, 0);
    else
        PaintSpriteTiles(p, kind == kHeroFigure ? kFigure : kind, 0, 0, kSheetSize, kSheetSize,
                         colour);
    PaintPlatformPieces(t.name, p);
    PaintOverlayPieces(t.name, p);
    PaintStagePieces(t.name, p);
    PaintMallPieces(t.name, p);
    return p;
}

Picture PaintFrontEnd(const FrontEndPicture& f) {
    const int width = kTileColumns * kTileSize, height = kFrontEndTileRows * kTileSize;
    std::string name = f.name;
    Picture wheel(0, 0);
    if (PaintNameEntryPicture(name, &wheel) || PaintHudPicture(name, &wheel) || PaintStagePicture(name, &wheel) ||
        PaintTheatrePicture(name, &wheel))
        return wheel;
    bool title = Contains(name, "title");
    Rgba colour = title                       ? Rgba{120, 24, 24, 255}
                  : Contains(name, "Intro")   ? Rgba{40, 48, 96, 255}
                  : Contains(name, "Ticket")  ? Rgba{66, 48, 34, 255}
                                              : Rgba{70, 70, 90, 255};
    Picture p(width, height);
    for (int r = 0; r < kFrontEndTileRows; ++r) {
        for (int c = 0; c < kTileColumns; ++c) {
            if (!f.tileMask[r * kTileColumns + c]) continue;
            int x = c * kTileSize, y = r * kTileSize;
            // Panels and frames fill their tiles; the title pictures shade
            // from top to bottom.
            Rgba fill = title ? Shade(colour, 0.6 + 0.08 * r) : colour;
            if (Contains(name, "flash")) fill = Shade(fill, 1.6);
            p.ClearRect(x, y, kTileSize, kTileSize, fill);
        }
    }
    if (Contains(name, "Ticket")) {
        p.Outline(64 + 8, 64 + 8, 11 * 64 - 16, 6 * 64 - 16, 4, {190, 146, 80, 255});
    } else if (title) {
        // A stormy sky over the dark hills the player falls into; the
        // flash picture is the same scene lit by lightning.
        const bool flash = Contains(name, "flash");
        for (int k = 0; k < 7; ++k)
            p.FillEllipse(60 + 120 * k, 60 + 25 * (k % 3), 110, 38, Shade(colour, flash ? 2.4 : 0.9, 150));
        for (int k = 0; k < 9; ++k)
            p.FillEllipse(50 + 90 * k, 470 + 30 * (k % 2), 120, 90, Shade(colour, flash ? 0.9 : 0.35));
        if (flash) {
            p.Line(520, 0, 480, 120, 5, {255, 255, 235, 255});
            p.Line(480, 120, 540, 210, 4, {255, 255, 235, 255});
            p.Line(540, 210, 500, 330, 3, {255, 255, 235, 255});
        }
    } else if (Contains(name, "Intro")) {
        // A night sky over the castle the story starts at.
        for (int k = 0; k < 60; ++k)
            p.FillEllipse((k * 137) % width, (k * 71) % (height / 2), 1.5, 1.5, {230, 230, 255, 255});
        p.FillEllipse(640, 110, 46, 46, {235, 232, 200, 255});
        Rgba stone = Shade(colour, 0.45);
        p.FillRect(260, 300, 280, height - 300, stone);
        for (int t = 0; t < 3; ++t) {
            p.FillRect(230 + 130 * t, 220, 80, height - 220, stone);
            for (int c = 0; c < 4; ++c) p.FillRect(230 + 130 * t + 20 * c, 205, 12, 16, stone);
            p.FillRect(262 + 130 * t, 280, 16, 26, {250, 200, 90, 255});
        }
    }
    return p;
}

// The loading screen's logo: the word mark in the top quarter, a falling
// hero over platforms in the middle half, the maker's name at the bottom.
Picture PaintLoading() {
    Picture p(kSheetSize, kSheetSize);
    Rgba gold = {236, 176, 64, 255};
    DrawTextCentred(p, 128, 46, "DROPVALE", 40, gold, kFaceBold, 244);
    PaintFigure(p, 96, 70, 64, 64, {60, 110, 220, 255}, true, 1);
    PaintPlatform(p, 24, 140, 96, 40, {176, 32, 32, 255}, 1);
    PaintPlatform(p, 140, 150, 96, 40, {92, 112, 176, 255}, 2);
    DrawTextCentred(p, 128, 236, "VANTRO", 28, {255, 255, 255, 220}, kFaceBold, 240);
    return p;
}

struct PictureJob {
    std::string name;
    int kind;  // 0 strip, 1 single, 2 front end, 3 loading
    const TexturePicture* texture;
    const FrontEndPicture* frontEnd;
};

void AddTablePictures(const TextureGroup& group, std::vector<PictureJob>& jobs) {
    for (int i = 0; i < group.count; ++i) {
        const TexturePicture& t = group.pictures[i];
        jobs.push_back({t.name, t.frameCount ? 0 : 1, &t, nullptr});
    }
}

}  // namespace

bool AddPictureEntries(DataEntryList& entries, std::string* error) {
    if (!InitTextFaces(error)) return false;

    std::vector<PictureJob> jobs;
    jobs.push_back({LoadingPicture.name, 3, &LoadingPicture, nullptr});
    jobs.push_back({FirstFontPicture.name, 1, &FirstFontPicture, nullptr});
    AddTablePictures(BaseTextureGroup, jobs);
    AddTablePictures(LateTextureGroup, jobs);
    for (const TextureGroup& g : UnlockTextureGroups) AddTablePictures(g, jobs);
    jobs.push_back({FontSheetPicture.name, 1, &FontSheetPicture, nullptr});
    for (const FrontEndPicture& f : FrontEndPictures) jobs.push_back({f.name, 2, nullptr, &f});

    // A picture named in several groups is drawn once.
    std::map<std::string, bool> done;
    size_t count = 0;
    for (const PictureJob& job : jobs) {
        if (done.count(job.name)) continue;
        done[job.name] = true;
        Picture p(0, 0);
        switch (job.kind) {
            case 0:
                p = PaintStrip(*job.texture);
                break;
            case 1:
                p = PaintSingle(*job.texture);
                break;
            case 2:
                p = PaintFrontEnd(*job.frontEnd);
                break;
            default:
                p = PaintLoading();
                break;
        }
        PaintHudCells(job.name, p);
        if (job.kind <= 1) PaintHeroArt(job.name, p);
        if (job.kind <= 1) PaintStoryArt(job.name, p);
        if (job.kind <= 1) PaintHeavenCells(job.name, p);  // after the hanging figures' sheet is laid out
        if (job.kind <= 1) PaintFlyingCreatureCells(job.name, p);  // beside the vampires' cells
        int wantW = job.kind == 2   ? kTileColumns * kTileSize
                    : job.kind == 0 ? job.texture->frameCount * job.texture->frameSize
                                    : SingleSheetSize(job.name);
        int wantH = job.kind == 2   ? kFrontEndTileRows * kTileSize
                    : job.kind == 0 ? job.texture->frameSize
                                    : SingleSheetSize(job.name);
        if (p.width != wantW || p.height != wantH) {
            *error = job.name + " was drawn at the wrong size";
            DoneTextFaces();
            return false;
        }
        entries.push_back({job.name, EncodeTga(p), true});
        if (job.texture && ModeHasCompanionMap(job.texture->mode))
            entries.push_back({job.name + kCompanionMapSuffix, LightMap(p), true});
        if (++count % 20 == 0) std::printf("  drew %zu pictures\n", count);
    }
    std::printf("  drew %zu pictures\n", count);
    DoneTextFaces();
    return true;
}
