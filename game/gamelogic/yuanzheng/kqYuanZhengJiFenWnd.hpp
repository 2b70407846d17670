#pragma once
// The expedition's score awards (the main scene's wndYuanZhengJiFen), opened by the expedition
// window's score button: the expedition's cumulative score, the awards claimed so far and a card
// per threshold of the expedition's score-award table not yet claimed, each with its claim
// button.
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/scoreaward/kqScoreAwardWnd.hpp"

// A card of the expedition's score awards and its award cells (layout "tb_signitem_accum").
using kqYuanZhengJiFenLine = kqScoreAwardCard;
using kqYuanZhengJiFenItem = kqRewardSingleItem;

class kqYuanZhengJiFenWnd : public kqScoreAwardWnd {
public:
    kqYuanZhengJiFenWnd() : kqScoreAwardWnd({"tb_signitem_accum", 0.9f, true, 255, 1.0f, 0.7f, false}) {}
    static engine::RefPtr<kqYuanZhengJiFenWnd> create();
    const char* kindName() const override { return "kqYuanZhengJiFenWnd"; }
    void doDestroy() override;

protected:
    const kqCsvRecords& rows() const override;
    const nlohmann::ordered_json* scoreInfo() const override;
    void claim(int score) override;
};
