/*
 * Expands the event macro list into a compile-time table and looks names up by binary search. A
 * hit returns a view of the table's own text, so it outlives the argument.
 */
#include "game/gamecore/kqGameEvent.hpp"

#include <algorithm>
#include <array>

namespace kqGameEvent {

namespace {

#define KQ_GAME_EVENT_ENTRY(name) std::string_view(#name),
constexpr std::array kNames = {KQ_GAME_EVENTS(KQ_GAME_EVENT_ENTRY)};
#undef KQ_GAME_EVENT_ENTRY

// The names in byte order, for a binary search.
const std::array<std::string_view, kNames.size()>& sortedNames() {
    // Built once, on first use; kNames itself keeps its listed order.
    static const auto sorted = [] {
        auto names = kNames;
        std::sort(names.begin(), names.end());
        return names;
    }();
    return sorted;
}

}  // namespace

std::optional<std::string_view> find(std::string_view name) {
    const auto& names = sortedNames();
    auto it = std::lower_bound(names.begin(), names.end(), name);
    if (it != names.end() && *it == name) return *it;
    return std::nullopt;
}

size_t count() { return kNames.size(); }

}  // namespace kqGameEvent
