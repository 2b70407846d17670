/*
 * Fills a two-column table of battle damage, one column per side. Creation binds the layout's
 * nodes once; refresh then copies the running battle's figures into plain rows, and show paints
 * one column from them. As the rows hold copies, painting needs no hero. Bars on both sides share
 * one scale, so refresh reads both columns before it paints either.
 */
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace {
constexpr int kStatPanelTag = 1, kStatCloseTag = 31;
// These tags are looked up inside one row node, so they may reuse numbers that mean something else
// on the panel.
constexpr int kStatIconTag = 1, kStatNameTag = 2, kBarTag = 3, kStatDamageTag = 4, kStarTag = 5;

using kqNodeKit::child;
}  // namespace

engine::RefPtr<kqDamageStatWnd> kqDamageStatWnd::create() {
    auto wnd = engine::make<kqDamageStatWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails unless the panel, all ten row nodes and the close button are found, which lets show use
// the row nodes without null checks. The layout is attached last, so a failed init adds nothing to
// the window.
bool kqDamageStatWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kStatPanelTag);
    if (!panel) return false;
    for (size_t column = 0; column < 2; ++column) {
        engine::Node* list = panel->getChildByTag(static_cast<int>(column) + 1);
        for (size_t k = 0; k < kRowCount; ++k) {
            m_nodeRows[column][k] = list ? list->getChildByTag(static_cast<int>(k) + 1) : nullptr;
            if (!m_nodeRows[column][k]) return false;
        }
    }
    auto* close = child<engine::ControlButton>(panel, kStatCloseTag);
    if (!close) return false;
    close->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                      [this](engine::Control*, engine::ControlEvent) { hide(); });
    addChild(layout.root.get());
    return true;
}

void kqDamageStatWnd::refresh() {
    double most = 0;
    const int sides[] = {ForceType::Left, ForceType::Right};
    for (size_t column = 0; column < 2; ++column) {
        m_rows[column].clear();
        for (kqHero* each : kqCombatCalls::heros(sides[column])) {
            // Heroes past the fifth get no row, and their damage does not count towards the
            // longest bar either.
            if (m_rows[column].size() >= kRowCount) break;
            const kqFighter* hero = fighterOf(each);
            Row row;
            row.name = hero->getHeroName();
            // A hero without a record gets an empty path, for which show leaves the sprite's
            // texture alone.
            row.icon = hero->getHeroRecord() ? hero->getHeroRecord()->getIconPath() : std::string();
            row.damage = hero->getDamageStat();
            row.quality = hero->getQuality();
            row.star = hero->getStar();
            most = std::max(most, row.damage);
            m_rows[column].push_back(std::move(row));
        }
    }
    for (size_t column = 0; column < 2; ++column) show(column, most);
}

void kqDamageStatWnd::show(size_t column, double most) {
    for (size_t k = 0; k < kRowCount; ++k) {
        engine::Node* node = m_nodeRows[column][k];
        const bool used = k < m_rows[column].size();
        node->setVisible(used);
        if (!used) continue;
        const Row& row = m_rows[column][k];
        if (auto* icon = child<engine::Sprite>(node, kStatIconTag)) {
            // A hero's picture (and the default head) is larger than the row: it stands in the
            // head's place, as tall as the row, clear of the name beside it and of the rows above
            // and below.
            if (!row.icon.empty()) icon->setTexture(row.icon);
            const engine::Size picture = icon->getContentSize();
            const float side = node->getContentSize().height;
            // The smaller ratio keeps the whole picture inside a square of the row's height: 120
            // by 100 in a row 60 high gives min(0.5, 0.6) = 0.5, so 60 by 50. An empty picture
            // would divide by zero.
            if (picture.width > 0 && picture.height > 0) icon->setScale(std::min(side / picture.width, side / picture.height));
        }
        if (auto* name = child<engine::Label>(node, kStatNameTag)) name->setString(row.name);
        // With a top damage of 1200, a hero who dealt 300 gets 25. When nobody dealt damage the
        // bars stay empty instead of dividing zero by zero.
        if (auto* bar = child<engine::ProgressTimer>(node, kBarTag))
            bar->setPercentage(most > 0 ? static_cast<float>(row.damage / most * 100) : 0);
        if (auto* damage = child<engine::Label>(node, kStatDamageTag))
            damage->setString(std::to_string(static_cast<long long>(std::llround(row.damage))));
        if (auto* star = child<engine::Label>(node, kStarTag)) star->setString(std::to_string(row.star) + "★");
    }
}
