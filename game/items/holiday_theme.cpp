// The holiday theme and the hidden word.
#include "game/items/holiday_theme.h"

#include "framework/framework_screen.h"
#include "framework/progress.h"
#include "frontend/tickets/ticket_queue.h"
#include "platform/sys.h"

int32_t HolidayTheme;
int32_t TypedWordProgress;

namespace {

constexpr char kHiddenWord[] = "BRISKO";
constexpr int32_t kHiddenWordLength = 6;
constexpr uint8_t kFrameworkAvailableTicket = 122;

// Easter Sunday as a day counted from 1 March (32 is 1 April).
int32_t EasterDayFromMarch(int32_t year) {
    int32_t golden = year % 19 + 1;
    int32_t century = year / 100 + 1;
    int32_t x = static_cast<int32_t>(0.75 * century - 12);
    int32_t z = static_cast<int32_t>((8 * century + 5) / 25.0) - 5;
    int32_t d = static_cast<int32_t>(1.25 * year) - x - 10;
    int32_t epact = (11 * golden + 20 + z - x) % 30;
    // The remainder can come out negative when x outweighs the other terms, so it is brought back
    // into 0..29.
    if (epact < 0) epact += 30;
    if ((epact == 25 && golden > 11) || epact == 24) epact++;
    // n counts days from 1 March and is kept at 21 or later. The return then moves on to the next
    // Sunday strictly after day n.
    int32_t n = 44 - epact;
    if (n < 21) n += 30;
    return n + 7 - ((d + n) % 7);
}

}  // namespace

bool IsNearEaster(int32_t year, int32_t month, int32_t day) {
    if (month != 3 && month != 4) return false;
    // April days are shifted by March's 31 days, so 1 April becomes 32, matching the count that
    // EasterDayFromMarch returns.
    int32_t dayFromMarch = month == 3 ? day : day + 31;
    int32_t easter = EasterDayFromMarch(year);
    return dayFromMarch >= easter - 1 && dayFromMarch <= easter + 1;
}

void SetHolidayTheme() {
    SysDateTime now;
    // The theme follows the platform's local clock at the moment of the call. It does not change
    // again until the next call.
    Sys_LocalTime(&now);
    int32_t m = now.month, d = now.day;
    if (m == 12 && d >= 24 && d <= 26)
        HolidayTheme = HOLIDAY_GIFTS;
    else if ((m == 12 && d == 31) || (m == 1 && d == 1))
        HolidayTheme = HOLIDAY_NEW_YEAR;
    else if ((m == 10 && d >= 29) || (m == 11 && d <= 2))
        HolidayTheme = HOLIDAY_PUMPKINS;
    else if (IsNearEaster(now.year, m, d))
        HolidayTheme = HOLIDAY_EGGS;
    else if (m == 2 && d == 14)
        HolidayTheme = HOLIDAY_HEARTS;
    else
        HolidayTheme = HOLIDAY_NONE;
}

void HandleTypedWord(int32_t character) {
    // Lower-case letters are raised to upper case, so the word matches typed in either case.
    if (character >= 'a' && character <= 'z') character -= 'a' - 'A';
    if (TypedWordProgress >= kHiddenWordLength || character != kHiddenWord[TypedWordProgress]) {
        // A wrong letter that equals the word's first letter counts as a fresh start. A doubled
        // first letter therefore still leads into a match. Once the word is complete, the next key
        // resets the progress in the same way.
        TypedWordProgress = character == kHiddenWord[0] ? 1 : 0;
        return;
    }
    if (++TypedWordProgress < kHiddenWordLength) return;
    // The ticket is appended only the first time. Typing the word again after the screen is
    // unlocked changes nothing.
    if (FrameworkLockMarker == kUnlockedFrameworkScreen) return;
    AppendTicket(kFrameworkAvailableTicket, 0);
    FrameworkLockMarker = kUnlockedFrameworkScreen;
}
