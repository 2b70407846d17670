/*
 * Builds the shared hero icon cell from a layout and draws a hero table record into it. Both
 * concrete cells go through the same two steps: build at creation, which binds the controls, then
 * show on each refresh. They differ in whether the name label is used and in whether the caller
 * passes a record or a template id to look up.
 */
#include "game/gamelogic/widgets/cell/kqHeroItem.hpp"

#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"

bool kqHeroIconCell::build(engine::Node* layoutNode, bool withName) {
    if (!layoutNode) return false;
    m_content = layoutNode->getChildByTag(kTagContent);
    if (engine::Node* c = m_content) {
        m_btnFrame = dynamic_cast<engine::ControlButton*>(c->getChildByTag(kTagFrame));
        m_icon = dynamic_cast<engine::Sprite*>(c->getChildByTag(kTagIcon));
        m_stars = c->getChildByTag(kTagStars);
        auto* name = dynamic_cast<engine::Label*>(c->getChildByTag(kTagName));
        // When the name is unwanted the label is hidden and the member stays null, so later
        // refreshes pass no label to be filled.
        if (withName) m_name = name;
        else if (name) name->setVisible(false);
    }
    addChild(layoutNode);
    if (m_content) setContentSize(m_content->getContentSize());
    setAnchorPoint({0, 0});
    m_tipAnchor = m_content;
    wireFrameButton(m_btnFrame);
    if (m_icon) m_icon->setMaskTexture(MASK_NOMRML_TEX);
    if (m_name) ui::setTTFStroke(m_name);
    return true;
}

void kqHeroIconCell::show(const rvHeroRecord* record) {
    if (!record) {
        setVisible(false);
        return;
    }
    setVisible(true);
    m_awardType = EAwardType_Hero;
    m_awardId = record->id ? static_cast<int>(*record->id) : 0;
    kqAwardHelper::refreshAwardIcon(EAwardType_Hero, m_awardId, m_btnFrame, m_icon, m_name, nullptr, nullptr,
                                    std::nullopt);
    if (!m_stars) return;
    // A missing star number counts as 0. With 3, stars 1 to 3 are shown and 4 and 5 hidden, and
    // just the three visible ones are passed on for centring.
    const int lit = record->startNum ? static_cast<int>(*record->startNum) : 0;
    std::vector<engine::Node*> shown;
    for (int i = 1; i <= 5; ++i)
        if (engine::Node* star = m_stars->getChildByTag(i)) {
            star->setVisible(i <= lit);
            if (i <= lit) shown.push_back(star);
        }
    if (engine::Node* middle = m_stars->getChildByTag(3)) kqUIEffect::centerStar(shown, middle->getPosition().x);
}

engine::RefPtr<kqHeroCell> kqHeroCell::create(engine::Node* layoutNode) {
    auto cell = engine::make<kqHeroCell>();
    if (!cell->build(layoutNode, true)) return nullptr;
    return cell;
}

void kqHeroCell::refresh(const rvHeroRecord* heroRecord) {
    // The record is kept by pointer, not copied, so it must stay valid for as long as the cell's
    // data is read.
    m_heroData = heroRecord;
    show(heroRecord);
}

engine::RefPtr<kqHeroItem> kqHeroItem::create(engine::Node* layoutNode) {
    auto item = engine::make<kqHeroItem>();
    if (!item->build(layoutNode, false)) return nullptr;
    return item;
}

void kqHeroItem::refresh(int heroTemplateId) {
    // The table is checked for first, so an unloaded table gives a null record and hides the item,
    // just as an unknown template does.
    m_record = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(heroTemplateId) : nullptr;
    show(m_record);
}
