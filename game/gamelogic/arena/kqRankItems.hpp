#pragma once
// The cells of the rank list window's three player rankings (arena, fight power, single hero):
// the row kqRankItem (the player's own line and every place from 4 down) and the podium place
// kqRankTopItem (places 1 to 3, a figure on a pedestal). A tap opens the player's arena tips,
// his fight tips or the ranked hero's detail, from the small caches of kqRankCache when the
// answer was seen before, else by asking the server (the rank window opens the answer).
//
// Row layout tb_rankitem: the touch button (tag 1), the others' and the own background (2, 3),
// head frame and head (4, 5), name (6), level (7), the not-ranked label (8), the place (9),
// the rank change (10), the fight-power group (11) with its number (12) and the legion name
// (13). Podium layout tb_ranktopitem: the pedestal node (1), the figure node (2), name (3),
// level (4), the place badge (5), the fight-power group (6) with its number (7), the legion
// name (8) and the touch button (9).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqUIAnimation2;

// The kinds of a cell; a new cell is Unknow.
namespace ERankInfoType {
inline constexpr int Unknow = 0, Arena = 1, FightValue = 2, SingleHero = 3;
}
namespace ERankTopInfoType {
inline constexpr int Unknow = 0, Arena = 1, FightValue = 2, SingleHero = 3;
}

// The last five player-info answers and the last five ranked-hero answers looked at, kept for
// the rest of the run: a player or hero looked at again opens at once, as first seen. The rank
// window appends; the cells read.
namespace kqRankCache {
inline constexpr size_t kKept = 5;
// The answer of the player (ArenaBaseInfo.PlayerId), or nullptr.
const nlohmann::ordered_json* arenaPlayer(long long playerId);
// The answer for that owner and hero template, or nullptr.
const kqRankHandler::RankedHero* singleHero(long long roleId, int templateId);
// Appends, the oldest going first once five are held.
void keepArenaPlayer(const nlohmann::ordered_json& answer);
void keepSingleHero(const kqRankHandler::RankedHero& answer);
// Forgets both (a test's fresh start; the game never clears them).
void clear();
}  // namespace kqRankCache

// What a cell shows and does on a tap, shared by rows and podium places.
class kqRankCell : public engine::Node {
public:
    int rankType() const { return m_rankType; }
    long long playerId() const { return m_playerId; }
    int heroTemplateId() const { return m_heroTemplateId; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* legion() const { return m_legion; }
    engine::Node* powerGroup() const { return m_powerGroup; }
    engine::LabelAtlas* power() const { return m_power; }

protected:
    // The fight tips' data of a fight-power cell.
    struct Tip {
        int headIconId = 0;
        std::string name;
        int level = 0;
        int vip = 0;
        double power = 0;
    };
    void bindCommon(engine::Node* node, int tagTouch, int tagName, int tagLevel, int tagGroup, int tagPower,
                    int tagLegion);
    void showPower(double value);
    // Opens the details of the cell's player or hero; `ownLineWithoutPlace` bubbles instead of
    // asking for an arena record; the fight tips go right of `anchor` when `right`, else left.
    void openDetails(bool ownLineWithoutPlace, engine::Vec2 anchor, bool right);

    int m_rankType = ERankInfoType::Unknow;
    long long m_playerId = 0;
    int m_heroTemplateId = 0;
    Tip m_tip;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_legion = nullptr;
    engine::Node* m_powerGroup = nullptr;
    engine::LabelAtlas* m_power = nullptr;
};

class kqRankItem : public kqRankCell {
public:
    static constexpr const char* kLayout = "tb_rankitem";
    static constexpr int kTagTouch = 1, kTagBgOther = 2, kTagBgSelf = 3, kTagFrame = 4, kTagHead = 5, kTagName = 6,
                         kTagLevel = 7, kTagNotRanked = 8, kTagPlace = 9, kTagChange = 10, kTagPowerGroup = 11,
                         kTagPower = 12, kTagLegion = 13;
    static constexpr float kPowerScale = 0.5f, kPlaceScale = 0.6f;
    // "Down", "Up", " places".
    static constexpr int kStrDown = 400686, kStrUp = 400687, kStrPlaces = 400688;
    // "You have no place in the ranking yet."
    static constexpr int kStrNoPlace = 500242;
    // "None", for a player without a legion.
    static constexpr int kStrNoLegion = 400065;

    // `listPoint`: where the list stands in the window, for placing the fight tips.
    static engine::RefPtr<kqRankItem> create(engine::Node* node, engine::Vec2 listPoint);
    const char* kindName() const override { return "kqRankItem"; }

    void refreshSelfArenaInfo(const kqRankHandler::List& answer);
    void refreshSelfCombatPowerInfo(const kqRankHandler::List& answer);
    void refreshArenaPlayerInfo(const kqRankHandler::Entry& entry, const kqRankHandler::List& answer);
    void refreshFightValueRankInfo(const kqRankHandler::Entry& entry, const kqRankHandler::List& answer);
    void refreshSingleHeroInfo(const kqRankHandler::Entry& entry);
    void onTouch();

    // The own line's words for a rank change (Rank - OldRank), "" for none.
    static std::string changeText(int rank, int oldRank);

    engine::Node* bgOther() const { return m_bgOther; }
    engine::Node* bgSelf() const { return m_bgSelf; }
    engine::Sprite* head() const { return m_head; }
    engine::Node* notRanked() const { return m_notRanked; }
    engine::LabelAtlas* place() const { return m_place; }
    engine::Label* change() const { return m_change; }

private:
    void refreshSelfInfo(int rank, int oldRank);
    void refreshOwnHead();
    void showOwnBackground(bool own);

    engine::Vec2 m_listPoint;
    int m_rank = 0;  // the own line's place
    bool m_ownLine = false;
    engine::Node* m_bgOther = nullptr;
    engine::Node* m_bgSelf = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Node* m_notRanked = nullptr;
    engine::LabelAtlas* m_place = nullptr;
    engine::Label* m_change = nullptr;
};

class kqRankTopItem : public kqRankCell {
public:
    static constexpr const char* kLayout = "tb_ranktopitem";
    static constexpr int kTagPedestal = 1, kTagFigure = 2, kTagName = 3, kTagLevel = 4, kTagBadge = 5,
                         kTagPowerGroup = 6, kTagPower = 7, kTagLegion = 8, kTagTouch = 9;
    static constexpr float kPowerScale = 0.5f, kFigureScale = 1.33f;
    static constexpr const char* kPedestalSkeleton = "animation/misc/rolecreate_dizuo/scence_dizuo.json";
    static constexpr const char* kPedestalAtlas = "animation/misc/rolecreate_dizuo/scence_dizuo.atlas";
    static constexpr const char* kBadges[3] = {"image/rank/top_first.png", "image/rank/top_second.png",
                                               "image/rank/top_third.png"};

    static engine::RefPtr<kqRankTopItem> create(engine::Node* node);
    const char* kindName() const override { return "kqRankTopItem"; }

    // Place n (1 to 3) of the kept answer.
    void refreshArenaTop(int place);
    void refreshCombatPowerTop(int place);
    void refreshSingleHeroTop(int place);
    void refreshArenaPlayerInfo(const kqRankHandler::Entry* entry);
    void refreshFightValueRankInfo(const kqRankHandler::Entry* entry);
    void refreshSingleHeroInfo(const kqRankHandler::Entry* entry);
    void refreshRankSprite(int place);
    // The avatar's figure, idling; an id without a record logs and keeps the figure.
    void refreshAvatar(int avatarId);
    void setElementVis(bool shown);
    // Makes the pedestal and the empty figure when missing; free lets both go.
    void doCreate();
    void free();
    void onTouch();

    kqUIAnimation2* pedestal() const { return m_pedestal.get(); }
    kqUIAnimation2* figure() const { return m_figure.get(); }
    engine::Sprite* badge() const { return m_badge; }

private:
    // The fill's common start: the fight power hidden; without an entry the place empties and
    // ignores taps. Returns whether there is an entry.
    bool beginFill(const kqRankHandler::Entry* entry);

    engine::Node* m_pedestalNode = nullptr;
    engine::Node* m_figureNode = nullptr;
    engine::Sprite* m_badge = nullptr;
    engine::RefPtr<kqUIAnimation2> m_pedestal;
    engine::RefPtr<kqUIAnimation2> m_figure;
};
