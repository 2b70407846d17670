/*
 * Shows the reward of one star box and sends the claim for it. showForceAward opens the window and
 * calls refresh, which stores the mode, force and box; a press of the claim button looks the award
 * up again by these three, so refresh has to come first. The claim's answer arrives as a game
 * event and hides the window. The listener is added in init and removed in doDestroy.
 */
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"

#include <string>

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

namespace {

constexpr int kTagAwardCatcher = 1, kTagAwardPanel = 2, kTagAwardTitle = 3, kTagAwardCells = 4, kTagClaim = 5;
constexpr int kStrAwardTitle = 400627, kStrShortBefore = 400628, kStrShortAfter = 400629;

int entryNumber(const nlohmann::ordered_json& entry, const char* key) {
    return kqUtil::wholeNumber<int>(kqRecord::number(entry, key));
}

}  // namespace

// A layout that fails to load gives nullptr. init registers its listener after that check, so a
// window dropped here leaves no callback behind.
engine::RefPtr<kqForceAwardWnd> kqForceAwardWnd::create() {
    auto wnd = engine::make<kqForceAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqForceAwardWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagAwardPanel);
    m_title = child<engine::Label>(panel, kTagAwardTitle);
    m_btnGetAward = child<engine::ControlButton>(panel, kTagClaim);
    // Without the node for the cells m_awardItems stays empty, and refresh then sets the title
    // alone.
    if (panel && panel->getChildByTag(kTagAwardCells))
        kqBalanceItem::placeOnPlaceholders(panel->getChildByTag(kTagAwardCells), 3, true, m_awardItems);
    onClick(m_btnGetAward, [this] { onGetAwardReq(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagAwardCatcher), panel, nullptr);
    useBackground(false, false);
    // The callback holds a bare pointer to the window, which is why doDestroy must unregister it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onGetAwardAck(); }, kqGameEvent::Event_ForceStarAwardObtain_Ack);
    return true;
}

// The three ids are stored before the lookup. If no entry exists for them, a later press of the
// claim button finds none either and sends nothing.
void kqForceAwardWnd::refresh(int mode, int force, int box) {
    m_levelMode = mode;
    m_forceId = force;
    m_starLevel = box;
    const nlohmann::ordered_json* entry = getForceStarAward(mode, force, box);
    if (!entry) {
        cclog("kqForceAwardWnd: no star award %d of force %d in mode %d", box, force, mode);
        return;
    }
    setText(m_title, std::to_string(entryNumber(*entry, "starcount")) + getStringTable(kStrAwardTitle));
    // The cells are hidden first because the window can be refreshed for another box. The loop
    // below stops at the shorter of the two lists: with two awards and three cells, the third cell
    // stays hidden.
    for (kqBalanceItem* cell : m_awardItems)
        if (cell) cell->setVisible(false);
    const nlohmann::ordered_json& awards = kqRecord::at(*entry, "award");
    if (!awards.is_array()) return;
    for (size_t i = 0; i < awards.size() && i < m_awardItems.size(); ++i) {
        const auto& a = awards[i];
        if (m_awardItems[i]) m_awardItems[i]->refresh(entryNumber(a, "awardType"), entryNumber(a, "awardId"), kqRecord::number(a, "awardCount"));
    }
}

// The request carries the star count the box needs, not the box number. For a box that needs 10
// stars, a force with 10 sends 10, while a force with 9 gets the toast naming 10.
void kqForceAwardWnd::onGetAwardReq() {
    const nlohmann::ordered_json* entry = getForceStarAward(m_levelMode, m_forceId, m_starLevel);
    if (!entry) return;
    const int needed = entryNumber(*entry, "starcount");
    if (kqCampaignLooks::forceStars(m_levelMode, m_forceId) >= needed) {
        kqNetMsgWarPath::ForceStarAwardObtain_Req(m_levelMode, m_forceId, needed);
        return;
    }
    showToast(getStringTable(kStrShortBefore) + std::to_string(needed) + getStringTable(kStrShortAfter));
}

void kqForceAwardWnd::onGetAwardAck() {
    // Hiding may release the last other reference to the window, so this one keeps it alive until
    // the method returns.
    engine::RefPtr<kqForceAwardWnd> hold(this);
    if (isShow()) hide();
}

void kqForceAwardWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ForceStarAwardObtain_Ack);
}

namespace kqWnd {

void registerForceAwardWnds(kqWndTable& table) {
    table.add({
        {ForceAward, "kqForceAwardWnd", kqMadeBy<kqForceAwardWnd>, {}},
    });
}

void showForceAward(kqWndStack& stack, int levelMode, int forceId, int boxNumber) {
    if (auto* wnd = stack.openWnd<kqForceAwardWnd>(ForceAward)) wnd->refresh(levelMode, forceId, boxNumber);
}

}  // namespace kqWnd
