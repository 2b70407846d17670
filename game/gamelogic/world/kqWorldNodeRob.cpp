/*
 * A marker is filled in two stages. create loads the layout and moves its view layer under the
 * marker itself, giving nullptr if the layout or that layer is missing; refresh then copies a
 * server entry and draws name, plate and level from the copy. A tap reads the area id from the
 * same copy, so it asks for the point that was last drawn.
 */
#include "game/gamelogic/world/kqWorldNodeRob.hpp"

#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;

namespace {
// The view layer of the layout, and its parts.
constexpr int kRobTagView = 1, kRobTagButton = 1, kRobTagPlate = 2, kRobTagName = 1, kRobTagPop = 5, kRobTagLevel = 1;

// Gives an empty string when the value is missing or no string, where get alone would throw on
// another JSON type.
std::string robTextOf(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
}  // namespace

engine::RefPtr<kqWorldNodeRob> kqWorldNodeRob::create() {
    auto rob = engine::make<kqWorldNodeRob>();
    if (!rob->init()) return nullptr;
    return rob;
}

bool kqWorldNodeRob::init() {
    auto reader = engine::LayoutReader::create();
    engine::RefPtr<engine::Node> root = reader->readNodeGraphFromFile(kLayoutName);
    if (!root) return false;
    m_layer = root->getChildByTag(kRobTagView);
    if (!m_layer) return false;
    // m_layer already holds a reference, so the layer survives leaving the loaded root, which is
    // dropped at the end of init. It must leave that parent before addChild gives it the new one.
    m_layer->removeFromParent();
    if (auto* colour = dynamic_cast<engine::LayerColor*>(m_layer.get())) colour->setOpacity(0);
    m_layer->setAnchorPoint({0.5f, 0.5f});
    m_layer->setPosition({0, 0});
    addChild(m_layer.get());
    m_button = child<engine::ControlButton>(m_layer.get(), kRobTagButton);
    m_plate = child<engine::Sprite>(m_layer.get(), kRobTagPlate);
    m_name = child<engine::Label>(m_plate, kRobTagName);
    m_pop = m_layer->getChildByTag(kRobTagPop);
    m_level = child<engine::Label>(m_pop, kRobTagLevel);
    // The two moves are relative and cancel out, 20 up in one second and 20 down in the next, so
    // the pop does not drift however long it runs.
    if (m_pop)
        m_pop->runAction(engine::RepeatForever::create(
                             engine::Sequence::create({engine::MoveBy::create(1, {0, 20}), engine::MoveBy::create(1, {0, -20})}))
                             .get());
    if (m_button) {
        // The map still scrolls under a drag that starts on the point.
        m_button->setSwallowsTouches(false);
        kqNodeKit::onClick(m_button, [this] { showInfo(); });
    }
    return true;
}

void kqWorldNodeRob::refresh(const Json* entry) {
    if (!entry) return;
    // The copy outlives the caller's entry, which the later tap needs. The references taken below
    // point into m_info and hold only until it is assigned again.
    m_info = *entry;
    const Json& player = kqRecord::at(m_info, "PlayerInfo");
    kqNodeKit::setText(m_name, robTextOf(player, "RoleName"));
    const Json& items = kqRecord::at(m_info, "ItemList");
    // An empty or missing item list counts as kind 0, so items[0] is read only when it exists.
    const int kind = items.is_array() && !items.empty() ? kqUtil::wholeNumber<int>(kqRecord::number(items[0], "AwardType")) : 0;
    if (m_plate)
        m_plate->setTexture(kind == EAwardType_Diamond ? "ui/image/world/title_diamond.png"
                            : kind == EAwardType_Gold  ? "ui/image/world/title_gold.png"
                                                       : "ui/image/world/title_food.png");
    kqNodeKit::setText(m_level, "Lv." + std::to_string(kqUtil::wholeNumber<long long>(kqRecord::number(player, "Level"))));
}

bool kqWorldNodeRob::showInfo() {
    // Before the first refresh m_info is JSON null, so there is no area to ask about and the
    // caller learns that nothing was opened.
    if (!m_info.is_object()) return false;
    kqNetMsgWorld::RandResourceInfo_Req(kqUtil::wholeNumber<int>(kqRecord::number(m_info, "AreaId")));
    return true;
}
