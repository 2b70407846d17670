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

    engine::ScrollView* page() const { return m_page; }
    engine::Label* lbRankLine() const { return m_lbRankLine; }
    engine::Label* lbDiamond() const { return m_lbDiamond; }
    engine::Label* lbArena() const { return m_lbArena; }
    engine::LabelAtlas* lbBestRank() const { return m_lbBestRank.get(); }
    engine::Label* topDiamond(int place) const { return m_topDiamond.at(static_cast<size_t>(place)); }
    engine::Label* topArena(int place) const { return m_topArena.at(static_cast<size_t>(place)); }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    engine::ScrollView* m_page = nullptr;
    engine::Label* m_lbRankLine = nullptr;
    engine::Label* m_lbDiamond = nullptr;
    engine::Label* m_lbArena = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbBestRank;
    std::array<engine::Label*, kTopPlaces> m_topDiamond{};
    std::array<engine::Label*, kTopPlaces> m_topArena{};
    engine::ControlButton* m_btnClose = nullptr;
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
