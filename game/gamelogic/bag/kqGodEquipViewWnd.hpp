#pragma once
// The entry of god equipment: every god equipment of the table on a carousel, owned ones in
// colour, the others grey; the one at the centre is described beside it (level and quality
// when owned, else the chapter that grants it), and a tap on the carousel opens the detail of
// the centre one when it is owned. Opened by the city's god-equipment building, its quick link
// and the tutorial; made once and kept, freed before the campaign.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqCircleScrollView;
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// One carousel cell: the god equipment's picture.
class kqGodEquipViewItem : public engine::Node {
public:
    static constexpr int kTagIcon = 1, kTagButton = 2;
    static engine::RefPtr<kqGodEquipViewItem> create(engine::Node* layoutNode, int templateId);
    const char* kindName() const override { return "kqGodEquipViewItem"; }
    // The picture, grey while not owned; the centre one pulses, the others stand still.
    void refresh(bool centre);
    int godTemplateId() const { return m_godTemplateId; }
    engine::Sprite* icon() const { return m_icon; }

private:
    int m_godTemplateId = 0;
    engine::Sprite* m_icon = nullptr;
};

class kqGodEquipViewWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "godequipview";
    static constexpr const char* kItemLayout = "tb_godequip_listitem";
    // Root: the carousel area, the description panel, the left and right groups.
    static constexpr int kTagArea = 1, kTagDesc = 2, kTagLeft = 3, kTagRight = 4;
    // In the description: name, type picture, obtain-way text, the owned group (level,
    // quality picture).
    static constexpr int kTagName = 1, kTagType = 2, kTagWay = 3, kTagActive = 4, kTagLevel = 1, kTagQuality = 2;
    // In a side group: the small arrow and the larger one.
    static constexpr int kTagArrow = 1, kTagArrowEx = 2;
    static constexpr int kStrWayBefore = 400466, kStrWayAfter = 400467;

    static engine::RefPtr<kqGodEquipViewWnd> createGodEquipWnd();
    static engine::RefPtr<kqGodEquipViewWnd> create() { return createGodEquipWnd(); }
    const char* kindName() const override { return "kqGodEquipViewWnd"; }
    bool init();
    void doDestroy() override;

    void doShow();
    // The centre's description and every cell.
    void refreCurItem();
    void refreshGodEquip(int templateId);
    void onLeft();
    void onRight();
    // The carousel's tap: the detail of the centre one, when owned.
    void touchOnItem();

    // --- for tests ----------------------------------------------------------------------------
    int godEquipTemplateId() const { return m_godEquipTemplateId; }
    const std::vector<engine::RefPtr<kqGodEquipViewItem>>& circleItems() const { return m_circleItems; }
    kqCircleScrollView* circleScrollView() const { return m_circleScrollView.get(); }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbWay() const { return m_lbWay; }
    engine::Node* layerActive() const { return m_layerActive; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::Sprite* spriteQuality() const { return m_spriteQuality; }
    engine::Node* notifyTag() const { return m_notifyTag.get(); }
    engine::ControlButton* arrow(bool left, bool large) const;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqGodEquipViewItem>> m_circleItems;
    std::vector<int> m_godTemplateIds;
    int m_godEquipTemplateId = 0;
    nlohmann::ordered_json m_godEquip;
    engine::RefPtr<kqCircleScrollView> m_circleScrollView;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::Sprite> m_notifyTag;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_spriteType = nullptr;
    engine::Label* m_lbWay = nullptr;
    engine::Node* m_layerActive = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Sprite* m_spriteQuality = nullptr;
    engine::ControlButton* m_arrows[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
};
