#pragma once
// The pages of the timed activities window that only inform, each keeping the entry it was
// made with, whatever newer activity data comes:
//   kqActivityCommWnd_Comm    one server notice: its period and its long text
//   kqActivityCommWnd_Double  one double-drop event with the picture of its kind of dungeon,
//                             or (made without a tab index) the hero-reset event with its go
//                             button to the hero reset window
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

class kqActivityCommWnd_Comm : public kqActivityCommPage {
public:
    // Notice number tabIndex + 1 - firstNoticeTabIndex of the list.
    static engine::RefPtr<kqActivityCommWnd_Comm> create(engine::Node* layer, int tabIndex, int firstNoticeTabIndex);
    void refresh() override;
    bool hasEntry() const { return m_notice.has_value(); }

private:
    kqActivityComm::CommonLayer m_common;
    std::optional<kqActivityComm::Json> m_notice;
};

class kqActivityCommWnd_Double : public kqActivityCommPage {
public:
    static constexpr int kTagTime = 1, kTagDesc = 2, kTagTitle = 3, kTagGo = 4, kTagDouble = 5;
    static constexpr const char* kCampaignPicture = "image/activityCommon/double/double_elite.jpg";
    static constexpr const char* kTrainingPicture = "image/activityCommon/double/double_yanwuchang.jpg";
    static constexpr const char* kHeroResetPicture = "image/activityCommon/double/hero_reset.jpg";
    static constexpr int kStrLevelHead = 400193, kStrLevelTail = 500209;

    // The hero-reset page.
    static engine::RefPtr<kqActivityCommWnd_Double> create(engine::Node* layer);
    // The page of double-drop event number tabIndex - firstDoubleTabIndex + 1.
    static engine::RefPtr<kqActivityCommWnd_Double> create(engine::Node* layer, int tabIndex, int firstDoubleTabIndex);
    void refresh() override;
    void onGoto();

    bool heroReset() const { return !m_index; }
    // The picture the title shows, "" before one was set.
    const std::string& titlePicture() const { return m_picture; }
    engine::ControlButton* btnGo() const { return m_btnGo; }
    engine::Node* spriteDouble() const { return m_double; }
    engine::Label* lbTime() const { return m_lbTime; }

private:
    void bind(engine::Node* layer);

    std::optional<int> m_index;
    std::optional<kqActivityComm::Json> m_drop;
    engine::Label *m_lbTime = nullptr, *m_lbDesc = nullptr;
    engine::Sprite* m_title = nullptr;
    engine::ControlButton* m_btnGo = nullptr;
    engine::Node* m_double = nullptr;
    std::string m_picture;
};
