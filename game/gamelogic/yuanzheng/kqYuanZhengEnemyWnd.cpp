/*
 * Draws an expedition rival: a hero card class, and the window that holds five such cards and four
 * award cells. Both look up their parts by layout tag once, in init, and keep plain pointers that
 * are tested for null before use. A refresh copies the rival's answer, hides what the previous
 * rival left, then fills cards, awards, gate name and the fight power still left. The enter button
 * passes that stored copy on to the lineup screen, so it does nothing until a refresh has accepted
 * a rival.
 */
#include "game/gamelogic/yuanzheng/kqYuanZhengEnemyWnd.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kLhTagFrame = 1, kLhTagHead = 2, kLhTagLevel = 3, kLhTagStars = 4, kLhTagHp = 5, kLhTagMp = 6, kLhTagDead = 7;
// The catcher is looked up under the layout root, the other parts under the panel.
constexpr int kEnTagPanel = 1, kEnTagCatcher = 2, kEnTagName = 3, kEnTagLevel = 4, kEnTagHeadFrame = 5, kEnTagHead = 6,
              kEnTagTitle = 7, kEnTagCount = 8, kEnTagFight = 9, kEnTagEnter = 10, kEnTagClose = 11;
// First tags of two runs: cards use 21 to 25 and award slots 31 to 34, so position p has the tag
// first + p - 1.
constexpr int kEnTagCardFirst = 21, kEnTagAwardFirst = 31;
constexpr int kEnStrTitleSuffix = 400655, kEnStrFirstGate = 600475;
constexpr float kEnCardScale = 0.9f, kEnAwardScale = 0.8f, kEnDigitScale = 0.5f;
constexpr const char* kEnAwardLayout = "tb_rewardItem";

// The floor's awards, [type, id, count] each, of the expedition table.
const Json* levelAwards(int floor) {
    // Floors count from 1 and the list from 0, so floor 3 reads entry 2. A missing table, a floor
    // outside the list or an entry without an award array gives null, which the window shows as no
    // awards. The result points at the array itself, not at a copy.
    const Json* table = kqTables::json<kqYuanZhengCfg>();
    if (!table) return nullptr;
    const Json& list = kqRecord::at(*table, "levelList");
    if (!list.is_array() || floor < 1 || floor > static_cast<int>(list.size())) return nullptr;
    const Json& awards = kqRecord::at(list[static_cast<size_t>(floor - 1)], "levelAwawd");
    return awards.is_array() ? &awards : nullptr;
}

}  // namespace

// ---- kqYuanZhengLevelHero ---------------------------------------------------------------------

engine::RefPtr<kqYuanZhengLevelHero> kqYuanZhengLevelHero::create() {
    auto card = engine::make<kqYuanZhengLevelHero>();
    if (!card->init()) return nullptr;
    return card;
}

// Fails only when the layout does not load. The card starts hidden, and refreshDetail is what
// makes it visible.
bool kqYuanZhengLevelHero::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "", true, true);
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* root = layout.root.get();
    m_frame = child<engine::Sprite>(root, kLhTagFrame);
    m_head = child<engine::Sprite>(root, kLhTagHead);
    if (m_head && MASK_NOMRML_TEX) m_head->setMaskTexture(MASK_NOMRML_TEX);
    m_lbLevel = child<engine::Label>(root, kLhTagLevel);
    m_stars = root->getChildByTag(kLhTagStars);
    // The middle star's x is read here, before any refresh, and serves as the fixed centre for
    // every later star count.
    if (m_stars)
        if (engine::Node* third = m_stars->getChildByTag(3)) m_starCentre = third->getPosition().x;
    m_hpBar = child<engine::ProgressTimer>(root, kLhTagHp);
    m_mpBar = child<engine::ProgressTimer>(root, kLhTagMp);
    m_dead = root->getChildByTag(kLhTagDead);
    // The card takes over the root's size because the window reads it to centre the card in its
    // slot.
    setContentSize(root->getContentSize());
    addChild(root);
    setVisible(false);
    return true;
}

void kqYuanZhengLevelHero::refreshEnemy(const Json* state, const Json& hero) {
    if (state)
        refreshDetail(kqRecord::intNumber(*state, "HeroTemplateId"), kqRecord::number(*state, "CurHp"),
                      kqRecord::number(*state, "CurMp"));
    else
        refreshDetail(kqRecord::intNumber(hero, "TemplateId"), 100, 100);
    // Level and stars come from the hero in both cases, since the state is read only for template
    // id, HP and MP.
    setText(m_lbLevel, std::to_string(kqRecord::intNumber(hero, "Level")));
    if (!m_stars) return;
    RefreshHeroStar(m_stars, kqRecord::intNumber(hero, "Star"));
    // Collects just the stars that are still visible after RefreshHeroStar, so a three-star hero
    // has three nodes centred and not five.
    std::vector<engine::Node*> shown;
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
    kqUIEffect::centerStar(shown, m_starCentre);
}

// Hides the card first and shows it as the last step, so an id of 0 or less, a missing table or an
// unknown template leaves it hidden instead of showing the previous hero.
void kqYuanZhengLevelHero::refreshDetail(int templateId, double hp, double mp) {
    setVisible(false);
    const rvHeroRecord* record =
        templateId > 0 && kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
    if (!record) return;
    // The dead mark goes by the raw HP, while the bars get clamped values: 100 fills a bar to 99,
    // and -5 gives 0 plus the dead mark.
    setShown(m_dead, hp <= 0);
    if (m_hpBar) m_hpBar->setPercentage(static_cast<float>(std::clamp(hp, 0.0, kBarCap)));
    if (m_mpBar) m_mpBar->setPercentage(static_cast<float>(std::clamp(mp, 0.0, kBarCap)));
    // A record without a quality gets the frame of quality 1.
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(record->quality ? static_cast<int>(*record->quality) : 1));
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    setVisible(true);
}

// ---- kqYuanZhengEnemyWnd ----------------------------------------------------------------------

engine::RefPtr<kqYuanZhengEnemyWnd> kqYuanZhengEnemyWnd::create() {
    auto wnd = engine::make<kqYuanZhengEnemyWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only a missing root or panel makes this fail. A missing slot merely leaves its position empty,
// and the other positions keep their numbers.
bool kqYuanZhengEnemyWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kEnTagPanel);
    if (!panel) return false;
    m_lbName = child<engine::Label>(panel, kEnTagName);
    m_lbLevel = child<engine::Label>(panel, kEnTagLevel);
    m_headFrame = child<engine::Sprite>(panel, kEnTagHeadFrame);
    m_head = child<engine::Sprite>(panel, kEnTagHead);
    m_lbTitle = child<engine::Label>(panel, kEnTagTitle);
    m_lbCount = child<engine::Label>(panel, kEnTagCount);
    // The number is drawn by the node that replace returns, so the tagged layout node must not be
    // used for it afterwards.
    m_lbFight = kqRankDigits::replace(panel->getChildByTag(kEnTagFight), kEnDigitScale);
    m_btnEnter = child<engine::ControlButton>(panel, kEnTagEnter);
    m_btnClose = child<engine::ControlButton>(panel, kEnTagClose);
    for (int p = 1; p <= kCards; ++p) {
        engine::Node* slot = panel->getChildByTag(kEnTagCardFirst + p - 1);
        if (!slot) continue;
        engine::RefPtr<kqYuanZhengLevelHero> card = kqYuanZhengLevelHero::create();
        if (!card) continue;
        card->setScale(kEnCardScale);
        const engine::Size size = card->getContentSize();
        // Shifts the card by half its scaled size to centre it on the slot's origin: a card 100
        // wide at 0.9 goes to x = -45.
        card->setPosition({-size.width * kEnCardScale / 2, -size.height * kEnCardScale / 2});
        slot->addChild(card.get());
        m_cards[static_cast<size_t>(p - 1)] = card;
    }
    for (int k = 1; k <= kAwardCells; ++k) {
        engine::Node* slot = panel->getChildByTag(kEnTagAwardFirst + k - 1);
        m_awardSlots[static_cast<size_t>(k - 1)] = slot;
        if (!slot) continue;
        // The layout is loaded anew for each cell, as every cell is built over a root of its own.
        LayoutLoadResult cellLayout = LayoutLoader(kEnAwardLayout, engine::LayoutReader::create().get(), true, "", true, true);
        if (!cellLayout) continue;
        engine::RefPtr<kqRewardSingleItem> cell = kqRewardSingleItem::create(cellLayout.root.get());
        if (!cell) continue;
        cell->setScale(kEnAwardScale);
        const engine::Size size = cell->getContentSize();
        cell->setPosition({-size.width * kEnAwardScale / 2, -size.height * kEnAwardScale / 2});
        slot->addChild(cell.get());
        // It is the slot that is hidden and shown, not the cell, so anything else the layout puts
        // in the slot goes with it.
        slot->setVisible(false);
        m_awards[static_cast<size_t>(k - 1)] = cell;
    }
    onClick(m_btnEnter, [this] { onEnterButton(); });
    onClick(m_btnClose, [this] {
        // Hiding may drop the last other reference to the window; this one keeps it alive until
        // the handler has ended.
        engine::RefPtr<kqYuanZhengEnemyWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kEnTagCatcher), panel, m_btnClose);
    useBackground(false, false);
    return true;
}

// The answer is checked before anything changes, so a malformed one leaves the previous rival and
// its display as they were.
void kqYuanZhengEnemyWnd::refresh(const Json& rival, int gate) {
    const Json& player = kqRecord::at(rival, "PlayerInfo");
    const Json& stateList = kqRecord::at(rival, "PlayerHeroStateListInfo");
    if (!rival.is_object() || !player.is_object() || !stateList.is_object()) return;
    m_rival = rival;
    const Json& base = kqRecord::at(player, "ArenaBaseInfo");
    const Json& name = kqRecord::at(base, "RoleName");
    setText(m_lbName, name.is_string() ? name.get<std::string>() : std::string());
    setText(m_lbLevel, std::to_string(kqRecord::intNumber(base, "Level")));
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(base, "HeadIconId"), m_headFrame, m_head);

    // Without this, a rival with three heroes would still show cards four and five of the one
    // before.
    for (auto& card : m_cards)
        if (card) card->setVisible(false);
    for (engine::Node* slot : m_awardSlots) setShown(slot, false);
    m_loseFight = 0;
    const Json& heroes = kqRecord::at(player, {"FormationHeroInfo", "HeroList"});
    const Json& states = kqRecord::at(stateList, "HeroStateList");
    // With carried states, their order decides the card positions and each is matched to its hero
    // by template id. A state without a matching hero leaves its card hidden.
    if (states.is_array() && !states.empty()) {
        for (size_t p = 0; p < states.size() && p < static_cast<size_t>(kCards); ++p) {
            const Json& state = states[p];
            kqRecord::forEach(heroes, [&](const Json& hero) {
                if (kqRecord::intNumber(hero, "TemplateId") != kqRecord::intNumber(state, "HeroTemplateId")) return;
                if (m_cards[p]) m_cards[p]->refreshEnemy(&state, hero);
                // Only dead heroes reduce the fight power; one with 1 percent HP left still counts
                // in full.
                if (kqRecord::number(state, "CurHp") <= 0) m_loseFight += kqRecord::number(hero, "FightValue");
            });
        }
    } else if (heroes.is_array()) {
        // Without carried states the heroes stand in list order at full HP and MP, and nothing is
        // subtracted.
        for (size_t p = 0; p < heroes.size() && p < static_cast<size_t>(kCards); ++p)
            if (m_cards[p]) m_cards[p]->refreshEnemy(nullptr, heroes[p]);
    }

    const kqYuanZhengHandler* h = g_Self ? g_Self->kYuanZhengHandler.get() : nullptr;
    if (const Json* awards = levelAwards(h ? h->curLevel() : 1)) {
        for (size_t k = 0; k < awards->size() && k < static_cast<size_t>(kAwardCells); ++k) {
            const Json& award = (*awards)[k];
            // A malformed award is skipped and its slot stays hidden; later awards do not move up
            // to fill the gap.
            if (!award.is_array() || award.size() < 3 || !m_awards[k]) continue;
            m_awards[k]->refresh(kqRecord::whole(award[0]), kqRecord::whole(award[1]),
                                 award[2].is_number() ? std::optional<double>(award[2].get<double>()) : std::nullopt);
            setShown(m_awardSlots[k], true);
        }
    }

    // Gate names are consecutive strings, so gate 3 reads 600475 + 3 - 1 = 600477, followed by the
    // common suffix.
    if (gate >= 1 && gate <= 8) setText(m_lbTitle, getStringTable(kEnStrFirstGate + gate - 1) + getStringTable(kEnStrTitleSuffix));
    else echo("kqYuanZhengEnemyWnd: gate " + std::to_string(gate) + " is outside 1 to 8; no gate name");
    setText(m_lbCount, "( " + std::to_string(gate) + "/8 )");
    // Total power less that of the dead: 10000 with one dead hero of 2500 shows 7500.
    kqRankDigits::show(m_lbFight, kqUtil::wholeNumber<long long>(kqRecord::number(base, "FightValue") - m_loseFight));
}

void kqYuanZhengEnemyWnd::onEnterButton() {
    if (!m_rival) return;
    // Copied, with a reference held, before hiding, because the window may be released by then and
    // the lineup screen still needs the rival.
    const Json rival = *m_rival;
    engine::RefPtr<kqYuanZhengEnemyWnd> hold(this);
    hide();
    kqScreens::show(kqShowEmbattleYuanzheng{rival});
}
