#pragma once
// The tip of a filled gem hole: the gem, its price, description and main attribute, with the
// buttons that change it (through the gem picker) or take it out.
#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqEquipForgeDetail_Gem_Item;
namespace engine {
class Label;
}

class kqEquipForge_Gem_Item_Tip : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "gem_Tips";
    static constexpr int kTagTouchTest = 0, kTagContent = 1;
    // In the content node.
    static constexpr int kTagName = 1, kTagMoney = 2, kTagPrice = 3, kTagDesc = 4, kTagAttr = 5, kTagTi = 6,
                         kTagXie = 7, kTagHole = 8;
    static constexpr int kTipHoleIndex = 100;
    static constexpr float kHoleScale = 0.8f, kHoleShift = 10, kContentShift = 150;

    static engine::RefPtr<kqEquipForge_Gem_Item_Tip> create();
    const char* kindName() const override { return "kqEquipForge_Gem_Item_Tip"; }

    void refresh(const Json& gem, const Json& hero, const Json& equip, int holeIndex);
    // Beside the touch: the point in the touched cell's top-most ancestor's space.
    void refreshPos(engine::Vec2 point);
    void btnTiHuan();
    void btnXieXia();
    // The gem's value: its fixed value rounded, or its share (base plus growth) as a percentage.
    static std::string attributeLine(int gemTemplateId);

    engine::Node* content() const { return m_content; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbAttr() const { return m_lbAttr; }
    engine::ControlButton* btnTi() const { return m_btnTi; }
    engine::ControlButton* btnXie() const { return m_btnXie; }
    kqEquipForgeDetail_Gem_Item* holeCell() const { return m_hole.get(); }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_gem, m_hero, m_equip;
    int m_index = 0;
    float m_rootSizeWidth = 0, m_rootSizeHeight = 0;
    engine::Node* m_content = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbAttr = nullptr;
    engine::ControlButton* m_btnTi = nullptr;
    engine::ControlButton* m_btnXie = nullptr;
    engine::RefPtr<kqEquipForgeDetail_Gem_Item> m_hole;
};
