/*
 * Builds each menu of the front-end menu tree into the shared MenuItemSlots array and speaks it.
 * BuildMenu copies the rows on show into PreviousMenuRows, clears the slots with ResetMenu, then
 * calls one builder per menu id. Each builder places rows with AddMenuItem, disables some with
 * Disable, queues tickets and fills a MenuSpeech with what is spoken. BuildMenu then speaks it,
 * copies the finished slots into NewMenuRows and starts the menu transition. ParentMenu gives a
 * back row's target and FindMenuSlot finds a row by item id.
 */
#include "frontend/menus/menu_model.h"

#include <cstdio>
#include <cstring>

#include "framework/audio.h"
#include "framework/progress.h"
#include "framework/settings.h"
#include "framework/speech.h"
#include "frontend/menu_transition.h"
#include "frontend/tickets/ticket_queue.h"
#include "scores/online/online_state.h"

int32_t RememberedMenuSlot;
// BuildMenu checks this and then always clears it, so one set silences exactly one change sound.
uint8_t MenuSoundMuteOnce;
// Each copy holds the whole slot array, including the rectangles from the last layout and the
// disabled flags.
MenuItemSlot PreviousMenuRows[kMenuSlots];
MenuItemSlot NewMenuRows[kMenuSlots];
// AddGameModeRows and AddSpeechDetailRows read this to tell a first entry from cycling between
// paired menus.
int32_t PreviousMenuId;
int32_t NewMenuId;

namespace {

// Sample number that BuildMenu passes to PlaySample when the menu changes.
constexpr int32_t kMenuChangeSound = 21;

// Unlock markers that open rows of the menus.
constexpr int kAwardsMarker = 20;
// Passed to IsUnlocked; AddAwardsRows keeps locked rows but disables them.
constexpr int kCreditsMarker = 19;
constexpr int kChaosMarker = 15;
constexpr int kAlpsMarker = 16;

// Tickets the menus queue on their first visits.
constexpr uint8_t kScoresOffTicket = 13;
constexpr uint8_t kSettingsTicket = 2;
constexpr uint8_t kNoVoiceTicket = 9;
constexpr uint8_t kAccessibilityTicket = 4;
constexpr uint8_t kGraphicsTicket = 6;
constexpr uint8_t kSpeechTicket = 8;
constexpr uint8_t kGameModeTicket = 11;
constexpr uint8_t kControlsTicket = 10;
constexpr uint8_t kMiscellaneousTicket = 5;
constexpr uint8_t kSpeechDetailTicket = 29;

// What a build says: the announcement and the description, to which each
// disabled row may add the reason.
struct MenuSpeech {
    // A null announcement, as after a build for an unknown menu id, is skipped by Say.
    const char* announcement = nullptr;
    // Stays empty unless a builder calls Describe, and Say skips empty text.
    char description[600] = "";
    // Describe overwrites any earlier text, so it must come before AddReason; snprintf cuts the
    // text to fit 599 characters plus the terminator.
    void Describe(const char* text) { std::snprintf(description, sizeof description, "%s", text); }
    void AddReason(const char* reason) {
        // Appends at the current end. If the buffer is already full, used is 599 and only the
        // terminator fits, so the reason is dropped.
        size_t used = std::strlen(description);
        std::snprintf(description + used, sizeof description - used, "%s", reason);
    }
};

// Has no range check, so slot must be a valid index. It must follow AddMenuItem for that slot,
// because AddMenuItem clears the flag.
void Disable(int32_t slot) { MenuItemSlots[slot].disabled = 1; }

void AddMainRows(MenuSpeech& speech) {
    // Slot 4 is never filled. The scores row exists only after a run has started, and the tutorial
    // row then moves from x 350 to x 462 to make room for it.
    bool runStarted = GameSettings.runStartedOnce != 0;
    bool awards = IsUnlocked(kAwardsMarker);
    AddMenuItem(0, 50, 478, 1, ROW_SUBMENU, "*", "stage selection");
    AddMenuItem(1, 60, 545, 2, ROW_SUBMENU, "settings>", "settings menu");
    if (runStarted) AddMenuItem(2, 276, 545, 3, ROW_ACTION, "scores", "scores screen");
    AddMenuItem(3, runStarted ? 462 : 350, 545, 4, ROW_ACTION, "tutorial", "tutorial screen");
    AddMenuItem(5, 675, 545, 6, ROW_ACTION, "exit", "exit game");
    if (awards) AddMenuItem(6, 630, 501, 65, ROW_SUBMENU, "awards>", "awards menu");
    speech.announcement = "Entering the main menu.";
    // runStarted is tested first, so the four-option text is chosen whatever the awards marker
    // says.
    if (!runStarted)
        speech.Describe(
            "This menu has four options. Stage selection menu, settings menu, tutorial screen and exit game.");
    else if (awards)
        speech.Describe(
            "This menu has six options. Stage selection menu, awards menu, settings menu, scores screen, tutorial "
            "screen and exit game.");
    else
        speech.Describe(
            "This menu has five options. Stage selection menu, settings menu, scores screen, tutorial screen and "
            "exit game.");
    // The runStarted test is needed because slot 2 holds the scores row only in that case.
    if (runStarted && GameSettings.highScoreListMode == 0) {
        Disable(2);
        QueueTicket(kScoresOffTicket, 0);
        speech.AddReason(
            " The top scores option is disabled because high scores are deactivated in the miscellaneous "
            "settings.");
    }
}

void AddStageSelectionRows(MenuSpeech& speech) {
    // Every build of this menu copies the stage-select difficulty into the active difficulty.
    GameSettings.difficultyIndex = GameSettings.stageSelectDifficulty;
    // A label starting with '*' is drawn as the play symbol.
    AddMenuItem(0, 632, 478, 1, ROW_ACTION, "*", "play");
    AddMenuItem(1, 60, 501, 7, ROW_VALUE, "difficulty: ", "difficulty");
    AddMenuItem(2, 60, 545, 8, ROW_VALUE, "stage: ", "stage");
    AddMenuItem(3, 663, 545, kBackItem, ROW_BACK, "<back", "back to main");
    speech.announcement = "Entering the stage selection menu.";
    speech.Describe("This menu has four options. Difficulty, play, stage and back to main.");
}

void AddSettingsRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 10, ROW_VALUE, "full screen: ", "full screen");
    AddMenuItem(1, 550, 501, 12, ROW_SUBMENU, "accessibility>", "accessibility menu");
    AddMenuItem(2, 360, 501, 11, ROW_SUBMENU, "volumes>", "volumes menu");
    AddMenuItem(3, 60, 545, 13, ROW_VALUE, "online scores: ", "online scores");
    AddMenuItem(4, 360, 545, 14, ROW_SUBMENU, "misc>", "miscellaneous menu");
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to main");
    speech.announcement = "Entering the settings menu.";
    speech.Describe(
        "This menu has six options. Full screen, volumes menu, accessibility menu, online scores, miscellaneous "
        "menu and back to main.");
    // The online scores row is disabled without a spoken reason.
    if (OnlineBarred || GameSettings.highScoreListMode == 0) Disable(3);
    if (NoSoundFlag) {
        Disable(2);
        speech.AddReason(" The volumes menu is disabled because sound is turned off.");
    }
    // Queued with argument 0 on every build of this menu.
    QueueTicket(kSettingsTicket, 0);
}

void AddVolumesRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 16, ROW_VALUE, "effects: ", "sound effect volume");
    AddMenuItem(1, 60, 545, 17, ROW_VALUE, "music: ", "music volume");
    AddMenuItem(2, 663, 545, kBackItem, ROW_BACK, "<back", "back to settings");
    speech.announcement = "Entering the volumes menu.";
    speech.Describe("This menu has three options. Sound effect volume, music volume and back to settings.");
}

void AddAccessibilityRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 19, ROW_SUBMENU, "graphics>", "graphics menu");
    AddMenuItem(1, 60, 545, 20, ROW_SUBMENU, "speech>", "speech menu");
    AddMenuItem(2, 360, 501, 21, ROW_VALUE, "speed: ", "game speed");
    AddMenuItem(3, 360, 545, 22, ROW_SUBMENU, "controls>", "controls menu");
    AddMenuItem(4, 661, 501, 23, ROW_SUBMENU, "mode>", "mode menu");
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to settings");
    // The speech submenu is disabled and a ticket is queued when no speech voice is ready.
    if (!SpeechVoiceReady()) {
        Disable(1);
        QueueTicket(kNoVoiceTicket, 0);
    }
    QueueTicket(kAccessibilityTicket, 0);
    speech.announcement = "Entering the accessibility menu.";
    speech.Describe(
        "This menu has six options. Graphics menu, game speed, mode menu, speech menu, controls menu and back "
        "to settings.");
}

void AddGraphicsRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 25, ROW_VALUE, "contrast: ", "contrast");
    AddMenuItem(1, 60, 545, 26, ROW_VALUE, "color: ", "color");
    // With very high contrast, the mode setting (item 43) replaces lightning, and parallax and hud
    // are left out, so slots 3 and 4 stay empty.
    if (VeryHighContrast()) {
        AddMenuItem(2, 360, 501, 43, ROW_VALUE, "mode: ", "mode");
        speech.Describe("This menu has four options. Contrast, mode, color and back to accessibility.");
    } else {
        AddMenuItem(2, 360, 501, 27, ROW_VALUE, "lightning: ", "lightning effect");
        AddMenuItem(3, 360, 545, 28, ROW_VALUE, "parallax: ", "parallax scroll");
        AddMenuItem(4, 643, 501, 29, ROW_VALUE, "hud: ", "hud");
        speech.Describe(
            "This menu has six options. Contrast, lightning effect, hud, color, parallax scroll and back to "
            "accessibility.");
    }
    // Added after the branch so that both layouts get the back row in slot 5.
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to accessibility");
    QueueTicket(kGraphicsTicket, 0);
    speech.announcement = "Entering the graphics menu.";
}

void AddSpeechRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 31, ROW_VALUE, "volume: ", "volume");
    AddMenuItem(1, 360, 501, 32, ROW_VALUE, "pitch: ", "pitch");
    AddMenuItem(2, 60, 545, 33, ROW_VALUE, "rate: ", "rate");
    AddMenuItem(3, 360, 545, 34, ROW_SUBMENU, "detail>", "detail");
    AddMenuItem(4, 663, 545, kBackItem, ROW_BACK, "<back", "back to accessibility");
    QueueTicket(kSpeechTicket, 0);
    speech.announcement = "Entering the speech menu.";
    speech.Describe("This menu has five options. Volume, pitch, rate, detail and back to accessibility.");
}

void AddGameModeRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 35, ROW_VALUE, "traps: ", "traps");
    AddMenuItem(1, 60, 545, 37, ROW_VALUE, "monsters: ", "monsters");
    AddMenuItem(2, 360, 501, 38, ROW_VALUE, "items: ", "items");
    // Both game-mode builders put item 50 in slot 3, so that row switches between the two pages.
    AddMenuItem(3, 360, 545, 50, ROW_SUBMENU, "more>", "more modes");
    AddMenuItem(4, 663, 545, kBackItem, ROW_BACK, "<back", "back to accessibility");
    QueueTicket(kGameModeTicket, 0);
    // Coming from the accessibility menu counts as entering; arriving from the other page counts
    // as showing more.
    speech.announcement =
        PreviousMenuId == MENU_ACCESSIBILITY ? "Entering the game mode menu." : "Showing more game modes.";
    speech.Describe("This menu has five options. Traps, items, monsters, more modes and back to accessibility.");
}

void AddMoreGameModeRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 36, ROW_VALUE, "moving: ", "moving platforms");
    AddMenuItem(1, 60, 545, 49, ROW_VALUE, "damage: ", "damage");
    AddMenuItem(2, 360, 501, 39, ROW_VALUE, "debris: ", "debris");
    AddMenuItem(3, 360, 545, 50, ROW_SUBMENU, "more>", "more modes");
    AddMenuItem(4, 663, 545, kBackItem, ROW_BACK, "<back", "back to accessibility");
    speech.announcement = "Showing more game modes.";
    speech.Describe(
        "This menu has five options. Moving platforms, debris, damage, more modes and back to accessibility.");
}

void AddControlsRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 15, ROW_VALUE, "menu scan: ", "menu scan speed");
    AddMenuItem(1, 60, 545, 18, ROW_VALUE, "game controls: ", "game controls");
    AddMenuItem(2, 663, 545, kBackItem, ROW_BACK, "<back", "back to accessibility");
    QueueTicket(kControlsTicket, 0);
    speech.announcement = "Entering the controls menu.";
    speech.Describe("This menu has three options. Menu scan speed, game controls and back to accessibility.");
}

void AddMiscellaneousRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 45, ROW_VALUE, "show points: ", "show points");
    AddMenuItem(1, 60, 545, 46, ROW_VALUE, "show distance: ", "show distance");
    AddMenuItem(2, 360, 501, 47, ROW_VALUE, "high score list: ", "high score list");
    AddMenuItem(3, 360, 545, 48, ROW_VALUE, "auto advance: ", "auto advance");
    AddMenuItem(4, 663, 545, kBackItem, ROW_BACK, "<back", "back to settings");
    speech.announcement = "Entering the miscellaneous menu.";
    speech.Describe(
        "This menu has five options. Show points, high score list, show distance, auto advance and back to "
        "settings.");
    // The show points row is disabled while contrast is very high, and the reason is added to the
    // description.
    if (VeryHighContrast()) {
        Disable(0);
        speech.AddReason(" The show points option is disabled because the contrast setting is very high.");
    }
    QueueTicket(kMiscellaneousTicket, 0);
}

void AddSpeechDetailRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 51, ROW_VALUE, "menu: ", "menu");
    AddMenuItem(1, 360, 501, 56, ROW_VALUE, "health: ", "health status");
    AddMenuItem(2, 60, 545, 58, ROW_VALUE, "progress: ", "level progress");
    AddMenuItem(3, 360, 545, 57, ROW_VALUE, "score: ", "score");
    // Item 59 sits in slot 4 in both detail menus, so the pair switch pages through it; the label
    // keeps its trailing space.
    AddMenuItem(4, 672, 501, 59, ROW_SUBMENU, "more> ", "more detail settings");
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to speech settings");
    QueueTicket(kSpeechDetailTicket, 0);
    // The entry text is spoken only when arriving from the speech menu.
    speech.announcement =
        PreviousMenuId == MENU_SPEECH ? "Entering the speech detail menu." : "Showing more detail settings.";
    speech.Describe(
        "This menu has six options. Menu, health status, more detail settings, level progress, score and back "
        "to speech settings.");
}

void AddMoreDetailRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 53, ROW_VALUE, "monsters: ", "monsters");
    AddMenuItem(1, 360, 501, 52, ROW_VALUE, "items: ", "items");
    AddMenuItem(2, 60, 545, 54, ROW_VALUE, "traps: ", "traps");
    AddMenuItem(3, 360, 545, 55, ROW_VALUE, "ping: ", "locator ping");
    AddMenuItem(4, 672, 501, 59, ROW_SUBMENU, "more> ", "more detail settings");
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to speech settings");
    speech.announcement = "Showing more detail settings.";
    speech.Describe(
        "This menu has six options. Monsters, items, more detail settings, traps, locator ping and back to "
        "speech settings.");
}

// Locked rows show, disabled, so that the player sees what is still to win.
void AddAwardsRows(MenuSpeech& speech) {
    AddMenuItem(0, 60, 501, 60, ROW_ACTION, "stars", "award stars");
    AddMenuItem(2, 360, 501, 62, ROW_ACTION, "credits", "credits");
    AddMenuItem(3, 360, 545, 63, ROW_ACTION, "chaos", "chaos");
    AddMenuItem(4, 675, 501, 64, ROW_ACTION, "alps", "the alps");
    AddMenuItem(5, 663, 545, kBackItem, ROW_BACK, "<back", "back to main");
    Disable(1);
    // Each locked award stays visible but disabled; an unlocked one stays enabled, since
    // AddMenuItem cleared the flag.
    if (!IsUnlocked(kCreditsMarker)) Disable(2);
    if (!IsUnlocked(kChaosMarker)) Disable(3);
    if (!IsUnlocked(kAlpsMarker)) Disable(4);
    speech.announcement = "Entering the awards menu.";
    speech.Describe("This menu has five options. Award stars, credits, the alps, chaos and back to main.");
}

// Text is spoken only when it is non-null and non-empty and speech is not muted.
void Say(int kind, const char* text) {
    if (text && text[0] && !SpeechMuted) QueueSpeech(kind, text);
}

}  // namespace

// Clears the slots before a build. Rectangles are set to -100 so the pointer cannot hit stale rows
// before the next layout. Labels and disabled flags are not cleared here, because AddMenuItem sets
// them for each row it adds.
void ResetMenu() {
    MenuState.selectedSlot = 0;
    MenuState.menuId = 0;
    MenuState.editedItemId = 0;
    MenuState.keyEditSlot = -1;
    MenuState.rememberedSlot = 0;
    for (MenuItemSlot& slot : MenuItemSlots) {
        slot.present = 0;
        slot.itemId = 0;
        for (int i = 0; i < 4; i++) slot.rowRect[i] = slot.valueRect[i] = -100.0;
    }
    // A remembered value of 3 selects slot 2; a value of 0 keeps slot 0.
    if (RememberedMenuSlot > 0) MenuState.selectedSlot = RememberedMenuSlot - 1;
}

void AddMenuItem(int32_t slot, double x, double y, int32_t itemId, int32_t kind, const char* label,
                 const char* spokenName) {
    // A slot outside 0 to kMenuSlots-1 is silently ignored.
    if (slot < 0 || slot >= kMenuSlots) return;
    MenuItemSlot& s = MenuItemSlots[slot];
    s.present = 1;
    s.disabled = 0;
    // Casting cuts fractional coordinates toward zero.
    s.x = static_cast<int32_t>(x);
    s.y = static_cast<int32_t>(y);
    s.itemId = itemId;
    s.kind = kind;
    // Labels and spoken names longer than their buffers are cut off by snprintf.
    std::snprintf(s.label, sizeof s.label, "%s", label);
    std::snprintf(s.spokenName, sizeof s.spokenName, "%s", spokenName);
    // The row rectangle is set to -50 until DrawMenuItems lays the row out. The value rectangle
    // keeps the -100 that ResetMenu set.
    for (double& v : s.rowRect) v = -50.0;
}

// If the given slot is present and enabled, the selection is left alone. Otherwise the lowest
// present, enabled slot is selected and remembered; for example, with slot 0 disabled and slot 1
// present, slot 1 is chosen. If no slot qualifies, nothing changes.
void SelectEnabledMenuItem(int32_t slot) {
    if (slot >= 0 && slot < kMenuSlots && MenuItemSlots[slot].present && !MenuItemSlots[slot].disabled) return;
    for (int i = 0; i < kMenuSlots; i++) {
        if (MenuItemSlots[i].present && !MenuItemSlots[i].disabled) {
            MenuState.selectedSlot = i;
            MenuState.rememberedSlot = i;
            return;
        }
    }
}

void BuildMenu(int32_t menuId) {
    // This copy must come before ResetMenu, or the old rows would be lost for the transition.
    std::memcpy(PreviousMenuRows, MenuItemSlots, sizeof PreviousMenuRows);
    PreviousMenuId = MenuState.menuId;
    ResetMenu();
    MenuState.menuId = menuId;
    MenuChanged = 1;
    // Setting -1 means no row counts as already spoken.
    SpeechQueueFlags.lastRow = -1;
    // The change sound plays only on the menus screen and only when it is not muted.
    if (!MenuSoundMuteOnce && FrontEndScreen == SCREEN_MENUS) PlaySample(kMenuChangeSound, 0, 1.0);
    MenuSoundMuteOnce = 0;

    MenuSpeech speech;
    switch (menuId) {
        case MENU_MAIN: AddMainRows(speech); break;
        case MENU_STAGE_SELECTION: AddStageSelectionRows(speech); break;
        case MENU_SETTINGS: AddSettingsRows(speech); break;
        case MENU_VOLUMES: AddVolumesRows(speech); break;
        case MENU_ACCESSIBILITY: AddAccessibilityRows(speech); break;
        case MENU_GRAPHICS: AddGraphicsRows(speech); break;
        case MENU_SPEECH: AddSpeechRows(speech); break;
        case MENU_GAME_MODE: AddGameModeRows(speech); break;
        case MENU_MORE_GAME_MODES: AddMoreGameModeRows(speech); break;
        case MENU_CONTROLS: AddControlsRows(speech); break;
        case MENU_MISCELLANEOUS: AddMiscellaneousRows(speech); break;
        case MENU_SPEECH_DETAIL: AddSpeechDetailRows(speech); break;
        case MENU_MORE_DETAIL: AddMoreDetailRows(speech); break;
        case MENU_AWARDS: AddAwardsRows(speech); break;
        default: break;
    }
    // The announcement is queued before the description, so it is heard first.
    Say(SPEECH_MENU, speech.announcement);
    Say(SPEECH_MENU_HELP, speech.description);

    // This copy comes after the builders, so it includes their Disable calls.
    std::memcpy(NewMenuRows, MenuItemSlots, sizeof NewMenuRows);
    NewMenuId = menuId;
    StartMenuTransition();
}

// MENU_MORE_GAME_MODES returns to accessibility, not to game mode; the main menu and unknown ids
// give 0.
int32_t ParentMenu(int32_t menuId) {
    switch (menuId) {
        case MENU_STAGE_SELECTION:
        case MENU_SETTINGS:
        case MENU_AWARDS: return MENU_MAIN;
        case MENU_VOLUMES:
        case MENU_ACCESSIBILITY:
        case MENU_MISCELLANEOUS: return MENU_SETTINGS;
        case MENU_GRAPHICS:
        case MENU_SPEECH:
        case MENU_GAME_MODE:
        case MENU_MORE_GAME_MODES:
        case MENU_CONTROLS: return MENU_ACCESSIBILITY;
        case MENU_SPEECH_DETAIL:
        case MENU_MORE_DETAIL: return MENU_SPEECH;
        default: return 0;
    }
}

// The lowest matching present slot wins. Rows that are not present are skipped even if they still
// carry an old item id.
int32_t FindMenuSlot(int32_t itemId) {
    for (int i = 0; i < kMenuSlots; i++)
        if (MenuItemSlots[i].present && MenuItemSlots[i].itemId == itemId) return i;
    return -1;
}
