/*
 * Runs one building of the city: it binds to the building's node in the layout, adds the
 * animation, badges and effects to it, and then reads the game state each frame to show or hide
 * them. init comes first, as it finds or makes the nodes the other methods use; a part that is
 * missing stays null and is skipped. A touch arrives through the button and opens a window or
 * starts a levy. The levy goes out as a request, and its effect plays when the event comes back.
 */
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/kqSkeletonAnimation.hpp"
#include "game/gamecore/data/kqBuildingTables.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/city/kqBuildingWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqCityGates.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "game/gamecore/kqRecord.hpp"

using Json = nlohmann::ordered_json;

namespace {

constexpr double kDoubleRefreshSeconds = 60;
constexpr float kLevyFxScale = 0.8f;
// Both swings are half of the full travel: a node moves twice this far and starts one swing before
// its middle.
constexpr float kBadgeSwing = 15;
constexpr float kArrowSwing = 3;
// Space kept between a banner's ends and the name on it.
constexpr float kBannerInset = 4;
constexpr float kSwingSeconds = 1.1f;
// Below this level no count-down and no levy badge shows.
constexpr int kFirstLevelOfTheDisplays = 4;
// The holder's upgrade animation, found again by the count-down.
constexpr int kUpgradeAnimTag = 1;
// Play modes of the double-drop offers (EFuBenType) the training ground and the trial button
// tell of.
constexpr int kBuildingFubenPata = EFuBenType::EPata, kBuildingFubenHeroTrial = EFuBenType::EHeroTrial,
              kBuildingFubenBgz = EFuBenType::EBgz;
// The features named by the opening bubbles.
constexpr int kStrBuildingLegion = 500208, kStrBuildingWorld = 500088, kStrRank = 600188;

using kqCityGates::lockedText;
using kqCityGates::playerLevel;

// Returns a reference into the game data, or to a static null value when the record is missing, so
// the reference is valid in both cases and number reads fall back to their default. It should be
// used at once, not kept over a change of the data.
const Json& wealthObject() {
    static const Json none;
    if (!g_GameData) return none;
    const Json& w = kqRecord::probe(kqRecord::probe(*g_GameData, "BaseInfo"), "Wealth");
    return w.is_object() ? w : none;
}

double wealthNumber(const char* key) { return kqRecord::number(wealthObject(), key, 0); }

double resCap(const char* key) {
    if (!g_GameData) return 0;
    return kqRecord::number(kqRecord::probe(kqRecord::probe(*g_GameData, "BaseInfo"), "BaseResInfo"), key, 0);
}

using kqCityGates::noticeFlag;

// A node of the building's layout part, with a log line when the layout lacks it.
engine::Node* part(engine::Node* parent, const char* name, int buildingType) {
    // A missing parent counts as a missing part: it is logged and gives null, which the callers
    // test for.
    engine::Node* n = parent ? parent->getChildByName(name) : nullptr;
    if (!n) engine::logLine("kqBuilding " + std::to_string(buildingType) + ": the layout has no " + name);
    return n;
}

engine::RefPtr<engine::RepeatForever> swingForever(engine::Vec2 delta) {
    auto there = engine::MoveBy::create(kSwingSeconds, delta);
    auto back = engine::MoveBy::create(kSwingSeconds, engine::Vec2{-delta.x, -delta.y});
    return engine::RepeatForever::create(engine::Sequence::create({there, back}));
}

}  // namespace

// Gives an object even when the layout has no such building. It then has no node, and its frame
// updates and highlight calls do nothing.
engine::RefPtr<kqBuilding> kqBuilding::create(engine::Node* buildingLayer, const kqBuildingDefine::BuildingConfig& config) {
    auto b = engine::RefPtr<kqBuilding>(new kqBuilding());
    b->init(buildingLayer, config);
    return b;
}

// The event handlers capture this, so they must be taken off before the object goes.
kqBuilding::~kqBuilding() { free(); }

// Decides which buildings have the upgrade count-down, the levy badge, the level badge and the two
// events. The branches below treat every levelled building other than the palace as the farm, so a
// third type here would need its own branch in them.
bool kqBuilding::hasLevels() const {
    return m_buildingType == EBuildingType_MainCity || m_buildingType == EBuildingType_Farm;
}

void kqBuilding::init(engine::Node* buildingLayer, const kqBuildingDefine::BuildingConfig& entry) {
    m_config = entry;
    m_buildingType = entry.buildingType;
    // The layout tags each building's node with its building type; the lookup depends on that
    // match.
    m_node = buildingLayer ? buildingLayer->getChildByTag(m_buildingType) : nullptr;
    if (!m_node) {
        engine::logLine("kqBuilding: the city layout has no building " + std::to_string(m_buildingType));
        return;
    }
    m_btnTouch = dynamic_cast<engine::ControlButton*>(part(m_node.get(), "btnTouch", m_buildingType));
    m_dummyAnimNode = part(m_node.get(), "dummyAnimNode", m_buildingType);
    m_spriteBanner = part(m_node.get(), "spriteBanner", m_buildingType);
    m_spriteHighlight = part(m_node.get(), "spriteHighlight", m_buildingType);
    if (hasLevels()) {
        m_levelup = part(m_node.get(), "levelup", m_buildingType);
        if (m_levelup) {
            m_levelup_fg = m_levelup->getChildByName("levelup_fg");
            m_levelup_time = dynamic_cast<engine::Label*>(m_levelup->getChildByName("levelup_time"));
        }
        m_levy = part(m_node.get(), "levy", m_buildingType);
        if (m_levy) {
            m_levy_bj = dynamic_cast<engine::Sprite*>(m_levy->getChildByName("levy_bj"));
            m_levy_btn = dynamic_cast<engine::ControlButton*>(m_levy->getChildByName("levy_btn"));
        }
    }

    // The idle animation in place of the holder's placeholder.
    if (m_dummyAnimNode) {
        // The placeholder gives the animation its anchor, so it is read before it is removed. It
        // goes even when no animation could be made.
        engine::Node* placeholder = m_dummyAnimNode->getChildByName("animPlaceholder");
        m_anim = createSkeletonAnimation(m_config.json, m_config.atlas);
        if (m_anim) {
            m_anim->setPosition(m_config.pos);
            if (placeholder) m_anim->setAnchorPoint(placeholder->getAnchorPoint());
            m_anim->setAnimation(0, "idle", true);
            m_anim->setRotation(m_config.rotate);
            m_dummyAnimNode->addChild(m_anim.get());
        }
        if (placeholder) placeholder->removeFromParent();
    }
    if (hasLevels() && m_dummyAnimNode) {
        // The hammer is made once and hidden, at the same place and angle as the idle animation;
        // onLevelUpAnimAck shows it for the time of the celebration.
        m_fxChuizhi = createUIAnimation2();
        m_fxChuizhi->refresh(kHammerSkeleton, kHammerAtlas);
        m_fxChuizhi->setPosition(m_config.pos);
        m_fxChuizhi->setRotation(m_config.rotate);
        m_fxChuizhi->setVisible(false);
        m_dummyAnimNode->addChild(m_fxChuizhi.get());
    }

    // A type added here also needs a case in updateNotify, whose default keeps the dot hidden.
    const bool hasRedDot = m_buildingType == EBuildingType_Pub || m_buildingType == EBuildingType_Smithy ||
                           m_buildingType == EBuildingType_School || m_buildingType == EBuildingType_Arena ||
                           m_buildingType == EBuildingType_BattleDrill || m_buildingType == EBuildingType_WorldArea ||
                           m_buildingType == EBuildingType_GodEquip;
    if (m_spriteBanner) {
        // The banner names the building, so that a player tells the buildings apart.
        const engine::Size size = m_spriteBanner->getContentSize();
        if (auto* lbName = dynamic_cast<engine::Label*>(m_spriteBanner->getChildByName("lbName")))
            if (const kqCsvRecord* record = getBuildingRecord(m_buildingType)) {
                lbName->setString(record->text("name").value_or(""));
                // A long name shrinks to stay on its banner.
                ui::fitLabelWidth(lbName, size.width - 2 * kBannerInset, lbName->getFontSize(), lbName->getFontSize() - 4);
            }
        // The red dot stands over the banner's top right corner, above the name's letters.
        if (hasRedDot) m_spriteNotify = kqCityGates::addNotifyDot(m_spriteBanner, {size.width - 5, size.height + 12});
        if (hasLevels()) {
            // The level badge is centred on the banner's left end and stays hidden until
            // updateBuilding finds the building's record.
            m_spriteLevelBg = engine::Sprite::create(kLevelBg);
            if (m_spriteLevelBg) {
                m_spriteLevelBg->setPosition({0, size.height / 2});
                m_spriteLevelBg->setVisible(false);
                const engine::Size bg = m_spriteLevelBg->getContentSize();
                m_lbLevel = engine::Label::create("", "", 20);
                m_lbLevel->setPosition({bg.width / 2, bg.height / 2});
                ui::setTTFStroke(m_lbLevel.get());
                m_spriteLevelBg->addChild(m_lbLevel.get());
                m_spriteBanner->addChild(m_spriteLevelBg.get(), 1);
            }
        }
    }

    if (m_levelup) m_levelup->setVisible(false);
    if (m_levy_btn)
        m_levy_btn->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) { onLevy(); });
    if (m_levy)
        m_levy->runAction(swingForever(m_buildingType == EBuildingType_MainCity ? engine::Vec2{0, 2 * kBadgeSwing}
                                                                            : engine::Vec2{2 * kBadgeSwing, 0})
                            .get());
    // Moves the start half a travel back, so that the swing is centred on the layout's position. A
    // palace badge laid out at y 100 swings between 85 and 115; the farm's does the same along x.
    // The 0 leaves the other axis alone.
    if (m_levy) m_levy->setPositionY(m_levy->getPositionY() - (m_buildingType == EBuildingType_MainCity ? kBadgeSwing : 0));
    if (m_levy) m_levy->setPositionX(m_levy->getPositionX() - (m_buildingType == EBuildingType_Farm ? kBadgeSwing : 0));

    if (m_buildingType == EBuildingType_BattleDrill && m_dummyAnimNode) {
        // The badge is placed relative to the animation, on a higher layer than it. Its visibility
        // is set by refreshDoubleTitle at the end of init.
        m_bgDouble = engine::Sprite::create(kDoubleBadge);
        if (m_bgDouble) {
            m_bgDouble->setRotation(45);
            m_bgDouble->setPosition({m_config.pos.x + 40, m_config.pos.y + 60});
            m_dummyAnimNode->addChild(m_bgDouble.get(), 3);
        }
    }

    if (m_btnTouch) {
        m_btnTouch->setMoveThreshold(MOVE_TEST_DELTA);
        // The map behind it takes the same touch, so a drag that starts on a building turns the city.
        m_btnTouch->setSwallowsTouches(false);
        m_btnTouch->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    }
    if (m_spriteHighlight) m_spriteHighlight->setVisible(false);

    createBuildingLevelUpTag();
    createLevyEffects();
    // Both events reach the palace and the farm alike, so each handler checks whether it is meant.
    // m_registered records that there is something for free to undo.
    if (hasLevels() && g_GameEventMgr) {
        g_GameEventMgr->registerEvent(m_node.get(), [this] { onLevyAck(); }, kqGameEvent::Event_WealthIncome_Ack);
        g_GameEventMgr->registerEvent(m_node.get(), [this] { onLevelUpAnimAck(); }, kqGameEvent::Event_BuildingLevelUpAnim);
        m_registered = true;
    }
    m_lastDoubleRefreshAccumTime = 0;
    // Sets the badge right at once; otherwise it would keep its initial state until the first
    // minute has passed.
    refreshDoubleTitle();
}

// May be called more than once: the flag is cleared on the first call, and later calls, the
// destructor's among them, return at once. The node must still be held here, as the events are
// registered under it.
void kqBuilding::free() {
    if (!m_registered || !m_node) return;
    m_registered = false;
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(m_node.get(), kqGameEvent::Event_WealthIncome_Ack);
        g_GameEventMgr->unregisterEvent(m_node.get(), kqGameEvent::Event_BuildingLevelUpAnim);
    }
}

// The arrow starts 3 below the banner's middle and travels 6, so on a banner 40 high it moves
// between 17 and 23. It is hidden until updateBuilding learns that the building can be upgraded.
void kqBuilding::createBuildingLevelUpTag() {
    if (!hasLevels() || !m_spriteBanner) return;
    m_levelup_tag = engine::Sprite::create(kLevelUpTag);
    if (!m_levelup_tag) return;
    const engine::Size size = m_spriteBanner->getContentSize();
    m_levelup_tag->setPosition({size.width + 12, size.height / 2 - kArrowSwing});
    m_levelup_tag->setVisible(false);
    m_levelup_tag->runAction(swingForever({0, 2 * kArrowSwing}).get());
    m_spriteBanner->addChild(m_levelup_tag.get(), 1);
}

// Loads the one effect this building needs, gold for the palace or harvest for the farm, and
// leaves the other pair of members null. It is prepared hidden, so that onLevyAck only has to show
// and restart it.
void kqBuilding::createLevyEffects() {
    if (!hasLevels() || !m_dummyAnimNode) return;
    const bool palace = m_buildingType == EBuildingType_MainCity;
    LayoutLoadResult fx =
        LayoutLoader(palace ? kLevyEffect : kHarvestEffect, engine::LayoutReader::create().get(), true, "", true);
    if (!fx) return;
    fx.root->setPosition(m_config.pos);
    fx.root->setRotation(m_config.rotate);
    fx.root->setScale(kLevyFxScale);
    fx.root->setVisible(false);
    engine::ParticleSystem* particles = nullptr;
    // Looks at direct children only; with several particle systems the last one is kept.
    for (const auto& child : fx.root->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) particles = p;
    // Stopped here, so that it does not emit before the first levy.
    if (particles) particles->stopSystem();
    m_dummyAnimNode->addChild(fx.root.get(), 4);
    if (palace) {
        m_levyFxNode = fx.root;
        m_particalLevy = particles;
    } else {
        m_harvestFxNode = fx.root;
        m_particalHarvest = particles;
    }
}

void kqBuilding::refreshDoubleTitle() {
    if (!m_bgDouble) return;
    const kqSeasonHandler* season = g_Self ? g_Self->kSeasonHandler.get() : nullptr;
    // One running offer of the three is enough. Without a season handler the badge is hidden.
    const bool on =
        season && (season->doActivityDrop(kBuildingFubenPata) || season->doActivityDrop(kBuildingFubenHeroTrial) ||
                   season->doActivityDrop(kBuildingFubenBgz));
    m_bgDouble->setVisible(on);
}

void kqBuilding::onFrameUpdate(double dt) {
    m_lastDoubleRefreshAccumTime += dt;
    // The offers are looked up about once a minute, while the building's state and the red dot are
    // read every frame. The sum restarts at 0, so the part beyond 60 seconds is not carried over.
    if (m_lastDoubleRefreshAccumTime > kDoubleRefreshSeconds) {
        m_lastDoubleRefreshAccumTime = 0;
        refreshDoubleTitle();
    }
    updateBuilding();
    updateNotify();
}

bool kqBuilding::levyShows() const { return m_levy && m_levy->isVisible(); }

void kqBuilding::updateBuilding() {
    if (!hasLevels() || !m_node) return;
    const kqBuildingHandler* handler = g_Self ? g_Self->kBuildingHandler.get() : nullptr;
    // A non-null record also proves that the handler exists, which the code below relies on when
    // it calls handler under a test of info alone.
    const Json* info = handler ? handler->getBuildingInfo(m_buildingType) : nullptr;
    const int level = playerLevel();

    if (info && m_levelup) {
        // A missing or non-numeric time counts as 0, which means that no upgrade is running and
        // hides the count-down.
        const double left = info->contains("LeftTime") && (*info)["LeftTime"].is_number() ? (*info)["LeftTime"].get<double>() : 0;
        const bool hammering = m_fxChuizhi && m_fxChuizhi->isVisible();
        const bool bouncing = m_dummyAnimNode && m_dummyAnimNode->getScale() > 1.01f;
        // The bounce starts where the hammer stops, at a scale that may not yet pass 1.01 in
        // that frame: the whole upgrade animation keeps the count-down away, not only its parts.
        const bool celebrating = m_dummyAnimNode && m_dummyAnimNode->getActionByTag(kUpgradeAnimTag);
        m_levelup->setVisible(level >= kFirstLevelOfTheDisplays && left > 0 && !hammering && !bouncing && !celebrating);
        if (left > 0) {
            double duration = 0;
            // The full length of the upgrade is looked up by the current level. With no table or
            // no row it stays 0, and the bar below is then empty instead of dividing by zero.
            if (kqTables::find<kqBuildingUpgradeTable>())
                if (auto up = kqTables::get<kqBuildingUpgradeTable>().getLevelUpInfo(m_buildingType, handler->getBuildingLevel(m_buildingType)))
                    duration = up->seconds.value_or(0);
            // The bar shows the part already done: with 600 seconds in all and 450 left it is 150
            // / 600 = 0.25 wide. The clamp keeps it at 0 when more time is left than the table
            // gives.
            if (m_levelup_fg) m_levelup_fg->setScaleX(duration > 0 ? static_cast<float>(std::clamp((duration - left) / duration, 0.0, 1.0)) : 0.f);
            if (m_levelup_time) m_levelup_time->setString(kqUtil::SprintfHHMMSSNo24(std::round(left)));
        }
    }

    // The levy badge.
    const bool palace = m_buildingType == EBuildingType_MainCity;
    const double gathered = wealthNumber(palace ? "GoldTm" : "FoodTm");
    // The cap is raised to at least 1, so a missing cap, read as 0, does not divide by zero. 300
    // gathered of a cap of 1200 gives 0.25, which is compared with LEVY_PERCENT_TIP.
    const double share = gathered / std::max(resCap(palace ? "MaxGold" : "MaxFood"), 1.0);
    // Remembers which picture the badge has, so that the texture is set once per showing and not
    // every frame. Hiding the badge clears it, and the next showing sets the texture again.
    std::string& pic = palace ? m_levySilverPic : m_levyFoodPic;
    if (level >= kFirstLevelOfTheDisplays && share >= kqBuildingDefine::LEVY_PERCENT_TIP) {
        if (m_levy) m_levy->setVisible(true);
        if (pic != kqBuildingDefine::LEVY_UN_FULL) {
            if (m_levy_bj) m_levy_bj->setTexture(std::string(kqBuildingDefine::LEVY_UN_FULL));
            pic = kqBuildingDefine::LEVY_UN_FULL;
        }
    } else {
        pic.clear();
        if (m_levy) m_levy->setVisible(false);
    }

    if (m_levelup_tag) m_levelup_tag->setVisible(handler && handler->isCanLevelUp(m_buildingType));
    // Needs the building's record; once shown, the badge is not hidden again here, and only its
    // number follows the level.
    if (m_spriteLevelBg && info) {
        m_spriteLevelBg->setVisible(true);
        if (m_lbLevel) m_lbLevel->setString(std::to_string(handler->getBuildingLevel(m_buildingType)));
    }
}

void kqBuilding::updateNotify() {
    if (!m_spriteNotify) return;
    bool on = false;
    switch (m_buildingType) {
        case EBuildingType_Pub: on = noticeFlag(ENoticeEvent::BarFreeGame); break;
        case EBuildingType_School:
            on = noticeFlag(ENoticeEvent::TechUpgrade) || noticeFlag(ENoticeEvent::HeroSkillUpgrade);
            break;
        case EBuildingType_Arena: on = noticeFlag(ENoticeEvent::ArenaFreeChallenge); break;
        case EBuildingType_BattleDrill:
            // The player's level is tested first, so below OPEN_PATA_LEVEL the dot stays off
            // whatever the handler would report.
            on = playerLevel() >= OPEN_PATA_LEVEL && g_Self && g_Self->kFubenHandler &&
                 g_Self->kFubenHandler->needShowRedNotify();
            break;
        case EBuildingType_WorldArea: on = g_Self && g_Self->kWorldHandler && g_Self->kWorldHandler->needShowRedNotify(); break;
        case EBuildingType_GodEquip:
            on = g_Self && g_Self->kGodEquipHandler && g_Self->kGodEquipHandler->godEquipCanUpgrade();
            break;
        default: break;
    }
    m_spriteNotify->setVisible(on);
}

void kqBuilding::touchBegan(float x, float y) {
    // Tested anew on every move, so the light goes out when the finger slides off the button and
    // returns with it. This is only the look of a touch; the action comes from the button's own
    // handler.
    if (m_spriteHighlight) m_spriteHighlight->setVisible(m_btnTouch && ui::PointInCtrl(m_btnTouch, x, y));
}

void kqBuilding::touchMoved(float x, float y) { touchBegan(x, y); }

void kqBuilding::touchEnded(float x, float y) {
    (void)x;
    (void)y;
    if (m_spriteHighlight) m_spriteHighlight->setVisible(false);
}

void kqBuilding::onTouch() {
    if (!g_MainScene) return;
    // Holds the scene for the whole call, so that it outlives whatever the opening does to
    // g_MainScene.
    engine::RefPtr<kqMainScene> scene = g_MainScene;
    const int level = playerLevel();
    // The legion building is settled before the table is read, so its only level gate is
    // OPEN_LEGION_LEVEL. A member's touch just sends a request; no window is opened from here in
    // that case.
    if (m_buildingType == EBuildingType_Legion) {
        if (level < OPEN_LEGION_LEVEL) {
            showToast(lockedText(OPEN_LEGION_LEVEL, kStrBuildingLegion));
            return;
        }
        if (kqLegionHandler::inLegion())
            kqLegionHandler::requestLegionInfo();
        else
            kqWnd::showLegionNoJoinWnd(*scene);
        return;
    }
    const kqCsvRecord* record = getBuildingRecord(m_buildingType);
    if (record) {
        // The level from which the building can be entered: with 12 in the table, level 11 gets
        // the bubble and level 12 goes on. A building without a record or a value has no gate
        // here, though the world and the ranking still test their own level below.
        const double visibleMax = record->number("visibleMax").value_or(0);
        if (level < visibleMax) {
            showToast(getStringTable(400193) + std::to_string(static_cast<int>(visibleMax)) + getStringTable(400374) +
                      record->text("name").value_or("") + "]");
            return;
        }
    }
    switch (m_buildingType) {
        case EBuildingType_MainCity:
        case EBuildingType_Farm:
            // The whole building acts as the levy button while the badge shows, so its window
            // opens only when there is no badge. This follows the visibility that updateBuilding
            // last set.
            if (levyShows())
                onLevy();
            else
                kqWnd::showBuilding(*scene, m_buildingType);
            return;
        case EBuildingType_Pub: kqWnd::showPub(*scene); return;
        case EBuildingType_Smithy: kqWnd::showDecomposeList(*scene); return;
        case EBuildingType_School: kqWnd::showTechMenuWnd(*scene); return;
        case EBuildingType_Shop: kqWnd::showShoplist(*scene); return;
        case EBuildingType_Arena:
            // Through the arena handler: its record comes first, then the window.
            if (g_Self && g_Self->kArenaHandler) g_Self->kArenaHandler->openArenaWnd();
            return;
        case EBuildingType_BattleDrill: kqWnd::showYanwuchang(*scene); return;
        case EBuildingType_GodEquip: kqWnd::openGodEquipWnd(*scene); return;
        case EBuildingType_WorldArea:
            // Joined without a blank, as every other opening bubble is.
            if (level < OPEN_WORLD_LEVEL)
                showToast(lockedText(OPEN_WORLD_LEVEL, kStrBuildingWorld));
            else if (g_Self && g_Self->kWorldHandler)
                // Through the world handler, which asks for the map first when none is held.
                g_Self->kWorldHandler->openWorld();
            return;
        case EBuildingType_Rank:
            if (level < OPEN_RANK_LEVEL)
                showToast(lockedText(OPEN_RANK_LEVEL, kStrRank));
            else
                kqWnd::showRankList(*scene, ERankListType::ERankListType_ArenaPresent);
            return;
        default: return;
    }
}

// Only sends the request; the effect and the sound wait for the event that onLevyAck handles.
// Other building types send nothing.
void kqBuilding::onLevy() {
    if (m_buildingType == EBuildingType_MainCity) kqNetMsgBuilding::WealthIncome_Req(EAwardType_Gold);
    if (m_buildingType == EBuildingType_Farm) kqNetMsgBuilding::WealthIncome_Req(EAwardType_Food);
}

void kqBuilding::onLevelUpAnimAck() {
    // The event does not say which building it is for, so the type of the last upgrade request
    // decides between the palace and the farm.
    if (m_buildingType != g_LastUpgradeReqBuildingType || !m_dummyAnimNode) return;
    // A celebration still running is dropped, so that two do not overlap. One cut off in its
    // bounce may leave the node enlarged, but the last step of the new one scales to exactly 1.0.
    m_dummyAnimNode->stopAllActions();
    // The steps capture their own reference to the hammer and not this, so they stay valid if the
    // node goes on running them after the building object is gone.
    engine::RefPtr<kqUIAnimation2> hammer = m_fxChuizhi;
    auto celebration = engine::Sequence::create({
        engine::CallFunc::create([hammer] {
            if (!hammer) return;
            hammer->setAnimation("animation", true);
            hammer->setVisible(true);
            if (g_Audio) g_Audio->playSound(kUpgradeSound);
        }),
        engine::DelayTime::create(kHammerSeconds),
        engine::CallFunc::create([hammer] {
            if (!hammer) return;
            // The hammer's animation loops, so it has to be stopped by hand before it is hidden.
            if (hammer->skeleton) hammer->skeleton->clearTracks();
            hammer->setVisible(false);
        }),
        engine::ScaleTo::create(0.25f, 1.15f),
        engine::ScaleTo::create(0.15f, 1.0f),
    });
    // updateBuilding looks for this tag to keep the count-down hidden until the last step is over.
    // The tag must be set before the action runs.
    celebration->setTag(kUpgradeAnimTag);
    m_dummyAnimNode->runAction(celebration.get());
}

void kqBuilding::onLevyAck() {
    // The money type is taken from the request template, as the handler gets no data with the
    // event. Both levelled buildings come here, and the one whose type does not match returns
    // without effect or sound.
    const Json& req = msgTemplate("WealthIncomeReq");
    const int moneyType = req.is_object() && req.contains("MoneyType") && req["MoneyType"].is_number()
                              ? req["MoneyType"].get<int>()
                              : 0;
    engine::Node* fx = nullptr;
    engine::ParticleSystem* particles = nullptr;
    if (moneyType == EAwardType_Gold && m_buildingType == EBuildingType_MainCity) {
        fx = m_levyFxNode.get();
        particles = m_particalLevy.get();
    } else if (moneyType == EAwardType_Food && m_buildingType == EBuildingType_Farm) {
        fx = m_harvestFxNode.get();
        particles = m_particalHarvest.get();
    } else {
        return;
    }
    if (fx) fx->setVisible(true);
    if (particles) {
        particles->setVisible(true);
        // Starts the particles over, so every levy replays the effect from its beginning,
        // including the first one after createLevyEffects stopped it.
        particles->resetSystem();
    }
    if (g_Audio) g_Audio->playSound(kLevySound);
}
