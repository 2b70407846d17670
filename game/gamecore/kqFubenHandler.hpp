#pragma once
// The tower handler of the player object (g_Self->kFubenHandler): the tower record the server
// last sent, when it was refreshed, and the score ranking. The tower answers fill it; the
// tower windows read it.
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqFubenHandler : public kqHandler {
public:
    void init() override;

    // Sends the tower info request when no tower record is held, else opens the tower window.
    void openPata();
    // Keeps the record, takes its LastTm as the refresh time and opens the tower window;
    // a record that is not one changes nothing.
    void updatePataInfo(const nlohmann::ordered_json& record);
    // Keeps the record; opens nothing.
    void updateFightPataInfo(const nlohmann::ordered_json& record);
    // Replaces PataScoreInfo of the kept record (nothing without one).
    void updateScoreinfo(const nlohmann::ordered_json& scoreInfo);
    // Keeps the ranking and opens the score ranking window.
    void updateTopPataScoreInfo(const nlohmann::ordered_json& record);

    std::optional<nlohmann::ordered_json> PataInfo;
    double refreshTime = 0;
    std::optional<nlohmann::ordered_json> topScoreList;

    // The tower info request; the tower's message family puts it in place.
    static inline std::function<void()> requestPataInfo;
};
