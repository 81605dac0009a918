// The result sentence: one sentence, spoken and shown, that tells the player
// where a finished run stands.
#pragma once

#include <cstdint>
#include <string>

struct RunRankResult;

// The stages a result placed in, as words.
struct StageSet {
    int code;       // 0 none or secret, 1 all stages (not all first), 2 one table, 3 all first, 4 some (not all first)
    int table;      // the single table (1..7), or the bonus table 8..15
    uint32_t mask;  // bit k = stage table k
    std::string text;
};

StageSet DescribeStageSet(const RunRankResult& result);
// The sentence for the four rank results of the finished run.
std::string ComposeScoreAnnouncement(const RunRankResult& localBest, const RunRankResult& globalBest,
                                     const RunRankResult& localRun, const RunRankResult& globalRun);
// Composes the sentence into text (kResultTextSize bytes, cut to fit) and
// queues it for speech.
void AnnounceRunResult(char* text);
