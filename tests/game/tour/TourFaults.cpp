/*
 * Reads the tour's two checked-in lists and weighs them against what the tour met. Both readers
 * skip notes, put a malformed line into `errors` with its number and carry on with the next.
 * judge() compares one stage's faults with the known ones, while judgeReach() needs the results of
 * all stages together. The verdicts point into the list passed in, so that vector must outlive
 * them unchanged.
 */
#include "tests/game/tour/TourFaults.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace tour {
namespace {

// Strips '\r' too, so a file with Windows line endings reads the same; a blank string gives "".
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Empty parts in the middle are kept, but one after a final separator is not: "a||b" gives three
// parts, "a|b|" two.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, by)) parts.push_back(trimmed(part));
    return parts;
}

}  // namespace

// The stage must be equal in full; "*" and partial names work only for windows.
bool KnownFault::atStage(const std::string& stage) const {
    for (const std::string& s : stages)
        if (s == stage) return true;
    return false;
}

bool KnownFault::matches(const Fault& fault) const {
    return atStage(fault.stage) && (window == "*" || fault.window.find(window) != std::string::npos) &&
           fault.text.find(text) != std::string::npos;
}

std::vector<KnownFault> readKnownFaults(const std::string& path, std::vector<std::string>& errors) {
    std::vector<KnownFault> known;
    std::ifstream in(path);
    if (!in) {
        // The empty result looks like a list without faults, so callers have to look at `errors`.
        errors.push_back(path + " cannot be read");
        return known;
    }
    std::string line;
    // `n` counts skipped lines too, so it matches the line number in an editor.
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> parts = split(t, '|');
        // A '|' inside the text makes a fifth part, and the line is refused.
        if (parts.size() != 4 || parts[0].empty() || parts[1].empty() || parts[2].empty() || parts[3].empty()) {
            errors.push_back(path + ":" + std::to_string(n) + ": not \"stage | window | text | owner\": " + t);
            continue;
        }
        KnownFault k;
        k.line = n;
        k.stages = split(parts[0], ',');
        k.window = parts[1];
        k.text = parts[2];
        k.owner = parts[3];
        // 11 is the length of "(sometimes)". The size test comes first because a shorter owner
        // would wrap the subtraction and make compare() throw.
        k.sometimes = k.owner.size() >= 11 && k.owner.compare(k.owner.size() - 11, 11, "(sometimes)") == 0;
        k.crash = k.text.rfind("crash: ", 0) == 0;
        k.source = t;
        known.push_back(std::move(k));
    }
    return known;
}

Verdict judge(const std::string& stage, const std::vector<Fault>& met, const std::vector<KnownFault>& known) {
    Verdict v;
    std::vector<bool> seen(known.size(), false);
    for (const Fault& f : met) {
        bool listed = false;
        for (size_t i = 0; i < known.size(); ++i)
            if (known[i].matches(f)) {
                // No break here: one fault may fit several lines, and each of them counts as met.
                seen[i] = true;
                listed = true;
            }
        if (!listed) v.unknown.push_back(f);
    }
    // Crash lines are exempt because their button is left untapped. A line for "mid, late" unmet
    // at "mid" is reported there, even if "late" meets it.
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i].atStage(stage) && !seen[i] && !known[i].sometimes && !known[i].crash) v.gone.push_back(&known[i]);
    return v;
}

std::vector<Unreachable> readUnreachable(const std::string& path, std::vector<std::string>& errors) {
    std::vector<Unreachable> listed;
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + " cannot be read");
        return listed;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> parts = split(t, '|');
        if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
            errors.push_back(path + ":" + std::to_string(n) + ": not \"window | why\": " + t);
            continue;
        }
        const bool sometimes = parts[1].size() >= 11 && parts[1].compare(parts[1].size() - 11, 11, "(sometimes)") == 0;
        listed.push_back({n, parts[0], parts[1], sometimes});
    }
    return listed;
}

ReachVerdict judgeReach(const std::vector<std::set<std::string>>& unreachedByStage, const std::vector<Unreachable>& listed) {
    ReachVerdict v;
    std::set<std::string> nowhere;
    for (size_t i = 0; i < unreachedByStage.size(); ++i) {
        // The first stage seeds the set, since intersecting with an empty one would stay empty.
        // {A, B} and {B, C} leave {B}.
        if (i == 0) {
            nowhere = unreachedByStage[0];
            continue;
        }
        std::set<std::string> both;
        // Relies on std::set being sorted, and writes to a separate set because `nowhere` is still
        // being read.
        std::set_intersection(nowhere.begin(), nowhere.end(), unreachedByStage[i].begin(), unreachedByStage[i].end(),
                              std::inserter(both, both.end()));
        nowhere = std::move(both);
    }
    std::set<std::string> onList;
    for (const Unreachable& u : listed) {
        onList.insert(u.window);
        // Names are compared whole, so a listed name that is in no stage's set also counts as
        // reached.
        if (!nowhere.count(u.window) && !u.sometimes) v.reached.push_back(&u);
    }
    for (const std::string& w : nowhere)
        if (!onList.count(w)) v.unlisted.push_back(w);
    return v;
}

}  // namespace tour
