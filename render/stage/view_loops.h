// The platforms, items, debris and small objects within the view.
#pragma once

void DrawVisiblePlatforms();
void DrawVisibleItems();
void DrawVisibleItemExtras();
void DrawDebrisParticles();
void DrawFallingObjects();
void DrawSteamPuffs();
void DrawJunk();
void DrawDebrisObjects();
