/*
 * Builds and shows one of two boss rankings, by damage or by clears, in a single popup.
 * showLegionBossRankWnd opens the window and passes the kind and the answer to refresh, which
 * switches layer and title, throws away the old rows and makes a new scrolling list. The two row
 * classes share a base type, so after creation the window refreshes and stores them alike. The
 * list helper, the scroll view and the rows belong together: dropRows takes them down as a group,
 * both before a rebuild and when the window is destroyed.
 */
#include "game/gamelogic/legion/kqLegionBossRankWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrBossDamageRank = 400622, kStrBossClearRank = 400623;

// A null label is skipped, so a row without its digits can still fill in the rest.
void bossRankDigits(engine::LabelAtlas* digits, const Json& value) {
    if (digits) digits->setString(looks::text(value));
}

}  // namespace

// ---- the rows --------------------------------------------------------------------------------------

engine::RefPtr<kqLegionbossHitRankItem> kqLegionbossHitRankItem::create(engine::Node* node) {
    // No node means no row; the window's refresh skips the null and goes on with the next entry.
    if (!node) return nullptr;
    auto item = engine::make<kqLegionbossHitRankItem>();
    item->bind(node);
    item->m_frame = child<engine::Sprite>(node, kTagFrame);
    item->m_head = child<engine::Sprite>(node, kTagHead);
    item->m_name = child<engine::Label>(node, kTagName);
    item->m_level = child<engine::Label>(node, kTagLevel);
    item->m_vip = looks::digitsInPlace(child<engine::Label>(node, kTagVip), kVipScale);
    item->m_damage = looks::digitsInPlace(child<engine::Label>(node, kTagDamage), kDamageScale);
    return item;
}

void kqLegionbossHitRankItem::refresh(const Json& entry) {
    // Rank and HpValue sit on the entry itself, the player's own fields one level down in
    // PlayerInfo.
    const Json& player = kqRecord::at(entry, "PlayerInfo");
    showRank(kqRecord::at(entry, "Rank"));
    bossRankDigits(m_damage, kqRecord::at(entry, "HpValue"));
    setText(m_level, looks::text(kqRecord::at(player, "Level")));
    setText(m_name, looks::text(kqRecord::at(player, "RoleName")));
    bossRankDigits(m_vip, kqRecord::at(player, "VipLevel"));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(player, "HeadIconId"), m_frame, m_head);
}

engine::RefPtr<kqLegionbossClearRankItem> kqLegionbossClearRankItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegionbossClearRankItem>();
    item->bind(node);
    item->m_emblem = child<engine::Sprite>(node, kTagEmblem);
    item->m_name = child<engine::Label>(node, kTagName);
    item->m_time = child<engine::Label>(node, kTagTime);
    return item;
}

void kqLegionbossClearRankItem::refresh(const Json& entry) {
    if (!entry.is_object()) return;
    looks::setEmblem(m_emblem, kqRecord::at(entry, "LegionIconId"));
    showRank(kqRecord::at(entry, "Rank"));
    setText(m_name, looks::text(kqRecord::at(entry, "LegionName")));
    // The date and the clock from the one count: a date of the device's zone would not go with
    // the clock of the bare count beside it.
    setText(m_time, kqLegionHelper::dateAndClock(kqRecord::number(entry, "PassTm", 0)));
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqLegionBossRank> kqLegionBossRank::create() {
    auto wnd = engine::make<kqLegionBossRank>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBossRank::init() {
    // loadPopup is also given m_reader and m_btnClose to fill. Without a panel creation fails,
    // while a missing layer is tolerated until refresh.
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kTagTitle);
    m_damageLayer = panel->getChildByTag(kTagDamageLayer);
    m_clearLayer = panel->getChildByTag(kTagClearLayer);
    return true;
}

// The helper lets go of its cells first, then the row nodes are detached, the rows released and
// the view removed.
void kqLegionBossRank::dropRows() {
    if (m_list) m_list->clear();
    for (const auto& row : m_rows)
        if (row->node()) row->node()->removeFromParentAndCleanup(true);
    m_rows.clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    // m_listView is a plain pointer, so it is cleared once the view is removed; the next call then
    // skips it.
    m_listView = nullptr;
}

void kqLegionBossRank::doDestroy() { dropRows(); }

// Any kind other than E_Damage is treated as the clear ranking, for the layer, the title, the
// answer's field and the row type alike.
void kqLegionBossRank::refresh(int kind, const Json& answer) {
    const bool damage = kind == ELegionBossRank::E_Damage;
    m_kind = kind;
    setShown(m_damageLayer, damage);
    setShown(m_clearLayer, !damage);
    setText(m_title, getStringTable(damage ? kStrBossDamageRank : kStrBossClearRank));
    const Json& list = kqRecord::at(answer, damage ? "LegionBossHurtRankList" : "LegionBossPassRankList");
    // A missing or malformed list counts as zero rows, which gives an empty view and no error.
    const size_t count = list.is_array() ? list.size() : 0;

    // Old rows go before the layer is checked, so rows of the other kind cannot linger when this
    // kind's layer is missing.
    dropRows();
    engine::Node* layer = damage ? m_damageLayer : m_clearLayer;
    if (!layer) return;
    const engine::Size area = layer->getContentSize();
    m_list = kqTableViewHelper::create();
    // The content is as tall as all entries together: 12 entries make 12 * 110 = 1320, scrolled
    // within the layer's own size.
    m_listView = m_list->createTableView({area.width, kRowHeight * static_cast<float>(count)}, area, 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    layer->addChild(m_listView);
    if (!m_list->loadLayoutFile(damage ? kqLegionbossHitRankItem::kLayout : kqLegionbossClearRankItem::kLayout)) return;
    for (size_t k = 0; k < count; ++k) {
        // Each row needs a node of its own, read anew from the layout loaded above.
        const engine::RefPtr<engine::Node> node = m_list->readLayoutNode();
        engine::RefPtr<kqLegionBattleRankItem> row;
        if (damage) row = kqLegionbossHitRankItem::create(node.get());
        else row = kqLegionbossClearRankItem::create(node.get());
        // An entry whose row cannot be made is left out, so rowCount can be lower than the number
        // of entries and row(k) is then not entry k.
        if (!row) continue;
        row->refresh(list[k]);
        m_list->addCell(row->node());
        m_rows.push_back(row);
    }
    m_list->refreshTabelView();
    // The list takes the close button's touch priority so that both are handled at the same level
    // in this window.
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

namespace kqWnd {

void registerLegionBossRankWnds(kqWndTable& table) {
    table.add({{LegionBossRank, "kqLegionBossRank", kqMadeBy<kqLegionBossRank>, {.heavy = 51}}});
}

void showLegionBossRankWnd(kqWndStack& stack, int kind, const Json& answer) {
    // The stack's owner is held while windows open, and the new window is held in turn while it is
    // filled.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    kqBaseWnd* boss = stack.getWnd(LegionBoss);
    auto* wnd = stack.openWnd<kqLegionBossRank>(LegionBossRank);
    if (!wnd) return;
    engine::RefPtr<kqLegionBossRank> keep(wnd);
    keep->refresh(kind, answer);
    // The boss window asked: it steps back while the ranking shows and returns as it closes.
    if (boss && boss != keep.get() && boss->isShow()) {
        boss->setVisibleWithBackGround(false);
        keep->setPrevWnd(boss);
    }
}

}  // namespace kqWnd
