// The Mall's floors, porters, sentries, robots and strips, with their back passes.
#pragma once

void DrawMallFloorsBackPass();
void DrawMallRobotsBackPass();
void DrawMallStripsBackPass();
// The Mall's own background behind its backdrop tiles.
void DrawMallBackground();
void DrawMallFloors();
void DrawPorters();
void DrawSentries();
void DrawMallRobotsA();
void DrawMallStrips();
// Random phases and colours of the six strip lights.
void RandomiseStripLights();
