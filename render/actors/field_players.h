// The figures of the Game bonus stage, seen from above: the hero and every
// player run on striding legs with swinging arms; a player's shirt is its
// platform body and the hero's shirt is drawn by the hero drawing.
#pragma once

struct PlatformRecord;

// The hero's figure, then every player within the view (from 100 above the
// view top to 650 below it), in table order.
void DrawFieldPlayers();
// One player at its place below the camera depth: legs and arms, the ball
// a runner carries, a grabber's reaching arms, the opening player's arm.
void DrawFieldPlayer(const PlatformRecord& player, double cameraDepth);

// The hero's shirt over his figure, at his x and drawn y (y counted down),
// turned with the rest of him.
void DrawFieldHeroShirt(double x, double y);
