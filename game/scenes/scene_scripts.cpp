// The scripts of the intro and the two endings, with the figures' animations.
// Dialogue commands: the argument is how long the bubble stays (units), the
// value its drawing key and the sample field its bubble id; the line is
// spoken as the bubble appears. Other commands use the sample field for the
// figure they move (0 the first, 1 the second).
#include "game/scenes/scene_scripts.h"

#include <cstddef>

// The intro: Tobbin runs dry in the ghost town and meets a stranger who is
// the demon Grimbold; the demon's devils take Tobbin's ring down into the
// pit, and Quessa arrives. The heroine's difficulties end the intro where
// Quessa goes in (command 136); the hero's go on until Tobbin jumps (152).
const SceneCommand IntroScript[kIntroCommands] = {
    {10, 10, 0, 0, 8.0, 0, nullptr},
    {12, 11, 6, 0, 10.0, 1, nullptr},
    {14, 14, 15, 0, 12.0, 0, nullptr},
    {700, 6, 1, 0, 0.0, 0, nullptr},
    {710, 7, -1, 0, 0.0, 0, nullptr},
    {820, 21, 105, 0, 0.3, 0, nullptr},
    {900, 10, 11, 0, 9.0, 0, nullptr},
    {1000, 22, 229, 0, 0.0, 0, nullptr},
    {1040, 10, 0, 0, 8.0, 0, nullptr},
    {1260, 8, 160, 0, 1.0, 1, "Tobbin: Out of gas, in a ghost town, on the best night of my life."},
    {1300, 10, 2, 0, 7.0, 0, nullptr},
    {1420, 10, 1, 0, 6.0, 0, nullptr},
    {1425, 2, 250, 0, 2.0, 0, nullptr},
    {1440, 8, 110, 0, 2.0, 2, "Tobbin: Hello? Anybody here?"},
    {1520, 11, 2, 0, 8.0, 1, nullptr},
    {1540, 9, 150, 0, 3.0, 3, "Stranger: Good evening, young man. Lost your way?"},
    {1560, 22, 234, 0, 0.0, 0, nullptr},
    {1565, 10, 4, 0, 6.0, 0, nullptr},
    {1570, 13, 1, 0, 6.0, 0, nullptr},
    {1640, 8, 160, 0, 4.0, 4, "Tobbin: Whoa! You scared me. My car ran dry on the highway."},
    {1700, 10, 2, 0, 7.0, 0, nullptr},
    {1790, 9, 150, 0, 5.0, 5, "Stranger: Such a pity, on the night of your great victory."},
    {1850, 11, 7, 0, 7.0, 1, nullptr},
    {1900, 8, 110, 0, 6.0, 6, "Tobbin: You saw the game?"},
    {1990, 9, 150, 0, 7.0, 7, "Stranger: I see every game. I keep an eye on champions."},
    {2040, 11, 2, 0, 8.0, 1, nullptr},
    {2080, 8, 150, 0, 8.0, 8, "Tobbin: Thanks. Do you have a phone I could use?"},
    {2100, 10, 3, 0, 7.0, 0, nullptr},
    {2170, 9, 130, 0, 9.0, 9, "Stranger: Better than a phone. I have an offer."},
    {2200, 11, 3, 0, 7.0, 1, nullptr},
    {2230, 21, 302, 0, 0.0, 0, nullptr},
    {2260, 8, 100, 0, 10.0, 10, "Tobbin: An offer?"},
    {2330, 9, 170, 0, 11.0, 11, "Stranger: Fame that never fades. Every game a win."},
    {2400, 11, 7, 0, 6.0, 1, nullptr},
    {2450, 8, 120, 0, 12.0, 12, "Tobbin: Sounds great. What's the catch?"},
    {2540, 9, 180, 0, 13.0, 13, "Stranger: A trifle. Sign here, and your soul is mine."},
    {2560, 11, 3, 0, 7.0, 1, nullptr},
    {2600, 10, 4, 0, 5.0, 0, nullptr},
    {2640, 8, 150, 0, 14.0, 14, "Tobbin: My soul? Nice try, grandpa. I'll walk."},
    {2660, 6, -1, 0, 0.0, 0, nullptr},
    {2670, 2, 180, 0, 2.5, 0, nullptr},
    {2680, 10, 1, 0, 6.0, 0, nullptr},
    {2700, 11, 8, 0, 5.0, 1, nullptr},
    {2730, 9, 140, 0, 15.0, 15, "Stranger: Nobody walks away from Grimbold."},
    {2740, 21, 118, 0, 1.0, 0, nullptr},
    {2745, 20, 12, 0, 0.0, 0, nullptr},
    {2750, 15, 0, 0, 0.0, 0, nullptr},
    {2760, 21, 287, 0, 0.9, 0, nullptr},
    {2770, 10, 4, 0, 6.0, 0, nullptr},
    {2775, 6, 1, 0, 0.0, 0, nullptr},
    {2780, 13, 1, 0, 8.0, 0, nullptr},
    {2820, 8, 120, 0, 16.0, 16, "Tobbin: What is happening to the road?"},
    {2840, 18, 0, 0, 0.0, 0, nullptr},
    {2845, 21, 31, 0, 0.7, 0, nullptr},
    {2850, 14, 14, 0, 6.0, 0, nullptr},
    {2860, 20, 3, 0, 0.0, 0, nullptr},
    {2900, 9, 180, 0, 17.0, 17, "Grimbold: Behold the gate to my kingdom. Seven floors deep."},
    {2920, 17, 0, 0, 0.0, 0, nullptr},
    {2925, 21, 105, 0, 0.8, 0, nullptr},
    {2930, 20, 13, 0, 0.0, 0, nullptr},
    {2960, 11, 7, 0, 5.0, 1, nullptr},
    {3000, 8, 120, 0, 18.0, 18, "Tobbin: You are a demon!"},
    {3010, 10, 4, 0, 6.0, 0, nullptr},
    {3080, 9, 110, 0, 19.0, 19, "Grimbold: The demon. Come, my little ones!"},
    {3090, 20, 2, 0, 0.0, 0, nullptr},
    {3095, 21, 265, 0, 0.9, 0, nullptr},
    {3100, 20, 14, 0, 0.0, 0, nullptr},
    {3110, 11, 8, 0, 5.0, 1, nullptr},
    {3120, 18, 1, 0, 0.0, 0, nullptr},
    {3130, 20, 4, 0, 0.0, 0, nullptr},
    {3160, 26, 130, 0, 20.0, 20, "Quessa: Tobbin! Is that you? I saw your car."},
    {3170, 22, 210, 0, 0.0, 0, nullptr},
    {3175, 6, -1, 0, 0.0, 0, nullptr},
    {3240, 8, 110, 0, 21.0, 21, "Tobbin: Quessa! Stay back! Run!"},
    {3250, 10, 9, 0, 5.0, 0, nullptr},
    {3260, 2, 160, 0, 3.0, 0, nullptr},
    {3310, 26, 110, 0, 22.0, 22, "Quessa: Run? From a man in a bathrobe?"},
    {3320, 22, 214, 0, 0.0, 0, nullptr},
    {3330, 6, 1, 0, 0.0, 0, nullptr},
    {3380, 9, 110, 0, 23.0, 23, "Grimbold: Another guest. How delightful."},
    {3390, 11, 7, 0, 6.0, 1, nullptr},
    {3395, 20, 5, 0, 0.0, 0, nullptr},
    {3460, 9, 150, 0, 24.0, 24, "Grimbold: Devils, take his lucky ring. Without it he is nothing."},
    {3470, 27, 22, 0, 5.0, 1, nullptr},
    {3480, 20, 15, 0, 0.0, 0, nullptr},
    {3490, 10, 13, 0, 6.0, 0, nullptr},
    {3500, 21, 19, 0, 0.7, 0, nullptr},
    {3550, 8, 140, 0, 25.0, 25, "Tobbin: Hey! Give that back! That was my grandmother's ring!"},
    {3560, 22, 235, 0, 0.0, 0, nullptr},
    {3565, 10, 4, 0, 5.0, 0, nullptr},
    {3640, 9, 140, 0, 26.0, 26, "Grimbold: Come and get it, champion, if you dare to fall that far."},
    {3650, 11, 8, 0, 4.0, 1, nullptr},
    {3660, 20, 6, 0, 0.0, 0, nullptr},
    {3670, 21, 203, 0, 0.8, 0, nullptr},
    {3680, 23, 0, 0, 0.0, 0, nullptr},
    {3690, 20, 16, 0, 0.0, 0, nullptr},
    {3700, 3, 560, 0, 3.0, 1, nullptr},
    {3710, 11, 10, 0, 4.0, 1, nullptr},
    {3730, 26, 110, 0, 27.0, 27, "Quessa: He went down the hole!"},
    {3740, 22, 209, 0, 0.0, 0, nullptr},
    {3750, 20, 7, 0, 0.0, 0, nullptr},
    {3800, 8, 140, 0, 28.0, 28, "Tobbin: That ring was in the family for a hundred years."},
    {3810, 10, 20, 0, 8.0, 0, nullptr},
    {3880, 26, 100, 0, 29.0, 29, "Quessa: Then we get it back."},
    {3890, 22, 215, 0, 0.0, 0, nullptr},
    {3905, 6, 1, 0, 0.0, 0, nullptr},
    {3950, 8, 140, 0, 30.0, 30, "Tobbin: Are you crazy? That pit goes down to who knows where."},
    {3960, 10, 3, 0, 7.0, 0, nullptr},
    {4030, 26, 100, 0, 31.0, 31, "Quessa: Seven floors, he said. I counted."},
    {4040, 20, 17, 0, 0.0, 0, nullptr},
    {4100, 8, 130, 0, 32.0, 32, "Tobbin: Fire, monsters, falling stones. No place for a date."},
    {4180, 26, 140, 0, 33.0, 33, "Quessa: You promised me a sundae, Tobbin. I intend to collect."},
    {4190, 22, 216, 0, 0.0, 0, nullptr},
    {4260, 9, 120, 0, 34.0, 34, "Grimbold, from below: I can hear you. My door is closing soon."},
    {4270, 21, 308, 0, 0.6, 0, nullptr},
    {4280, 20, 11, 0, 0.0, 0, nullptr},
    {4290, 10, 4, 0, 6.0, 0, nullptr},
    {4340, 8, 100, 0, 35.0, 35, "Tobbin: Okay. We need a plan."},
    {4350, 10, 26, 0, 6.0, 0, nullptr},
    {4420, 26, 100, 0, 36.0, 36, "Quessa: A plan? We jump."},
    {4430, 22, 220, 0, 0.0, 0, nullptr},
    {4490, 8, 90, 0, 37.0, 37, "Tobbin: We what?"},
    {4500, 10, 4, 0, 5.0, 0, nullptr},
    {4520, 20, 10, 0, 0.0, 0, nullptr},
    {4560, 26, 120, 0, 38.0, 38, "Quessa: Stand aside, champion. I am going in."},
    {4570, 22, 219, 0, 0.0, 0, nullptr},
    {4580, 10, 9, 0, 5.0, 0, nullptr},
    {4600, 4, 400, 0, 40.0, 0, nullptr},
    {4620, 21, 192, 0, 0.8, 0, nullptr},
    {4640, 10, 10, 0, 4.0, 0, nullptr},
    {4650, 12, 0, 0, 6.0, 0, nullptr},
    {4670, 2, 450, 0, 3.0, 0, nullptr},
    {4670, 10, 5, 0, 5.0, 0, nullptr},
    {4690, 10, 10, 0, 5.0, 0, nullptr},
    {4700, 19, 0, 0, 0.0, 0, nullptr},
    {4720, 21, 275, 0, 0.7, 0, nullptr},
    {4740, 0, 0, 0, 0.0, 0, nullptr},
    {4760, 10, 0, 0, 8.0, 0, nullptr},
    {4770, 19, 1, 0, 0.0, 0, nullptr},
    {4780, 8, 130, 0, 39.0, 39, "Tobbin: No. He took my ring. This fall is mine."},
    {4790, 22, 297, 0, 0.0, 0, nullptr},
    {4800, 10, 3, 0, 7.0, 0, nullptr},
    {4870, 26, 120, 0, 40.0, 40, "Quessa: Fine. Then go, and watch your step."},
    {4880, 22, 217, 0, 0.0, 0, nullptr},
    {4910, 2, 400, 0, 3.0, 0, nullptr},
    {4930, 10, 5, 0, 4.0, 0, nullptr},  // a crouch: the bounce (31) would hide him, and no overlay shows him here
    {4940, 12, 0, 0, 6.0, 0, nullptr},
    {4950, 22, 273, 0, 0.0, 0, nullptr},
    {4960, 8, 90, 0, 41.0, 41, "Tobbin: Here goes nothing!"},
    {4970, 22, 295, 0, 0.0, 0, nullptr},
    {4980, 10, 10, 0, 4.0, 0, nullptr},
    {5000, 21, 192, 0, 0.8, 0, nullptr},
    {5040, 0, 1, 0, 0.0, 0, nullptr},
};

// The endings. Script 0: Quessa at the bottom of the fall wins the ring back
// from Grimbold (ends at 85; at 89 without the fade); with every very hard
// stage cleared the scene fades to black and goes on from command 90 in the
// dark (ends at 128). Script 1: Tobbin wins his ring back (ends at 110).
const SceneCommand SceneScript[2][kEndingScriptSlots] = {
    {
        {0, 16, 0, 0, 0.0, 0, nullptr},
        {0, 10, 6, 0, 9.0, 0, nullptr},
        {0, 11, 0, 0, 8.0, 1, nullptr},
        {0, 14, 15, 0, 10.0, 0, nullptr},
        {20, 6, -1, 0, 0.0, 0, nullptr},
        {40, 22, 283, 0, 0.0, 0, nullptr},
        {60, 11, 17, 0, 8.0, 1, nullptr},
        {100, 8, 170, 0, 70.0, 70, "Quessa: The bottom at last. Phew."},
        {140, 21, 302, 0, 0.7, 0, nullptr},
        {150, 10, 7, 0, 7.0, 0, nullptr},
        {220, 9, 160, 0, 71.0, 71, "Grimbold: Well, well. The girl from the highway."},
        {240, 11, 2, 0, 8.0, 1, nullptr},
        {360, 8, 130, 0, 72.0, 72, "Quessa: Hand over the ring, Grimbold."},
        {370, 22, 211, 0, 0.0, 0, nullptr},
        {380, 11, 3, 0, 7.0, 1, nullptr},
        {480, 9, 160, 0, 73.0, 73, "Grimbold: This little thing? It suits me far better."},
        {490, 27, 22, 0, 5.0, 0, nullptr},
        {500, 20, 3, 0, 0.0, 0, nullptr},
        {520, 2, 470, 0, 1.5, 0, nullptr},
        {530, 10, 1, 0, 6.0, 0, nullptr},
        {560, 10, 6, 0, 9.0, 0, nullptr},
        {620, 8, 200, 0, 74.0, 74, "Quessa: Seven floors of fire and falling stones. I am not leaving without it."},
        {640, 11, 2, 0, 8.0, 1, nullptr},
        {790, 9, 190, 0, 75.0, 75, "Grimbold: Nobody has ever fallen all the way. It is quite rude of you."},
        {800, 20, 4, 0, 0.0, 0, nullptr},
        {810, 21, 308, 0, 0.6, 0, nullptr},
        {950, 26, 130, 0, 76.0, 76, "Tobbin, from above: Quessa! Are you down there?"},
        {960, 22, 229, 0, 0.0, 0, nullptr},
        {970, 7, -1, 0, 0.0, 0, nullptr},
        {980, 11, 11, 0, 7.0, 1, nullptr},
        {1060, 8, 150, 0, 77.0, 77, "Quessa: Down here! Take the long way, it is scenic!"},
        {1070, 22, 214, 0, 0.0, 0, nullptr},
        {1080, 7, 1, 0, 0.0, 0, nullptr},
        {1090, 11, 2, 0, 8.0, 1, nullptr},
        {1190, 9, 140, 0, 78.0, 78, "Grimbold: Another one? My floors are getting crowded."},
        {1200, 10, 7, 0, 6.0, 0, nullptr},
        {1210, 21, 309, 0, 0.6, 0, nullptr},
        {1330, 8, 200, 0, 79.0, 79, "Quessa: You said it yourself: nobody walks away from Grimbold. So I fell."},
        {1340, 11, 3, 0, 7.0, 1, nullptr},
        {1350, 13, 1, 0, 6.0, 1, nullptr},
        {1500, 9, 150, 0, 80.0, 80, "Grimbold: Clever. I do admire a clever soul."},
        {1510, 10, 6, 0, 9.0, 0, nullptr},
        {1520, 20, 5, 0, 0.0, 0, nullptr},
        {1620, 8, 100, 0, 81.0, 81, "Quessa: Not for sale."},
        {1630, 22, 293, 0, 0.0, 0, nullptr},
        {1640, 11, 26, 0, 6.0, 1, nullptr},
        {1720, 9, 200, 0, 82.0, 82, "Grimbold: A deal is a deal. Whoever reaches my floor may ask one thing."},
        {1730, 10, 3, 0, 7.0, 0, nullptr},
        {1740, 21, 310, 0, 0.6, 0, nullptr},
        {1880, 8, 160, 0, 83.0, 83, "Quessa: Then give back the ring, and send us home."},
        {1890, 11, 2, 0, 8.0, 1, nullptr},
        {2010, 9, 110, 0, 84.0, 84, "Grimbold: That is two things."},
        {2020, 10, 7, 0, 5.0, 0, nullptr},
        {2030, 21, 311, 0, 0.6, 0, nullptr},
        {2110, 8, 120, 0, 85.0, 85, "Quessa: The ring. We will walk."},
        {2120, 22, 216, 0, 0.0, 0, nullptr},
        {2130, 11, 0, 0, 8.0, 1, nullptr},
        {2220, 9, 130, 0, 86.0, 86, "Grimbold: Take it. It itches anyway."},
        {2230, 10, 13, 0, 6.0, 0, nullptr},
        {2240, 27, 19, 0, 6.0, 0, nullptr},
        {2250, 21, 237, 0, 0.7, 0, nullptr},
        {2260, 2, 420, 0, 1.5, 0, nullptr},
        {2270, 10, 1, 0, 6.0, 0, nullptr},
        {2300, 10, 6, 0, 9.0, 0, nullptr},
        {2320, 20, 12, 0, 0.0, 0, nullptr},
        {2360, 26, 110, 0, 87.0, 87, "Tobbin, from above: Quessa! You got it!"},
        {2370, 22, 233, 0, 0.0, 0, nullptr},
        {2380, 11, 31, 0, 4.0, 1, nullptr},
        {2390, 12, 0, 0, 5.0, 1, nullptr},
        {2480, 8, 150, 0, 88.0, 88, "Quessa: Of course I did. Now, about that sundae."},
        {2490, 22, 218, 0, 0.0, 0, nullptr},
        {2500, 11, 12, 0, 6.0, 1, nullptr},
        {2620, 9, 140, 0, 89.0, 89, "Grimbold: Go. And close the gate behind you."},
        {2630, 20, 6, 0, 0.0, 0, nullptr},
        {2640, 21, 312, 0, 0.6, 0, nullptr},
        {2660, 10, 8, 0, 5.0, 0, nullptr},
        {2700, 11, 9, 0, 5.0, 1, nullptr},
        {2710, 2, 100, 0, 2.0, 1, nullptr},
        {2720, 6, 1, 0, 0.0, 0, nullptr},
        {2740, 21, 105, 0, 0.7, 0, nullptr},
        {2750, 10, 0, 0, 8.0, 0, nullptr},
        {2760, 29, 302, 0, 0.0, 0, nullptr},
        {2770, 11, 0, 0, 8.0, 1, nullptr},
        {2780, 24, 0, 0, 0.0, 0, nullptr},
        {2790, 21, 273, 0, 0.5, 0, nullptr},
        {2800, 28, 1, 0, 0.0, 0, nullptr},
        {2810, 29, 105, 0, 0.0, 0, nullptr},
        {2820, 21, 243, 0, 0.5, 0, nullptr},
        {2830, 20, 10, 0, 0.0, 0, nullptr},
        {3790, 0, 1, 0, 0.0, 0, nullptr},
        {3800, 10, 16, 0, 10.0, 0, nullptr},
        {3802, 11, 16, 0, 10.0, 1, nullptr},
        {3804, 5, 342, 0, 1.0, 0, nullptr},
        {3806, 5, 400, 0, 1.0, 1, nullptr},
        {3808, 4, 400, 0, 1.0, 0, nullptr},
        {3810, 4, 395, 0, 1.0, 1, nullptr},
        {3900, 8, 150, 0, 90.0, 90, "Quessa: Hello? Who turned out the lights?"},
        {3910, 22, 212, 0, 0.0, 0, nullptr},
        {3920, 11, 17, 0, 8.0, 1, nullptr},
        {4040, 26, 150, 0, 91.0, 91, "Tobbin: I think the gate closed behind us."},
        {4050, 22, 231, 0, 0.0, 0, nullptr},
        {4060, 30, 239, 0, 0.5, 0, nullptr},
        {4200, 9, 220, 0, 92.0, 92, "Grimbold: Not so fast. Nobody has cleared every floor of the hardest road before."},
        {4210, 21, 302, 0, 0.6, 0, nullptr},
        {4420, 8, 110, 0, 93.0, 93, "Quessa: Is that a complaint?"},
        {4540, 9, 150, 0, 94.0, 94, "Grimbold: A compliment. I have something for you."},
        {4700, 26, 700, 0, 95.0, 95, "Tobbin: If it is a contract, we are not signing."},
        {4700, 10, 4, 0, 5.0, 0, nullptr},
        {4710, 22, 232, 0, 0.0, 0, nullptr},
        {4860, 9, 180, 0, 96.0, 96, "Grimbold: No contract. Just the way out: the back stairs."},
        {4870, 21, 309, 0, 0.6, 0, nullptr},
        {5040, 8, 700, 0, 97.0, 97, "Quessa: You have stairs? We fell seven floors and you have stairs?"},
        {5050, 22, 291, 0, 0.0, 0, nullptr},
        {5240, 9, 120, 0, 98.0, 98, "Grimbold: Nobody ever asks."},
        {5250, 30, 240, 0, 0.5, 0, nullptr},
        {5380, 26, 180, 0, 99.0, 99, "Tobbin: Let us go. The Silver Ring is open until midnight."},
        {5390, 22, 296, 0, 0.0, 0, nullptr},
        {5570, 8, 180, 0, 100.0, 100, "Quessa: Then we had better run. Thank you, Grimbold."},
        {5580, 22, 219, 0, 0.0, 0, nullptr},
        {5590, 20, 16, 0, 0.0, 0, nullptr},
        {5760, 9, 220, 0, 101.0, 101, "Grimbold: Come back any time. Really. It gets lonely down here."},
        {5770, 21, 248, 0, 0.5, 0, nullptr},
        {5780, 29, 239, 0, 0.0, 0, nullptr},
        {5800, 11, 18, 0, 8.0, 1, nullptr},
        {5840, 27, 22, 0, 5.0, 0, nullptr},
        {5860, 24, 0, 0, 0.0, 0, nullptr},
        {5900, 21, 274, 0, 0.6, 0, nullptr},
        {6000, 20, 1, 0, 0.0, 0, nullptr},
        {6100, 0, 0, 0, 0.0, 0, nullptr},
        {0, kSceneNothing, 0, 0, 0.0, 0, nullptr},
    },
    {
        {0, 16, 0, 0, 0.0, 0, nullptr},
        {0, 10, 0, 0, 8.0, 0, nullptr},
        {0, 11, 6, 0, 9.0, 1, nullptr},
        {0, 14, 15, 0, 10.0, 1, nullptr},
        {20, 7, -1, 0, 0.0, 0, nullptr},
        {40, 22, 283, 0, 0.0, 0, nullptr},
        {60, 10, 3, 0, 7.0, 0, nullptr},
        {100, 8, 150, 0, 42.0, 42, "Tobbin: The bottom. Grimbold! Show yourself!"},
        {110, 22, 297, 0, 0.0, 0, nullptr},
        {130, 11, 7, 0, 6.0, 1, nullptr},
        {140, 20, 22, 0, 0.0, 0, nullptr},
        {240, 9, 130, 0, 43.0, 43, "Grimbold: No need to shout. I am right here."},
        {250, 21, 302, 0, 0.7, 1, nullptr},
        {260, 11, 2, 0, 8.0, 1, nullptr},
        {380, 8, 110, 0, 44.0, 44, "Tobbin: I want my ring back."},
        {390, 10, 2, 0, 7.0, 0, nullptr},
        {400, 20, 3, 0, 0.0, 0, nullptr},
        {500, 9, 150, 0, 45.0, 45, "Grimbold: You fell all seven floors for a ring?"},
        {510, 11, 3, 0, 7.0, 1, nullptr},
        {520, 21, 308, 0, 0.6, 0, nullptr},
        {660, 8, 180, 0, 46.0, 46, "Tobbin: It was my grandmother's. And I never quit a game."},
        {670, 10, 26, 0, 6.0, 0, nullptr},
        {680, 20, 23, 0, 0.0, 0, nullptr},
        {850, 9, 180, 0, 47.0, 47, "Grimbold: So I noticed. Most fall no further than the crypt."},
        {860, 11, 7, 0, 6.0, 1, nullptr},
        {870, 21, 309, 0, 0.6, 0, nullptr},
        {880, 10, 0, 0, 8.0, 0, nullptr},
        {1040, 26, 130, 0, 48.0, 48, "Quessa, from above: Tobbin! Did you find him?"},
        {1050, 30, 210, 0, 0.0, 0, nullptr},
        {1060, 6, -1, 0, 0.0, 0, nullptr},
        {1070, 10, 11, 0, 7.0, 0, nullptr},
        {1170, 8, 110, 0, 49.0, 49, "Tobbin: Found him! Wait up there!"},
        {1180, 22, 234, 0, 0.0, 0, nullptr},
        {1190, 6, 1, 0, 0.0, 0, nullptr},
        {1200, 10, 0, 0, 8.0, 0, nullptr},
        {1290, 9, 100, 0, 50.0, 50, "Grimbold: Your friend is loud."},
        {1300, 11, 2, 0, 8.0, 1, nullptr},
        {1310, 20, 29, 0, 0.0, 0, nullptr},
        {1400, 8, 170, 0, 51.0, 51, "Tobbin: She is also right, usually. Now, the ring."},
        {1410, 10, 3, 0, 7.0, 0, nullptr},
        {1420, 2, 260, 0, 1.5, 0, nullptr},
        {1430, 10, 1, 0, 6.0, 0, nullptr},
        {1470, 10, 0, 0, 8.0, 0, nullptr},
        {1580, 9, 200, 0, 52.0, 52, "Grimbold: Very well. Whoever reaches my floor may ask one thing."},
        {1590, 11, 3, 0, 7.0, 1, nullptr},
        {1600, 21, 310, 0, 0.6, 0, nullptr},
        {1610, 20, 4, 0, 0.0, 0, nullptr},
        {1790, 8, 130, 0, 53.0, 53, "Tobbin: The ring. And a ride home."},
        {1800, 10, 2, 0, 7.0, 0, nullptr},
        {1810, 20, 24, 0, 0.0, 0, nullptr},
        {1930, 9, 120, 0, 54.0, 54, "Grimbold: That is two things, champion."},
        {1940, 11, 7, 0, 5.0, 1, nullptr},
        {1950, 21, 311, 0, 0.6, 0, nullptr},
        {2060, 8, 130, 0, 55.0, 55, "Tobbin: Just the ring, then. I will climb."},
        {2070, 10, 26, 0, 6.0, 0, nullptr},
        {2080, 20, 28, 0, 0.0, 0, nullptr},
        {2200, 9, 150, 0, 56.0, 56, "Grimbold: Here. Take it. It never fit me anyway."},
        {2210, 11, 13, 0, 6.0, 1, nullptr},
        {2220, 27, 19, 0, 6.0, 1, nullptr},
        {2230, 21, 237, 0, 0.7, 0, nullptr},
        {2240, 20, 12, 0, 0.0, 0, nullptr},
        {2360, 8, 100, 0, 57.0, 57, "Tobbin: Got it! Thanks, I guess."},
        {2370, 22, 333, 0, 0.0, 0, nullptr},
        {2380, 10, 31, 0, 4.0, 0, nullptr},
        {2390, 13, 1, 0, 6.0, 0, nullptr},
        {2400, 20, 25, 0, 0.0, 0, nullptr},
        {2480, 9, 170, 0, 58.0, 58, "Grimbold: Do not thank a demon. It is bad for my reputation."},
        {2490, 11, 8, 0, 5.0, 1, nullptr},
        {2500, 21, 312, 0, 0.6, 0, nullptr},
        {2510, 20, 5, 0, 0.0, 0, nullptr},
        {2660, 26, 130, 0, 59.0, 59, "Quessa, from above: Tobbin, hurry! The gate is moving!"},
        {2670, 30, 215, 0, 0.0, 0, nullptr},
        {2680, 21, 105, 0, 0.7, 0, nullptr},
        {2690, 10, 4, 0, 5.0, 0, nullptr},
        {2700, 6, -1, 0, 0.0, 0, nullptr},
        {2790, 8, 160, 0, 60.0, 60, "Tobbin: Coming! Bye, Grimbold. Nice place you have."},
        {2800, 22, 236, 0, 0.0, 0, nullptr},
        {2810, 10, 12, 0, 6.0, 0, nullptr},
        {2820, 20, 30, 0, 0.0, 0, nullptr},
        {2950, 9, 180, 0, 61.0, 61, "Grimbold: Come back when you lose a game. We can talk again."},
        {2960, 11, 7, 0, 5.0, 1, nullptr},
        {2970, 21, 302, 0, 0.6, 0, nullptr},
        {2980, 20, 6, 0, 0.0, 0, nullptr},
        {3130, 8, 110, 0, 62.0, 62, "Tobbin: I do not plan on losing."},
        {3140, 22, 229, 0, 0.0, 0, nullptr},
        {3150, 6, 1, 0, 0.0, 0, nullptr},
        {3160, 10, 9, 0, 5.0, 0, nullptr},
        {3250, 26, 120, 0, 63.0, 63, "Quessa, from above: And you still owe me a sundae."},
        {3260, 30, 216, 0, 0.0, 0, nullptr},
        {3270, 20, 13, 0, 0.0, 0, nullptr},
        {3380, 8, 140, 0, 64.0, 64, "Tobbin: One sundae, coming up."},
        {3390, 22, 273, 0, 0.0, 0, nullptr},
        {3400, 10, 1, 0, 6.0, 0, nullptr},
        {3410, 2, 120, 0, 2.0, 0, nullptr},
        {3420, 5, 470, 0, 30.0, 1, nullptr},
        {3440, 11, 10, 0, 4.0, 1, nullptr},
        {3460, 20, 14, 0, 0.0, 0, nullptr},
        {3480, 21, 203, 0, 0.5, 1, nullptr},
        {3500, 27, 22, 0, 5.0, 1, nullptr},
        {3520, 29, 105, 0, 0.0, 0, nullptr},
        {3540, 14, 14, 0, 6.0, 1, nullptr},
        {3560, 20, 15, 0, 0.0, 0, nullptr},
        {3580, 12, 0, 0, 5.0, 0, nullptr},
        {3600, 20, 7, 0, 0.0, 0, nullptr},
        {3620, 21, 243, 0, 0.5, 0, nullptr},
        {3640, 3, 560, 0, 2.0, 1, nullptr},
        {3660, 20, 16, 0, 0.0, 0, nullptr},
        {3680, 21, 192, 0, 0.6, 0, nullptr},
        {3700, 20, 17, 0, 0.0, 0, nullptr},
        {3710, 10, 0, 0, 8.0, 0, nullptr},
        {3720, 28, 0, 0, 0.0, 0, nullptr},
        {3740, 24, 0, 0, 0.0, 0, nullptr},
        {3760, 0, 0, 0, 0.0, 0, nullptr},
        {0, kSceneNothing, 0, 0, 0.0, 0, nullptr},
    },
};

// Each row is a frame count followed by that many frames. The first value of every frame is a
// picture number equal to the row's index times ten plus the frame's position, so the fourth
// walking frame is 13 and the second bouncing frame is 311. CellIn splits such a number back with
// / 10 and % 10, so a row can hold at most ten frame positions before its numbers would run into
// the next row's. The empty rows keep each animation at the index its numbers encode, which is why
// bouncing sits at index 31. Each row's count matches the length of its frame list.
const SceneAnimation SceneAnimations[kSceneAnimations] = {
    {1, {{0, 0, 0, 0}}},  // 0 standing
    {8, {{10, 0, 0, 0}, {11, 0, -1, 1}, {12, 0, 0, 0}, {13, 0, -1, 0}, {14, 0, 0, 0}, {15, 0, -1, 1}, {16, 0, 0, 0}, {17, 0, -1, 0}}},  // 1 walking
    {4, {{20, 0, 0, 0}, {21, 0, 0, 0}, {22, 0, 0, 0}, {23, 0, 0, 0}}},  // 2 talking
    {4, {{30, 0, 0, 0}, {31, 0, 0, 0}, {32, 0, 0, 0}, {33, 0, 0, 0}}},  // 3 pointing
    {2, {{40, 0, 0, 0}, {41, 0, 0, 0}}},  // 4 startled
    {3, {{50, 0, 0, 0}, {51, 0, 0, 0}, {52, 0, 0, 0}}},  // 5 crouching
    {4, {{60, 0, 0, 3}, {61, 0, 0, 0}, {62, 0, 0, 0}, {63, 0, 0, 0}}},  // 6 the demon's idle
    {6, {{70, 0, 0, 0}, {71, 0, -1, 0}, {72, 0, 0, 0}, {73, 0, -1, 0}, {74, 0, 0, 0}, {75, 0, -1, 0}}},  // 7 the demon laughing
    {8, {{80, 0, 0, 0}, {81, 0, -2, 0}, {82, 0, 0, 0}, {83, 0, -2, 0}, {84, 0, 0, 0}, {85, 0, -2, 0}, {86, 0, 0, 0}, {87, 0, -2, 0}}},  // 8 the demon rising
    {8, {{90, 0, 0, 0}, {91, 0, -1, 0}, {92, 0, 0, 2}, {93, 0, -1, 0}, {94, 0, 0, 0}, {95, 0, -1, 0}, {96, 0, 0, 2}, {97, 0, -1, 0}}},  // 9 running
    {2, {{100, 0, 0, 0}, {101, 0, 0, 0}}},  // 10 falling
    {6, {{110, 0, 0, 0}, {111, 0, 0, 0}, {112, 0, 0, 0}, {113, 0, 0, 0}, {114, 0, 0, 0}, {115, 0, 0, 0}}},  // 11 looking around
    {4, {{120, 0, 0, 0}, {121, 0, 0, 0}, {122, 0, 0, 0}, {123, 0, 0, 0}}},  // 12 waving
    {3, {{130, 0, 0, 0}, {131, 0, 0, 0}, {132, 0, 0, 0}}},  // 13 reaching
    {6, {{140, 0, 0, 0}, {141, 0, -1, 0}, {142, 0, 0, 0}, {143, 0, -1, 0}, {144, 0, 0, 0}, {145, 0, -1, 0}}},  // 14 flames
    {4, {{150, 0, 0, 0}, {151, 0, 0, 0}, {152, 0, 0, 0}, {153, 0, 0, 0}}},  // 15 a faint glow
    {2, {{160, 0, 0, 0}, {161, 0, 0, 0}}},  // 16 sitting
    {4, {{170, 0, 0, 0}, {171, 0, -1, 0}, {172, 0, 0, 0}, {173, 0, -1, 0}}},  // 17 sighing
    {2, {{180, 0, 0, 0}, {181, 0, 0, 0}}},  // 18 holding hands
    {4, {{190, 0, 0, 0}, {191, 0, 0, 0}, {192, 0, 0, 0}, {193, 0, 0, 0}}},  // 19 a shining ring
    {2, {{200, 0, 0, 0}, {201, 0, 0, 0}}},  // 20 kneeling
    {0, {}},  // 21 unused
    {6, {{220, 0, 0, 0}, {221, 0, -1, 0}, {222, 0, 0, 0}, {223, 0, -1, 0}, {224, 0, 0, 0}, {225, 0, -1, 0}}},  // 22 a swirl of sparkles
    {0, {}},  // 23 unused
    {0, {}},  // 24 unused
    {0, {}},  // 25 unused
    {4, {{260, 0, 0, 0}, {261, 0, 0, 2}, {262, 0, 0, 0}, {263, 0, 0, 2}}},  // 26 tapping a foot
    {0, {}},  // 27 unused
    {0, {}},  // 28 unused
    {0, {}},  // 29 unused
    {0, {}},  // 30 unused
    {4, {{310, 0, 0, 0}, {311, 0, -3, 0}, {312, 0, 0, 0}, {313, 0, -3, 0}}},  // 31 bouncing
};

// An answer that expires takes the lines it answers with it.
const BubbleExpiry BubbleExpiryRules[] = {
    {4, {3, 0, 0}},   {8, {7, 0, 0}},    {14, {12, 13, 0}}, {17, {15, 16, 0}}, {23, {21, 22, 0}},
    {26, {24, 25, 0}}, {45, {44, 0, 0}}, {56, {55, 0, 0}},  {89, {88, 0, 0}},  {98, {97, 0, 0}},
};
// The row count comes from sizeof, so adding or removing a rule updates it without other edits;
// here it is 10. Each row names an answer's bubble id, then up to three bubble ids that go with
// it, padded with 0; no dialogue command in these scripts uses bubble id 0. For example, bubble 14
// takes 12 and 13 with it, and bubble 23 takes 21 and 22.
const int kBubbleExpiryRules = sizeof(BubbleExpiryRules) / sizeof(BubbleExpiryRules[0]);

// --- The characters' pictures -------------------------------------------

namespace {

// The figures' sheets (first texture slot of each). Each 128-texel sheet
// holds two figure cells side by side: cell c lies on sheet c / 2, half c % 2.
struct FigureSheets {
    // Each value is the first texture slot of a run of sheets for one facing, and CellIn adds the
    // same sheet offset, cell / 2, to both. Where the two are equal, as for every Quessa and
    // Grimbold entry, both facings pick the same texture.
    int32_t left, right;  // the slots shown facing left and facing right
};
// Tobbin's highest run cell, 23, lands on sheet 23 / 2 = 11, so his run cells reach slot 27 facing
// left and slot 94 facing right.
constexpr FigureSheets kTobbinRun = {16, 83};       // "anim1_a.tga" facing left, "anim3_a.tga" right
// His cells here are 0..5, which fall on sheets 0..2: slots 74..76 facing left and 77..79 facing
// right, so the left run ends just before the right one starts.
constexpr FigureSheets kTobbinExtra = {74, 77};     // "tobbin_extraanim.tga": three sheets each way
// Only cells 0 and 1 are used, and both lie on sheet 0, so slots 282 and 283 make up the whole
// run; cell 1 is the right half.
constexpr FigureSheets kTobbinSad = {282, 283};     // "tobbin_extraledsen.tga": one sheet each way
// Quessa's highest run cell, 23, reaches slot 29 + 11 = 40.
constexpr FigureSheets kQuessaRun = {29, 29};       // "quessa1.tga", turned by the drawing
// Cells 0..3 fall on slots 70 and 71.
constexpr FigureSheets kQuessaClick = {70, 70};     // "quessa_knapper.tga"
// Only cells 2 and 3 are used, and both lie on slot 107.
constexpr FigureSheets kQuessaShrug = {106, 106};   // "quessa_rycker.tga"
// Cells 0..5 fall on slots 133..135.
constexpr FigureSheets kQuessaUp = {133, 133};      // "Quessa_upp.tga"
// Cells 0..9 fall on slots 277..281.
constexpr FigureSheets kQuessaWait = {277, 277};    // "Quessa_rycker_axlar.tga"
// Grimbold's highest cell used, 15, lands on slot 261 + 7 = 268, and his standing fallback cell 6
// lands on slot 264.
constexpr FigureSheets kGrimbold = {261, 261};      // "Baal_tga.tga", turned by the drawing

// The cells an animation shows, frame by frame (repeating when it has more
// frames than cells).
struct PoseCells {
    // Compared with picture / 10, so it names a row of SceneAnimations. Each table below lists an
    // animation at most once. If an animation were repeated, the later row would win, because
    // CellIn scans every row without stopping.
    int32_t animation;
    // The sheet run the cells are counted on. It replaces the standing fallback sheets only when
    // this row matches.
    FigureSheets sheets;
    // How many entries of cells are in use. CellIn takes frame % count, so count must be between 1
    // and 8; a count of 0 would divide by zero.
    int32_t count;
    // Cell numbers on the sheets, read from index 0. Frame positions past count wrap back to the
    // start.
    int32_t cells[8];
};

// Tobbin's run sheets: 0 standing, 1..8 walking, 11.. falling, 18..20
// catching breath, 21..25 landing. His own sheets: 0, 1 talking, 2, 3
// pointing, 4 startled, 5 cheering; 0, 1 downcast.
constexpr PoseCells kTobbinPoses[] = {
    {1, kTobbinRun, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {2, kTobbinExtra, 2, {0, 1}},
    {3, kTobbinExtra, 2, {2, 3}},
    {4, kTobbinExtra, 1, {4}},
    {5, kTobbinRun, 3, {21, 22, 23}},
    {9, kTobbinRun, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {10, kTobbinRun, 2, {11, 12}},
    {12, kTobbinExtra, 2, {5, 0}},
    {13, kTobbinExtra, 2, {2, 3}},
    {16, kTobbinSad, 1, {0}},
    {17, kTobbinSad, 2, {0, 1}},
    {20, kTobbinSad, 1, {1}},
    {31, kTobbinExtra, 2, {5, 4}},
};
// Quessa's: her run sheet as Tobbin's; 0, 1 talking, 2, 3 pointing; 0, 1
// shrugging, 2, 3 looking around; 0, 1 waving, 2, 3 cheering, 4, 5
// reaching; 0..3 tapping a foot, 4..7 sighing, 8, 9 sitting.
constexpr PoseCells kQuessaPoses[] = {
    {1, kQuessaRun, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {2, kQuessaClick, 2, {0, 1}},
    {3, kQuessaClick, 2, {2, 3}},
    {4, kQuessaUp, 1, {4}},
    {5, kQuessaRun, 3, {21, 22, 23}},
    {9, kQuessaRun, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {10, kQuessaRun, 2, {11, 12}},
    {11, kQuessaShrug, 2, {2, 3}},
    {12, kQuessaUp, 2, {0, 1}},
    {13, kQuessaUp, 2, {4, 5}},
    {16, kQuessaWait, 2, {8, 9}},
    {17, kQuessaWait, 4, {4, 5, 6, 7}},
    {20, kQuessaRun, 1, {23}},
    {26, kQuessaWait, 4, {0, 1, 2, 3}},
    {31, kQuessaUp, 2, {2, 3}},
};
// Grimbold's sheet: 0..5 striding, 6..11 standing, 12..17 rising and falling.
constexpr PoseCells kGrimboldPoses[] = {
    {1, kGrimbold, 6, {0, 1, 2, 3, 4, 5}},
    {2, kGrimbold, 2, {6, 7}},
    {3, kGrimbold, 2, {8, 9}},
    {6, kGrimbold, 4, {6, 7, 8, 9}},
    {7, kGrimbold, 2, {10, 11}},
    {8, kGrimbold, 4, {12, 13, 14, 15}},
    {9, kGrimbold, 6, {0, 1, 2, 3, 4, 5}},
    {10, kGrimbold, 2, {12, 13}},
};

// Finds the sheet slots and half for one picture number of one figure. The number splits into an
// animation (the tens) and a frame (the units). The figure's pose row for that animation picks the
// cell; a picture whose animation has no row falls back to the standing sheets and cell. For
// example, Tobbin's walking frame 13 gives animation 1, frame 3 and cells[3 % 8] = 4, which yields
// slots 16 + 2 = 18 and 83 + 2 = 85, half 0. Grimbold's rising frame 85 wraps to cells[5 % 4] =
// 13, which yields slot 261 + 6 = 267, half 1.
template <size_t N>
StoryCell CellIn(const PoseCells (&poses)[N], FigureSheets standing, int32_t standingCell, int32_t picture) {
    // StoryCellOf clamps the picture first, so both parts are non-negative and frame lies in 0..9.
    const int32_t animation = picture / 10, frame = picture % 10;
    // The fallbacks used when no row matches. For example, Tobbin's picture 60 belongs to an
    // animation his table lacks, so it shows cell 0 on slot 16 facing left or slot 83 facing
    // right.
    FigureSheets sheets = standing;
    int32_t cell = standingCell;
    // The loop does not stop at the first match, so with duplicate rows the last one would decide.
    for (const PoseCells& p : poses)
        if (p.animation == animation) {
            // Both facings' sheets come from the same matching row, so a figure's left and right
            // slots never mix rows.
            sheets = p.sheets;
            // frame % count repeats the cells when an animation has more frames than cells.
            // Quessa's talking animation has four frames but two cells, so frames 0..3 show cells
            // 0, 1, 0, 1.
            cell = p.cells[frame % p.count];
        }
    // Two cells share each sheet, so cell / 2 picks the sheet and cell % 2 picks the half; both
    // facings get the same offset. For example, cell 13 lands on sheet 6, right half.
    return {sheets.left + cell / 2, sheets.right + cell / 2, cell % 2};
}

}  // namespace

// Figure 0 of the intro is Tobbin. Every other figure value, not just 1, maps to Grimbold.
SceneCast IntroCast(int figure) { return figure == 0 ? kCastTobbin : kCastGrimbold; }

// Any script value other than 1 takes the heroine's branch below, so only 1 gives the hero's cast.
// In script 1, every figure but 0 gets kCastNone, and StoryCellOf answers that with {0, 0, 0}.
SceneCast EndingCast(int script, int figure) {
    // The hero's ending: Tobbin and Grimbold, whom the ending overlay draws.
    if (script == 1) return figure == 0 ? kCastTobbin : kCastNone;
    // The order is the reverse of the intro's: here figure 0 is Grimbold and any other figure is
    // Quessa.
    return figure == 0 ? kCastGrimbold : kCastQuessa;
}

// Maps a figure and a picture number to its sheet slots and half. When a picture's animation has
// no pose row, Tobbin and Quessa fall back to cell 0 on their run sheets, and Grimbold falls back
// to cell 6, the first of his standing cells. kCastNone and any other cast get {0, 0, 0}.
StoryCell StoryCellOf(SceneCast cast, int32_t picture) {
    // Negative pictures become 0, the standing picture. C++ division truncates toward zero, so
    // without this clamp -5 would split into animation 0 and frame -5, and a negative frame would
    // give a negative index into cells for any row that matched.
    if (picture < 0) picture = 0;
    switch (cast) {
    case kCastTobbin: return CellIn(kTobbinPoses, kTobbinRun, 0, picture);
    case kCastQuessa: return CellIn(kQuessaPoses, kQuessaRun, 0, picture);
    // Grimbold's fallback, cell 6, lies on slot 264, left half, for both facings.
    case kCastGrimbold: return CellIn(kGrimboldPoses, kGrimbold, 6, picture);
    default: return {0, 0, 0};
    }
}

// Surprise over Tobbin, a shrug or annoyance over the second figure.
const LineMood LineMoods[] = {
    {4, 0, 1},  {5, 1, 2},  {14, 0, 3}, {15, 1, 3}, {16, 0, 1}, {18, 0, 1}, {25, 0, 3}, {26, 1, 2},
    {42, 0, 3}, {44, 0, 3}, {49, 0, 1}, {57, 0, 1}, {72, 1, 3}, {81, 1, 2}, {88, 1, 2}, {93, 1, 2},
    {97, 1, 3},
};
// Counted with sizeof in the same way as kBubbleExpiryRules; there are 17 rows here. Each row
// gives a line id, then 0 or 1 for the figure, then a value: rows for figure 0 carry 1 or 3, and
// rows for figure 1 carry 2 or 3. Each id appears once, and the ids are listed in ascending order.
const int kLineMoods = sizeof(LineMoods) / sizeof(LineMoods[0]);
