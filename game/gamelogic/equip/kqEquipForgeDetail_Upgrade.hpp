#pragma once
// The forge's upgrade tab: the piece's level and main attribute now and one level up, the gold
// of one level and of ten, and the two upgrade requests, which refuse a piece at the lord's
// level and gold short of one level. And the upgrade-all window of a hero's detail: every piece
// the hero wears as far as the lord's level allows, for the total it shows.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

struct rvItemRecord;
namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqEquipForgeDetail_Upgrade : public kqEquipForgePage {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagHeadLevel = 4, kTagCurLevel = 5,
                         kTagNextLevel = 6, kTagAttrName = 7, kTagCurValue = 8, kTagNextValue = 9, kTagCost1 = 10,
                         kTagCost10 = 11, kTagOpt1 = 12, kTagOpt10 = 13;
    // In each cost node.
    static constexpr int kTagCostIcon = 1, kTagCostLabel = 2;
    // At this level and above no cost is computed.
    static constexpr int kTopLevel = 100;

    kqEquipForgeDetail_Upgrade(engine::Node* layer, kqEquipForgePanel* panel);
    void refresh(const Json* hero, const Json* equip) override;
    void onUpgrade();
    void onUpgradeSuper();
    static double getCostFoOnce(const Json& equip, const rvItemRecord& record);
    static double getCostFoTenTimes(const Json& equip, const rvItemRecord& record);

    engine::Node* layer() const { return m_layer; }
    engine::Label* lbCost1() const { return m_cost1; }
    engine::Label* lbCost10() const { return m_cost10; }
    engine::Label* lbCurValue() const { return m_curValue; }
    engine::Label* lbNextValue() const { return m_nextValue; }
    engine::Label* lbAttrName() const { return m_attrName; }
    engine::LabelAtlas* lbCurLevel() const { return m_curLevel; }
    engine::LabelAtlas* lbNextLevel() const { return m_nextLevel; }
    engine::ControlButton* btnOpt1() const { return m_btnOpt1; }
    engine::ControlButton* btnOpt10() const { return m_btnOpt10; }

private:
    void send(int optType);
    engine::Node* m_layer = nullptr;
    kqEquipForgePanel* m_parent = nullptr;
    Json m_hero;
    Json m_equip;
    const rvItemRecord* m_equipRecord = nullptr;
    engine::ControlButton* m_frame = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::LabelAtlas* m_headLevel = nullptr;
    engine::LabelAtlas* m_curLevel = nullptr;
    engine::LabelAtlas* m_nextLevel = nullptr;
    engine::Label* m_attrName = nullptr;
    engine::Label* m_curValue = nullptr;
    engine::Label* m_nextValue = nullptr;
    engine::Label* m_cost1 = nullptr;
    engine::Label* m_cost10 = nullptr;
    engine::ControlButton* m_btnOpt1 = nullptr;
    engine::ControlButton* m_btnOpt10 = nullptr;
};

class kqAutoIntensifyWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "intensifyAuto";
    static constexpr int kTagTouchTest = 0, kTagPanel = 1, kTagTitle = 2, kTagTotal = 3, kTagUse = 4, kTagClose = 31;
    // The highest level the total is counted to.
    static constexpr int kTargetCap = 120;

    static engine::RefPtr<kqAutoIntensifyWnd> create();
    const char* kindName() const override { return "kqAutoIntensifyWnd"; }

    void refresh(int heroTemplateId);
    void onUse();
    // The gold that brings every piece from its level to the lord's (at most 120, at least 1).
    static double getCostforForgeAllequip(const std::vector<Json>& equips, int playerLevel);

    double needCostGold() const { return m_needCostGold; }
    int templateId() const { return m_templateId; }
    engine::Label* lbTotal() const { return m_lbTotal; }
    engine::ControlButton* btnUse() const { return m_btnUse; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_templateId = 0;
    double m_needCostGold = 0;
    engine::Label* m_lbTotal = nullptr;
    engine::ControlButton* m_btnUse = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
