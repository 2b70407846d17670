#pragma once
// A lineup as the battle requests send it: a formation id (the formation science's techId)
// and twelve hero template ids by place (0 empty; 1 to 9 the battle cells, 10 to 12 the
// support slots). Lineups the player keeps between sessions are saved in the settings store
// under their own key.
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct kqLineup {
    static constexpr int kSlots = 12;
    static constexpr int kBattleCells = 9;

    int techId = 0;
    std::array<int, kSlots> slots{};

    // Heroes in the nine battle cells.
    int getWorkingHeroCount() const;
    bool isEmpty() const;
    void clear() { *this = kqLineup(); }
    // The slots as the requests' LayOut: a list of twelve numbers.
    nlohmann::ordered_json layOut() const;
    // Slots from a LayOut list (missing or non-number places become 0; extra ones are left out).
    void setLayOut(const nlohmann::ordered_json& layOut);

    // The settings store: written at once; a missing or unreadable value gives an empty lineup.
    void save(const std::string& key) const;
    void load(const std::string& key);
};
