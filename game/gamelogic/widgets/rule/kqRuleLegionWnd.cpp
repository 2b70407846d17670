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

constexpr int kLegionRulePanelTag = 1, kTouchTestTag = 11, kScrollTag = 2, kTitleNodeTag = 501, kLegionRuleTitleTag = 1,
              kLegionRuleDetailTag = 1, kLegionRuleTextTag = 1, kLegionRuleCloseTag = 100, kLegionRuleTouchTag = 10;
constexpr int kFirstTableTag = 10;

const Json* memberAt(const Json* record, const char* key) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find(key);
    return it == record->end() ? nullptr : &*it;
}

int numberOf(const Json* record, const char* key) {
    const Json* v = memberAt(record, key);
    return v ? static_cast<int>(kqJsonNumber(*v).value_or(0)) : 0;
}

}  // namespace

std::string kqRuleLegionWnd::buildScheduleText() {
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    auto hour = [&](const char* key) { return std::to_string(numberOf(cfg, key)); };
    return getStringTable(400674) + kqUtil::getNumberBig(numberOf(cfg, "applyStartweek")) + hour("applyStarttime") +
           getStringTable(400123) + kqUtil::getNumberBig(numberOf(cfg, "applyEndweek")) + hour("applyEndTime") +
           ":00," + getStringTable(400698) + kqUtil::getWeekBig(numberOf(cfg, "fightStartweek")) +
           hour("fightStarttime") + getStringTable(400123) + kqUtil::getWeekBig(numberOf(cfg, "fightEndweek")) +
           hour("fightEndTime") + ":00" + ".";
}

namespace {

using kqNodeKit::child;

}  // namespace

const std::string& kqRuleLegionWnd::scheduleText() {
    static const std::string text = buildScheduleText();
    return text;
}

engine::RefPtr<kqRuleLegionWnd> kqRuleLegionWnd::create() {
    auto wnd = engine::make<kqRuleLegionWnd>();
    wnd->initBase();
    if (!wnd->initFrame(kLayoutName)) return nullptr;
    scheduleText();
    return wnd;
}

bool kqRuleLegionWnd::initFrame(const std::string& layoutName) {
    LayoutLoadResult layout = LayoutLoader(layoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    layerPanel = layout.root->getChildByTag(kLegionRulePanelTag);
    if (!layerPanel) return false;
    layerTouchTest = layerPanel->getChildByTag(kTouchTestTag);
    scrollView = dynamic_cast<engine::ScrollView*>(layerPanel->getChildByTag(kScrollTag));
    if (engine::Node* titleNode = layerPanel->getChildByTag(kTitleNodeTag))
        lbTitle = child<engine::Label>(titleNode, kLegionRuleTitleTag);
    if (lbTitle) ui::setTTFStroke(lbTitle);
    layerDetail = layerPanel->getChildByTag(kLegionRuleDetailTag);
    if (!layerDetail || !scrollView) return false;
    lbText = child<engine::Label>(layerDetail, kLegionRuleTextTag);
    btnClose = dynamic_cast<engine::ControlButton*>(layerPanel->getChildByTag(kLegionRuleCloseTag));
    btnTouch = dynamic_cast<engine::ControlButton*>(layerPanel->getChildByTag(kLegionRuleTouchTag));
    if (btnClose)
        btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqBaseWnd> keep(this);
                                 hide();
                             });

    // The detail layer leaves the panel and becomes the scroll view's content, its top first.
    engine::RefPtr<engine::Node> detail(layerDetail);
    layerDetail->removeFromParentAndCleanup(false);
    layerDetail->setPosition({0, 0});
    scrollView->setContainer(layerDetail);
    scrollView->setContentSize(layerDetail->getContentSize());
    scrollView->setBounceable(false);
    scrollView->setContentOffset({0, kViewHeight - layerDetail->getContentSize().height});
    addChild(layout.root.get());
    return true;
}

void kqRuleLegionWnd::refreshRuleType(int ruleType) {
    if (ruleType != RuleType_LegionBattle) {
        echo(getStringTable(400696));
        return;
    }
    if (lbText) lbText->setString(scheduleText());
    const Json* cfg = kqTables::json<kqLegionBattleCfg>();
    const char* lists[kTableCount] = {"LegionLeaderAward", "legionRankAward", "memberRankAward"};
    for (int t = 0; t < kTableCount; ++t) {
        engine::Node* table = layerDetail->getChildByTag(kFirstTableTag + t);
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
