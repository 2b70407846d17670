#pragma once
// The interaction window of one friend: his head, name and level, the friendship's intimacy
// level with its progress to the next, the interactions left today by the VIP level, and seven
// actions, five free and two paid in diamonds. Each action is one request; the count and the
// intimacy on screen change when its answer comes. Its close button is its only way out, and
// closing has the friends window rebuild its friend list.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
class ProgressTimer;
class Sprite;
}  // namespace engine

class kqFriendJiaohuWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "friend_jiaohu";
    static constexpr int kTagPanel = 1;
    static constexpr int kTagHeadFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5, kTagLevelNow = 6,
                         kTagLevelNext = 7, kTagBar = 8, kTagProgress = 9, kTagLeft = 10, kTagActionFirst = 11,
                         kTagPriceRose = 18, kTagPriceGold = 19, kTagClose = 31;
    static constexpr int kActions = 7;
    static constexpr const char* kBarImage = "image/herodetail/xilian_progress_pre.png";

    static engine::RefPtr<kqFriendJiaohuWnd> create();
    const char* kindName() const override { return "kqFriendJiaohuWnd"; }

    // The friend to act on; refreshes.
    void initPlayerId(long long playerId);
    void refresh();
    // An action button: the day's limit, then a free action at once or a paid one after its box.
    void onDoAction(int actionType);
    // The close button: the friends window rebuilds its friend list.
    void hideSelf();
    void doDestroy() override;

    long long playerId() const { return m_playerId; }
    double maxActionNum() const { return m_maxActionNum; }
    double actionCount() const { return m_actionCount; }
    engine::Label* lbLeft() const { return m_lbLeft; }
    engine::Label* lbProgress() const { return m_lbProgress; }
    engine::ProgressTimer* bar() const { return m_bar.get(); }
    engine::Sprite* levelNow() const { return m_levelNow; }
    engine::Sprite* levelNext() const { return m_levelNext; }
    engine::LabelAtlas* priceRose() const { return m_priceRose.get(); }
    engine::LabelAtlas* priceGold() const { return m_priceGold.get(); }
    engine::ControlButton* actionButton(int actionType) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    // What the friend's name follows in the action's bubble, and a paid one's box title.
    static int bubbleTextOf(int actionType);
    static int boxTitleOf(int actionType);
    void act(int actionType);

    engine::RefPtr<engine::LayoutReader> m_reader;
    long long m_playerId = 0;
    Json m_playerBaseInfo = Json::object();
    double m_maxActionNum = 0;
    double m_actionCount = 0;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Sprite* m_levelNow = nullptr;
    engine::Sprite* m_levelNext = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::Label* m_lbProgress = nullptr;
    engine::Label* m_lbLeft = nullptr;
    std::array<engine::ControlButton*, kActions> m_actions{};
    engine::RefPtr<engine::LabelAtlas> m_priceRose, m_priceGold;
    engine::ControlButton* m_btnClose = nullptr;
};
