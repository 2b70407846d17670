/*
 * Adds the hero's skill icons and a fate panel, visible while its button is held, to the base
 * where-to-obtain window. create loads the hero layout through the base class and then runs
 * initHero, which builds on the frame and detail panel found by that load. refreshHeroWay stores
 * the template id and updates the cards; a press on the fate button fills the panel for the stored
 * id. The fate lines are fixed slots used again for each hero, and only the rich label in a slot
 * is rebuilt.
 */
#include "game/gamelogic/widgets/getway/kqGetWayNewHeroWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/widgets/getway/kqHeroSkillCard.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"

namespace {

constexpr int kNewHeroHintTag = 1, kNewHeroBgTag = 2, kFirstLineTag = 11, kLineTitleTag = 1, kLineHeroTag = 2;
constexpr float kNoFateHeight = 200, kFateBaseHeight = 70, kFateLineHeight = 35, kRichExtraWidth = 50;
// The gap a hero's name keeps before the fate button at the end of its line.
constexpr float kNameGap = 10;

// Whether a list of the game data holds an entry of that template.
bool listHolds(std::initializer_list<std::string_view> path, int templateId) {
    // Without game data nothing counts as owned, so the names come out red.
    if (!g_GameData) return false;
    bool found = false;
    // The visit cannot stop early, hence the flag. Entries without a numeric TemplateId are passed
    // over.
    kqRecord::forEach(kqRecord::at(*g_GameData, path), [&](const nlohmann::ordered_json& e) {
        if (kqRecord::hasNumber(e, "TemplateId") && kqRecord::number(e, "TemplateId") == templateId) found = true;
    });
    return found;
}

// Builds the coloured list of what a fate asks for, green for owned and red for not owned. A hero
// fate with two heroes, the first one owned, gives a green name, "+" and a red name; items are
// joined with "," instead.
std::string fateNames(const kqFateRecord& fate) {
    const bool heroes = fate.fateType.value_or(0) == EFateType::EFateAttr_Hero;
    std::string text;
    for (double id : fate.fateCondition) {
        const int templateId = static_cast<int>(id);
        std::string name;
        bool held = false;
        if (heroes) {
            const rvHeroRecord* hero = kqModelTables::hero(templateId);
            // An unknown template is skipped before the separator is written, so it leaves no
            // stray "+" or "," behind.
            if (!hero) continue;
            name = hero->name;
            held = listHolds({"HeroList", "HeroDataList"}, templateId);
        } else {
            const rvItemRecord* item = kqModelTables::item(templateId);
            if (!item) continue;
            name = item->name;
            held = listHolds({"BagInfo", "BagItemInfo", "BagEquipList"}, templateId);
        }
        if (!text.empty()) text += heroes ? "+" : ",";
        text += kqUtil::getRichColorString(name, held ? HEX_FONT_COLOR_GREEN : HEX_FONT_COLOR_RED);
    }
    return text;
}

}  // namespace

engine::RefPtr<kqGetWayNewHeroWnd> kqGetWayNewHeroWnd::create() {
    auto wnd = engine::make<kqGetWayNewHeroWnd>();
    wnd->initBase();
    // The order matters: initHero dereferences the detail panel and the frame, which are certain
    // to be set only once initLayout has succeeded.
    if (!wnd->initLayout(kHeroLayoutName) || !wnd->initHero()) return nullptr;
    return wnd;
}

bool kqGetWayNewHeroWnd::initHero() {
    engine::Node* panel = m_wayDetail->panelNode();
    for (int k = 0; k < kSkillCount; ++k) {
        engine::Node* placeholder = panel->getChildByTag(kFirstSkillTag + k);
        // A missing placeholder or card leaves its slot null, and refreshHeroWay skips such slots.
        if (!placeholder) continue;
        auto card = kqHeroSkillCard::create(
            engine::LayoutReader::create()->readNodeGraphFromFile(kSkillCardLayout).get(), k + 1);
        if (card) {
            card->setScale(kSkillScale);
            card->setPosition(placeholder->getPosition());
            panel->addChild(card.get());
            m_skillItems[k] = card;
        }
        // Removed only after the card has copied its position, and removed even when no card could
        // be made.
        panel->removeChild(placeholder);
    }

    m_btnFate = dynamic_cast<engine::ControlButton*>(m_layerTouchTest->getChildByTag(kFateButtonTag));
    m_layerFate = m_layerTouchTest->getChildByTag(kFatePanelTag);
    if (m_layerFate) {
        m_layerFate->setVisible(false);
        m_lbHint = dynamic_cast<engine::Label*>(m_layerFate->getChildByTag(kNewHeroHintTag));
        m_spriteBg = m_layerFate->getChildByTag(kNewHeroBgTag);
        for (int k = 0; k < kFateLineCount; ++k) {
            FateLine& line = m_fateLines[k];
            line.node = m_layerFate->getChildByTag(kFirstLineTag + k);
            if (!line.node) continue;
            line.fateTitle = dynamic_cast<engine::Label*>(line.node->getChildByTag(kLineTitleTag));
            line.fateHero = dynamic_cast<engine::Label*>(line.node->getChildByTag(kLineHeroTag));
            // This label is never shown: it only lends its position, size and font to the rich
            // label that refreshRichText puts in its place.
            if (line.fateHero) line.fateHero->setVisible(false);
        }
    }
    engine::Label* name = m_wayDetail->lbItemName();
    if (m_btnFate && name && name->getParent()) {
        // The two nodes have different parents, so their left edges are compared in world
        // coordinates. With the button at 400 and the name at 120 the name gets 400 - 120 - 10 =
        // 270, or keeps its present room if that is smaller.
        const float buttonLeft = m_btnFate->getWorldBoundingBox().minX();
        const float nameLeft = name->getParent()->convertToWorldSpace(name->getPosition()).x;
        if (buttonLeft > nameLeft) m_wayDetail->setNameRoom(std::min(m_wayDetail->nameRoom(), buttonLeft - nameLeft - kNameGap));
    }
    if (m_btnFate) {
        m_btnFate->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        m_btnFate->setSwallowsTouches(false);
        m_btnFate->addHandler(engine::eventMask(engine::ControlEvent::TouchDown),
                            [this](engine::Control*, engine::ControlEvent) {
                                engine::RefPtr<kqBaseWnd> keep(this);
                                // Filled anew on each press, so heroes or items gained since the
                                // last press already show in green.
                                freshFate(m_templateId);
                                if (m_layerFate) m_layerFate->setVisible(true);
                            });
        m_btnFate->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                            [this](engine::Control*, engine::ControlEvent) {
                                if (m_layerFate) m_layerFate->setVisible(false);
                            });
    }
    return true;
}

void kqGetWayNewHeroWnd::refreshHeroWay(int id) {
    // The base call also stores the id that the fate button reads later; without it the panel
    // would list the fates of the previous hero.
    kqGetWayWnd::refreshHeroWay(id);
    for (auto& card : m_skillItems)
        if (card) card->refresh(id);
}

void kqGetWayNewHeroWnd::freshFate(int heroTemplateId) {
    // Lines are hidden first, so that a hero with two fates does not keep the third line of the
    // hero shown before.
    for (FateLine& line : m_fateLines)
        if (line.node) line.node->setVisible(false);
    if (m_lbHint) m_lbHint->setVisible(false);

    std::vector<kqFateRecord>* fates = nullptr;
    if (g_DataConfig && g_DataConfig->find<kqFateTable>())
        fates = g_DataConfig->edit<kqFateTable>().getRecord(heroTemplateId);
    // No table, no record and an empty record are treated alike: the hint appears on a background
    // of fixed height.
    if (!fates || fates->empty()) {
        if (m_lbHint) m_lbHint->setVisible(true);
        if (m_spriteBg) m_spriteBg->setContentSize({kFateWidth, kNoFateHeight});
        return;
    }
    int listed = 0;
    for (const kqFateRecord& fate : *fates) {
        // The slots are a fixed array, so fates beyond the last slot are dropped instead of
        // written past its end.
        if (listed == kFateLineCount) break;
        FateLine& line = m_fateLines[listed++];
        // growthPercent is a fraction: 0.15 is multiplied to 15 and shown after the attribute's
        // name and "+", with "%" behind it.
        if (line.fateTitle)
            line.fateTitle->setString(EFateAttrTypeName(static_cast<int>(fate.fateAttr.value_or(0))) + "+" +
                                      kqNumberText(fate.growthPercent.value_or(0) * 100) + "%");
        line.fateText = fateNames(fate);
        if (line.fateHero) {
            line.fateHeroRich = refreshRichText(line.fateHero, line.fateHeroRich);
            if (line.fateHeroRich) line.fateHeroRich->setRichString(line.fateText);
        }
        if (line.node) line.node->setVisible(true);
    }
    // At least one fate is listed here, so the factor is never negative: one fate gives 70, three
    // give 70 + 35 * 2 = 140.
    if (m_spriteBg) m_spriteBg->setContentSize({kFateWidth, kFateBaseHeight + kFateLineHeight * (listed - 1)});
}

RichLabelTTF* kqGetWayNewHeroWnd::refreshRichText(engine::Label* templateLabel, RichLabelTTF* oldRich) {
    if (!templateLabel) return nullptr;
    // The old label goes first, otherwise each press would draw another text over the last one.
    if (oldRich) oldRich->removeFromParentAndCleanup(true);
    const engine::Size size = templateLabel->getContentSize();
    auto rich = RichLabelTTF::create(size.width + kRichExtraWidth, size.height, templateLabel->getFontSize(),
                                     templateLabel->getFontName(), engine::Color3B::white(), false);
    if (!rich) return nullptr;
    rich->setPosition(templateLabel->getPosition());
    // The line node owns the label from here on, which keeps the returned plain pointer valid
    // until the next refresh removes it.
    if (engine::Node* line = templateLabel->getParent()) line->addChild(rich.get());
    return rich.get();
}
