#pragma once
// An award cell of the cumulative login rows (and of the rows that show the same login
// awards): one award of the login-award entry of a day count. Pressing its frame shows the
// award tip until the touch ends; the frame lets touches through to the list.
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

class kqSignAccumItem : public kqAwardCell {
public:
    static constexpr const char* kLayout = "tb_signitem_accum";

    // Over a copy of the cell layout whose child tagged 1 holds the frame button (1), icon (2),
    // hero and equipment fragment marks (3, 4), count (5) and VIP mark (6). Null without one.
    static engine::RefPtr<kqSignAccumItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqSignAccumItem"; }

    // Award k (from 1) of the first entry of LoginAwardInfo.LoginAwardList whose AwardDays is
    // `day`; hidden when there is no such entry or award.
    void refresh(int day, int k);

    void onTouchDown() override;
    void onTouchEnd() override;

    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Label* lbCount() const { return m_frame.count; }
    engine::Node* vipMark() const { return m_frame.last; }

private:
    FrameControls m_frame;
};
