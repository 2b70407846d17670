#pragma once
// The weekly login page: seven days of a weekly cycle, each with its award taken once on its
// own day. Days before today look taken; today glows until its award is taken; the days after
// keep the look they were made with.
#include <array>
#include <cstddef>

#include "game/gamelogic/activity/kqActivityPage.hpp"

namespace engine {
class ControlButton;
class LabelAtlas;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class kqActivityWnd_Vip : public kqActivityPage {
public:
    // In the page layer: the day nodes (1 to 7), each with its picture (1), taken mark (2),
    // amount label (3) and times sign (4); the claim button (10), the VIP button (11), the
    // title (12) and six blinking decorations (21 to 26).
    static constexpr int kTagPicture = 1, kTagGet = 2, kTagMoney = 3, kTagX = 4, kTagGetBtn = 10, kTagVipBtn = 11,
                         kTagTitle = 12, kTagDecorFirst = 21, kTagDecorLast = 26;
    static constexpr const char* kGlow = "effect/spine/ui_chonzhiguangxiao/ui_chonzhiguangxiao";
    static constexpr const char* kGetPicture = "image/activity/vip/get.png";

    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;
    void onGet();
    void onVip();

    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::ControlButton* btnVip() const { return m_btnVip; }
    // Day i from 1.
    engine::Sprite* spriteDay(int i) const { return at(m_spriteDay, i); }
    engine::Node* spriteGet(int i) const { return at(m_spriteGet, i); }
    engine::LabelAtlas* lbMoney(int i) const { return at(m_lbMoney, i); }
    engine::SkeletonAnimation* fxRecharge(int i) const { return at(m_fxRecharge, i); }

private:
    template <class T>
    static T* at(const std::array<T*, 7>& list, int i) {
        return i >= 1 && i <= 7 ? list[static_cast<size_t>(i - 1)] : nullptr;
    }
    // The day's look: taken (mark, grey, no amount, no glow) or to take.
    void drawDay(int i, bool taken);

    engine::Node* m_node = nullptr;
    std::array<engine::Sprite*, 7> m_spriteDay{};
    std::array<engine::Node*, 7> m_spriteGet{};
    std::array<engine::LabelAtlas*, 7> m_lbMoney{};
    std::array<engine::Node*, 7> m_lbx{};
    std::array<engine::SkeletonAnimation*, 7> m_fxRecharge{};
    engine::ControlButton* m_btnGet = nullptr;
    engine::ControlButton* m_btnVip = nullptr;
};
