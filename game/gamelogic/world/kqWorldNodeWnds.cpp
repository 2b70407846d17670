/*
 * Both windows find their parts by tag in a loaded layout and draw from the world handler's data.
 * The empty-node window remembers the record, the entry and the state that refresh was given, and
 * its button later acts on those, so refresh has to come before a tap. It then starts a fight
 * through the lineup screen or sends a request, and hides. The main city window takes no
 * arguments: its refresh reads the current world data and the upgrade table again and redraws all
 * its figures from them.
 */
#include "game/gamelogic/world/kqWorldNodeWnds.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqWorldScreens.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

namespace {
constexpr int kNodeWndPanel = 1;
constexpr int kEmptyTitle = 1, kEmptyDesc = 2, kEmptyInfo = 3, kEmptyOccupy = 4, kEmptyClose = 5;
// kCityRows is the first tag of a run: growth row r lies under 10 + r, so tags 10, 11 and 12 are
// taken by diamond, gold and food.
constexpr int kCityTitle = 1, kCityWorldLv = 2, kCityCurLv = 3, kCityNextLv = 4, kCityBarBg = 5, kCityProgress = 6,
              kCityIncome = 7, kCityBack = 8, kCityClose = 9, kCityRows = 10;
constexpr int kStrNpcHeld = 400723, kStrEmptyCity = 400724;
constexpr int kStrCitiesHeld = 400725, kStrCitiesPrestige = 400726, kStrPrestigeAnHour = 400727;
// Opens a coloured stretch of rich text; the text that uses it has to close it with [/color].
constexpr const char* kRichColour = "[color=0xFFF5AF]";

// Null while there is no own role or it has no world handler, so callers test it before use.
kqWorldHandler* nodeWndWorld() { return g_Self ? g_Self->kWorldHandler.get() : nullptr; }

// The cast cuts the fraction off instead of rounding: 12.9 becomes "12".
std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

// An atlas number label of the rank digits in place of a layout label, at half size.
engine::RefPtr<engine::LabelAtlas> rankDigits(engine::Label* old) {
    // If the atlas cannot be made, the layout label is left in place and the caller's pointer
    // stays null, which is why refresh tests the level labels before setting them.
    auto atlas = engine::LabelAtlas::create("", "font/rank_num.png", 31, 47, '+');
    if (!atlas) return nullptr;
    atlas->setScale(0.5f);
    if (old) {
        // The anchor is taken over before the swap, so the digits line up the way the old label
        // did. Without an old label the atlas is returned with no parent.
        atlas->setAnchorPoint(old->getAnchorPoint());
        ui::replaceCtrl(old, atlas.get());
    }
    return atlas;
}
}  // namespace

// --- the empty node --------------------------------------------------------------------------------

engine::RefPtr<kqWorldNodeEmptyWnd> kqWorldNodeEmptyWnd::create() {
    auto wnd = engine::make<kqWorldNodeEmptyWnd>();
    // The base is set up before init loads the layout into the window. If init fails, the
    // reference held here is the one that releases the half-built window.
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only a missing layout or panel makes this fail.
bool kqWorldNodeEmptyWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kNodeWndPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kEmptyTitle);
    m_desc = child<engine::Label>(panel, kEmptyDesc);
    m_info = child<engine::Label>(panel, kEmptyInfo);
    m_btnOccupy = child<engine::ControlButton>(panel, kEmptyOccupy);
    for (engine::Label* l : {m_title, m_info})
        if (l) ui::setTTFStroke(l);
    onClick(child<engine::ControlButton>(panel, kEmptyClose), [this] { hide(); });
    onClick(m_btnOccupy, [this] { onOccupy(); });
    useBackground();
    return true;
}

void kqWorldNodeEmptyWnd::refresh(const rvWorldNodeRecord& record, const Json& info, int state) {
    // Only the address of the record is kept, so the record must live as long as the window can be
    // tapped. The entry is copied and has no such condition.
    m_record = &record;
    m_data = info;
    m_type = state;
    setText(m_title, record.name);
    setText(m_desc, record.description);
    // Any state other than the NPC-held resource gets the text of the empty city.
    setText(m_info, getStringTable(state == E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES ? kStrNpcHeld : kStrEmptyCity));
}

void kqWorldNodeEmptyWnd::onOccupy() {
    // Keeps the window alive to the end of the method, even if hiding it or opening another screen
    // drops the other references.
    engine::RefPtr<kqWorldNodeEmptyWnd> hold(this);
    if (!m_record) return;
    kqWorldHandler* w = nodeWndWorld();
    if (m_type == E_WORLD_NODE_TYPE::E_NPC_OCCUPY_RES && w) {
        // The toast of this fight shows this fight's answer alone.
        w->clearAnswer(kqWorldHandler::Answer::NpcResourceFightResult);
        // The scene has to be known before the lineup window can lead into the fight, so it is set
        // ahead of kqScreens::show.
        w->setWorldResSceneId(m_record->sceneId);
        const Json* cfg = kqTables::json<kqWorldNodeResCfg>();
        // Without the config table this is the shared empty value, which is no array and so ends
        // in the log branch below.
        const Json& lineups = cfg ? kqRecord::at(*cfg, "npcList") : kqRecord::none();
        const long long index = kqRecord::id(m_data, "NpcIndex");
        // NpcIndex counts from 1. With three lineups, 1 picks lineups[0] and 3 picks lineups[2],
        // while 0 and 4 fall outside and start no fight. The test must precede the subtraction of
        // 1, since an index of 0 would turn into a huge size_t.
        if (!lineups.is_array() || index < 1 || index > static_cast<long long>(lineups.size())) {
            // A guard the shipped lineups do not hold: no fight.
            echo("world: node " + std::to_string(m_record->templateId) + " names guard lineup " + std::to_string(index) +
                 ", which config.world_node_npc lacks");
        } else {
            Json target = Json::object();
            target["nodeId"] = m_record->templateId;
            // The guards are wrapped as an object with a HeroList, the same shape in which the
            // holder windows pass a player's team to this screen.
            target["FormationHeroInfo"] = {{"HeroList", lineups[static_cast<size_t>(index - 1)]}};
            // target is moved away here and must not be read afterwards.
            kqScreens::show(kqShowEmbattleWorld{EMBATTLE_TYPE_OCCUPY_RES, std::move(target)});
        }
    } else if (m_type == E_WORLD_NODE_TYPE::E_EMPTY && w) {
        // An answer left from an earlier city is dropped before the new request goes out, so it
        // cannot be taken for the answer to this one.
        w->clearAnswer(kqWorldHandler::Answer::OccupiedEmptyCity);
        kqNetMsgWorld::OccupyEmptyCity_Req(m_record->templateId);
    }
    // Reached as well when the lineup was not found, when there is no world handler and when the
    // state is neither of the two; the tap then only closes the window.
    hide();
}

// --- the main city -----------------------------------------------------------------------------------

engine::RefPtr<kqWorldNodeMainCityWnd> kqWorldNodeMainCityWnd::create() {
    auto wnd = engine::make<kqWorldNodeMainCityWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqWorldNodeMainCityWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kNodeWndPanel) : nullptr;
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kCityTitle)) ui::setTTFStroke(title);
    // The three level labels of the layout are swapped for digit labels here, so later code must
    // use these members and not look the old labels up by tag.
    m_worldLevel = rankDigits(child<engine::Label>(panel, kCityWorldLv));
    m_curLevel = rankDigits(child<engine::Label>(panel, kCityCurLv));
    m_nextLevel = rankDigits(child<engine::Label>(panel, kCityNextLv));
    m_bar = kqWorldBarIn(panel->getChildByTag(kCityBarBg), "image/legion/probar.png");
    m_progress = child<engine::Label>(panel, kCityProgress);
    m_income = child<engine::Label>(panel, kCityIncome);
    // The Row values serve both as index into m_rows and as offset from the first row tag, so
    // their order must match the layout. Child 1 of a row shows the present growth, child 2 that
    // of the next level.
    for (int r = Diamond; r <= Food; ++r) {
        engine::Node* row = panel->getChildByTag(kCityRows + r);
        m_rows[r] = {child<engine::Label>(row, 1), child<engine::Label>(row, 2)};
    }
    onClick(child<engine::ControlButton>(panel, kCityBack), [this] { goBackMainCity(); });
    onClick(child<engine::ControlButton>(panel, kCityClose), [this] { hide(); });
    useBackground();
    return true;
}

void kqWorldNodeMainCityWnd::refresh() {
    const kqWorldHandler* w = nodeWndWorld();
    const Json* data = w ? w->getWorldData() : nullptr;
    // Without world data the window keeps what it showed before.
    if (!data) return;
    // (a) The cities held, and the prestige an hour of those that yield it.
    const Json& cities = kqRecord::at(kqRecord::at(*data, "OccupyCityInfo"), "OccupyCityList");
    size_t count = 0;
    double prestige = 0;
    if (cities.is_array())
        for (const Json& c : cities) {
            // Cities of any yield are counted, but only those yielding prestige add to the sum.
            // Three cities, two of them giving 30 and 20 prestige and one giving gold, make a
            // count of 3 and a sum of 50.
            ++count;
            const rvWorldNodeRecord* r = kqWnd::worldNodeTable().getRecord(static_cast<int>(kqRecord::id(c, "NodeId")));
            if (r && r->nodeSubType == EAwardType_WeiWang) prestige += r->resOut;
        }
    // (b) The income line, rebuilt where the income label's text begins.
    if (m_richText) m_richText->removeFromParent();
    // Cleared separately because no new line is made when the layout has no income label;
    // richText() must not return the removed one.
    m_richText = nullptr;
    if (m_income) {
        // The words are coloured and the two numbers stand between the coloured stretches, in the
        // line's default colour.
        const std::string text = std::string(kRichColour) + getStringTable(kStrCitiesHeld) + "[/color]" + std::to_string(count) +
                                 kRichColour + getStringTable(kStrCitiesPrestige) + "[/color]" + wholeNumber(prestige) +
                                 kRichColour + getStringTable(kStrPrestigeAnHour) + "[/color]";
        m_richText = kqWorldRichLineAt(m_income, text, 20);
    }
    // (c) The world level and the next, at most the table's last.
    const Json& base = kqRecord::at(*data, "WorldBaseInfo");
    const int level = kqUtil::wholeNumber<int>(kqRecord::number(base, "Level"));
    const kqWorldUpgradeTable* levels = kqTables::find<kqWorldUpgradeTable>();
    // Without the table or its highest level the present level counts as the last one, so next
    // equals level. With a highest level of 30, level 29 leads to 30 and level 30 stays at 30.
    const int top = levels && levels->getMaxCityLv() ? *levels->getMaxCityLv() : level;
    const int next = std::min(level + 1, top);
    if (m_worldLevel) m_worldLevel->setString(std::to_string(level));
    if (m_curLevel) m_curLevel->setString(std::to_string(level));
    if (m_nextLevel) m_nextLevel->setString(std::to_string(next));
    // (d) The prestige the next level needs, and the growth of both levels.
    const rvWorldUpgradeRecord* cur = levels ? levels->getRecord(level) : nullptr;
    // On the last level this is the same row as cur, and both columns show the same growth.
    const rvWorldUpgradeRecord* nxt = levels ? levels->getRecord(next) : nullptr;
    const double required = nxt ? nxt->needWeiWang : 0;
    const double have = kqRecord::number(base, "CurWeiWang");
    // A level without a row leaves the next-level labels as they were, and the requirement counts
    // as 0.
    if (nxt) {
        const double growth[] = {nxt->diamondGrowth, nxt->goldGrowth, nxt->foodGrowth};
        for (int r = Diamond; r <= Food; ++r)
            setText(m_rows[r].next, "(lv." + std::to_string(next) + "+" + wholeNumber(growth[r]) + ")");
    }
    setText(m_progress, wholeNumber(have) + "/" + wholeNumber(required));
    // The share is capped at 1 so that surplus prestige does not overfill the bar: 150 of 200
    // gives 75, 250 of 200 gives 100. A requirement of 0 shows a full bar and avoids the division.
    if (m_bar) m_bar->setPercentage(required > 0 ? static_cast<float>(std::min(have / required, 1.0) * 100) : 100.f);
    if (cur) {
        const double growth[] = {cur->diamondGrowth, cur->goldGrowth, cur->foodGrowth};
        for (int r = Diamond; r <= Food; ++r) setText(m_rows[r].current, "+" + wholeNumber(growth[r]));
    }
}

void kqWorldNodeMainCityWnd::goBackMainCity() {
    // Two windows are hidden in a row, so the reference keeps this one valid until the method
    // ends. The map may already be gone, hence the test of its pointer.
    engine::RefPtr<kqWorldNodeMainCityWnd> hold(this);
    hide();
    if (kqWorldWnd* map = kqWnd::worldWnd()) map->hide();
}
