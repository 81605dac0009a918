// The ticket queue, the dialog's states, its buttons and their actions, and
// the input and speech of an open ticket.
#include <functional>

#include "tests/sample_fixture.h"
#include "tests/ticket_fixture.h"

namespace {

// Uses TicketFixture's helpers and setup unchanged.
class TicketDialogTest : public TicketFixture {};

// Each case starts from a queue holding only 40, runs its setup, then queues or appends its id and
// compares the whole queue; the expected lists show which ids were dropped.
TEST_F(TicketDialogTest, QueueRules) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        uint8_t id;
        int32_t atFront;
        bool append;  // only the open, waiting and ten-entry tests
        std::vector<int> expected;
    };
    // Makes a setup that sets bits in one word of the saved hidden masks; each case pairs an id
    // with the bit the test expects to hide it.
    auto hide = [](int word, uint32_t bits) { return [=] { GameSettings.ticketHiddenMasks[word] |= bits; }; };
    // atFront 1 puts the id at the head and any other value behind the rest; "ten waiting" fills
    // the queue to 10 entries, 40 and 41 to 49, after which even a head insert is dropped.
    const Case cases[] = {
        {"appended behind", [] {}, 5, 0, false, {40, 5}},
        {"at the head", [] {}, 128, 1, false, {128, 40}},
        {"any value but 1 appends", [] {}, 255, 2, false, {40, 255}},
        {"already waiting", [] {}, 40, 0, false, {40}},
        {"open", [] { TicketState = TICKET_OPEN; TicketPages[0].id = 5; }, 5, 0, false, {40}},
        {"hidden by the player", hide(0, 1u << 4), 5, 0, false, {40}},
        {"hidden, appended", hide(0, 1u << 4), 5, 0, true, {40, 5}},
        {"hidden in the second word", hide(1, 1u << 9), 209, 0, false, {40}},
        {"closed this session", [] { TicketSessionMasks.ids[1] = 1u << 5; }, 205, 0, false, {40}},
        {"113 shown once", hide(0, 1u << 30), 113, 0, false, {40}},
        {"116 shown once", hide(0, 1u << 29), 116, 1, false, {40}},
        {"117 shown once", [] { GameSettings.ticketFlagByte = 1; }, 117, 0, false, {40}},
        {"255 never hidden",
         [] {
             GameSettings.ticketHiddenMasks[0] = GameSettings.ticketHiddenMasks[1] = 0xffffffffu;
             TicketSessionMasks = TicketSessionMasksRecord{{0xffffffffu, 0xffffffffu}, 0xffffffffu};
         },
         255, 0, false, {40, 255}},
        {"ids outside the masks shown again and again", hide(0, 0xffffffffu), 100, 0, false, {40, 100}},
        {"ten waiting", [] { for (int id = 41; id < 50; id++) QueueTicket(static_cast<uint8_t>(id), 0); }, 5, 1,
         false, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
        {"ten waiting, appended",
         [] { for (int id = 41; id < 50; id++) QueueTicket(static_cast<uint8_t>(id), 0); }, 5, 0, true,
         {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
    };
    for (const Case& c : cases) {
        ClearTicketBlock();  // the title not entered: tickets wait
        // GameSettings is shared by all cases, so the previous case's masks and flag byte are
        // cleared here, before 40 is queued.
        GameSettings.ticketHiddenMasks[0] = GameSettings.ticketHiddenMasks[1] = 0;
        GameSettings.ticketFlagByte = 0;
        // With 40 already waiting, every expected list starts with it and "already waiting" has a
        // duplicate to reject.
        QueueTicket(40, 0);
        c.setup();
        // Appending skips the hidden and session checks, as "hidden, appended" shows, but still
        // refuses a full queue.
        if (c.append)
            AppendTicket(c.id, c.atFront);
        else
            QueueTicket(c.id, c.atFront);
        EXPECT_EQ(QueuedIds(), c.expected) << c.what;
    }
}

// The head's delay is 1 only when an unprompted ticket (12 here, not 2) becomes the head while
// nothing is open; queueing behind the head, or while a ticket is open, leaves it 0.
TEST_F(TicketDialogTest, OnlyTheHeadCarriesTheUnpromptedDelay) {
    struct Case {
        const char* what;
        std::vector<int> before;
        bool open;
        uint8_t id;
        int32_t atFront;
        uint8_t headDelay;
    } const cases[] = {
        {"unprompted into an empty queue", {}, false, 12, 0, 1},
        {"prompted into an empty queue", {}, false, 2, 0, 0},
        {"behind a waiting one", {12}, false, 13, 0, 0},
        {"at the head, nothing open", {2}, false, 12, 1, 1},
        {"at the head behind an open ticket", {2}, true, 12, 1, 0},
        {"into an empty queue behind an open ticket", {}, true, 12, 0, 0},
    };
    for (const Case& c : cases) {
        ClearTicketBlock();
        // AppendTicket fills the queue without setting the head's delay, so "behind a waiting one"
        // sees 0 on 12.
        for (int id : c.before) AppendTicket(static_cast<uint8_t>(id), 0);
        if (c.open) TicketState = TICKET_OPEN;
        QueueTicket(c.id, c.atFront);
        EXPECT_EQ(TicketQueue.entries[0].delay, c.headDelay) << c.what;
        // Cases that open a ticket leave the state set; closing it keeps the next case from
        // starting behind an open ticket.
        TicketState = TICKET_CLOSED;
    }
}

// Each blocker keeps a queued ticket waiting through three steps; one step after it is lifted the
// ticket starts sliding in and leaves the queue.
TEST_F(TicketDialogTest, NothingOpensWhileSomethingBlocks) {
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> unblock;
    } const cases[] = {
        {"title not entered", [] { TicketTitleEntered = 0; }, [] { TicketTitleEntered = 1; }},
        {"another screen", [] { FrontEndScreen = 1; }, [] { FrontEndScreen = 0; }},
        {"screen leaving", [] { ScreenLeaving = 1; }, [] { ScreenLeaving = 0; }},
        {"menu rebuilt", [] { MenuChanged = 1; }, [] { MenuChanged = 0; }},
        {"dim overlay", [] { DimOverlay = 1; }, [] { DimOverlay = 0; }},
        {"exit fade", [] { ExitFade.state = 1; }, [] { ExitFade.state = 0; }},
        {"a run before the fall ends",
         [] { InFrontEnd = 0; AppState = APP_IN_RUN; DemoRunActive = 1; },
         [] { GameOverFlag = 1; }},
    };
    for (const Case& c : cases) {
        ClearTicketBlock();
        TicketTitleEntered = 1;
        c.block();
        QueueTicket(12, 0);
        Steps(3);
        EXPECT_EQ(TicketState, TICKET_CLOSED) << c.what;
        EXPECT_EQ(QueuedIds(), std::vector<int>{12}) << c.what;
        c.unblock();
        Steps(1);
        EXPECT_EQ(TicketState, TICKET_SLIDING_IN) << c.what;
        EXPECT_EQ(TicketQueue.count, 0) << c.what;
        // The run case changes these globals; they are put back to the front end before the next
        // case.
        InFrontEnd = 1;
        AppState = APP_FRONT_END;
        DemoRunActive = GameOverFlag = 0;
    }
    // The exit fade gives way to a forced open.
    ClearTicketBlock();
    TicketTitleEntered = 1;
    ExitFade.state = 1;
    QueueTicket(12, 0);
    // OpenNextTicket(1) opens the head despite the exit fade and reports true.
    EXPECT_TRUE(OpenNextTicket(1));
    ExitFade.state = 0;
}

// Outside the front end a queued ticket waits for GameOverFlag, except 121, which opens at once
// and pauses the run.
TEST_F(TicketDialogTest, InARunTicketsWaitForTheEndOfTheFallExceptTheEndlessVoid) {
    InFrontEnd = 0;
    AppState = APP_IN_RUN;
    QueueTicket(100, 0);
    QueueTicket(121, 0);
    Steps(1);
    EXPECT_EQ(TicketState, TICKET_CLOSED) << "the head waits, and what waits behind it";
    // Reset so 121 is queued alone and nothing else blocks it.
    ClearTicketBlock();
    TicketTitleEntered = 1;
    QueueTicket(121, 0);
    EXPECT_EQ(TicketPages[0].id, 121);
    EXPECT_EQ(PausedFlag, 1) << "a ticket during the fall pauses the run";
    // Pausing sets both the left and the right run key latches.
    EXPECT_EQ(RunKeyLatches.left + RunKeyLatches.right, 2);
    // 100 is queued behind the open 121 and must not open until the fall ends.
    QueueTicket(100, 0);
    StepUntil(TICKET_OPEN);
    Steps(145);  // the unprompted delay
    PressTicketButton();
    CloseFully();
    EXPECT_EQ(TicketState, TICKET_CLOSED) << "100 still waits for the end of the fall";
    EXPECT_EQ(PausedFlag, 0) << "resumed once no ticket follows";
    // GameOverFlag marks the end of the fall; the next step opens 100.
    GameOverFlag = 1;
    Steps(1);
    EXPECT_EQ(TicketPages[0].id, 100);
    EXPECT_EQ(PausedFlag, 0) << "after the fall there is nothing to pause";
}

TEST_F(TicketDialogTest, AnInformationSeriesPagesForwardAndBackAndHidesItselfOnClose) {
    // Ticket 2 opens a series of pages 2, 50, 51 and 52, ended by id 0; "more" slides the next
    // page in from offset 660, "back" from -660.
    OpenInPlace(2);
    ASSERT_EQ(TicketState, TICKET_OPEN);
    // Opened in place: no slide, dim at 0.6 and no input delay.
    EXPECT_EQ(TicketSlideOffset, 0.0);
    EXPECT_DOUBLE_EQ(TicketDimLevel, 0.6);
    EXPECT_EQ(TicketInputDelay, 0.0) << "opened by the player";
    const int pageIds[] = {2, 50, 51, 52, 0};
    for (int i = 0; i < 5; i++) EXPECT_EQ(TicketPages[i].id, pageIds[i]);
    // The middle pages carry three buttons; the last has close and back only.
    EXPECT_EQ(TicketPages[1].buttonCount, 3);
    EXPECT_EQ(TicketPages[3].buttons[0], TICKET_CLOSE);
    EXPECT_EQ(TicketPages[3].buttons[1], TICKET_BACK);

    for (int page = 1; page <= 3; page++) {
        PressTicketButton();  // "more" is selected on every page but the last
        EXPECT_EQ(TicketState, TICKET_CHANGING_PAGE);
        EXPECT_EQ(TicketSlideOffset, 660.0);
        StepUntil(TICKET_OPEN);
        EXPECT_EQ(TicketPageIndex, page);
    }
    // On page 3, slot 1 holds back.
    Shown().selected = 1;  // back
    PressTicketButton();
    EXPECT_EQ(TicketSlideOffset, -660.0);
    StepUntil(TICKET_OPEN);
    EXPECT_EQ(TicketPageIndex, 2);

    Shown().selected = 1;  // close, with a page still after this one
    PressTicketButton();
    EXPECT_EQ(TicketState, TICKET_CLOSING);
    CloseFully();
    EXPECT_EQ(TicketSlideOffset, -1400.0) << "the following page slides out too";
    EXPECT_EQ(TicketPages[0].id, 0);
    EXPECT_EQ(TicketDimLevel, 1.0);
    EXPECT_EQ(MenuState.selectedSlot, 3) << "the menu row is selected again";
    // Closing with the switch on sets bit 1 of the saved hidden mask for ticket 2, so queueing 2
    // again adds nothing.
    EXPECT_NE(GameSettings.ticketHiddenMasks[0] & (1u << 1), 0u) << "the switch starts on";
    QueueTicket(2, 0);
    EXPECT_EQ(TicketQueue.count, 0);
}

TEST_F(TicketDialogTest, TheHideSwitchIsRememberedAndOnlyHidesWhenOn) {
    // Ticket 4 has close in slot 0 and the hide switch in slot 1.
    OpenInPlace(4);
    PressKey(VK_DOWN);  // close -> the switch
    ASSERT_EQ(Shown().selected, 1);
    PressKey(VK_SPACE);
    EXPECT_EQ(Shown().hideSwitch, 0);
    // Space turned the switch off and cleared bit 3 of the saved switch defaults, which the next
    // opening starts from.
    EXPECT_EQ(GameSettings.ticketSwitchDefaults[0] & (1u << 3), 0u);
    // Next from the switch wraps to close.
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);  // close
    CloseFully();
    // With the switch off nothing is hidden, yet queueing 4 is refused because it was closed in
    // this session.
    EXPECT_EQ(GameSettings.ticketHiddenMasks[0], 0u);
    QueueTicket(4, 0);
    EXPECT_EQ(TicketState, TICKET_CLOSED) << "closed since the program started";

    TicketSessionMasks = TicketSessionMasksRecord{};  // the next start of the program
    OpenInPlace(4);
    EXPECT_EQ(Shown().hideSwitch, 0) << "the switch as it was left";
    // Ticket 16 always starts with its switch off; 255 by its message.
    CancelTicket();
    CloseFully();
    OpenInPlace(16);
    EXPECT_EQ(TicketPages[0].hideSwitch, 0);
}

TEST_F(TicketDialogTest, ServerMessageSwitchAndShownSet) {
    // Message index n maps to bit n - 1 of word (n - 1) / 32: index 3 gives bit 2 of word 0, index
    // 40 gives bit 7 of word 1.
    TicketMessageIndex = 3;
    OpenInPlace(255);
    EXPECT_EQ(TicketPages[0].hideSwitch, 1) << "a message not shown before starts hidden-on";
    // Waits out the unprompted delay before cancelling.
    Steps(145);
    CancelTicket();
    CloseFully();
    // Bit 2 is recorded in the single message word, the session messages mask and the first saved
    // word alike.
    EXPECT_EQ(GameSettings.messageTicketWord, 1 << 2);
    EXPECT_EQ(TicketSessionMasks.messages, 1u << 2);
    EXPECT_EQ(GameSettings.messageTicketWords[0], 1 << 2);

    TicketMessageIndex = 40;  // no switch; still remembered as shown
    OpenInPlace(255);
    EXPECT_FALSE(TicketHasSwitch(255));
    Steps(145);
    CancelTicket();
    CloseFully();
    EXPECT_EQ(GameSettings.messageTicketWords[1], 1 << 7);
}

TEST_F(TicketDialogTest, AnUnpromptedTicketIgnoresInputForItsDelay) {
    // Ticket 12 opens with an input delay; keys, cancel and pointer events during it leave the
    // ticket open with slot 0 still selected.
    OpenInPlace(12);
    ASSERT_EQ(TicketState, TICKET_OPEN);
    EXPECT_GT(TicketInputDelay, 0.0);
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);
    CancelTicket();
    TicketPointerEvent(INPUT_POINTER_MOVE, 600, 340);
    TicketPointerEvent(INPUT_LEFT_DOWN, 600, 340);
    EXPECT_EQ(TicketState, TICKET_OPEN);
    EXPECT_EQ(Shown().selected, 0);
    EXPECT_EQ(TicketPointerGrace, 10.0) << "a move during the delay does not count";
    // 2.9 / 0.02 = 145 units from the opening, of which the slide took some.
    Steps(145 - 10);
    PressKey(VK_SPACE);
    EXPECT_EQ(TicketState, TICKET_CLOSING);
}

// Each case opens a ticket, waits out its delay, then cancels (button 0) or selects the slot
// holding the wanted action and presses it; done checks the settings the action changes.
TEST_F(TicketDialogTest, YesAndNoActions) {
    struct Case {
        uint8_t id;
        int button;  // TICKET_YES, TICKET_NO or 0 for escape
        std::function<void()> setup;
        std::function<bool()> done;
    } const cases[] = {
        {13, TICKET_YES, [] { MenuItemSlots[2].disabled = 1; },
         [] { return GameSettings.highScoreListMode == 1 && MenuItemSlots[2].disabled == 0; }},
        {17, TICKET_YES, [] {},
         [] { return GameSettings.controlSetting == 3 && TicketQueue.entries[0].id == 69; }},
        {115, TICKET_YES, [] {}, [] { return GameSettings.showPoints == 1; }},
        {118, TICKET_YES, [] {}, [] { return GameSettings.onlineScoresOn == 1; }},
        {118, TICKET_NO, [] { GameSettings.onlineScoresOn = 1; }, [] { return GameSettings.onlineScoresOn == 0; }},
        {118, 0, [] { GameSettings.onlineScoresOn = 1; }, [] { return GameSettings.onlineScoresOn == 0; }},
        {119, TICKET_YES, [] { JoystickButtonUsed = 1; },
         [] { return NameEntryRequested == 1 && NameTicketJoystick == 1; }},
        {144, TICKET_YES, [] {}, [] { return GameSettings.menuActivationFlag == 1; }},
        {144, TICKET_NO, [] {}, [] { return GameSettings.menuActivationFlag == 0; }},
        {209, TICKET_YES, [] { GameSettings.autoAdvance = 1; }, [] { return GameSettings.autoAdvance == 0; }},
    };
    for (const Case& c : cases) {
        ClearTicketBlock();
        TicketTitleEntered = 1;
        MenuChanged = 0;  // the accessibility menu built by 144 has settled
        // Cleared so the latch check below sees only this case's press.
        std::memset(KeyLatches, 0, sizeof KeyLatches);
        GameSettings.menuActivationFlag = 0;
        c.setup();
        OpenInPlace(c.id);
        Steps(145);
        if (c.button == 0) {
            CancelTicket();
        } else {
            TicketPage& page = Shown();
            // Buttons sit in different slots on different tickets, so the slot is found by its
            // action.
            for (int slot = 0; slot < page.buttonCount; slot++)
                if (page.buttons[slot] == c.button) page.selected = slot;
            PressTicketButton();
        }
        EXPECT_EQ(TicketState, TICKET_CLOSING) << int(c.id);
        EXPECT_TRUE(c.done()) << int(c.id) << " button " << c.button;
        // A button press sets KeyLatches[0] and KeyLatches[2], 2 in total; escape sets neither.
        EXPECT_EQ(KeyLatches[0] + KeyLatches[2], c.button == 0 ? 0 : 2);
    }
}

TEST_F(TicketDialogTest, ADeclinedHighScoreIsEnteredOnceTheDialogHasSlidOut) {
    // Declining ticket 119 (slot 1) clears the pending flag at once, but the local count and the
    // candidate list last until the dialog has slid out, and then both go.
    RunSubmitSummary.pending = 1;
    RunSubmitSummary.localCount = 1;
    // One candidate score, so there is a list to give up.
    ASSERT_NE(AppendRunCandidate(1234, 0), nullptr);
    OpenInPlace(119);
    Steps(145);
    Shown().selected = 1;  // no
    PressTicketButton();
    EXPECT_EQ(RunSubmitSummary.pending, 0);
    EXPECT_EQ(RunSubmitSummary.localCount, 1u) << "kept until the slide-out";
    EXPECT_NE(RunRecord.candidates, nullptr);
    CloseFully();
    EXPECT_EQ(RunSubmitSummary.localCount, 0u);
    EXPECT_EQ(RunRecord.candidates, nullptr) << "the run's scores are given up";
    EXPECT_EQ(TicketDeclinedScore, 0);
}

// Cancelling 4 with 8 queued, updates of 1.0 run until page 0 changes; 8 must then be sliding in,
// and the dim level must never have risen above 0.6 meanwhile.
TEST_F(TicketDialogTest, TheNextTicketOpensAsTheLastOneLeavesWithTheScreenStillDimmed) {
    OpenInPlace(4);
    QueueTicket(8, 0);
    EXPECT_EQ(QueuedIds(), std::vector<int>{8});
    CancelTicket();
    double brightest = 0.0;
    while (TicketPages[0].id == 4) {
        UpdateTicket(1.0);
        brightest = std::max(brightest, TicketDimLevel);
    }
    EXPECT_EQ(TicketPages[0].id, 8);
    EXPECT_EQ(TicketState, TICKET_SLIDING_IN);
    // 1e-9 allows for rounding in the dim arithmetic.
    EXPECT_LE(brightest, 0.6 + 1e-9);
}

TEST_F(TicketDialogTest, KeysPointerAndOneSwitchWalkATicketAndEveryStepIsSpoken) {
    TurnSpeechOn();
    // Ticket 17 holds no, yes and the switch in slots 0, 1 and 2.
    OpenInPlace(17);
    std::vector<std::string> spoken = SpeakAll();
    const std::vector<std::string> opening = {
        "New ticket.",
        "Note. While it is strongly recommended you play this game with the keyboard, mouse control is available "
        "as an option should you need it. Do you want to enable mouse control now? You can always change your "
        "mind later.",
        "Two buttons and a hide switch. No is selected. Other button is \"yes\"."};
    EXPECT_EQ(spoken, opening);

    // Keys: next runs no, yes, the switch, and wraps; previous goes back.
    const int keys[] = {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT};
    // Traced: down goes 0 to 1 to 2 and wraps to 0, up goes 0 to 2, left 2 to 0, right 0 to 2, so
    // down and left step forward with wrap, up and right step back.
    const int selections[] = {1, 2, 0, 2, 0, 2};
    for (int i = 0; i < 6; i++) {
        PressKey(keys[i]);
        EXPECT_EQ(Shown().selected, selections[i]) << i;
    }
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"show"}) << "only the last word waits in its slot";

    // The pointer takes over after 10 pixels, selects what it is over, and a
    // press acts on the selection.
    TicketPointerEvent(INPUT_POINTER_MOVE, 3, 4);
    EXPECT_EQ(TicketPointerMode, 0) << "5 pixels are not enough";
    // A long move switches to pointer mode and selects the button under the pointer, no at
    // (600,340).
    TicketPointerEvent(INPUT_POINTER_MOVE, 600, 340);
    EXPECT_EQ(TicketPointerMode, 1);
    EXPECT_EQ(Shown().selected, 0);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"no"});
    TicketPointerEvent(INPUT_POINTER_MOVE, 200, 362);
    EXPECT_EQ(Shown().selected, 2) << "the switch";
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"show"});
    TicketPointerEvent(INPUT_POINTER_MOVE, 100, 100);
    // Over no button the selection is -1.
    EXPECT_EQ(Shown().selected, -1);
    TicketPointerEvent(INPUT_LEFT_DOWN, 100, 100);
    EXPECT_EQ(TicketState, TICKET_OPEN) << "a press with nothing selected does nothing";
    TicketPointerEvent(INPUT_POINTER_MOVE, 470, 340);
    EXPECT_EQ(SpeakAll(), std::vector<std::string>{"yes"});
    TicketPointerEvent(INPUT_LEFT_DOWN, 470, 340);
    // Pressing over yes acts at once: control setting 3, and "Ticket closing." is spoken first.
    EXPECT_EQ(GameSettings.controlSetting, 3);
    spoken = SpeakAll();
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.front(), "Ticket closing.");
    CloseFully();
    StepUntil(TICKET_OPEN);
    // Yes on 17 puts 69 at the head, so it opens as soon as 17 has gone.
    EXPECT_EQ(TicketPages[0].id, 69) << "yes offers the next notice at once";
    CancelTicket();
    CloseFully();

    // One switch: the scan steps the selection back every period, the
    // switch (the left key in the two-key scheme) presses it.
    GameSettings.speechOn = 0;
    GameSettings.menuScanSpeed = 3;  // 100 units
    GameSettings.controlSetting = 6;
    OpenInPlace(4);
    ASSERT_EQ(Shown().selected, 0);
    // One scan period from close in slot 0 steps back to slot 1.
    Steps(100);
    EXPECT_EQ(Shown().selected, 1) << "back from close wraps to the switch";
    PressKey(VK_LEFT);
    EXPECT_EQ(Shown().hideSwitch, 0);
    Steps(200);
    EXPECT_EQ(Shown().selected, 0);
    PressKey(VK_LEFT);
    // With close selected, the switch press closes the ticket.
    EXPECT_EQ(TicketState, TICKET_CLOSING);
}

// Each case rebuilds only the button-layout speech slot for one ticket at one detail level: 2 adds
// the count, the other buttons and the switch; 1 and 0 give the selection alone.
TEST_F(TicketDialogTest, TheSpokenButtonLayoutFollowsTheDetailSetting) {
    struct Case {
        int detail;
        uint8_t id;
        const char* spoken;
    } const cases[] = {
        {1, 118, "Yes is selected."},
        {2, 118, "Two buttons. Yes is selected. Other button is \"no\"."},
        {2, 13, "Two buttons and a hide switch. No is selected. Other button is \"yes\"."},
        {2, 50, "Three buttons. More is selected. Other buttons are \"close\" and \"back\"."},
        {2, 4, "The only button, close, is selected. There is also a hide switch."},
        {2, 16, "The only button, close, is selected."},
        {2, 255, "The only button, close, is selected."},
        {0, 52, "Close is selected."},
    };
    TurnSpeechOn();
    for (const Case& c : cases) {
        GameSettings.speechDetailOptions = c.detail;
        // Cleared so the slot holds only this case's text.
        ClearSpeechQueue();
        SpeakTicketButtons(c.id);
        EXPECT_STREQ(SpeechQueue[SPEECH_TICKET_BUTTONS - 1].text, c.spoken) << int(c.id);
    }
    // Ticket 16's switch is there to select all the same.
    OpenInPlace(16);
    // Waits out the delay before the key counts.
    Steps(145);
    PressKey(VK_DOWN);
    // Down reaches slot 1, the switch, though the spoken layout for 16 never mentions it.
    EXPECT_EQ(Shown().selected, 1);
}

}  // namespace

// The ticket sounds play at the player's effects volume: the engine applies
// that gain once, so the sound is not quieter than every other effect.
TEST_F(TicketDialogTest, TicketSoundsPlayAtTheEffectsVolumeOnce) {
    // Opening ticket 12 from the front end should start sample 18 alone, with its volume attribute
    // equal to EffectsVolume within 1e-6.
    SampleFixture samples;
    samples.Start({18, 30});
    SetEffectsVolumeLevel(1);
    AppState = APP_FRONT_END;
    InFrontEnd = 1;
    ClearTicketBlock();
    TicketTitleEntered = 1;
    QueueTicket(12, 0);  // nothing blocks: it opens at once
    ASSERT_EQ(TicketState, TICKET_SLIDING_IN);
    auto playing = samples.Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].first, 18);
    EXPECT_NEAR(SampleFixture::Attribute(playing[0].second, AUDIO_ATTRIB_VOL), EffectsVolume, 1e-6);
    samples.Stop();
}
