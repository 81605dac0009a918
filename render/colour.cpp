/*
 * Converts colours to the HSP model and back so colour schemes and contrast modes can change hue,
 * saturation and perceived brightness. Draw colours, clear colours and texture pixels all go
 * through ApplyColorScheme. Draw and clear colours only use schemes 1..4; textures also take
 * crystal and verdant. While a menu edits a display value, draw and clear colours use the Applied
 * values instead of the live settings, so they match the textures already built.
 */
#include "render/colour.h"

#include <cmath>

#include "framework/settings.h"
#include "frontend/front_end_state.h"
#include "platform/qgl.h"

int32_t AppliedContrastMode = 0;
int32_t AppliedColorScheme = 0;

namespace {

// The weights add up to 1, so white has brightness 1.
constexpr double kRedWeight = 0.241;
constexpr double kGreenWeight = 0.691;
constexpr double kBlueWeight = 0.068;

// While a display value is being edited in the menus, colours follow the
// values the textures were built with.
bool EditingDisplayValue() {
    // Needs both: the front end active and a menu item being edited.
    return InFrontEnd != 0 && MenuState.editedItemId != 0;
}

int DrawScheme() {
    return EditingDisplayValue() ? AppliedColorScheme : GameSettings.colorScheme;
}

uint8_t ToByte(double v) {
    // For example, 0.999 becomes 254.7 and is stored as 254.
    int i = static_cast<int>(v * 255.0);  // truncation, not rounding
    if (i < 0) return 0;
    if (i > 255) return 255;
    return static_cast<uint8_t>(i);
}

// Only brightness is scaled; hue and saturation stay. HspToRgb caps each channel at 1, so strong
// brightening saturates.
void RecolourPixelByBrightness(uint8_t* px, double factor) {
    double h, s, p, r, g, b;
    RgbToHsp(px[0] / 255.0, px[1] / 255.0, px[2] / 255.0, h, s, p);
    HspToRgb(h, s, p * factor, r, g, b);
    px[0] = ToByte(r);
    px[1] = ToByte(g);
    px[2] = ToByte(b);
}

// Unknown classes, and masked classes without a mask, keep factor 1 but still go through the HSP
// round trip.
void HighContrastPixel(uint8_t* px, int contrastClass, const uint8_t* maskByte) {
    double factor = 1.0;
    switch (contrastClass) {
    case kContrastClassDark: factor = 0.7; break;
    case kContrastClassLight: factor = 1.7; break;
    case kContrastClassMasked:
        // A non-zero mask byte brightens the pixel; zero darkens it.
        if (maskByte) factor = *maskByte ? 1.7 : 0.7;
        break;
    case kContrastClassMaskedStrong:
        if (maskByte) factor = *maskByte ? 2.2 : 0.5;
        break;
    default: break;
    }
    RecolourPixelByBrightness(px, factor);
}

// Alpha is untouched except for masked pixels whose mask byte is missing or zero.
void VeryHighContrastPixel(uint8_t* px, int contrastClass, const uint8_t* maskByte) {
    switch (contrastClass) {
    case kContrastClassDark: px[0] = px[1] = px[2] = 0; break;
    case kContrastClassLight: px[0] = px[1] = px[2] = 255; break;
    case kContrastClassMasked:
    case kContrastClassMaskedStrong:
        if (maskByte && *maskByte) {
            px[0] = px[1] = px[2] = 255;
        } else {
            // Zeroing alpha as well makes these pixels fully transparent.
            px[0] = px[1] = px[2] = px[3] = 0;
        }
        break;
    default:
        // Any other class becomes pure red. RecolourTexturePixels never sends kContrastClassNone
        // here.
        px[0] = 255;
        px[1] = px[2] = 0;
        break;
    }
}

}  // namespace

void RgbToHsp(double r, double g, double b, double& h, double& s, double& p) {
    p = std::sqrt(kRedWeight * r * r + kGreenWeight * g * g + kBlueWeight * b * b);
    // A grey has no hue and no saturation; only p carries information.
    if (r == g && g == b) {
        h = 0.0;
        s = 0.0;
    } else if (r >= g && r >= b) {
        if (b >= g) {
            // Blue at or above green puts the hue on the upper side near 1.
            h = 1.0 - (b - g) / (6.0 * (r - g));
            s = 1.0 - g / r;
        } else {
            h = (g - b) / (6.0 * (r - b));
            s = 1.0 - b / r;
        }
    } else if (g >= r && g >= b) {
        if (r >= b) {
            h = 1.0 / 3.0 - (r - b) / (6.0 * (g - b));
            s = 1.0 - b / g;
        } else {
            h = 1.0 / 3.0 + (b - r) / (6.0 * (g - r));
            s = 1.0 - r / g;
        }
    } else {
        if (g >= r) {
            h = 2.0 / 3.0 - (g - r) / (6.0 * (b - r));
            s = 1.0 - r / b;
        } else {
            h = 2.0 / 3.0 + (r - g) / (6.0 * (b - g));
            s = 1.0 - g / b;
        }
    }
}

void HspToRgb(double H, double S, double P, double& R, double& G, double& B) {
    // m is min/max, since saturation is 1 - min/max.
    const double m = 1.0 - S;
    // Sextant and the position h inside it; H >= 5/6 (including values
    // above 1) falls into the last one, where h may come out negative.
    int sextant;
    double h;
    if (H < 1.0 / 6.0) {
        sextant = 0;
        h = 6.0 * H;
    } else if (H < 2.0 / 6.0) {
        sextant = 1;
        h = 6.0 * (2.0 / 6.0 - H);
    } else if (H < 3.0 / 6.0) {
        sextant = 2;
        h = 6.0 * (H - 2.0 / 6.0);
    } else if (H < 4.0 / 6.0) {
        sextant = 3;
        h = 6.0 * (4.0 / 6.0 - H);
    } else if (H < 5.0 / 6.0) {
        sextant = 4;
        h = 6.0 * (H - 4.0 / 6.0);
    } else {
        sextant = 5;
        // Sepia's H of 1.5 gives h = 6 × (1 - 1.5) = -3.
        h = 6.0 * (1.0 - H);
    }

    // In each sextant one component is the largest (hi), one the smallest
    // (lo) and one lies between (mid = lo + h (hi - lo)). wHi, wMid, wLo are
    // their brightness weights.
    double wHi, wMid, wLo;
    double *hi, *mid, *lo;
    switch (sextant) {
    case 0: hi = &R; mid = &G; lo = &B; wHi = kRedWeight; wMid = kGreenWeight; wLo = kBlueWeight; break;
    case 1: hi = &G; mid = &R; lo = &B; wHi = kGreenWeight; wMid = kRedWeight; wLo = kBlueWeight; break;
    case 2: hi = &G; mid = &B; lo = &R; wHi = kGreenWeight; wMid = kBlueWeight; wLo = kRedWeight; break;
    case 3: hi = &B; mid = &G; lo = &R; wHi = kBlueWeight; wMid = kGreenWeight; wLo = kRedWeight; break;
    case 4: hi = &B; mid = &R; lo = &G; wHi = kBlueWeight; wMid = kRedWeight; wLo = kGreenWeight; break;
    default: hi = &R; mid = &B; lo = &G; wHi = kRedWeight; wMid = kBlueWeight; wLo = kGreenWeight; break;
    }

    if (m > 0.0) {
        // Here hi = lo/m and mid = lo·q. Putting these into P² = wHi·hi² + wMid·mid² + wLo·lo² and
        // solving gives lo.
        const double q = 1.0 + h * (1.0 / m - 1.0);
        *lo = P / std::sqrt(wHi / (m * m) + wMid * q * q + wLo);
        *hi = *lo / m;
        *mid = *lo + h * (*hi - *lo);
    } else {
        *hi = std::sqrt(P * P / (wHi + wMid * h * h));
        *mid = *hi * h;
        *lo = 0.0;
    }
    // Only the top is capped. A negative h can push mid below lo, even below 0 when m is 0.
    if (R > 1.0) R = 1.0;
    if (G > 1.0) G = 1.0;
    if (B > 1.0) B = 1.0;
}

bool ApplyColorScheme(int scheme, double& r, double& g, double& b) {
    // Anything outside 1..6, including regular (0), is refused.
    if (scheme < kSchemeBlackAndWhite || scheme > kSchemeVerdant) return false;
    double h, s, p;
    RgbToHsp(r, g, b, h, s, p);
    switch (scheme) {
    case kSchemeBlackAndWhite:
        // Black and white drops all saturation and raises brightness by a tenth.
        s = 0.0;
        p *= 1.1;
        break;
    case kSchemeSepia:
        // A fixed hue and low saturation tint every colour alike. Brightness is kept.
        h = 1.5;
        s = 0.12;
        break;
    case kSchemeAlien: {
        // Both tests use the saturation from before it is scaled.
        const double original = s;
        // Hue 0.1 becomes 1 - 0.6 = 0.4. Any hue of 0.3 or more becomes 0.8.
        h = 1.0 - std::fmax(0.2, 0.8 - 2.0 * h);
        if (original > 0.3) s *= 1.5;
        if (original > 0.4) p *= 1.2;
        break;
    }
    case kSchemeValentine:
        // Hue snaps to 0 or 1, both red. Green or blue is then the lowest channel.
        h = h > 0.5 ? 1.0 : 0.0;
        s *= 0.8;
        p *= 1.1;
        break;
    case kSchemeCrystal:
        h = h > 0.5 ? 1.0 : 0.0;
        s *= 0.9;
        break;
    case kSchemeVerdant:
        h = h > 0.5 ? 1.0 : 0.0;
        s *= 0.8;
        p *= 0.9;
        break;
    }
    HspToRgb(h, s, p, r, g, b);
    // Swapping channels after the red snap turns the red-based result blue for crystal and green
    // for verdant.
    if (scheme == kSchemeCrystal) {
        const double t = r;
        r = b;
        b = t;
    } else if (scheme == kSchemeVerdant) {
        const double t = r;
        r = g;
        g = t;
    }
    return true;
}

void SetDrawColor(double r, double g, double b, double a) {
    // Near-white skips the scheme, so full white stays white in every scheme.
    if (r > 0.99999 && g > 0.99999 && b > 0.99999 && a > 0.99999) {
        qglColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    const int scheme = DrawScheme();
    // Crystal and verdant fall outside this range, so draw colours stay unchanged under them.
    if (scheme >= kSchemeBlackAndWhite && scheme <= kSchemeValentine) ApplyColorScheme(scheme, r, g, b);
    qglColor4f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

void SetClearColor(double r, double g, double b, double a) {
    const bool editing = EditingDisplayValue();
    const int contrast = editing ? AppliedContrastMode : GameSettings.contrastMode;
    const int scheme = editing ? AppliedColorScheme : GameSettings.colorScheme;
    // Any contrast mode clears to black, whatever the scheme.
    if (contrast != kContrastRegular) {
        qglClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    if (scheme >= kSchemeBlackAndWhite && scheme <= kSchemeValentine) ApplyColorScheme(scheme, r, g, b);
    qglClearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

void RecolourTexturePixels(uint8_t* pixels, size_t byteCount, int contrastClass, const uint8_t* mask) {
    if (!pixels) return;
    // Bytes after the last whole 4-byte pixel are left alone.
    const size_t pixelCount = byteCount / 4;
    const int contrast = GameSettings.contrastMode;
    const int scheme = GameSettings.colorScheme;

    // Uses the live settings, not the Applied values. Textures of class none skip this pass.
    if (contrastClass != kContrastClassNone && (contrast == kContrastHigh || contrast == kContrastVeryHigh)) {
        for (size_t i = 0; i < pixelCount; i++) {
            // The mask has one byte per pixel, matching pixel i.
            const uint8_t* maskByte = mask ? mask + i : nullptr;
            if (contrast == kContrastVeryHigh)
                VeryHighContrastPixel(pixels + 4 * i, contrastClass, maskByte);
            else
                HighContrastPixel(pixels + 4 * i, contrastClass, maskByte);
        }
    }

    // Runs after the contrast pass, so contrast colours, even very high's red, are recoloured by
    // the scheme as well.
    if (scheme >= kSchemeBlackAndWhite && scheme <= kSchemeVerdant) {
        for (size_t i = 0; i < pixelCount; i++) {
            uint8_t* px = pixels + 4 * i;
            double r = px[0] / 255.0, g = px[1] / 255.0, b = px[2] / 255.0;
            ApplyColorScheme(scheme, r, g, b);
            px[0] = ToByte(r);
            px[1] = ToByte(g);
            px[2] = ToByte(b);
        }
    }
}
