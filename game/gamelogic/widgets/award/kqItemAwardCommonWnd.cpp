/*
 * Builds the award-box popup from its layout, fills its cells from a list of server records, and
 * turns a press of the claim button into a request. refresh stores the kind, list and info record;
 * onGetAward reads them later to pick one of three senders, so a claim acts on the last box shown.
 * The expedition sender ignores the info record and asks the expedition handler for its numbers,
 * while the other two build their request from that record. refresh must therefore run with a list
 * before a claim can do anything.
 */
#include "game/gamelogic/widgets/award/kqItemAwardCommonWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "protocol/MsgIds.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr const char* kItemAwardLayoutName = "commonitemaward";
// Tags are looked up among the children of one parent, so equal numbers do not clash: the content
// node and the plate's label both use 1, but the label is sought under the plate.
constexpr int kItemAwardTouchTag = 0, kItemAwardContentTag = 1, kGetTag = 7, kPlateTag = 8, kPlateLabelTag = 1,
              kItemAwardHintTag = 5, kItemAwardCloseTag = 31;
constexpr engine::Size kItemAwardCellSize{140, 110};
}  // namespace

engine::RefPtr<kqItemAwardCommonWnd> kqItemAwardCommonWnd::create() {
    auto wnd = engine::make<kqItemAwardCommonWnd>();
    wnd->initBase();
    // On failure the half-built window is released as wnd goes out of scope, so callers get a
    // finished window or null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqItemAwardCommonWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kItemAwardLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_nodeContent = layout.root->getChildByTag(kItemAwardContentTag);
    // The content node and the cells are required. The buttons and labels may be absent, which is
    // why each use of them tests the pointer first.
    if (!m_nodeContent) return false;
    m_btnGet = dynamic_cast<engine::ControlButton*>(m_nodeContent->getChildByTag(kGetTag));
    m_btnClose = dynamic_cast<engine::ControlButton*>(m_nodeContent->getChildByTag(kItemAwardCloseTag));
    if (engine::Node* plate = m_nodeContent->getChildByTag(kPlateTag))
        m_lbBoxName = dynamic_cast<engine::Label*>(plate->getChildByTag(kPlateLabelTag));
    m_lbHint = m_nodeContent->getChildByTag(kItemAwardHintTag);
    if (m_lbHint) m_lbHint->setVisible(false);
    if (m_lbBoxName) {
        m_lbBoxName->setString(getStringTable(400654));
        ui::setTTFStroke(m_lbBoxName);
    }
    if (!kqForceAwardItem::placeOnPlaceholders(m_nodeContent, kCellCount, kItemAwardCellSize, 1, 0, m_cells)) return false;
    // With four cells the middle of the row lies between the second and third: x values of 200 and
    // 340 give 270. It is measured once, from the layout's own positions, and refresh reuses it
    // for each centring.
    m_rowCentre = (m_cells[1]->getPosition().x + m_cells[2]->getPosition().x) / 2;

    // The buttons are children of this window, so it outlives their handlers.
    if (m_btnGet) {
        ui::setButtonStroke(m_btnGet, engine::Color3B{255, 255, 255}, 24, BTN_YELLOW_STOKE_COLOR);
        m_btnGet->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                           [this](engine::Control*, engine::ControlEvent) {
                               // Keeps the window alive until the handler returns, even if hiding
                               // it drops the last other reference.
                               engine::RefPtr<kqItemAwardCommonWnd> hold(this);
                               onGetAward();
                           });
    }
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqItemAwardCommonWnd> hold(this);
                                 hide();
                             });
    bindTouchTest(dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kItemAwardTouchTag)), m_nodeContent,
                  nullptr);
    addChild(layout.root.get());
    return true;
}

void kqItemAwardCommonWnd::refresh(int kind, const Json& list, const Json& info) {
    if (list.is_null()) {
        // Nothing to claim until a box with a list is shown again.
        m_rewardList = Json();
        echo("self.rewardList == nil");
        return;
    }
    // Kind, list and info are replaced together, so a claim cannot pair one box's kind with
    // another box's record. The info of an earlier box is overwritten even when the new one is
    // null.
    m_listType = kind;
    m_rewardList = list;
    m_dataInfo = info;
    if (m_lbBoxName) m_lbBoxName->setString(getStringTable(400654));

    // Hiding every cell first keeps a shorter list from leaving awards of the previous box on
    // show.
    for (kqForceAwardItem* cell : m_cells) cell->setVisible(false);
    size_t shown = 0;
    kqRecord::forEach(m_rewardList, [&](const Json& e) {
        // This return leaves only the lambda for one record, so the walk goes on but fills nothing
        // more: of six records, the first four are shown and two are passed over.
        if (shown >= m_cells.size()) return;
        kqForceAwardItem* cell = m_cells[shown++];
        cell->refresh(kqUtil::wholeNumber<int>(kqRecord::number(e, "AwardType")), kqUtil::wholeNumber<int>(kqRecord::number(e, "AwardId")),
                      kqRecord::number(e, "AwardCount"));
        cell->setVisible(true);
    });
    kqUIEffect::centerStar(std::vector<engine::Node*>(m_cells.begin(), m_cells.end()), m_rowCentre);
}

// Sends the claim for the stored kind. Only a null list blocks it; an empty array still counts as
// a box to claim. A kind outside the three cases sends nothing and leaves the window open.
void kqItemAwardCommonWnd::onGetAward() {
    if (m_rewardList.is_null()) return;
    engine::RefPtr<kqItemAwardCommonWnd> hold(this);
    switch (m_listType) {
        case EGiftBoxAwardType::YuanZhengGift: onGetAwardYuanzheng(); break;
        case EGiftBoxAwardType::RewardAward: onGetAwardRewardTask(); break;
        case EGiftBoxAwardType::WorldTask: onGetAwardWorldTask(); break;
        default: break;
    }
}

// Makes the handler recompute its data before reading it, so the pair is current at the time of
// the claim. Without a role or handler it gives {0, 0}, and the caller treats index 0 as nothing
// to claim.
std::pair<int, int> kqItemAwardCommonWnd::yuanZhengStep() const {
    kqYuanZhengHandler* h = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
    if (!h) return {0, 0};
    h->refreshYuanzhengData();
    return {h->curLevel(), h->curAwardIndex()};
}

void kqItemAwardCommonWnd::onGetAwardYuanzheng() {
    const auto [level, index] = yuanZhengStep();
    // This path returns before hide, so the player reads the bubble with the popup still open.
    if (index == 0) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(500237));
        return;
    }
    if (g_NetMsgHandler) {
        // body is a reference, so the fields are written into the template itself. Both are set on
        // each send, which keeps values of an earlier claim from going out again.
        Json& body = msgTemplateOf(MSG_ID::YuanZhengLevelBoxAward_Req);
        body["Level"] = level;
        body["BaseIndex"] = index;
        g_NetMsgHandler->PackMsg(body, MSG_ID::YuanZhengLevelBoxAward_Req);
        echoInfo("YuanZhengLevelBoxAward_Req");
    }
    hide();
}

void kqItemAwardCommonWnd::onGetAwardRewardTask() {
    if (!m_dataInfo.is_null() && g_NetMsgHandler) {
        // The task's type stays with the caller; only its index goes out.
        Json& body = msgTemplateOf(MSG_ID::RewardTaskAward_Req);
        body["RewardTaskIndex"] = kqRecord::at(m_dataInfo, "RewardTaskIndex");
        g_NetMsgHandler->PackMsg(body, MSG_ID::RewardTaskAward_Req);
        echoInfo("RewardTaskAward_Req");
    }
    hide();
}

// The stored record itself is the message body here, with no template to fill, so the caller must
// pass refresh an info record already in the form the request needs.
void kqItemAwardCommonWnd::onGetAwardWorldTask() {
    if (!m_dataInfo.is_null() && g_NetMsgHandler) {
        g_NetMsgHandler->PackMsg(m_dataInfo, MSG_ID::CompleteTask_Req);
        echoInfo("CompleteTask_Req");
    }
    // The popup closes without waiting for the server's answer, and also when there was no record
    // to send.
    hide();
}
