#pragma once
// The award cells of the seven-day pages' lines, over the cell layout "tb_signitem_accum": one
// award each, its tip shown while a finger is down on the frame (which lets the list under it
// scroll). The level and target lines show the server's awards {AwardType, AwardId,
// AwardCount}; the rank-band lines the table's {type, value, number}.
#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

// A cell of a level line.
class kqActSevLevelItem : public kqAwardCell {
public:
    static constexpr const char* kLayout = "tb_signitem_accum";
    // Null without a layout.
    static engine::RefPtr<kqActSevLevelItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevLevelItem"; }

    // Draws the award and shows the cell, its VIP mark hidden; no award hides it.
    void refresh(const nlohmann::ordered_json* award);
    void onTouchDown() override;
    void onTouchEnd() override;

    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Label* lbCount() const { return m_frame.count; }

protected:
    FrameControls m_frame;
};

// A cell of a target line: the level cell's behaviour.
class kqActSevExpenseItem : public kqActSevLevelItem {
public:
    static engine::RefPtr<kqActSevExpenseItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevExpenseItem"; }
};

// A cell of a rank-band line.
class kqActSevPowerItem : public kqAwardCell {
public:
    static engine::RefPtr<kqActSevPowerItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqActSevPowerItem"; }

    // No award hides the cell; else it is drawn and shown, its VIP mark hidden.
    void refresh(const kqAwardEntry* award);
    void onTouchDown() override;
    void onTouchEnd() override;

    engine::Label* lbCount() const { return m_frame.count; }

private:
    FrameControls m_frame;
};
