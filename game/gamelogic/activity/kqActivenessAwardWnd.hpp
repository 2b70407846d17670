#pragma once
// The preview of one activeness box: the awards of a reward row in up to four cells, centred,
// over the award-box layout "commonitemaward"; the claim while the day's points reach the
// box's threshold, a hint in its place while they do not. Nothing opens it: the activeness
// window claims its boxes itself.
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqCsvRecord;
class kqForceAwardItem;

class kqActivenessAwardWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "commonitemaward";
    static constexpr int kCellCount = 4;

    static engine::RefPtr<kqActivenessAwardWnd> create();
    const char* kindName() const override { return "kqActivenessAwardWnd"; }

    // Shows the awards of a reward row; a row without a held box (or none) changes nothing.
    void refresh(const kqCsvRecord* rewardRow);
    // The claim: a reached box asks for its award, and the window hides.
    void onGetAward();

    const std::vector<kqForceAwardItem*>& cells() const { return m_cells; }
    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Node* lbHint() const { return m_lbHint; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_nodeContent = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Node* m_lbHint = nullptr;
    std::vector<kqForceAwardItem*> m_cells;
    float m_rowCentre = 0;
    int m_activeCount = -1;
};
