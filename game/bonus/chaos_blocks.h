// The pushable blocks of Chaos runs.
#pragma once

void CollideChaosBlocks(double dt);
