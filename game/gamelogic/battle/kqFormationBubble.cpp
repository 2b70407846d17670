/*
 * Turns a formation's science row into floating number labels. The bonus texts are computed from
 * the tables first; then each text becomes a child label that waits its turn, rises, fades and
 * removes itself. The node's own timer hides it afterwards, so it can be kept and used again for
 * the next formation.
 */
#include "game/gamelogic/battle/kqFormationBubble.hpp"
#include "game/gamecore/city/kqCityTables.hpp"

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqDataConfig.hpp"

engine::RefPtr<kqFormationBubble> kqFormationBubble::create() {
    auto node = engine::make<kqFormationBubble>();
    node->setCascadeOpacityEnabled(true);
    node->setVisible(false);
    return node;
}

std::vector<std::string> kqFormationBubble::bonusTexts(int formationId, int level) {
    std::vector<std::string> out;
    // find is asked before get, so an unloaded science table gives an empty list like a missing
    // row does.
    if (level < 1 || !kqTables::find<kqTechTable>()) return out;
    const kqTechRecord* tech = kqTables::get<kqTechTable>().getRecord(formationId);
    if (!tech) return out;
    struct Attr {
        std::optional<double> type, base, growth;
    } attrs[] = {{tech->attrType1, tech->attrBase1, tech->attrGrowth1},
                 {tech->attrType2, tech->attrBase2, tech->attrGrowth2}};
    for (const Attr& a : attrs) {
        // With base 10, growth 5 and level 3 the value is 10 + 3 * 5 = 25. Absent columns count as
        // 0, so a row without a second attribute yields 0 there and no text.
        double value = a.base.value_or(0) + level * a.growth.value_or(0);
        if (value <= 0) continue;
        out.push_back(getItemPropStr(kqIntOf(a.type).value_or(0)) + " +" + kqNumberText(value));
    }
    return out;
}

void kqFormationBubble::showFormationType(int formationId, int level) {
    std::vector<std::string> texts = bonusTexts(formationId, level);
    if (texts.empty()) return;
    removeAllChildren();
    // A hide still pending from an earlier call would otherwise cut the new bubbles short.
    stopAllActions();
    setVisible(true);
    setOpacity(255);
    using namespace engine;
    float delay = 0;
    for (const std::string& text : texts) {
        RefPtr<Label> label = Label::create(text, "", 24);
        label->setColor({255, 220, 90});
        // Hidden until its delay has run; otherwise the second label would already stand at the
        // start point while the first one rises.
        label->setVisible(false);
        addChild(label.get());
        label->runAction(Sequence::create({
            DelayTime::create(delay),
            Show::create(),
            Spawn::create({MoveBy::create(kRiseSeconds, Vec2(0, kRiseHeight)),
                           Sequence::create({DelayTime::create(kRiseSeconds / 2), FadeOut::create(kRiseSeconds / 2)})}),
            RemoveSelf::create(),
        }).get());
        delay += kBubbleGap;
    }
    // With two bonuses the last bubble ends at 0.3 + 1.2 = 1.5 s, well before this hide.
    runAction(Sequence::create({DelayTime::create(kShowSeconds), Hide::create()}).get());
}
