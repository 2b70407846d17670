#pragma once
// The two short looks at a player, modal, with no button of their own: a tap beside the panel
// closes them. The arena player tips show head, name, level, VIP level, fight power and up to five
// heroes of the player's lineup from a player-info answer; the fight tips show the same without
// the lineup, placed beside the tapped row or podium place of the fight-power ranking.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqArenaHeroItem;
namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

// The controls both panels share, by tag in their layouts.
struct kqPlayerTipsPanel {
    static constexpr int kTagTouch = 0, kTagPanel = 1;
    static constexpr int kTagFrame = 1, kTagHead = 2, kTagName = 3, kTagLevel = 5, kTagPower = 7, kTagVip = 8,
                         kTagVipPlace = 1;
    // The VIP level: an atlas number on the rank digits (31 x 47 from '+') at 0.45 in its badge.
    static constexpr const char* kVipFont = "font/rank_num.png";
    static constexpr int kVipGlyphWidth = 31, kVipGlyphHeight = 47;
    static constexpr float kVipScale = 0.45f;
    // The panel pops open from a tenth of its size in 0.05 s.
    static constexpr float kPopScale = 0.1f, kPopSeconds = 0.05f;

    // Takes the controls of the panel; false without a panel.
    bool bind(engine::Node* root);
    void fill(int headIconId, const std::string& name, int level, int vip, long long power);
    void popOpen();

    engine::Node* panel = nullptr;
    engine::ControlButton* btnTouch = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* head = nullptr;
    engine::Label* name = nullptr;
    engine::Label* level = nullptr;
    engine::Label* power = nullptr;
    engine::RefPtr<engine::LabelAtlas> vip;
};

class kqPlayerArenaTipsWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "arena_playerTips";
    // The five placeholders of the lineup in the panel.
    static constexpr int kTagCardFirst = 10, kCards = 5;
    // Cards of the battle cells (FormationIndex 1 to 9) show at 0.7; support slots never show.
    static constexpr float kCardScale = 0.7f;
    static constexpr int kLastBattleCell = 9;

    static engine::RefPtr<kqPlayerArenaTipsWnd> create();
    const char* kindName() const override { return "kqPlayerArenaTipsWnd"; }
    bool init();

    // Fills the popup from a player-info answer (ArenaBaseInfo, FormationHeroInfo.HeroList).
    void refreshArenaInfo(const Json& answer);
    // Draws formationList on the cards.
    void refresh();

    const kqPlayerTipsPanel& controls() const { return m_controls; }
    const std::vector<engine::RefPtr<kqArenaHeroItem>>& heroitems() const { return m_heroitems; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    kqPlayerTipsPanel m_controls;
    std::vector<engine::RefPtr<kqArenaHeroItem>> m_heroitems;
    Json m_formationList = Json::array();
};

class kqPlayerFightTipsWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "fight_playerTips";
    // A panel to the right of its anchor sits this far beyond half its width.
    static constexpr float kRightGap = 150;

    static engine::RefPtr<kqPlayerFightTipsWnd> create();
    const char* kindName() const override { return "kqPlayerFightTipsWnd"; }
    bool init();

    void refreshFightValueInfo(int headIconId, const std::string& name, int level, int vip, long long power);
    // Places the panel beside the tapped place: its y follows the touch and stays on the root, its
    // x lies to the right of the anchor or half over it to the left.
    void refreshPos(engine::Vec2 touch, engine::Vec2 anchor, bool right);

    // Where the panel goes: touch in screen points, the usable screen size, the letterbox bar
    // of 4:3 screens, the layout root's and the panel's sizes.
    static engine::Vec2 panelPosition(engine::Vec2 touch, engine::Vec2 anchor, bool right, engine::Size screen,
                                      float letterboxY, engine::Size root, engine::Size panel);

    const kqPlayerTipsPanel& controls() const { return m_controls; }
    const engine::Size& rootSize() const { return m_rootSize; }
    const engine::Size& panelSize() const { return m_panelSize; }

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    kqPlayerTipsPanel m_controls;
    engine::Size m_rootSize;
    engine::Size m_panelSize;
};
