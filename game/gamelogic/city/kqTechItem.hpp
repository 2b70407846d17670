#pragma once
// The science window's parts below the tabs: one science icon of a tab panel (kqTechItem) and
// the detail panel of the selected science (kqTechItemDetail), with the rules they share: what
// a science costs, whether it can rise and the player level it waits for.
//
// A support science (4001, 4002, 4003) can be bought before the player holds it: it shows
// level 0 and counts as raisable once its comeOutLevel is reached. Every other science rises
// only once the learnt list holds it.
#include <optional>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"

struct kqTechRecord;
class kqTechPanel;

namespace kqTechRules {

// The learnt level of a science; nothing when it is not learnt.
std::optional<double> learntLevel(int scienceId);
bool isSupport(int scienceId);
// The food of the next level: at learnt level L the cost of L, for a support science not
// learnt the cost of level 1, for any other science not learnt 0.
double price(int scienceId);
// The record, or nullptr.
const kqTechRecord* record(int scienceId);
int playerLevel();
double food();

}  // namespace kqTechRules

// One science icon: the quality frame (a button that lets the touch on to the panel and
// allows a small slide), the icon clipped by the common mask, the bitmap level and the up
// arrow that bobs while the science can rise.
class kqTechItem : public engine::Node {
public:
    // Tags of the item layout "tb_academyItem".
    static constexpr const char* kLayout = "tb_academyItem";
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagLevel = 3, kTagUpHint = 4;

    // Binds `content` (a copy of the item layout) for the science, on the panel's layer at
    // `point`. Null without content.
    static engine::RefPtr<kqTechItem> create(engine::Node* content, int scienceId, kqTechPanel* panel,
                                             engine::Node* parentNode, engine::Vec2 point);
    const char* kindName() const override { return "kqTechItem"; }

    // Level, colour and arrow from the player's state; true when the science can rise now.
    bool refresh();
    // Selects the item on its panel and shows it in the window's detail.
    void onTouch(kqTechPanel* panel);

    int id() const { return m_id; }
    const engine::Vec2& point() const { return m_point; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    const engine::RefPtr<engine::LabelAtlas>& lbLevel() const { return m_lbLevel; }
    engine::Sprite* spriteUpHint() const { return m_spriteUpHint; }

private:
    kqTechPanel* m_panel = nullptr;
    int m_id = 0;
    engine::Vec2 m_point;
    engine::Node* m_parentNode = nullptr;
    engine::RefPtr<engine::Node> m_ccNode;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbLevel;
    engine::Sprite* m_spriteUpHint = nullptr;
};

// The detail panel over the window layout's detail layer: name, icon, level, total gain,
// story, what one level gives, the price in food, the level the next level needs and the
// upgrade button.
class kqTechItemDetail : public engine::Ref {
public:
    // Tags inside the detail layer.
    static constexpr int kTagFrame = 1, kTagIcon = 2, kTagName = 3, kTagLevel = 4, kTagTotalGain = 5, kTagInfoDes = 6,
                         kTagOneLevelGain = 7, kTagPrice = 8, kTagLevelLimit = 9, kTagUp = 10, kTagPriceIcon = 11;

    // Fills the panel for the science; true when its button is enabled for a learnt science.
    bool refresh(int scienceId);
    // The price of a learnt science's level, white when the food covers it, red otherwise.
    void freshColor();
    // The upgrade button: the refusals in order (no record, not allowed, food short), else
    // UpgradeScience_Req.
    void onLevelUp();
    // The total gain of a learnt science at `level`; "" without attribute 1.
    static std::string totalGainText(const kqTechRecord& record, double level);

    int id() const { return m_id; }
    bool canUp() const { return m_canUp; }
    engine::Node* layer() const { return m_layer; }
    engine::ControlButton* btnFrame() const { return m_btnFrame; }
    engine::Sprite* spriteIcon() const { return m_spriteIcon; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbLevelLimit() const { return m_lbLevelLimit; }
    engine::ControlButton* btnUp() const { return m_btnUp; }

private:
    int m_id = -1;
    bool m_canUp = false;
    // The learnt entry's level of the science shown, or nothing.
    std::optional<double> m_techLevel;
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbTotalGain = nullptr;
    engine::Label* m_lbInfoDes = nullptr;
    engine::Label* m_lbOneLevelGain = nullptr;
    engine::Label* m_lbPrice = nullptr;
    engine::Label* m_lbLevelLimit = nullptr;
    engine::ControlButton* m_btnUp = nullptr;
    engine::Node* m_spritePriceIcon = nullptr;
    friend engine::RefPtr<kqTechItemDetail> createTechItemDetail(engine::Node* detailLayer);
};

// Binds the detail layer; the panel shows nothing until its first refresh.
engine::RefPtr<kqTechItemDetail> createTechItemDetail(engine::Node* detailLayer);
