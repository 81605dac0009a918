// Every ticket's texts: the table's completeness, the variants, the texts
// composed from parts and the drawn lines.
#include <algorithm>
#include <functional>

#include "framework/options.h"
#include "tests/ticket_fixture.h"

namespace {

class TicketTextsTest : public TicketFixture {
protected:
    // The buffer's size is passed along, so the composed text always ends inside it.
    static std::string Spoken(int id) {
        char text[kTicketSpokenSize];
        ComposeTicketSpokenText(id, text, sizeof text);
        return text;
    }
    static std::vector<std::string> Drawn(int id) {
        char lines[kTicketMaxLines][kTicketLineSize];
        // Only the first count rows are filled, so only those are kept.
        int count = ComposeTicketDrawnLines(id, lines, kTicketMaxLines);
        return std::vector<std::string>(lines, lines + count);
    }
    static bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
};

TEST_F(TicketTextsTest, EveryTicketHasABannerTextsAndTheButtonsItsLayoutNames) {
    // The buttons that the dialog's button table gives each group of pages.
    auto expectedButtons = [](int id) -> std::vector<int> {
        switch (id) {
            case 2: case 5: case 6: case 10: case 11: case 29: return {TICKET_MORE, TICKET_CLOSE};
            case 52: case 54: case 57: case 62: case 68: case 71: return {TICKET_CLOSE, TICKET_BACK};
            case 115: case 118: case 119: case 209: return {TICKET_YES, TICKET_NO};
            case 13: case 17: case 144: return {TICKET_NO, TICKET_YES};
            default:
                // Every id from 50 to 71 not listed above, except 69, gets three buttons. Id 69
                // falls through to a single close button.
                if (id >= 50 && id <= 71 && id != 69) return {TICKET_MORE, TICKET_CLOSE, TICKET_BACK};
                return {TICKET_CLOSE};
        }
    };
    // These give the tickets built from counts, parameters or the server message some content. For
    // example, ticket 255 then has the line "Hello.".
    RunSubmitSummary.localCount = 2;
    TicketParameter = 3;
    std::strcpy(ServerMessageLines[0], "Hello.");
    ASSERT_GT(TicketTextCount, 90);
    for (int i = 0; i < TicketTextCount; i++) {
        const TicketTextEntry& e = TicketTexts[i];
        SCOPED_TRACE(int(e.id));
        EXPECT_GE(e.banner, TICKET_BANNER_WELCOME);
        EXPECT_LE(e.banner, TICKET_BANNER_MESSAGE);
        // The table's unprompted flag must agree with IsUnpromptedTicket for every entry.
        EXPECT_EQ(IsUnpromptedTicket(e.id), e.unprompted != 0);
        int32_t buttons[3], count;
        TicketButtonsOf(e.id, buttons, &count);
        EXPECT_EQ(std::vector<int>(buttons, buttons + count), expectedButtons(e.id));
        // Ticket 9 says that speech is unavailable: it has nothing to say.
        EXPECT_EQ(Spoken(e.id).empty(), e.id == 9);
        std::vector<std::string> lines = Drawn(e.id);
        ASSERT_FALSE(lines.empty());
        EXPECT_FALSE(lines.front().empty());
        for (const std::string& line : lines) {
            // Asterisks mark emphasis and take no room, so only the other characters count toward
            // the 60 limit. For example, "*PLAY*" counts 4.
            size_t shown = line.size() - std::count(line.begin(), line.end(), '*');
            EXPECT_LE(shown, 60u) << line;
        }
        // rfind(word, 0) finds word only at the start of the line. The banner word belongs to the
        // banner, so the first drawn line must not begin with it.
        for (const char* word : {"Info.", "Note.", "Error.", "Unlocked!", "Challenge."})
            EXPECT_NE(lines.front().rfind(word, 0), 0u) << "the banner shows the banner word";
    }
    // An id without text is a plain close button, no banner.
    int32_t buttons[3], count;
    // Id 7 has no table entry, yet it still gets one button, no banner and an empty spoken text.
    TicketButtonsOf(7, buttons, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TicketBanner(7), TICKET_BANNER_NONE);
    EXPECT_EQ(Spoken(7), "");
}

TEST_F(TicketTextsTest, VariantsFollowTheSettingsAndUnlocks) {
    struct Case {
        int id;
        std::function<void()> setup;
        const char* present;  // in the text, or absent when prefixed by '!'
        bool drawn;
    } const cases[] = {
        {10, [] {}, "Regular keyboard", false},
        {10, [] { SetFrameworkOptionValue(OPT_JOYSTICK, 1); }, "Keyboard or joystick", false},
        {69, [] { SetFrameworkOptionValue(OPT_JOYSTICK, 2); }, "joystick button", false},
        {20, [] {}, "no online scores can be submitted", false},
        {20, [] { GlobalServerTimes[0] = 5; }, "!no online scores", false},
        {64, [] {}, "!No good", false},
        {64, [] { ProgressBlock.unlockMarkers[4] = 'W'; }, "No good", false},
        {67, [] {}, "!crazy", false},
        {67, [] { ProgressBlock.unlockMarkers[4] = 'W'; }, "crazy", false},
        {65, [] {}, "!Vicky", false},
        {65, [] { ProgressBlock.unlockMarkers[8] = 'E'; }, "Vicky", false},
        {11, [] {}, "To begin with", true},
        {11, [] { ProgressBlock.unlockMarkers[8] = 'E'; }, "Green settings", true},
    };
    for (const Case& c : cases) {
        // Each case starts from no joystick option, no server time and an empty progress block, so
        // one case's setup never leaks into the next.
        GameSettings.frameworkSettings[OPT_JOYSTICK] = 0;
        GlobalServerTimes[0] = 0;
        ProgressBlock = ProgressBlockRecord{};
        c.setup();
        std::string text;
        if (c.drawn) {
            for (const std::string& line : Drawn(c.id)) text += line + " ";
        } else {
            text = Spoken(c.id);
        }
        // A leading '!' means the part must be missing, and the search skips past the '!'.
        bool absent = c.present[0] == '!';
        EXPECT_EQ(Has(text, c.present + (absent ? 1 : 0)), !absent) << c.id << ": " << c.present;
    }
}

TEST_F(TicketTextsTest, ComposedTexts) {
    struct Case {
        int id;
        std::function<void()> setup;
        const char* text;
    } const cases[] = {
        {32, [] { TicketParameter = 0x81; },
         "Note. Congratulations on completing very hard. To unlock the bonus stage you still need to play through "
         "one stage with default speed and modes. Unfinished stages are now flagged in the stage selection menu."},
        {32, [] { TicketParameter = 0x03; }, "completing hard. To unlock the bonus stage you still need to play "
                                             "through three stages with"},
        {32, [] { TicketParameter = 0x7f; }, "play through all stages"},
        {119, [] { RunSubmitSummary.localCount = 1; },
         "Note. You have an unsubmitted high score. Do you want to enter a name for it and have it appear in the "
         "high score list? If you choose not to, the score will be discarded."},
        {119, [] { RunSubmitSummary.localCount = 3; },
         "Note. You have 3 unsubmitted high scores. Do you want to enter a name for these and have them appear in "
         "the high score list? If you choose not to, the scores will be discarded."},
        {119, [] { RunSubmitSummary.globalCount = 1; }, "Note. You have an unsubmitted online high score. Do you"},
        {119, [] { RunSubmitSummary.localCount = RunSubmitSummary.globalCount = 1; },
         "Note. You have 2 unsubmitted high scores including online scores. Do you want to enter a name for these"},
        {24, [] {}, "please contact us at support@example.com, and we'll look into it."},
        {120, [] {}, "e-mail us at support@example.com if the problem persists."},
    };
    for (const Case& c : cases) {
        // The parameter and summary are reset before every case, since cases set different fields.
        TicketParameter = 0;
        RunSubmitSummary = RunSubmitSummaryRecord{};
        c.setup();
        EXPECT_TRUE(Has(Spoken(c.id), c.text)) << c.id << ": " << Spoken(c.id);
    }
}

TEST_F(TicketTextsTest, TheServerMessageIsReadWithinItsRowsAndCutToItsLimit) {
    std::strcpy(ServerMessageLines[0], "Hi <b>there</b>");
    std::strcpy(ServerMessageLines[1], "two\nlines");
    std::strcpy(ServerMessageLines[7], "not shown");
    // Seven rows, 0 to 6, are read, each led by a blank. Row 7 is never read. Angle brackets and
    // newlines become blanks, e.g. "<b>" turns into " b ". The five empty rows 2 to 6 leave the
    // five trailing blanks.
    EXPECT_EQ(Spoken(255), "A message from the Dropvale team. Hi  b there /b  two lines     ");

    // Full rows carry no terminator: each is read to its end and no further.
    std::memset(ServerMessageLines, 'x', sizeof ServerMessageLines);
    std::string expected = "A message from the Dropvale team.";
    for (int row = 0; row < 7; row++) expected += " " + std::string(100, 'x');
    EXPECT_EQ(Spoken(255), expected);

    // With a long sender the whole is cut to 799 characters, and nothing is
    // written past the buffer it is given.
    const char* sender = TicketMessageSender;
    const std::string longSender(100, 's');
    TicketMessageSender = longSender.c_str();
    char text[kTicketSpokenSize + 8];
    std::memset(text, '#', sizeof text);
    // Even with a buffer 8 bytes larger than kTicketSpokenSize, the text stops at 799 characters
    // and the byte at kTicketSpokenSize stays '#'.
    ComposeTicketSpokenText(255, text, sizeof text);
    // The sender is restored before the checks so that later tests see the original.
    TicketMessageSender = sender;
    EXPECT_EQ(std::strlen(text), 799u);
    EXPECT_EQ(text[kTicketSpokenSize], '#');

    char small[40];
    std::memset(small, '#', sizeof small);
    // With size 20 the text is cut to 19 characters plus a terminator, "A message from the ", and
    // small[20] stays '#'.
    ComposeTicketSpokenText(255, small, 20);
    EXPECT_EQ(std::string(small), "A message from the ");
    EXPECT_EQ(small[20], '#');

    // The drawn message lines keep to 55 characters, tighter than the 60 checked for every ticket.
    for (const std::string& line : Drawn(255)) EXPECT_LE(line.size(), 55u);
}

TEST_F(TicketTextsTest, DrawnLinesKeepTheirBreaksAndEmphasis) {
    const std::vector<std::string> welcome = {"You're about to begin the longest fall of your life.", "",
                                              "Select *TUTORIAL* for some quick lessons on survival",
                                              "or *PLAY* to jump directly into the fire."};
    // Ticket 116's own lines keep their blank line and their emphasis markers.
    EXPECT_EQ(Drawn(116), welcome);
    // A text without its own drawn lines is broken at blanks.
    const std::vector<std::string> wrapped = {
        "The online scores server does not recognize you. Try",
        "again in a few minutes. If the problem persists, please",
        "contact us at support@example.com."};
    // This ticket has no drawn lines of its own, so its spoken text is broken at the last blank
    // that fits on each line.
    EXPECT_EQ(Drawn(21), wrapped);
}

// The ticket draws the message with the server's own line breaks; only a
// line too long for the ticket is broken further.
TEST_F(TicketTextsTest, TheServerMessageIsDrawnOnItsOwnLines) {
    std::strcpy(ServerMessageLines[0], "Hello all.");
    std::strcpy(ServerMessageLines[2], "Scores are back.");
    std::strcpy(ServerMessageLines[3],
                "This line is longer than any ticket line can show, so it goes on below.");
    std::strcpy(ServerMessageLines[4], "-- the team");
    std::vector<std::string> lines = Drawn(255);
    // Worked count: the header, rows 0 to 4 (with the empty row 1 kept as ""), and one extra line
    // from splitting row 3 make 7. The empty rows after row 4 add nothing.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "A message from the Dropvale team.");
    EXPECT_EQ(lines[1], "Hello all.");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Scores are back.");
    // Row 3 is split at the last blank that fits.
    EXPECT_EQ(lines[4], "This line is longer than any ticket line can show, so");
    EXPECT_EQ(lines[5], "it goes on below.");
    EXPECT_EQ(lines[6], "-- the team");
}

}  // namespace
