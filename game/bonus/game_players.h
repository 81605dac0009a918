// The Game's player pieces: runners, players and grabbers (the platforms of
// the Game). The hero tackles them by landing on them; each piece also runs
// by itself, climbs the field, and a runner over the top scores for the guests.
#pragma once

struct PlatformRecord;

// Roles by kind (and variant).
constexpr int kRunnerKind = 94;   // variant 1
constexpr int kPlayerKind = 95;   // variant 0
constexpr int kGrabberKind = 96;  // variant 2

// The tackle sample of the kind 0..4 at the volume, and one time in three for
// kinds 3 and 4 a cry of the hero.
void PlayTackleSounds(int kind, double volume);
// A landing on a piece: the hero bounces off with his feet on its surface
// (screen y), the piece changes role and the home score changes.
void TacklePlayerPiece(PlatformRecord* p, double screenY);
// The per-platform part of the Game outside landings: a grabber becomes a
// player as soon as the home score is 0.
void UpdateGamePlayerPiece(PlatformRecord* p, double dt);
// A new target x for the piece (players chase the hero, the others evade him).
void FindOpponentOpening(PlatformRecord* p);
// The piece's own motion for one world step.
void UpdateGameOpponent(PlatformRecord* p, double dt);
// The hero's stride: his run phase grows with the ground he covers.
void AdvanceHeroRunPhase(double dt);

// A piece's ball spins through four pictures, four world steps each; its
// counter is the piece's frameCount.
constexpr int kBallSpinSteps = 16;
