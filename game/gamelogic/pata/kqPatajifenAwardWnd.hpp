#pragma once
// The tower's score awards (the main scene's wndPatajifenAward), opened by the tower window's
// award button: the tower's cumulative score, the awards claimed so far and a card per threshold
// of the tower's score-award table not yet claimed; a touch on a claimable card claims it.
#include "game/gamelogic/widgets/scoreaward/kqScoreAwardWnd.hpp"

// A card of the tower's score awards.
using kqPatajifenAwardItem = kqScoreAwardCard;

class kqPatajifenAwardWnd : public kqScoreAwardWnd {
public:
    kqPatajifenAwardWnd() : kqScoreAwardWnd({"tb_rewardItem", 0.7f, false, 200, 1.5f, 1.5f, true}) {}
    static engine::RefPtr<kqPatajifenAwardWnd> create();
    const char* kindName() const override { return "kqPatajifenAwardWnd"; }
    void doDestroy() override;

protected:
    const kqCsvRecords& rows() const override;
    const nlohmann::ordered_json* scoreInfo() const override;
    void claim(int score) override;
};
