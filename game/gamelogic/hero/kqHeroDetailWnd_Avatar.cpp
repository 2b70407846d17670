/*
 * Fills the avatar panel from a hero's JSON and turns differences between two states of the same
 * hero into floating texts and a counting fight power. Both refresh and refreshDetail go through
 * compare, which holds the last attribute table as its baseline and starts the floats. refresh
 * then shows the new power at once, while refreshDetail keeps the value on screen and leaves
 * onFrameUpdate to close the gap step by step. Touches on the figure end in onFigureTouchEnd,
 * which either moves the host to a neighbour or plays an action. After free the figure is gone,
 * and the methods that use it test for that.
 */
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/hero/kqHeroKit.hpp"
#include "game/gamelogic/hero/kqHeroAvatar.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamecore/kqRecord.hpp"

using kqNodeKit::child;

// The parent owns the new label, so the returned pointer is valid only while the label stays in
// the tree. Anchor, position and z-order come from the placeholder, but the tag does not: a lookup
// by tag still finds the hidden placeholder, and callers must keep the pointer returned here.
engine::LabelAtlas* heroDigitsOver(engine::Node* placeholder, float scale) {
    if (!placeholder || !placeholder->getParent()) return nullptr;
    auto number = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!number) return nullptr;
    number->setAnchorPoint(placeholder->getAnchorPoint());
    number->setPosition(placeholder->getPosition());
    number->setScale(scale);
    placeholder->getParent()->addChild(number.get(), placeholder->getLocalZOrder());
    placeholder->setVisible(false);
    return number.get();
}

// Each child may be missing from the layout, so its pointer can stay null and later code tests it
// before use. The touch handlers capture this panel, which therefore has to outlive the button's
// events.
kqHeroDetailWnd_Avatar::kqHeroDetailWnd_Avatar(engine::Node* node, kqHeroDetailWnd* host) : m_host(host), m_node(node) {
    if (!node) return;
    m_name = child<engine::Label>(node, kTagName);
    ui::setTTFStroke(m_name);
    m_bmLevel = heroDigitsOver(node->getChildByTag(kTagLevel), 0.5f);
    m_bmCombatPower = heroDigitsOver(node->getChildByTag(kTagPower), 0.5f);
    m_stars = node->getChildByTag(kTagStars);
    m_heroType = child<engine::Sprite>(node, kTagHeroType);
    m_attackType = child<engine::Sprite>(node, kTagAttack);
    // The layout positions are kept because each float moves its label upwards; startFloat puts it
    // back from here. Opacity 0 hides the layout's own text until the first float.
    for (int k = 0; k < 3; ++k) {
        m_floatLabels[k] = child<engine::Label>(node, kTagFloat + k);
        if (m_floatLabels[k]) {
            m_floatPlaces[k] = m_floatLabels[k]->getPosition();
            m_floatLabels[k]->setOpacity(0);
            ui::setTTFStroke(m_floatLabels[k]);
        }
    }
    if (engine::Node* area = node->getChildByTag(kTagArea)) {
        const float bottomCentre = area->getContentSize().width / 2;
        m_platform = createUIAnimation2();
        m_platform->refresh("animation/misc/rolecreate_dizuo/scence_dizuo.json",
                            "animation/misc/rolecreate_dizuo/scence_dizuo.atlas");
        m_platform->setAnimation("animation", true);
        m_platform->setScale(0.8f);
        m_platform->setPosition({bottomCentre, -88});
        area->addChild(m_platform.get(), 1);
        m_avatar = kqHeroAvatar::create();
        m_avatar->setScaleX(-1.5f);  // the figure faces the tabs
        m_avatar->setScaleY(1.5f);
        m_avatar->setPosition({bottomCentre, 40});
        area->addChild(m_avatar.get(), 2);
    }
    if (auto* touch = child<engine::ControlButton>(node, kTagTouch)) {
        touch->setZoomOnTouchDown(false);
        // Both points start at the touch-down, so a touch without a move has distance 0. Only a
        // move event sets the drag flag.
        touch->addHandler(engine::eventMask(engine::ControlEvent::TouchDown), [this](engine::Control*, engine::ControlEvent) {
            m_down = m_last = kqHeroKit::touchPoint();
            m_drag = false;
        });
        touch->addHandler(engine::eventMask(engine::ControlEvent::TouchMove), [this](engine::Control*, engine::ControlEvent) {
            m_drag = true;
            m_last = kqHeroKit::touchPoint();
        });
        touch->addHandler(engine::eventMask(engine::ControlEvent::TouchEnd),
                          [this](engine::Control*, engine::ControlEvent) { onFigureTouchEnd(); });
    }
}

// Compares the touch-down with the last move, horizontally only. From x 200 to 235 is 35, above
// kSwipe, and goes to the left neighbour; from 200 to 225 is 25 and counts as a tap. The reference
// taken on the host keeps it alive while it switches heroes.
void kqHeroDetailWnd_Avatar::onFigureTouchEnd() {
    if (!m_host) return;
    engine::RefPtr<kqHeroDetailWnd> hold(m_host);
    if (m_drag && std::abs(m_last.x - m_down.x) > kSwipe) {
        if (m_last.x > m_down.x)
            m_host->onLeft();
        else
            m_host->onRight();
        return;
    }
    // A tap during the 1.5 s of an earlier one is ignored. The flag is cleared by the callback at
    // the end of the delay, so stopAllActions has to run before that delay is started, or it would
    // remove it and leave the flag set.
    if (m_playing || !m_host->visibleState() || !m_avatar) return;
    m_avatar->stopAllActions();
    m_avatar->playRandomAnimation();
    m_playing = true;
    m_avatar->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(kTapAnimation)),
                                                  engine::CallFunc::create([this] { m_playing = false; })})
                            .get());
}

// Cuts off the fraction, so values between two counting steps appear as whole numbers.
void kqHeroDetailWnd_Avatar::showPower(double value) {
    if (m_bmCombatPower) m_bmCombatPower->setString(std::to_string(static_cast<long long>(value)));
}

// Walks the helper's attribute list in its order and skips the attack value that the hero's kind
// does not use. A key missing from one table counts as 0 there. The difference is rounded before
// the threshold: 5.4 becomes 5 and is dropped, 5.6 becomes 6 and is listed. Losses are listed too;
// their number already carries the minus sign, so only gains get " +".
std::vector<kqHeroDetailWnd_Avatar::FloatText> kqHeroDetailWnd_Avatar::compareAttributes(
    const kqHeroHelper::AttributeTable& before, const kqHeroHelper::AttributeTable& after, int attack) {
    std::vector<FloatText> list;
    for (const std::string& key : kqHeroHelper::getHeroAttributeList()) {
        if (key == "MagicAttack" && attack == E_AttackType::E_PhysicAttack) continue;
        if (key == "PhysicAttack" && attack == E_AttackType::E_MagicAttack) continue;
        auto was = before.find(key), now = after.find(key);
        const double change =
            std::round((now != after.end() ? now->second : 0) - (was != before.end() ? was->second : 0));
        if (std::abs(change) <= 5) continue;
        const auto [text, kind] = kqHeroHelper::getHeroAttributeName(key);
        const std::string amount = std::to_string(static_cast<long long>(change));
        list.push_back({change < 0 ? text + amount : text + " +" + amount,
                        kind == 1 ? CHAT_COLOR_GREEN : kind == 2 ? CHAT_COLOR_SYSTEM : CHAT_COLOR_PRIVATE});
    }
    return list;
}

// Clears the old texts first, so a change of hero leaves none behind. The new table becomes the
// baseline for the next call.
void kqHeroDetailWnd_Avatar::compare(const Json& h) {
    m_changeData.clear();
    const int id = kqRecord::intNumber(h, "TemplateId", 0);
    kqHeroHelper::AttributeTable now = kqHeroHelper::getHeroAttributeTable(h);
    if (id != m_lastHeroTemplateId) {
        // A first showing and a step to another hero float nothing.
        m_lastHeroTemplateId = id;
        m_lastHeroData = std::move(now);
        return;
    }
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    m_changeData = compareAttributes(m_lastHeroData, now, kqHeroKit::number(record->attackType));
    // The iterator points into the old table, so that table may be replaced only after this test.
    // Either direction of change opens the fight power display.
    auto was = m_lastHeroData.find("FightValue");
    if (was != m_lastHeroData.end() && was->second != now["FightValue"])
        onWndStack([](kqWndStack& s) { kqWnd::showFightPower(s); });
    m_lastHeroData = std::move(now);
    m_changeStep = 0;
    for (int k = 0; k < 3; ++k) startFloat();
}

// The step picks both the entry and the label: step 0 puts entry 0 on label 1, step 2 puts entry 2
// on label 3. Label 1 waits 0.15 s and rises for 1.2 s, label 3 waits 0.45 s and rises for 1.6 s,
// so the texts spread out. The position is reset first because MoveBy is relative, and stopping
// the old actions keeps an earlier fade from hiding the new text.
void kqHeroDetailWnd_Avatar::startFloat() {
    if (m_changeStep > static_cast<int>(m_changeData.size())) {
        m_changeData.clear();
        return;
    }
    const int number = m_changeStep % 3 + 1;
    engine::Label* label = m_floatLabels[number - 1];
    if (!label) return;
    label->setPosition(m_floatPlaces[number - 1]);
    if (m_changeStep >= static_cast<int>(m_changeData.size())) return;
    const FloatText& text = m_changeData[m_changeStep];
    label->setString(text.attrName);
    label->setColor(text.color);
    label->stopAllActions();
    const float rise = static_cast<float>(kqUtil::random(25, 35));
    label->runAction(engine::Sequence::create({engine::DelayTime::create(0.15f * number), engine::FadeIn::create(0.125f),
                                               engine::MoveBy::create(1 + 0.2f * number, {0, rise}),
                                               engine::FadeOut::create(0.05f)})
                         .get());
    ++m_changeStep;
}

// A null hero only drops the stored copy and leaves the picture as it was. An unknown template id
// is logged before anything is stored. With compareFirst false the caller has already compared and
// decides how the power appears.
void kqHeroDetailWnd_Avatar::refresh(const Json* h, bool compareFirst) {
    if (!h) {
        m_hero = Json();
        return;
    }
    const int id = kqRecord::intNumber(*h, "TemplateId", 0);
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    m_hero = *h;
    const double power = kqRecord::number(*h, "FightValue", 0.0);
    if (compareFirst) {
        compare(*h);
        showPower(power);
    }
    m_curPower = m_lastPower = power;
    const int quality = kqHeroKit::number(record->quality);
    if (m_name) {
        m_name->setString(record->name);
        m_name->setColor(kqColor::getHeroColor(quality).first);
    }
    if (m_bmLevel) m_bmLevel->setString(std::to_string(kqRecord::intNumber(*h, "Level", 0)));
    if (m_stars) {
        const int star = kqRecord::intNumber(*h, "Star", 0);
        // Stars above the hero's count turn grey: with 3 stars, 4 and 5 are grey.
        for (int i = 1; i <= 5; ++i)
            if (auto* s = dynamic_cast<engine::Sprite*>(m_stars->getChildByTag(i))) s->setGray(star < i);
    }
    if (const kqHeroHandler* handler = g_Self ? g_Self->kHeroHandler.get() : nullptr; handler && m_heroType)
        handler->refreshSpriteTexByHeroType(m_heroType, id);
    if (m_avatar) m_avatar->refresh(id);
    // Every kind other than the physical one gets the magic picture.
    if (m_attackType)
        m_attackType->setTexture(kqHeroKit::number(record->attackType) == E_AttackType::E_PhysicAttack
                                     ? "image/hero/attackPhysic.png"
                                     : "image/hero/attackMagic.png");
}

// Compares here and passes false to refresh, because a second comparison would meet the new
// baseline and clear the texts just found. refresh also overwrites m_lastPower, so the shown value
// is saved around it. The step is 5% of the gap, rounded up and at least 1: from 1000 to 1230 it
// is 12, which takes 20 updates. A drop or an equal value is shown at once.
void kqHeroDetailWnd_Avatar::refreshDetail(const Json* h) {
    if (!h) return;
    compare(*h);
    m_hero = *h;
    const double shown = m_lastPower;
    refresh(h, false);
    m_lastPower = shown;
    m_step = std::max(1.0, std::ceil((m_curPower - m_lastPower) * 0.05));
    if (m_lastPower >= m_curPower) showPower(kqRecord::number(*h, "FightValue", 0.0));
}

// Moves one step per call whatever the elapsed time; the minimum keeps the last step from passing
// the target.
void kqHeroDetailWnd_Avatar::onFrameUpdate(double) {
    if (m_lastPower < m_curPower) {
        m_lastPower = std::min(m_lastPower + m_step, m_curPower);
        showPower(m_lastPower);
    } else {
        m_lastPower = m_curPower;
    }
}

// Can be called again, since the pointer is cleared. The figure's own free runs while it is still
// in the tree; the platform stays.
void kqHeroDetailWnd_Avatar::free() {
    if (m_avatar) {
        m_avatar->free();
        m_avatar->removeFromParent();
        m_avatar = nullptr;
    }
}
