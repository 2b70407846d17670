/*
 * Builds the frame shared by the legion rule windows and fills the legion battle's schedule and
 * award tables. initFrame() finds the nodes and moves the detail layer into the layout's scroll
 * view. refreshRuleType() then writes the schedule text and the award counts from the battle
 * settings, read through helpers that tolerate missing members. The schedule is built once and
 * shared by all later openings.
 */
#include "game/gamelogic/widgets/rule/kqRuleLegionWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace {

using Json = nlohmann::ordered_json;

// Tags repeat across levels: 1 is the panel, the title label, the detail layer or the text label,
// and 10 is the touch button or the first table. Only the parent tells them apart.
constexpr int kLegionRulePanelTag = 1, kTouchTestTag = 11, kScrollTag = 2, kTitleNodeTag = 501, kLegionRuleTitleTag = 1,
              kLegionRuleDetailTag = 1, kLegionRuleTextTag = 1, kLegionRuleCloseTag = 100, kLegionRuleTouchTag = 10;
constexpr int kFirstTableTag = 10;

// Accepts a null or non-object record and returns null for it, so lookups can be chained without
// checks between them.
const Json* memberAt(const Json* record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}

// Drops any fraction, and gives 0 for a missing key or a value that kqJsonNumber() can't read as a
// number.
int numberOf(const Json* record, const char* key) {
    const Json* v = memberAt(record, key);
    return v ? static_cast<int>(kqJsonNumber(*v).value_or(0)) : 0;
}

}  // namespace

std::string kqRuleLegionWnd::buildScheduleText() {
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    auto hour = [&](const char* key) { return std::to_string(numberOf(cfg, key)); };
    // A day is named as a reader says it ("thứ Hai" for the first day of the week, "Chủ Nhật"
    // for the seventh): the numerals would make Monday "Một". The hour follows after a blank.
    auto day = [&](const char* key) {
        const int n = numberOf(cfg, key);
        // A number without a weekday name falls back to getNumberBig()'s text.
        const std::string name = kqUtil::getWeekdayName(n);
        return (name.empty() ? kqUtil::getNumberBig(n) : name) + " ";
    };
    // The keys must match the settings letter for letter, including the uneven "time" and "Time";
    // a wrong one reads as 0 without any error. Hours are not padded, so 9 becomes "9:00". Only
    // the end hours get ":00" here, as the start hours run straight into string 400123.
    return getStringTable(400674) + day("applyStartweek") + hour("applyStarttime") + getStringTable(400123) +
           day("applyEndweek") + hour("applyEndTime") + ":00," + getStringTable(400698) + day("fightStartweek") +
           hour("fightStarttime") + getStringTable(400123) + day("fightEndweek") + hour("fightEndTime") + ":00" + ".";
}

namespace {

using kqNodeKit::child;

}  // namespace

const std::string& kqRuleLegionWnd::scheduleText() {
    // The first call fixes the text for the rest of the run, so the settings and strings must be
    // loaded by then. Use buildScheduleText() to see later changes.
    static const std::string text = buildScheduleText();
    return text;
}

engine::RefPtr<kqRuleLegionWnd> kqRuleLegionWnd::create() {
    auto wnd = engine::make<kqRuleLegionWnd>();
    wnd->initBase();
    if (!wnd->initFrame(kLayoutName)) return nullptr;
    // The result is dropped on purpose: the call only makes sure the shared text exists before the
    // first refresh.
    scheduleText();
    return wnd;
}

// Fails without the panel, the detail layer or the scroll view. The other nodes may be missing, so
// code using them has to check for null.
bool kqRuleLegionWnd::initFrame(const std::string& layoutName) {
    LayoutLoadResult layout = LayoutLoader(layoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerPanel = layout.root->getChildByTag(kLegionRulePanelTag);
    if (!m_layerPanel) return false;
    m_layerTouchTest = m_layerPanel->getChildByTag(kTouchTestTag);
    m_scrollView = dynamic_cast<engine::ScrollView*>(m_layerPanel->getChildByTag(kScrollTag));
    if (engine::Node* titleNode = m_layerPanel->getChildByTag(kTitleNodeTag))
        m_lbTitle = child<engine::Label>(titleNode, kLegionRuleTitleTag);
    if (m_lbTitle) ui::setTTFStroke(m_lbTitle);
    m_layerDetail = m_layerPanel->getChildByTag(kLegionRuleDetailTag);
    if (!m_layerDetail || !m_scrollView) return false;
    m_lbText = child<engine::Label>(m_layerDetail, kLegionRuleTextTag);
    m_btnClose = dynamic_cast<engine::ControlButton*>(m_layerPanel->getChildByTag(kLegionRuleCloseTag));
    m_btnTouch = dynamic_cast<engine::ControlButton*>(m_layerPanel->getChildByTag(kLegionRuleTouchTag));
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });

    // The detail layer leaves the panel and becomes the scroll view's content, its top first.
    engine::RefPtr<engine::Node> detail(m_layerDetail);
    // The local reference keeps the layer alive between leaving the panel and entering the scroll
    // view.
    m_layerDetail->removeFromParentAndCleanup(false);
    // The layout's position was relative to the panel and would shift the layer inside the scroll
    // view.
    m_layerDetail->setPosition({0, 0});
    m_scrollView->setContainer(m_layerDetail);
    m_scrollView->setContentSize(m_layerDetail->getContentSize());
    m_scrollView->setBounceable(false);
    // Puts the top of the layer at the top of the view: a layer 1200 high gives 420 - 1200 = -780.
    m_scrollView->setContentOffset({0, kViewHeight - m_layerDetail->getContentSize().height});
    addChild(layout.root.get());
    return true;
}

// Any other type leaves the window as it was, apart from the message.
void kqRuleLegionWnd::refreshRuleType(int ruleType) {
    if (ruleType != RuleType_LegionBattle) {
        echo(getStringTable(400696));
        return;
    }
    if (m_lbText) m_lbText->setString(scheduleText());
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    const char* lists[kTableCount] = {"LegionLeaderAward", "legionRankAward", "memberRankAward"};
    // Table t pairs the node tagged 10 + t with the list of the same index. For t = 1, bracket i =
    // 2 and award k = 0, the count from "legionRankAward" goes to table 11, row 300, label 1. A
    // missing node or list is skipped and the layout's numbers stay, but an award without
    // "awardCount" shows 0.
    for (int t = 0; t < kTableCount; ++t) {
        engine::Node* table = m_layerDetail->getChildByTag(kFirstTableTag + t);
        const Json* brackets = memberAt(cfg, lists[t]);
        if (!table || !brackets || !brackets->is_array()) continue;
        for (int i = 0; i < kRowCount && i < static_cast<int>(brackets->size()); ++i) {
            engine::Node* row = table->getChildByTag((i + 1) * 100);
            const Json* awards = memberAt(&(*brackets)[i], "award");
            if (!row || !awards || !awards->is_array()) continue;
            for (int k = 0; k < kCountsPerRow && k < static_cast<int>(awards->size()); ++k)
                if (engine::Label* count = child<engine::Label>(row, k + 1))
                    count->setString(std::to_string(numberOf(&(*awards)[k], "awardCount")));
        }
    }
}
