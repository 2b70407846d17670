#pragma once
// The two popups after a won arena fight that improved the rank. The rank-up popup drops its
// number in, counts from the old rank down to the new one (at most 40 frames) and flies out,
// above everything, taking no touch; the best-rank popup, modal, shows old and new rank, the
// daily award of both and up to two rewards the new best rank brought.
#include <array>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqArenaRankUpWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "arenarank_up";
    static constexpr int kTagPanel = 1, kTagRank = 1;
    // The count takes at most 40 frames: each frame a fortieth of the difference, at least 1.
    static constexpr double kStepShare = 0.025;

    static engine::RefPtr<kqArenaRankUpWnd> create();
    const char* kindName() const override { return "kqArenaRankUpWnd"; }

    // From the arena handler: the old rank to the new one; no improvement hides at once.
    void refresh();
    // Starts the count (after the drop).
    void doShowPower();
    void onFrameUpdate(double dt) override;

    engine::LabelAtlas* lbRank() const { return m_lbRank.get(); }
    long long curPower() const { return m_curPower; }
    long long step() const { return m_step; }
    bool gotoEnd() const { return m_gotoEnd; }

private:
    engine::Node* m_panel = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbRank;
    engine::Vec2 m_initPos;
    long long m_maxPower = 0;
    long long m_curPower = 0;
    long long m_step = 1;
    // True while no count runs.
    bool m_gotoEnd = true;
    bool init();
    void showNumber();
    engine::RefPtr<engine::LayoutReader> m_reader;
};

class kqArenaHistoryRankUpWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "arenarank_up_history";
    static constexpr int kTagTouch = 0, kTagPanel = 1;
    static constexpr int kTagOldRank = 1, kTagNewRank = 2, kTagOldDiamond = 3, kTagOldArena = 4, kTagNewDiamond = 5,
                         kTagNewArena = 6, kTagSlotFirst = 7, kTagLight = 9, kTagClose = 31;
    static constexpr int kTagSlotIcon = 1, kTagSlotCount = 2;
    static constexpr int kSlots = 2;
    static constexpr const char* kSound = "sound/ui_herostar.mp3";

    static engine::RefPtr<kqArenaHistoryRankUpWnd> create();
    const char* kindName() const override { return "kqArenaHistoryRankUpWnd"; }

    void refresh();

    struct Slot {
        engine::Node* node = nullptr;
        engine::Sprite* icon = nullptr;
        engine::RefPtr<engine::LabelAtlas> count;
    };
    engine::LabelAtlas* oldRank() const { return m_oldRank.get(); }
    engine::LabelAtlas* newRank() const { return m_newRank.get(); }
    engine::LabelAtlas* oldDiamond() const { return m_oldDiamond.get(); }
    engine::LabelAtlas* oldArena() const { return m_oldArena.get(); }
    engine::LabelAtlas* newDiamond() const { return m_newDiamond.get(); }
    engine::LabelAtlas* newArena() const { return m_newArena.get(); }
    const std::array<Slot, kSlots>& slots() const { return m_slots; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    engine::Node* m_panel = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_oldRank, m_newRank, m_oldDiamond, m_oldArena, m_newDiamond, m_newArena;
    std::array<Slot, kSlots> m_slots;
    engine::Node* m_light = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
