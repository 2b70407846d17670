/*
 * Runs the window where heroes are picked for a world task, shows the success rate they would give
 * and sends the start request. refresh(taskId) comes first: it empties the slots and sets
 * m_record, without which picking, previewing and starting do nothing. A tap on a slot opens the
 * hero picker, whose callback fills that slot, removes the hero from any other and works out tag
 * marks, rate and duration again. Those come from previewWorldTask, a function of the task record
 * and the picks alone. Slots are numbered from 1 in the methods and from 0 in m_slots, and a
 * heroId of -1 marks an empty one.
 */
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/world/kqWorldLooks.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroItem.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroSelectWnd.hpp"
#include "game/gamelogic/world/kqWorldWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// The window: the catcher of taps outside (0) and the panel (1) with the title (1), duration
// (2), description (3), award place (4), hero level (5), fight value (6), tag holder (7, icons 1
// to 6 each with its mark 1), no-tag label (8), rate (9), food icon (10) and cost (14), the hero
// slots (11 to 13: head place 1, tag icons 2 to 5, fight value 6 on its background 7, tag
// button 8), the start (15) and close (31) buttons.
constexpr int kTdCatcher = 0, kTdPanel = 1, kTdTitle = 1, kTdDuration = 2, kTdDesc = 3, kTdAward = 4, kTdLevel = 5, kTdFight = 6,
              kTdTags = 7, kTdNoTag = 8, kTdRate = 9, kTdFood = 10, kTdFirstSlot = 11, kTdCost = 14, kTdStart = 15, kTdClose = 31;
constexpr int kTsHead = 1, kTsFirstTag = 2, kTsFight = 6, kTsFightBg = 7, kTsTagButton = 8, kTdMark = 1;
// Toast texts for a start pressed with no hero picked and with too little food.
constexpr int kTdStrNoHero = 500252, kTdStrNoFood = 400715;
// A ability's 10 points apply to tasks longer than 7 hours or shorter than 4.
constexpr double kTdLongTask = 25200, kTdShortTask = 14400;

// The order here is the order of the tag icons and of the flags in kqWorldTaskPreview::met, since
// worldTaskTags walks this list and not the task's own map.
const char* const kTdTagKinds[] = {EHeroTagType::EHeroTagType_EHeroType, EHeroTagType::EHeroTagType_ESex,
                                   EHeroTagType::EHeroTagType_ECountryType, EHeroTagType::EHeroTagType_EFloorHeightType,
                                   EHeroTagType::EHeroTagType_EArmsType};

// The hero template's field a tag kind compares.
std::optional<double> tdHeroField(const rvHeroRecord& hero, const std::string& kind) {
    if (kind == EHeroTagType::EHeroTagType_EHeroType) return hero.heroType;
    if (kind == EHeroTagType::EHeroTagType_ESex) return hero.gender;
    if (kind == EHeroTagType::EHeroTagType_ECountryType) return hero.country;
    if (kind == EHeroTagType::EHeroTagType_EFloorHeightType) return hero.floorHeight;
    if (kind == EHeroTagType::EHeroTagType_EArmsType) return hero.armsType;
    // An unknown kind gives no value, which the preview counts as not met.
    return std::nullopt;
}

// The icon config.herotag gives a tag kind's value (1-based); "" for none.
std::string tdTagIcon(const std::string& kind, double value) {
    const kqHeroTagCfg* cfg = kqTables::find<kqHeroTagCfg>();
    const Json* tags = cfg ? cfg->json.get() : nullptr;
    const Json& list = tags ? kqRecord::at(kqRecord::at(*tags, "HeroTagIcon"), kind.c_str()) : kqRecord::none();
    // Checked before the cast to an index. With three icons, 3 picks index 2, while 0, 4 and 1.5
    // all give "".
    if (!list.is_array() || value != std::floor(value) || value < 1 || value > static_cast<double>(list.size())) return "";
    const Json& icon = list[static_cast<size_t>(value) - 1];
    return icon.is_string() ? icon.get<std::string>() : "";
}

// Cuts the fraction off instead of rounding: 1234.9 becomes "1234".
std::string tdWhole(double v) { return std::to_string(static_cast<long long>(v)); }

// Without game data the lord counts as having 0 food, so a task that costs food shows its cost in
// red and cannot be started.
double tdFood() {
    return g_GameData ? kqRecord::number(kqRecord::at(kqRecord::at(*g_GameData, "BaseInfo"), "Wealth"), "Food") : 0;
}

const kqHeroTable* tdHeroes() { return kqTables::find<kqHeroTable>(); }

}  // namespace

// --- the preview -------------------------------------------------------------------------------------

std::vector<kqWorldTaskTag> worldTaskTags(const rvWorldTaskRecord& task) {
    // One entry for each value, so a kind with two values gives two tags, side by side. refresh
    // and previewWorldTask both build their lists here, which is what lets an icon and its met
    // flag share an index.
    std::vector<kqWorldTaskTag> tags;
    for (const char* kind : kTdTagKinds) {
        const auto it = task.heroTag.find(kind);
        if (it == task.heroTag.end()) continue;
        for (double v : it->second) tags.push_back({kind, v});
    }
    return tags;
}

// Up to 40 points come from level and fight value, 60 from tags, and abilities add on top.
// Example: a team of 2 and four tags, with one hero picked who reaches both minimums and meets two
// tags. He brings 20 / 2 twice, which is 20, the tags bring 60 * 2 / 4 = 30, and the rate is 50.
kqWorldTaskPreview previewWorldTask(const rvWorldTaskRecord& task, const std::vector<kqWorldTaskPick>& picks) {
    kqWorldTaskPreview out;
    const std::vector<kqWorldTaskTag> tags = worldTaskTags(task);
    out.met.assign(tags.size(), false);
    // Divides by the team size the task allows, not by the heroes picked, so an empty slot costs
    // its share. The floor of 1 keeps a record with 0 from dividing by zero.
    const double team = std::max(task.maxHeroNum, 1);
    double score = 0;
    int matched = 0;
    for (const kqWorldTaskPick& pick : picks) {
        if (!pick.hero) continue;
        if (pick.level >= task.needHeroLevel) score += 20 / team;
        if (pick.fightValue >= task.needHeroFightValue) score += 20 / team;
        // Each hero meets at most one value of a kind, each value is met by one hero.
        std::vector<std::string> kindsMet;
        for (size_t k = 0; k < tags.size(); ++k) {
            // Matters when a kind lists the same value twice: the first fitting hero takes the
            // first entry, kindsMet keeps him from the second, and another hero is needed for that
            // one. Tags go to heroes in the order of the picks.
            if (out.met[k] || std::find(kindsMet.begin(), kindsMet.end(), tags[k].kind) != kindsMet.end()) continue;
            const std::optional<double> mine = tdHeroField(*pick.hero, tags[k].kind);
            if (!mine || *mine != tags[k].value) continue;
            out.met[k] = true;
            kindsMet.push_back(tags[k].kind);
            ++matched;
        }
        // Each matching ability entry adds its full 10 points, not divided by the team size, and
        // two heroes with the same ability both count.
        for (double ability : pick.hero->ability) {
            switch (static_cast<int>(ability)) {
            // A flag and not a factor, so a second hero with this ability does not halve the time
            // again. It leaves the rate alone, and the long and short task bonuses still look at
            // the full needTime.
            case EAbilityType::EAbilityType_Label1: out.halved = true; break;
            case EAbilityType::EAbilityType_Label2: score += 10; break;
            // The limits are exclusive: a task of exactly 25200 or 14400 seconds earns neither
            // bonus.
            case EAbilityType::EAbilityType_Label3: score += task.needTime > kTdLongTask ? 10 : 0; break;
            case EAbilityType::EAbilityType_Label4: score += task.needTime < kTdShortTask ? 10 : 0; break;
            case EAbilityType::EAbilityType_Label5: score += task.maxHeroNum == 1 ? 10 : 0; break;
            case EAbilityType::EAbilityType_Label6: score += task.maxHeroNum > 1 ? 10 : 0; break;
            default: break;
            }
        }
    }
    // A task without tags gives the whole 60 points, which also avoids a division by zero.
    score += tags.empty() ? 60 : 60.0 * matched / static_cast<double>(tags.size());
    // Abilities can lift the sum past 100, for example 40 + 60 + 10, so it is capped after
    // rounding.
    out.rate = static_cast<int>(std::min(100.0, std::round(score)));
    return out;
}

// --- the window ------------------------------------------------------------------------------------------

engine::RefPtr<kqWorldTaskDetailWnd> kqWorldTaskDetailWnd::create() {
    auto wnd = engine::make<kqWorldTaskDetailWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails only when the layout or its panel is missing. Other controls may be absent: their pointers
// stay null and are tested where they are used directly.
bool kqWorldTaskDetailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayoutName, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTdPanel) : nullptr;
    if (!panel) return false;
    m_title = child<engine::Label>(panel, kTdTitle);
    ui::setTTFStroke(m_title);
    m_duration = child<engine::Label>(panel, kTdDuration);
    m_desc = child<engine::Label>(panel, kTdDesc);
    m_level = child<engine::Label>(panel, kTdLevel);
    m_fight = child<engine::Label>(panel, kTdFight);
    m_tagHolder = panel->getChildByTag(kTdTags);
    m_noTag = panel->getChildByTag(kTdNoTag);
    for (int k = 0; k < kTagIcons; ++k) {
        m_tagIcons[static_cast<size_t>(k)] = child<engine::Sprite>(m_tagHolder, k + 1);
        // The mark is a child of its icon, so it is looked up only when the icon was found.
        m_tagMarks[static_cast<size_t>(k)] = m_tagIcons[static_cast<size_t>(k)] ? m_tagIcons[static_cast<size_t>(k)]->getChildByTag(kTdMark) : nullptr;
    }
    if (engine::Node* place = panel->getChildByTag(kTdAward)) {
        LayoutLoadResult cell = LayoutLoader("tb_singleitem", engine::LayoutReader::create().get(), true, "", true, true);
        m_award = cell ? kqForceAwardItem::create(cell.root.get()) : nullptr;
        if (m_award) {
            setShown(m_award->lbName(), false);
            const engine::Size size = m_award->getContentSize();
            // Centres the cell by its lower left corner: a place 100 wide and a cell 80 wide give
            // x = 10.
            m_award->setPosition({place->getContentSize().width / 2 - size.width / 2, place->getContentSize().height / 2 - size.height / 2});
            place->addChild(m_award.get());
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = m_slots[static_cast<size_t>(i)];
        s.node = panel->getChildByTag(kTdFirstSlot + i);
        if (!s.node) continue;
        // The head is given its slot number counted from 1, the same numbering btnHeroSelect and
        // slotAt expect.
        s.head = kqWorldTaskHeroItem::createInPlace(s.node->getChildByTag(kTsHead), i + 1);
        if (s.head) {
            s.head->setTouchEnable(true);
            s.head->setTapCallback([this](int slot) { btnHeroSelect(slot); });
        }
        for (int k = 0; k < kSlotTags; ++k) s.tags[static_cast<size_t>(k)] = child<engine::Sprite>(s.node, kTsFirstTag + k);
        s.fight = kqWorldDigitsInPlace(child<engine::Label>(s.node, kTsFight), 0.5f);
        s.fightBg = s.node->getChildByTag(kTsFightBg);
        s.tagButton = child<engine::ControlButton>(s.node, kTsTagButton);
        if (s.tagButton) {
            // A copy for the handlers to capture by value, because i changes with the loop and is
            // gone when they run.
            const int slot = i + 1;
            s.tagButton->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                                    [this, slot](engine::Control*, engine::ControlEvent) { onHeroTagTouchDown(slot); });
            s.tagButton->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                                    [this, slot](engine::Control*, engine::ControlEvent) { onHeroTagTouchEnd(slot); });
        }
    }
    m_rate = kqWorldDigitsInPlace(child<engine::Label>(panel, kTdRate), 0.8f);
    if (auto* food = child<engine::Sprite>(panel, kTdFood)) food->setTexture(WEALTH_ICON_FOOD);
    m_cost = child<engine::Label>(panel, kTdCost);
    m_btnStart = child<engine::ControlButton>(panel, kTdStart);
    ui::setButtonStroke(m_btnStart);
    onClick(m_btnStart, [this] { btnStarTask(); });
    m_btnClose = child<engine::ControlButton>(panel, kTdClose);
    onClick(m_btnClose, [this] { hide(); });
    // The catcher of taps outside the panel lets every touch go on to the panel's controls,
    // whichever of them took it first; the modal layer keeps it from what lies below.
    engine::ControlButton* catcher = child<engine::ControlButton>(root, kTdCatcher);
    if (catcher) catcher->setSwallowsTouches(false);
    bindTouchTest(catcher, panel, m_btnClose);
    useBackground();
    // The handler holds a bare pointer to this window, so doDestroy has to unregister it before
    // the window goes away.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onAcceptTaskAck(); }, kqGameEvent::Event_World_AcceptTaskAck);
    return true;
}

void kqWorldTaskDetailWnd::onTouchTest() {
    // btnHeroSelect hides this window while the picker is open. The check keeps a touch made then
    // from being handled as one on this window.
    if (isVisible()) kqBaseWnd::onTouchTest();
}

void kqWorldTaskDetailWnd::doDestroy() { kqGameEventMgr::unregisterAllEvents(this); }

// The one range check for slot numbers, 1 to kSlots, with null outside. The pointer is const, so
// the methods that change heroId write to m_slots themselves, after this check has passed.
const kqWorldTaskDetailWnd::Slot* kqWorldTaskDetailWnd::slotAt(int slot) const {
    return slot >= 1 && slot <= kSlots ? &m_slots[static_cast<size_t>(slot - 1)] : nullptr;
}

int kqWorldTaskDetailWnd::slotHero(int slot) const {
    const Slot* s = slotAt(slot);
    // -1 stands for an empty slot as well as for a number out of range.
    return s ? s->heroId : -1;
}

// Icons and marks are counted from 1 here like the slots, while m_tagIcons and m_tagMarks start at
// 0.
engine::Sprite* kqWorldTaskDetailWnd::tagIcon(int k) const { return k >= 1 && k <= kTagIcons ? m_tagIcons[static_cast<size_t>(k - 1)] : nullptr; }
engine::Node* kqWorldTaskDetailWnd::tagMark(int k) const { return k >= 1 && k <= kTagIcons ? m_tagMarks[static_cast<size_t>(k - 1)] : nullptr; }
engine::Node* kqWorldTaskDetailWnd::slotNode(int slot) const { return slotAt(slot) ? slotAt(slot)->node : nullptr; }
kqWorldTaskHeroItem* kqWorldTaskDetailWnd::slotHead(int slot) const { return slotAt(slot) ? slotAt(slot)->head.get() : nullptr; }
engine::LabelAtlas* kqWorldTaskDetailWnd::slotFight(int slot) const { return slotAt(slot) ? slotAt(slot)->fight.get() : nullptr; }
engine::ControlButton* kqWorldTaskDetailWnd::slotTagButton(int slot) const { return slotAt(slot) ? slotAt(slot)->tagButton : nullptr; }
engine::Sprite* kqWorldTaskDetailWnd::slotTag(int slot, int k) const {
    const Slot* s = slotAt(slot);
    return s && k >= 1 && k <= kSlotTags ? s->tags[static_cast<size_t>(k - 1)] : nullptr;
}

// Clearing comes before the record is tested, so an unknown task id leaves no heroes or marks of
// the previous task. m_record is then null and the buttons for picking and starting do nothing.
void kqWorldTaskDetailWnd::refresh(int taskId) {
    const kqWorldTaskTable* tasks = kqTables::find<kqWorldTaskTable>();
    const rvWorldTaskRecord* record = tasks ? tasks->getRecord(taskId) : nullptr;
    // (1) No tag shown yet; (2) every slot empty: earlier choices are not kept.
    for (int k = 1; k <= kTagIcons; ++k) {
        setShown(tagIcon(k), false);
        setShown(tagMark(k), false);
    }
    setShown(m_noTag, true);
    for (int slot = 1; slot <= kSlots; ++slot) cleanupHeroCard(slot);
    m_record = record;
    m_tags.clear();
    if (!record) return;
    // (3) The team's slots.
    for (int slot = 1; slot <= kSlots; ++slot) setShown(slotNode(slot), slot <= record->maxHeroNum);
    // (4) The texts.
    setText(m_title, record->name);
    setText(m_duration, kqUtil::SprintfHHMMSSNo24(record->needTime));
    setText(m_desc, record->description);
    setText(m_level, tdWhole(record->needHeroLevel));
    setText(m_fight, tdWhole(record->needHeroFightValue));
    // (5) The required tags, at most six icons.
    m_tags = worldTaskTags(*record);
    // Cut from the end, so the icons left keep the same index as the preview's flags. Tags past
    // the sixth get no icon but still count in the rate, because previewWorldTask builds the full
    // list itself.
    if (m_tags.size() > static_cast<size_t>(kTagIcons)) m_tags.resize(kTagIcons);
    for (size_t k = 0; k < m_tags.size(); ++k) {
        engine::Sprite* icon = m_tagIcons[k];
        const std::string picture = tdTagIcon(m_tags[k].kind, m_tags[k].value);
        if (icon && !picture.empty()) icon->setTexture(picture);
        setShown(icon, true);
    }
    setShown(m_tagHolder, !m_tags.empty());
    setShown(m_noTag, m_tags.empty());
    // (6) The award, a rate of 0 until the first pick, the food in red when short.
    if (m_award && record->award.size() >= 3)
        m_award->refresh(static_cast<int>(record->award[0]), static_cast<int>(record->award[1]), record->award[2]);
    // Written directly and not taken from the preview, which gives 60 for a task without tags even
    // when nobody is picked.
    if (m_rate) m_rate->setString("0");
    setText(m_cost, tdWhole(record->needFood));
    // Food equal to the cost is enough, in line with the test in btnStarTask. The colour is set
    // here only and does not follow later changes of the lord's food.
    if (m_cost) m_cost->setColor(tdFood() >= record->needFood ? engine::Color3B{255, 255, 255} : engine::Color3B{255, 0, 0});
}

void kqWorldTaskDetailWnd::cleanupHeroCard(int slot) {
    const Slot* s = slotAt(slot);
    if (!s) return;
    // This is what takes the hero out of the team: picks and btnStarTask go by heroId, and the
    // rest only clears the display.
    m_slots[static_cast<size_t>(slot - 1)].heroId = -1;
    if (s->head) s->head->refresh(nullptr);
    for (engine::Sprite* tag : s->tags) setShown(tag, false);
    setShown(s->fight.get(), false);
    setShown(s->fightBg, false);
}

void kqWorldTaskDetailWnd::refreshHeroCard(int slot, int templateId) {
    const Slot* s = slotAt(slot);
    const kqHeroTable* heroes = tdHeroes();
    // Looked up again on each call and not stored, so the card shows the level and fight value the
    // hero has now.
    const Json* owned = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
    // A hero without a template (or not the lord's) leaves the slot as it was.
    if (!s || !heroes || !heroes->getRecord(templateId) || !owned) return;
    // All checks are done before this first write. heroSelectCallback relies on that: an unchanged
    // heroId tells it that the hero was refused.
    m_slots[static_cast<size_t>(slot - 1)].heroId = templateId;
    if (s->head) s->head->refresh(owned);
    setShown(s->fight.get(), true);
    setShown(s->fightBg, true);
    if (s->fight) s->fight->setString(tdWhole(kqRecord::number(*owned, "FightValue")));
    const std::vector<std::string> icons = heroes->getHeroTagIconList(templateId, false);
    for (size_t k = 0; k < s->tags.size(); ++k) {
        engine::Sprite* tag = s->tags[k];
        // A hero with fewer icons than the card has places hides the rest, which may still show
        // those of the hero before him.
        const bool shown = k < icons.size() && !icons[k].empty();
        if (shown && tag) tag->setTexture(icons[k]);
        setShown(tag, shown);
    }
}

void kqWorldTaskDetailWnd::btnHeroSelect(int slot) {
    // Keeps the window alive until the method ends, whatever the change of the window stack does
    // to other references.
    engine::RefPtr<kqWorldTaskDetailWnd> hold(this);
    if (!slotAt(slot) || !m_record) return;
    // Remembered here because the picker's callback brings back only the hero's template id.
    m_selectSlot = slot;
    onWndStack([&](kqWndStack& stack) {
        kqWorldTaskHeroSelectWnd* picker = kqWnd::showWorldTaskHeroSelect(stack);
        if (!picker) return;
        // Hidden only once the picker exists. Hiding earlier would leave nothing on screen if the
        // picker could not be made.
        setVisibleWithBackGround(false);
        picker->setPrevWnd(this);
        picker->setCallback([this](int templateId) { heroSelectCallback(templateId); });
        picker->refresh();
    });
}

void kqWorldTaskDetailWnd::heroSelectCallback(int templateId) {
    const int slot = m_selectSlot;
    if (!slotAt(slot)) return;
    const int before = slotHero(slot);
    refreshHeroCard(slot, templateId);
    // Refused hero: the slot held 5, 9 was picked, and it still holds 5. Picking 5 again also
    // leaves the id unchanged but goes on, so that his numbers are worked out anew. Stopping here
    // also keeps a refused pick from clearing other slots.
    if (slotHero(slot) == before && before != templateId) return;
    // A hero fills one slot at the most: picked again, he moves.
    for (int other = 1; other <= kSlots; ++other)
        if (other != slot && slotHero(other) == templateId) cleanupHeroCard(other);
    // Both refreshes read the slots through picks, so they must follow the clearing above.
    // Otherwise a hero moved from slot 1 to slot 2 would count twice.
    refreshHeroTagState();
    refreshSucProp();
}

// Turns the filled slots into the preview's input, in slot order, so an earlier slot has first
// claim on a tag. Level and fight value are read from the lord's heroes on each call. A hero no
// longer owned or without a template is left out of the preview.
std::vector<kqWorldTaskPick> kqWorldTaskDetailWnd::picks() const {
    std::vector<kqWorldTaskPick> out;
    const kqHeroTable* heroes = tdHeroes();
    for (const Slot& s : m_slots) {
        if (s.heroId < 0 || !heroes) continue;
        const Json* owned = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(s.heroId) : nullptr;
        const rvHeroRecord* record = heroes->getRecord(s.heroId);
        if (!owned || !record) continue;
        out.push_back({record, kqRecord::number(*owned, "Level"), kqRecord::number(*owned, "FightValue")});
    }
    return out;
}

void kqWorldTaskDetailWnd::refreshHeroTagState() {
    if (!m_record) return;
    const kqWorldTaskPreview preview = previewWorldTask(*m_record, picks());
    // Goes over all the marks, not just the met ones, so a mark goes out when the hero who earned
    // it is replaced.
    for (size_t k = 0; k < m_tagMarks.size(); ++k) setShown(m_tagMarks[k], k < preview.met.size() && k < m_tags.size() && preview.met[k]);
}

void kqWorldTaskDetailWnd::refreshSucProp() {
    if (!m_record) return;
    const kqWorldTaskPreview preview = previewWorldTask(*m_record, picks());
    if (m_rate) m_rate->setString(std::to_string(preview.rate));
    // The duration is always worked out from the record and never from the text shown, so repeated
    // picks cannot halve it twice. With a halving hero 7200 s shows as 3600 s, and it returns to
    // 7200 s once he is replaced.
    setText(m_duration, kqUtil::SprintfHHMMSSNo24(preview.halved ? m_record->needTime * 0.5 : m_record->needTime));
}

// Checks the team first and the food second, so only one toast appears. Nothing is changed in the
// window here: the answer arrives as Event_World_AcceptTaskAck, registered in init.
void kqWorldTaskDetailWnd::btnStarTask() {
    if (!m_record) return;
    // Template ids of the filled slots only. Heroes in slots 1 and 3 are sent as a list of two,
    // without a gap for slot 2.
    Json heroes = Json::array();
    for (const Slot& s : m_slots)
        if (s.heroId >= 0) heroes.push_back(s.heroId);
    if (heroes.empty()) {
        showToast(kTdStrNoHero);
        return;
    }
    if (m_record->needFood > tdFood()) {
        showToast(kTdStrNoFood);
        return;
    }
    kqNetMsgWorld::AcceptTask_Req(m_record->nodeId, m_record->templateId, heroes);
}

// The tip stays up while the button is held. An empty slot gives an empty list of rows.
void kqWorldTaskDetailWnd::onHeroTagTouchDown(int slot) {
    const kqHeroTable* heroes = tdHeroes();
    const int hero = slotHero(slot);
    m_tipHero = hero;
    const std::vector<kqHeroTable::TagIconDesc> rows =
        heroes && hero > 0 ? heroes->getHeroTagIconDescList(hero, false) : std::vector<kqHeroTable::TagIconDesc>{};
    const engine::Vec2 touch = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().getLocation();
    engine::Node* top = this;
    while (top->getParent()) top = top->getParent();
    // Converted into the space of the topmost ancestor, since this window's own space may be
    // shifted or scaled against the screen.
    const engine::Vec2 point = top->convertToNodeSpace(touch);
    engine::RefPtr<kqWorldTaskDetailWnd> hold(this);
    onWndStack([&](kqWndStack& stack) { kqWnd::showHeroTagTip(stack, rows); });
    // Placed only after it has been opened, because the running tip is looked up on the window
    // stack.
    if (auto* tip = kqWndStack::runningWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip)) tip->refreshPos(point);
}

// The slot does not matter: the tip is found by its window kind, and if none is running there is
// nothing to hide.
void kqWorldTaskDetailWnd::onHeroTagTouchEnd(int) {
    m_tipHero = -1;
    if (auto* tip = kqWndStack::runningWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip)) tip->hideTips();
}
