#pragma once
// The award-box popup: up to four awards of a box (an expedition level box, a bounty task's
// award), centred as one row, with a claim button that sends the claim request of the box's
// kind. A touch outside its content closes it. The gains of a claim come with its answer.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqForceAwardItem;
namespace engine {
class Label;
}

class kqItemAwardCommonWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kCellCount = 4;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqItemAwardCommonWnd> create();
    const char* kindName() const override { return "kqItemAwardCommonWnd"; }

    // `kind`: an EGiftBoxAwardType member; `list`: server records {AwardType, AwardId,
    // AwardCount}; `info`: the record of the box's task, or null. A null list is logged and
    // changes nothing else.
    void refresh(int kind, const Json& list, const Json& info = Json());
    // The claim button.
    void onGetAward();
    void onGetAwardYuanzheng();
    void onGetAwardRewardTask();
    void onGetAwardWorldTask();
    // The expedition's current floor and the gate whose floor chest waits (0: none), as the
    // expedition handler last worked them out.
    virtual std::pair<int, int> yuanZhengStep() const;

    engine::ControlButton* btnGet() const { return m_btnGet; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Label* lbBoxName() const { return m_lbBoxName; }
    engine::Node* lbHint() const { return m_lbHint; }
    const std::vector<kqForceAwardItem*>& cells() const { return m_cells; }
    float rowCentre() const { return m_rowCentre; }


protected:
    // Loads the layout and takes the controls; false when something is missing.
    bool init();

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_nodeContent = nullptr;
    engine::ControlButton* m_btnGet = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Label* m_lbBoxName = nullptr;
    engine::Node* m_lbHint = nullptr;
    std::vector<kqForceAwardItem*> m_cells;
    float m_rowCentre = 0;
    int m_listType = 0;
    Json m_rewardList;
    Json m_dataInfo;
};
