#include "tools/ticket_pictures.h"

namespace {

constexpr int kSheet = 256;
constexpr Rgba kBannerInk = {255, 214, 120, 255};
constexpr Rgba kBannerGlow = {30, 18, 8, 255};

struct Word {
    int u, v, w, h;
    const char* text;
};

// A word filling its cell: a warm glow behind dark lettering.
void PaintWord(Picture& p, int x0, const Word& word, Rgba ink, int size) {
    int baseline = word.v + word.h / 2 + size * 36 / 100;
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            DrawTextCentred(p, x0 + word.u + word.w / 2 + dx, baseline + dy, word.text, size,
                            {kBannerGlow.r, kBannerGlow.g, kBannerGlow.b, 90}, kFaceBold, word.w - 4);
    DrawTextCentred(p, x0 + word.u + word.w / 2, baseline, word.text, size, ink, kFaceBold,
                    word.w - 4);
}

// The banner titles, 52 texels high.
const Word kBanners[] = {
    {0, 0, 255, 52, "WELCOME"}, {0, 52, 149, 52, "UNLOCKED"}, {154, 52, 77, 52, "NOTE"},
    {0, 104, 70, 52, "INFO"},   {75, 104, 164, 52, "CHALLENGE"}, {0, 156, 97, 52, "ERROR"},
    {101, 156, 139, 52, "MESSAGE"},
};

// A button plate: a rounded slab, lit when it is the selected button.
void PaintPlate(Picture& p, int x, int y, bool lit) {
    Rgba rim = lit ? Rgba{250, 210, 90, 255} : Rgba{120, 100, 70, 255};
    Rgba face = lit ? Rgba{200, 140, 40, 255} : Rgba{90, 72, 50, 255};
    p.FillEllipse(x + 20, y + 25, 18, 22, rim);
    p.FillEllipse(x + 98, y + 25, 18, 22, rim);
    p.FillRect(x + 20, y + 3, 78, 44, rim);
    p.FillEllipse(x + 20, y + 25, 15, 19, face);
    p.FillEllipse(x + 98, y + 25, 15, 19, face);
    p.FillRect(x + 20, y + 6, 78, 38, face);
    p.FillRect(x + 14, y + 8, 90, 3, {255, 255, 255, 60});
}

// The parts sheet: button labels in three looks (lit, plain, closing),
// the two plates, the hide switch's label and its box.
void PaintParts(Picture& p, int x0) {
    const Word labels[] = {{0, 0, 65, 43, "CLOSE"}, {65, 0, 59, 43, "MORE"}, {124, 0, 43, 43, "YES"},
                           {167, 0, 32, 43, "NO"},  {200, 0, 56, 43, "BACK"}};
    const Rgba looks[3] = {{255, 250, 230, 255}, {210, 190, 160, 255}, {150, 130, 110, 255}};
    for (int row = 0; row < 3; ++row)
        for (Word w : labels) {
            w.v = 43 * row;
            DrawTextCentred(p, x0 + w.u + w.w / 2, w.v + 29, w.text, 17, looks[row], kFaceBold,
                            w.w - 2);
        }
    PaintPlate(p, x0 + 20, 127, true);
    PaintPlate(p, x0 + 138, 127, false);
    // The hide switch's box: ticked when on, empty when off.
    for (int on = 0; on < 2; ++on) {
        int bx = x0 + (on ? 173 : 213), by = 183;
        p.ClearRect(bx, by, 20, 19, {60, 45, 30, 255});
        p.ClearRect(bx + 2, by + 2, 16, 15, {240, 228, 200, 255});
        if (on) {
            p.Line(bx + 4, by + 9, bx + 8, by + 14, 2.2, {40, 120, 40, 255});
            p.Line(bx + 8, by + 14, bx + 16, by + 4, 2.2, {40, 120, 40, 255});
        }
    }
    const char* switchText = "Do not show this again";
    DrawText(p, x0 + 79, 217 + 11, switchText, 11, {220, 200, 170, 255}, kFaceSans);
    DrawText(p, x0 + 79, 237 + 11, switchText, 11, {255, 200, 90, 255}, kFaceBold);
}

// The second sheet: the rest of the server message's banner and the
// countdown digits 1..3 in the three looks of the button labels.
void PaintSecond(Picture& p) {
    PaintWord(p, 0, {0, 0, 216, 52, "FROM THE SERVER"}, kBannerInk, 24);
    const int u[4] = {0, 3, 22, 42}, w[4] = {0, 14, 17, 17};
    const int rows[3] = {107, 145, 183};
    const Rgba looks[3] = {{255, 250, 230, 255}, {210, 190, 160, 255}, {150, 130, 110, 255}};
    for (int r = 0; r < 3; ++r)
        for (int d = 1; d <= 3; ++d)
            DrawGlyphInBox(p, std::string(1, char('0' + d)), 30, kFaceBold, u[d], rows[r], w[d], 35, 30,
                           looks[r], true);
}

}  // namespace

bool PaintTicketPicture(const std::string& name, Picture* out) {
    if (name == "Ticketbits.tga") {
        *out = Picture(2 * kSheet, kSheet);
        for (const Word& b : kBanners) PaintWord(*out, 0, b, kBannerInk, 34);
        PaintParts(*out, kSheet);
        return true;
    }
    if (name == "Ticketbits2_tga.tga") {
        *out = Picture(kSheet, kSheet);
        PaintSecond(*out);
        return true;
    }
    return false;
}
