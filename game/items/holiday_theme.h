// The holiday theme, chosen from the local date, and the hidden word typed on
// the front-end screens.
#pragma once

#include <cstdint>

enum HolidayThemeValue { HOLIDAY_NONE, HOLIDAY_GIFTS, HOLIDAY_EGGS, HOLIDAY_PUMPKINS, HOLIDAY_HEARTS, HOLIDAY_NEW_YEAR };
extern int32_t HolidayTheme;
extern int32_t TypedWordProgress;  // letters of the hidden word matched, 0..6

// Sets HolidayTheme from the platform's local date.
void SetHolidayTheme();
// True on Easter Sunday (Gregorian) and on the days before and after it.
bool IsNearEaster(int32_t year, int32_t month, int32_t day);
// Follows the letters typed on the front-end screens; the whole hidden word
// makes the framework settings screen available.
void HandleTypedWord(int32_t character);
