/*
 * Builds a page around one edit box and a redeem button, and sends the typed text to the server as
 * a gift code. The create method wires the controls found by tag, refresh sets the box's hint
 * text, and a click on the button runs onGet, which reads the box at that moment. The second class
 * only looks up the labels and buttons of two panels and styles the buttons.
 */
#include "game/gamelogic/activity/kqActivityWnd_Exchange.hpp"

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;

namespace {
constexpr int kStrEnterCode = 400232, kStrCodeCaption = 600507;
constexpr const char* kInputBackground = "image/common/button_transparent.png";
}  // namespace

kqActivityWnd_Exchange::kqActivityWnd_Exchange() = default;
kqActivityWnd_Exchange::~kqActivityWnd_Exchange() = default;

void kqActivityWnd_Exchange::create(engine::Node* layer, engine::ControlButton* priorityButton) {
    if (!layer) return;
    if (engine::Label* caption = child<engine::Label>(layer, kTagCaption)) {
        ui::setTTFStroke(caption);
        caption->setString(getStringTable(kStrCodeCaption));
    }
    if (engine::Node* input = layer->getChildByTag(kTagInput)) {
        m_inputBox = kqUtil::createEditBox(input, "", kMaxCodeLength, kInputBackground);
        if (m_inputBox) {
            // Gives the box the same touch priority as the button handed in; without such a button
            // it keeps the one it was created with.
            if (priorityButton) m_inputBox->setTouchPriority(priorityButton->getTouchPriority());
            input->addChild(m_inputBox.get());
        }
    }
    m_btnGetExchange = child<engine::ControlButton>(layer, kTagGet);
    if (engine::ControlButton* b = m_btnGetExchange) {
        b->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // With swallowing off, a touch on the button also goes on to what lies behind it.
        b->setSwallowsTouches(false);
        ui::setButtonStroke(b, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    }
    kqNodeKit::onClick(m_btnGetExchange, [this] { onGet(); });
}

void kqActivityWnd_Exchange::refresh() {
    if (m_inputBox) m_inputBox->setPlaceHolder(getStringTable(kStrEnterCode));
}

// With no box the code counts as empty, so the player gets the same text as the box's hint, as a
// bubble, and no request goes out.
void kqActivityWnd_Exchange::onGet() {
    const std::string code = m_inputBox ? m_inputBox->getText() : std::string();
    if (code.empty()) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrEnterCode));
        return;
    }
    // Exactly as typed: the server alone judges the code.
    kqNetMsgGift::ActivationCode_Req(code);
}

// Tags count within their parent: 1 and 2 pick the panels in the layer, then the amount and the
// button inside each panel.
void kqActivityWnd_Share::create(engine::Node* layer, engine::ControlButton*) {
    if (!layer) return;
    m_weChat = layer->getChildByTag(1);
    m_microblog = layer->getChildByTag(2);
    m_lbMoney1 = child<engine::Label>(m_weChat, 1);
    m_lbMoney2 = child<engine::Label>(m_microblog, 1);
    m_btnShare1 = child<engine::ControlButton>(m_weChat, 2);
    m_btnShare2 = child<engine::ControlButton>(m_microblog, 2);
    for (engine::ControlButton* b : {m_btnShare1, m_btnShare2}) ui::setButtonStroke(b, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
}
