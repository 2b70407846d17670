#pragma once
// The forge building's decomposition menu: equipment decomposition, soul exchange, hero
// rebirth and gem composition, each behind its own lord level. Rebirth shows only while the
// server's hero reset period runs, with the period's dates; otherwise the three other entries
// close up 70 to the right. Made on first use and kept; every opening refreshes the period.
//
// Layout decompose_list: the full-screen button (tag 0) whose tap hides the menu, the panel (1)
// with the entries equip_Decompose (2), hero_Decompose (3), hero_Back (4), gem_Decompose (5) and
// the period label lbldesc (6).
#include "engine/LayoutReader.hpp"
#include "engine/Geometry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class kqWndStack;

class kqDecomposeListWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "decompose_list";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagEquip = 2, kTagHero = 3, kTagHeroBack = 4, kTagGem = 5,
                         kTagDesc = 6;
    // How far the three entries move right while rebirth's entry is away.
    static constexpr float kClosedUpShift = 70;

    static engine::RefPtr<kqDecomposeListWnd> create();
    const char* kindName() const override { return "kqDecomposeListWnd"; }

    // The hero reset period: its dates and rebirth's entry while it runs.
    void refresh();
    // The four entries: false when the lord's level refuses (a bubble, the menu stays).
    bool onMenuDecomposeEquip();
    bool onMenuDecomposeHero();
    bool onMenuBackHero();
    bool onMenuDecomposeGem();
    // Whether the point lies on one of the four shown entries.
    bool onTouchTest(float x, float y) const;

    engine::ControlButton* equipButton() const { return m_btnEquip; }
    engine::ControlButton* heroButton() const { return m_btnHero; }
    engine::ControlButton* heroBackButton() const { return m_btnHeroBack; }
    engine::ControlButton* gemButton() const { return m_btnGem; }
    engine::Label* periodLabel() const { return m_desc; }
    engine::Vec2 equipPoint() const { return m_equipPoint; }
    engine::Vec2 heroPoint() const { return m_heroPoint; }
    engine::Vec2 gemPoint() const { return m_gemPoint; }

private:
    bool init();
    // The entry's level check; below it, the bubble of 400193, the level and `featureText`.
    bool levelReached(int level, int featureText) const;
    // The level check, then the menu hides and the opener opens the entry's window.
    bool openEntry(int level, int featureText, void (*opener)(kqWndStack&));

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnEquip = nullptr;
    engine::ControlButton* m_btnHero = nullptr;
    engine::ControlButton* m_btnHeroBack = nullptr;
    engine::ControlButton* m_btnGem = nullptr;
    engine::Label* m_desc = nullptr;
    engine::Vec2 m_equipPoint;
    engine::Vec2 m_heroPoint;
    engine::Vec2 m_gemPoint;
};
