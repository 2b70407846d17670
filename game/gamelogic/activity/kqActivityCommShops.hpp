/*
 * Each list page owns its rows through a LineList and feeds them from the activity record, while
 * the rows handle their own clicks and send their own requests. Pages and rows are made by static
 * create functions, which look up the controls by tag and keep bare pointers to them. A page is
 * then driven from outside through refresh, free and, for the reels, onFrameUpdate. The accessors
 * only expose the current controls and state; they change nothing.
 */
#pragma once
// The pages of the timed activities window where the player spends or trades:
//   kqActivityCommWnd_Consume       diamond consumption tiers (kqActivityCommConsumeLine)
//   kqActivityCommWnd_LimitTime     limited-time packs (kqActivityCommLimitTimeLine)
//   kqActivityCommWnd_ExchangeItem  the event item traded for bundles (kqActivityCommExchangeItem)
//   kqActivityCommWnd_LuckyCat      a diamond stake revealed as a win on five digit reels
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

// ---- diamond consumption ---------------------------------------------------------------------

class kqActivityCommConsumeLine : public engine::Node {
public:
    // The layout name is handed to LineList::rebuild by the page; the nodes that come back are
    // what create takes over, so the tags below must match this layout.
    static constexpr const char* kLayout = "tb_actcommIconItem";
    static constexpr int kTagTitle = 1, kTagTitleCaption = 1, kTagTitleAmount = 2, kTagStamp = 2, kTagGet = 3,
                         kTagAward1 = 4, kTagAward2 = 5, kTagAward3 = 6;
    static constexpr int kStrNotReached = 500075, kStrTaken = 500073;
    static engine::RefPtr<kqActivityCommConsumeLine> create(engine::Node* layoutNode, std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommConsumeLine"; }
    // Takes null for a row without a tier, which hides it.
    void refresh(const kqActivityComm::Json* tier);
    void onGet();

    engine::Label* lbAmount() const { return m_lbAmount; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteStamp() const { return m_stamp; }
    const kqActivityComm::AwardCells& awards() const { return m_awards; }

private:
    // A copy of the tier last shown, kept for the click.
    kqActivityComm::Json m_award;
    // Borrowed from the layout; the row holds no counted reference to its controls.
    engine::Label* m_lbAmount = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Node* m_stamp = nullptr;
    kqActivityComm::AwardCells m_awards;
};

class kqActivityCommWnd_Consume : public kqActivityCommPage {
public:
    static engine::RefPtr<kqActivityCommWnd_Consume> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }

    const kqActivityComm::CommonLayer& layer() const { return m_common; }
    const std::vector<engine::RefPtr<kqActivityCommConsumeLine>>& lines() const { return m_lines.lines(); }

private:
    // Taken from the priority control in create and handed on to every new row, so that list
    // buttons and award cells are set up with the same value. It may be empty.
    std::optional<int> m_priority;
    kqActivityComm::CommonLayer m_common;
    kqActivityComm::LineList<kqActivityCommConsumeLine> m_lines;
};

// ---- limited-time packs ----------------------------------------------------------------------

class kqActivityCommLimitTimeLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_actcommTimeItem";
    // kTagValue and kTagSalePrice are both 2 without clashing: the first is searched inside each
    // of the two price nodes, the second under the root.
    static constexpr int kTagPrice = 1, kTagSalePrice = 2, kTagValue = 2, kTagCount = 3, kTagTaken = 4, kTagBuy = 5,
                         kTagAward1 = 6, kTagAward2 = 7, kTagAward3 = 8;
    static constexpr int kStrSoldOut = 500079;
    static engine::RefPtr<kqActivityCommLimitTimeLine> create(engine::Node* layoutNode, std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommLimitTimeLine"; }
    void refresh(const kqActivityComm::Json* pack);
    void onGet();

    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbSalePrice() const { return m_lbSalePrice; }
    engine::ControlButton* btnBuy() const { return m_btnBuy; }
    const kqActivityComm::AwardCells& awards() const { return m_awards; }

private:
    // Holds the pack's remaining count, sale price and GoodsId, which is all that onGet needs.
    kqActivityComm::Json m_award;
    engine::Label *m_lbCount = nullptr, *m_lbPrice = nullptr, *m_lbSalePrice = nullptr;
    engine::ControlButton* m_btnBuy = nullptr;
    kqActivityComm::AwardCells m_awards;
};

class kqActivityCommWnd_LimitTime : public kqActivityCommPage {
public:
    static engine::RefPtr<kqActivityCommWnd_LimitTime> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }

    const std::vector<engine::RefPtr<kqActivityCommLimitTimeLine>>& lines() const { return m_lines.lines(); }

private:
    std::optional<int> m_priority;
    kqActivityComm::CommonLayer m_common;
    kqActivityComm::LineList<kqActivityCommLimitTimeLine> m_lines;
};

// ---- item exchange ---------------------------------------------------------------------------

class kqActivityCommExchangeItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_actcommExchangeItem";
    static constexpr int kTagCaption = 1, kTagPrice = 2, kTagExchange = 3, kTagAward1 = 4, kTagAward2 = 5, kTagAward3 = 6,
                         kTagSource = 7;
    static constexpr int kStrShort = 400251;
    // Unlike the other rows, this one receives its data here and not through refresh. A null offer
    // is accepted, and refresh then hides the row.
    static engine::RefPtr<kqActivityCommExchangeItem> create(engine::Node* layoutNode, const kqActivityComm::Json& offer,
                                                             std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommExchangeItem"; }
    void refresh();
    // Checks the bag against the offer before sending; the item itself is looked up in the record
    // at the moment of the click.
    void onExchange();

    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::ControlButton* btnExchange() const { return m_btnExchange; }
    const kqActivityComm::AwardCells& awards() const { return m_awards; }

private:
    kqActivityComm::Json m_offer;
    engine::Label* m_lbPrice = nullptr;
    engine::ControlButton* m_btnExchange = nullptr;
    kqActivityComm::AwardCells m_awards;
    // One cell picturing the item to be paid, with its number hidden; m_awards holds what is
    // received.
    kqActivityComm::AwardCells m_source;
};

class kqActivityCommWnd_ExchangeItem : public kqActivityCommPage {
public:
    // This page has a layer of its own with its own tags and does not use the CommonLayer of the
    // consumption and limited-time pages.
    static constexpr int kTagTime = 1, kTagDesc = 2, kTagOwned = 3, kTagContent = 4, kTagSource = 5;
    static engine::RefPtr<kqActivityCommWnd_ExchangeItem> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }

    engine::Label* lbOwned() const { return m_lbOwned; }
    engine::Label* lbTime() const { return m_lbTime; }
    const std::vector<engine::RefPtr<kqActivityCommExchangeItem>>& lines() const { return m_lines.lines(); }

private:
    std::optional<int> m_priority;
    engine::Label *m_lbTime = nullptr, *m_lbDesc = nullptr, *m_lbOwned = nullptr;
    // Parent for the list; null when the page was created without a layer.
    engine::Node* m_content = nullptr;
    kqActivityComm::AwardCells m_source;
    kqActivityComm::LineList<kqActivityCommExchangeItem> m_lines;
};

// ---- the lucky cat ---------------------------------------------------------------------------

class kqActivityCommWnd_LuckyCat : public kqActivityCommPage {
public:
    static constexpr int kTagTime = 1, kTagDesc = 2, kTagRow1 = 3, kTagRow2 = 4, kTagRowName = 1, kTagRowDiamond = 3,
                         kTagStakeIcon = 5, kTagStake = 6, kTagMaxIcon = 7, kTagMax = 8, kTagStart = 9, kTagCaption = 10,
                         kTagVip = 11, kTagReel1 = 21;
    static constexpr int kReels = 5;
    // The strip: digits 1 to 9, then 0, each 79 below the last from 54; a reel shows a window
    // of 96 x 126 whose top lies at its offset, which wraps at 790.
    static constexpr const char* kStrip = "image/activityCommon/gather/num.png";
    static constexpr const char* kStartPicture = "image/activityCommon/gather/btn_input.png";
    // The wrap equals ten digit steps of 79. Changing the strip means changing these values
    // together, since the stopping test in onFrameUpdate relies on the last digit lying clear of
    // the wrap by more than one slow step.
    static constexpr float kReelWidth = 96, kReelHeight = 126, kFirstDigit = 54, kDigitStep = 79, kWrap = 790;
    static constexpr int kStrVip = 400258, kStrNoSpin = 500083;

    // The offset of a digit position (1 to 10, 10 standing for 0; 0 also taken as 10).
    static float offsetOf(int position);

    static engine::RefPtr<kqActivityCommWnd_LuckyCat> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    // Does nothing unless a spin is running; otherwise it moves each reel one step and ends the
    // spin once all have stopped.
    void onFrameUpdate(double dt) override;
    // Updates the texts and the winners' ticker without moving the reels.
    void refreshDetail();
    void onInput();
    // The spin, on the run's answer: the win's five lowest digits as the reels' targets.
    void calNum();

    bool spinning() const { return m_spinning; }
    // The offset reel i (1 to 5) shows now.
    float reelOffset(int reel) const;
    // Reels are numbered from 1 here and stored from 0. There is no range check, so the caller
    // must stay within 1 to 5.
    bool reelStopped(int reel) const { return m_reels[static_cast<size_t>(reel - 1)].stopped; }
    engine::ControlButton* btnStart() const { return m_btnStart; }
    engine::Label* lbStake() const { return m_lbStake; }
    engine::Label* lbVip() const { return m_lbVip; }
    // Row 1 is the first; every other number gives the second.
    engine::Label* rowName(int row) const { return row == 1 ? m_rowName[0] : m_rowName[1]; }
    engine::Label* rowDiamond(int row) const { return row == 1 ? m_rowDiamond[0] : m_rowDiamond[1]; }

private:
    struct Reel {
        engine::Sprite* sprite = nullptr;
        // The digit to stop on, as offsetOf takes it, with 10 in place of 0.
        int position = 8;
        // target is where the reel has to stop and offset is where it is now; at rest the two are
        // equal.
        float target = 0;
        float offset = 0;
        // Wraps since the spin began. The count decides when the reel changes from fast to slow.
        int laps = 0;
        // True at rest, so only calNum sets a reel moving.
        bool stopped = true;
    };
    void show(Reel& reel, float offset) const;
    // Replaces the running ticker, or only stops it when info lists no winners.
    void freshPlayer(const kqActivityComm::Json& info);
    void finishSpin();

    // Borrowed, and may be null. The ticker runs on it, so it is needed again whenever the ticker
    // is stopped.
    engine::Node* m_layer = nullptr;
    std::array<Reel, kReels> m_reels;
    engine::Label *m_lbTime = nullptr, *m_lbDesc = nullptr, *m_lbStake = nullptr, *m_lbMax = nullptr, *m_lbVip = nullptr,
                  *m_lbCaption = nullptr;
    std::array<engine::Label*, 2> m_rowName{}, m_rowDiamond{};
    std::array<engine::Node*, 2> m_rows{};
    engine::Node *m_stakeIcon = nullptr, *m_maxIcon = nullptr;
    engine::ControlButton* m_btnStart = nullptr;
    // Set by onInput when the spin is requested and deducted by calNum when it is answered, so the
    // amount taken is the one the player was checked against.
    double m_needDiamond = 0;
    // True from calNum to finishSpin. In that time the stake is already deducted but the answer's
    // wealth is not yet applied, and free uses the flag to settle it.
    bool m_spinning = false;
    // The winner shown last, counted from 1; 0 makes the next tick begin with the first. It
    // survives a refresh, so the rows carry on where they were.
    int m_playerNum = 0;
    // A counted reference, so the action can still be passed to stopAction later.
    engine::RefPtr<engine::Action> m_ticker;
};
