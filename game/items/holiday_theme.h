// The holiday theme, chosen from the local date.
#pragma once

#include <cstdint>

enum HolidayThemeValue { HOLIDAY_NONE, HOLIDAY_GIFTS, HOLIDAY_EGGS, HOLIDAY_PUMPKINS, HOLIDAY_HEARTS, HOLIDAY_NEW_YEAR };
extern int32_t HolidayTheme;
void SetHolidayTheme();
// Follows the letters typed on the front-end screens (the hidden word that
// makes the framework settings screen available).
void HandleTypedWord(int32_t character);
