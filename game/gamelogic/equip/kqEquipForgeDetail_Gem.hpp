#pragma once
// The forge's gem tab, for pieces of purple quality and better (the panel's notice covers
// anything lower): the piece's head and its 3, 4 or 5 holes (the group its record allows), and
// the re-roll of the open holes for the hole-opening material the table asks at that count.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"

class kqEquipForgeDetail_Gem_Item;
struct rvItemRecord;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqEquipForgeDetail_Gem : public kqEquipForgePage {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kPurple = 4;
    static constexpr int kTagName = 1, kTagIcon = 2, kTagFrame = 3, kTagGroup3 = 11, kTagGroup4 = 12, kTagGroup5 = 13,
                         kTagCostIconA = 21, kTagCostA = 22, kTagCostIconB = 23, kTagCostB = 24, kTagXiLian = 25;
    static constexpr int kStrRefreshTitle = 400309, kStrRefreshAsk = 400307, kStrRefreshAsk2 = 400308,
                         kStrMaterialShort = 30013;

    kqEquipForgeDetail_Gem(engine::Node* layer, kqEquipForgePanel* panel);
    void refresh(const Json* hero, const Json* equip) override;
    // A piece is set and purple or better: the content shows and the notice hides; otherwise
    // the reverse.
    bool checkCondition();
    void processHole(std::vector<engine::RefPtr<kqEquipForgeDetail_Gem_Item>>& cells, int count);
    void onXiLian();

    engine::Node* layer() const { return m_layer; }
    double refreshNeed() const { return m_refreshNeed; }
    // The group of 3, 4 or 5 holes.
    const std::vector<engine::RefPtr<kqEquipForgeDetail_Gem_Item>>& holes(int count) const { return m_holes[count - 3]; }
    engine::Node* group(int count) const { return m_groups[count - 3]; }
    engine::Label* lbCost() const { return m_lbCost; }
    engine::ControlButton* btnXiLian() const { return m_btnXiLian; }

private:
    engine::Node* m_layer = nullptr;
    kqEquipForgePanel* m_parent = nullptr;
    Json m_hero;
    Json m_equip;
    const rvItemRecord* m_equipRecord = nullptr;
    double m_refreshNeed = 0;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::ControlButton* m_frame = nullptr;
    engine::Node* m_costIcon = nullptr;
    engine::Label* m_lbCost = nullptr;
    engine::ControlButton* m_btnXiLian = nullptr;
    std::array<engine::Node*, 3> m_groups{};
    std::array<std::vector<engine::RefPtr<kqEquipForgeDetail_Gem_Item>>, 3> m_holes;
};
