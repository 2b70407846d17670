#pragma once
// The rival of an expedition gate (the main scene's wndYuanZhengEnemy): the rival's name, level,
// head and the fight power it has left, up to five of its heroes with the HP and energy they
// carry in this expedition and a dead mark, the gate's name and number, and the current floor's
// awards. Its enter button hands the rival to the lineup window in its expedition mode.
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace engine

// One enemy hero card over the layout "tb_yuanzheng_levelhero".
class kqYuanZhengLevelHero : public engine::Node {
public:
    static constexpr const char* kLayoutName = "tb_yuanzheng_levelhero";
    // A full hero shows this much: the bars never read full.
    static constexpr double kBarCap = 99;

    static engine::RefPtr<kqYuanZhengLevelHero> create();
    const char* kindName() const override { return "kqYuanZhengLevelHero"; }

    // With a state, the hero of its HeroTemplateId at its CurHp and CurMp; without one, the hero
    // of hero.TemplateId at 100 and 100. Then the hero's level and stars.
    void refreshEnemy(const nlohmann::ordered_json* state, const nlohmann::ordered_json& hero);
    // Hidden for a template without a hero record.
    void refreshDetail(int templateId, double hp, double mp);

    engine::ProgressTimer* hpBar() const { return m_hpBar; }
    engine::ProgressTimer* mpBar() const { return m_mpBar; }
    engine::Node* deadMark() const { return m_dead; }
    engine::Sprite* frame() const { return m_frame; }
    engine::Sprite* head() const { return m_head; }
    engine::Label* lbLevel() const { return m_lbLevel; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Node* m_stars = nullptr;
    float m_starCentre = 0;
    engine::ProgressTimer* m_hpBar = nullptr;
    engine::ProgressTimer* m_mpBar = nullptr;
    engine::Node* m_dead = nullptr;
};

class kqYuanZhengEnemyWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "yuanzheng_enemy";
    static constexpr int kCards = 5, kAwardCells = 4;

    static engine::RefPtr<kqYuanZhengEnemyWnd> create();
    const char* kindName() const override { return "kqYuanZhengEnemyWnd"; }

    void refresh(const nlohmann::ordered_json& rival, int gate);
    // The enter button: the rival to the lineup window, this window hidden. (Named apart from the
    // node's onEnter, which the engine calls when the window goes on the scene.)
    void onEnterButton();

    const kqYuanZhengLevelHero* card(int position) const { return m_cards[static_cast<size_t>(position - 1)].get(); }
    const kqRewardSingleItem* awardCell(int k) const { return m_awards[static_cast<size_t>(k - 1)].get(); }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::LabelAtlas* lbFight() const { return m_lbFight; }
    engine::ControlButton* btnEnter() const { return m_btnEnter; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    double loseFight() const { return m_loseFight; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<engine::RefPtr<kqYuanZhengLevelHero>, kCards> m_cards;
    std::array<engine::RefPtr<kqRewardSingleItem>, kAwardCells> m_awards;
    std::array<engine::Node*, kAwardCells> m_awardSlots{};
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::LabelAtlas* m_lbFight = nullptr;
    engine::ControlButton* m_btnEnter = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    double m_loseFight = 0;
    std::optional<nlohmann::ordered_json> m_rival;
};
