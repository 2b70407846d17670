#pragma once
// What the tour found wrong, and the checked-in list of the faults still known to be there: a
// fault not on the list fails the tour, and so does a listed fault the tour no longer meets, so
// the list only shrinks as the faults are mended.
//
// The list is a text file, one fault a line: "stage | window | text | owner", where the text is
// a part of the fault's own text (its numbers may differ from run to run, so list the words),
// the window a part of the window's name ("*" for any) and the owner the issue that mends it.
// Blank lines and lines starting with '#' are notes. A stage may be a comma-separated list: the
// fault is then met at each of them. An owner ending in "(sometimes)" marks a fault the tour
// meets in some runs only (a random draw, a race): it is allowed, and not asked for. A text
// "crash: LABEL" names a button of the window whose tap brings the program down: the tour
// leaves it untapped until the line is deleted.
#include <set>
#include <string>
#include <vector>

namespace tour {

// Whether this program runs under the address sanitizer, which tours fewer stages.
inline bool builtWithSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

struct Fault {
    std::string stage;
    std::string window;  // the window (or the city's entry) it was met in
    std::string path;    // the taps that led there, from the city
    std::string text;
};

struct KnownFault {
    int line = 0;  // in the file, for the message that asks to delete it
    std::vector<std::string> stages;
    std::string window;
    std::string text;
    std::string owner;
    bool sometimes = false;
    bool crash = false;
    std::string source;  // the line as written

    bool matches(const Fault& fault) const;
    bool atStage(const std::string& stage) const;
};

// Reads the list; a line it cannot read is returned in `errors` with its number.
std::vector<KnownFault> readKnownFaults(const std::string& path, std::vector<std::string>& errors);

struct Verdict {
    std::vector<Fault> unknown;          // met, and on no line of the list
    std::vector<const KnownFault*> gone;  // listed for this stage, and met nowhere in it
};
// The faults met at one stage against the list.
Verdict judge(const std::string& stage, const std::vector<Fault>& met, const std::vector<KnownFault>& known);

// --- the windows reached ------------------------------------------------------------------
// The stages the tour walks, one ctest entry and one output folder each; "opening" plays the
// new stage's opening, a role without its name on its way to its first city.
struct StageCase {
    const char* name;         // the ctest entry's and the output folder's
    const char* serverStage;  // the stand-in's
    const char* legionPhase;  // the legion battle's phase, or ""
};
inline constexpr StageCase kStages[] = {
    {"opening", "new", ""},       {"new", "new", ""},           {"early", "early", ""},
    {"mid", "mid", ""},           {"late", "late", ""},         {"leader", "leader", ""},
    {"nolegion", "nolegion", ""}, {"chapter2", "chapter2", ""}, {"chapter3", "chapter3", ""},
    {"legion_signup", "mid", "sign-up"}, {"legion_signed", "mid", "signed"}, {"legion_fights", "mid", "fights"},
    {"legion_over", "mid", "over"},
};

// The checked-in list of the registered windows no stage reaches, one a line: "window | why"
// (no way in a player has, or none the tour's taps find yet). A why ending in "(sometimes)"
// marks a window the tour catches in some runs only (one that closes itself at once): it is
// allowed to be reached.
struct Unreachable {
    int line = 0;
    std::string window;
    std::string why;
    bool sometimes = false;
};
std::vector<Unreachable> readUnreachable(const std::string& path, std::vector<std::string>& errors);

struct ReachVerdict {
    std::vector<std::string> unlisted;        // reached at no stage, and not on the list
    std::vector<const Unreachable*> reached;  // on the list, and reached at some stage now
};
// `unreachedByStage`: each stage's registered windows it did not reach.
ReachVerdict judgeReach(const std::vector<std::set<std::string>>& unreachedByStage, const std::vector<Unreachable>& listed);

}  // namespace tour
