#pragma once
// A score-award window of a challenge mode (the tower's and the expedition's share it): the
// player's head and cumulative score, the sum of every award claimed so far (five cells at most,
// with a mark beside them once it holds anything), and a horizontal list of one card per
// threshold not yet claimed, in table order. A card shows its threshold, its place's tint (bands
// of ten, the fifth from the 41st on), up to four awards and whether it can be claimed; a claim
// sends the mode's request and the answer's refresh takes the card out, the cards behind it
// moving up a place. The list loads four cards at a time: a new window four, each scroll to its
// right end four more; the cards are made once and kept between openings.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// An award of a claimed sum.
struct kqScoreAward {
    int awardType = 0;
    int awardId = 0;
    double awardNum = 0;
    bool operator==(const kqScoreAward&) const = default;
};

class kqScoreAwardCard : public engine::Ref {
public:
    static constexpr const char* kLayoutName = "tb_pataaward_card";
    static constexpr float kWidth = 220, kHeight = 275;
    static constexpr int kCells = 4;
    // The card states: claimable, claimed, not reached (or no score held).
    static constexpr int kClaimable = 1, kClaimed = 2, kLocked = 3;

    // The band of a place in the list: 1 for places 1 to 10 ... 4 for 31 to 40, 5 from 41 on.
    static int band(int position);
    static engine::Color3B tint(int position);

    // Over a card layout; its award cells from cellLayout at cellScale; withClaimButton: the
    // card's own claim button shows (otherwise a touch on the card claims).
    static engine::RefPtr<kqScoreAwardCard> create(engine::Node* layoutNode, const char* cellLayout, float cellScale,
                                                   bool withClaimButton, std::function<void(int)> onClaim);
    void refresh(const kqCsvRecord& row, int position, const nlohmann::ordered_json* scoreInfo);
    // A claimable card sends its threshold; any other does nothing.
    void getAward();

    engine::Node* node() const { return m_node.get(); }
    int state() const { return m_state; }
    int score() const { return m_score; }
    bool canGet() const { return m_state == kClaimable; }
    engine::Sprite* picture() const { return m_picture; }
    engine::LabelAtlas* lbScore() const { return m_lbScore; }
    engine::Node* claimableMark() const { return m_claimable; }
    engine::Node* claimedMark() const { return m_claimed; }
    engine::Node* lockedLabel() const { return m_locked; }
    engine::ControlButton* btnClaim() const { return m_btnClaim; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    const kqRewardSingleItem* cell(int k) const { return m_cells[static_cast<size_t>(k - 1)].get(); }

private:
    engine::RefPtr<engine::Node> m_node;
    std::function<void(int)> m_onClaim;
    bool m_withClaimButton = false;
    int m_state = kLocked;
    int m_score = 0;
    engine::Sprite* m_picture = nullptr;
    engine::LabelAtlas* m_lbScore = nullptr;
    engine::Node* m_claimable = nullptr;
    engine::Node* m_claimed = nullptr;
    engine::Node* m_locked = nullptr;
    engine::ControlButton* m_btnClaim = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    std::vector<engine::Node*> m_slots;
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_cells;
};

class kqScoreAwardWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "patajifenaward";
    static constexpr int kSumCells = 5, kBatch = 4;

    // The claimed sum: the awards of the rows whose score stands in ScoreAwardList, in that
    // list's order, merged by type and id in order of first appearance; empty when the list is
    // no list.
    static std::vector<kqScoreAward> totalAward(const kqCsvRecords& rows, const nlohmann::ordered_json& scoreInfo);

    void refresh();
    void onFrameUpdate(double dt) override;
    // Four more cards, up to the number of rows, when the list is scrolled to its right end.
    void loadViewItems();

    int haveLoadNum() const { return m_haveLoadNum; }
    const std::vector<engine::RefPtr<kqScoreAwardCard>>& cards() const { return m_cards; }
    size_t cardsListed() const { return m_listed; }
    engine::LabelAtlas* lbTotal() const { return m_lbTotal; }
    engine::Node* sumMark() const { return m_sumMark; }
    const kqRewardSingleItem* sumCell(int k) const { return m_sumCells[static_cast<size_t>(k - 1)].get(); }
    engine::Node* sumSlot(int k) const { return m_sumSlots[static_cast<size_t>(k - 1)]; }
    engine::ScrollView* listView() const { return m_listView; }
    engine::ControlButton* btnInfo() const { return m_btnInfo; }
    engine::Node* infoPanel() const { return m_infoPanel; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

protected:
    struct Mode {
        const char* cardCellLayout;
        float cardCellScale;
        bool claimButton;
        // The scroll marks' pulse: to `high` over `up` seconds, back to 20 over `down`.
        uint8_t high;
        float up, down;
        // Whether the list shows its cards (all not reached) before any score is held.
        bool listWithoutScore;
    };
    explicit kqScoreAwardWnd(Mode mode) : m_mode(mode) {}
    bool init();
    // The mode's score-award rows, its score information (null when none is held) and its claim.
    virtual const kqCsvRecords& rows() const = 0;
    virtual const nlohmann::ordered_json* scoreInfo() const = 0;
    virtual void claim(int score) = 0;

private:
    void fillList(int fromPosition);
    bool scrolledToEnd() const;

    Mode m_mode;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::LabelAtlas* m_lbTotal = nullptr;
    engine::ControlButton* m_btnInfo = nullptr;
    engine::Node* m_infoPanel = nullptr;
    std::vector<engine::Node*> m_sumSlots;
    std::vector<engine::RefPtr<kqRewardSingleItem>> m_sumCells;
    engine::Node* m_sumMark = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::Node* m_arrowLeft = nullptr;
    engine::Node* m_arrowRight = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_factory;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<kqScoreAwardCard>> m_cards;
    int m_haveLoadNum = 0;
    size_t m_listed = 0;
};
