#pragma once
// The pages of the timed activities window (kqActivityCommWnd) and their lines:
//   kqActivityCommWnd_Hero         the limited hero: draws (free when its timer ran out) and
//                                  score awards (kqActivityCommHeroLine)
//   kqActivityCommWnd_JiJin        the fund: bought once from a VIP level, its level returns
//                                  (kqActivityCommJiJinLine)
//   kqActivityCommWnd_AllReward    the all-server reward tiers, and with the same line
//   kqActivityCommWnd_SerialDays   (kqActivityCommAllRewardLine in a mode of each) the
//   kqActivityCommWnd_SingleBuy    serial-day and single-buy recharge awards
// The others are in kqActivityCommShops.hpp and kqActivityCommInfo.hpp. Every claim or
// purchase is judged by the server; a page refuses only what its record already says no to.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/activity/kqActivityCommPage.hpp"

// ---- the limited hero ------------------------------------------------------------------------

// A score award of the limited hero: its score, its first award, a claim button.
class kqActivityCommHeroLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activeLimitHeroItem";
    static constexpr int kTagTitle = 1, kTagAward = 2, kTagGet = 3;
    static constexpr int kStrScore = 400252, kStrScoreShort = 500077;
    static engine::RefPtr<kqActivityCommHeroLine> create(engine::Node* layoutNode, std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommHeroLine"; }
    // A missing entry hides the line.
    void refresh(const kqActivityComm::Json* award);
    // Sends the claim when the held score reaches NeedScore; a record gone sends nothing.
    void onGet();

    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    const kqActivityComm::AwardCells& awards() const { return m_awards; }

private:
    kqActivityComm::Json m_award;
    engine::Label* m_lbTitle = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    kqActivityComm::AwardCells m_awards;
};

class kqActivityCommWnd_Hero : public kqActivityCommPage {
public:
    static constexpr int kTagTime = 1, kTagDesc = 2, kTagPrice = 3, kTagNextFree = 4, kTagTotal = 5, kTagLeft = 6,
                         kTagDraw = 7, kTagStand = 8, kTagContent = 9;
    static constexpr int kStrFree = 400255, kStrOutOfPeriod = 500080;
    static constexpr const char* kPedestal = "animation/misc/rolecreate_dizuo/scence_dizuo";
    static constexpr const char* kShadow = "image/combat/yingzi.png";

    static engine::RefPtr<kqActivityCommWnd_Hero> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    // Counts FreeLeftTm down in the record and writes the time to the next free draw.
    void onFrameUpdate(double dt) override;
    engine::Node* tableView() const override { return m_lines.view(); }
    void onBuy();

    engine::Label* lbTime() const { return m_lbTime; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::Label* lbPrice() const { return m_lbPrice; }
    engine::Label* lbNextFree() const { return m_lbNextFree; }
    engine::Label* lbTotal() const { return m_lbTotal; }
    engine::Label* lbLeft() const { return m_lbLeft; }
    engine::ControlButton* btnDraw() const { return m_btnDraw; }
    kqUIAnimation2* hero() const { return m_hero.get(); }
    const std::vector<engine::RefPtr<kqActivityCommHeroLine>>& lines() const { return m_lines.lines(); }

private:
    void confirmCreateView();
    void refreshItems();

    engine::Node* m_layer = nullptr;
    std::optional<int> m_priority;
    engine::Label *m_lbTime = nullptr, *m_lbDesc = nullptr, *m_lbPrice = nullptr, *m_lbNextFree = nullptr,
                  *m_lbTotal = nullptr, *m_lbLeft = nullptr;
    engine::ControlButton* m_btnDraw = nullptr;
    engine::Node* m_content = nullptr;
    engine::RefPtr<kqUIAnimation2> m_pedestal, m_hero;
    kqActivityComm::LineList<kqActivityCommHeroLine> m_lines;
};

// ---- the fund --------------------------------------------------------------------------------

// A level return of the fund: "reach level N" with a diamond icon and the amount, a claim button
// and the taken mark.
class kqActivityCommJiJinLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_activecommItem";
    static constexpr int kTagTitle = 1, kTagIcon = 2, kTagAmount = 3, kTagTaken = 4, kTagGet = 5;
    static constexpr float kGap = 5;
    static constexpr int kStrReach = 400253, kStrLevel = 400254, kStrNotBought = 500078;
    static engine::RefPtr<kqActivityCommJiJinLine> create(engine::Node* layoutNode, std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommJiJinLine"; }
    void refresh(const kqActivityComm::Json* entry);
    void onGet();

    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Sprite* spriteIcon() const { return m_icon; }
    engine::LabelAtlas* lbAmount() const { return m_amount; }
    engine::Node* spriteTaken() const { return m_taken; }
    engine::ControlButton* btnGet() const { return m_btnGet; }

private:
    kqActivityComm::Json m_award;
    engine::Label* m_lbTitle = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::LabelAtlas* m_amount = nullptr;
    engine::Node* m_taken = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
};

class kqActivityCommWnd_JiJin : public kqActivityCommPage {
public:
    static constexpr int kTagTime = 1, kTagDesc = 2, kTagPrice = 3, kTagIncome = 4, kTagVip = 5, kTagVipNeed = 6,
                         kTagBuy = 7, kTagContent = 8;
    static constexpr const char* kBuyPicture = "image/activityCommon/jijin/btn_buy.png";
    static constexpr int kStrNoPeriod = 400243, kStrVipUp = 400257, kStrBought = 500081, kStrVipShort = 500082,
                         kStrVipShortEnd = 600220;

    static engine::RefPtr<kqActivityCommWnd_JiJin> create(engine::Node* layer, engine::ControlButton* priorityControl);
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }
    void onBuy();

    engine::Label* lbTime() const { return m_lbTime; }
    engine::Label* lbDesc() const { return m_lbDesc; }
    engine::LabelAtlas* lbPrice() const { return m_lbPrice; }
    engine::LabelAtlas* lbIncome() const { return m_lbIncome; }
    engine::LabelAtlas* lbVip() const { return m_lbVip; }
    engine::Label* lbVipNeed() const { return m_lbVipNeed; }
    engine::ControlButton* btnBuy() const { return m_btnBuy; }
    const std::vector<engine::RefPtr<kqActivityCommJiJinLine>>& lines() const { return m_lines.lines(); }

private:
    void confirmCreateView();
    void refreshItems();

    engine::Node* m_layer = nullptr;
    std::optional<int> m_priority;
    engine::Label *m_lbTime = nullptr, *m_lbDesc = nullptr, *m_lbVipNeed = nullptr;
    engine::LabelAtlas *m_lbPrice = nullptr, *m_lbIncome = nullptr, *m_lbVip = nullptr;
    engine::ControlButton* m_btnBuy = nullptr;
    engine::Node* m_content = nullptr;
    kqActivityComm::LineList<kqActivityCommJiJinLine> m_lines;
};

// ---- the all-server reward, serial days and single buy ----------------------------------------

// A line of an award list in one of three modes (EActivityCommonType AllReward, SerialDays or
// SingleBuy): its title, a count, a claim button with the taken stamp, three award cells.
class kqActivityCommAllRewardLine : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_actcommBtnItem";
    static constexpr int kTagTitle = 1, kTagCount = 2, kTagGet = 3, kTagStamp = 4, kTagAward1 = 5, kTagAward2 = 6,
                         kTagAward3 = 7;
    // The serial-days button and stamp stand this much higher.
    static constexpr float kSerialRise = 10;
    static constexpr int kStrTierHead = 400247, kStrTierTail = 400248, kStrSingle = 400249, kStrSerial = 400355,
                         kStrNotReached = 500072, kStrTaken = 500073, kStrNotEarned = 500074;
    static engine::RefPtr<kqActivityCommAllRewardLine> create(engine::Node* layoutNode, int mode,
                                                              std::optional<int> priority);
    const char* kindName() const override { return "kqActivityCommAllRewardLine"; }
    // `counter`: the all-server purchase count (the all-server mode only).
    void refresh(const kqActivityComm::Json* entry, double counter = 0);
    void onGet();

    int mode() const { return m_mode; }
    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::Node* spriteStamp() const { return m_stamp; }
    const kqActivityComm::AwardCells& awards() const { return m_awards; }
    engine::Vec2 buttonPlace() const { return m_position; }

private:
    int m_mode = 0;
    kqActivityComm::Json m_award;
    engine::Label* m_lbTitle = nullptr;
    engine::Label* m_lbCount = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::Node* m_stamp = nullptr;
    engine::Vec2 m_position, m_stampPosition;
    kqActivityComm::AwardCells m_awards;
};

// The three pages of that line on the common layer.
class kqActivityCommWnd_AllReward : public kqActivityCommPage {
public:
    static constexpr int kStrNoPeriod = 400243;
    // `mode`: EActivityCommonType AllReward, SerialDays or SingleBuy.
    static engine::RefPtr<kqActivityCommWnd_AllReward> create(engine::Node* layer, engine::ControlButton* priorityControl,
                                                              int mode = 3);
    void refresh() override;
    void free() override;
    engine::Node* tableView() const override { return m_lines.view(); }

    int mode() const { return m_mode; }
    const kqActivityComm::CommonLayer& layer() const { return m_common; }
    const std::vector<engine::RefPtr<kqActivityCommAllRewardLine>>& lines() const { return m_lines.lines(); }

private:
    void confirmCreateView();
    void refreshItems();
    // The fund table's all-server welfare head: 400243 while it has no period, its desc.
    void fundAwardHead() const;
    const char* recordKey() const;
    const char* listKey() const;

    int m_mode = 3;
    std::optional<int> m_priority;
    kqActivityComm::CommonLayer m_common;
    kqActivityComm::LineList<kqActivityCommAllRewardLine> m_lines;
};

// The serial-days and single-buy pages are the award-list page in their modes.
struct kqActivityCommWnd_SerialDays {
    static engine::RefPtr<kqActivityCommWnd_AllReward> create(engine::Node* layer, engine::ControlButton* priorityControl);
};
struct kqActivityCommWnd_SingleBuy {
    static engine::RefPtr<kqActivityCommWnd_AllReward> create(engine::Node* layer, engine::ControlButton* priorityControl);
};
