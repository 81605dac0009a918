// The pushable blocks of Chaos runs: blocks that touch something solid break,
// and the broken pieces drift and fade.
#pragma once

// True for the content kinds of the pushable blocks.
inline bool IsChaosBlockKind(int kind) { return kind >= 100 && kind <= 103; }

// Runs once the step's hit-box list is complete.
void CollideChaosBlocks(double dt);
