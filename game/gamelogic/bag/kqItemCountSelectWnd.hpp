#pragma once
// How many of a stack to sell: the item, its unit and total price in gold, a count from 1 to
// the pieces the first bag entry of the template holds, with minimum, minus, plus and maximum
// buttons (minus and plus repeat while held), a bar of the share sold and the confirm button
// that sends the sale. Opened by the bag detail's sell button for a stack of more than one
// (showItemCountSelcetWnd, bag/kqBagWnds.hpp); made once and kept.
#include <optional>

#include "engine/LayoutReader.hpp"
#include "engine/ProgressTimer.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBagDetailItem;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqItemCountSelectWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "itemcountselect";
    // Root: the full-screen button 0 and the content panel 1. In the panel:
    static constexpr int kTagPanel = 1, kTagTitle = 2, kTagItem = 3, kTagName = 4, kTagOwned = 5, kTagPrice1 = 6,
                         kTagPrice2 = 7, kTagPrice3 = 8, kTagSkill = 9, kTagMin = 10, kTagDec = 11, kTagAdd = 12,
                         kTagMax = 13, kTagConfirm = 14, kTagBar = 16, kTagCount = 17, kTagClose = 31;
    // In a price row: its number and its caption.
    static constexpr int kTagPriceLabel = 1, kTagPriceCaption = 2;
    static constexpr int kShowSale = 1;
    // A held minus or plus starts repeating after this long, then steps at most this often.
    static constexpr double kRepeatDelay = 0.3, kRepeatStep = 0.02;

    static engine::RefPtr<kqItemCountSelectWnd> create();
    const char* kindName() const override { return "kqItemCountSelectWnd"; }
    bool init();
    void doDestroy() override;

    // Sets the window up for one item from count 1; hides it at once for an item without a
    // record, without a bag entry or with none held.
    void refresh(int templateId, std::optional<int> heroTemplateId, int showType);
    void refreshNum();

    void onMin();
    void onDec();
    void onAdd();
    void onMax();
    void onTouchDownDec();
    void onTouchDownAdd();
    // The touch left the pressed button: its repeat stops.
    void onTouchMoveDec();
    void onTouchMoveAdd();
    void onTouchEnd();
    void onFrameUpdate(double dt) override;
    void onConfirm();

    // --- for tests ----------------------------------------------------------------------------
    int numSell() const { return m_numSell; }
    int numAll() const { return m_numAll; }
    double singlePrice() const { return m_singlePrice; }
    engine::Label* lbCount() const { return m_lbCount; }
    engine::Label* lbPrice(int row) const { return m_lbPrice[row - 1]; }
    engine::ProgressTimer* bar() const { return m_bar.get(); }
    bool touchDecDown() const { return m_touchDecDown; }
    bool touchAddDown() const { return m_touchAddDown; }
    // The min, minus, plus or max button by its tag; nullptr for another tag.
    engine::ControlButton* countButton(int tag) const;

private:
    void setCount(int count);
    void startRepeat(bool add);

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_templateId = 0;
    std::optional<int> m_heroTemplateId;
    int m_showType = kShowSale;
    double m_singlePrice = 0;
    int m_numSell = 1, m_numAll = 1;
    bool m_touchDecDown = false, m_touchAddDown = false;
    double m_lastStep = 0;

    engine::RefPtr<kqBagDetailItem> m_item;
    engine::Label* m_title = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbOwned = nullptr;
    engine::Node* m_layConstainer[3] = {nullptr, nullptr, nullptr};
    engine::Label* m_lbPrice[3] = {nullptr, nullptr, nullptr};
    engine::Node* m_skillRow = nullptr;
    engine::ControlButton* m_btnMin = nullptr;
    engine::ControlButton* m_btnDec = nullptr;
    engine::ControlButton* m_btnAdd = nullptr;
    engine::ControlButton* m_btnMax = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_bar;
    engine::Label* m_lbCount = nullptr;
};
