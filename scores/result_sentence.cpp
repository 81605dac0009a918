/*
 * Builds the sentence shown and spoken after a run from four ranking results: the game's local and
 * global bests, and the latest try's local and global places. ComposeScoreAnnouncement first
 * describes each result's placed stages with DescribeStageSet. A Composer then picks one lead:
 * news about the latest try comes first, global before local, and otherwise it reminds the player
 * of what the game already holds. Reminders are the only sentences that start with 'Y'; they get
 * the try's own place put in front, and a global place not yet worded is appended.
 * AnnounceRunResult copies the sentence into a fixed buffer and may queue it for speech.
 */
#include "scores/result_sentence.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/progress.h"
#include "framework/speech.h"
#include "game/game_state.h"
#include "game/hero/score_multiplier.h"
#include "scores/end_of_run.h"
#include "scores/run_records.h"
#include "scores/score_blocks.h"

namespace {

constexpr size_t kStageTextLimit = 99;  // 100 bytes with the terminator
// On board 0 this bit marks a money amount; the low 24 bits then hold the dollars.
constexpr uint32_t kShoppingResult = 1u << 24;

// Read through Ordinal, which caps the index at 10; index 1 reads "top" and 2 to 10 the ordinal
// words.
const char* const kOrdinals[11] = {"wrongth best", "top",          "second best", "third best",
                                   "fourth best",  "fifth best",   "sixth best",  "seventh best",
                                   "eighth best",  "ninth best",   "tenth best"};
// Index 0 is empty so that stage numbers 1 to 7 index the table directly.
const char* const kStageNames[8] = {"", "the Belfry", "the Crypt", "Bedrock", "Mantle", "the Core", "the Gates", "Hell"};
// Indexed by board: difficulty 0 to 3, then 4 for Chaos and 5 for the Alps.
const char* const kBonusNames[6] = {"the Mall", "the Game", "Void", "Heaven", "Chaos", "the Alps"};
// Names for the hard bonus, indexed by difficulty 0 to 3.
const char* const kHardBonusNames[4] = {"the Mall (hard)", "the Game (hard)", "Void (hard)", "Heaven (hard)"};
// The names that the record clauses put after "for".
const char* const kRecordPlaces[6] = {"the Mall", "the Game", "the Void", "Heaven", "Chaos", "the Alps"};

// Formats in two passes. The first vsnprintf with a null buffer measures the length. The second
// writes into a buffer one byte longer so the terminator fits, and the size is then trimmed back.
// The argument list is copied with va_copy before the first pass, because that pass consumes it. A
// zero or negative length (empty output or an encoding error) yields an empty string.
__attribute__((format(printf, 1, 2))) std::string Fmt(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return text;
}

// Ranks above ten share the tenth word; callers print those as numbers.
const char* Ordinal(uint32_t rank) { return kOrdinals[rank > 10 ? 10 : rank]; }

// Suffix for a number printed with %d. Any number whose last two digits are below 20 gets "th", so
// 11, 12 and 13 give "11th", "12th", "13th". Otherwise the last digit decides: 21 gives "21st", 42
// "42nd", 33 "33rd" and 25 "25th".
const char* NumberSuffix(uint32_t n) {
    if (n % 100 < 20) return "th";
    switch (n % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

// Casts to int so the unsigned values match the %d conversions in every format string here.
int Value(uint32_t v) { return static_cast<int>(v); }

// The words of a bonus record after "a" or "a new": the qualifier (" global",
// " local", ...) goes before the record's name, or after "record" where the
// Game's wording puts it there.
std::string RecordPhrase(int b, uint32_t v, const std::string& qualifier, bool recordFirst) {
    // b is the board index also used for kBonusNames: 0 to 3 are the difficulty's bonus boards, 4
    // is Chaos and 5 the Alps. Any other value falls to the speed wording.
    switch (b) {
        case 0:
            // With kShoppingResult set, the low 24 bits are dollars: v = (1 << 24) | 300 with
            // qualifier " global" gives " global shopping record of $300". Without the bit the
            // floor is worded as 200 minus v, so v = 150 reads " floor record of 50".
            if (v & kShoppingResult) return qualifier + Fmt(" shopping record of $%d", Value(v & (kShoppingResult - 1)));
            return qualifier + Fmt(" floor record of %d", 200 - Value(v));
        case 1: {
            // v packs the difference in bits 16 and up and the two goal counts in bits 8 to 15 and
            // 0 to 7, so v = 0x030501 gives " goal difference of 3 (5-1)". recordFirst puts the
            // qualifier after "record": " record global goal difference ..." instead of " global
            // record goal difference ...".
            std::string goals = Fmt(" goal difference of %d (%d-%d)", Value(v >> 16), Value((v >> 8) & 255), Value(v & 255));
            return recordFirst ? " record" + qualifier + goals : qualifier + " record" + goals;
        }
        case 2: return qualifier + Fmt(" survival record of %d meters", Value(v));
        case 3: return qualifier + Fmt(" balloon record of %d", Value(v));
        case 4: return qualifier + Fmt(" distance record of %d platforms", Value(v));
        default: return qualifier + Fmt(" speed record of %d kph", Value(v));
    }
}

// Joins names from kStageNames, so each entry should be 1 to 7. separator goes between all items
// except the last pair, which always gets " and ": {1, 3, 4} with ", " gives "the Belfry, Bedrock
// and Mantle". An empty list gives an empty string.
std::string JoinNames(const int* tables, int count, const char* separator) {
    std::string text;
    for (int i = 0; i < count; i++) {
        if (i > 0) text += i == count - 1 ? " and " : separator;
        text += kStageNames[tables[i]];
    }
    return text;
}

// Only code 2 with a table from 1 to 7 counts as one normal stage. Bonus sets also use code 2 but
// carry tables from 8 up, so they never take the single-stage wording.
bool SingleStage(const StageSet& set) { return set.code == 2 && set.table >= 1 && set.table <= 7; }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched word
    // is not replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Holds everything one announcement needs. Each lead method starts with a "This is ..." or "You
// have ..." head and returns at the first clause whose condition holds, so the order of the if
// statements is the order of priority. Sentences about the latest try end with "!"; reminders
// about the game's bests end with ".".
struct Composer {
    // The game's local and global bests and the latest try's local and global places, in the order
    // ComposeScoreAnnouncement passes them. Only references are kept, so the four results must
    // outlive the Composer.
    const RunRankResult &LB, &GB, &LR, &GR;
    // Whether global ranking is active. When false, every GR and GB branch is skipped and infix is
    // empty.
    bool global;
    // " local" when global ranking is active and empty otherwise, so a place is only called local
    // when a global one could also be worded: "the new local top score" instead of "the new top
    // score".
    std::string infix;
    int b;
    RunKind kind;
    // DescribeStageSet of the latest try's local and global places and of the local and global
    // bests, filled in after construction.
    StageSet lrStages, lbStages, grStages, gbStages;
    // Set by each branch that words a global main-table place, so ComposeScoreAnnouncement does
    // not append that place a second time.
    bool namedGlobal = false;

    const char* In() const { return infix.c_str(); }

    // Clauses about the latest try's local results after a global lead.
    std::string LocalClauses(const std::string& s, bool withMainTopTen) const {
        const char* t = s.c_str();
        const StageSet& l = lrStages;
        // Priority after the head: local top ten (skippable through withMainTopTen; both callers
        // in this file pass true), then tooth record, stage places, bonus record and a numbered
        // local place. If none holds, the head just gets "!".
        if (withMainTopTen && LR.mainTopTen)
            return LR.ranks[0] == 0 ? s + " and the new local top score!"
                                    : Fmt("%s and the %s local score!", t, Ordinal(LR.ranks[0]));
        if (LR.newTeethRecord) return Fmt("%s and a new local tooth record of %d!", t, Value(LB.teethValue));
        // A single stage with a non-zero place gets its ordinal. A single stage at rank 0, or a
        // code 3 set (every placed stage first), is worded as the top score, and any other set as
        // one of the top scores.
        if (LR.stageTopFive) {
            if (SingleStage(l) && LR.ranks[l.table] != 0)
                return Fmt("%s and the %s local score for %s!", t, Ordinal(LR.ranks[l.table]), l.text.c_str());
            if (SingleStage(l) || l.code == 3) return Fmt("%s and the local top score for %s!", t, l.text.c_str());
            return Fmt("%s and one of the top local scores for %s!", t, l.text.c_str());
        }
        if (LR.newRecord) return Fmt("%s for %s and a%s!", t, kRecordPlaces[b], RecordPhrase(b, LR.recordValue, " local", false).c_str());
        if (LR.mainRanked) return Fmt("%s and the %d%s best local score!", t, Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]));
        return s + "!";
    }

    std::string GlobalLead() {
        // Reached when the latest try placed in the global top ten. namedGlobal is set first
        // because every sentence returned here opens with that global place. A rank of 0 reads as
        // the new top score.
        namedGlobal = true;
        bool overallFirst = GR.ranks[0] == 0;
        std::string s = overallFirst ? "This is the new global top score"
                                     : Fmt("This is the %s global score", Ordinal(GR.ranks[0]));
        const char* t = s.c_str();
        if (GR.newTeethRecord) return Fmt("%s and a new global tooth record of %d!", t, Value(GB.teethValue));
        if (GR.stageTopFive) {
            const StageSet& g = grStages;
            const char* names = g.text.c_str();
            // Stage and overall places are merged where they agree. Stage rank 0 with overall
            // first gives "both overall and for", and an equal non-zero rank also gives "both
            // overall and for". Otherwise both ranks are spelled out.
            if (SingleStage(g)) {
                uint32_t rank = GR.ranks[g.table];
                if (rank == 0 && overallFirst)
                    return Fmt("This is the new global top score, both overall and for %s!", names);
                if (rank == 0) return Fmt("%s and the global top score for %s!", t, names);
                if (rank == GR.ranks[0]) return Fmt("%s, both overall and for %s!", t, names);
                if (overallFirst) return Fmt("%s and the %s global score for %s!", t, Ordinal(rank), names);
                return Fmt("%s overall and the %s global score for %s!", t, Ordinal(rank), names);
            }
            if (g.code == 3)
                return overallFirst ? Fmt("This is the new global top score, overall and for %s!", names)
                                    : Fmt("%s and the global top score for %s!", t, names);
            return Fmt("%s and one of the top global scores for %s!", t, names);
        }
        if (GR.newRecord)
            return Fmt("%s for %s and a%s!", t, kRecordPlaces[b], RecordPhrase(b, GR.recordValue, " global", false).c_str());
        // When the local top-ten rank equals the global one, local and global share one phrase.
        // Otherwise LocalClauses adds the local place and checks LR.mainTopTen again.
        if (LR.mainTopTen) {
            bool localFirst = LR.ranks[0] == 0;
            if (localFirst && overallFirst) return "This is the new local and global top score!";
            if (LR.ranks[0] == GR.ranks[0]) return Fmt("This is the %s local and global score!", Ordinal(LR.ranks[0]));
        }
        return LocalClauses(s, true);
    }

    // Reached when the try is in a stage's global top five but not the main global top ten.
    // namedGlobal stays unset, so a global main-table place in GR.mainRank is appended later by
    // ComposeScoreAnnouncement.
    std::string GlobalStageLead() const {
        const StageSet& g = grStages;
        const StageSet& l = lrStages;
        const char* names = g.text.c_str();
        std::string s;
        if (SingleStage(g))
            s = GR.ranks[g.table] == 0 ? Fmt("This is the new global top score for %s", names)
                                       : Fmt("This is the %s global score for %s", Ordinal(GR.ranks[g.table]), names);
        else if (g.code == 3)
            s = Fmt("This is the new global top score for %s", names);
        else
            s = Fmt("This is one of the top global scores for %s", names);
        const char* t = s.c_str();
        if (GR.newTeethRecord) return Fmt("%s and a new global tooth record of %d!", t, Value(GB.teethValue));
        if (LR.newTeethRecord) return Fmt("%s and a new local tooth record of %d!", t, Value(LB.teethValue));
        // The local stage place is merged into the global one only when both sets are single
        // stages. sameStage compares their tables, and equal ranks on the same stage share one
        // phrase.
        if (LR.stageTopFive && SingleStage(g) && SingleStage(l)) {
            uint32_t localRank = LR.ranks[l.table], globalRank = GR.ranks[g.table];
            bool sameStage = l.table == g.table;
            if (sameStage && localRank == 0 && globalRank == 0)
                return Fmt("This is the new local and global top score for %s!", names);
            if (sameStage && localRank == globalRank)
                return Fmt("This is the new %s local and global score for %s!", Ordinal(localRank), names);
            return localRank == 0 ? Fmt("%s and the local top score for %s!", t, l.text.c_str())
                                  : Fmt("%s and the %s local score for %s!", t, Ordinal(localRank), l.text.c_str());
        }
        return LocalClauses(s, true);
    }

    // Reached when the try set a global bonus record with no global top-ten or stage place.
    // Because namedGlobal stays unset on the record branches, a global main place is appended
    // later.
    std::string GlobalRecordLead() {
        const char* bonusName = kBonusNames[b];
        // Chaos and the Alps have one distance and one speed table: no "global".
        std::string s = "This is a new" + RecordPhrase(b, GR.recordValue, b >= 4 ? "" : " global", true);
        const char* t = s.c_str();
        // A local record set together with the global one is worded once as a "local and global"
        // record, using the local value.
        if (LR.newRecord) return "This is a new" + RecordPhrase(b, LR.recordValue, " local and global", true) + "!";
        if (GR.mainRanked) {
            namedGlobal = true;
            return Fmt("%s and the %d%s best global score for %s!", t, Value(GR.ranks[0]), NumberSuffix(GR.ranks[0]), bonusName);
        }
        if (LR.mainRanked)
            return Fmt("%s and the %d%s best local score for %s!", t, Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]), bonusName);
        return s + "!";
    }

    // Reached when the try is in the local top ten and no global lead applied. Priority: global
    // tooth record, local tooth record, stage places, bonus record, then a numbered global place.
    std::string LocalLead() {
        bool overallFirst = LR.ranks[0] == 0;
        std::string s = overallFirst ? Fmt("This is the new%s top score", In())
                                     : Fmt("This is the %s%s score", Ordinal(LR.ranks[0]), In());
        const char* t = s.c_str();
        if (global && GR.newTeethRecord) return Fmt("%s and a new global tooth record of %d!", t, Value(GB.teethValue));
        if (LR.newTeethRecord) return Fmt("%s and a new%s tooth record of %d!", t, In(), Value(LB.teethValue));
        if (LR.stageTopFive) {
            const StageSet& l = lrStages;
            const char* names = l.text.c_str();
            // Works like GlobalLead's single-stage case. Stage and overall ranks share one phrase
            // when equal, and "overall" follows the head whenever the overall place is not first.
            if (SingleStage(l)) {
                uint32_t rank = LR.ranks[l.table];
                if (rank == 0 && overallFirst)
                    return Fmt("This is the new%s top score, both overall and for %s!", In(), names);
                if (rank == LR.ranks[0])
                    return Fmt("This is the %s%s score, both overall and for %s!", Ordinal(rank), In(), names);
                if (rank == 0) return Fmt("%s overall and the top%s score for %s!", t, In(), names);
                if (overallFirst) return Fmt("%s and the %s%s score for %s!", t, Ordinal(rank), In(), names);
                return Fmt("%s overall and the %s%s score for %s!", t, Ordinal(rank), In(), names);
            }
            if (l.code == 3)
                return overallFirst ? Fmt("This is the new%s top score, overall and for %s!", In(), names)
                                    : Fmt("%s overall and the%s top score for %s!", t, In(), names);
            return overallFirst ? Fmt("%s and one of the top%s scores for %s!", t, In(), names)
                                : Fmt("%s overall and one of the top%s scores for %s!", t, In(), names);
        }
        if (LR.newRecord)
            return Fmt("%s for %s and a%s!", t, kRecordPlaces[b], RecordPhrase(b, LR.recordValue, infix, false).c_str());
        if (global && GR.mainRanked) {
            namedGlobal = true;
            return Fmt("%s and the %d%s best global score!", t, Value(GR.ranks[0]), NumberSuffix(GR.ranks[0]));
        }
        return s + "!";
    }

    // Reached when the try placed in a local stage top five but not in the local main top ten.
    // Code 3 sets, and a single stage at rank 0, read as the new top score for the named stages.
    std::string StageLead() {
        const StageSet& l = lrStages;
        const char* names = l.text.c_str();
        std::string s;
        if ((SingleStage(l) && LR.ranks[l.table] == 0) || l.code == 3)
            s = Fmt("This is the new%s top score for %s", In(), names);
        else if (SingleStage(l))
            s = Fmt("This is the %s%s score for %s", Ordinal(LR.ranks[l.table]), In(), names);
        else
            s = Fmt("This is one of the top%s scores for %s", In(), names);
        const char* t = s.c_str();
        if (global && GR.newTeethRecord) return Fmt("%s and a new global tooth record of %d!", t, Value(GB.teethValue));
        if (LR.newTeethRecord) return Fmt("%s and a new%s tooth record of %d!", t, In(), Value(LB.teethValue));
        // Main-table places are numbered and marked "overall" to set them apart from the stage
        // place in the head.
        if (global && GR.mainRanked) {
            namedGlobal = true;
            return Fmt("%s and the %d%s best global score overall!", t, Value(GR.ranks[0]), NumberSuffix(GR.ranks[0]));
        }
        if (LR.mainRanked)
            return Fmt("%s and the %d%s best%s score overall!", t, Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]), In());
        return s + "!";
    }

    // Reached when the try set a local bonus record and nothing earlier in Lead's order applied.
    // kBonusNames[b] names the board in the main-table clause.
    std::string LocalRecordLead() {
        const char* bonusName = kBonusNames[b];
        std::string s = "This is a new" + RecordPhrase(b, LR.recordValue, infix, true);
        const char* t = s.c_str();
        if (global && GR.mainRanked) {
            namedGlobal = true;
            return Fmt("%s and the %d%s best global score for %s!", t, Value(GR.ranks[0]), NumberSuffix(GR.ranks[0]), bonusName);
        }
        if (LR.mainRanked)
            return Fmt("%s and the %d%s best%s score for %s!", t, Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]), In(), bonusName);
        return s + "!";
    }

    // A latest try whose only news is a tooth record or a place below the
    // tenth.
    std::string TeethOrRankedLead() {
        if (global && GR.newTeethRecord) return Fmt("This is a new global tooth record of %d!", Value(GB.teethValue));
        if (LR.newTeethRecord) return Fmt("This is a new%s tooth record of %d!", In(), Value(LB.teethValue));
        if (global && GR.mainRanked) {
            namedGlobal = true;
            std::string s = Fmt("This is the %d%s best global score", Value(GR.ranks[0]), NumberSuffix(GR.ranks[0]));
            if (LR.mainRanked)
                return Fmt("%s and the %d%s best local score!", s.c_str(), Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]));
            return s + "!";
        }
        // When called from Lead, reaching this line means LR.mainRanked holds, because the other
        // three parts of Lead's condition return earlier.
        return Fmt("This is the %d%s best%s score!", Value(LR.ranks[0]), NumberSuffix(LR.ranks[0]), In());
    }

    // Clauses about the game's local bests after a reminder lead.
    std::string ReminderLocalClauses(const std::string& s, bool overall) const {
        // overall adds the word "overall" when the head already named a stage. Priority: local top
        // ten, numbered local place, tooth record, stage places, record. If none holds, s is
        // returned as given.
        const char* t = s.c_str();
        const StageSet& l = lbStages;
        uint32_t value = LB.values[0];
        if (LB.mainTopTen) {
            if (LB.ranks[0] == 0)
                return Fmt(overall ? "%s and the local top score overall with %d points." : "%s and the local top score with %d points.",
                           t, Value(value));
            return Fmt(overall ? "%s and the %s local score overall with %d points." : "%s and the %s local score with %d points.",
                       t, Ordinal(LB.ranks[0]), Value(value));
        }
        if (LB.mainRanked)
            return Fmt(overall ? "%s and the %d%s best local score overall with %d points."
                               : "%s and the %d%s best local score with %d points.",
                       t, Value(LB.ranks[0]), NumberSuffix(LB.ranks[0]), Value(value));
        if (LB.newTeethRecord) return Fmt("%s and a new local tooth record of %d.", t, Value(LB.teethValue));
        if (LB.stageTopFive) {
            if (SingleStage(l)) {
                uint32_t rank = LB.ranks[l.table], stageValue = LB.values[l.table];
                if (rank == 0) return Fmt("%s and the local top score for %s with %d points.", t, l.text.c_str(), Value(stageValue));
                return Fmt("%s and the %s local score for %s with %d points.", t, Ordinal(rank), l.text.c_str(), Value(stageValue));
            }
            if (l.code == 3) return Fmt("%s and the local top scores for %s.", t, l.text.c_str());
            return Fmt("%s and some of the best local scores for %s.", t, l.text.c_str());
        }
        if (LB.newRecord) return s + " and a" + RecordPhrase(b, LB.recordValue, " local", false) + ".";
        return s;
    }

    std::string GlobalReminder() const {
        // Reached when nothing is new in the try and the game's best is in the global top ten. The
        // "both overall and for" wording needs the stage best to be the same score as the overall
        // best, not just the same rank.
        bool globalFirst = GB.ranks[0] == 0;
        uint32_t value = GB.values[0];
        std::string s = globalFirst ? Fmt("You have the global top score with %d points", Value(value))
                                    : Fmt("You have the %s global score with %d points", Ordinal(GB.ranks[0]), Value(value));
        const char* t = s.c_str();
        if (GB.newTeethRecord) return Fmt("%s and a new global tooth record of %d.", t, Value(GB.teethValue));
        if (GB.stageTopFive) {
            const StageSet& g = gbStages;
            const char* names = g.text.c_str();
            if (SingleStage(g)) {
                uint32_t rank = GB.ranks[g.table], stageValue = GB.values[g.table];
                if (rank == 0 && globalFirst && stageValue == value)
                    return Fmt("You have the global top score, both overall and for %s, with %d points.", names, Value(value));
                if (rank == 0) return Fmt("%s and the global top score for %s with %d points.", t, names, Value(stageValue));
                return Fmt("%s and the %s global score for %s with %d points.", t, Ordinal(rank), names, Value(stageValue));
            }
            if (g.code == 3) return Fmt("%s and the global top scores for %s.", t, names);
            return Fmt("%s and some of the best global scores for %s.", t, names);
        }
        // Local and global bests are merged only when they are the same score (equal values). Each
        // of the four first / not-first combinations has its own wording.
        if (LB.mainTopTen && LB.values[0] == value) {
            bool localFirst = LB.ranks[0] == 0;
            if (localFirst && globalFirst) return Fmt("You have both the local and global top scores with %d points.", Value(value));
            if (LB.ranks[0] == GB.ranks[0])
                return Fmt("You have the %s local and global scores with %d points.", Ordinal(LB.ranks[0]), Value(value));
            if (globalFirst)
                return Fmt("You have the global top score and the %s local score with %d points.", Ordinal(LB.ranks[0]), Value(value));
            if (localFirst)
                return Fmt("You have the %s global score and the local top score with %d points.", Ordinal(GB.ranks[0]), Value(value));
            return Fmt("You have the %s global score and the %s local score with %d points.", Ordinal(GB.ranks[0]),
                       Ordinal(LB.ranks[0]), Value(value));
        }
        return ReminderLocalClauses(s, false);
    }

    // The head names the global stage places, and ReminderLocalClauses adds local clauses with
    // "overall", since the head already named a stage.
    std::string GlobalStageReminder() const {
        const StageSet& g = gbStages;
        const char* names = g.text.c_str();
        std::string s;
        if (SingleStage(g)) {
            uint32_t rank = GB.ranks[g.table], stageValue = GB.values[g.table];
            s = rank == 0 ? Fmt("You have the global top score for %s with %d points", names, Value(stageValue))
                          : Fmt("You have the %s global score for %s with %d points", Ordinal(rank), names, Value(stageValue));
        } else if (g.code == 3) {
            s = Fmt("You have the global top scores for %s", names);
        } else {
            s = Fmt("You have some of the best global scores for %s", names);
        }
        if (GB.newTeethRecord) return Fmt("%s and a new global tooth record of %d.", s.c_str(), Value(GB.teethValue));
        return ReminderLocalClauses(s, true);
    }

    std::string GlobalRecordReminder() const {
        std::string s = "You have a" + RecordPhrase(b, GB.recordValue, " global", true);
        // A local record with the same value as the global one is worded once as a "local and
        // global" record.
        if (LB.newRecord && LB.recordValue == GB.recordValue)
            return "You have a" + RecordPhrase(b, LB.recordValue, " local and global", true) + ".";
        return ReminderLocalClauses(s, false);
    }

    std::string LocalReminder() const {
        // Two heads are built: s and o, which adds "overall". o is used when a stage clause
        // follows. sameValue means the stage best and the overall best are one score, which lets
        // one "with %d points" cover both.
        bool overallFirst = LB.ranks[0] == 0;
        uint32_t value = LB.values[0];
        const char* ordinal = Ordinal(LB.ranks[0]);
        std::string s = overallFirst ? Fmt("You have the%s top score with %d points", In(), Value(value))
                                     : Fmt("You have the %s%s score with %d points", ordinal, In(), Value(value));
        const char* t = s.c_str();
        if (global && GB.newTeethRecord) return Fmt("%s and a new global tooth record of %d.", t, Value(GB.teethValue));
        if (LB.newTeethRecord) return Fmt("%s and a new%s tooth record of %d.", t, In(), Value(LB.teethValue));
        if (LB.stageTopFive) {
            const StageSet& l = lbStages;
            const char* names = l.text.c_str();
            std::string o = overallFirst ? Fmt("You have the%s top score overall with %d points", In(), Value(value))
                                         : Fmt("You have the %s%s score overall with %d points", ordinal, In(), Value(value));
            const char* ot = o.c_str();
            if (SingleStage(l)) {
                uint32_t rank = LB.ranks[l.table], stageValue = LB.values[l.table];
                bool sameValue = stageValue == value;
                if (sameValue && rank == 0 && overallFirst)
                    return Fmt("You have the%s top scores overall and for %s with %d points.", In(), names, Value(value));
                if (sameValue && rank == LB.ranks[0])
                    return Fmt("You have the %s%s score overall and for %s with %d points.", ordinal, In(), names, Value(value));
                if (sameValue && rank == 0)
                    return Fmt("You have the %s%s score overall and the top%s score for %s with %d points.", ordinal, In(), In(),
                               names, Value(value));
                if (sameValue)
                    return Fmt("You have the %s%s score overall and the %s%s score for %s with %d points.", ordinal, In(),
                               Ordinal(rank), In(), names, Value(value));
                if (rank == 0) return Fmt("%s and the%s top score for %s with %d points.", ot, In(), names, Value(stageValue));
                if (rank == LB.ranks[0])
                    return Fmt("You have the %s%s score overall with %d points and for %s with %d points!", ordinal, In(),
                               Value(value), names, Value(stageValue));
                return Fmt("%s and the %s%s score for %s with %d points.", ot, Ordinal(rank), In(), names, Value(stageValue));
            }
            if (l.code == 3)
                return overallFirst ? Fmt("You have the%s top scores overall and for %s with %d points.", In(), names, Value(value))
                                    : Fmt("%s and the%s top scores for %s.", ot, In(), names);
            return Fmt("%s and some of the best%s scores for %s.", ot, In(), names);
        }
        if (LB.newRecord) return s + " and a" + RecordPhrase(b, LB.recordValue, infix, false) + ".";
        if (global && GB.mainRanked)
            return Fmt("%s and the %d%s best global score with %d points.", t, Value(GB.ranks[0]), NumberSuffix(GB.ranks[0]),
                       Value(GB.values[0]));
        return s;
    }

    // Same heads as GlobalStageReminder but for local places. Numbered main-table places follow
    // with "overall" and the main-table value.
    std::string LocalStageReminder() const {
        const StageSet& l = lbStages;
        const char* names = l.text.c_str();
        std::string s;
        if (SingleStage(l)) {
            uint32_t rank = LB.ranks[l.table], stageValue = LB.values[l.table];
            s = rank == 0 ? Fmt("You have the%s top score for %s with %d points", In(), names, Value(stageValue))
                          : Fmt("You have the %s%s score for %s with %d points", Ordinal(rank), In(), names, Value(stageValue));
        } else if (l.code == 3) {
            s = Fmt("You have the%s top scores for %s", In(), names);
        } else {
            s = Fmt("You have some of the best%s scores for %s", In(), names);
        }
        const char* t = s.c_str();
        if (global && GB.newTeethRecord) return Fmt("%s and a new global tooth record of %d.", t, Value(GB.teethValue));
        if (LB.newTeethRecord) return Fmt("%s and a new%s tooth record of %d.", t, In(), Value(LB.teethValue));
        if (global && GB.mainRanked)
            return Fmt("%s and the %d%s best global score overall with %d points.", t, Value(GB.ranks[0]),
                       NumberSuffix(GB.ranks[0]), Value(GB.values[0]));
        if (LB.mainRanked)
            return Fmt("%s and the %d%s best%s score overall with %d points.", t, Value(LB.ranks[0]), NumberSuffix(LB.ranks[0]),
                       In(), Value(LB.values[0]));
        return s;
    }

    // Only a numbered global main place can follow the record head here.
    std::string LocalRecordReminder() const {
        std::string s = "You have a" + RecordPhrase(b, LB.recordValue, infix, true);
        if (global && GB.mainRanked)
            return Fmt("%s and the %d%s best global score for %s with %d points.", s.c_str(), Value(GB.ranks[0]),
                       NumberSuffix(GB.ranks[0]), kBonusNames[b], Value(GB.values[0]));
        return s;
    }

    // Reached when only numbered main-table places remain. With global on and the local best equal
    // in value to the global best, both places share one sentence; otherwise ReminderLocalClauses
    // follows the global head.
    std::string RankedReminder() const {
        if (global && GB.mainRanked) {
            uint32_t value = GB.values[0];
            if (LB.mainRanked && LB.values[0] == value)
                return Fmt("You have the %d%s best global score and the %d%s best local score with %d points.",
                           Value(GB.ranks[0]), NumberSuffix(GB.ranks[0]), Value(LB.ranks[0]), NumberSuffix(LB.ranks[0]),
                           Value(value));
            std::string s = Fmt("You have the %d%s best global score with %d points", Value(GB.ranks[0]),
                                NumberSuffix(GB.ranks[0]), Value(value));
            return ReminderLocalClauses(s, false);
        }
        return Fmt("You have the %d%s best%s score with %d points.", Value(LB.ranks[0]), NumberSuffix(LB.ranks[0]), In(),
                   Value(LB.values[0]));
    }

    std::string Fallback() const {
        // With more than one try and the latest try's value equal to the local best's, the try is
        // the session best. A zero best or a single try gets the encouraging line, and otherwise
        // the best value is quoted.
        if (LR.values[0] == LB.values[0] && RunTryCount > 1) return "This is the best score this session!";
        if (LB.values[0] == 0 || RunTryCount <= 1) return "Well, it's a start...";
        return Fmt("The best score this session is %d points.", Value(LB.values[0]));
    }

    std::string Lead() {
        // Priority: global news about the latest try, local news about it, tooth records or
        // numbered places, then the same sequence over the game's bests as reminders, then
        // Fallback. Global branches are taken only when global is set.
        if (global && GR.mainTopTen) return GlobalLead();
        if (global && GR.stageTopFive) return GlobalStageLead();
        if (global && GR.newRecord) return GlobalRecordLead();
        if (LR.mainTopTen) return LocalLead();
        if (LR.stageTopFive) return StageLead();
        if (LR.newRecord) return LocalRecordLead();
        if ((global && (GR.newTeethRecord || GR.mainRanked)) || LR.newTeethRecord || LR.mainRanked)
            return TeethOrRankedLead();
        // Nothing new in the latest try: what the game holds so far.
        if (global && GB.mainTopTen) return GlobalReminder();
        if (global && GB.stageTopFive) return GlobalStageReminder();
        if (global && GB.newRecord) return GlobalRecordReminder();
        if (LB.mainTopTen) return LocalReminder();
        if (LB.stageTopFive) return LocalStageReminder();
        if (LB.newRecord) return LocalRecordReminder();
        if ((global && GB.mainRanked) || LB.mainRanked) return RankedReminder();
        if (global && GB.newTeethRecord) return Fmt("You have a new global tooth record of %d.", Value(GB.teethValue));
        if (LB.newTeethRecord) return Fmt("You have a new%s tooth record of %d.", In(), Value(LB.teethValue));
        return Fallback();
    }

    // The latest try's own place in front of a reminder.
    std::string RankPrefix() {
        // mainRank 0 means no place; 1 to 10 use the ordinal words and higher places are numbered.
        // With global off, LR.mainRank 13 on a normal run gives "This is the 13th best score
        // overall.", and bonus runs drop "overall".
        uint32_t l = LR.mainRank;
        uint32_t g = global ? GR.mainRank : 0;
        if (g == 0) {
            bool bonus = kind == RUN_BONUS || kind == RUN_HARD_BONUS;
            if (l >= 1 && l <= 10)
                return Fmt(bonus ? "This is the %s%s score." : "This is the %s%s score overall.", Ordinal(l), In());
            if (l > 10)
                return Fmt(bonus ? "This is the %d%s best%s score." : "This is the %d%s best%s score overall.", Value(l),
                           NumberSuffix(l), In());
            return "";
        }
        // A global place heads the prefix and marks namedGlobal. g = 2 with l = 12 gives "This is
        // the second best global score and the 12th best local score."
        namedGlobal = true;
        std::string head = g <= 10 ? Fmt("This is the %s global score", Ordinal(g))
                                   : Fmt("This is the %d%s best global score", Value(g), NumberSuffix(g));
        if (l == 0) return head + ".";
        if (l <= 10) return Fmt("%s and the %s local score.", head.c_str(), Ordinal(l));
        return Fmt("%s and the %d%s best local score.", head.c_str(), Value(l), NumberSuffix(l));
    }
};

}  // namespace

// Sums up which tables a result placed in as a code, one table, a bit mask and the wording used
// after "for". Codes: 0 none, 1 all (unlocked) stages not all first, 2 one table, 3 several or all
// stages all at rank 0, 4 several but not all first.
StageSet DescribeStageSet(const RunRankResult& result) {
    StageSet set{0, 0, 0, ""};
    RunKind kind = RecordedRunKind();
    int difficulty = RunRecord.difficulty & 3;
    // Bonus runs use tables from 8 up: 8 plus the difficulty, plus 4 on the hard bonus, so the
    // hard bonus at difficulty 2 is table 14. Only a main top-ten place gives the set a code and a
    // name.
    if (kind == RUN_BONUS || kind == RUN_HARD_BONUS) {
        bool hard = kind == RUN_HARD_BONUS;
        set.table = 8 + difficulty + (hard ? 4 : 0);
        if (result.mainTopTen) {
            set.code = 2;
            set.text = hard ? kHardBonusNames[difficulty] : kBonusNames[difficulty];
        }
        return set;
    }
    int placed[7], missing[7];
    int n = 0, m = 0;
    bool allFirst = true;
    // Scans stages 1 to 7. Each placed stage sets its bit in mask, and any placed stage with a
    // non-zero rank clears allFirst.
    for (int k = 1; k <= 7; k++) {
        if (result.stagePlaced[k]) {
            placed[n++] = k;
            set.mask |= 1u << k;
            if (result.ranks[k] != 0) allFirst = false;
        }
    }
    // No placed stage leaves code 0 with the text "secret".
    if (n == 0) {
        set.text = "secret";
        return set;
    }
    int32_t stageMax = ProgressBlock.stageMaxByDifficulty[DifficultyIndex & 3];
    // The stage count for the current difficulty, clamped to 0..7.
    int unlocked = stageMax < 0 ? 0 : (stageMax > 7 ? 7 : stageMax);
    int partCode = allFirst ? 3 : 4;
    // With every stage unlocked, or fewer than five placed, stages are named against all seven.
    // Otherwise the wording counts only the unlocked stages.
    if (unlocked == 7 || n < 5) {
        if (n == 7) {
            set.text = "all stages";
            set.code = allFirst ? 3 : 1;
            set.mask = 0xFE;
        } else if (n == 1) {
            set.text = kStageNames[placed[0]];
            set.code = 2;
            set.table = placed[0];
        } else if (n <= 4) {
            set.text = JoinNames(placed, n, ", ");
            set.code = partCode;
        } else {
            // Five or six placed stages name the missing ones instead: all placed except 2 and 5
            // gives "all stages except the Crypt and Mantle".
            for (int k = 1; k <= 7; k++)
                if (!result.stagePlaced[k]) missing[m++] = k;
            set.text = "all stages except " + JoinNames(missing, m, " and ");
            set.code = partCode;
        }
    } else {
        // Gaps are looked for only up to the unlocked count. Mask 0xFE sets bits 1 to 7 when none
        // are missing.
        for (int k = 1; k <= unlocked; k++)
            if (!result.stagePlaced[k]) missing[m++] = k;
        if (m == 0) {
            set.text = "all unlocked stages";
            set.code = allFirst ? 3 : 1;
            set.mask = 0xFE;
        } else {
            set.text = "all unlocked stages except " + JoinNames(missing, m, ", ");
            set.code = partCode;
        }
    }
    // Long lists are cut to 99 bytes of text.
    if (set.text.size() > kStageTextLimit) set.text.resize(kStageTextLimit);
    return set;
}

std::string ComposeScoreAnnouncement(const RunRankResult& localBest, const RunRankResult& globalBest,
                                     const RunRankResult& localRun, const RunRankResult& globalRun) {
    RunKind kind = RecordedRunKind();
    bool global = GlobalRankingActive();
    // 4 for Chaos, 5 for the Alps, otherwise the difficulty 0 to 3: the board index used by
    // RecordPhrase, kBonusNames and kRecordPlaces.
    int b = kind == RUN_CHAOS ? 4 : kind == RUN_ALPS ? 5 : (DifficultyIndex & 3);
    // The aggregate initialiser follows Composer's field order: LB, GB, LR, GR, then the flags.
    // The four stage sets start empty and are filled below.
    Composer c{localBest, globalBest, localRun, globalRun, global, global ? " local" : "", b, kind, {}, {}, {}, {}};
    c.lrStages = DescribeStageSet(localRun);
    c.lbStages = DescribeStageSet(localBest);
    c.grStages = DescribeStageSet(globalRun);
    c.gbStages = DescribeStageSet(globalBest);

    std::string sentence = c.Lead();
    // Only reminders start with 'Y' ("You have ..."). For those, the latest try's own place, if it
    // has one, goes in front, separated by 64 spaces.
    if (!sentence.empty() && sentence[0] == 'Y') {
        std::string prefix = c.RankPrefix();
        if (!prefix.empty()) sentence = prefix + std::string(64, ' ') + sentence;
    }
    // On a freestyle run outside the bonus stage, Chaos and the Alps, every "global" in the
    // sentence so far reads "freestyle". The trailing clause below is appended after this
    // replacement.
    bool freestyleRun = FreestyleFlags != 0 && StageIndex < kBonusStage && !ChaosMode && !AlpsMode;
    if (freestyleRun) ReplaceAll(sentence, "global", "freestyle");
    uint32_t g = globalRun.mainRank;
    // A global main place that no branch has worded yet (namedGlobal false) is appended: ordinal
    // words up to ten, numbers beyond.
    if (global && g != 0 && !c.namedGlobal) {
        if (g <= 10) sentence += std::string(64, ' ') + Fmt("This is the %s global score.", Ordinal(g));
        else sentence += std::string(54, ' ') + Fmt("This is the %d%s best global score.", Value(g), NumberSuffix(g));
    }
    return sentence;
}

// text must hold kResultTextSize bytes: the sentence is cut to kResultTextSize - 1 bytes and
// terminated. The truncated text is what gets queued, and only when speech is on, the voice is
// ready and speech is not muted.
void AnnounceRunResult(char* text) {
    const RunRankResult* r = RunRankResults;
    std::string sentence =
        ComposeScoreAnnouncement(r[LocalBestRanks], r[GlobalBestRanks], r[LocalRunRanks], r[GlobalRunRanks]);
    size_t length = sentence.size() < static_cast<size_t>(kResultTextSize) ? sentence.size() : kResultTextSize - 1;
    std::memcpy(text, sentence.data(), length);
    text[length] = 0;
    if (SpeechOn() && SpeechVoiceReady() && !SpeechMuted) QueueSpeech(SPEECH_RUN_RESULT, text);
}
