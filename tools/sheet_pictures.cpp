#include "tools/sheet_pictures.h"

#include <cmath>

namespace {

struct DigitClass {
    int w, h;
    int x0, y0, step;  // texel of digit d: (x0 + step x d, y0)
    Rgba colour;
};

// The rising point values: six sizes of digits and a few pictures.
void PaintPopupDigits(Picture& p) {
    const DigitClass classes[] = {
        {10, 12, 0, 9, 10, {255, 255, 255, 255}},   {12, 15, 100, 17, 12, {255, 250, 190, 255}},
        {14, 17, 100, 0, 14, {255, 236, 120, 255}}, {20, 25, 0, 33, 20, {255, 200, 80, 255}},
        {25, 30, 0, 58, 25, {255, 150, 60, 255}},
    };
    for (const DigitClass& c : classes)
        for (int d = 0; d < 10; ++d)
            DrawGlyphInBox(p, std::string(1, char('0' + d)), c.h, kFaceBold, c.x0 + c.step * d,
                           c.y0, c.w, c.h, c.h * 85 / 100, c.colour, true);
    for (int d = 0; d < 10; ++d) {  // the largest class wraps after 8 digits
        int x = 30 * (d % 8), y = d < 8 ? 88 : 125;
        DrawGlyphInBox(p, std::string(1, char('0' + d)), 37, kFaceBold, x, y, 30, 37, 32,
                       {255, 90, 60, 255}, true);
    }
    struct Label {
        const char* text;
        int x, y, w, h;
        Rgba colour;
    };
    const Label labels[] = {
        {"-500", 5, 172, 47, 22, {255, 70, 70, 255}},
        {"-750", 6, 200, 45, 23, {255, 70, 70, 255}},
        {"-1000", 1, 227, 55, 22, {255, 70, 70, 255}},
        {"666", 60, 192, 68, 45, {220, 20, 20, 255}},
        {"50000+", 60, 125, 196, 65, {255, 215, 60, 255}},
    };
    for (const Label& l : labels) {
        Picture cell(l.w, l.h);
        DrawTextCentred(cell, l.w / 2, l.h * 80 / 100, l.text, l.h * 85 / 100, l.colour, kFaceBold,
                        l.w - 2);
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) {
                const uint8_t* s = &cell.pixels[(size_t(y) * l.w + x) * 4];
                p.Set(l.x + x, l.y + y, {s[0], s[1], s[2], s[3]});
            }
    }
}

// The score counter's digits: column d holds digit d; row r (0..4) shows it
// rolling up towards the next digit.
void PaintCounterDigits(Picture& p) {
    for (int d = 0; d < 10; ++d) {
        for (int roll = 0; roll < 5; ++roll) {
            int x = 22 * d, y = 50 * roll, shift = roll * 10;
            Clip clip{x, y, x + 22, y + 50};
            for (int k = 0; k < 2; ++k) {
                std::string digit(1, char('0' + (d + k) % 10));
                int width = MeasureText(digit, 40, kFaceBold);
                DrawText(p, x + (22 - width) / 2, y + 42 - shift + 50 * k, digit, 40,
                         {255, 255, 255, 255}, kFaceBold, &clip);
            }
        }
    }
}

// A word filling a piece: the piece is cleared and the word centred in it.
struct WordPiece {
    int sheet, u, v, w, h;
    const char* word;
};

// The heading strip's titles: the result panel's "GAME OVER" (two sheets
// side by side), the Game's win and loss, the end of Heaven and the Mall,
// and the tutorial selector's heading.
const WordPiece kHeadingPieces[] = {
    {0, 0, 0, 256, 120, "GAME"},     {1, 0, 0, 256, 120, "OVER"},
    {3, 0, 119, 147, 70, "WIN"},     {3, 0, 196, 256, 56, "YOU LOSE"},
    {2, 0, 100, 256, 63, "THE END"}, {4, 0, 0, 174, 43, "TUTORIAL"},
};

// The status and mode icons: 32 x 32 cells addressed by texel column and
// row number; each shows a short word for what it stands for.
struct Icon {
    int column, row;
    const char* word;
    Rgba colour;
};
constexpr Rgba kOn = {90, 200, 90, 255};
constexpr Rgba kOff = {200, 80, 70, 255};
constexpr Rgba kMode = {90, 140, 220, 255};
const Icon kIcons[] = {
    // score multiplier levels 0..8
    {0, 0, "L0", kMode},
    {0, 1, "L1", kMode},
    {0, 2, "L2", kMode},
    {0, 3, "L3", kMode},
    {0, 4, "L4", kMode},
    {0, 5, "L5", kMode},
    {0, 6, "L6", kMode},
    {0, 7, "L7", kMode},
    {32, 7, "L8", kMode},
    // game speeds other than 100 %
    {32, 0, "25%", kMode},
    {32, 1, "40%", kMode},
    {32, 2, "60%", kMode},
    {32, 3, "80%", kMode},
    {32, 4, "125%", kMode},
    {32, 5, "150%", kMode},
    {32, 6, "200%", kMode},
    // game-mode options
    {192, 0, "deb-", kMode},
    {192, 1, "deb0", kMode},
    {192, 2, "deb+", kMode},
    {64, 2, "dmg\xC2\xBD", kMode},
    {64, 0, "dmg0", kMode},
    {64, 1, "dmg2", kMode},
    {64, 3, "dmg!", kMode},
    {128, 0, "mv-h", kMode},
    {128, 1, "mv-v", kMode},
    {128, 3, "mv0", kMode},
    {128, 2, "mv!", kMode},
    {224, 0, "it-d", kMode},
    {224, 1, "it-b", kMode},
    {224, 3, "it-g", kMode},
    {224, 2, "it0", kMode},
    {96, 0, "mon-", kMode},
    {96, 1, "mon0", kMode},
    {96, 2, "mon!", kMode},
    {160, 1, "tr-b", kMode},
    {160, 2, "tr-h", kMode},
    {160, 0, "tr0", kMode},
    // status icons: progress, points, speech, music and sound levels
    {96, 3, "prog", kOff},
    {96, 4, "prog", kOn},
    {96, 5, "pts", kOff},
    {96, 6, "pts", kOn},
    {224, 5, "talk", kOff},
    {224, 6, "talk", kOn},
    {160, 3, "mus0", kOff},
    {160, 4, "mus1", kOn},
    {160, 5, "mus2", kOn},
    {160, 6, "mus3", kOn},
    {192, 3, "snd0", kOff},
    {192, 4, "snd1", kOn},
    {192, 5, "snd2", kOn},
    {192, 6, "snd3", kOn},
};

void PaintIcons(Picture& p) {
    for (const Icon& icon : kIcons) {
        int x = icon.column, y = 32 * icon.row;
        p.FillEllipse(x + 16, y + 16, 15, 15, {icon.colour.r, icon.colour.g, icon.colour.b, 220});
        DrawTextCentred(p, x + 16, y + 20, icon.word, 10, {255, 255, 255, 255}, kFaceBold, 28);
    }
    // The pointer light's four frames, from texel (65, 224), 32 apart.
    for (int f = 0; f < 4; ++f) {
        p.FillEllipse(65 + 32 * f + 16, 240, 9 + 2 * f, 9 + 2 * f, {255, 255, 200, 90});
        p.FillEllipse(65 + 32 * f + 16, 240, 4 + f, 4 + f, {255, 255, 230, 230});
    }
    // The award-star badge and firework spark share the cell at (224, 128).
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * 3.14159265 / 5 - 3.14159265 / 2;
        p.Line(240, 144, 240 + 14 * std::cos(a), 144 + 14 * std::sin(a), 4, {255, 230, 90, 255});
    }
    p.FillEllipse(240, 144, 6, 6, {255, 250, 200, 255});
}

}  // namespace

void PaintStripPieces(const std::string& name, Picture& strip) {
    if (name != "Delrubriker_tga.tga") return;
    for (const WordPiece& piece : kHeadingPieces) {
        int x = 256 * piece.sheet + piece.u;
        strip.ClearRect(x, piece.v, piece.w, piece.h, {0, 0, 0, 0});
        int size = piece.h * 7 / 10;
        DrawTextCentred(strip, x + piece.w / 2, piece.v + piece.h * 3 / 4, piece.word, size,
                        {40, 10, 0, 255}, kFaceBold, piece.w - 4);
        DrawTextCentred(strip, x + piece.w / 2 - 2, piece.v + piece.h * 3 / 4 - 2, piece.word, size,
                        {255, 214, 90, 255}, kFaceBold, piece.w - 8);
    }
}

bool PaintLaidOutSheet(const std::string& name, Picture* out) {
    if (name == "Plattformssiffror_tga.tga") {
        *out = Picture(256, 256);
        PaintPopupDigits(*out);
        return true;
    }
    if (name == "Indikator_tga.tga") {
        *out = Picture(256, 256);
        PaintIcons(*out);
        return true;
    }
    if (name == "siffror_tga.tga") {
        *out = Picture(256, 256);
        PaintCounterDigits(*out);
        return true;
    }
    return false;
}
