/*
 * Runs the lineup editor window: opening it for a lineup type sets m_editType, and
 * getCurFormation() then finds the lineup being edited from that type. Edits go into the lineup
 * object, whose change events come back through onFormationChanged(), which refreshes the panels
 * and may show the formation badge. onAutoFormation() uses the same route, rebuilding the lineup
 * from the sorted heroes and a learnt formation's pattern. Closing runs onCloseWnd() and then
 * onHide(), where changed defence lineups are handed to their handlers. The kqWnd functions at the
 * end open the editor and the formation tip, and also map operation names to functions that open
 * other screens.
 */
#include "game/gamelogic/battle/kqFormationWnd.hpp"

#include "game/gamecore/kqGuideHelper.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/kqUIAnimation.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "game/gamelogic/battle/kqCombatScene.hpp"
#include "game/gamelogic/battle/kqFormationBubble.hpp"
#include "game/gamelogic/battle/kqFormationHelper.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationListPanel.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationTips.hpp"
#include "game/gamelogic/battle/kqHeroListPanel.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "protocol/MsgIds.hpp"

using kqFormationKit::heroRecord;
using kqFormationKit::numberOf;
using kqNodeKit::child;
using Json = nlohmann::ordered_json;

namespace {

// The pattern of an auto formation when no formation is learnt.
constexpr std::array<int, 9> kDefaultPattern = {0, 1, 0, 1, 1, 1, 0, 1, 0};

// Every change event a lineup of the editor sends.
constexpr const char* kChangeEvents[] = {
    kqGameEvent::Event_DefaultFormation_SlotHeroChanged,   kqGameEvent::Event_ArenaShieldFormation_SlotHeroChanged,
    kqGameEvent::Event_ArenaAttackFormation_SlotHeroChanged, kqGameEvent::Event_YuanZhengFormation_SlotHeroChanged,
    kqGameEvent::Event_PataFormation_SlotHeroChanged,      kqGameEvent::Event_HeroTria_SlotHeroChanged,
    kqGameEvent::Event_World_CityDefence1FormationChanged, kqGameEvent::Event_World_CityDefence2FormationChanged,
    kqGameEvent::Event_World_CityDefence3FormationChanged, kqGameEvent::Event_World_CityFightFormation1Changed,
    kqGameEvent::Event_World_CityFightFormation2Changed,   kqGameEvent::Event_World_CityFightFormation3Changed,
    kqGameEvent::Event_LegionBattle_Formation1Changed,     kqGameEvent::Event_LegionBattle_Formation2Changed,
    kqGameEvent::Event_LegionBattle_Formation3Changed,
};

// Makes an empty-handed fallback lineup for types whose handler holds none. A type without a case
// here, such as FormationType_Embattle, gives null, which lineupOf() passes on without storing it.
std::shared_ptr<kqBaseFormation> makeLineup(int type) {
    switch (type) {
    case FormationType_WarPath: return kqDefaultFormation::create();
    case FormationType_Arena_Shield: return kqArenaShieldFormation::create();
    case FormationType_Arena_Attack: return kqArenaAttackFormation::create();
    case FormationType_Yuanzheng: return kqYuanZhengFormation::create();
    case FormationType_Pata: return kqPataFormation::create();
    case FormationType_HeroTrial: return kqHeroTrial6Formation::create();
    case FormationType_WorldCityDefence1: return kqWorldCityDefence1Formation::create();
    case FormationType_WorldCityDefence2: return kqWorldCityDefence2Formation::create();
    case FormationType_WorldCityDefence3: return kqWorldCityDefence3Formation::create();
    case FormationType_WorldCityFight1: return kqWorldCityFightFormation1::create();
    case FormationType_WorldCityFight2: return kqWorldCityFightFormation2::create();
    case FormationType_WorldCityFight3: return kqWorldCityFightFormation3::create();
    case FormationType_LegionBattleFight1: return kqLegionBattleFormation1::create();
    case FormationType_LegionBattleFight2: return kqLegionBattleFormation2::create();
    case FormationType_LegionBattleFight3: return kqLegionBattleFormation3::create();
    default: return nullptr;
    }
}

// The strongest country of the candidates: the greatest sum of fight values over the first five
// of each country; a tie keeps the earlier country, Wei first.
int strongCountry(const std::vector<Json>& candidates) {
    // Both arrays are indexed by country number 1 to 4, so index 0 stays unused. It also serves as
    // the mark for a hero without a record, who is skipped below.
    std::array<double, 5> sums{};
    std::array<int, 5> counted{};
    for (const Json& h : candidates) {
        const rvHeroRecord* r = heroRecord(kqRecord::intNumber(h, "TemplateId", 0));
        const int country = r ? numberOf(r->country) : 0;
        // Counting stops at five heroes per country in the order of the candidates, so a country
        // with many weak heroes gains nothing from the sixth on. The list must therefore come
        // sorted with the strongest first for the sum to mean the best five.
        if (country < 1 || country > 4 || counted[country] >= 5) continue;
        ++counted[country];
        sums[country] += kqRecord::number(h, "FightValue", 0.0);
    }
    // Starting from Wei gives a valid country even when there are no candidates. The comparison is
    // strict: if country 2 has 500 + 400 = 900 and country 3 has one hero of 900, country 2 is
    // kept.
    int best = ECountryType::ECountryType_Wei;
    for (int c = 1; c <= 4; ++c)
        if (sums[c] > sums[best]) best = c;
    return best;
}

// Whether a hero-trial limit lets a candidate into an auto formation.
bool takesPart(int limit, const Json& hero, int country) {
    // The country argument matters just for E_SAME_COUNTRY. A hero without a record fails the
    // country and attack-type limits, since those cases need the record, while a limit without a
    // case lets everyone in.
    const int id = kqRecord::intNumber(hero, "TemplateId", 0);
    const rvHeroRecord* r = heroRecord(id);
    const int sex = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getSex(id) : ESex::ESex_None;
    switch (limit) {
    case E_Formation_Limite::E_MAN: return sex == ESex::ESex_Male;
    case E_Formation_Limite::E_WOMAN: return sex == ESex::ESex_Female;
    case E_Formation_Limite::E_SAME_COUNTRY: return r && numberOf(r->country) == country;
    case E_Formation_Limite::E_Magic: return r && numberOf(r->attackType) == E_AttackType::E_MagicAttack;
    case E_Formation_Limite::E_Physic: return r && numberOf(r->attackType) == E_AttackType::E_PhysicAttack;
    default: return true;
    }
}

// The lineup of a type as the player object's handlers hold it; nothing before the game is
// entered.
std::shared_ptr<kqBaseFormation> handlerLineup(int type) {
    // Each case tests its handler before asking it, so a handler that does not exist yet gives
    // null and lineupOf() goes on to its other sources. The result is shared, so the caller keeps
    // the lineup alive while using it.
    if (!g_Self) return nullptr;
    const kqSelfRole& self = *g_Self;
    const kqWorldHandler* world = self.kWorldHandler.get();
    const kqLegionBattleHandler* legion = self.kLegionBattleHandler.get();
    switch (type) {
    case FormationType_WarPath: return self.kWarPathHandler ? self.kWarPathHandler->curEditFormation() : nullptr;
    case FormationType_Arena_Shield: return self.kArenaHandler ? self.kArenaHandler->curShieldFormation() : nullptr;
    case FormationType_Arena_Attack: return self.kArenaHandler ? self.kArenaHandler->curAttackFormation() : nullptr;
    case FormationType_Yuanzheng: return self.kYuanZhengHandler ? self.kYuanZhengHandler->curEditFormation() : nullptr;
    case FormationType_Pata: return self.kFubenHandler ? self.kFubenHandler->curPataFormation() : nullptr;
    case FormationType_HeroTrial: return self.kHerotrialHandler ? self.kHerotrialHandler->curHeroTrialFormation() : nullptr;
    case FormationType_WorldCityDefence1: return world ? world->cityDefence1Formation() : nullptr;
    case FormationType_WorldCityDefence2: return world ? world->cityDefence2Formation() : nullptr;
    case FormationType_WorldCityDefence3: return world ? world->cityDefence3Formation() : nullptr;
    case FormationType_WorldCityFight1: return world ? world->fightFormation1() : nullptr;
    case FormationType_WorldCityFight2: return world ? world->fightFormation2() : nullptr;
    case FormationType_WorldCityFight3: return world ? world->fightFormation3() : nullptr;
    case FormationType_LegionBattleFight1: return legion ? legion->fightFormationShared(1) : nullptr;
    case FormationType_LegionBattleFight2: return legion ? legion->fightFormationShared(2) : nullptr;
    case FormationType_LegionBattleFight3: return legion ? legion->fightFormationShared(3) : nullptr;
    default: return nullptr;
    }
}

}  // namespace

// initBase() has to run before init(), which adds children and sets callbacks on the base window.
// When init() fails the half-built window is dropped and the caller gets null.
engine::RefPtr<kqFormationWnd> kqFormationWnd::create() {
    auto wnd = engine::make<kqFormationWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks registered in init() capture a bare this, so none may remain once the window
// is gone. This covers a window destroyed without doDestroy() having run.
kqFormationWnd::~kqFormationWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Builds the window once, with no lineup in it; refresh() supplies the type later. Events are
// registered at the end, after both early returns, so a window that failed to build has no
// callbacks.
bool kqFormationWnd::init() {
    LayoutLoadResult loaded = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!loaded) return false;
    m_reader = loaded.reader;
    engine::Node* root = loaded.root.get();
    // The battle background lies below the layout.
    m_layerScene = kqCombatScene::create();
    addChild(m_layerScene.get(), -1);
    addChild(root);
    engine::Node* panel = root->getChildByTag(kTagPanel);
    m_nodeClose = panel ? panel->getChildByTag(kTagNodeClose) : nullptr;
    m_btnClose = child<engine::ControlButton>(m_nodeClose, 1);
    m_btnAutoFormation = child<engine::ControlButton>(panel, kTagAuto);
    m_btnFate = child<engine::ControlButton>(panel, kTagFate);
    m_btnSupport = child<engine::ControlButton>(panel, kTagSupport);
    if (m_btnAutoFormation) {
        m_btnAutoFormation->setTitleColorForState(engine::Color3B::white(), engine::ControlState::Normal);
        ui::setButtonStroke(m_btnAutoFormation);
    }
    // The garbage areas have consecutive tags from kTagGarbageFirst. A missing one is skipped, so
    // the list can be shorter than four and its indexes need not match the tags.
    for (int i = 0; i < 4; ++i)
        if (engine::Node* area = panel ? panel->getChildByTag(kTagGarbageFirst + i) : nullptr) m_garbages.push_back(area);
    m_layerAnimation = panel ? panel->getChildByTag(kTagLayerAnimation) : nullptr;
    // This also covers a missing panel, because the animation layer is then null too. The code
    // below relies on that and uses panel and m_layerAnimation without testing them.
    if (!m_layerAnimation) return false;
    m_slotPanel = std::make_unique<kqFormationSlotPanel>(panel->getChildByTag(kTagGrid), panel->getChildByTag(kTagGodEquip),
                                                         panel->getChildByTag(kTagCurFormation),
                                                         panel->getChildByTag(kTagPower), m_garbages, this);
    m_listPanel = std::make_unique<kqFormationListPanel>(panel->getChildByTag(kTagFormationList), this);
    m_heroList = std::make_unique<kqHeroListPanel>(panel->getChildByTag(kTagHeroList), m_btnClose, this,
                                                   panel->getChildByTag(kTagMaskUp), panel->getChildByTag(kTagMaskDown));
    m_editingAnimation = createUIAnimation();
    // A scale of -1 mirrors the animation left to right. It starts hidden and is drawn above the
    // layer's other children through its order of 10.
    m_editingAnimation->setScaleX(-1);
    m_editingAnimation->setVisible(false);
    m_layerAnimation->addChild(m_editingAnimation.get(), 10);
    m_badge = panel->getChildByTag(kTagBadge);
    m_badgeImage = child<engine::Sprite>(m_badge, kTagBadgeImage);
    m_badgeName = child<engine::Sprite>(m_badge, kTagBadgeName);
    // The bubble is optional: without a badge or a host node m_badgeBubble stays unset, which is
    // why badgeStep() tests it. The host owns the bubble as its child, and the member merely
    // points at it.
    if (engine::Node* host = m_badge ? m_badge->getChildByTag(kTagBadgeBubble) : nullptr) {
        engine::RefPtr<kqFormationBubble> bubble = kqFormationBubble::create();
        host->addChild(bubble.get());
        m_badgeBubble = bubble.get();
    }
    if (m_badge) m_badge->setVisible(false);
    m_heroTip = std::make_unique<kqFormationHeroTip>(m_layerAnimation->getChildByTag(kTagHeroTip), this);
    m_fateTip = std::make_unique<kqFormationFateTip>(m_layerAnimation->getChildByTag(kTagFateTip));
    m_supportTip = std::make_unique<kqFormationSupportTip>(m_layerAnimation->getChildByTag(kTagSupportTip));

    kqNodeKit::onClick(m_btnClose, [this] { onCloseWnd(); });
    kqNodeKit::onClick(m_btnAutoFormation, [this] { onAutoFormation(); });
    // The fate and support tips follow the press itself: touch down shows them and touch end hides
    // them, unlike the click handlers above.
    kqFormationKit::on(m_btnFate, engine::ControlEvent::TouchDown, [this] { onFateTouchDown(); });
    kqFormationKit::on(m_btnFate, engine::ControlEvent::TouchEnd, [this] { onFateTouchEnd(); });
    kqFormationKit::on(m_btnSupport, engine::ControlEvent::TouchDown, [this] { onSupportTouchDown(); });
    kqFormationKit::on(m_btnSupport, engine::ControlEvent::TouchEnd, [this] { onSupportTouchEnd(); });
    setHideCallback([this] { onHide(); });
    useBackground(false, false);
    if (g_GameEventMgr) {
        // One callback serves all these events and is not told which lineup changed, so a change
        // to another type's lineup also refreshes the one on screen. A new lineup type needs its
        // event in kChangeEvents, or the editor will not react to its edits.
        for (const char* name : kChangeEvents) g_GameEventMgr->registerEvent(this, [this] { onFormationChanged(); }, name);
        // The power shown counts the chosen god equipment: it is reckoned again with its picture.
        g_GameEventMgr->registerEvent(this, [this] { m_slotPanel->refreshHeroCount(); }, kqGameEvent::Event_Embattle_GodEquipChange);
    }
    return true;
}

void kqFormationWnd::doDestroy() {
    // Mirrors the registrations made in init(), going through the same list so that the two stay
    // matched. The hero list is tested because a window whose init() returned early has none.
    if (g_GameEventMgr) {
        for (const char* name : kChangeEvents) g_GameEventMgr->unregisterEvent(this, name);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Embattle_GodEquipChange);
    }
    if (m_heroList) m_heroList->free();
}

// ---- the lineup --------------------------------------------------------------------------------

std::shared_ptr<kqBaseFormation> kqFormationWnd::lineupOf(int type) const {
    // The player object's handlers make every lineup on entering the game.
    if (std::shared_ptr<kqBaseFormation> held = handlerLineup(type)) return held;
    // Reached when no handler holds the lineup. An embattle lineup lives solely in the embattle
    // window, so without that window the answer is null; a hero trial can still fall through to
    // the lineups kept below.
    if (type == FormationType_Embattle || type == FormationType_HeroTrial) {
        // The embattle window's own lineup; for a hero trial, while it prepares one.
        const kqEmbattleWnd* embattle = kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle);
        // The embattle window may be preparing some other battle, so its lineup counts as the
        // hero-trial one just in that mode.
        const bool trial = embattle && embattle->battleMode() == EMBATTLE_TYPE_HERO_TRIAL;
        if (embattle && embattle->tmpFormation() && (type == FormationType_Embattle || trial)) return embattle->tmpFormation();
        if (type == FormationType_Embattle) return nullptr;
    }
    // A lineup made here is kept for the window's life, so repeated calls return the same object
    // and edits to it are not lost between them. Null is not stored, so a type that has no lineup
    // yet is looked up afresh next time.
    auto it = m_lineups.find(type);
    if (it != m_lineups.end()) return it->second;
    std::shared_ptr<kqBaseFormation> made = makeLineup(type);
    if (made) m_lineups[type] = made;
    return made;
}

// Looks the lineup up on each call, so it follows both m_editType and a handler that has gained a
// lineup since. The pointer is borrowed: its owner is a handler, the embattle window or m_lineups,
// so fetch it again rather than keep it.
kqBaseFormation* kqFormationWnd::getCurFormation() const { return lineupOf(m_editType).get(); }

// No value means the type has no exclusion rule, and the caller takes the plain hero list. An
// empty vector means the rule exists but bars nobody at present, or that its handler is absent.
// The two are kept apart because they lead to different hero queries.
std::optional<std::vector<int>> kqFormationWnd::excludedHeroes(int type) const {
    const kqWorldHandler* world = g_Self ? g_Self->kWorldHandler.get() : nullptr;
    const kqLegionBattleHandler* legion = g_Self ? g_Self->kLegionBattleHandler.get() : nullptr;
    switch (type) {
    // A hero defends one lineup of the player's cities at a time.
    case FormationType_WorldCityDefence2:
        // The two defence lineups exclude each other crosswise: while the second is edited, the
        // heroes reported for FormationType3 are barred, and the other way round.
        return world ? world->getHerosByInformation(EWorldFormationType::FormationType3) : std::vector<int>();
    case FormationType_WorldCityDefence3:
        return world ? world->getHerosByInformation(EWorldFormationType::FormationType2) : std::vector<int>();
    case FormationType_WorldCityFight1:
    case FormationType_WorldCityFight2:
    case FormationType_WorldCityFight3: return world ? world->getHerosLimitOnFightCity(type) : std::vector<int>();
    case FormationType_LegionBattleFight1:
    case FormationType_LegionBattleFight2:
    case FormationType_LegionBattleFight3: return legion ? legion->getHerosLimitOnFight(type) : std::vector<int>();
    default: return std::nullopt;
    }
}

// Gives a fresh copy keyed by slot index, so a caller may change the map without touching the slot
// panel. The nodes themselves are borrowed.
std::map<int, engine::Node*> kqFormationWnd::getFormationSlots() const {
    std::map<int, engine::Node*> out;
    for (const auto& [index, slot] : m_slotPanel->slots()) out[index] = slot;
    return out;
}

// ---- opening and the change reaction -----------------------------------------------------------

void kqFormationWnd::refresh(int type) {
    // Must come first: getCurFormation() goes by m_editType, and the list and slot panels are
    // refreshed below without being given the type.
    m_editType = type;
    if (m_btnAutoFormation) m_btnAutoFormation->setVisible(type != FormationType_Yuanzheng);
    // Takes the scene of the battle at hand and falls back to scene 1 when there is no combat
    // data. The scene is loaded at each opening because onHide() frees it.
    const int sceneId = g_CombatSystem && g_CombatSystem->combatData ? g_CombatSystem->combatData->combatSceneId : 1;
    m_layerScene->load(sceneId);
    m_heroList->refresh(type);
    m_listPanel->refresh();
    m_slotPanel->refresh();
    if (m_badge) m_badge->setVisible(false);
}

void kqFormationWnd::onFormationChanged() {
    // The events keep arriving while the window exists but is hidden. They are ignored then, as
    // refresh() fills the panels again at the next opening.
    if (!isShow()) return;
    engine::RefPtr<kqFormationWnd> hold(this);
    m_heroList->refreshWorkingFlag();
    m_listPanel->refresh();
    if (m_badge) m_badge->setVisible(false);
    // After an auto formation the slots are refreshed with true and the badge waits kBadgeDelay
    // seconds; a change by hand shows it at once. Stopping the window's actions first drops a
    // badge step still waiting from an earlier press, so quick presses end in one badge for the
    // final formation.
    if (m_btnAutoTouch) {
        m_slotPanel->refresh(true);
        stopAllActions();
        runAction(engine::Sequence::create({engine::DelayTime::create(kBadgeDelay), engine::CallFunc::create([this] {
                                                badgeStep();
                                            })}).get());
    } else {
        m_slotPanel->refresh(false);
        badgeStep();
    }
    // The flag covers a single handled change event; the next one counts as an edit by hand unless
    // the auto button sets it again.
    m_btnAutoTouch = false;
}

void kqFormationWnd::badgeStep() {
    const kqBaseFormation* lineup = getCurFormation();
    // The badge marks a change of formation, not of heroes. Going from techId 3 to 5 and back to 3
    // brings it up each time if both are learnt, while swapping two heroes within 3 does not.
    if (!lineup || lineup->techId == m_lastShape) return;
    const Json* learnt = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getStudyedTech(lineup->techId) : nullptr;
    const int level = learnt ? kqRecord::intNumber(*learnt, "Level", 0) : 0;
    if (learnt && level > 0 && m_badge) {
        m_badge->setVisible(true);
        kqFormationHelper::formationAnimShow(m_badgeImage, m_badgeName, lineup->techId, level);
        if (m_badgeBubble) m_badgeBubble->showFormationType(lineup->techId, level);
    }
    // Noted even when the formation is not learnt and no badge appeared, so that returning to the
    // earlier formation counts as a change.
    m_lastShape = lineup->techId;
}

void kqFormationWnd::setFormationGuideTips(int formationId) { m_slotPanel->showSlotFormationTip(formationId); }

// ---- auto formation ----------------------------------------------------------------------------

void kqFormationWnd::onAutoFormation() {
    // Rebuilds the whole lineup in four steps: pick a learnt formation, pick the heroes who may
    // take part, split them into fighters and reserves, then lay them out on cells and partner
    // slots. Nothing of the earlier lineup is kept.
    kqBaseFormation* lineup = getCurFormation();
    if (!lineup) return;
    engine::RefPtr<kqFormationWnd> hold(this);
    m_maxFormationHero = kqGuideHelper::getMaxHeroFormation();
    const std::vector<const kqTechRecord*>& learnt = m_listPanel->sortedFormationRecords;
    // m_btnCount counts from 1 and moves on with each press, so repeated presses walk through the
    // learnt formations. With three learnt, presses use 1, 2 and 3, and the fourth finds 3 < 4 and
    // starts again at 1. The same test brings the count back when the list has become shorter.
    if (static_cast<int>(learnt.size()) < m_btnCount) m_btnCount = 1;
    // learnt refers to the list panel's own vector, which a change event may refresh, so the
    // record is picked before the lineup is touched and the vector is not read afterwards.
    const kqTechRecord* chosen = learnt.empty() ? nullptr : learnt[m_btnCount - 1];
    lineup->reset();
    // Set before the new slots are written, so that the change event they cause is handled as an
    // auto formation, with the delayed badge.
    m_btnAutoTouch = true;

    std::vector<Json> candidates;
    if (g_Self && g_Self->kHeroHandler) {
        const std::optional<std::vector<int>> excluded = excludedHeroes(m_editType);
        candidates = excluded ? g_Self->kHeroHandler->getSortedHerosByFightAndLimit(EHeroType::EHeroType_All, *excluded)
                              : g_Self->kHeroHandler->getSortedHerosByFight(EHeroType::EHeroType_All);
    }
    std::vector<Json> participants;
    const std::optional<int> limit = lineup->E_Formation_Limite;
    // Limits apply to hero trials alone. E_Strongest restricts nobody, so it takes the plain
    // branch together with the other lineup types and a lineup without a limit.
    if (m_editType == FormationType_HeroTrial && limit && *limit != E_Formation_Limite::E_Strongest) {
        const int country = strongCountry(candidates);
        for (const Json& h : candidates)
            if (takesPart(*limit, h, country)) participants.push_back(h);
    } else {
        participants = candidates;
    }
    // The split keeps the list's order. With m_maxFormationHero at 5 and seven participants, the
    // first five become fighters and the last two reserves for the partner slots.
    std::vector<int> fighters, reserves;
    for (size_t i = 0; i < participants.size(); ++i)
        (static_cast<int>(i) < m_maxFormationHero ? fighters : reserves).push_back(kqRecord::intNumber(participants[i], "TemplateId", 0));
    // Sturdy heroes stand first, then the strong, then the clever.
    std::vector<int> ordered;
    // One pass per hero type keeps the fight order within each type. A fighter without a record,
    // or of none of the three types, is not placed at all.
    for (int kind : {EHeroType::EHeroType_Tili, EHeroType::EHeroType_Force, EHeroType::EHeroType_Intelligence})
        for (int id : fighters)
            if (const rvHeroRecord* r = heroRecord(id); r && numberOf(r->heroType) == kind) ordered.push_back(id);
    // A nonzero entry marks a cell that takes a fighter. The default pattern opens cells 2, 4, 5,
    // 6 and 8, so five ordered heroes land there in that sequence.
    std::array<int, 9> pattern = kDefaultPattern;
    if (chosen && chosen->templateId) {
        auto it = kqCombatDefine::FormationSlots().find(static_cast<int>(*chosen->templateId));
        // The table row may hold at most nine entries, the size of pattern. If the formation has
        // no row, the default pattern stays.
        if (it != kqCombatDefine::FormationSlots().end()) std::copy(it->second.begin(), it->second.end(), pattern.begin());
    }
    // The layout has the battle cells first and the partner slots right after them; 0 stands for
    // an empty slot.
    std::vector<int> layout(kqBaseFormation::kSlotCount, 0);
    size_t next = 0;
    // Filling ends at whichever comes first: the last cell, kFormationHeroes placed, or no
    // fighters left. Open cells beyond that stay 0.
    for (int cell = 1; cell <= kqBaseFormation::kCellCount && next < static_cast<size_t>(kqBaseFormation::kFormationHeroes); ++cell) {
        if (pattern[cell - 1] == 0) continue;
        if (next >= ordered.size()) break;
        layout[cell - 1] = ordered[next++];
    }
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    // Each partner position has its own reserve, by number. With reserves A, B and C and position
    // 2 locked, position 1 gets A and position 3 gets C, while B is left out rather than moved up.
    // Without the tech handler no partner is set.
    for (int pos = EParterPos::AttackPos; pos <= EParterPos::HpPos; ++pos)
        if (tech && tech->parterEnableByPos(pos) && static_cast<size_t>(pos) <= reserves.size())
            layout[kqBaseFormation::kCellCount + pos - 1] = reserves[pos - 1];
    // The layout is handed over in one call once it is complete, and saved after that, so what is
    // saved is the finished lineup.
    lineup->replaceSlots(layout);
    lineup->save();
    ++m_btnCount;
}

// ---- tips --------------------------------------------------------------------------------------

void kqFormationWnd::onFateTouchDown() {
    // Without a lineup the tip is not shown. The matching touch end hides it regardless, so the
    // two need no shared state.
    if (const kqBaseFormation* lineup = getCurFormation()) m_fateTip->show(lineup);
}
void kqFormationWnd::onFateTouchEnd() { m_fateTip->hide(); }
void kqFormationWnd::onSupportTouchDown() {
    if (const kqBaseFormation* lineup = getCurFormation()) m_supportTip->show(lineup);
}
void kqFormationWnd::onSupportTouchEnd() { m_supportTip->hide(); }

// ---- closing -----------------------------------------------------------------------------------

void kqFormationWnd::onCloseWnd() {
    engine::RefPtr<kqFormationWnd> hold(this);
    // A guide step can hold the window open by answering false; it then stays set and is asked
    // again at the next attempt. No answer, or true, lets the closing go on, and the function is
    // dropped so that it runs once.
    if (m_guideHideFunc) {
        const std::optional<bool> answer = m_guideHideFunc();
        if (answer && !*answer) return;
        m_guideHideFunc = nullptr;
    }
    // The second and third city-defence lineups go to the server when they changed.
    if (kqWorldHandler* world = g_Self ? g_Self->kWorldHandler.get() : nullptr) {
        // This happens here and not in onHide(), so it belongs to closing through this method;
        // hiding the window by another way does not run it.
        if (m_editType == FormationType_WorldCityDefence2) world->closeDefenceEditor(EWorldFormationType::FormationType2);
        if (m_editType == FormationType_WorldCityDefence3) world->closeDefenceEditor(EWorldFormationType::FormationType3);
    }
    hide();
}

// Runs as the hide callback set in init(), so it also covers a hide that did not come from the
// close button. Tips are hidden here because refresh() does not touch them, and one still held
// would show at the next opening.
void kqFormationWnd::onHide() {
    m_heroTip->hide();
    m_fateTip->hide();
    m_supportTip->hide();
    m_layerScene->free();
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_HeroWnd_RefreshFormation);
    // The arena defence goes to the server when it changed; emptied, it is refused and refilled.
    if (m_editType == FormationType_Arena_Shield && g_Self && g_Self->kArenaHandler) g_Self->kArenaHandler->closeDefenceEditor();
}

// ---- the registry ------------------------------------------------------------------------------

namespace kqWnd {

// The opened window still shows nothing of this type until refresh() runs, so the two belong
// together. The hold keeps the stack's holder alive through both calls, and a window that could
// not be opened is left at that.
void showFormationEdit(kqWndStack& stack, int lineupType) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqFormationWnd>(Formation)) wnd->refresh(lineupType);
}

void showFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_WarPath); }
void showArenaShieldFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_Arena_Shield); }
void showArenaAttackFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_Arena_Attack); }
void showYuanZhengFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_Yuanzheng); }
// Depends on the embattle window running with a lineup of its own; otherwise getCurFormation()
// gives null, and the auto button and tips do nothing.
void showEmbattleFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_Embattle); }
void showPataFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_Pata); }
void showHeroTrialFormation(kqWndStack& stack) { showFormationEdit(stack, FormationType_HeroTrial); }

void showCityDefenceFormation(kqWndStack& stack, int formationType, long long nodeId, int godEquipId) {
    // Just the second and third defence lineups are edited this way; another type is ignored
    // before anything has been changed.
    if (formationType != EWorldFormationType::FormationType2 && formationType != EWorldFormationType::FormationType3) return;
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->copyDefenceFormation(formationType);
    // This is a reference to the shared request template, so the node and god equipment are stored
    // there for later; nothing is sent at this point. The writes come before the editor opens, so
    // they are in place whenever it closes.
    Json& request = msgTemplateOf(MSG_ID::SetCityFormation_Req);
    request["NodeId"] = nodeId;
    request["GodEquipId"] = godEquipId;
    showFormationEdit(stack, formationType == EWorldFormationType::FormationType2 ? FormationType_WorldCityDefence2
                                                                                  : FormationType_WorldCityDefence3);
}

void showFormationTip(kqWndStack& stack, int techId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    const kqTechRecord* record =
        kqTables::find<kqTechTable>() ? kqTables::get<kqTechTable>().getRecord(techId) : nullptr;
    // The tip is opened even when the tech table is not loaded and record is null; refresh() then
    // hides it again.
    if (auto* tip = stack.openWnd<kqFormationTipWnd>(FormationTip)) tip->refresh(record);
}

void hideFormationTip(kqWndStack& stack) {
    kqBaseWnd* tip = stack.getWnd(FormationTip);
    if (tip && tip->isShow()) tip->hide();
}

// Runs the operation a layout names by its text. False means the name is unknown here; true means
// it was found, not that a window opened, since some entries return early when their handler is
// absent. The keys must match the callers' texts exactly.
bool runOperation(kqWndStack& stack, const std::string& name) {
    static const std::map<std::string, void (*)(kqWndStack&), std::less<>> operations = {
        {"showFormation", showFormation},
        {"showArenaShieldFormation", showArenaShieldFormation},
        {"showArenaAttackFormation", showArenaAttackFormation},
        {"showYuanZhengFormation", showYuanZhengFormation},
        {"showEmbattleFormation", showEmbattleFormation},
        {"showPataFormation", showPataFormation},
        {"showHeroTrialFormation", showHeroTrialFormation},
        // The tavern's preview button.
        {"showHeroPreview", showHeroPreview},
        // The legion scene's battle building.
        {"openLegionBattle",
         [](kqWndStack&) {
             if (g_Self && g_Self->kLegionBattleHandler) g_Self->kLegionBattleHandler->openLegionBattle();
         }},
        // The legion scene's boss building: the legion is entered first when its record is not
        // held, as the boss cells read its level.
        {"openLegionBoss",
         [](kqWndStack&) {
             if (!g_Self || !g_Self->kLegionBossHandler) return;
             // The information is requested just for a player who is in a legion and whose record
             // is not yet an object, so a record already held is not asked for again.
             if (g_Self->kLegionHandler && !g_Self->kLegionHandler->legionData().is_object() &&
                 kqLegionHandler::inLegion())
                 kqLegionHandler::requestLegionInfo();
             g_Self->kLegionBossHandler->openLegionBoss();
         }},
        // The legion scene's blessing building.
        {"showLegionBlessWnd", [](kqWndStack&) { kqScreens::show(kqShowLegionBless{}); }},
        // The legion scene's training ground.
        {"showLegionHeroTrainWnd", [](kqWndStack&) { kqScreens::show(kqShowLegionHeroTrain{}); }},
        // The city's welfare button, hidden in the shortcut bar.
        {"onActivity", onActivity},
        // The legion scene's science hall.
        {"showLegionContributeWnd", [](kqWndStack&) { kqScreens::show(kqShowLegionContribute{}); }},
        // The city's reward shortcut, built hidden: the timed activities, opened by the answer.
        {"onReward", [](kqWndStack&) { kqNetMsgActivity::CommonActivityInfo_Req(); }},
        // The city's first-recharge button, built hidden.
        {"onFiRecharge", showFirstRecharge},
        // The city's seven-day shortcut, built hidden: the seven-day window, opened by the answer.
        {"onSeven", [](kqWndStack&) { kqNetMsgActivity::OpenServActiveData_Req(); }},
    };
    auto it = operations.find(name);
    if (it == operations.end()) return false;
    it->second(stack);
    return true;
}

void registerFormationWnds(kqWndTable& table) {
    // The ids tie each window to its class: openWnd and getWnd above use the same ids, and the
    // type given to openWnd must be the one made here. The editor covers the full screen, while
    // the tip is not modal because it appears over a screen still in use.
    table.add({
        {Formation, "kqFormationWnd", kqMadeBy<kqFormationWnd>, {.fullScreen = true}},
        {FormationTip, "kqFormationTipWnd", kqMadeBy<kqFormationTipWnd>, {.modal = false}},
    });
}

}  // namespace kqWnd
