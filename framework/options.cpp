#include "framework/options.h"

#include "framework/settings.h"

int FrameworkOption(int row) {
    if (row < 0 || row >= kFrameworkOptionBytes) return 0;
    return GameSettings.frameworkSettings[row];
}

void SetFrameworkOptionValue(int row, int value) {
    if (row < 0 || row >= kFrameworkOptionBytes) return;
    GameSettings.frameworkSettings[row] = static_cast<int8_t>(value);
}

// Stand-in until the option table with its handlers lands.
void BuildFrameworkOptionTable() {}
