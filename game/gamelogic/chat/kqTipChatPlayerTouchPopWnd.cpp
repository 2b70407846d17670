/*
 * Builds the popup from its layout, then fills it from a profile record and places its panel by
 * the touched point. init must succeed first, since it finds the nodes and saves the panel size
 * that refreshPos calculates with. refresh keeps the record, and onAddfriendTouch later reads the
 * other player's level and id from it.
 */
#include "game/gamelogic/chat/kqTipChatPlayerTouchPopWnd.hpp"

#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqNetMsgFriend.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The first two texts stand around OPEN_FRIENDS_LEVEL when one's own level is too low; the third
// is the whole message when the other player's is.
constexpr int kStrPopupLevelBefore = 400193, kStrPopupLevelAfter = 500010, kStrPopupTheirLevel = 400194;
constexpr const char* kPopupDigitsFont = "font/rank_num.png";
constexpr int kPopupDigitWidth = 31, kPopupDigitHeight = 47;
constexpr float kPopupDigitScale = 0.5f;

// Rounds to a whole number first, as std::to_string of a double would write 12 as "12.000000".
std::string popupNumber(const Json& record, const char* key) {
    return std::to_string(std::llround(kqRecord::number(record, key)));
}

// Gives 0 while there is no game data, so a profile with any other id then counts as somebody
// else's.
long long popupOwnId() {
    return g_GameData ? kqUtil::wholeNumber<long long>(kqRecord::number(kqRecord::at(*g_GameData, "BaseInfo"), "PlayerId"))
                      : 0;
}

}  // namespace

engine::RefPtr<kqTipChatPlayerTouchPopWnd> kqTipChatPlayerTouchPopWnd::create() {
    auto wnd = engine::make<kqTipChatPlayerTouchPopWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTipChatPlayerTouchPopWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_layer = root->getChildByTag(kTagPanel);
    if (!m_layer) return false;
    m_contentSizeWidth = m_layer->getContentSize().width;
    m_contentSizeHeight = m_layer->getContentSize().height;
    m_frame = child<engine::Sprite>(m_layer, kTagFrame);
    m_head = child<engine::Sprite>(m_layer, kTagHead);
    m_lbName = child<engine::Label>(m_layer, kTagName);
    m_lbLevel = child<engine::Label>(m_layer, kTagLevel);
    for (engine::Label* label : {m_lbName, m_lbLevel}) ui::setTTFStroke(label);
    // The digits take the anchor, place and drawing order of the layout's label, which is hidden
    // only once they exist.
    if (auto* placeholder = child<engine::Label>(m_layer, kTagVip)) {
        m_vip = engine::LabelAtlas::create("0", kPopupDigitsFont, kPopupDigitWidth, kPopupDigitHeight, '+');
        if (m_vip) {
            m_vip->setAnchorPoint(placeholder->getAnchorPoint());
            m_vip->setPosition(placeholder->getPosition());
            m_vip->setScale(kPopupDigitScale);
            m_layer->addChild(m_vip.get(), placeholder->getLocalZOrder());
            placeholder->setVisible(false);
        }
    }
    m_btnAddfriend = child<engine::ControlButton>(m_layer, kTagAddFriend);
    onClick(m_btnAddfriend, [this] { onAddfriendTouch(); });
    // The panel is the touch-test area once placed; the popup leaves the city undarkened.
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), m_layer, nullptr);
    return true;
}

void kqTipChatPlayerTouchPopWnd::refresh(const Json& info) {
    // Anything but an object becomes an empty one, so the reads here and in onAddfriendTouch have
    // an object to look in.
    m_playerInfo = info.is_object() ? info : Json::object();
    setShown(m_btnAddfriend, kqUtil::wholeNumber<long long>(kqRecord::number(m_playerInfo, "PlayerId")) != popupOwnId());
    const Json& name = kqRecord::at(m_playerInfo, "RoleName");
    setText(m_lbName, name.is_string() ? name.get<std::string>() : "");
    setText(m_lbLevel, "LV." + popupNumber(m_playerInfo, "Level"));
    if (m_vip) m_vip->setString(popupNumber(m_playerInfo, "VipLevel"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(m_playerInfo, "HeadIconId"), m_frame, m_head);
}

// The panel's left edge goes to the touched x and its bottom or top edge to the touched y. With a
// parent 640 high and a panel 200 high, a touch at y 300 leaves 140 above and 100 below, so the
// bottom is at 300; a touch at y 400 leaves 40 and 200, so the bottom is at 200.
void kqTipChatPlayerTouchPopWnd::refreshPos(engine::Vec2 point) {
    if (!m_layer || !m_layer->getParent()) return;
    engine::Node* parent = m_layer->getParent();
    const engine::Vec2 at = parent->convertToNodeSpace(point);
    const engine::Vec2 anchor = m_layer->getAnchorPoint();
    const float w = m_contentSizeWidth, h = m_contentSizeHeight;
    const float roomAbove = parent->getContentSize().height - (at.y + h);
    const float roomBelow = at.y - h;
    const float bottom = roomAbove >= roomBelow ? at.y : at.y - h;
    // setPosition places the anchor, not the corner, so the anchor's share of the size is added:
    // an anchor of 0.5 on a width of 300 adds 150.
    m_layer->setPosition({at.x + anchor.x * w, bottom + anchor.y * h});
}

void kqTipChatPlayerTouchPopWnd::onAddfriendTouch() {
    if (!g_Self) return;
    // One's own level is tested before the other player's, so only one bubble comes when both are
    // too low. Either refusal leaves the popup open.
    if (g_Self->getLevel() < OPEN_FRIENDS_LEVEL) {
        if (g_Bubble)
            g_Bubble->bubbleInfo(getStringTable(kStrPopupLevelBefore) + std::to_string(OPEN_FRIENDS_LEVEL) +
                                 getStringTable(kStrPopupLevelAfter));
        return;
    }
    if (kqRecord::number(m_playerInfo, "Level") < OPEN_FRIENDS_LEVEL) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrPopupTheirLevel));
        return;
    }
    // The popup closes as soon as the request is handed over, without waiting for an answer.
    kqNetMsgFriend::FriendsApply_Req(kqUtil::wholeNumber<long long>(kqRecord::number(m_playerInfo, "PlayerId")));
    hide();
}
