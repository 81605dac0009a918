/*
 * Animates a board of lamp rows as a series of random patterns, and keeps each lamp's brightness
 * level and broken mark in GameSettings. UpdateLampBoard is the per-frame entry: on two clocks it
 * moves each lamp's 0..7 level toward the pattern's bits, then it runs the pattern's change clock
 * and calls StepLightPattern on its step clock. ChangeLightPattern draws a new kind, prepares it
 * in LampTransition.next with PickLightPattern, and usually reaches it through kind 7, which flips
 * the differing lamps a few at a time. SetLightPatternTiming must follow every pick, since it sets
 * the periods the update loop counts down. BreakLamp and RepairRandomLamp touch only the broken
 * marks.
 */
#include "frontend/lamp_board.h"

#include <algorithm>

#include "framework/audio.h"
#include "framework/input.h"
#include "framework/settings.h"
#include "platform/rand15.h"

// Holds the pattern being faded to in next, and the (row, bit) pairs still to flip toward it.
LampTransitionRecord LampTransition;
LampUnderPointerRecord LampUnderPointer;
uint8_t LampBoardActive;

namespace {

// Lit lamps at full level shimmer through levels 4..7 once per shimmer period; every lamp steps
// one level toward lit or dark once per fade period.
constexpr double kShimmerPeriod = 10.0;
constexpr double kFadePeriod = 3.0;
// Direction codes: 3 runs backwards and any other value forwards (4 is used); 8 marks a finished
// leave-lamps run.
constexpr int kBackwards = 3;
constexpr int kRunFinished = 8;

// The bit that left row 3 in the last forward rotation; it enters row 0
// lamp 0 on the next one.
uint32_t RotationCarry;

bool InRow(int row) { return row >= 0 && row < kLampRows; }

// Every lamp index is checked before it becomes a shift: positions loaded
// from the settings file or mirrored past the edge light nothing.
void SetLamp(LampPatternRecord* r, int row, int lamp, bool on) {
    if (!InRow(row) || lamp < 0 || lamp >= kLampsPerRow) return;
    if (on)
        r->rows[row] |= 1u << lamp;
    else
        r->rows[row] &= ~(1u << lamp);
}

bool BitSet(const uint32_t* words, int row, int bit) {
    return InRow(row) && bit >= 0 && bit < 32 && (words[row] >> bit & 1u);
}

// Three planes of kLampRows words each; a lamp's level is one bit per plane, plane 0 the low bit.
// Level 5, for example, is set in planes 0 and 2.
int32_t* LevelPlane(int plane) { return &GameSettings.lampStateSets[plane * kLampRows]; }

void SetLampLevel(int row, int lamp, int level) {
    for (int plane = 0; plane < 3; plane++) {
        uint32_t word = static_cast<uint32_t>(LevelPlane(plane)[row]);
        if (level >> plane & 1)
            word |= 1u << lamp;
        else
            word &= ~(1u << lamp);
        LevelPlane(plane)[row] = static_cast<int32_t>(word);
    }
}

// Counts only lamp positions, so bits above the last lamp, such as those Invert sets, are not
// counted.
int CountLit(const LampPatternRecord& r) {
    int n = 0;
    for (int row = 0; row < kLampRows; row++)
        for (int lamp = 0; lamp < kLampsPerRow; lamp++) n += BitSet(r.rows, row, lamp);
    return n;
}

// One lamp along the ring: backwards from lamp 0 to lamp 23 of the row
// before (row 0 to row 3), forwards the other way.
void MoveAlongRing(int32_t* column, int32_t* row, int direction) {
    if (direction == kBackwards) {
        if (--*column < 0) {
            *column = kLampsPerRow - 1;
            *row = (*row + kLampRows - 1) % kLampRows;
        }
    } else if (++*column >= kLampsPerRow) {
        *column = 0;
        *row = (*row + 1) % kLampRows;
    }
}

// The runners' path: backwards from row 0 lamp 23 down to row 0 lamp 0,
// then row 3 lamp 23 down to row 3 lamp 0; forwards the reverse. False at
// the end of the path, where the runner waits.
bool MoveAlongPath(int32_t* column, int32_t* row, int direction) {
    if (direction == kBackwards) {
        if ((*row == 0 || *row == 3) && *column > 0) {
            --*column;
            return true;
        }
        if (*row == 0 && *column == 0) {
            *row = 3;
            *column = kLampsPerRow - 1;
            return true;
        }
        // Rows 1 and 2 are not on the path, so a runner there never moves.
        return false;
    }
    if ((*row == 0 || *row == 3) && *column < kLampsPerRow - 1) {
        ++*column;
        return true;
    }
    if (*row == 3 && *column == kLampsPerRow - 1) {
        *row = 0;
        *column = 0;
        return true;
    }
    return false;
}

// The lamp mirrored across the middle of a long edge: row 1 for row 0,
// row 2 for row 3.
void SetMirrored(LampPatternRecord* r, int row, int column, int offset, bool on) {
    // With offset 22, column 5 on row 0 lights row 1 lamp 17; columns past the offset give
    // negative lamps, which SetLamp drops.
    if (row == 0) SetLamp(r, 1, offset - column, on);
    if (row == 3) SetLamp(r, 2, offset - column, on);
}

uint32_t EveryLampWhere(bool (*lit)(int lamp)) {
    uint32_t word = 0;
    for (int lamp = 0; lamp < kLampsPerRow; lamp++)
        if (lit(lamp)) word |= 1u << lamp;
    return word;
}

void PickRotatingPattern(LampPatternRecord* r) {
    // Only kind 1 draws a new direction; the other kinds that fall back here keep the one they
    // had.
    if (r->kind == 1) r->direction = Rand15() % 2 ? 4 : kBackwards;
    r->autoChange = 1;
    r->canChange = 1;
    r->basePattern = Rand15() % 6;
    uint32_t word = 0;
    // 0 lights every odd lamp, 1 to 3 light alternate groups of two, three and four (k % 4 >= 2
    // lights 2, 3, 6, 7 ...), 4 lights alternate whole rows, 5 lights one random row. Clearing
    // canChange keeps the following pattern from being a blink or a sparkle.
    switch (r->basePattern) {
        case 0:
            word = EveryLampWhere([](int k) { return k % 2 == 1; });
            r->canChange = 0;
            break;
        case 1: word = EveryLampWhere([](int k) { return k % 4 >= 2; }); break;
        case 2: word = EveryLampWhere([](int k) { return k % 6 >= 3; }); break;
        case 3: word = EveryLampWhere([](int k) { return k % 8 >= 4; }); break;
        default: break;
    }
    for (uint32_t& row : r->rows) row = word;
    const uint32_t all = (1u << kLampsPerRow) - 1;
    if (r->basePattern == 4) {
        r->rows[0] = r->rows[2] = all;
        r->rows[1] = r->rows[3] = 0;
        r->canChange = 0;
    } else if (r->basePattern == 5) {
        for (uint32_t& row : r->rows) row = 0;
        r->rows[Rand15() % kLampRows] = all;
        r->canChange = 0;
    }
}

void PickSnake(LampPatternRecord* r) {
    for (uint32_t& row : r->rows) row = 0;
    r->headColumn = r->headStart = r->tailColumn = Rand15() % kLampsPerRow;
    r->headRow = r->headRowStart = r->tailRow = Rand15() % kLampRows;
    r->direction = Rand15() % 2 ? 4 : kBackwards;
    // The tail waits tailDelay steps before moving, which sets the snake's length. One snake in
    // three has no tail, and mode 2 is only possible with a delay of 49 to 59.
    r->tailDelay = 10 + Rand15() % 50;
    r->hasTail = Rand15() % 3 == 0 ? 0 : 1;
    r->snakeMode = r->tailDelay > 48 && Rand15() % 2 == 0 ? 2 : 1;
    // Only tailed snakes in mode 1 can auto-change; they circle until the change clock runs out
    // instead of ending at their start.
    r->autoChange = r->hasTail && r->snakeMode != 2 && Rand15() % 4 < 3 ? 1 : 0;
    r->canChange = 1;
    SetLamp(r, r->headRow, r->headColumn, true);
}

void PickRunners(LampPatternRecord* r) {
    // Kind 6 clears every row; kind 5 leaves row 0 as it stands.
    for (int row = r->kind == 6 ? 0 : 1; row < kLampRows; row++) r->rows[row] = 0;
    if (Rand15() % 2) {
        r->headRow = 0;
        r->headColumn = kLampsPerRow - 1;
        r->direction = kBackwards;
    } else {
        r->headRow = 3;
        r->headColumn = 0;
        r->direction = 4;
    }
    r->headStart = r->tailColumn = r->headColumn;
    r->headRowStart = r->tailRow = r->headRow;
    r->autoChange = 0;
    r->canChange = 1;
    // runLength, 4 to 9, is both the gap before the tail moves and the delay restored at each
    // reversal.
    r->runLength = r->tailDelay = 4 + Rand15() % 6;
    SetLamp(r, r->headRow, r->headColumn, true);
    SetMirrored(r, r->headRow, r->headColumn, 22, true);
}

void PickTransition(LampPatternRecord* r) {
    r->autoChange = 0;
    r->canChange = 1;
    const LampPatternRecord& next = LampTransition.next;
    // Both runner kinds start from a dark board, so the transition fades every lamp out.
    const bool nextDark = next.kind == 5 || next.kind == 6;
    LampTransition.count = 0;
    for (int row = 0; row < kLampRows; row++)
        for (int bit = 0; bit < 32; bit++) {
            bool target = !nextDark && BitSet(next.rows, row, bit);
            // Lamps past the cap are left as they are; they take next's state only when
            // StepTransition copies the whole record at the end.
            if (BitSet(r->rows, row, bit) == target || LampTransition.count >= kLampTransitionMax) continue;
            LampTransition.pairs[LampTransition.count][0] = static_cast<uint8_t>(row);
            LampTransition.pairs[LampTransition.count][1] = static_cast<uint8_t>(bit);
            LampTransition.count++;
        }
}

void Rotate(LampPatternRecord* r) {
    uint32_t* rows = r->rows;
    const uint32_t lampMask = (1u << kLampsPerRow) - 1;
    // Each row shifts one lamp down; the next row's lamp 0 enters at the top, and row 0's lamp 0
    // wraps into the last row, so the rows form one ring.
    if (r->direction == kBackwards) {
        uint32_t first = rows[0] & 1u;
        for (int row = 0; row < kLampRows; row++) {
            uint32_t incoming = row + 1 < kLampRows ? rows[row + 1] & 1u : first;
            rows[row] = ((rows[row] & lampMask) >> 1) | incoming << (kLampsPerRow - 1);
        }
        return;
    }
    uint32_t carry = RotationCarry;
    for (int row = 0; row < kLampRows; row++) {
        uint32_t leaving = rows[row] >> (kLampsPerRow - 1) & 1u;
        // The mask drops the bit shifted past the last lamp; it was kept in leaving and enters the
        // next row.
        rows[row] = ((rows[row] << 1) | carry) & lampMask;
        carry = leaving;
    }
    RotationCarry = carry;
}

void Invert(LampPatternRecord* r) {
    // Also sets the bits above the lamps; lamp readers test only lamp positions. runsLeft is 6 or
    // 3, so six inversions end on the board the blink started from.
    for (uint32_t& row : r->rows) row = ~row;
    if (--r->runsLeft <= 0) ChangeLightPattern(r, false);
}

bool OnStart(const LampPatternRecord* r, int32_t column, int32_t row) {
    return column == r->headStart && row == r->headRowStart;
}

void StepSnake(LampPatternRecord* r) {
    // hasTail 2 means the head came back to its start and stopped; only the tail moves from then
    // on.
    if (r->hasTail < 2) MoveAlongRing(&r->headColumn, &r->headRow, r->direction);
    bool tailMoving = false;
    if (r->hasTail) {
        // The tail stands on the start lamp until its delay runs out, then darkens it. With a
        // delay of 10 from lamp 5 forwards, step 10 puts the head on lamp 15 and clears lamp 5,
        // leaving lamps 6 to 15 lit.
        if (r->tailDelay > 0) {
            if (--r->tailDelay == 0) SetLamp(r, r->tailRow, r->tailColumn, false);
        } else {
            MoveAlongRing(&r->tailColumn, &r->tailRow, r->direction);
            tailMoving = true;
        }
    }
    // The tail ends the snake once it has come round to where the head
    // set out (it stands there before it starts to move).
    if (tailMoving && OnStart(r, r->tailColumn, r->tailRow) && !r->autoChange) {
        ChangeLightPattern(r, false);
        return;
    }
    if (OnStart(r, r->headColumn, r->headRow) && !r->autoChange) {
        if (!r->hasTail) {
            ChangeLightPattern(r, false);
            return;
        }
        // The head has come home: it stops and the lamp under the tail goes dark.
        SetLamp(r, r->tailRow, r->tailColumn, false);
        r->hasTail = 2;
    } else {
        if (r->hasTail < 2) SetLamp(r, r->headRow, r->headColumn, true);
        if (tailMoving) SetLamp(r, r->tailRow, r->tailColumn, false);
    }
    // Mode 2 moves the tail a second lamp each step, so the snake shrinks by one lamp per step
    // until the tail reaches the start.
    if (r->snakeMode == 2 && tailMoving) {
        MoveAlongRing(&r->tailColumn, &r->tailRow, r->direction);
        if (OnStart(r, r->tailColumn, r->tailRow)) {
            ChangeLightPattern(r, false);
            return;
        }
        SetLamp(r, r->tailRow, r->tailColumn, false);
    }
}

void Sparkle(LampPatternRecord* r) {
    for (uint32_t& row : r->rows) {
        // Fresh random bits each step: the low 12 bits fill lamps 0 to 11, the next 12 start at
        // lamp 13, and lamp 12 stays dark.
        uint32_t low = static_cast<uint32_t>(Rand15()) & 0xFFFu;
        uint32_t high = static_cast<uint32_t>(Rand15()) & 0xFFFu;
        row = low | high << 13;
    }
}

void StepRunnersWithTail(LampPatternRecord* r) {
    // At the end of the path the head stays put while the tail catches up.
    MoveAlongPath(&r->headColumn, &r->headRow, r->direction);
    if (r->tailDelay > 0) {
        if (--r->tailDelay == 0) {
            SetLamp(r, r->tailRow, r->tailColumn, false);
            SetMirrored(r, r->tailRow, r->tailColumn, 23, false);
        }
    } else {
        int32_t column = r->tailColumn, row = r->tailRow;
        if (MoveAlongPath(&r->tailColumn, &r->tailRow, r->direction)) {
            SetLamp(r, row, column, false);
            SetMirrored(r, row, column, 23, false);
        } else {
            // The tail has reached the end: the pair runs back.
            r->direction = r->direction == kBackwards ? 4 : kBackwards;
            r->tailDelay = r->runLength;
            // Each reversal uses up one run.
            if (--r->runsLeft <= 0) {
                ChangeLightPattern(r, false);
                return;
            }
        }
    }
    SetLamp(r, r->headRow, r->headColumn, true);
    SetMirrored(r, r->headRow, r->headColumn, 23, true);
}

void StepRunnersLeavingLamps(LampPatternRecord* r) {
    if (r->direction == kRunFinished) {
        ChangeLightPattern(r, false);
        return;
    }
    // Two lamps per step, lighting only the second, so every other lamp along the path stays lit
    // as a trail. moved is true only when both moves succeed.
    bool moved = MoveAlongPath(&r->headColumn, &r->headRow, r->direction);
    moved = MoveAlongPath(&r->headColumn, &r->headRow, r->direction) && moved;
    SetLamp(r, r->headRow, r->headColumn, true);
    SetMirrored(r, r->headRow, r->headColumn, 22, true);
    // At the end of the path the run is over; a path that ends on an odd
    // lamp finishes there too instead of waiting for ever.
    if (!moved) r->direction = kRunFinished;
}

void StepTransition(LampPatternRecord* r) {
    LampTransitionRecord& t = LampTransition;
    // Up to three random lamps per step; the used pair is replaced by the last one so the list
    // stays packed. Sixty pairs at a period of 2 take 20 steps, 40 time units.
    for (int i = 0; i < 3 && t.count > 0; i++) {
        int pick = Rand15() % t.count;
        int row = t.pairs[pick][0], bit = t.pairs[pick][1];
        if (BitSet(t.next.rows, row, bit) && t.next.kind != 5 && t.next.kind != 6)
            r->rows[row] |= 1u << bit;
        else
            r->rows[row] &= ~(1u << bit);
        t.pairs[pick][0] = t.pairs[t.count - 1][0];
        t.pairs[pick][1] = t.pairs[t.count - 1][1];
        t.count--;
    }
    if (t.count == 0) {
        *r = t.next;
        SetLightPatternTiming(r);
    }
}

}  // namespace

bool PickLightPattern(LampPatternRecord* r) {
    // False rejects the kind. A blink needs canChange and either no lit lamps or at least 10, and
    // a sparkle is allowed once, since it clears canChange.
    switch (r->kind) {
        case 2:
            r->autoChange = 0;
            if (!r->canChange) return false;
            {
                int lit = CountLit(*r);
                return lit == 0 || lit >= 10;
            }
        case 3: PickSnake(r); return true;
        case 4:
            if (!r->canChange) return false;
            for (uint32_t& row : r->rows) row = 0;
            r->canChange = 0;
            r->autoChange = 1;
            return true;
        case 5:
        case 6: PickRunners(r); return true;
        case 7: PickTransition(r); return true;
        default: PickRotatingPattern(r); return true;
    }
}

void SetLightPatternTiming(LampPatternRecord* r) {
    // Defaults; the change clock only counts down for patterns with autoChange set.
    r->changeClock = 500.0;
    r->stepPeriod = 10.0;
    switch (r->kind) {
        case 1:
            switch (r->basePattern) {
                case 0: r->stepPeriod = 12 + Rand15() % 4; break;
                case 1:
                case 2: r->stepPeriod = 8 + Rand15() % 8; break;
                case 3: r->stepPeriod = 5 + Rand15() % 6; break;
                case 4: r->stepPeriod = 2 + Rand15() % 5; break;
                case 5: r->stepPeriod = 2.0; break;
                default: break;
            }
            r->changeClock = 315.0;
            break;
        case 2:
            r->stepPeriod = 15.0;
            // Six inversions in four picks of five, else three.
            r->runsLeft = Rand15() % 5 < 4 ? 6 : 3;
            break;
        case 3: {
            int chance = Rand15() % 10;
            // Step period 1 in seven picks of ten, 2 in two, 3 in one.
            r->stepPeriod = chance == 0 ? 3.0 : chance < 3 ? 2.0 : 1.0;
            break;
        }
        case 4:
            r->stepPeriod = Rand15() % 2 ? 15.0 : 6.0;
            r->changeClock = 315.0;
            break;
        case 5:
        case 6: {
            int chance = Rand15() % 10;
            // Seven picks in ten run fast with 3 or 5 runs; the rest run slower with 1 or 3.
            if (chance < 7) {
                r->stepPeriod = 2.0;
                r->runsLeft = Rand15() % 3 < 2 ? 3 : 5;
            } else {
                r->stepPeriod = chance == 7 ? 4.0 : 3.0;
                r->runsLeft = Rand15() % 3 < 2 ? 1 : 3;
            }
            break;
        }
        case 7: r->stepPeriod = LampTransition.next.kind == 4 ? 1.0 : 2.0; break;
        default: break;
    }
    // The first step comes one full period after the pick.
    r->stepClock = r->stepPeriod;
}

void ChangeLightPattern(LampPatternRecord* r, bool first) {
    // On the first pick canChange is cleared and kind 4 excluded, so the first pattern is never a
    // blink or a sparkle.
    if (first) r->canChange = 0;
    const int avoid = first ? 4 : r->kind;
    // The next pattern starts from the board as it stands, so that a
    // blinking pattern inverts what is lit now.
    LampPatternRecord& next = LampTransition.next;
    // Each candidate is a fresh copy of the current board, redrawn until its kind differs from
    // avoid and PickLightPattern accepts it.
    do {
        next = *r;
        next.kind = Rand15() % 6 + 1;
    } while (next.kind == avoid || !PickLightPattern(&next));
    // Any change other than to a blink goes through kind 7, which fades to next lamp by lamp; a
    // blink takes over at once.
    if (!first && next.kind != 2) {
        r->kind = 7;
    } else {
        *r = next;
    }
    // For kind 7 this builds the flip list from LampTransition.next.
    PickLightPattern(r);
    SetLightPatternTiming(r);
}

void StepLightPattern(LampPatternRecord* r) {
    switch (r->kind) {
        case 2: Invert(r); break;
        case 3: StepSnake(r); break;
        case 4: Sparkle(r); break;
        case 5: StepRunnersWithTail(r); break;
        case 6: StepRunnersLeavingLamps(r); break;
        case 7: StepTransition(r); break;
        default: Rotate(r); break;
    }
}

int LampLevel(int row, int lamp) {
    if (!InRow(row) || lamp < 0 || lamp >= 32) return 0;
    int level = 0;
    for (int plane = 0; plane < 3; plane++)
        level |= static_cast<int>(static_cast<uint32_t>(LevelPlane(plane)[row]) >> lamp & 1u) << plane;
    return level;
}

void UpdateLampBoard(LampPatternRecord* r, double dt) {
    double& shimmer = GameSettings.lampClocks[0];
    double& fade = GameSettings.lampClocks[1];
    shimmer -= dt;
    if (shimmer <= 0.0) {
        shimmer += kShimmerPeriod;
        for (int row = 0; row < kLampRows; row++)
            for (int lamp = 0; lamp < kLampsPerRow; lamp++) {
                int level = LampLevel(row, lamp);
                // Lit lamps at full level cycle 4, 5, 6, 7, 4.
                if (BitSet(r->rows, row, lamp) && level >= 4) SetLampLevel(row, lamp, level == 7 ? 4 : level + 1);
            }
    }
    fade -= dt;
    if (fade <= 0.0) {
        fade += kFadePeriod;
        for (int row = 0; row < kLampRows; row++)
            for (int lamp = 0; lamp < kLampsPerRow; lamp++) {
                // A lit lamp climbs one level per fade tick, so from dark it reaches 4 after four
                // ticks (12 units); an unlit lamp at full level drops to 3, then falls one level
                // per tick.
                int level = LampLevel(row, lamp);
                if (BitSet(r->rows, row, lamp)) {
                    if (level < 4) SetLampLevel(row, lamp, level + 1);
                } else if (level >= 4) {
                    SetLampLevel(row, lamp, 3);
                } else if (level > 0) {
                    SetLampLevel(row, lamp, level - 1);
                }
            }
    }
    if (r->autoChange) {
        r->changeClock -= dt;
        if (r->changeClock <= 0.0) {
            ChangeLightPattern(r, false);
            // Returning here means the new pattern's first step waits for its own step clock.
            return;
        }
    }
    r->stepClock -= dt;
    if (r->stepClock <= 0.0) {
        StepLightPattern(r);
        // Adding the period keeps the remainder, but an update makes at most one step however
        // large dt is.
        r->stepClock += r->stepPeriod;
    }
}

// One word per row and one bit per lamp, read as unsigned.
bool LampBroken(int row, int lamp) {
    return BitSet(reinterpret_cast<const uint32_t*>(GameSettings.brokenLamps), row, lamp);
}

bool AnyLampBroken() {
    for (int32_t row : GameSettings.brokenLamps)
        if (row != 0) return true;
    return false;
}

void BreakLamp() {
    const LampUnderPointerRecord hit = LampUnderPointer;
    // The pointer's row is one-based, so row 0 gives -1 and is rejected, as are lamps out of range
    // and lamps already broken; the sound plays only for a newly broken lamp.
    const int row = hit.row - 1;
    if (!InRow(row) || hit.lamp < 0 || hit.lamp >= kLampsPerRow || LampBroken(row, hit.lamp)) return;
    GameSettings.brokenLamps[row] =
        static_cast<int32_t>(static_cast<uint32_t>(GameSettings.brokenLamps[row]) | 1u << hit.lamp);
    // Pan follows the pointer's offset from x = 400: x = 500 gives 40, and x = 650 or beyond
    // reaches the limit of 100.
    int pan = std::clamp(static_cast<int>((LastPointerX - 400) * 0.4), -100, 100);
    PlaySample(kLampBreakSound, pan, 1.0);
}

void RepairRandomLamp() {
    // Room for every bit of every row.
    int broken[kLampRows * 32][2];
    int count = 0;
    for (int row = 0; row < kLampRows; row++)
        for (int bit = 0; bit < 32; bit++)
            if (LampBroken(row, bit)) {
                broken[count][0] = row;
                broken[count][1] = bit;
                count++;
            }
    if (count == 0) return;
    // Each broken lamp is equally likely to be repaired.
    const int* pick = broken[Rand15() % count];
    GameSettings.brokenLamps[pick[0]] =
        static_cast<int32_t>(static_cast<uint32_t>(GameSettings.brokenLamps[pick[0]]) & ~(1u << pick[1]));
}
