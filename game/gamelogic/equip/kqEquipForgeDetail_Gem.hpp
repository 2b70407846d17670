#pragma once
// The forge's gem tab: it serves pieces of purple quality and better, and shows the panel's
// notice over anything lower.
#include <nlohmann/json.hpp>

#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"

struct rvItemRecord;

class kqEquipForgeDetail_Gem : public kqEquipForgePage {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kPurple = 4;

    kqEquipForgeDetail_Gem(engine::Node* layer, kqEquipForgePanel* panel);
    void refresh(const Json* hero, const Json* equip) override;
    // A piece is set and purple or better: the content shows and the notice hides; otherwise
    // the reverse.
    bool checkCondition();

    engine::Node* layer() const { return m_layer; }

private:
    engine::Node* m_layer = nullptr;
    kqEquipForgePanel* m_parent = nullptr;
    Json m_hero;
    Json m_equip;
    const rvItemRecord* m_equipRecord = nullptr;
};
