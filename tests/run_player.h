// Test helpers around the fall bot (tests/fall_bot.h) on the scripted
// backend, and the helpers that put the hero back.
#pragma once

#include "tests/fall_bot.h"

// The fall bot on the test backend's keyboard; stepsPerFrame is the number
// of whole steps each of the test's frames runs.
FallBot KeyboardBot(int stepsPerFrame);

// Puts the hero back in the air in the middle of the view once he has left
// it at the top or the bottom. This hides how a player fares: it is only for
// tests whose subject is not the play itself but that need a run to last
// whatever the hero meets (the stage music's timing in stage_flow_test, the
// roaming creatures' hops, the determinism of long runs). Tests of play use
// the fall bot alone (whole_fall_test).
void KeepHeroInView();
// One frame's keys of a bot who keeps up with the last stage's fall until the
// walk into the ending takes over (and then lets go of the keys); a hero
// carried up out of the view is put back in the air. For the tests of the
// ending (its timing, its scene and its figures), which start on the last
// stage and need its fall to last; whole_fall_test plays the same ending
// without help.
void FollowFallToEndingWalk(FallBot& bot);
