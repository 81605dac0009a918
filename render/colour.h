// The colour pipeline: every draw colour, clear colour and texture pixel
// passes through here, so the contrast modes and colour schemes apply to the
// whole game without each layer knowing about them.
//
// Colours are changed in the HSP model (hue 0..1 in six sextants, saturation
// 1 - min/max, perceived brightness with the weights 0.241, 0.691, 0.068).
#pragma once

#include <cstddef>
#include <cstdint>

enum ContrastModeValue { kContrastRegular = 0, kContrastHigh = 1, kContrastVeryHigh = 2 };

enum ColorSchemeValue {
    kSchemeRegular = 0,
    kSchemeBlackAndWhite = 1,
    kSchemeSepia = 2,
    kSchemeAlien = 3,
    kSchemeValentine = 4,
    kSchemeCrystal = 5,  // textures only
    kSchemeVerdant = 6,  // textures only
};

// Contrast classes the texture loader gives a texture.
enum TextureContrastClass {
    kContrastClassNone = 0,
    kContrastClassDark = 1,
    kContrastClassLight = 2,
    kContrastClassMasked = 8,
    kContrastClassMaskedStrong = 9,
};

// The contrast mode and colour scheme the textures were last built with. The
// front end copies the settings into them when it rebuilds the textures;
// while a menu value is being edited the draw and clear colours follow them.
extern int32_t AppliedContrastMode;
extern int32_t AppliedColorScheme;

void RgbToHsp(double r, double g, double b, double& h, double& s, double& p);
// Each result is capped at 1 (there is no lower bound).
void HspToRgb(double h, double s, double p, double& r, double& g, double& b);

// Transforms one colour by a scheme (1..6; crystal and verdant exchange their
// channels afterwards). Returns false, leaving the colour alone, for any other
// scheme.
bool ApplyColorScheme(int scheme, double& r, double& g, double& b);

// Sets the OpenGL draw colour (single precision) through the colour scheme;
// a colour with every component above 0.99999 is plain opaque white.
void SetDrawColor(double r, double g, double b, double a);
// Sets the OpenGL clear colour: black in a contrast mode, else through the
// colour scheme.
void SetClearColor(double r, double g, double b, double a);

// Recolours RGBA texture pixels in place for the current settings: the
// contrast pass for the texture's contrast class (mask: one byte per pixel,
// may be null), then the colour-scheme pass. byteCount / 4 pixels are done.
void RecolourTexturePixels(uint8_t* pixels, size_t byteCount, int contrastClass, const uint8_t* mask);
