#include "tools/sheet_pictures.h"

#include <algorithm>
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
    int hidden = 0;  // rows at the top of the piece that its screen covers: no ink there
};

// The heading strip's titles: the result panel's "GAME OVER" (two sheets
// side by side), the Game's win and loss, the end of Heaven and the Mall,
// and the tutorial selector's heading.
const WordPiece kHeadingPieces[] = {
    {0, 0, 0, 256, 120, "GAME"},     {1, 0, 0, 256, 120, "OVER"},
    {3, 0, 119, 147, 70, "WIN"},     {3, 0, 196, 256, 56, "YOU LOSE"},
    {2, 0, 100, 256, 63, "THE END"},
    // The selector's frame covers the heading's top 13 rows (its band ends
    // at canvas row 150; the heading starts at 137): the word sits below.
    {4, 0, 0, 174, 43, "TUTORIAL", 14},
    // The credits puzzle's button words.
    {2, 204, 10, 50, 34, "EXIT"},      {3, 169, 0, 87, 42, "GIVE UP"},
    {6, 141, 177, 110, 44, "TRY AGAIN"}, {6, 8, 177, 125, 44, "PLAY AGAIN"},
};

// The status and mode icons: 32 x 32 cells addressed by texel column and
// row, each a small pictogram on a disc: what a setting is about, crossed out
// when the setting takes it away.
constexpr Rgba kIconWhite = {250, 250, 245, 255};
constexpr Rgba kIconDark = {25, 25, 35, 255};
constexpr Rgba kSlash = {235, 50, 40, 255};
constexpr Rgba kOnDisc = {60, 150, 70, 225};
constexpr Rgba kOffDisc = {120, 60, 55, 225};
constexpr Rgba kModeDisc = {50, 90, 170, 225};
constexpr Rgba kLevelDisc = {170, 120, 30, 225};
constexpr double kPi = 3.14159265358979;

struct IconCell {
    Picture& p;
    int x, y;  // top-left of the cell
    double X(double u) const { return x + u; }
    double Y(double v) const { return y + v; }
};

// A five-pointed star centred on (cx, cy): outlined only, or filled with
// spokes and a round middle.
void PaintStar(Picture& p, double cx, double cy, double r, Rgba c, bool filled) {
    double x[10], y[10];
    for (int k = 0; k < 10; ++k) {
        double a = k * 3.14159265 / 5 - 3.14159265 / 2;
        double radius = k % 2 == 0 ? r : r * 0.45;
        x[k] = cx + radius * std::cos(a);
        y[k] = cy + radius * std::sin(a);
    }
    for (int k = 0; k < 10; ++k) p.Line(x[k], y[k], x[(k + 1) % 10], y[(k + 1) % 10], 1.2, c);
    if (!filled) return;
    for (int k = 0; k < 10; k += 2) p.Line(cx, cy, x[k], y[k], 3.0, c);
    p.FillEllipse(cx, cy, r * 0.45, r * 0.45, c);
}

// The award stars screen's pictures: an empty star place at (66, 130), the
// gold star of levels 1 to 3 at (66, 150), the bright star of level 4 at
// (66, 170) and the platinum star at (66, 190), each 18 x 18; the progress
// bar at (130, 130), 20 x 17.
void PaintAwardStars(Picture& p) {
    PaintStar(p, 75, 139, 8, {150, 150, 160, 200}, false);
    PaintStar(p, 75, 159, 8.5, {255, 200, 60, 255}, true);
    PaintStar(p, 75, 179, 8.5, {255, 240, 150, 255}, true);
    PaintStar(p, 75, 179, 4, {255, 255, 255, 255}, true);
    PaintStar(p, 75, 199, 8.5, {225, 235, 255, 255}, true);
    PaintStar(p, 75, 199, 4.5, {170, 200, 255, 255}, true);
    for (int x = 0; x < 20; ++x) {
        uint8_t red = static_cast<uint8_t>(90 + 8 * x), green = static_cast<uint8_t>(200 - 2 * x);
        p.FillRect(130 + x, 133, 1, 11, {red, green, 60, 230});
    }
    p.FillRect(130, 133, 20, 2, {255, 255, 255, 90});
}

void Disc(const IconCell& c, Rgba colour) {
    c.p.FillEllipse(c.X(16), c.Y(16), 15, 15, {0, 0, 0, 140});
    c.p.FillEllipse(c.X(16), c.Y(16), 14, 14, colour);
}

void Slash(const IconCell& c) { c.p.Line(c.X(7), c.Y(25), c.X(25), c.Y(7), 3, kSlash); }

// A heart from two lobes and a point.
void Heart(const IconCell& c, double cx, double cy, double r, Rgba colour) {
    c.p.FillEllipse(c.X(cx - r * 0.5), c.Y(cy - r * 0.2), r * 0.55, r * 0.55, colour);
    c.p.FillEllipse(c.X(cx + r * 0.5), c.Y(cy - r * 0.2), r * 0.55, r * 0.55, colour);
    for (double k = 0; k <= 1.0; k += 0.1)
        c.p.Line(c.X(cx - r * (1 - k)), c.Y(cy - r * 0.1 + r * k * 0.2), c.X(cx), c.Y(cy + r * 0.9), 1.5, colour);
}

// A rock with a lit edge.
void Rock(const IconCell& c, double cx, double cy, double r) {
    c.p.FillEllipse(c.X(cx), c.Y(cy), r, r * 0.8, {90, 80, 70, 255});
    c.p.FillEllipse(c.X(cx - r * 0.25), c.Y(cy - r * 0.25), r * 0.5, r * 0.35, {160, 150, 135, 255});
}

// A horned little creature's face.
void Creature(const IconCell& c, Rgba colour, bool fangs) {
    c.p.Line(c.X(10), c.Y(11), c.X(7), c.Y(5), 2.5, colour);
    c.p.Line(c.X(22), c.Y(11), c.X(25), c.Y(5), 2.5, colour);
    c.p.FillEllipse(c.X(16), c.Y(17), 8, 8, colour);
    c.p.FillEllipse(c.X(13), c.Y(15), 1.8, 2, {255, 230, 60, 255});
    c.p.FillEllipse(c.X(19), c.Y(15), 1.8, 2, {255, 230, 60, 255});
    if (fangs) {
        c.p.Line(c.X(13.5), c.Y(20), c.X(13.5), c.Y(24), 1.5, kIconWhite);
        c.p.Line(c.X(18.5), c.Y(20), c.X(18.5), c.Y(24), 1.5, kIconWhite);
        c.p.Line(c.X(4), c.Y(14), c.X(9), c.Y(20), 2, kIconDark);  // the cape's wings
        c.p.Line(c.X(28), c.Y(14), c.X(23), c.Y(20), 2, kIconDark);
    }
}

void Slab(const IconCell& c, double top) {
    c.p.FillRect(int(c.X(6)), int(c.Y(top)), 20, 5, {150, 130, 110, 255});
    c.p.FillRect(int(c.X(6)), int(c.Y(top)), 20, 1, {220, 205, 185, 255});
}

void Arrow(const IconCell& c, double x0, double y0, double x1, double y1) {
    c.p.Line(c.X(x0), c.Y(y0), c.X(x1), c.Y(y1), 2, kIconWhite);
    double a = std::atan2(y1 - y0, x1 - x0);
    for (double side : {-1.0, 1.0})
        c.p.Line(c.X(x1), c.Y(y1), c.X(x1 - 4 * std::cos(a + side * 0.6)), c.Y(y1 - 4 * std::sin(a + side * 0.6)), 2,
                 kIconWhite);
}

void Spikes(const IconCell& c) {
    Slab(c, 20);
    for (int k = 0; k < 4; ++k) {
        double bx = 8 + 5 * k;
        c.p.Line(c.X(bx), c.Y(20), c.X(bx + 2), c.Y(11), 1.5, {220, 220, 230, 255});
        c.p.Line(c.X(bx + 4), c.Y(20), c.X(bx + 2), c.Y(11), 1.5, {220, 220, 230, 255});
    }
}

// The score multiplier: a gauge filled to the level, with a small cross.
void MultiplierIcon(const IconCell& c, int level) {
    Disc(c, kLevelDisc);
    c.p.Line(c.X(7), c.Y(9), c.X(13), c.Y(15), 2, kIconWhite);
    c.p.Line(c.X(13), c.Y(9), c.X(7), c.Y(15), 2, kIconWhite);
    c.p.FillRect(int(c.X(18)), int(c.Y(6)), 6, 20, kIconDark);
    int filled = 2 + 16 * (level + 1) / 9;
    c.p.FillRect(int(c.X(19)), int(c.Y(25 - filled)), 4, filled, {255, 220, 90, 255});
}

// The game speed: a dial whose needle points further right the faster it is.
void SpeedIcon(const IconCell& c, int speedStep) {
    Disc(c, kModeDisc);
    for (int k = 0; k <= 8; ++k) {
        double a = kPi + kPi * k / 8;
        c.p.FillEllipse(c.X(16 + 10 * std::cos(a)), c.Y(20 + 10 * std::sin(a)), 1.2, 1.2, kIconWhite);
    }
    double a = kPi + kPi * (0.5 + speedStep) / 7;
    c.p.Line(c.X(16), c.Y(20), c.X(16 + 9 * std::cos(a)), c.Y(20 + 9 * std::sin(a)), 2, {255, 90, 60, 255});
    c.p.FillEllipse(c.X(16), c.Y(20), 2, 2, kIconWhite);
}

void DebrisIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    if (option == 3) {  // a hail of rocks
        Rock(c, 9, 11, 4);
        Rock(c, 21, 9, 4);
        Rock(c, 16, 21, 5);
        return;
    }
    Rock(c, 16, 15, 6);
    c.p.Line(c.X(16), c.Y(4), c.X(16), c.Y(8), 1.5, kIconWhite);
    if (option == 1) {  // falls but does no harm: a shield under it
        c.p.Line(c.X(8), c.Y(24), c.X(24), c.Y(24), 2.5, {120, 220, 255, 255});
    } else {
        Slash(c);
    }
}

void DamageIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    const Rgba red = {230, 40, 60, 255};
    switch (option) {
        case 1:  // half: the right half of the heart is empty
            Heart(c, 16, 15, 9, red);
            c.p.FillRect(int(c.X(16)), int(c.Y(6)), 10, 20, {250, 250, 245, 140});
            break;
        case 2:
            Heart(c, 16, 15, 9, red);
            Slash(c);
            break;
        case 3:
            Heart(c, 12, 13, 6, red);
            Heart(c, 20, 18, 6, red);
            break;
        default:  // critical: a heart split by a bolt
            Heart(c, 16, 15, 9, red);
            c.p.Line(c.X(17), c.Y(6), c.X(13), c.Y(15), 2, kIconDark);
            c.p.Line(c.X(13), c.Y(15), c.X(19), c.Y(15), 2, kIconDark);
            c.p.Line(c.X(19), c.Y(15), c.X(15), c.Y(25), 2, kIconDark);
            break;
    }
}

void MovingIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    switch (option) {
        case 1:
            Slab(c, 18);
            Arrow(c, 16, 11, 27, 11);
            Arrow(c, 16, 11, 5, 11);
            break;
        case 2:
            Slab(c, 14);
            Arrow(c, 26, 16, 26, 5);
            Arrow(c, 26, 16, 26, 27);
            break;
        case 3:
            Slab(c, 14);
            Slash(c);
            break;
        default:  // evil: a glaring platform
            Slab(c, 16);
            c.p.FillEllipse(c.X(12), c.Y(12), 2, 2, {255, 40, 40, 255});
            c.p.FillEllipse(c.X(20), c.Y(12), 2, 2, {255, 40, 40, 255});
            c.p.Line(c.X(9), c.Y(8), c.X(14), c.Y(10), 1.5, kIconDark);
            c.p.Line(c.X(23), c.Y(8), c.X(18), c.Y(10), 1.5, kIconDark);
            break;
    }
}

// Items: a round bottle coloured by what it does, crossed out.
void ItemsIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    Rgba liquid = option == 1 ? Rgba{40, 40, 40, 255} : option == 2 ? Rgba{200, 40, 200, 255}
                : option == 4 ? Rgba{60, 220, 80, 255}
                              : Rgba{240, 200, 60, 255};
    c.p.FillEllipse(c.X(16), c.Y(19), 7, 7, kIconWhite);
    c.p.FillEllipse(c.X(16), c.Y(20), 5.5, 5.5, liquid);
    c.p.FillRect(int(c.X(14)), int(c.Y(7)), 4, 6, kIconWhite);
    if (option == 1) {  // the death item: a skull's eyes on the dark bottle
        c.p.FillEllipse(c.X(14), c.Y(19), 1.3, 1.3, kIconWhite);
        c.p.FillEllipse(c.X(18), c.Y(19), 1.3, 1.3, kIconWhite);
    }
    Slash(c);
}

void MonstersIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    const Rgba body = {200, 60, 50, 255};
    if (option == 3) {
        Creature(c, {110, 40, 120, 255}, true);
        return;
    }
    Creature(c, body, false);
    if (option == 1)  // harmless: a shield before it
        c.p.Line(c.X(6), c.Y(27), c.X(26), c.Y(27), 2.5, {120, 220, 255, 255});
    else
        Slash(c);
}

void TrapsIcon(const IconCell& c, int option) {
    Disc(c, kModeDisc);
    if (option == 1) {  // platforms no longer break: a cracked slab
        Slab(c, 15);
        c.p.Line(c.X(15), c.Y(15), c.X(17), c.Y(20), 1.5, kIconDark);
    } else if (option == 2) {  // no hidden traps: an eye
        c.p.FillEllipse(c.X(16), c.Y(16), 10, 6, kIconWhite);
        c.p.FillEllipse(c.X(16), c.Y(16), 4, 4, kIconDark);
    } else {
        Spikes(c);
    }
    Slash(c);
}

void ProgressIcon(const IconCell& c, bool on) {
    Disc(c, on ? kOnDisc : kOffDisc);
    c.p.Outline(int(c.X(6)), int(c.Y(13)), 20, 7, 1, kIconWhite);
    c.p.FillRect(int(c.X(7)), int(c.Y(14)), 11, 5, kIconWhite);
    c.p.Line(c.X(22), c.Y(7), c.X(22), c.Y(13), 1.5, kIconWhite);  // the finish flag
    c.p.FillRect(int(c.X(22)), int(c.Y(7)), 5, 3, kIconWhite);
    if (!on) Slash(c);
}

void PointsIcon(const IconCell& c, bool on) {
    Disc(c, on ? kOnDisc : kOffDisc);
    c.p.FillEllipse(c.X(16), c.Y(16), 8, 8, {255, 215, 70, 255});
    c.p.FillEllipse(c.X(16), c.Y(16), 5.5, 5.5, {220, 170, 40, 255});
    c.p.Line(c.X(16), c.Y(12), c.X(16), c.Y(20), 2, {255, 240, 160, 255});
    c.p.Line(c.X(12), c.Y(16), c.X(20), c.Y(16), 2, {255, 240, 160, 255});
    if (!on) Slash(c);
}

void SpeechIcon(const IconCell& c, bool on) {
    Disc(c, on ? kOnDisc : kOffDisc);
    c.p.FillEllipse(c.X(16), c.Y(14), 10, 7, kIconWhite);
    c.p.Line(c.X(11), c.Y(18), c.X(8), c.Y(25), 2.5, kIconWhite);
    for (int k = 0; k < 3; ++k) c.p.FillEllipse(c.X(11 + 5 * k), c.Y(14), 1.3, 1.3, kIconDark);
    if (!on) Slash(c);
}

void MusicIcon(const IconCell& c, int level) {
    Disc(c, level ? kOnDisc : kOffDisc);
    c.p.FillEllipse(c.X(9), c.Y(22), 3.5, 2.8, kIconWhite);
    c.p.Line(c.X(12), c.Y(22), c.X(12), c.Y(8), 1.5, kIconWhite);
    c.p.Line(c.X(12), c.Y(8), c.X(16), c.Y(11), 2, kIconWhite);
    for (int k = 0; k < 3; ++k) {
        int h = 4 + 4 * k;
        c.p.FillRect(int(c.X(18 + 3 * k)), int(c.Y(24 - h)), 2, h, k < level ? kIconWhite : Rgba{255, 255, 255, 70});
    }
    if (!level) Slash(c);
}

void SoundIcon(const IconCell& c, int level) {
    Disc(c, level ? kOnDisc : kOffDisc);
    c.p.FillRect(int(c.X(7)), int(c.Y(13)), 4, 6, kIconWhite);
    for (int k = 0; k < 6; ++k) c.p.Line(c.X(11), c.Y(13 + k), c.X(15), c.Y(9 + 2.8 * k), 1.2, kIconWhite);
    for (int k = 0; k < level; ++k) {
        double r = 4 + 3.5 * k;
        for (double a = -0.8; a <= 0.8; a += 0.1)
            c.p.Set(int(c.X(15 + r * std::cos(a))), int(c.Y(16 + r * std::sin(a))), kIconWhite);
    }
    if (!level) Slash(c);
}

// The pointer's arrow.
void PointerArrow(Picture& p, int x, int y) {
    const IconCell c{p, x, y};
    for (int row = 0; row < 20; ++row) {
        int w = row < 14 ? row * 2 / 3 + 1 : 14 - row + 9;
        c.p.FillRect(int(c.X(4)), int(c.Y(4 + row)), std::max(1, w), 1, kIconWhite);
    }
    c.p.Line(c.X(4), c.Y(4), c.X(4), c.Y(24), 1, kIconDark);
    c.p.Line(c.X(4), c.Y(4), c.X(16), c.Y(16), 1, kIconDark);
    c.p.Line(c.X(9), c.Y(19), c.X(13), c.Y(27), 2.5, kIconWhite);
}

void PaintIcons(Picture& p) {
    auto cell = [&](int column, int row) { return IconCell{p, column, 32 * row}; };
    for (int level = 0; level <= 7; ++level) MultiplierIcon(cell(0, level), level);
    MultiplierIcon(cell(32, 7), 8);
    for (int i = 0; i < 7; ++i) SpeedIcon(cell(32, i), i);  // 25 % .. 200 %, 100 % left out
    for (int o = 1; o <= 3; ++o) DebrisIcon(cell(192, o - 1), o);
    static const int kDamageRows[4] = {2, 0, 1, 3};
    for (int o = 1; o <= 4; ++o) DamageIcon(cell(64, kDamageRows[o - 1]), o);
    static const int kMovingRows[4] = {0, 1, 3, 2};
    for (int o = 1; o <= 4; ++o) MovingIcon(cell(128, kMovingRows[o - 1]), o);
    static const int kItemRows[4] = {0, 1, 3, 2};
    for (int o = 1; o <= 4; ++o) ItemsIcon(cell(224, kItemRows[o - 1]), o);
    for (int o = 1; o <= 3; ++o) MonstersIcon(cell(96, o - 1), o);
    static const int kTrapRows[3] = {1, 2, 0};
    for (int o = 1; o <= 3; ++o) TrapsIcon(cell(160, kTrapRows[o - 1]), o);
    ProgressIcon(cell(96, 3), false);
    ProgressIcon(cell(96, 4), true);
    PointsIcon(cell(96, 5), false);
    PointsIcon(cell(96, 6), true);
    SpeechIcon(cell(224, 5), false);
    SpeechIcon(cell(224, 6), true);
    for (int level = 0; level <= 3; ++level) {
        MusicIcon(cell(160, 3 + level), level);
        SoundIcon(cell(192, 3 + level), level);
    }
    // The pointer light's four frames, from texel (65, 224), 32 apart, and
    // the pointer's arrow beside them.
    for (int f = 0; f < 4; ++f) {
        p.FillEllipse(65 + 32 * f + 16, 240, 9 + 2 * f, 9 + 2 * f, {255, 255, 200, 90});
        p.FillEllipse(65 + 32 * f + 16, 240, 4 + f, 4 + f, {255, 255, 230, 230});
    }
    PointerArrow(p, 193, 224);
    // The award-star badge and the firework spark share the cell at (224, 128).
    p.FillEllipse(240, 144, 13, 13, {255, 240, 160, 70});
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * kPi / 5 - kPi / 2;
        p.Line(240, 144, 240 + 14 * std::cos(a), 144 + 14 * std::sin(a), 4, {255, 230, 90, 255});
    }
    p.FillEllipse(240, 144, 6, 6, {255, 250, 200, 255});
    PaintAwardStars(p);
}


// The credits puzzle's sheet: letters in 20-texel cells from the top left,
// the six block colours and the six removal frames on a 21-texel pitch, the
// three link pieces, the board frame's parts, its ornament and two button
// words. The colours match the names the puzzle speaks.
const Rgba kBlockColours[6] = {{240, 120, 180, 255}, {150, 80, 200, 255}, {60, 110, 230, 255},
                               {70, 180, 80, 255},   {245, 150, 40, 255}, {220, 50, 50, 255}};

void PaintBlockTile(Picture& p, int x, int y, Rgba c) {
    p.ClearRect(x, y, 20, 20, Shaded(c, 0.55));
    p.FillRect(x + 1, y + 1, 18, 18, c);
    p.FillRect(x + 1, y + 1, 18, 2, Shaded(c, 1.35));
    p.FillRect(x + 1, y + 1, 2, 18, Shaded(c, 1.2));
    p.FillRect(x + 2, y + 17, 17, 2, Shaded(c, 0.75));
}

void PaintCreditsSheet(Picture& p) {
    const char* const kGlyphs[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                   "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    auto glyph = [&p](int n, const std::string& c) {
        int x = 20 * (n % 12), y = 20 * (n / 12);
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx)
                DrawGlyphInBox(p, c, 16, kFaceBold, x + 2 + dx, y + 1 + dy, 16, 18, 15, {0, 0, 0, 170}, true);
        DrawGlyphInBox(p, c, 16, kFaceBold, x + 2, y + 1, 16, 18, 15, {255, 255, 255, 255}, true);
    };
    for (int i = 0; i < 26; ++i) {
        glyph(i, kGlyphs[i]);
        glyph(29 + i, std::string(1, char('a' + i)));
    }
    const std::string marks = "!?.,:;-+'&%";
    for (size_t i = 0; i < marks.size(); ++i) glyph(58 + static_cast<int>(i), marks.substr(i, 1));
    for (int d = 0; d < 10; ++d) glyph(69 + d, std::string(1, char('0' + d)));
    glyph(79, "(");
    glyph(80, ")");
    glyph(81, "@");

    for (int k = 0; k < 6; ++k) PaintBlockTile(p, 63 + 21 * k, 140, kBlockColours[k]);
    // Removal: the block bursts into a fading ring.
    for (int s = 0; s < 6; ++s) {
        int x = 63 + 21 * s, y = 161;
        double r = 4.0 + 1.2 * s;
        uint8_t alpha = static_cast<uint8_t>(255 - 36 * s);
        p.FillEllipse(x + 10, y + 10, r, r, {255, 250, 220, alpha});
        p.FillEllipse(x + 10, y + 10, r * 0.55, r * 0.55, {255, 255, 255, static_cast<uint8_t>(alpha / 3)});
    }
    // Links: a band along the foot of the letters, joining to the right,
    // both ways or to the left.
    const Rgba band = {255, 230, 120, 230};
    p.FillRect(10, 156, 10, 3, band);
    p.FillEllipse(10, 157, 2.5, 2.5, band);
    p.FillRect(21, 156, 20, 3, band);
    p.FillRect(42, 156, 10, 3, band);
    p.FillEllipse(52, 157, 2.5, 2.5, band);

    // The board frame: corners, edges and the bar under the board.
    const Rgba bronze = {196, 150, 80, 255}, dark = {90, 60, 30, 255};
    p.ClearRect(247, 10, 8, 8, bronze);
    p.ClearRect(247, 0, 9, 8, bronze);
    p.ClearRect(247, 127, 9, 26, bronze);
    p.ClearRect(247, 99, 9, 26, bronze);
    p.FillRect(248, 101, 7, 22, Shaded(bronze, 1.2));
    p.FillRect(248, 129, 7, 22, Shaded(bronze, 1.2));
    p.ClearRect(242, 1, 3, 17, bronze);
    p.ClearRect(242, 154, 12, 25, dark);
    p.FillRect(242, 154, 12, 3, bronze);
    p.FillRect(242, 176, 12, 2, bronze);
    // The ornament over the middle of the bar.
    p.FillEllipse(207, 157, 17, 15, dark);
    p.FillEllipse(207, 157, 15, 13, bronze);
    p.FillEllipse(207, 157, 10, 8, dark);

    // Button words.
    DrawTextCentred(p, 52, 208, "CONTINUE", 20, {255, 214, 90, 255}, kFaceBold, 100);
    DrawTextCentred(p, 146, 208, "RESTART", 20, {255, 214, 90, 255}, kFaceBold, 79);
}

// The halves of the result panel's buttons: the middle of the button at the
// left, its rounded end at the right; plain, pressed and highlighted.
void PaintButtonHalves(Picture& strip) {
    const struct {
        int u;
        Rgba face;
    } halves[] = {{41, {120, 70, 40, 255}}, {113, {70, 40, 20, 255}}, {185, {190, 120, 50, 255}}};
    for (const auto& h : halves) {
        strip.ClearRect(h.u, 192, 71, 63, {0, 0, 0, 0});
        strip.FillRect(h.u, 194, 50, 58, {40, 20, 10, 255});
        strip.FillEllipse(h.u + 45, 223, 25, 29, {40, 20, 10, 255});
        strip.FillRect(h.u, 197, 48, 52, h.face);
        strip.FillEllipse(h.u + 44, 223, 22, 26, h.face);
        strip.FillRect(h.u, 199, 46, 4, Shaded(h.face, 1.4));
    }
}

// The tutorial selector's prompt under its rows, at (0, 127), 189 x 26.
void PaintTutorialPrompt(Picture& strip) {
    strip.ClearRect(0, 127, 189, 26, {0, 0, 0, 0});
    DrawTextCentred(strip, 95, 146, "CHOOSE A TUTORIAL", 15, {40, 10, 0, 255}, kFaceBold, 183);
    DrawTextCentred(strip, 94, 145, "CHOOSE A TUTORIAL", 15, {255, 214, 90, 255}, kFaceBold, 181);
}

// The online scores' state as a small globe, 24 x 12 at x 1, y 159 + 14 s:
// 0 idle with scores, 1 idle without, 2 connecting, 3 transferring, 4 and 5
// an error with and without scores, 6 blocked.
void PaintOnlineStatusFrames(Picture& strip) {
    const Rgba green = {80, 200, 90, 255}, grey = {140, 140, 150, 255}, amber = {240, 190, 60, 255};
    const Rgba blue = {80, 150, 240, 255}, red = {220, 60, 50, 255}, white = {255, 255, 255, 255};
    const Rgba globes[7] = {green, grey, amber, blue, green, grey, red};
    for (int s = 0; s < 7; ++s) {
        int y = 159 + 14 * s;
        strip.ClearRect(1, y, 24, 12, {0, 0, 0, 0});
        strip.FillEllipse(7, y + 6, 5.5, 5.5, globes[s]);
        strip.Line(2, y + 6, 12, y + 6, 1, {0, 0, 0, 120});
        strip.Line(7, y + 1, 7, y + 11, 1, {0, 0, 0, 120});
        switch (s) {
            case 2:  // dots on their way
                for (int k = 0; k < 3; ++k) strip.FillEllipse(15 + 3.5 * k, y + 6, 1.2, 1.2, white);
                break;
            case 3:  // arrows both ways
                strip.Line(14, y + 3, 23, y + 3, 1.5, white);
                strip.Line(20, y + 1, 23, y + 3, 1.5, white);
                strip.Line(14, y + 9, 23, y + 9, 1.5, white);
                strip.Line(14, y + 9, 17, y + 11, 1.5, white);
                break;
            case 4:
            case 5:  // a cross
                strip.Line(15, y + 2, 22, y + 10, 2, red);
                strip.Line(22, y + 2, 15, y + 10, 2, red);
                break;
            case 6:  // a bar across the globe
                strip.Line(1, y + 11, 13, y + 1, 2.5, white);
                break;
            default: break;
        }
    }
}

// The title's word mark under the menus: five slices of 19 texels on the
// 128-texel pages 1..3 of "anim3_a.tga", laid side by side on screen.
void PaintTitleLogo(Picture& strip) {
    const struct {
        int page, v, w;
    } slices[] = {{1, 85, 128}, {1, 105, 115}, {2, 85, 96}, {2, 105, 86}, {3, 85, 122}};
    int total = 0;
    for (const auto& s : slices) total += s.w;
    int along = 0;
    for (const auto& s : slices) {
        const int x = 128 * s.page;
        strip.ClearRect(x, s.v, s.w, 19, {0, 0, 0, 0});
        // The one word mark runs across every slice: each slice shows its part.
        const Clip clip{x, s.v, x + s.w, s.v + 19};
        const int left = x - along + (total - MeasureText("D R O P V A L E", 17, kFaceBold)) / 2;
        DrawText(strip, left + 1, s.v + 16, "D R O P V A L E", 17, {60, 10, 0, 200}, kFaceBold, &clip);
        DrawText(strip, left, s.v + 15, "D R O P V A L E", 17, {255, 214, 90, 255}, kFaceBold, &clip);
        along += s.w;
    }
}

// The menu picture sheet: the play button and its halo, the arrows of an
// edited value, and the headings of the menus (their words are the art).
void PaintMenuSheet(Picture& p) {
    const Rgba gold = {255, 214, 90, 255}, dark = {60, 10, 0, 220};
    // The play button: a rounded plate with a triangle pointing on.
    p.FillEllipse(36, 32, 26, 26, {90, 20, 10, 255});
    p.FillEllipse(92, 32, 26, 26, {90, 20, 10, 255});
    p.FillRect(36, 6, 56, 53, {90, 20, 10, 255});
    p.FillEllipse(36, 32, 23, 23, {170, 40, 20, 255});
    p.FillEllipse(92, 32, 23, 23, {170, 40, 20, 255});
    p.FillRect(36, 9, 56, 47, {170, 40, 20, 255});
    for (int col = 0; col < 30; ++col) {
        const int half = 18 * (30 - col) / 30;
        p.FillRect(50 + col, 32 - half, 1, 2 * half + 1, gold);
    }
    // Its halo, for the shadow and glow layers.
    for (int r = 34; r > 20; r -= 2) {
        p.FillEllipse(36, 96, r, r, {255, 240, 180, 18});
        p.FillEllipse(92, 96, r, r, {255, 240, 180, 18});
    }
    // Up and down arrows.
    for (int row = 0; row < 12; ++row) {
        const int half = row * 11 / 12;
        p.FillRect(136 + 11 - half, 2 + row, 2 * half + 1, 1, gold);
        p.FillRect(136 + 11 - half, 16 + 13 - row, 2 * half + 1, 1, gold);
    }
    const struct {
        int u, v, w, h;
        const char* word;
    } headings[] = {{98, 149, 152, 26, "stage selection"}, {1, 230, 91, 26, "settings"},
                    {1, 175, 92, 22, "volumes"},           {0, 202, 102, 27, "graphics"},
                    {3, 149, 81, 26, "speech"},            {103, 175, 70, 22, "modes"},
                    {95, 229, 95, 22, "controls"},         {105, 203, 63, 21, "more"}};
    for (const auto& h : headings) {
        p.ClearRect(h.u, h.v, h.w, h.h, {0, 0, 0, 0});
        const int size = h.h * 3 / 4;
        DrawTextCentred(p, h.u + h.w / 2 + 1, h.v + h.h * 4 / 5 + 1, h.word, size, dark, kFaceBold, h.w - 4);
        DrawTextCentred(p, h.u + h.w / 2, h.v + h.h * 4 / 5, h.word, size, gold, kFaceBold, h.w - 6);
    }
}

// The lamp sheet: the score tables' footer strip and ornament at the top,
// the eight brightness levels of a lamp side by side (30 x 30 from v 117)
// and four broken bulbs (14 x 11 from u 202, v 176).
void PaintLampSheet(Picture& p) {
    const Rgba wood = {70, 30, 18, 255}, brass = {200, 150, 70, 255}, shade = {110, 70, 30, 255};
    p.ClearRect(0, 0, 256, 34, wood);
    p.FillRect(0, 0, 256, 3, brass);
    p.FillRect(0, 31, 256, 3, brass);
    for (int x = 8; x < 256; x += 16) p.FillEllipse(x, 17, 3, 3, shade);
    // The ornament between sections: a bar with a diamond in the middle.
    p.FillRect(16, 50, 224, 3, brass);
    p.FillRect(16, 53, 224, 1, shade);
    for (int r = 10; r > 0; r--) {
        uint8_t a = static_cast<uint8_t>(255 - r * 12);
        p.FillRect(128 - r, 51 - (10 - r), 2 * r, 2 * (10 - r) + 1, {brass.r, brass.g, brass.b, a});
    }
    for (int level = 0; level < 8; level++) {
        const double cx = 30 * level + 15, cy = 117 + 15;
        const double glow = level / 7.0;
        if (level > 0) {
            uint8_t halo = static_cast<uint8_t>(40 + 150 * glow);
            p.FillEllipse(cx, cy, 6 + 8 * glow, 6 + 8 * glow, {255, 210, 120, halo});
        }
        p.FillEllipse(cx, cy, 6, 6, shade);
        uint8_t bulb = static_cast<uint8_t>(60 + 195 * glow);
        p.FillEllipse(cx, cy, 5, 5, {bulb, static_cast<uint8_t>(bulb * 0.85), static_cast<uint8_t>(bulb * 0.5), 255});
        if (level > 3) p.FillEllipse(cx - 1.5, cy - 1.5, 2, 2, {255, 255, 230, 255});
    }
    // Broken bulbs: a dark socket with glass shards, each a little different.
    for (int picture = 0; picture < 4; picture++) {
        const int u = 202 + 14 * picture;
        const double cx = u + 7, cy = 176 + 5.5;
        p.FillEllipse(cx, cy + 2, 3.5, 2.5, {40, 30, 25, 255});
        for (int k = 0; k < 3; k++) {
            double dx = ((picture + k) % 3 - 1) * 2.5, dy = -2.0 + k;
            p.Line(cx, cy, cx + dx, cy + dy - 2, 1.0, {170, 180, 190, 200});
        }
    }
}

// Rain: three streak columns side by side, each the full height of the
// sheet, the widest first; the streaks are long thin strokes of water.
void PaintRain(Picture& p) {
    struct Column {
        int x0, x1;
    };
    const Column columns[3] = {{0, 110}, {110, 180}, {180, 256}};
    for (int k = 0; k < 3; ++k) {
        const Column& col = columns[k];
        const int w = col.x1 - col.x0;
        for (int s = 0; s < 3; ++s) {
            double x = col.x0 + w * (0.25 + 0.25 * s);
            double top = 10 + 30 * s, bottom = 246 - 20 * ((s + k) % 3);
            for (int j = 0; j < 5; ++j) {
                uint8_t a = uint8_t(200 - 35 * j);
                p.Line(x - j * 0.5, top + j * 8, x + (bottom - top) * 0.03 - j * 0.5, bottom - j * 8, 1.5 + j * 0.4,
                       {200, 215, 255, a});
            }
        }
    }
}

// The menu's pointing hand, in its 64 x 64 cell at (192, 189).
void PaintMenuPointer(Picture& p) {
    const Rgba skin = {255, 226, 190, 255}, line = {90, 60, 40, 255};
    const int x = 192, y = 189;
    p.FillRect(x + 6, y + 4, 9, 26, line);  // the pointing finger, up and to the left
    p.FillRect(x + 7, y + 5, 7, 25, skin);
    p.FillEllipse(x + 20, y + 38, 15, 14, line);
    p.FillEllipse(x + 20, y + 38, 14, 13, skin);
    for (int k = 0; k < 3; ++k) p.Line(x + 17 + 6 * k, y + 26, x + 17 + 6 * k, y + 34, 1, line);
    p.FillRect(x + 10, y + 50, 22, 10, {70, 110, 200, 255});  // the cuff
}

}  // namespace

void PaintStripPieces(const std::string& name, Picture& strip) {
    if (name == "anim3_a.tga") PaintTitleLogo(strip);
    if (name == "Greatscore_tga.tga") {
        PaintButtonHalves(strip);
        PaintTutorialPrompt(strip);
        PaintOnlineStatusFrames(strip);
    }
    if (name != "Delrubriker_tga.tga") return;
    for (const WordPiece& piece : kHeadingPieces) {
        int x = 256 * piece.sheet + piece.u;
        strip.ClearRect(x, piece.v, piece.w, piece.h, {0, 0, 0, 0});
        const int top = piece.v + piece.hidden, h = piece.h - piece.hidden;
        // The word's shadow lies 2 rows lower, so its ink starts 2 rows
        // under the top, its baseline clearing the shadow's descent.
        int size = piece.hidden ? (h - 4) * 9 / 10 : h * 7 / 10;
        int baseline = piece.hidden ? top + 2 + size * 3 / 4 : top + h * 3 / 4;
        DrawTextCentred(strip, x + piece.w / 2, baseline, piece.word, size, {40, 10, 0, 255}, kFaceBold,
                        piece.w - 4);
        DrawTextCentred(strip, x + piece.w / 2 - 2, baseline - 2, piece.word, size, {255, 214, 90, 255},
                        kFaceBold, piece.w - 8);
    }
}

bool PaintLaidOutSheet(const std::string& name, Picture* out) {
    if (name == "Alfabet_meny_v2_play_tga.tga") {
        *out = Picture(256, 256);
        PaintMenuSheet(*out);
        PaintMenuPointer(*out);
        return true;
    }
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
    if (name == "Credits_tga.tga") {
        *out = Picture(256, 256);
        PaintCreditsSheet(*out);
        return true;
    }
    if (name == "Bell_tga.tga") {
        *out = Picture(256, 256);
        PaintLampSheet(*out);
        return true;
    }
    if (name == "Regn_tga.tga") {
        *out = Picture(256, 256);
        PaintRain(*out);
        return true;
    }
    if (name == "siffror_tga.tga") {
        *out = Picture(256, 256);
        PaintCounterDigits(*out);
        return true;
    }
    return false;
}
