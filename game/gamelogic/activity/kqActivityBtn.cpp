/*
 * Builds one tab of the strip over a layout copy and converts between strip positions and tab
 * kinds. menuTg serves both directions: create turns a position into a kind, getTag turns a kind
 * back into a position. The picture follows from the kind, and the highlight starts hidden, so the
 * strip's owner has to show it on the current tab.
 */
#include "game/gamelogic/activity/kqActivityBtn.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

int kqActivityBtn::getTag(int kind) {
    // The index counts from 0 and the result from 1: a kind found at index 4 gives 5.
    for (size_t i = 0; i < menuTg.size(); ++i)
        if (menuTg[i] == kind) return static_cast<int>(i) + 1;
    // An unknown kind gives the same answer as the kind in first place, so the result cannot tell
    // the two apart.
    return 1;
}

const char* kqActivityBtn::tabPicture(int kind) {
    switch (kind) {
        case EActivityType::Vip: return "image/activity/tab_vip.png";
        case EActivityType::Sign: return "image/activity/tab_sign.png";
        case EActivityType::LuxurySign: return "image/activity/tab_luxurySign.png";
        case EActivityType::VIPSign: return "image/activity/tab_vipSign.png";
        case EActivityType::Desire: return "image/activity/tab_desire.png";
        case EActivityType::Tili: return "image/activity/tab_tili.png";
        case EActivityType::SignAccum: return "image/activity/tab_signaccum.png";
        case EActivityType::Upgrade: return "image/activity/tab_upgrade.png";
        case EActivityType::Exchange: return "image/activity/tab_exchange.png";
        default: return "";
    }
}

engine::RefPtr<kqActivityBtn> kqActivityBtn::create(engine::Node* layoutNode, int position) {
    // Keeps the menuTg lookup below in range: with nine entries, positions 1 to 9 pass, while 0
    // and 10 give null.
    if (!layoutNode || position < 1 || position > static_cast<int>(menuTg.size())) return nullptr;
    auto btn = engine::make<kqActivityBtn>();
    btn->m_kind = menuTg[static_cast<size_t>(position - 1)];
    btn->addChild(layoutNode);
    btn->m_layerContent = layoutNode->getChildByTag(kTagContent);
    btn->m_btnFrame = kqNodeKit::child<engine::ControlButton>(btn->m_layerContent, kTagButton);
    btn->m_spriteSel = btn->m_layerContent ? btn->m_layerContent->getChildByTag(kTagSel) : nullptr;
    // Without a content node the tab is still returned, with no highlight and its size untouched.
    if (btn->m_layerContent) btn->setContentSize(btn->m_layerContent->getContentSize());
    if (engine::ControlButton* b = btn->m_btnFrame) {
        const std::string picture = tabPicture(btn->m_kind);
        ui::setButtonPic(b, picture, picture, picture);
        b->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        b->setSwallowsTouches(false);
    }
    kqNodeKit::setShown(btn->m_spriteSel, false);
    return btn;
}
