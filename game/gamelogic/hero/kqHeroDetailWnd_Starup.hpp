#pragma once
// The star-up tab of the hero detail window: the hero's star now and after one more, its fight
// power and three growths now and after, and what the step costs in the hero's fragments and
// gold. Short of fragments the button opens where to obtain them; otherwise it asks, then
// sends the star-up. The result window plays the gain once the answer is applied.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

// One star-up, before (taken at the press) and after (taken when the answer is applied).
struct kqHeroStarUpRecord {
    double star1 = 0, wuli1 = 0, zhili1 = 0, tili1 = 0, fight1 = 0;
    double star2 = 0, wuli2 = 0, zhili2 = 0, tili2 = 0, fight2 = 0;
};

class kqHeroDetailWnd_Starup : public kqHeroDetailPanel {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagStarNow = 1, kTagStarNext = 2, kTagButton = 50, kTagCostFrag = 100, kTagCostGold = 200;
    // The four rows (fight power, force, intelligence and stamina growth) and their labels.
    static constexpr std::array<int, 4> kTagRows{10, 20, 30, 40};
    static constexpr int kTagRowNow = 1, kTagRowNext = 2, kTagRowCaption = 3;
    // In a cost node: the cell's place, the number, and (fragments only) the need.
    static constexpr int kTagCostCell = 1, kTagCostNumber = 2, kTagCostNeed = 3;
    static constexpr int kStrAtMax = 500183, kStrAskTitle = 400480, kStrAskText = 400478, kStrGold = 400043;

    explicit kqHeroDetailWnd_Starup(engine::Node* layer);
    void refresh(const Json* hero) override;
    void onStarUpgrade();
    // After a star-up answer: the second half of the record, then the result window.
    void refreshStarUp();

    engine::LabelAtlas* starNow() const { return m_starNow.get(); }
    engine::LabelAtlas* starNext() const { return m_starNext.get(); }
    engine::Label* rowNow(int row) const { return row >= 1 && row <= 4 ? m_rowNow[row - 1] : nullptr; }
    engine::Label* rowNext(int row) const { return row >= 1 && row <= 4 ? m_rowNext[row - 1] : nullptr; }
    engine::Label* fragHeld() const { return m_fragHeld; }
    engine::Label* fragNeed() const { return m_fragNeed; }
    engine::Label* gold() const { return m_gold; }
    engine::ControlButton* button() const { return m_button; }
    const kqHeroStarUpRecord& record() const { return m_record; }

private:
    // The needed fragments and gold of the shown hero's next step.
    std::pair<double, double> needs() const;

    engine::Node* m_layer = nullptr;
    Json m_hero;
    kqHeroStarUpRecord m_record;
    engine::RefPtr<engine::LabelAtlas> m_starNow, m_starNext;
    std::array<engine::Label*, 4> m_rowNow{}, m_rowNext{};
    engine::Label* m_fragHeld = nullptr;
    engine::Label* m_fragNeed = nullptr;
    engine::Label* m_gold = nullptr;
    std::array<engine::RefPtr<kqHeroTrial_RewItem>, 2> m_cells;
    engine::ControlButton* m_button = nullptr;
};

// The result of a star-up: the stars appear one by one up to the new count, then the four
// values old and new, row after row.
class kqHeroDetailWnd_HeroStarUp : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "herostar_up";
    static constexpr const char* kSound = "sound/ui_herostar.mp3";
    static constexpr int kTagTitle = 1, kTagEffect = 2, kTagStars = 3, kTagRow1 = 11, kTagClose = 31;
    // In a row: the title, the up arrow and the places of the old and new numbers.
    static constexpr int kTagRowTitle = 1, kTagRowArrow = 2, kTagRowOld = 3, kTagRowNew = 4;

    static engine::RefPtr<kqHeroDetailWnd_HeroStarUp> create();
    const char* kindName() const override { return "kqHeroDetailWnd_HeroStarUp"; }
    bool init();
    void refresh(const kqHeroStarUpRecord* record);
    void RefreshHeroStarLevel(int oldStar, int newStar);
    void RefreshHeroAttrValue(double oldValue, double newValue, int row);

    engine::Sprite* star(int k) const { return k >= 1 && k <= 5 ? m_stars[k - 1] : nullptr; }
    engine::Node* rowTitle(int row) const { return row >= 1 && row <= 4 ? m_rows[row - 1].title : nullptr; }
    engine::Node* rowArrow(int row) const { return row >= 1 && row <= 4 ? m_rows[row - 1].arrow : nullptr; }
    engine::LabelAtlas* rowOld(int row) const { return row >= 1 && row <= 4 ? m_rows[row - 1].oldValue.get() : nullptr; }
    engine::LabelAtlas* rowNew(int row) const { return row >= 1 && row <= 4 ? m_rows[row - 1].newValue.get() : nullptr; }
    engine::Node* effect() const { return m_effect; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    struct Row {
        engine::Node* node = nullptr;
        engine::Node* title = nullptr;
        engine::Node* arrow = nullptr;
        engine::RefPtr<engine::LabelAtlas> oldValue, newValue;
    };
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_root = nullptr;
    engine::Node* m_effect = nullptr;
    std::array<engine::Sprite*, 5> m_stars{};
    float m_starCentre = 0;
    std::array<Row, 4> m_rows;
    engine::ControlButton* m_btnClose = nullptr;
};
