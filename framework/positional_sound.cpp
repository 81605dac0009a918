#include "framework/positional_sound.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"

LoopSoundSlot LoopSoundSlots[kLoopSoundSlotCount];

namespace {

double DistanceToHero(double x, double y) {
    double dx = HeroState.x - x, dy = HeroState.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

int32_t PanFor(double x) { return static_cast<int32_t>((x - 400.0) * 0.4); }

void StopUnlessSilent(uint32_t channel) {
    if (!NoSoundFlag && channel != 0) StopChannel(channel);
}

// Stops the owner's channel and the slot's own when it is another one.
void StopBoth(const LoopSoundLink* link, const LoopSoundSlot& slot) {
    StopUnlessSilent(link->channel);
    if (slot.channel != link->channel) StopUnlessSilent(slot.channel);
}

}  // namespace

uint32_t PlayPositionalSound(int32_t soundId, double x, double y, double volume, double range, double base,
                             double factor) {
    if (y < -50.0 || y > 650.0) return 0;
    if (volume == 0.0) {
        double v = std::clamp(base + 1.2 - DistanceToHero(x, y) / range, 0.0, 1.0);
        volume = v * factor;
    }
    return PlaySample(soundId, PanFor(x), volume);
}

void UpdateLoopSound(LoopSoundLink* link, int32_t soundId, double x, double range, double base, double pitch,
                     double factor) {
    if (link->slot >= kLoopSoundSlotCount) return;
    LoopSoundSlot& held = LoopSoundSlots[link->slot];
    // A link that found every slot busy keeps its channel and a stale slot
    // index: it must never touch the loop of the slot's real owner.
    bool ownsSlot = held.active && held.owner == link;
    if (link->channel != 0 && ownsSlot && (held.soundId != soundId || std::fabs(pitch - held.pitch) > 0.05)) {
        StopBoth(link, held);
        link->channel = 0;
        held.soundId = 0;
        held.active = 0;
    }
    if (link->channel == 0) {
        uint32_t channel = PlaySample(soundId, 0, 0.0);
        if (channel != 0) {
            if (pitch != 0.0) ScaleChannelFrequency(channel, pitch);
            link->channel = channel;
            for (int i = 0; i < kLoopSoundSlotCount; i++) {
                LoopSoundSlot& slot = LoopSoundSlots[i];
                if (slot.active) continue;
                slot = LoopSoundSlot{1, soundId, channel, link, pitch};
                link->slot = static_cast<uint32_t>(i);
                break;
            }
        }
    }
    if (link->depth && link->channel != 0) {
        double screenY = link->yOffset + *link->depth - StageScroll.viewDepth;
        double fade = screenY < 0.0 ? std::max(0.0, (screenY + 120.0) / 120.0) : 1.0;
        double volume = (base + 1.2 - DistanceToHero(x, screenY) / range) * factor * fade;
        SetChannelVolumePan(link->channel, volume, PanFor(x));
    }
}

void ReleaseLoopSound(LoopSoundLink* link) {
    if (link->slot >= kLoopSoundSlotCount) return;
    LoopSoundSlot& slot = LoopSoundSlots[link->slot];
    if (slot.active && slot.owner == link) {
        slot.active = 0;
        StopBoth(link, slot);
        slot.soundId = 0;
    } else if (slot.active) {
        // The loop ran without a slot: stop it alone and leave the slot's
        // owner playing.
        StopUnlessSilent(link->channel);
    } else {
        return;
    }
    link->channel = 0;
    link->depth = nullptr;
    link->slot = 0;
    link->yOffset = 0;
}

void UpdateLoopSoundSlots() {
    for (LoopSoundSlot& slot : LoopSoundSlots) {
        if (!slot.active) continue;
        LoopSoundLink* owner = slot.owner;
        if (!owner) {
            StopUnlessSilent(slot.channel);
        } else {
            if (owner->depth) {
                double screenY = owner->yOffset + *owner->depth - StageScroll.viewDepth;
                if (screenY >= -200.0 && screenY <= 1000.0) continue;
            }
            StopBoth(owner, slot);
            owner->channel = 0;
            owner->depth = nullptr;
            owner->yOffset = 0;
            owner->slot = 0;
        }
        slot = LoopSoundSlot{0, 0, 0, nullptr, 0.0};
    }
}

void ClearLoopSoundSlots() {
    for (LoopSoundSlot& slot : LoopSoundSlots) slot = LoopSoundSlot{0, 0, 0, nullptr, 0.0};
}
