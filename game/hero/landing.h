// The hero's contact with a platform and the landing on it: the contact
// band, the landing with its latch and cooldown, health, the bonus count,
// awards and statistics, and the points a landing pays by stage kind.
#pragma once

#include <cstdint>

struct PlatformRecord;

extern uint8_t LandingLatch;       // the first landing of a world step takes it
extern uint8_t FirstLandingScored; // a landing has paid points by width this run
extern double MoverDistance;       // px carried sideways by platforms this run
extern int32_t VoidLandingCount;   // 0..24, the step of the Void's landing table
// The sideways shift that the platform's behaviour gave the hero in this step.
extern double HeroPlatformShift;

// Whole-pixel contact margins at the left and right ends of a platform, by
// the hero's facing (0 left, 1 right) and the content kind.
struct ContactMarginTables {
    int8_t left[2][127];
    int8_t right[2][127];
};
extern const ContactMarginTables ContactMargins;

// The hero's x must lie strictly between these for a contact.
struct ContactBand {
    double left;
    double right;
};
ContactBand HeroContactBand(const PlatformRecord* p, int hitWidth);
// The trims that fit the contact band to the figure shown (its pose and facing).
void HeroFigureTrims(double* trimL, double* trimR);

// The contact test: sets or leaves the platform's heroOn.
void TestHeroContact(PlatformRecord* p, const ContactBand& band, double screenY);
// The landing and standing of one platform's step. Returns false when the
// hero does not stand on the platform at the end of the step.
bool LandOrStand(PlatformRecord* p, const ContactBand& band, bool wasStanding, double screenY, double dt);
// The end of the fall is reached: the award, the cleared and finished
// bytes of the difficulty, and the completed fall.
void ReachGoal();
// Start values of a run.
void ResetLanding();
