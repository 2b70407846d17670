#pragma once
// A score ranking of a challenge mode (the tower's and the expedition's share it): the
// player's own place, or the not-ranked label when the answer says the player is not ranked
// (RankValue -1), and a vertical list of one line per ranked player, in the answer's order.
// A line shows its medal for places 1 to 3 and its number for the others, the head, name,
// player level, VIP level, score and the floor reached, on the own-row background for the
// player's own line. Lines are made once and refilled at every opening; only the lines a
// longer list needs are made.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

class kqScoreRankCell : public engine::Ref {
public:
    static constexpr const char* kLayoutName = "tb_patarank_cell";
    static constexpr const char* kOwnBackground = "image/legion/info_self_bg.png";
    static constexpr const char* kBackground = "image/legion/info_bg.png";
    // The medal of places 1 to 3; empty for another place.
    static const char* medalPicture(int rank);

    // rankScale: the rank number's digit scale; withHead: the head shows the player's head
    // icon (otherwise the line's head frame keeps its layout's picture).
    static engine::RefPtr<kqScoreRankCell> create(engine::Node* layoutNode, float rankScale, bool withHead);
    void refresh(const nlohmann::ordered_json& entry);

    engine::Node* node() const { return m_node.get(); }
    engine::Sprite* medal() const { return m_medal; }
    engine::LabelAtlas* lbRank() const { return m_lbRank; }
    engine::Sprite* background() const { return m_background; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::LabelAtlas* lbVip() const { return m_lbVip; }
    engine::LabelAtlas* lbScore() const { return m_lbScore; }
    engine::LabelAtlas* lbFloor() const { return m_lbFloor; }

private:
    engine::RefPtr<engine::Node> m_node;
    bool m_withHead = true;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_medal = nullptr;
    engine::LabelAtlas* m_lbRank = nullptr;
    engine::Node* m_rankMark = nullptr;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::LabelAtlas* m_lbVip = nullptr;
    engine::LabelAtlas* m_lbScore = nullptr;
    engine::LabelAtlas* m_lbFloor = nullptr;
};

class kqScoreRankWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "patarank";

    // The ranking answer: SelfRankInfo {Rank, RankValue} and RankList.
    void refreshRank(const nlohmann::ordered_json& data);

    const std::vector<engine::RefPtr<kqScoreRankCell>>& cells() const { return m_cells; }
    size_t linesShown() const { return m_linesShown; }
    engine::Node* selfRank() const { return m_selfRank; }
    engine::Label* lbSelfRank() const { return m_lbSelfRank; }
    engine::Label* lbNotRanked() const { return m_lbNotRanked; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    kqScoreRankWnd(float rankScale, bool withHead) : m_rankScale(rankScale), m_withHead(withHead) {}
    bool init();

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    float m_rankScale = 0.5f;
    bool m_withHead = true;
    engine::Node* m_listArea = nullptr;
    engine::Node* m_selfRank = nullptr;
    engine::Label* m_lbSelfRank = nullptr;
    engine::Label* m_lbNotRanked = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_factory;
    std::vector<engine::RefPtr<kqScoreRankCell>> m_cells;
    size_t m_linesShown = 0;
};
