#pragma once
// The campaign's chapter list: one card per force of the force table on a horizontal strip,
// the three mode buttons (normal, elite, nightmare) with their locks and red dots, the
// double-drop badges and the money bar. The main scene makes it once and keeps it; every
// opening shows it modal and refreshes it in a mode. A card's tap opens that force's map in the
// list's mode, after the entry checks.
//
// Layout warpath: the strip (tag 1, a horizontal ScrollView), the mode buttons (2 normal,
// 3 elite, 4 nightmare), the elite and nightmare locks (5, 6), the three mode red dots (7, 8,
// 9), the normal and elite double-drop badges (10, 11). Layout tb_warpathitem: the card button
// (tag 1) holds the force picture (2), the mode frame (3), the perfect-clear mark (4), the
// lock (5), the red dot (6), the entry-level label (7) and the three stars (8, 9, 10).
#include <map>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMoneyPanel;
class kqWarPathWnd;
class kqWndStack;

class kqWarPathItem : public engine::Node {
public:
    static constexpr float kWidth = 210, kHeight = 440;
    static constexpr const char* kLayout = "tb_warpathitem";

    static engine::RefPtr<kqWarPathItem> create(kqWarPathWnd* parentWnd, engine::Node* layoutNode, int forceId);
    const char* kindName() const override { return "kqWarPathItem"; }

    void refresh(int levelMode);
    // The entry checks (forces beyond the open ones, an elite force whose normal boss stage has
    // no star, a hidden force), then the force's map.
    void onTouch();

    int forceId() const { return m_forceId; }
    int levelMode() const { return m_levelMode; }
    engine::Sprite* picture() const { return m_picture; }
    engine::Sprite* frame() const { return m_frame; }
    engine::Sprite* perfect() const { return m_perfect; }
    engine::Sprite* lock() const { return m_lock; }
    engine::Sprite* notify() const { return m_notify; }
    engine::Label* loginLevel() const { return m_loginLevel; }
    engine::Sprite* star(int k) const { return m_stars[k]; }

private:
    int m_forceId = 0;
    int m_levelMode = -1;
    kqWarPathWnd* m_parentWnd = nullptr;
    engine::ControlButton* m_btnCard = nullptr;
    engine::Sprite* m_picture = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_perfect = nullptr;
    engine::Sprite* m_lock = nullptr;
    engine::Sprite* m_notify = nullptr;
    engine::Label* m_loginLevel = nullptr;
    engine::Sprite* m_stars[3] = {};
};

class kqWarPathWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "warpath";
    static constexpr float kStep = kqWarPathItem::kWidth;

    static engine::RefPtr<kqWarPathWnd> create();
    const char* kindName() const override { return "kqWarPathWnd"; }

    // Opens the list in a mode (normal for anything else): the shown mode is cleared first, so
    // the switch always runs.
    void refresh(int levelMode);
    void setMode(int levelMode);
    void updateNotifyTag();
    void onNormal() { setMode(1); }
    void onElite() { setMode(2); }
    void onHard() { setMode(3); }
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    int levelMode() const { return m_levelMode; }
    const std::vector<engine::RefPtr<kqWarPathItem>>& items() const { return m_items; }
    engine::ScrollView* strip() const { return m_strip; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    engine::ControlButton* btnNormal() const { return m_btnNormal; }
    engine::ControlButton* btnElite() const { return m_btnElite; }
    engine::ControlButton* btnHard() const { return m_btnHard; }
    engine::Node* spriteLock() const { return m_spriteLock; }
    engine::Node* spriteHardLock() const { return m_spriteHardLock; }
    // By level mode; null for a mode without a red dot.
    engine::Node* notifyTag(int levelMode) const;
    // By double-drop play mode; null for a mode without a badge.
    engine::Node* doubleBadge(int playMode) const;

private:
    bool init();

    int m_levelMode = -1;
    std::vector<engine::RefPtr<kqWarPathItem>> m_items;
    engine::ScrollView* m_strip = nullptr;
    engine::ControlButton* m_btnNormal = nullptr;
    engine::ControlButton* m_btnElite = nullptr;
    engine::ControlButton* m_btnHard = nullptr;
    engine::Node* m_spriteLock = nullptr;
    engine::Node* m_spriteHardLock = nullptr;
    // By level mode.
    std::map<int, engine::Node*> m_notifyTags;
    // By double-drop play mode (normal 1, elite 2).
    std::map<int, engine::Node*> m_bgDouble;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::RefPtr<engine::LayoutReader> m_reader;
};

namespace kqWnd {
inline constexpr kqWndId WarPath{"wndWarPath"};
void registerWarPathWnds(kqWndTable& table);
// The chapter list, shown and refreshed in the level mode (normal by default).
void showWarPath(kqWndStack& stack, int levelMode = 1);
}  // namespace kqWnd
