/*
 * Free functions that the game's windows call to hit-test nodes, build and dress controls, scroll
 * lists and turn JSON tables into text. They hold no state of their own: each works on the nodes
 * it is handed, and what it reads besides comes from the director, the global layout object and
 * the platform query. An absent node, button or view usually ends a call quietly, so callers can
 * pass the result of a failed lookup. The picture setters form a chain: load a sprite, give it its
 * mask through createTexture, style it for the state, then hand it to the button.
 */
#include "game/gamebase/kqUtil.hpp"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace kqUtil {

namespace {

// The states that the title functions loop over, so a title or its scale does not change when the
// button is pressed, disabled or selected.
constexpr engine::ControlState kStates[] = {engine::ControlState::Normal, engine::ControlState::Highlighted,
                                            engine::ControlState::Disabled, engine::ControlState::Selected};

// Null only when the picture itself gives no sprite. A mask that cannot be loaded still returns
// the sprite, unmasked, so the button gets a picture either way.
engine::RefPtr<engine::Sprite> maskedSprite(const std::string& image, const std::string& mask) {
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    if (!mask.empty())
        if (auto texture = createTexture(mask)) sprite->setMaskTexture(texture.get());
    return sprite;
}

}  // namespace

// ---- Hit tests and screen ------------------------------------------------------------------

bool hasVisibleParent(const engine::Node* node) { return node && node->isVisibleInTree(); }

// The bounding box is expressed in the parent's space, so the point is converted with the parent
// and not with the node. A node without a parent is compared with the world point as it stands.
bool PointInCtrlEx(const engine::Node* node, float x, float y) {
    if (!node) return false;
    engine::Vec2 local{x, y};
    if (const engine::Node* parent = node->getParent()) local = parent->convertToNodeSpace(local);
    return node->getBoundingBox().containsPoint(local);
}

// The visibility test comes first and also rejects a null node; a touch on a hidden window
// therefore never reaches the box test.
bool PointInCtrl(const engine::Node* node, float x, float y) {
    if (!hasVisibleParent(node)) return false;
    return PointInCtrlEx(node, x, y);
}

// The offset is the height of one bar and is taken off twice, for top and bottom: a frame 1024
// high with an offset of 32 gives 960. Before the layout object exists the full frame is returned.
engine::Size getScreenSize() {
    engine::Size size = engine::Director::getInstance()->getWinSize();
    if (g_Layout && g_Layout->isWHRatio4_3())
        size.height -= static_cast<float>(2 * g_Layout->fullScreenWndOffsetY());
    return size;
}

float getVisibleOriginX() { return 0; }

// ---- Controls ------------------------------------------------------------------------------

engine::RefPtr<engine::EditBox> createEditBox(engine::Node* parent, const std::string& placeholder, int maxLength,
                                              const std::string& backgroundImage, float fontSize,
                                              engine::Color3B fontColor) {
    if (!parent) {
        echo("kqUtil.createEditBox: no parent to take the width from");
        return nullptr;
    }
    const engine::Size size{parent->getContentSize().width, 40};
    // An explicitly empty path selects the default picture too, not just an omitted argument.
    auto background = engine::Scale9Sprite::create(backgroundImage.empty() ? kDefaultEditBoxImage : backgroundImage);
    auto box = engine::EditBox::create(size, background.get());
    box->setPosition(0, 0);
    box->setAnchorPoint({0, 0});
    box->setFont(DefaultFontName, fontSize);
    box->setFontName(DefaultFontTypeName);
    box->setPlaceholderFontName(DefaultFontTypeName);
    box->setFontSize(25);
    box->setFontColor(fontColor);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontColor({128, 128, 128});
    box->setMaxLength(maxLength);
    box->setReturnType(engine::KeyboardReturnType::Done);
    return box;
}

void setButtonTitle(engine::ControlButton* button, const std::string& title) {
    if (!button) return;
    for (engine::ControlState state : kStates) button->setTitleForState(title, state);
}

// setScale sets an absolute value, so a label reached both as the current title and through its
// state is not scaled twice.
void scaleButtonBMTitle(engine::ControlButton* button, float scale) {
    if (!button) return;
    if (engine::Label* title = button->getTitleLabel()) title->setScale(scale);
    for (engine::ControlState state : kStates)
        if (engine::Label* title = button->getTitleLabelForState(state)) title->setScale(scale);
}

engine::RefPtr<engine::ProgressTimer> createProgressTimer(engine::Node* parent, const std::string& image) {
    if (!parent) return nullptr;
    auto sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    auto bar = engine::ProgressTimer::create(sprite.get());
    if (!bar) return nullptr;
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setAnchorPoint({0, 0});
    // The midpoint's x of 0 pins the left edge and the change rate of (1, 0) lets only the width
    // follow the percentage; together they make the bar grow rightwards at full height.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    // Half the leftover space on each side centres the bar, which holds because its anchor is the
    // lower-left corner: a 200x20 picture in a 300x40 parent lands at (50, 10).
    const engine::Size outer = parent->getContentSize(), inner = sprite->getContentSize();
    bar->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
    parent->addChild(bar.get());
    return bar;
}

// ---- Button-state pictures -----------------------------------------------------------------

void setNormalSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    if (auto sprite = maskedSprite(image, mask)) setNormalSpriteEx(button, sprite.get());
}

void setHighlightSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    if (auto sprite = maskedSprite(image, mask)) setHighlightSpriteEx(button, sprite.get());
}

void setDisableSprite(engine::ControlButton* button, const std::string& image, const std::string& mask) {
    if (!button) return;
    auto sprite = maskedSprite(image, mask);
    if (!sprite) return;
    // Grey is set on the sprite itself, which is freshly made here, so no other state's picture is
    // affected.
    sprite->setGray(true);
    button->setBackgroundForState(sprite.get(), engine::ControlState::Disabled);
}

void setNormalSpriteEx(engine::ControlButton* button, engine::Sprite* sprite) {
    if (!button || !sprite) return;
    button->setBackgroundForState(sprite, engine::ControlState::Normal);
}

// The brightening stays on the sprite passed in, so it must not be the same object that serves as
// the normal picture.
void setHighlightSpriteEx(engine::ControlButton* button, engine::Sprite* sprite) {
    if (!button || !sprite) return;
    sprite->setHighlighted(true);
    button->setBackgroundForState(sprite, engine::ControlState::Highlighted);
}

void setSpriteAndroidTex(engine::Sprite* sprite, const std::string& image, const std::string& mask) {
    if (!sprite || kqGlobalUtil::Instance().getTargetPlatform() != TARGET_PLATFORM_ANDROID) return;
    sprite->setTexture(image);
    // With an empty or unloadable mask the sprite keeps whatever mask it had before.
    if (auto texture = createTexture(mask)) sprite->setMaskTexture(texture.get());
}

// ---- List views ----------------------------------------------------------------------------

void setTableViewOffset(engine::ScrollView* tableView, int direction, int fillOrder, int firstPage, int total,
                        float cellSize, int index) {
    if (!tableView) return;
    if (index < firstPage || index > total) return;
    engine::Vec2 offset;
    // The vertical offset counts from the bottom of the content, so a top-down list is moved down
    // by the cells below the target: 10 cells of 50 with index 3 give -50 * 6 = -300.
    if (direction == static_cast<int>(engine::ScrollDirection::Vertical)) {
        offset = fillOrder == kTableViewFillTopDown ? engine::Vec2(0, -cellSize * (total - index - 1))
                                                    : engine::Vec2(0, -cellSize * index - 1);
    } else {
        offset = fillOrder == kTableViewFillTopDown ? engine::Vec2(-cellSize * (total - index), 0)
                                                    : engine::Vec2(-cellSize * index, 0);
    }
    tableView->setContentOffset(offset);
}

// Maps the content offset onto a scroll track of the visible length and checks where it falls.
// Nothing remembers an earlier call, so the callback runs again on every call made while the list
// is still at its end; a caller that loads pages has to guard against repeats.
bool refreshTableViewLoad(engine::ScrollView* view, float length, int direction, const std::function<void()>& callback) {
    if (!view || !callback) return false;
    const engine::Size content = view->getContentSize();
    const engine::Vec2 offset = view->getContentOffset();
    bool atEnd = false;
    if (direction == 0) {
        if (content.height <= 0) return false;
        const float ratio = length / content.height;
        // Leaving here when the content nearly fits also keeps the divisor below from being zero,
        // since the content is then longer than the view.
        if (ratio > 0.95f) return false;
        const float travel = length - length * ratio;
        const float p = offset.y / (length - content.height) * travel;
        // Resting exactly at either end does not count; the list must be pulled past it. With
        // length 400 and content 1000 the travel is 240: offset 0 gives 0 and -600 gives 240,
        // neither of which fires, while 10 gives -4 and does.
        atEnd = p < 0 || p > travel;
    } else {
        if (content.width <= 0) return false;
        const float ratio = length / content.width;
        if (ratio > 0.95f) return false;
        const float travel = length - length * ratio;
        const float p = offset.x / (length - content.width) * travel;
        // Here resting exactly at the far end is enough: the same sizes with offset -600 give 240,
        // equal to the travel. The near end never fires.
        atEnd = p > 0 && p >= travel;
    }
    if (!atEnd) return false;
    callback();
    return true;
}

// ---- Values --------------------------------------------------------------------------------

Json copyTable(const Json& table) {
    // Null becomes an empty array, so callers can iterate over or append to the result without a
    // null check. Otherwise returning by value makes the copy, nested values included.
    if (table.is_null()) return Json::array();
    return table;
}

}  // namespace kqUtil

// ---- Globals -------------------------------------------------------------------------------

engine::RefPtr<engine::Texture> createTexture(const std::string& path) {
    // An empty path means "no mask" to the callers above, so it is answered before the cache is
    // asked.
    if (path.empty()) return nullptr;
    return engine::Director::getInstance()->getTextureCache()->addImage(path);
}

// Only the outermost table is laid out here; its elements go through serialize, so the
// one-entry-per-line form is not repeated by this function at deeper levels.
std::optional<std::string> rvSerialize(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return std::nullopt;
        case Json::value_t::array: {
            std::string out = "{\n";
            // Array keys count from 1, so the element at index 0 is written as [1]. An element
            // without text is written as nil and still uses up its number.
            size_t i = 1;
            for (const auto& e : value) out += "[" + std::to_string(i++) + "]=" + serialize(e).value_or("nil") + ",\n";
            return out + "}";
        }
        case Json::value_t::object: {
            std::string out = "{\n";
            for (const auto& [k, e] : value.items())
                out += "[" + serialize(Json(k)).value_or("") + "]=" + serialize(e).value_or("nil") + ",\n";
            return out + "}";
        }
        case Json::value_t::binary:
        case Json::value_t::discarded:
            throw std::runtime_error(std::string("can not rvSerialize a ") +
                                     (value.is_binary() ? "userdata" : "discarded") + " type.");
        default: return serialize(value);
    }
}

Json copyTab(const Json& table) { return kqUtil::copyTable(table); }

// Text beyond 1023 characters is cut off, because vsnprintf stops at the buffer's size and keeps
// the last byte for the terminator.
void cclog(const char* format, ...) {
    if (!format) return;
    char buf[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    echo(buf);
}
