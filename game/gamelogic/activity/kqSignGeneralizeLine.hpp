#pragma once
// The invite-code award rows: one tier of the inviting player's awards (config/inviteCode's
// invitedAward) with its count, its two awards and a claim button or claimed mark, by the
// server's invite record (InviteData: InviteNum, the counts claimed in InviteAwardState). No
// window places these rows yet; they are whole for the one that will.
#include <array>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Upgrade.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"

// The level gift's cell under the invite rows' name; made by nothing.
class kqSignGeneralizeItem : public kqSignUpgradeItem {
public:
    static engine::RefPtr<kqSignGeneralizeItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqSignGeneralizeItem"; }
};

class kqSignGeneralizeLine : public engine::Node {
public:
    // Over the award row layout (tb_signaccum's parts: number, claimed mark, claim button, cell
    // places), drawn 774 x 126.
    static constexpr const char* kLayout = "tb_signaccum";
    static constexpr float kWidth = 774, kHeight = 126, kCountScale = 0.5f, kCellScale = 0.65f;

    enum class State { Claimed, Claimable, Locked };

    static engine::RefPtr<kqSignGeneralizeLine> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqSignGeneralizeLine"; }
    // One entry of invitedAward ({count, awardList of [type, id, count]}); none hides the row.
    void refresh(const nlohmann::ordered_json* tier);
    // Claims the tier when the invite record reaches its count and has not claimed it; else
    // nothing, without a word.
    void onGet();

    // The tier's state by the invite record; locked without one.
    static State stateOf(int count);

    engine::LabelAtlas* lbCount() const { return m_lbCount; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    // Cell k from 1 (two), or null.
    kqTbItem* cell(int k) const;

private:
    int m_count = 0;
    bool m_shown = false;
    engine::LabelAtlas* m_lbCount = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    std::array<engine::RefPtr<kqTbItem>, 2> m_cells;
};
