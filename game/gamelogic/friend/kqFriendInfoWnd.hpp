#pragma once
// A friend in full, from his player-info answer: name, level, fight power, VIP level, legion,
// when he was last seen (or that he is online), and up to five heroes of his team; a friendly
// duel against that team, the interaction window, and a chat button that only says it is not
// there yet.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqArenaHeroItem;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqFriendInfoWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "friendInfo";
    static constexpr int kTagTouch = 0, kTagPanel = 1;
    static constexpr int kTagHeadFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5, kTagPower = 6, kTagVip = 7,
                         kTagLegion = 8, kTagLastLogin = 9, kTagCardFirst = 10, kTagFight = 21, kTagChat = 22,
                         kTagJiaohu = 23, kTagClose = 31;
    static constexpr int kCards = 5;
    static constexpr float kCardScale = 0.8f;

    static engine::RefPtr<kqFriendInfoWnd> create();
    const char* kindName() const override { return "kqFriendInfoWnd"; }

    // Shows a player-info record (ArenaBaseInfo, FormationHeroInfo.HeroList); the friend's own
    // labels only while he is in the friend list.
    void refresh(const Json& record);
    void onFight();
    void onChat();
    void onJiaohu();

    long long playerId() const { return m_playerId; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLastLogin() const { return m_lbLastLogin; }
    const std::vector<engine::RefPtr<kqArenaHeroItem>>& heroCards() const { return m_heroCards; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnChat() const { return m_btnChat; }
    engine::ControlButton* btnJiaohu() const { return m_btnJiaohu; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_playerInfo = Json();
    long long m_playerId = -1;
    Json m_playerBaseInfo = Json::object();
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbPower = nullptr;
    engine::Label* m_lbVip = nullptr;
    engine::Label* m_lbLegion = nullptr;
    engine::Label* m_lbLastLogin = nullptr;
    std::vector<engine::RefPtr<kqArenaHeroItem>> m_heroCards;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnChat = nullptr;
    engine::ControlButton* m_btnJiaohu = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
