#pragma once
// The arena's rules with the player's own figures: his rank and its daily award, his best rank,
// and the daily awards of the first five places, on a page that scrolls without bounce.
#include <array>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace engine

class kqArenaRuleWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "rule_arena";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagPage = 2, kTagClose = 31;
    // On the page.
    static constexpr int kTagRankLine = 10, kTagDiamond = 11, kTagArena = 12, kTagBestRank = 13,
                         kTagTopDiamondFirst = 21, kTagTopArenaFirst = 31;
    static constexpr int kTopPlaces = 5;
    // The page opens at its top: the offset is this less the page's height.
    static constexpr float kTopOffset = 420;

    static engine::RefPtr<kqArenaRuleWnd> create();
    const char* kindName() const override { return "kqArenaRuleWnd"; }

    void refresh();

    engine::ScrollView* page = nullptr;
    engine::Label* lbRankLine = nullptr;
    engine::Label* lbDiamond = nullptr;
    engine::Label* lbArena = nullptr;
    engine::RefPtr<engine::LabelAtlas> lbBestRank;
    std::array<engine::Label*, kTopPlaces> topDiamond{};
    std::array<engine::Label*, kTopPlaces> topArena{};
    engine::ControlButton* btnClose = nullptr;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
