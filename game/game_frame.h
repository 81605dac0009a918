// The run's frame driver.
#pragma once

// Runs one frame of the run; false once the run is over.
bool GameFrame();
