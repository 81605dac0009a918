#include "render/effects/shards_dust.h"

// Stand-ins until the shards and the dust puff land: nothing is drawn.
void DrawDebrisShards() {}
void DrawDustPuff() {}
