// Coffin shards and the landing dust puff.
#pragma once

void DrawDebrisShards();
void DrawDustPuff();
