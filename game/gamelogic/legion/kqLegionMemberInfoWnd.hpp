#pragma once
// A member's details (the main scene's wndLegionMemberInfo), from his player-info answer and
// his roster entry: name, level, fight power, presence, office, contribution and up to five
// heroes of his battle cells. Another member may be added as a friend or fought in a legion
// duel; the leader opens the management window from here. The own record shows only the
// confirm button. Made on first use and kept; an office change or a kick-out closes it.
//
// Layout legion_member_info: the backdrop button (0) and the panel (1) holding the head frame
// and head (2, 3), the name (4), the level (5), the fight power's place (6), the presence (7),
// the office badge (8), the contribution (9), the five card markers (10..14) and the buttons
// manage (20), fight (21), add friend (22), confirm (23) and close (31).
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqArenaHeroItem;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqLegionMemberInfoWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legion_member_info";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagHeadFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5,
                         kTagFightValue = 6, kTagPresence = 7, kTagOffice = 8, kTagContribution = 9, kTagCardFirst = 10,
                         kTagManage = 20, kTagFight = 21, kTagAddFriend = 22, kTagConfirm = 23, kTagClose = 31;
    static constexpr int kCards = 5;
    static constexpr float kCardScale = 0.7f;

    static engine::RefPtr<kqLegionMemberInfoWnd> create();
    ~kqLegionMemberInfoWnd() override;
    const char* kindName() const override { return "kqLegionMemberInfoWnd"; }

    // Shows a player-info record ({ArenaBaseInfo, FormationHeroInfo.HeroList}) and the roster
    // entry of the same player, when the legion holds one.
    void refresh(const Json& arenaPlayerInfo);
    void onManage();
    void onAddfriend();
    void onFight();
    void doDestroy() override;

    const Json& member() const { return m_member; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbPresence() const { return m_lbPresence; }
    engine::Label* lbContribution() const { return m_lbContribution; }
    engine::LabelAtlas* fightValue() const { return m_fightValue; }
    engine::Sprite* office() const { return m_office; }
    const std::vector<engine::RefPtr<kqArenaHeroItem>>& heroCards() const { return m_heroCards; }
    engine::ControlButton* btnManage() const { return m_btnManage; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnAddFriend() const { return m_btnAddFriend; }
    engine::ControlButton* btnConfirm() const { return m_btnConfirm; }

private:
    bool init();
    // Fight and add friend side by side where no manage button stands beside them, else in the
    // row of three.
    void arrangeButtons(bool manageShown);

    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_arenaPlayerInfo;
    Json m_member;  // the roster entry, null when the legion holds none
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::LabelAtlas* m_fightValue = nullptr;
    engine::Label* m_lbPresence = nullptr;
    engine::Sprite* m_office = nullptr;
    engine::Label* m_lbContribution = nullptr;
    std::vector<engine::RefPtr<kqArenaHeroItem>> m_heroCards;
    engine::ControlButton* m_btnManage = nullptr;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnAddFriend = nullptr;
    engine::ControlButton* m_btnConfirm = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    // The layout's places of fight and add friend in the row of three.
    engine::Vec2 m_fightAt, m_friendAt;
};
