#include "game/items/holiday_theme.h"

int32_t HolidayTheme;

// Stand-in until the holiday theme lands.
void SetHolidayTheme() { HolidayTheme = HOLIDAY_NONE; }
// Stand-in until the typed word lands.
void HandleTypedWord(int32_t) {}
