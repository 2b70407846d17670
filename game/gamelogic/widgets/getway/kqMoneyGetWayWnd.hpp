#pragma once
// The currency get-way window: for a player short of diamonds, gold or food, a title, a hint
// and a horizontal row of picture cards, each naming a source and jumping there. Opened by
// kqWnd::showMoneyGetWay(scene, awardType) and kept by the main scene (row kqWnd::MoneyGetWay);
// its cards hide it through that row when their link was followed.
//
// Layout moneygetway: the panel (tag 1) holds the title (2), the hint (3), the list area (4),
// the left and right edge masks (5, 6) and the close button (31). Layout tb_moneygetway: the
// content (tag 1) holds the picture (1), the source name (2) and the link button (3).
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "native/kqTableViewHelper.hpp"

namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class kqMoneyGetWayItem : public engine::Node {
public:
    static constexpr float MoneyGetWayItem_Width = 192, MoneyGetWayItem_Height = 286;
    static constexpr const char* kLayoutName = "tb_moneygetway";

    static engine::RefPtr<kqMoneyGetWayItem> create(engine::Node* node);
    const char* kindName() const override { return "kqMoneyGetWayItem"; }

    // A width above 0 makes the card that wide, its content centred.
    void refresh(const kqMoneyGetWay& way, float width = 0);
    void onLink();

    engine::Label* bmTitle() const { return m_bmTitle; }
    engine::ControlButton* btnLink() const { return m_btnLink; }

private:
    kqMoneyGetWay m_getWayItem;
    engine::Node* m_layerContent = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_bmTitle = nullptr;
    engine::ControlButton* m_btnLink = nullptr;
};

class kqMoneyGetWayWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "moneygetway";

    static engine::RefPtr<kqMoneyGetWayWnd> create();
    const char* kindName() const override { return "kqMoneyGetWayWnd"; }

    // Fills the row for EAwardType_Diamond, _Gold or _Food; another type gives an empty row
    // and leaves the title and hint as they were.
    void refresh(int awardType);

    const std::vector<engine::RefPtr<kqMoneyGetWayItem>>& moneyGetWay() const { return m_moneyGetWay; }
    engine::Node* layerContent() const { return m_layerContent; }
    engine::Label* bmTitle() const { return m_bmTitle; }
    engine::Label* bmHint() const { return m_bmHint; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    std::vector<engine::RefPtr<kqMoneyGetWayItem>> m_moneyGetWay;
    engine::Node* m_layerContent = nullptr;
    engine::Label* m_bmTitle = nullptr;
    engine::Label* m_bmHint = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Node* m_maskLeft = nullptr;
    engine::Node* m_maskRight = nullptr;
    engine::ScrollView* m_tableView = nullptr;
    engine::RefPtr<kqTableViewHelper> m_tableViewHelper;
};
