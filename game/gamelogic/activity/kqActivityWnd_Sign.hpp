#pragma once
// The daily sign-in page: a calendar of up to 35 day cells, each with the award of its day of
// the cycle, and the featured hero with the player's fragments towards it. Once a day the
// player signs by touching the next unsigned day's cell.
#include <array>
#include <vector>

#include "engine/Ref.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"
#include "game/gamelogic/activity/kqSignItem.hpp"

class kqTableViewHelper;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class kqActivityWnd_Sign : public kqActivityPage {
public:
    // In the page layer: the hero panel (1) with the fragment label (1), the figure's place (2),
    // the figure's touch button (3), the stars (4, children 1 to 5), the type icon (5), the name
    // (6) and the aptitude (7); the day panel (2) with the list's container (1), the signed
    // days (2), the days left (3) and their caption (4).
    static constexpr int kTagHero = 1, kTagFrag = 1, kTagAvatar = 2, kTagAvatarTouch = 3, kTagStars = 4, kTagType = 5,
                         kTagName = 6, kTagAptitude = 7;
    static constexpr int kTagDays = 2, kTagContainer = 1, kTagSignDays = 2, kTagMaxSignDays = 3, kTagTemp = 4;
    static constexpr int kDays = 35, kPerRow = 5, kRows = 7, kShownRows = 4;
    static constexpr float kRowHeight = 110, kCellStep = 115;
    static constexpr const char* kRowLayout = "tb_line";
    static constexpr const char* kPedestal = "animation/misc/rolecreate_dizuo/scence_dizuo";

    kqActivityWnd_Sign();
    ~kqActivityWnd_Sign() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    // Redraws, then scrolls the next day's row into view.
    void refresh() override;
    void refreshDetail();
    void onSignAck() { refreshDetail(); }
    void onAvatarTouch();
    void RefreshHeroStarLevel();
    void free() override;

    // Day from 1.
    kqSignItem* item(int day) const;
    engine::ScrollView* tableView() const { return m_tableView; }
    engine::Label* lbFragCount() const { return m_lbFragCount; }
    engine::Label* lbSignDays() const { return m_lbSignDays; }
    engine::Label* lbMaxSignDays() const { return m_lbMaxSignDays; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Sprite* star(int k) const;
    kqUIAnimation2* heroAvatar() const { return m_heroAvatar.get(); }

private:
    engine::Node* m_node = nullptr;
    std::vector<engine::RefPtr<kqSignItem>> m_items;
    std::vector<engine::RefPtr<engine::Node>> m_rows;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
    engine::Label* m_lbFragCount = nullptr;
    engine::Node* m_nodeAvatar = nullptr;
    engine::ControlButton* m_btnAvatarTouch = nullptr;
    engine::Node* m_qualityRoot = nullptr;
    std::array<engine::Sprite*, 5> m_spriteStars{};
    engine::Sprite* m_spriteType = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::LabelAtlas* m_bmAptitude = nullptr;
    engine::RefPtr<kqUIAnimation2> m_pingTai;
    engine::RefPtr<engine::Sprite> m_spriteShadow;
    engine::RefPtr<kqUIAnimation2> m_heroAvatar;
    float m_centerPos = 0;
    int m_starCount = 0;
    engine::Node* m_layerContainer = nullptr;
    engine::Label* m_lbSignDays = nullptr;
    engine::Label* m_lbMaxSignDays = nullptr;
    engine::Label* m_lbTemp = nullptr;
};
