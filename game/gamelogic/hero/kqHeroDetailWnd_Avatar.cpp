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

using kqNodeKit::child;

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

kqHeroDetailWnd_Avatar::kqHeroDetailWnd_Avatar(engine::Node* node, kqHeroDetailWnd* host) : m_host(host), m_node(node) {
    if (!node) return;
    name = child<engine::Label>(node, kTagName);
    ui::setTTFStroke(name);
    bmLevel = heroDigitsOver(node->getChildByTag(kTagLevel), 0.5f);
    bmCombatPower = heroDigitsOver(node->getChildByTag(kTagPower), 0.5f);
    stars = node->getChildByTag(kTagStars);
    heroType = child<engine::Sprite>(node, kTagHeroType);
    attackType = child<engine::Sprite>(node, kTagAttack);
    for (int k = 0; k < 3; ++k) {
        floatLabels[k] = child<engine::Label>(node, kTagFloat + k);
        if (floatLabels[k]) {
            m_floatPlaces[k] = floatLabels[k]->getPosition();
            floatLabels[k]->setOpacity(0);
            ui::setTTFStroke(floatLabels[k]);
        }
    }
    if (engine::Node* area = node->getChildByTag(kTagArea)) {
        const float bottomCentre = area->getContentSize().width / 2;
        platform = createUIAnimation2();
        platform->refresh("animation/misc/rolecreate_dizuo/scence_dizuo.json",
                          "animation/misc/rolecreate_dizuo/scence_dizuo.atlas");
        platform->setAnimation("animation", true);
        platform->setScale(0.8f);
        platform->setPosition({bottomCentre, -88});
        area->addChild(platform.get(), 1);
        avatar = kqHeroAvatar::create();
        avatar->setScaleX(-1.5f);  // the figure faces the tabs
        avatar->setScaleY(1.5f);
        avatar->setPosition({bottomCentre, 40});
        area->addChild(avatar.get(), 2);
    }
    if (auto* touch = child<engine::ControlButton>(node, kTagTouch)) {
        touch->setZoomOnTouchDown(false);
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
    if (playing || !m_host->visibleState() || !avatar) return;
    avatar->stopAllActions();
    avatar->playRandomAnimation();
    playing = true;
    avatar->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(kTapAnimation)),
                                                engine::CallFunc::create([this] { playing = false; })})
                          .get());
}

void kqHeroDetailWnd_Avatar::showPower(double value) {
    if (bmCombatPower) bmCombatPower->setString(std::to_string(static_cast<long long>(value)));
}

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

void kqHeroDetailWnd_Avatar::compare(const Json& h) {
    changeData.clear();
    const int id = h.value("TemplateId", 0);
    kqHeroHelper::AttributeTable now = kqHeroHelper::getHeroAttributeTable(h);
    if (id != lastHeroTemplateId) {
        // A first showing and a step to another hero float nothing.
        lastHeroTemplateId = id;
        lastHeroData = std::move(now);
        return;
    }
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    changeData = compareAttributes(lastHeroData, now, kqHeroKit::number(record->attackType));
    auto was = lastHeroData.find("FightValue");
    if (was != lastHeroData.end() && was->second != now["FightValue"]) onWndStack([](kqWndStack& s) { kqWnd::showFightPower(s); });
    lastHeroData = std::move(now);
    changeStep = 0;
    for (int k = 0; k < 3; ++k) startFloat();
}

void kqHeroDetailWnd_Avatar::startFloat() {
    if (changeStep > static_cast<int>(changeData.size())) {
        changeData.clear();
        return;
    }
    const int number = changeStep % 3 + 1;
    engine::Label* label = floatLabels[number - 1];
    if (!label) return;
    label->setPosition(m_floatPlaces[number - 1]);
    if (changeStep >= static_cast<int>(changeData.size())) return;
    const FloatText& text = changeData[changeStep];
    label->setString(text.attrName);
    label->setColor(text.color);
    label->stopAllActions();
    const float rise = static_cast<float>(kqUtil::random(25, 35));
    label->runAction(engine::Sequence::create({engine::DelayTime::create(0.15f * number), engine::FadeIn::create(0.125f),
                                               engine::MoveBy::create(1 + 0.2f * number, {0, rise}),
                                               engine::FadeOut::create(0.05f)})
                         .get());
    ++changeStep;
}

void kqHeroDetailWnd_Avatar::refresh(const Json* h, bool compareFirst) {
    if (!h) {
        hero = Json();
        return;
    }
    const int id = h->value("TemplateId", 0);
    const rvHeroRecord* record = kqHeroKit::record(id);
    if (!record) {
        echo("error hero template id: " + std::to_string(id));
        return;
    }
    hero = *h;
    const double power = h->value("FightValue", 0.0);
    if (compareFirst) {
        compare(*h);
        showPower(power);
    }
    curPower = lastPower = power;
    const int quality = kqHeroKit::number(record->quality);
    if (name) {
        name->setString(record->name);
        name->setColor(kqColor::getHeroColor(quality).first);
    }
    if (bmLevel) bmLevel->setString(std::to_string(h->value("Level", 0)));
    if (stars) {
        const int star = h->value("Star", 0);
        for (int i = 1; i <= 5; ++i)
            if (auto* s = dynamic_cast<engine::Sprite*>(stars->getChildByTag(i))) s->setGray(star < i);
    }
    if (const kqHeroHandler* handler = g_Self ? g_Self->kHeroHandler.get() : nullptr; handler && heroType)
        handler->refreshSpriteTexByHeroType(heroType, id);
    if (avatar) avatar->refresh(id);
    if (attackType)
        attackType->setTexture(kqHeroKit::number(record->attackType) == E_AttackType::E_PhysicAttack ? "image/hero/attackPhysic.png"
                                                                                            : "image/hero/attackMagic.png");
}

void kqHeroDetailWnd_Avatar::refreshDetail(const Json* h) {
    if (!h) return;
    compare(*h);
    hero = *h;
    const double shown = lastPower;
    refresh(h, false);
    lastPower = shown;
    step = std::max(1.0, std::ceil((curPower - lastPower) * 0.05));
    if (lastPower >= curPower) showPower(h->value("FightValue", 0.0));
}

void kqHeroDetailWnd_Avatar::onFrameUpdate(double) {
    if (lastPower < curPower) {
        lastPower = std::min(lastPower + step, curPower);
        showPower(lastPower);
    } else {
        lastPower = curPower;
    }
}

void kqHeroDetailWnd_Avatar::free() {
    if (avatar) {
        avatar->free();
        avatar->removeFromParent();
        avatar = nullptr;
    }
}
