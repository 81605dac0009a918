// The holiday theme by the local date, and the hidden word that makes the
// framework settings screen available.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/framework_screen.h"
#include "framework/progress.h"
#include "frontend/tickets/ticket_queue.h"
#include "frontend/tickets/ticket_state.h"
#include "game/items/holiday_theme.h"
#include "platform/sys.h"
#include "platform/test/test_backend.h"

namespace {

// ThemeOn pins the test clock to 12:00 on the given date and calls SetHolidayTheme. It sets
// HolidayTheme to -1 first, so each case reads a value written by this call and not one left over
// from the previous date.
int ThemeOn(int year, int month, int day) {
    SysDateTime t{};
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = 12;
    TestSys_SetLocalTime(t);
    HolidayTheme = -1;
    SetHolidayTheme();
    return HolidayTheme;
}

// The rows mark the edges of each window. Gifts run 24–26 December, new year 31 December–1
// January, pumpkins 29 October–2 November, hearts only 14 February, and eggs from the Saturday
// before Easter Sunday to the Monday after. For 2026, with Easter on 5 April, 3 April is none, 4–6
// April are eggs and 7 April is none. The 2285 rows push the window back to 21 March.
TEST(HolidayThemeTest, TheDateChoosesTheTheme) {
    struct Case {
        int year, month, day, theme;
    } cases[] = {
        {2026, 12, 23, HOLIDAY_NONE},     {2026, 12, 24, HOLIDAY_GIFTS},    {2026, 12, 25, HOLIDAY_GIFTS},
        {2026, 12, 26, HOLIDAY_GIFTS},    {2026, 12, 27, HOLIDAY_NONE},     {2026, 12, 30, HOLIDAY_NONE},
        {2026, 12, 31, HOLIDAY_NEW_YEAR}, {2027, 1, 1, HOLIDAY_NEW_YEAR},   {2027, 1, 2, HOLIDAY_NONE},
        {2026, 10, 28, HOLIDAY_NONE},     {2026, 10, 29, HOLIDAY_PUMPKINS}, {2026, 10, 31, HOLIDAY_PUMPKINS},
        {2026, 11, 1, HOLIDAY_PUMPKINS},  {2026, 11, 2, HOLIDAY_PUMPKINS},  {2026, 11, 3, HOLIDAY_NONE},
        {2026, 2, 13, HOLIDAY_NONE},      {2026, 2, 14, HOLIDAY_HEARTS},    {2026, 2, 15, HOLIDAY_NONE},
        {2026, 7, 14, HOLIDAY_NONE},      {2026, 6, 1, HOLIDAY_NONE},
        // Easter Sunday 5 April 2026, 20 April 2025, 31 March 2024, 1 April
        // 2018, 23 March 2008, 25 April 2038, 22 March 2285.
        {2026, 4, 3, HOLIDAY_NONE},       {2026, 4, 4, HOLIDAY_EGGS},       {2026, 4, 5, HOLIDAY_EGGS},
        {2026, 4, 6, HOLIDAY_EGGS},       {2026, 4, 7, HOLIDAY_NONE},       {2025, 4, 19, HOLIDAY_EGGS},
        {2025, 4, 21, HOLIDAY_EGGS},      {2025, 4, 22, HOLIDAY_NONE},      {2024, 3, 29, HOLIDAY_NONE},
        {2024, 3, 30, HOLIDAY_EGGS},      {2024, 3, 31, HOLIDAY_EGGS},      {2024, 4, 1, HOLIDAY_EGGS},
        {2024, 4, 2, HOLIDAY_NONE},       {2018, 3, 30, HOLIDAY_NONE},      {2018, 3, 31, HOLIDAY_EGGS},
        {2018, 4, 1, HOLIDAY_EGGS},       {2018, 4, 2, HOLIDAY_EGGS},       {2018, 4, 3, HOLIDAY_NONE},
        {2008, 3, 22, HOLIDAY_EGGS},      {2008, 3, 24, HOLIDAY_EGGS},      {2008, 3, 25, HOLIDAY_NONE},
        {2038, 4, 24, HOLIDAY_EGGS},      {2038, 4, 26, HOLIDAY_EGGS},      {2038, 4, 27, HOLIDAY_NONE},
        {2285, 3, 21, HOLIDAY_EGGS},      {2285, 3, 23, HOLIDAY_EGGS},      {2285, 3, 24, HOLIDAY_NONE},
    };
    // The backend is reset before the loop and again after it, bracketing the times ThemeOn pins.
    TestSys_Reset();
    for (const Case& c : cases)
        EXPECT_EQ(ThemeOn(c.year, c.month, c.day), c.theme) << c.year << "-" << c.month << "-" << c.day;
    TestSys_Reset();
}

TEST(HolidayThemeTest, EasterIsOnlyLookedForInMarchAndApril) {
    // 1 April falls 31 days after 1 March: the same day number in May or
    // February must not count.
    EXPECT_TRUE(IsNearEaster(2018, 4, 1));
    EXPECT_FALSE(IsNearEaster(2018, 5, 1));
    EXPECT_FALSE(IsNearEaster(2018, 2, 1));
    // An impossible day in February must also give false, in a leap year as much as any other.
    EXPECT_FALSE(IsNearEaster(2024, 2, 31));
}

// Reset runs in both SetUp and TearDown, so no test in this suite starts or ends with queued
// tickets, progress bits or an unlocked screen.
class TypedWordTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ClearTicketBlock();
        std::memset(&ProgressBlock, 0, sizeof ProgressBlock);
        // 17 counts as locked here: the cases that must not unlock expect the marker to differ
        // from kUnlockedFrameworkScreen afterwards.
        FrameworkLockMarker = 17;
        // TypedWordProgress is the state HandleTypedWord carries from one character to the next;
        // zeroing it makes every case start with no letters matched.
        TypedWordProgress = 0;
    }
    // Characters go in one at a time, as single keystrokes would, up to the terminating NUL.
    static void Type(const char* text) {
        for (const char* c = text; *c; c++) HandleTypedWord(*c);
    }
    // A notice counts whether it still sits in the queue or has already been opened, so "exactly
    // one" holds in either case.
    static int Waiting(uint8_t id) {
        int n = 0;
        for (int i = 0; i < TicketQueue.count; i++) n += TicketQueue.entries[i].id == id;
        return n + (TicketOpen(id) ? 1 : 0);
    }
};

// Case does not matter, and letters before or after the word are ignored. A stray letter that is
// itself the word's first letter restarts the match: "BBRISKO" and "BRBRISKO" unlock. A gap, an
// inserted letter, a missing last letter or the reversed word do not. Each unlock queues ticket
// 122 exactly once.
TEST_F(TypedWordTest, TheWholeWordInAnyCaseUnlocksOnce) {
    struct Case {
        const char* typed;
        bool unlocks;
    } cases[] = {
        {"BRISKO", true},     {"brisko", true},  {"bRiSkO", true}, {"xxBRISKOxx", true},
        {"BBRISKO", true},    {"BRISK", false},  {"BRISXKO", false}, {"BRIS KO", false},
        {"OKSIRB", false},    {"BRBRISKO", true},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp runs once per TEST_F, not once per table row, so each row resets by
        // hand.
        Reset();
        Type(c.typed);
        EXPECT_EQ(FrameworkLockMarker == kUnlockedFrameworkScreen, c.unlocks) << c.typed;
        EXPECT_EQ(Waiting(122), c.unlocks ? 1 : 0) << c.typed;
    }
}

TEST_F(TypedWordTest, AnUnlockedScreenQueuesNoNoticeAndTheWordCanBeTypedAgain) {
    Type("BRISKO");
    ASSERT_EQ(Waiting(122), 1);
    // A second word while the notice waits adds no second one.
    Type("brisko");
    EXPECT_EQ(Waiting(122), 1);
    // The marker already unlocked: typing the word again queues nothing and leaves the marker as
    // it was.
    Reset();
    FrameworkLockMarker = kUnlockedFrameworkScreen;
    Type("BRISKO");
    EXPECT_EQ(Waiting(122), 0);
    EXPECT_EQ(FrameworkLockMarker, kUnlockedFrameworkScreen);
}

TEST_F(TypedWordTest, AFullQueueStillUnlocks) {
    // Ids start at 140, so none of the filler can be mistaken for ticket 122. The loop stops once
    // the queue holds kTicketQueueSize entries.
    for (uint8_t id = 140; TicketQueue.count < kTicketQueueSize; id++) AppendTicket(id, 0);
    Type("BRISKO");
    // The notice is dropped with nowhere to go, yet the unlock itself still happens.
    EXPECT_EQ(Waiting(122), 0);
    EXPECT_EQ(FrameworkLockMarker, kUnlockedFrameworkScreen);
}

}  // namespace
