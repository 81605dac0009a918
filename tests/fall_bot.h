// A player for whole falls. It sees what a player sees (the hero, the
// platforms with their traps and movers, the items) and acts only by holding
// the arrow keys, through the input the backend takes from a keyboard: it
// never moves the hero or changes the run.
//
// It plans each landing by playing the game's own rules forward: the
// steering (0.4 px a step up to 4.8, the same to slow down), the fall (0.4 px
// a step up to 6.4, 1.6 in the bubble), the view's scroll, the walls, the
// movers' paths and the contact band of each platform. It rides a platform
// up until the hero nears the top of the view, then walks off towards the
// landing it judges best: one that comes before the hero reaches the top
// (y 5) and above the far-below limit (620 px), away from spikes, coffins,
// monsters, lasers, launchers and the deadly item.
#pragma once

#include <cstdint>

struct FallBot {
    // Presses (down) or releases a key, by its virtual-key code, through the
    // backend's keyboard input.
    void (*setKey)(int32_t virtualKey, bool down) = nullptr;
    int held = 0;  // the key held now (0 none)
    // The landing aimed for: the platform by its place (the table moves its
    // records as the view goes on), where the hero's middle should come
    // down, and the direction to walk off in while still standing.
    bool planned = false;
    double targetX = 0.0, targetDepth = 0.0;
    double aimX = 0.0;
    int walkOff = 0;    // +1 right, -1 left, 0 none
    int stepsPerFrame = 2;  // whole steps the game runs in one frame (the key holds for them)
    int64_t plansMade = 0;
    int64_t landingsNone = 0;  // times no landing could be found
};

// Chooses the key for the coming frame and holds it (releasing the one held
// before). Lets go of the keys once the fall has ended, in the scenes and in
// the walk into the ending, where the game moves the hero itself.
void FallBotFrame(FallBot& bot);
// Lets go of the key held.
void FallBotRelease(FallBot& bot);
