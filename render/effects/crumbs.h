// Crumbs falling from crumbling platforms.
#pragma once

void DrawCrumbs();
