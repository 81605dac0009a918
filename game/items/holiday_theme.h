// The holiday theme, chosen from the local date.
#pragma once

#include <cstdint>

enum HolidayThemeValue { HOLIDAY_NONE, HOLIDAY_GIFTS, HOLIDAY_EGGS, HOLIDAY_PUMPKINS, HOLIDAY_HEARTS, HOLIDAY_NEW_YEAR };
extern int32_t HolidayTheme;
void SetHolidayTheme();
