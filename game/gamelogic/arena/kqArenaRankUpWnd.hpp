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

    engine::Node* panel = nullptr;
    engine::RefPtr<engine::LabelAtlas> lbRank;
    engine::Vec2 initPos;
    long long maxPower = 0;
    long long curPower = 0;
    long long step = 1;
    // True while no count runs.
    bool gotoEnd = true;

private:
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
    engine::Node* panel = nullptr;
    engine::RefPtr<engine::LabelAtlas> oldRank, newRank, oldDiamond, oldArena, newDiamond, newArena;
    std::array<Slot, kSlots> slots{};
    engine::Node* light = nullptr;
    engine::ControlButton* btnClose = nullptr;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
