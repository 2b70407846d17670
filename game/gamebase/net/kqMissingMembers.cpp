#include "game/gamebase/net/kqMissingMembers.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "protocol/MsgIds.hpp"

namespace kqMissingMembers {

namespace detail {
bool g_on = false;
}

namespace {

using Json = nlohmann::ordered_json;

struct Open {
    int msgId;
    const Json* msg;
};

struct State {
    std::string file;
    std::vector<Entry> entries;
    std::set<std::pair<std::string, std::string>> seen;
    // The reads already placed, so that a window reading the same record every frame walks
    // the trees once: by the record's address, its size and the member, and, for a record made
    // anew each frame (a battle's, a window's own), by what it holds and the member.
    std::set<std::tuple<const Json*, size_t, std::string>> placed;
    std::set<std::pair<size_t, std::string>> placedByContent;
    std::vector<Open> open;
    // The latest body of each message, for the records the client keeps copies of.
    std::map<int, Json> bodies;
};

State& state() {
    static State s;
    return s;
}

// An entry of a list: by its index, or by its id as the key of a list sent as an object.
bool entryKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string joined(const std::string& path, const std::string& key) {
    if (key == "[]") return path + key;
    return path.empty() ? key : path + "." + key;
}

// The path from `root` to the value at `wanted`, or false when it is not in the tree.
bool pathTo(const Json& root, const Json* wanted, std::string& path) {
    if (&root == wanted) return true;
    if (root.is_object()) {
        for (auto it = root.begin(); it != root.end(); ++it) {
            std::string below = joined(path, entryKey(it.key()) ? "[]" : it.key());
            if (pathTo(it.value(), wanted, below)) {
                path = std::move(below);
                return true;
            }
        }
    } else if (root.is_array()) {
        for (const Json& e : root) {
            std::string below = joined(path, "[]");
            if (pathTo(e, wanted, below)) {
                path = std::move(below);
                return true;
            }
        }
    }
    return false;
}

// The same search by value: the path of the first value in `root` equal to `wanted`.
bool pathOfEqual(const Json& root, const Json& wanted, std::string& path) {
    if (root.type() == wanted.type() && root.size() == wanted.size() && root == wanted) return true;
    if (!root.is_object() && !root.is_array()) return false;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = root.is_array() || entryKey(it.key()) ? "[]" : it.key();
        std::string below = joined(path, key);
        if (pathOfEqual(it.value(), wanted, below)) {
            path = std::move(below);
            return true;
        }
    }
    return false;
}

std::string nameOf(int msgId) {
    const std::string_view name = messageName(msgId);
    return name.empty() ? std::to_string(msgId) : std::string(name);
}

// Where the record came from: its message's name and its path in that message's body.
bool origin(const Json& record, std::string& message, std::string& path) {
    State& s = state();
    for (auto it = s.open.rbegin(); it != s.open.rend(); ++it) {
        path.clear();
        if (pathTo(*it->msg, &record, path)) {
            message = nameOf(it->msgId);
            return true;
        }
    }
    // An empty record equals every empty record: only its place can say whose it is.
    for (const auto& [id, body] : s.bodies) {
        if (record.empty()) break;
        path.clear();
        if (pathOfEqual(body, record, path)) {
            message = nameOf(id);
            return true;
        }
    }
    path.clear();
    if (g_GameData && pathTo(*g_GameData, &record, path)) {
        message = "player data";
        return true;
    }
    return false;
}

void keep(Entry entry) {
    State& s = state();
    if (!s.seen.insert({entry.message, entry.path}).second) return;
    if (!s.file.empty()) {
        if (std::FILE* f = std::fopen(s.file.c_str(), "a")) {
            std::fprintf(f, "%s %s\n", entry.message.c_str(), entry.path.c_str());
            std::fclose(f);
        }
    }
    s.entries.push_back(std::move(entry));
}

}  // namespace

void start(const std::string& file) {
    State& s = state();
    s = State{};
    s.file = file;
    // The file holds this run's entries alone.
    if (!file.empty())
        if (std::FILE* f = std::fopen(file.c_str(), "w")) std::fclose(f);
    detail::g_on = true;
}

void stop() {
    detail::g_on = false;
    State& s = state();
    s.open.clear();
    s.bodies.clear();
    s.placed.clear();
    s.placedByContent.clear();
}

std::vector<Entry> entries() { return state().entries; }

std::string describe() {
    std::string out;
    for (const Entry& e : state().entries) out += e.message + " " + e.path + "\n";
    return out;
}

void missing(const Json& record, std::string_view key, std::string_view cameAs) {
    if (!detail::g_on || !record.is_object()) return;
    State& s = state();
    const std::string placedKey = cameAs.empty() ? std::string(key) : std::string(key) + " " + std::string(cameAs);
    if (!s.placed.insert({&record, record.size(), placedKey}).second) return;
    if (!s.placedByContent.insert({std::hash<Json>{}(record), placedKey}).second) return;
    std::string message, path;
    if (!origin(record, message, path)) return;
    path = joined(path, entryKey(std::string(key)) ? "[]" : std::string(key));
    if (!cameAs.empty()) path += " (" + std::string(cameAs) + ")";
    keep(Entry{message, std::move(path)});
}

Handling::Handling(int msgId, const Json& msg) {
    if (!detail::g_on) return;
    State& s = state();
    s.open.push_back(Open{msgId, &msg});
    s.bodies[msgId] = msg;
    // The records of the answer before are gone or changed: their places are found again.
    s.placed.clear();
    s.placedByContent.clear();
    m_open = true;
}

Handling::~Handling() {
    if (m_open && !state().open.empty()) state().open.pop_back();
}

}  // namespace kqMissingMembers
