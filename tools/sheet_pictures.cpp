#include "tools/sheet_pictures.h"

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
    if (name == "siffror_tga.tga") {
        *out = Picture(256, 256);
        PaintCounterDigits(*out);
        return true;
    }
    return false;
}
