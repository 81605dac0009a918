// Every ticket's banner, buttons, hide switch and texts.
#include "frontend/tickets/ticket_texts.h"

#include "frontend/tickets/ticket_state.h"

namespace {

// Short uint8_t aliases of the TICKET_BANNER_* values, so that each row of the table below fits on
// its line. The anonymous namespace keeps them local to this file. Each row names one of them as
// its banner: kWelcome appears only in row 116, kChallenge only in rows 112 and 113, and kMessage
// only in row 255. The unlock rows use kUnlocked, and the rest use kInfo, kNote or kError. The
// rows run in ascending id order from 2 up to 255, and no id is repeated.
constexpr uint8_t kWelcome = TICKET_BANNER_WELCOME, kUnlocked = TICKET_BANNER_UNLOCKED, kNote = TICKET_BANNER_NOTE,
                  kInfo = TICKET_BANNER_INFO, kChallenge = TICKET_BANNER_CHALLENGE, kError = TICKET_BANNER_ERROR,
                  kMessage = TICKET_BANNER_MESSAGE;
// Aliases of the TicketButtonKind values 1..5, used in the button list of each row. A row lists
// one to three kinds. The list is a brace initializer, so any slot it leaves out becomes 0, which
// is TICKET_NO_BUTTON; that is why that value needs no alias. kBack appears only in rows 50..68,
// and each of those rows has no hide switch. Every row that lists kYes also lists kNo, in either
// order: for example, row 13 lists kNo first and row 115 lists kYes first.
constexpr uint8_t kClose = TICKET_CLOSE, kMore = TICKET_MORE, kYes = TICKET_YES, kNo = TICKET_NO, kBack = TICKET_BACK;
// Aliases of the hide-switch kinds. Every row marked kSwitch or kSwitchOff has an id in 1..32 or
// 200..231. These are the ranges that TicketHasSwitch accepts, and their session-mask bits are id
// - 1 and id - 200. Every row from 50 to 144 is kNoSwitch. Only row 255, the server-message
// ticket, uses kSwitchByMessage. Its switch depends on TicketMessageIndex being 1..32, and its
// hide bit is message n - 1. Rows 32, 119 and 255 hold nullptr in all four text slots.
constexpr uint8_t kNoSwitch = TICKET_SWITCH_NONE, kSwitch = TICKET_SWITCH_REMEMBERED,
                  kSwitchOff = TICKET_SWITCH_STARTS_OFF, kSwitchByMessage = TICKET_SWITCH_BY_MESSAGE;

}  // namespace

// clang-format off
const TicketTextEntry TicketTexts[] = {
    {2, kInfo, {kMore, kClose}, kSwitch, 0,  // settings menu info
     {"Info. This is the settings menu where you can change the looks and behaviour of the game. For brief descriptions of the options select more. For more detailed information see the instructions file that came with the game.", nullptr},
     {"This is the *SETTINGS* menu where you can change the\n"
      "looks and behaviour of the game.\n"
      "\n"
      "For brief descriptions of the options select *MORE*.\n"
      "For more detailed information see the instructions\n"
      "file that came with the game.", nullptr}},
    {4, kInfo, {kClose}, kSwitch, 0,  // speed info
     {"Info. The speed option controls overall game speed, ranging from 25 percent of normal to a hundred percent (and possibly beyond if you become skilled enough to unlock it).", nullptr},
     {"The *SPEED* option controls overall game speed\n"
      "ranging from 25% of normal to 100% (and possibly\n"
      "beyond if you become really skilled).", nullptr}},
    {5, kInfo, {kMore, kClose}, kSwitch, 0,  // show points info
     {"Info. Turn on show points to see the score you gain as you jump on platforms and collect items. Turn on show distance to see how far into a stage you've come and the distance to the next.", nullptr},
     {"Turn on *SHOW POINTS* to see the score you gain\n"
      "as you jump on platforms and collect items.\n"
      "\n"
      "With *SHOW DISTANCE* on you can see how far into a stage\n"
      "you've come and the distance to the next.", nullptr}},
    {6, kInfo, {kMore, kClose}, kSwitch, 0,  // contrast info
     {"Info. Use the contrast option to increase the contrast between foreground and background elements. At very high the graphics are also simplified with distracting animations removed. Use the blend mode to choose how much detail to remove. From outline which keeps the general looks, to large, clearly visible, colored blocks with blocky.", nullptr},
     {"With the *CONTRAST* option you can increase the\n"
      "contrast between foreground and background\n"
      "elements. Also, at *VERY HIGH* the graphics are\n"
      "simplified with distracting animations removed.\n"
      "Use the blend *MODE* to choose how much detail\n"
      "to remove, from *OUTLINE* which keeps the general\n"
      "looks, to clear and visible blocks with *BLOCKY*.", nullptr}},
    {8, kInfo, {kClose}, kSwitch, 0,  // speech info
     {"Info. By setting the speech volume to anything but off you'll enable this synthesized reading of menus and messages you are currently hearing, as well as spoken audio cues within the game. You can also use F3 on the keyboard to quickly toggle speech on and off.", nullptr},
     {"By setting the speech *VOLUME* to anything but *OFF*\n"
      "you will enable the synthesized reading of menus\n"
      "and messages along with spoken audio cues in game.\n"
      "\n"
      "You can also use *F3* on the keyboard to quickly toggle\n"
      "speech on and off.", nullptr}},
    {9, kError, {kClose}, kSwitch, 0,  // speech unavailable
     {"", nullptr},
     {"The speech option is currently not available as\n"
      "something went wrong trying to access SAPI, a\n"
      "module required for the speech synthesis to work.\n"
      "\n"
      "Either you do not have this module installed, or you\n"
      "have a version of it that is not compatible with\n"
      "this game.", nullptr}},
    {10, kInfo, {kMore, kClose}, kSwitch, 0,  // control methods info
     {"Info. There are many ways to control the hero in game. Regular keyboard is the recommended option, using a key each for left and right movement. Unless you really require a different control method this is likely the one you'll find the most enjoyable.",
      "Info. There are many ways to control the hero in game. Keyboard or joystick is the recommended option, using either a joystick, gamepad or a key each for left and right movement. Unless you really require a different control method this is likely the one you'll find the most enjoyable."},
     {nullptr, nullptr}},
    {11, kInfo, {kMore, kClose}, kSwitch, 0,  // game mode menu info
     {"Info. The options in the mode menu let you adjust the behaviour of several gameplay components. This way you can tailor your own difficulty level. To begin with, most settings aim to make the game easier but as you get better you'll get the chance to unlock new crazy and challenging gameplay modes.", nullptr},
     {"The options in the *MODE* menu let you adjust the\nbehaviour of several gameplay components. This way\nyou can tailor your own difficulty level.\n\nTo begin with, most settings aim to make the game\neasier but as you get better you'll get the chance\nto unlock new crazy and challenging gameplay modes.",
      "The options in the *MODE* menu let you adjust the\nbehaviour of several gameplay components. This way\nyou can tailor your own difficulty level.\n\nGreen settings make the game easier, yellow marks\na default value and red settings make the game harder.\nSee the instructions for how this affects your score."}},
    {12, kNote, {kClose}, kSwitch, 1,  // distance option disabled
     {"Note that the show distance option is disabled. This is because you have turned off the music in the volumes settings. When the music is muted the distance meter is always present to give you a way to gauge the distance to the next level.", nullptr},
     {"You'll notice that the *SHOW DISTANCE* option is greyed\n"
      "out. This is because you have turned off the music in\n"
      "the *VOLUMES* settings.\n"
      "\n"
      "When the music is muted the distance meter is always\n"
      "present to give you a way to gauge the distance to the\n"
      "next level.", nullptr}},
    {13, kNote, {kNo, kYes}, kSwitch, 1,  // scores option disabled
     {"Note that the scores option is disabled. This is because you have turned the high scores off in the miscellaneous settings. Doing this disables not only the lists but also name entry and online scores. If this is not what you intended it can easily be changed. Do you want to reenable the high scores?", nullptr},
     {"You'll notice that the *SCORES* option is greyed out.\n"
      "This is because you have turned the high scores off\n"
      "in the *MISC* settings. Doing this disables not only the\n"
      "lists but also name entry and online scores. If this is\n"
      "not what you wanted it can easily be changed.\n"
      "\n"
      "Do you want to reenable the high scores?", nullptr}},
    {14, kNote, {kClose}, kSwitch, 1,  // freestyle list note
     {"Note. Since you have changed the speed or game mode settings, your online scores will be listed in the freestyle list rather than in the global all time high.", nullptr},
     {"Since you have changed the speed or game mode\n"
      "settings, your online scores will be listed in the\n"
      "*FREESTYLE* list rather than in the global all time\n"
      "high.", nullptr}},
    {15, kNote, {kClose}, kSwitch, 1,  // modes not in bonus levels
     {"Note that changes made in the game mode settings do not apply to the bonus levels.", nullptr},
     {"Changes made in the *MODE* settings do not apply to\n"
      "the bonus stages.", nullptr}},
    {16, kError, {kClose}, kSwitchOff, 1,  // sound set-up error
     {"Error. Something went wrong setting up the sounds. You can still play the game, but without music and sound effects. If you want to help us find the cause, please send a description of your computer and its sound set-up to %s.", nullptr},
     {nullptr, nullptr}},
    {17, kNote, {kNo, kYes}, kSwitch, 0,  // offer pointer control
     {"Note. While it is strongly recommended you play this game with the keyboard, mouse control is available as an option should you need it. Do you want to enable mouse control now? You can always change your mind later.",
      "Note. While it is strongly recommended you play this game with the keyboard or with a joystick, mouse control is available as an option should you need it. Do you want to enable mouse control now? You can always change your mind later."},
     {nullptr, nullptr}},
    {18, kNote, {kClose}, kSwitch, 1,  // no bonus unlock in alternate modes
     {"Note that when playing in alternate speeds and modes, bonus levels will not be unlocked for the hard and very hard difficulties.", nullptr},
     {"When playing in alternate speeds and modes, bonus\n"
      "stages will not be unlocked for the *HARD* and *VERY HARD*\n"
      "difficulties.", nullptr}},
    {19, kError, {kClose}, kSwitchOff, 1,  // online update failed
     {"Error. The online scores update failed. As is the nature of the Internet this is probably a temporary problem, but should it persist, check the the instructions file for possible solutions. Don't worry though. Your scores are safe and will be uploaded at a later time.", nullptr},
     {"The online scores update failed. As is the nature\n"
      "of the Internet this is probably temporary. Check\n"
      "the instructions file for possible solutions if the\n"
      "problem persists.\n"
      "\n"
      "Don't worry though. Your scores are safe and will\n"
      "be uploaded at a later time.", nullptr}},
    {20, kError, {kClose}, kSwitchOff, 1,  // online retrieval failed
     {"Error. The online scores retrieval failed. As is the nature of the Internet this is probably a temporary problem, but should it persist, check the  instructions file for possible solutions. Please note that no online scores can be submitted until these lists have been retrieved at least once.",
      "Error. The online scores retrieval failed. As is the nature of the Internet this is probably a temporary problem, but should it persist, check the instructions file for possible solutions."},
     {nullptr, nullptr}},
    {21, kError, {kClose}, kSwitchOff, 1,  // not recognised by server
     {"Error. The online scores server does not recognize you. Try again in a few minutes. If the problem persists, please contact us at %s.", nullptr},
     {nullptr, nullptr}},
    {22, kNote, {kClose}, kSwitch, 1,  // five better names
     {"Note. At least one of your submitted scores was not added to the global list as you have five names with better results listed already. Please see the instructions file for more on how the online scores are filtered.", nullptr},
     {"At least one of your submitted scores was not\n"
      "added to the global list as you have five names\n"
      "with better results listed already.\n"
      "\n"
      "Please see the instructions file for more on how\n"
      "the online scores are filtered.", nullptr}},
    {23, kNote, {kClose}, kSwitch, 1,  // better score kept
     {"Note. At least one of your submitted scores was not added to the global list as you already had a better score entered under the same name. Please see the instructions file for more on how the online scores are filtered.", nullptr},
     {"At least one of your submitted scores was not\n"
      "added to the global list as you already had a better\n"
      "score entered under the same name.\n"
      "\n"
      "Please see the instructions file for more on how\n"
      "the online scores are filtered.", nullptr}},
    {24, kError, {kClose}, kSwitchOff, 1,  // bad data
     {"Error. The online scores update received bad data. As is the nature of the Internet this is probably a temporary problem, but if it persists for more than a day, please contact us at %s, and we'll look into it. Don't worry though. Any online score waiting is safe and will be uploaded at a later time.", nullptr},
     {nullptr, nullptr}},
    {25, kError, {kClose}, kSwitchOff, 1,  // database error
     {"Error. The online scores update encountered a database error. This is probably a temporary problem, but if it persists for more than a day, please contact us at %s, and we'll look into it. Don't worry though. Any online score waiting is safe and will be uploaded at a later time.", nullptr},
     {nullptr, nullptr}},
    {26, kError, {kClose}, kSwitchOff, 1,  // bad request
     {"Error. The online scores server received a bad request. This is probably a temporary problem, but if it persists for more than a day, please contact us at %s, and we'll look into it. Don't worry though. Any online score waiting is safe and will be uploaded at a later time.", nullptr},
     {nullptr, nullptr}},
    {27, kError, {kClose}, kSwitchOff, 1,  // unexpected server error
     {"Error. The online scores server got an unexpected error. This is probably a temporary problem, but if it persists for more than a day, please contact us at %s, and we'll look into it. Don't worry though. Any online score waiting is safe and will be uploaded at a later time.", nullptr},
     {nullptr, nullptr}},
    {28, kNote, {kClose}, kSwitchOff, 1,  // too many pending scores
     {"Note. There are currently too many online scores pending for any new ones to be recorded. This should not happen except during a long-term network outage. Please refer to the troubleshooting section of the instructions file for more information.", nullptr},
     {"There are currently too many online scores pending\n"
      "for any new ones to be recorded. This should not\n"
      "happen except during a long-term network outage.\n"
      "\n"
      "Please see the instructions file for more info.", nullptr}},
    {29, kInfo, {kMore, kClose}, kSwitch, 0,  // menu detail info
     {"Info. The menu detail option controls the wordiness of the menu descriptions. While getting used to navigating the menu by ear it can be helpful setting this to detailed. With progress enabled you are notified when you reach 25, 50 and 75 percent of the stage you are playing.", nullptr},
     {"The *MENU* detail option controls the wordiness of the\n"
      "menu descriptions. While getting used to navigating the\n"
      "menu by ear it can be helpful keeping this at *detailed*.\n"
      "\n"
      "With *PROGRESS* enabled you are notified when you reach\n"
      "25, 50 and 75 percent of the stage you are playing.", nullptr}},
    {32, kNote, {kClose}, kSwitchOff, 1,  // stages still to play
     {nullptr, nullptr},
     {nullptr, nullptr}},
    {50, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // full screen and online info
     {"Info. The full screen option lets you choose if you want the game to fill up your whole screen or run inside a window. With the online scores option enabled, you can measure your skill against gamers from all over the world.", nullptr},
     {nullptr, nullptr}},
    {51, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // volumes and miscellaneous info
     {"Info. The volumes menu is where you change the loudness of the music and the sound effects. The miscellaneous menu contains options dealing with scoring and progression.", nullptr},
     {"The *VOLUMES* menu is where you change the loudness\n"
      "of the music and the sound effects.\n"
      "\n"
      "*MISC* contains options dealing with scoring and\n"
      "progression.", nullptr}},
    {52, kInfo, {kClose, kBack}, kNoSwitch, 0,  // accessibility info
     {"Info. Finally the accessibility menu holds a range of tools for adapting the game to anyone. This includes visual settings, speech, different control methods and extensive gameplay adjustments.", nullptr},
     {"Finally *ACCESSIBILITY* holds a range of tools for\n"
      "adapting the game to anyone. This includes visual\n"
      "settings, speech, different control methods and\n"
      "extensive gameplay adjustments.", nullptr}},
    {53, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // high score list info
     {"Info. The high score list option controls the cinematic display of the top scores. Set it to full to see scores for all stages or smart to see scores only for stages you have played. Setting this option to off disables not only the lists but name entry, awards and online scores as well, effectively removing all high scores from the game.", nullptr},
     {"The *HIGH SCORE LIST* option controls the cinematic\n"
      "display of the top scores. Set it to *FULL* to see\n"
      "scores for all stages or *SMART* to see scores only\n"
      "for stages you have played.\n"
      "\n"
      "Setting this option to *OFF* disables not only the\n"
      "lists but also name entry and online scores.", nullptr}},
    {54, kInfo, {kClose, kBack}, kNoSwitch, 0,  // auto advance info
     {"Info. Auto advance automatically adjusts your starting stage to any new stage you reach. The default setting is on. Turn this feature off if you want to play a single stage repeatedly for practice or to beat a score.", nullptr},
     {"*AUTO ADVANCE* keeps adjusting your starting stage\n"
      "to the current stage you're playing.\n"
      "\n"
      "The default setting is *ON*. Turn this feature *OFF* if you\n"
      "want to play a single stage repeatedly for practice\n"
      "or to beat a score.", nullptr}},
    {55, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // colour info
     {"Info. The color option offers a few different colour schemes. Some, like black and white and sepia may improve the clarity of the graphics if you have problems distinguishing between colors. Others are mostly for fun.", nullptr},
     {"The *COLOR* option offers a few different color\n"
      "schemes. Some, like *BLACK & WHITE* and *SEPIA*\n"
      "may improve the clarity of the graphics if you\n"
      "have problems distinguishing between colors.\n"
      "Others are mostly for fun.", nullptr}},
    {56, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // lightning and parallax info
     {"Info. Remove the lightning flash from both title screen and Belfry by setting the lightning effect option to off. With the parallax scroll option you can further simplify the visuals by letting the outer walls, inner walls and platforms all move at the same speed.", nullptr},
     {"Remove the lightning flash from both title screen\n"
      "and Belfry by setting the *LIGHTNING* option to *OFF*.\n"
      "\n"
      "With the *PARALLAX* option you can further simplify the\n"
      "visuals by letting the outer walls, inner walls and\n"
      "platforms all move at the same speed.", nullptr}},
    {57, kInfo, {kClose, kBack}, kNoSwitch, 0,  // hud info
     {"Info. Finally by turning the hud off you can play the game without the entire information overlay. Please note that by doing this you'll get no visual feedback on your score, nor on your bonuses, or even your health.", nullptr},
     {"Finally by turning the *HUD* off you can play the game\n"
      "without the entire information overlay.\n"
      "\n"
      "Please note that by doing this you'll get no visual\n"
      "feedback on your score, nor on your bonuses, or\n"
      "even your health.", nullptr}},
    {58, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // pointer control info
     {"Info. \"Mouse\" activates a light towards which you will move. This light is controlled by a pointer device such as a mouse, trackball or head tracker. Select choose on start if you want the in-game control method to be keyboard or mouse depending on the device you use to start the game.",
      "Info. \"Mouse\" activates a light towards which you will move. This light is controlled by a pointer device such as a mouse, trackball or head tracker. Select choose on start if you want the in-game control method to be keyboard, joystick or mouse depending on the device you use to start the game."},
     {nullptr, nullptr}},
    {59, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // reduced key modes info
     {"Info. There are also three reduced key modes. Two, three and full. They all allow normal gameplay with the corresponding number of keys. Full is basically the same as the regular controls except for name entry where a virtual keyboard is used.", nullptr},
     {"There are also three reduced key modes - *two, three*\n"
      "and *full*, supporting normal gameplay with the\n"
      "corresponding number of keys.\n"
      "\n"
      "*Full* is basically the same as the regular controls but\n"
      "for name entry where a virtual keyboard is used.", nullptr}},
    {60, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // one-switch scheme 1 info
     {"Info. Finally there are three one-switch modes, using no more than a single button to control the game. Scheme 1. When standing still, the button changes the way you face and starts you running. While running the button makes you stop.", nullptr},
     {"Finally there are three one-switch modes, using no\n"
      "more than a single button to control the game:\n"
      "\n"
      "*SCHEME 1:* When standing still, the button changes the\n"
      "way you face and starts you running. While running\n"
      "the button makes you stop.", nullptr}},
    {61, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // one-switch schemes 2 and 3 info
     {"Info. Scheme 2. The button changes the way you face and running is automatic. In this mode there is no way to stop or to stand still. Scheme 3. A tap on the button changes the way you face. Running is automatic but holding down the button halts you in your tracks.", nullptr},
     {"*SCHEME 2:* The button changes the way you face.\n"
      "Running is automatic. In this mode there is no\n"
      "way to stop or to stand still.\n"
      "\n"
      "*SCHEME 3:* A tap on the button changes the way you\n"
      "face. Running is automatic but holding down the\n"
      "button halts you in your tracks.", nullptr}},
    {62, kInfo, {kClose, kBack}, kNoSwitch, 0,  // menu scan info
     {"Info. You can also enable one-switch menu control using the menu scan option. With this feature active, menu options are lit in rotation, leaving the button free to select a desired option as it becomes lit.", nullptr},
     {"You can also enable one-switch menu control using\n"
      "*MENU SCAN*. With this feature active, menu options\n"
      "are lit in rotation, leaving the button free to select\n"
      "a desired option as it becomes lit.", nullptr}},
    {63, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // traps option info
     {"Info. The traps option controls the kind of traps that may appear on the platforms: \"All\" allows all traps. \"No break\" prevents fragile platforms. \"No hidden\" allows only visible traps, and \"none\" allows no traps at all.", nullptr},
     {"The *TRAPS* option controls the kinds of traps that may\n"
      "appear on the platforms:\n"
      "\n"
      "   *ALL:* all traps are allowed\n"
      "   *NO BREAK:* fragile platforms are not allowed\n"
      "   *NO HIDDEN:* only visible traps are allowed\n"
      "   *NONE:* no traps are allowed", nullptr}},
    {64, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // items option info
     {"Info. The items option sets which bonuses are there for you to pick up: \"All\" allows all items. \"No death\" prevents instant death items from appearing. \"No bad\" allows only good items. \"No good\" allows only bad items, and \"None\" allows no items except those required by a stage.",
      "Info. The items option sets which bonuses are there for you to pick up: \"All\" allows all items. \"No death\" prevents instant death items from appearing. \"No bad\" allows only good items, and \"None\" prevents all items from appearing except those required by a stage."},
     {nullptr, nullptr}},
    {65, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // enemies option info
     {"Info. The enemies option controls the appearance of monsters and the threat they pose. \"All\" allows monsters to appear as normal. \"Safe\" allows monsters to appear but deal no direct damage, and \"None\" prevents all monsters from appearing.",
      "Info. The enemies option controls the appearance of monsters and the threat they pose. \"All\" allows monsters to appear as normal. \"Safe\" allows monsters to appear but deal no direct damage. \"None\" prevents all monsters from appearing, and \"Vicky\"... Oh dear. \"Vicky\" provides the ultimate in vampiric challenge."},
     {nullptr, nullptr}},
    {66, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // moving platforms info
     {"Info. The moving platforms option sets the behaviour of mobile platforms. \"All\" allows all mobile platforms. \"Horizontal\" allows only horizontally moving platforms, while \"Vertical\" allows only vertically moving, and \"none\" allows no mobile platforms at all. If you are really daring, choose \"evil\" for major mobile madness.",
      "Info. The moving platforms option sets the behaviour of mobile platforms. \"All\" allows all mobile platforms. \"Horizontal\" allows only horizontally moving platforms, while \"Vertical\" allows only vertically moving, and \"none\" allows no mobile platforms at all."},
     {nullptr, nullptr}},
    {67, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // debris option info
     {"Info. The debris option affects the junk falling from above. \"All\" lets all debris fall as normal. \"Safe\" makes the debris fall as normal but deal no damage, while \"none\" stops all debris from falling.",
      "Info. The debris option affects the junk falling from above. \"All\" lets all debris fall as normal. \"Safe\" makes the debris fall as normal but deal no damage, while \"none\" stops all debris from falling.Choose \"crazy\" to make massive amounts of debris fall at an insane pace."},
     {nullptr, nullptr}},
    {68, kInfo, {kClose, kBack}, kNoSwitch, 0,  // damage option info
     {"Info. The damage option adjusts the damage you take. \"Full\" makes you take damage as normal. \"Half\" halves all the damage you take, and \"none\" makes you take no damage at all. For the experts, \"double\" makes you take twice as much damage and on \"critical\" the slightest hit means instant death.",
      "Info. The damage option adjusts the damage you take. \"Full\" makes you take damage as normal. \"Half\" halves all the damage you take, and \"none\" makes you take no damage at all."},
     {nullptr, nullptr}},
    {69, kInfo, {kClose}, kNoSwitch, 0,  // choose on start info
     {"Info. The control scheme is now set to choose on start. What this means is that if you click the play button with the mouse you will also play the game with the mouse, but if you start the game by pressing space or enter, the game becomes keyboard controlled.",
      "Info. The control scheme is now set to choose on start. What this means is that if you click the play button with the mouse you will also play the game with the mouse, but if you start the game by pressing space or enter, the game becomes keyboard controlled. You can also press the joystick button for a joystick game."},
     {nullptr, nullptr}},
    {70, kInfo, {kMore, kClose, kBack}, kNoSwitch, 0,  // health, score, monsters speech info
     {"Info. Health notifies you when your health passes the 25, 50 and 75 percent marks. Score periodically updates you on your score. Monsters warn whenever a monster enters the screen.", nullptr},
     {"*HEALTH* notifies you when your health passes the 25, 50\n"
      "and 75 percent marks.\n"
      "\n"
      "*SCORE* offers periodical updates on your score.\n"
      "\n"
      "*MONSTERS* warn whenever a monster enters the screen.", nullptr}},
    {71, kInfo, {kClose, kBack}, kNoSwitch, 0,  // traps, items, ping speech info
     {"Info. Traps warn whenever a visible trap enters the screen. Items tells you whenever an item appears. Finally ping works with the monsters, traps, items options providing a stereo ping to help you locate the object in question.", nullptr},
     {"*TRAPS* warn whenever a visible trap enters the screen.\n"
      "\n"
      "*ITEMS* tells you whenever an item appears.\n"
      "\n"
      "Finally *PING* works with the *MONSTERS*, *TRAPS* and *ITEMS*\n"
      "options providing a stereo ping to help you locate the\n"
      "object in question.", nullptr}},
    {100, kUnlocked, {kClose}, kNoSwitch, 1,  // Mall unlocked
     {"Unlocked! Congratulations on completing the game! You can now play The Mall. Find this bonus stage in the stage selection menu with the difficulty set to very easy. To unlock a tougher Mall, reach the 50th floor.", nullptr},
     {"Congratulations on completing the game!\n"
      "\n"
      "You can now play *The Mall.* Find this bonus stage in\n"
      "the stage selection menu when the difficulty is set\n"
      "to *VERY EASY.*\n"
      "\n"
      "To unlock a tougher Mall, reach the 50th floor.", nullptr}},
    {101, kUnlocked, {kClose}, kNoSwitch, 1,  // Game unlocked
     {"Unlocked! Congratulations on completing the game! You can now play The Game. Find this bonus stage in the stage selection menu with the difficulty set to easy. To unlock a tougher Game, defeat the opposing team with a score of at least ten to nil.", nullptr},
     {"Congratulations on completing the game!\n"
      "\n"
      "You can now play *The Game.* Find this bonus stage in\n"
      "the stage selection menu when the difficulty is set\n"
      "to *EASY.* To unlock a tougher Game, defeat your\n"
      "opponents with a score of at least ten to nil.", nullptr}},
    {102, kUnlocked, {kClose}, kNoSwitch, 1,  // Void unlocked
     {"Unlocked! Congratulations on completing the game! You can now play Void. Find this bonus stage in the stage selection menu with the difficulty set to hard. To unlock a tougher Void, score at least 5000 points from a single crystal platform.", nullptr},
     {"Congratulations on completing the game!\n"
      "\n"
      "You can now play *VOID.* Find this bonus stage in\n"
      "the stage selection menu when the difficulty is\n"
      "set to *HARD.* To unlock a tougher Void, score at\n"
      "least 5000 points from a single crystal platform.", nullptr}},
    {103, kUnlocked, {kClose}, kNoSwitch, 1,  // Heaven unlocked
     {"Unlocked! Awesome! Congratulations on completing the game! You can now enter Heaven. Find this bonus stage in the stage selection menu with the difficulty set to very hard. To unlock a tougher Heaven, escape this one with at least five balloons.", nullptr},
     {"*AWESOME!* Congratulations on completing the game!\n"
      "\n"
      "You can now enter *HEAVEN.* Find this bonus stage in\n"
      "the stage selection menu when the difficulty is\n"
      "set to *VERY HARD.* To unlock a tougher Heaven\n"
      "escape this one with at least five balloons.", nullptr}},
    {104, kUnlocked, {kClose}, kNoSwitch, 1,  // hard Mall unlocked
     {"Unlocked! Well played. You can now visit The Mall, hard. (Save some money for a shrink.)", nullptr},
     {"Well played!\n"
      "\n"
      "You can now visit *The Mall (Hard).*\n"
      "Save some money for a shrink.", nullptr}},
    {105, kUnlocked, {kClose}, kNoSwitch, 1,  // hard Game unlocked
     {"Unlocked! Well played. You can now try The Game, hard. (Better add some extra padding.)", nullptr},
     {"Well played!\n"
      "\n"
      "You can now try *The Game (Hard).*\n"
      "Better add some extra padding.", nullptr}},
    {106, kUnlocked, {kClose}, kNoSwitch, 1,  // hard Void unlocked
     {"Unlocked! Well played. You can now brave Void, hard. (Easy on the meth, boy.)", nullptr},
     {"*Well played!*\n"
      "\n"
      "You can now brave *Void (Hard).*\n"
      "Easy on the meth, boy.", nullptr}},
    {107, kUnlocked, {kClose}, kNoSwitch, 1,  // hard Heaven unlocked
     {"Unlocked! Whoa! Awesomely played! You can now enter Heaven, hard. (May the gods have mercy on your eternal soul.)", nullptr},
     {"*Whoa! Awesomely played!*\n"
      "\n"
      "You can now enter *Heaven (Hard).*\n"
      "May the gods have mercy on your eternal soul.", nullptr}},
    {108, kUnlocked, {kClose}, kNoSwitch, 1,  // new game modes unlocked
     {"Unlocked! Congratulations on playing through the game on very easy without dying! Several new challenging gameplay modes have now been added. You can find them in the game mode section of the accessibility settings.", nullptr},
     {"Congratulations on playing through the game on\n"
      "*VERY EASY* without dying!\n"
      "\n"
      "Several new challenging gameplay modes have now\n"
      "been added. You can spot them by their red colors\n"
      "in the *MODE* section of the accessibility settings.", nullptr}},
    {109, kUnlocked, {kClose}, kNoSwitch, 1,  // speed 125 unlocked
     {"Unlocked! Congratulations on playing through the game on easy without dying! For a greater challenge play the game at higher speed. You can now set the game speed in the accessibility settings to 125 percent of normal.", nullptr},
     {"Congratulations on playing through the game on\n"
      "*EASY* without dying!\n"
      "\n"
      "For a greater challenge play the game at higher\n"
      "speed. You can now select *SPEED: 125%* in the\n"
      "accessibility settings.", nullptr}},
    {110, kUnlocked, {kClose}, kNoSwitch, 1,  // speed 150 unlocked
     {"Unlocked! Congratulations on playing through the game on hard without dying! That's really impressive! For a greater challenge play the game at higher speed. You can now set the game speed in the accessibility settings to 150 percent of normal.", nullptr},
     {"Congratulations on playing through the game on\n"
      "*HARD* without dying! That's really impressive!\n"
      "\n"
      "For a greater challenge play the game at higher\n"
      "speed. You can now select *SPEED: 150%* in the\n"
      "accessibility settings.", nullptr}},
    {111, kUnlocked, {kClose}, kNoSwitch, 1,  // speed 200 unlocked
     {"Unlocked! What the... how the HELL did you do that?! You cheated, right? Anyway, congratulations on playing through the game on very hard without dying! For the greatest challenge play the game at the highest speed. You can now set the game speed in the accessibility settings to 200 percent of normal.", nullptr},
     {"What the... how the *HELL* did you do that?!\n"
      "You cheated, right? Anyway, congratulations\n"
      "on playing through the game without dying.\n"
      "\n"
      "For the greatest challenge play the game at the\n"
      "highest speed. You can now select *SPEED: 200%*\n"
      "in the accessibility settings.", nullptr}},
    {112, kChallenge, {kClose}, kNoSwitch, 1,  // more Void challenge
     {"Challenge. But this is not end! For more Void you may want to visit the Mall to call in a few favours...", nullptr},
     {"But this is not end!\n"
      "\n"
      "For more Void you may want to visit the Mall to\n"
      "call in a few favours...", nullptr}},
    {113, kChallenge, {kClose}, kNoSwitch, 1,  // no-death challenge
     {"Challenge. Now see if you can play through the game again from beginning to end... without dying. Who knows, there might be something in it for you...", nullptr},
     {"Now see if you can play through the game again\n"
      "from beginning to end... without dying.\n"
      "\n"
      "Who knows, there might be something in it for you...", nullptr}},
    {114, kUnlocked, {kClose}, kNoSwitch, 1,  // Vicky mode unlocked
     {"Unlocked! Now you've done it! Vicky is free and there is no stopping her now. For the ultimate challenge you may select Vicky as the Monster mode in the accessibility settings. Time to stock up on garlic.", nullptr},
     {"Now you've done it!\n"
      "Vicky is free and there is no stopping her now.\n"
      "\n"
      "For the ultimate challenge you may select *VICKY*\n"
      "as the *MONSTER MODE* in the accessibility settings.\n"
      "\n"
      "Time to stock up on garlic.", nullptr}},
    {115, kNote, {kYes, kNo}, kNoSwitch, 1,  // offer show points
     {"Note. Your scores are becoming really great! If you're aiming for the top, don't miss the show points feature in the miscellaneous settings.It'll show you what works and not by displaying the score you get as you get it. Or do you perhaps want to activate this feature now?", nullptr},
     {"Your scores are becoming really great!\n"
      "\n"
      "If you're aiming for the top, don't miss *SHOW POINTS*\n"
      "in the *MISC* settings. It'll show you what works and\n"
      "not by displaying the score you get as you get it.\n"
      "\n"
      "Do you want to activate this feature now?", nullptr}},
    {116, kWelcome, {kClose}, kNoSwitch, 0,  // welcome
     {"Welcome to hell! You're about to begin the longest fall of your life. Select tutorial for some quick lessons on survival or play to jump directly into the fire.", nullptr},
     {"You're about to begin the longest fall of your life.\n"
      "\n"
      "Select *TUTORIAL* for some quick lessons on survival\n"
      "or *PLAY* to jump directly into the fire.", nullptr}},
    {117, kInfo, {kClose}, kNoSwitch, 1,  // vampire hint
     {"Info. Some vampires are known to be very vain. They line their coffins with mirrors, shop expensive designer clothes on the Internet and absolutely love seeing their names in important places like, say, on church walls and topping the high score lists of the very best games...", nullptr},
     {"Some vampires are known to be very vain. They line\n"
      "their coffins with mirrors, shop expensive designer\n"
      "clothes on the Internet and absolutely love seeing\n"
      "their names in important places like, say, on church\n"
      "walls and topping the high score lists of the very\n"
      "best games...", nullptr}},
    {118, kUnlocked, {kYes, kNo}, kNoSwitch, 1,  // online scores unlocked
     {"Unlocked! Online scores are now available. This is a fun way to measure your skill against players around the world by sharing your future high scores with our servers. Do you want to enable online scores now? You can always change your mind later.", nullptr},
     {"*Online scores* are now available. This is a fun way\n"
      "to measure your skill against players around the\n"
      "world by sharing your future high scores with our\n"
      "servers.\n"
      "\n"
      "Do you want to enable online scores now?\n"
      "(You can always change your mind later.)", nullptr}},
    {119, kNote, {kYes, kNo}, kNoSwitch, 1,  // unsubmitted high scores
     {nullptr, nullptr},
     {nullptr, nullptr}},
    {120, kError, {kClose}, kNoSwitch, 1,  // cannot store data
     {"Error. Something went wrong when trying to store data. You can still play the game, but no settings, progress or high scores will be saved. Make sure your computer account has write access to the settings folder and then e-mail us at %s if the problem persists.", nullptr},
     {nullptr, nullptr}},
    {121, kUnlocked, {kClose}, kNoSwitch, 1,  // endless void unlocked
     {"Unlocked! Whoa man, it's full of stars! You can now enterthe endless void. Maybe it's time... to... relax...", nullptr},
     {"Whoa man, it's full of stars!\n"
      "\n"
      "You can now enter the *Endless Void.*\n"
      "\n"
      "Maybe it's time... to... relax...", nullptr}},
    {122, kUnlocked, {kClose}, kNoSwitch, 1,  // framework settings unlocked
     {"Unlocked! You've unlocked the framework settings. Access these at any time by pressing the tab key. Note that these are dangerous settings to play around with. Some changes are irrevocable. Some may cause undesirable side effects. Make very sure you know what you are doing.", nullptr},
     {"You've unlocked the *framework settings.* Access\n"
      "these at any time by pressing the *TAB* key.\n"
      "\n"
      "These are *dangerous* settings to play around with.\n"
      "Some changes are irrevocable. Some may cause\n"
      "undesirable side effects. Make *very* sure you know\n"
      "what you are doing.", nullptr}},
    {124, kNote, {kClose}, kNoSwitch, 1,  // banned from server
     {"Note. Online score is disabled as you have been banned from server access. This could be due to a number of different reasons not excluding an embarrassing mistake on our part. If you believe the latter is the case, please contact us at %s, and we'll have another look.", nullptr},
     {nullptr, nullptr}},
    {125, kError, {kClose}, kNoSwitch, 1,  // unlock file lost
     {"Error. Unfortunately your unlock file is corrupt and there is no working backup to replace it. A new unlock file has been written, but all unlockables and statistics have been reset. Terribly sorry for this!", nullptr},
     {nullptr, nullptr}},
    {126, kError, {kClose}, kNoSwitch, 1,  // scores file lost
     {"Error. Unfortunately your scores file is corrupt and there is no working backup to replace it. A new scores file has been written, but all local high score lists are cleared and any pending online submission is lost. Terribly sorry for this!", nullptr},
     {"Unfortunately your *scores* file is corrupt and there\n"
      "is no working backup to replace it.\n"
      "\n"
      "A new scores file has been written, but all local\n"
      "high score lists are cleared and any pending online\n"
      "submission is lost.\n"
      "\n"
      "Terribly sorry for this!", nullptr}},
    {127, kError, {kClose}, kNoSwitch, 1,  // settings file lost
     {"Error. Unfortunately your settings file is corrupt and there is no working backup to replace it. A new settings file has been written, but any changes you've made are lost. Terribly sorry for this!", nullptr},
     {"Unfortunately your *settings* file is corrupt and there\n"
      "is no working backup to replace it.\n"
      "\n"
      "A new settings file has been written, but any changes\n"
      "you've made are lost.\n"
      "\n"
      "Terribly sorry for this!", nullptr}},
    {128, kNote, {kClose}, kNoSwitch, 1,  // settings file restored
     {"Note. Your settings file was corrupt and has been replaced with a slightly older backup. Data loss is hopefully kept to a minimum but there is a risk you may have lost your most recent changes. Sorry for this.", nullptr},
     {"Your *settings* file was corrupt and has been replaced\n"
      "with a slightly older backup.\n"
      "\n"
      "Data loss is hopefully kept to a minimum but there is\n"
      "a risk you may have lost your most recent changes.\n"
      "\n"
      "Sorry for this.", nullptr}},
    {129, kNote, {kClose}, kNoSwitch, 1,  // unlock file restored
     {"Note. Your unlock file was corrupt and has been replaced with a slightly older backup. Data loss is hopefully kept to a minimum but there is a risk you may have lost your latest statistics. Sorry for this.", nullptr},
     {"Your *unlock* file was corrupt and has been replaced\n"
      "with a slightly older backup.\n"
      "\n"
      "Data loss is hopefully kept to a minimum but there is\n"
      "a risk you may have lost your latest statistics.\n"
      "\n"
      "Sorry for this.", nullptr}},
    {130, kNote, {kClose}, kNoSwitch, 1,  // scores file restored
     {"Note. Your scores file was corrupt and has been replaced with a slightly older backup. Data loss is hopefully kept to a minimum but there is a risk you may have lost your latest high scores. Sorry for this.", nullptr},
     {"Your *scores* file was corrupt and has been replaced\n"
      "with a slightly older backup.\n"
      "\n"
      "Data loss is hopefully kept to a minimum but there is\n"
      "a risk you may have lost your latest high scores.\n"
      "\n"
      "Sorry for this.", nullptr}},
    {132, kUnlocked, {kClose}, kNoSwitch, 1,  // first award star
     {"Unlocked! You have collected your first award star! Collect more stars to unlock new bonus stages and other fun stuff. A new menu is now available on the title screen. You can access your awards from there.", nullptr},
     {"You have collected your first award star!\n"
      "\n"
      "Collect more stars to unlock new bonus stages\n"
      "and other fun stuff.\n"
      "\n"
      "A new menu is now available on the title screen.\n"
      "You can access your awards from there.", nullptr}},
    {133, kUnlocked, {kClose}, kNoSwitch, 1,  // credits unlocked
     {"Unlocked. You have collected your first star collection star! You will now find the credits in the awards menu. A lot of effort went into this game so please give them a listen.", nullptr},
     {"You have collected your *FIRST* star collection star!\n"
      "\n"
      "You will now find *THE CREDITS* in the awards menu.\n"
      "A lot of effort went into this game so please give\n"
      "them a glance.", nullptr}},
    {134, kUnlocked, {kClose}, kNoSwitch, 1,  // Alps unlocked
     {"Unlocked. You have collected your second star collection star! You will now find the alps in the awards menu. Some little girls just won't take no for an answer.", nullptr},
     {"You have collected your *SECOND* star collection star!\n"
      "\n"
      "You will now find *THE ALPS* in the awards menu.\n"
      "Some little girls just won't take no for an answer...", nullptr}},
    {135, kUnlocked, {kClose}, kNoSwitch, 1,  // Chaos unlocked
     {"Unlocked. You have collected your third star collection star! You will now find chaos in the awards menu. Sometimes the light at the end of the tunnel is dark indeed.", nullptr},
     {"You have collected your *THIRD* star collection star!\n"
      "\n"
      "You will now find *CHAOS* in the awards menu.\n"
      "Sometimes the light at the end of the tunnel is\n"
      "dark indeed...", nullptr}},
    {141, kNote, {kClose}, kNoSwitch, 1,  // three stars everywhere
     {"Note. You have reached three stars in every single awards category! That is totally amazing, totally unexpected and... probably not very healthy. Please take a break now and then, eh?", nullptr},
     {"You have reached *THREE STARS* in *EVERY* single\n"
      "awards category!\n"
      "\n"
      "That is totally amazing, totally unexpected and...\n"
      "probably not very healthy.\n"
      "\n"
      "Please take a break now and then, eh?", nullptr}},
    {142, kNote, {kClose}, kNoSwitch, 1,  // gold stars everywhere
     {"Note. You have collected gold stars in each and every awards category! You've beaten the game, broken the bank, done what was designed to be impossible. This is nothing we planned for. We stand in awe!", nullptr},
     {"You have collected *GOLD STARS* in *EACH AND EVERY*\n"
      "awards category!\n"
      "\n"
      "You've beaten the game, broken the bank, done\n"
      "what was designed to be impossible.\n"
      "\n"
      "This is nothing we planned for. We stand in awe!", nullptr}},
    {143, kNote, {kClose}, kNoSwitch, 1,  // low frame rate
     {"Note. The frame rate is very low. This might be due to your computer being busy with other demanding programs. If that's the case, please exit these for a better game experience. Another possible reason could be the graphics being drawn in software instead of hardware. Make sure the drivers for your graphics card support open gee ell and try again.", nullptr},
     {"The frame rate is very low. This might be due to\n"
      "your computer being busy with other demanding\n"
      "programs. If that's the case, please exit these for\n"
      "a better game experience. Another possible reason\n"
      "could be the graphics being drawn in software\n"
      "instead of hardware. Make sure the drivers for your\n"
      "graphics card support OpenGL and try again.", nullptr}},
    {144, kNote, {kNo, kYes}, kNoSwitch, 0,  // accessibility warning
     {"Note. Changes you make in the accessibility section can have profound effects on both presentation and gameplay, and with changes made at random, most likely to the worse. Please read the section on accessibility in the instructions file before changing these settings. Continue into the accessibility menu?", nullptr},
     {nullptr, nullptr}},
    {200, kNote, {kClose}, kSwitch, 1,  // leave endless void (one switch)
     {"Note. To exit the endless void in one-switch mode, press and hold down the action button for approximately three seconds.", nullptr},
     {"To exit *ENDLESS VOID* in one-switch mode, press\n"
      "and hold down the action button for about three\n"
      "seconds.", nullptr}},
    {201, kNote, {kClose}, kSwitch, 0,  // leave credits (one switch)
     {"Note. To exit the credits in one-switch mode, press and hold down the action button for approximately two seconds to enter the menu.", nullptr},
     {"To exit the *credits* in one-switch mode, press and\n"
      "hold the action button for about two seconds.", nullptr}},
    {202, kNote, {kClose}, kSwitch, 0,  // two-key controls
     {"Note. When playing with two keys use the left button to switch direction and the right to select. To exit the credits press and hold down the left key for about two seconds to enter the menu.", nullptr},
     {"When playing with reduced controls (two keys) use\n"
      "the left button to switch direction and the right\n"
      "button to select.\n"
      "\n"
      "To exit press and hold down the left key for about\n"
      "two seconds to enter the menu.", nullptr}},
    {203, kNote, {kClose}, kSwitch, 0,  // leave credits (three keys)
     {"Note. To exit the credits with three key controls press and hold both directional keys at the same time for about two seconds to enter the menu.", nullptr},
     {"To exit the *credits* with reduced controls (three keys)\n"
      "press and hold both directional keys at the same\n"
      "time for about two seconds.", nullptr}},
    {204, kNote, {kClose}, kSwitch, 0,  // leave endless void (two keys)
     {"Note. To exit endless void with controls reduced to two keys press and hold both the directional keys at the same time for about two seconds.", nullptr},
     {"To exit *ENDLESS VOID* with reduced controls (two keys)\n"
      "press and hold both directional keys at the same time\n"
      "for about two seconds.", nullptr}},
    {205, kNote, {kClose}, kSwitch, 0,  // leave credits (joystick)
     {"Note. To exit the credits while playing with a joystick, select an empty square and press fire.", nullptr},
     {"To exit the *credits* while playing with a joystick\n"
      "select an empty square and press fire.", nullptr}},
    {208, kNote, {kClose}, kSwitch, 1,  // no global scores in alternate modes
     {"Note that when playing in alternate speeds and modes, no global scores will be submitted for bonus and award stages.", nullptr},
     {"When playing in alternate speeds and modes, no\n"
      "global scores will be submitted for bonus and\n"
      "award stages.", nullptr}},
    {209, kNote, {kYes, kNo}, kSwitch, 1,  // offer to turn auto advance off
     {"Note. You don't need to return to the title menu to repeat a stage. Just disable auto advance in the miscellaneous settings and the game will start over from the same stage each time you die. Do you want to disable auto advance now?", nullptr},
     {"You don't need to return to the title menu to\n"
      "repeat a stage. Just disable *AUTO ADVANCE* in the\n"
      "misc settings and the game will start over from\n"
      "the same stage each time you die.\n"
      "\n"
      "Do you want to disable *AUTO ADVANCE* now?", nullptr}},
    {255, kMessage, {kClose}, kSwitchByMessage, 1,  // server message
     {nullptr, nullptr},
     {nullptr, nullptr}},
};
// clang-format on

const int TicketTextCount = sizeof TicketTexts / sizeof TicketTexts[0];
