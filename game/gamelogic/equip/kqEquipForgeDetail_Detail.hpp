#pragma once
// The forge's read-only half: the piece's icon, name, description, level and wearer, its main
// and sub attributes, the gems set into it, the heroes whose fates name it and, for a piece of
// a set, the set's four pieces and its bonuses for two, three and four pieces worn.
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

class kqBagDetailItem;
class kqEmboitementItem;
struct rvItemRecord;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace engine

class kqEquipForgeDetail_Detail : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagIcon = 1, kTagName = 2, kTagDesc = 3, kTagWearer = 4, kTagLevel = 5, kTagDetail = 6,
                         kTagInfo = 7, kTagScrollArea = 8, kTagHintUp = 9, kTagHintDown = 10;
    // Where the info block's scroll starts at each piece.
    static constexpr float kScrollStartY = -80;
    // In the info block.
    static constexpr int kTagMain = 1, kTagSub = 2, kTagFate = 3, kTagGems = 4, kTagSet = 5;
    // In the set block: the bonus lines 1 to 3, the piece placeholders 11 to 14.
    static constexpr int kTagSetPiece = 11;
    static constexpr int kGemLines = 5, kSetLines = 3, kSetPieces = 4;
    static constexpr float kSetPieceScale = 0.65f, kLevelScale = 0.45f, kGemLineStep = 25;

    explicit kqEquipForgeDetail_Detail(engine::Node* layer);
    void refresh(int heroTemplateId, const Json& equip);
    void refreshAtrribute();
    void onDetail();

    const Json& equip() const { return m_equip; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbWearer() const { return m_lbWearer; }
    engine::Label* lbMain() const { return m_lbMain; }
    engine::Label* lbSub() const { return m_lbSub; }
    engine::Label* lbFate() const { return m_lbFate; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::Node* gemBlock() const { return m_gemBlock; }
    engine::Label* gemLine(int i) const { return m_gemLines[i]; }
    engine::Node* setBlock() const { return m_setBlock; }
    engine::Label* setLine(int i) const { return m_setLines[i]; }
    kqEmboitementItem* setPiece(int i) const { return m_setPieces[i].get(); }
    engine::ScrollView* scroll() const { return m_scroll; }
    engine::Node* hintUp() const { return m_hintUp; }
    engine::Node* hintDown() const { return m_hintDown; }
    // Where the gem and set blocks stand in the layout; refreshAtrribute moves them from there.
    float gemHomeY() const { return m_gemHomeY; }
    float setHomeY() const { return m_setHomeY; }

private:
    engine::Node* m_layer = nullptr;
    Json m_equip;
    const rvItemRecord* m_equipRecord = nullptr;
    engine::RefPtr<kqBagDetailItem> m_icon;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbDesc = nullptr;
    engine::Label* m_lbWearer = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::ControlButton* m_btnDetail = nullptr;
    engine::Node* m_info = nullptr;
    engine::ScrollView* m_scroll = nullptr;
    engine::Node* m_hintUp = nullptr;
    engine::Node* m_hintDown = nullptr;
    engine::Label* m_lbMain = nullptr;
    engine::Label* m_lbSub = nullptr;
    engine::Label* m_lbFate = nullptr;
    engine::Node* m_gemBlock = nullptr;
    std::array<engine::Label*, kGemLines> m_gemLines{};
    engine::Node* m_setBlock = nullptr;
    std::array<engine::Label*, kSetLines> m_setLines{};
    std::array<engine::RefPtr<kqEmboitementItem>, kSetPieces> m_setPieces;
    float m_gemHomeY = 0, m_setHomeY = 0;
};
