#include "framework/positional_sound.h"

#include <algorithm>
#include <cmath>

#include "framework/audio.h"
#include "game/hero/camera.h"
#include "game/hero/hero.h"

LoopSoundSlot LoopSoundSlots[kLoopSoundSlotCount];
LoopSoundSlot LoopSoundOverflow[kLoopSoundOverflowCount];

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

// The slot or overflow entry that holds the link's loop, or null. The link's
// slot index is only a hint: a link whose loop found every slot busy keeps a
// stale index and must never touch the loop of the slot's real owner.
LoopSoundSlot* HeldEntry(const LoopSoundLink* link) {
    if (link->slot < kLoopSoundSlotCount) {
        LoopSoundSlot& slot = LoopSoundSlots[link->slot];
        if (slot.active && slot.owner == link) return &slot;
    }
    for (LoopSoundSlot& entry : LoopSoundOverflow)
        if (entry.active && entry.owner == link) return &entry;
    return nullptr;
}

LoopSoundSlot* FreeEntry(LoopSoundSlot* table, int count) {
    for (int i = 0; i < count; i++)
        if (!table[i].active) return &table[i];
    return nullptr;
}

// The per-step pass over one entry: a loop whose owner is gone or has left
// the band -200..1000 of screen y stops.
void PassOverEntry(LoopSoundSlot& slot) {
    if (!slot.active) return;
    LoopSoundLink* owner = slot.owner;
    if (!owner) {
        StopUnlessSilent(slot.channel);
    } else {
        if (owner->depth) {
            double screenY = owner->yOffset + *owner->depth - StageScroll.viewDepth;
            if (screenY >= -200.0 && screenY <= 1000.0) return;
        }
        StopBoth(owner, slot);
        owner->channel = 0;
        owner->depth = nullptr;
        owner->yOffset = 0;
        owner->slot = 0;
    }
    slot = LoopSoundSlot{};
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
    LoopSoundSlot* held = HeldEntry(link);
    if (link->channel != 0 && held && (held->soundId != soundId || std::fabs(pitch - held->pitch) > 0.05)) {
        StopBoth(link, *held);
        link->channel = 0;
        *held = LoopSoundSlot{};
    }
    if (link->channel == 0) {
        uint32_t channel = PlaySample(soundId, 0, 0.0);
        if (channel != 0) {
            if (pitch != 0.0) ScaleChannelFrequency(channel, pitch);
            link->channel = channel;
            LoopSoundSlot* entry = FreeEntry(LoopSoundSlots, kLoopSoundSlotCount);
            if (entry) {
                link->slot = static_cast<uint32_t>(entry - LoopSoundSlots);
            } else {
                // Every slot is busy: the loop runs without one, kept in the
                // overflow table so that it is still followed and stopped.
                entry = FreeEntry(LoopSoundOverflow, kLoopSoundOverflowCount);
            }
            if (entry) {
                *entry = LoopSoundSlot{1, soundId, channel, link, pitch};
            } else {
                StopUnlessSilent(channel);  // nowhere to keep it: it would never be stopped
                link->channel = 0;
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
    LoopSoundSlot* held = HeldEntry(link);
    if (!held) return;
    StopBoth(link, *held);
    *held = LoopSoundSlot{};
    link->channel = 0;
    link->depth = nullptr;
    link->slot = 0;
    link->yOffset = 0;
}

void UpdateLoopSoundSlots() {
    for (LoopSoundSlot& slot : LoopSoundSlots) PassOverEntry(slot);
    for (LoopSoundSlot& slot : LoopSoundOverflow) PassOverEntry(slot);
}

void ClearLoopSoundSlots() {
    for (LoopSoundSlot& slot : LoopSoundSlots) slot = LoopSoundSlot{};
    for (LoopSoundSlot& slot : LoopSoundOverflow) slot = LoopSoundSlot{};
}
