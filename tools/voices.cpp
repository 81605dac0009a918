/*
 * Maps a data entry name to a spoken line (text, espeak-ng voice, pitch, rate) and renders it to
 * samples. SpokenLineFor tries the exact-name table first, then starts-with rules on the name's
 * stem that pick a line by a number or word in it. SpeakLine reruns this program with
 * kSpeakOption. In that helper process SpeakLineProcess synthesises into the file-level heard
 * buffer and writes a rate header plus samples to standard output. The parent reads them from a
 * pipe, then converts, trims and resamples.
 */
#include "tools/voices.h"

#include <espeak-ng/speak_lib.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/sound_effects.h"

namespace {

const char* const kHero = "en+m3";
const char* const kHeroine = "en+f3";
const char* const kAnnouncer = "en";
const char* const kDemon = "en+Demonic";
const char* const kRobot = "en+UniRobot";

// Indexed by a tobbin entry's number minus one, so the size 22 matches the 1..22 check in
// SpokenLineFor.
const char* const HeroCries[22] = {"Ouch!", "Oof!",  "Whoa!", "Yes!",  "Yeah!",   "Hey!",  "Uh oh.",   "Ow!",
                                   "Ha!",   "Woohoo!", "Hmm.", "Phew!", "Aah!",    "Argh!", "Oops!",    "Wow!",
                                   "Got it!", "Nice!", "No!",  "Help!", "Yikes!", "All right!"};
// Picked by the number modulo this table's length, so any number lands in range.
const char* const HeroineLines[] = {"Ouch!", "Eek!",  "Whee!", "Yay!",   "Oh no!", "Hey!",  "Wow!",   "Oops!",
                                    "Yes!",  "Hmm.",  "Ha ha!", "Phew!", "Whoa!",  "Nice!", "Hello!", "Come on!",
                                    "Yikes!", "Got it!", "Oh!",  "Look!", "Here I go!", "Uh oh.", "Brr!"};
// Six entries, matching the % 6 in SpokenLineFor.
const char* const HeroineHurt[] = {"Ah!", "Ow!", "Ugh!", "Oof!", "Eek!", "Ouch!"};
// Indexed by a baal entry's number minus one; the size 15 matches the 1..15 check.
const char* const DemonLines[15] = {"Ha ha ha!",       "You dare?",     "Fall, little one!", "Burn!",
                                    "Mine!",           "Foolish!",      "Come closer.",      "You cannot escape!",
                                    "Down you go!",    "Behold!",       "Enough!",           "Impossible!",
                                    "Argh!",           "No!",           "Welcome to my realm."};

// Exact names are checked before any starts-with rule, so a name listed here never reaches those
// rules.
struct NamedLine {
    const char* entry;
    SpokenLine line;
};

// Lines named by their entry.
const NamedLine NamedLines[] = {
    {"TheBelfry.ogg", {"The Belfry.", kAnnouncer, 35, 140}},
    {"TheCrypt.ogg", {"The Crypt.", kAnnouncer, 35, 140}},
    {"Bedrock.ogg", {"Bedrock.", kAnnouncer, 35, 140}},
    {"Mantle.ogg", {"Mantle.", kAnnouncer, 35, 140}},
    {"TheCore.ogg", {"The Core.", kAnnouncer, 35, 140}},
    {"TheGates.ogg", {"The Gates.", kAnnouncer, 35, 140}},
    {"Hell.ogg", {"Hell.", kDemon, 20, 130}},
    {"Descend.ogg", {"Descend!", kAnnouncer, 35, 140}},
    {"themall.ogg", {"The Mall.", kRobot, 50, 150}},
    {"pleasedescend.ogg", {"Please descend.", kRobot, 50, 150}},
    {"destroyherloudly.ogg", {"Destroy her!", kRobot, 40, 170}},
    {"thegame5.ogg", {"The Game!", kAnnouncer, 55, 160}},
    {"playball.ogg", {"Play ball!", kAnnouncer, 60, 170}},
    {"thevoid.ogg", {"The Void.", kAnnouncer, 25, 120}},
    {"voidescend.ogg", {"Descend.", kAnnouncer, 25, 120}},
    {"alps5.ogg", {"The Alps!", kAnnouncer, 60, 150}},
    {"alpsdescend4.ogg", {"Descend!", kAnnouncer, 60, 150}},
    {"chaos.ogg", {"Chaos!", kDemon, 30, 140}},
    {"chaosdescend2.ogg", {"Descend!", kDemon, 30, 140}},
    {"abandoned.ogg", {"Abandoned.", kAnnouncer, 30, 130}},
    {"phew.ogg", {"Phew!", kHero, 50, 160}},
    {"gloria.ogg", {"Gloria!", kHeroine, 80, 100}},
    {"satyr1.ogg", {"Heh heh heh!", kDemon, 60, 170}},
    {"satyr2.ogg", {"Ha ha!", kDemon, 60, 170}},
    {"satyr3.ogg", {"Hee hee!", kDemon, 65, 170}},
    {"satyr4.ogg", {"Ho ho!", kDemon, 55, 170}},
    {"succubus1.ogg", {"Hello, darling.", kHeroine, 45, 130}},
    {"succubus2.ogg", {"Come here.", kHeroine, 45, 130}},
    {"succubus3.ogg", {"Mmm, hello.", kHeroine, 45, 120}},
    {"succumoan.ogg", {"Mmmmm.", kHeroine, 40, 100}},
    {"baalfall.ogg", {"Aaaargh!", kDemon, 30, 120}},
    {"baal-ouch-l1.ogg", {"Ouch!", kDemon, 30, 150}},
    {"baal-ouch-l2.ogg", {"Ow!", kDemon, 30, 150}},
    {"baal-ouch-b1.ogg", {"Argh!", kDemon, 25, 150}},
    {"baal-ouch-b2.ogg", {"Ugh!", kDemon, 25, 150}},
    {"baal-ouch-b3.ogg", {"Oof!", kDemon, 25, 150}},
};

// Exclamations named by the word in the entry ("iq-yeah4" says "Yeah!").
struct WordLine {
    const char* word;
    const char* text;
};
const WordLine Words[] = {
    {"brr", "Brrr!"},   {"eww", "Eww!"},    {"hey", "Hey!"},    {"meh", "Meh."},   {"tihi", "Tee hee!"},
    {"yay", "Yay!"},    {"yeah", "Yeah!"},  {"yohoo", "Yoohoo!"}, {"eh", "Eh?"},   {"hmm", "Hmm."},
    {"uhm", "Uhm."},    {"so", "So!"},      {"nuuh", "Nooo!"},  {"fall", "Aaaah!"}, {"phew", "Phew!"},
    {"uh", "Uh."},      {"whoa", "Whoa!"},  {"tada", "Ta-da!"},
};

// Reads the first run of digits in s, so "tobbin12" gives 12. With no digit it gives 0, which
// fails the rules that need 1 or more.
int NumberIn(const std::string& s) {
    for (size_t i = 0; i < s.size(); i++)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) return std::atoi(s.c_str() + i);
    return 0;
}

}  // namespace

// Fills *line and returns true on a match; otherwise *line is left untouched.
bool SpokenLineFor(const std::string& entry, SpokenLine* line) {
    for (const NamedLine& n : NamedLines) {
        if (entry == n.entry) {
            *line = n.line;
            return true;
        }
    }
    // With no dot, find returns npos and substr keeps the whole name.
    std::string stem = entry.substr(0, entry.find('.'));
    int number = NumberIn(stem);
    // rfind(prefix, 0) == 0 is a starts-with test. Example: "tobbin7.ogg" gives 7, so
    // HeroCries[6], "Uh oh.".
    if (stem.rfind("tobbin", 0) == 0 && number >= 1 && number <= 22) {
        *line = {HeroCries[number - 1], kHero, 50, 170};
        return true;
    }
    // This must come before the broader quessa2- test, which also matches these names.
    if (stem.rfind("quessa2-h", 0) == 0) {
        *line = {HeroineHurt[number % 6], kHeroine, 70, 170};
        return true;
    }
    if (stem.rfind("quessa2-", 0) == 0) {
        *line = {HeroineLines[number % (sizeof HeroineLines / sizeof HeroineLines[0])], kHeroine, 70, 165};
        return true;
    }
    // The dash test keeps other dashed baal names out; "baal3.ogg" speaks DemonLines[2], "Fall,
    // little one!".
    if (stem.rfind("baal", 0) == 0 && number >= 1 && number <= 15 && stem.find('-') == std::string::npos) {
        *line = {DemonLines[number - 1], kDemon, 25, 140};
        return true;
    }
    bool heroine = stem.rfind("iq-", 0) == 0, hero = stem.rfind("it-", 0) == 0;
    if (heroine || hero) {
        std::string word;
        // Skips the three-character prefix and keeps only letters, so "iq-yeah4" becomes "yeah"
        // and speaks "Yeah!" in the heroine voice at pitch 70.
        for (char c : stem.substr(3))
            if (std::isalpha(static_cast<unsigned char>(c))) word += c;
        for (const WordLine& w : Words) {
            if (word == w.word) {
                *line = {w.text, heroine ? kHeroine : kHero, heroine ? 70 : 50, 165};
                return true;
            }
        }
    }
    return false;
}

namespace {

// The shown code fills this buffer but never clears it, so each helper process speaks one line.
std::vector<int16_t> heard;

// Appends each chunk, skips a null buffer and returns 0 so synthesis goes on.
int CollectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav) heard.insert(heard.end(), wav, wav + count);
    return 0;
}

// Loops because write may take only part of the data; it retries on EINTR and fails on any other
// error or a zero-byte write.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// This program's own file, for starting the helper process.
std::string SelfPath() {
    char path[4096];
    // readlink adds no terminator, so the returned length bounds the string. It is empty on
    // failure, which makes SpeakLine give up.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    return std::string(path, static_cast<size_t>(n));
}

}  // namespace

// Output on fd 1 is a native-endian int32 sample rate, then the raw int16 samples. Exit code 1
// means writing failed and is kept apart from kNoSynthesiser.
int SpeakLineProcess(const char* voice, int pitch, int rate, const char* text) {
    // Synchronous mode hands samples to the callback instead of playing them; the return value is
    // the sample rate.
    int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (sampleRate <= 0) return kNoSynthesiser;
    espeak_SetSynthCallback(CollectSamples);
    // Falls back to plain "en" when the variant is missing; only when both fail is the synthesiser
    // treated as absent.
    if (espeak_SetVoiceByName(voice) != EE_OK && espeak_SetVoiceByName("en") != EE_OK) return kNoSynthesiser;
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    // Some voice variants draw from the C library's generator: start it from
    // the same place for every line.
    srand(1);
    if (espeak_Synth(text, std::strlen(text) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) !=
        EE_OK)
        return kNoSynthesiser;
    // Waits until synthesis ends, so heard is complete before it is written.
    espeak_Synchronize();
    int32_t header = sampleRate;
    if (!WriteAll(1, &header, sizeof header) || !WriteAll(1, heard.data(), heard.size() * sizeof(int16_t)))
        return 1;
    return 0;
}

SpeakResult SpeakLine(const SpokenLine& line, Mono* out) {
    // The synthesiser keeps state from line to line and reads the user's
    // home folder and the C library's generator, so the same line could come
    // out differently depending on what was spoken before, in which
    // environment and by which run. Each line is therefore spoken by a fresh
    // process of this program with a fixed environment.
    static const std::string self = SelfPath();
    if (self.empty()) return SPEAK_FAILED;
    std::string pitch = std::to_string(line.pitch), rate = std::to_string(line.rate);
    // The environment holds only LC_ALL=C, so no home folder or user settings reach the helper.
    const char* argv[] = {self.c_str(), kSpeakOption, line.voice, pitch.c_str(), rate.c_str(), line.text, nullptr};
    const char* envp[] = {"LC_ALL=C", nullptr};

    int fds[2];
    // Close-on-exec keeps both ends out of processes spawned meanwhile by other threads. A stray
    // write end would keep the read loop from seeing end of file. The dup2 onto fd 1 gives the
    // helper a copy without the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return SPEAK_FAILED;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t child = -1;
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char* const*>(argv),
                              const_cast<char* const*>(envp));
    posix_spawn_file_actions_destroy(&actions);
    // Dropping the parent's write end lets the pipe report end of file once the helper exits.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return SPEAK_FAILED;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    // Reads everything before waitpid, so a helper blocked on a full pipe cannot deadlock with the
    // wait.
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal, any other nonzero code, or output shorter than the header counts as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSynthesiser) return SPEAK_UNAVAILABLE;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.size() < sizeof(int32_t)) return SPEAK_FAILED;

    int32_t sampleRate;
    // memcpy avoids unaligned reads; count drops an odd trailing byte, so 4 + 88201 bytes give
    // 44100 samples.
    std::memcpy(&sampleRate, bytes.data(), sizeof sampleRate);
    size_t count = (bytes.size() - sizeof sampleRate) / sizeof(int16_t);
    Mono spoken(count);
    for (size_t i = 0; i < count; i++) {
        int16_t sample;
        std::memcpy(&sample, bytes.data() + sizeof sampleRate + i * sizeof sample, sizeof sample);
        // Dividing by 32768 maps int16 values onto -1 up to just below 1.
        spoken[i] = static_cast<float>(sample) / 32768.0f;
    }
    // Trim the silence around the words.
    size_t first = 0, last = spoken.size();
    while (first < last && std::fabs(spoken[first]) < 0.004f) first++;
    while (last > first && std::fabs(spoken[last - 1]) < 0.004f) last--;
    // All-silent output fails here; the 0.004 threshold is about 131 in int16 units.
    if (last <= first || sampleRate <= 0) return SPEAK_FAILED;
    Mono words(spoken.begin() + static_cast<long>(first), spoken.begin() + static_cast<long>(last));
    *out = Resample(words, sampleRate);
    FadeEdges(out, 0.003, 0.01);
    Normalize(out, 0.85f);
    return SPEAK_DONE;
}
