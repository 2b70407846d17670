/*
 * Builds the first-recharge window from its layout and drives it from the player's record. create
 * binds the controls and puts reward cells in the award places, but fills nothing, so refresh has
 * to run before awards or the right button show. refresh reads the gift from the shop table and
 * the state from firstBuyState. Both button handlers hide the window first; nothing here redraws
 * it after a claim.
 */
#include "game/gamelogic/activity/kqFirstRechargeWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamecore/shop/kqShopTables.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kFirstTagTouch = 1, kFirstTagPicture = 2, kFirstTagGoto = 3, kFirstTagGet = 4, kFirstTagPlace1 = 11;
// The first award is drawn a little larger than the other three.
constexpr float kFirstBigCell = 0.8f, kFirstCell = 0.7f;


}  // namespace

// Reads the state afresh from g_GameData on each call. Without game data it gives 0, the same as a
// player who still has to recharge, so the go button shows.
int kqWnd::firstBuyState() {
    return g_GameData ? kqUtil::wholeNumber<int>(kqRecord::number(kqRecord::at(*g_GameData, {"VipInfo", "VipBuyRecord"}), "FirstBuyState"))
                      : 0;
}

engine::RefPtr<kqFirstRechargeWnd> kqFirstRechargeWnd::create() {
    auto wnd = engine::make<kqFirstRechargeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqFirstRechargeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_btnTouchTest = child<engine::ControlButton>(root, kFirstTagTouch);
    m_sprite = child<engine::Sprite>(root, kFirstTagPicture);
    // The picture is the parent of the cells and both buttons, so the window can't be built
    // without it; a missing mask texture is tolerated.
    if (!m_sprite) return false;
    if (engine::RefPtr<engine::Texture> mask = createTexture(kMask)) m_sprite->setMaskTexture(mask.get());
    for (int i = 0; i < kCellCount; ++i) {
        // Each place only lends its position and is then removed, with the cell taking its spot
        // under the picture: i = 3 looks up tag 14. A missing place leaves the cell at its default
        // position.
        engine::Node* place = m_sprite->getChildByTag(kFirstTagPlace1 + i);
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile("tb_rewardItem");
        auto cell = kqRewardSingleItem::create(node ? node.get() : nullptr);
        if (!cell) continue;
        if (place) {
            cell->setPosition(place->getPosition());
            place->removeFromParent();
        }
        cell->setScale(i == 0 ? kFirstBigCell : kFirstCell);
        m_sprite->addChild(cell.get());
        m_items.push_back(cell);
    }
    m_btnGoto = child<engine::ControlButton>(m_sprite, kFirstTagGoto);
    m_btnGet = child<engine::ControlButton>(m_sprite, kFirstTagGet);
    bindTouchTest(m_btnTouchTest, m_sprite, nullptr);
    onClick(m_btnGoto, [this] {
        // Keeps the window referenced until the handler returns, in case hide() lets go of the
        // last other reference while members are still in use.
        engine::RefPtr<kqFirstRechargeWnd> hold(this);
        onGoto();
    });
    onClick(m_btnGet, [this] {
        engine::RefPtr<kqFirstRechargeWnd> hold(this);
        onGet();
    });
    useBackground();
    return true;
}

void kqFirstRechargeWnd::refresh() {
    const Json* cfg = kqTables::find<kqVipShopCfg>() ? kqTables::json<kqVipShopCfg>() : nullptr;
    const Json& gift = cfg ? kqRecord::at(*cfg, "firstBuyAward") : kqRecord::none();
    if (gift.is_array())
        for (size_t i = 0; i < gift.size() && i < m_items.size(); ++i) {
            const Json& e = gift[i];
            // An entry needs three leading numbers, two whole ones and a count; a malformed one is
            // skipped and its cell keeps what it showed. Entries beyond the cells are ignored, so
            // of five awards the first four show.
            if (!e.is_array() || e.size() < 3 || !e[0].is_number() || !e[1].is_number() || !e[2].is_number()) continue;
            m_items[i]->refresh(kqRecord::whole(e[0]), kqRecord::whole(e[1]), e[2].get<double>());
        }
    const int state = kqWnd::firstBuyState();
    // At most one button shows: state 0 gives go, 1 gives claim, and a state such as 2 hides both.
    kqNodeKit::setShown(m_btnGoto, state == 0);
    kqNodeKit::setShown(m_btnGet, state == 1);
}

void kqFirstRechargeWnd::onGoto() {
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::showVipRecharge(stack); });
}

void kqFirstRechargeWnd::onGet() {
    hide();
    Json heroes = Json::array();
    const rvHeroRecord* hero = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(kGiftHero) : nullptr;
    // A hero record without a startNum counts as one star. With no record the list stays empty,
    // and that empty list is still handed on.
    if (hero) heroes.push_back({{"TemplateId", kGiftHero}, {"Star", hero->startNum.value_or(1)}, {"IsFrag", false}});
    // The heroes are handed over before the claim is sent, so they are already held when its
    // answer arrives.
    if (g_Self && g_Self->kGiftHandler) g_Self->kGiftHandler->holdAwardHeroes(std::move(heroes));
    kqNetMsgGift::FirstConsumeGift_Req();
}
