#pragma once
// The cumulative login page: a row for each login day count with its three awards and a claim
// button or claimed mark, and beside the list the hero one of the days gives. The hero panel
// is drawn when the list is built only, so a claim redraws the rows but not the panel.
#include <array>
#include <memory>
#include <vector>

#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActivityPage.hpp"
#include "game/gamelogic/activity/kqSignAccumItem.hpp"

class kqTableViewHelper;
class kqTimeLabel;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// A row of the cumulative login list (layout "tb_signaccum", shared with the level gifts).
class kqSignAccumLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_signaccum";
    // In the layout's content (1): the day number (1), the claimed mark (2), the claim button
    // (3), the cumulative-login and level-gift decorations (4, 5) and the three cell places
    // (6 to 8).
    static constexpr int kTagContent = 1, kTagDay = 1, kTagGeted = 2, kTagGet = 3, kTagAccumTitle = 4,
                         kTagUpgradeTitle = 5, kTagFirstCell = 6;
    static constexpr float kHeight = 138;  // kqActivityRows::kRowHeight

    static engine::RefPtr<kqSignAccumLine> create(engine::Node* layoutNode);
    ~kqSignAccumLine() override;
    const char* kindName() const override { return "kqSignAccumLine"; }
    void refresh(int i);
    void onGet();
    void free();

    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::LabelAtlas* lbDay() const { return m_lbDay; }
    kqSignAccumItem* cell(int k) const;

private:
    int m_index = 0;
    engine::LabelAtlas* m_lbDay = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Node* m_accumTitle = nullptr;
    engine::Node* m_upgradeTitle = nullptr;
    std::array<engine::RefPtr<kqSignAccumItem>, 3> m_cells;
};

class kqActivityWnd_SignAccum : public kqActivityPage {
public:
    // In the page layer: the list area (1) and the hero panel (2) with its title (1) and its
    // day number (2), the figure's place (3), its touch button (4), the stars (5, children 1 to
    // 5), the name (6), the type icon (7), the aptitude (8), the claimed mark (9) and the count-
    // down (10).
    static constexpr int kTagList = 1, kTagHero = 2, kTagTitle = 1, kTagTitleDay = 2, kTagAvatar = 3, kTagTouch = 4,
                         kTagStars = 5, kTagName = 6, kTagType = 7, kTagAptitude = 8, kTagGeted = 9, kTagCountDown = 10;
    static constexpr const char* kPedestal = "animation/misc/rolecreate_dizuo/scence_dizuo";

    kqActivityWnd_SignAccum();
    ~kqActivityWnd_SignAccum() override;
    void create(engine::Node* layer, engine::ControlButton* priorityButton) override;
    void refresh() override;
    void free() override;
    void onAvatarTouch();

    // Row i from 1.
    kqSignAccumLine* item(int i) const;
    size_t rowCount() const { return m_items.size(); }
    engine::ScrollView* tableView() const { return m_tableView; }
    engine::Node* heroGeted() const { return m_spriteGeted; }
    engine::Sprite* star(int k) const;
    // The hero's count-down, set empty and stopped at every drawing of the panel.
    kqTimeLabel* countDown() const { return m_countDown.get(); }

private:
    void buildList();
    void drawHero();
    void scrollToLoginDay();

    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnPriority = nullptr;
    engine::Node* m_listArea = nullptr;
    std::vector<engine::RefPtr<kqSignAccumLine>> m_items;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
    engine::ScrollView* m_tableView = nullptr;
    engine::LabelAtlas* m_lbTitleDay = nullptr;
    engine::Node* m_nodeAvatar = nullptr;
    engine::RefPtr<kqUIAnimation2> m_heroAvatar;
    std::array<engine::Sprite*, 5> m_stars{};
    float m_centerPos = 0;
    engine::Label* m_lbName = nullptr;
    engine::Sprite* m_spriteType = nullptr;
    engine::LabelAtlas* m_bmAptitude = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::Label* m_lbCountDown = nullptr;
    std::unique_ptr<kqTimeLabel> m_countDown;
};
