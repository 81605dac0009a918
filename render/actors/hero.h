// The hero and the heroine.
#pragma once

void DrawHero();
