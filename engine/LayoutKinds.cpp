// The node kinds a layout may hold beyond the core ones (Node, Scene, Layer, LayerColor),
// with the properties each reads. ui/README.md lists them for layout authors.
#include <map>
#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"

namespace engine {

namespace {

// Wraps the same object as a Node. A null pointer passes through, which lets factories wrap the
// result of a create call directly and hand its failure on.
template <class T>
RefPtr<Node> asNode(const RefPtr<T>& p) {
    return RefPtr<Node>(p.get());
}

// Reads the horizontal alignment, left when the key is absent. An unknown name is reported through
// p.fail and still yields a usable value, so the caller sees the error in p and not in the result.
// The match is exact: "Left" is refused.
TextAlign hAlign(const LayoutProps& p) {
    static const std::map<std::string, TextAlign> names = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    std::string s = p.string("hAlign", "left");
    auto it = names.find(s);
    if (it == names.end()) {
        p.fail("\"hAlign\" must be left, center or right");
        return TextAlign::Left;
    }
    return it->second;
}

// Works as hAlign does, with top as the default and as the value after an error.
TextVAlign vAlign(const LayoutProps& p) {
    static const std::map<std::string, TextVAlign> names = {
        {"top", TextVAlign::Top}, {"center", TextVAlign::Center}, {"bottom", TextVAlign::Bottom}};
    std::string s = p.string("vAlign", "top");
    auto it = names.find(s);
    if (it == names.end()) {
        p.fail("\"vAlign\" must be top, center or bottom");
        return TextVAlign::Top;
    }
    return it->second;
}

// Kinds whose size comes from their picture or text refuse a "size" rather than ignore it.
bool refuseSize(const LayoutProps& p, const char* kind) {
    // True means the error has been recorded and the factory must return null.
    if (!p.has("size")) return false;
    p.fail(std::string("a ") + kind + " takes its size from its content: no \"size\"");
    return true;
}

// "image" (a file) or "frame" (a sprite frame by name), optionally a part of it ("rect").
RefPtr<Node> makeSprite(const LayoutProps& p) {
    if (refuseSize(p, "Sprite")) return nullptr;
    RefPtr<Sprite> s;
    // "image" wins when both keys are present, and "rect" is read only along with it. With neither
    // key the node is a sprite without a named picture, which is not an error.
    if (p.has("image")) {
        s = p.has("rect") ? Sprite::create(p.string("image"), p.rect("rect")) : Sprite::create(p.string("image"));
    } else if (p.has("frame")) {
        s = Sprite::createWithSpriteFrameName(p.string("frame"));
    } else {
        s = Sprite::create();
    }
    if (!s) return nullptr;
    s->setFlipX(p.boolean("flipX"));
    s->setFlipY(p.boolean("flipY"));
    s->setGray(p.boolean("gray"));
    return asNode(s);
}

// A nine-slice picture: "image" or "frame", "rect", "capInsets"; "size" is the drawn size.
RefPtr<Scale9Sprite> makeScale9(const LayoutProps& p, const char* imageKey, const char* frameKey) {
    // The key names are parameters because a Scale9Sprite reads "image" and "frame" while an
    // EditBox reads "background" and "backgroundFrame". The image key wins over the frame key, and
    // only the image path reads "rect".
    Rect insets = p.rect("capInsets");
    if (p.has(imageKey)) return Scale9Sprite::create(p.string(imageKey), p.rect("rect"), insets);
    if (p.has(frameKey)) return Scale9Sprite::createWithSpriteFrameName(p.string(frameKey), insets);
    p.fail(std::string("needs \"") + imageKey + "\" or \"" + frameKey + "\"");
    return nullptr;
}

// Builds a label, then adds the optional colour, stroke and shadow. It refuses "size" itself and
// does not use refuseSize, so that the message can point the layout's author to "dimensions".
RefPtr<Node> makeLabel(const LayoutProps& p) {
    if (p.has("size")) {
        p.fail("a Label takes \"dimensions\" (its text box), not \"size\"");
        return nullptr;
    }
    // The font size goes through Label::create, which turns 0 or a negative number into 24.
    auto l = Label::create(p.string("text"), p.string("font", "Arial"), p.number("fontSize", 24), p.size("dimensions"),
                           hAlign(p), vAlign(p));
    if (!l) return nullptr;
    if (p.has("fontColor")) l->setTextColor(p.color4("fontColor", {255, 255, 255, 255}));
    const nlohmann::json& j = p.json();
    if (auto st = j.find("stroke"); st != j.end()) {
        // The nested object gets its own LayoutProps, with ", stroke" added to the place so that
        // messages name the right part.
        LayoutProps sp(*st, p.where() + ", stroke");
        // A size of 0 or less in the layout leaves the stroke off, since enableStroke treats it
        // that way.
        l->enableStroke(sp.color4("color", {0, 0, 0, 255}), sp.number("size", 1));
        // Errors from the reads above collect in sp, not in p, so they must be copied over after
        // those reads or they would be lost.
        if (!sp.error().empty()) p.fail("stroke: " + sp.error());
    }
    if (auto sh = j.find("shadow"); sh != j.end()) {
        LayoutProps sp(*sh, p.where() + ", shadow");
        // With y pointing up, the default offset (2, -2) puts the shadow to the right of the text
        // and below it.
        l->enableShadow(sp.vec2("offset", {2, -2}), sp.number("opacity", 1));
        if (!sp.error().empty()) p.fail("shadow: " + sp.error());
    }
    return asNode(l);
}

RefPtr<Node> makeLabelAtlas(const LayoutProps& p) {
    if (refuseSize(p, "LabelAtlas")) return nullptr;
    std::string start = p.string("startChar", "0");
    // The length is counted in bytes, so an empty string is refused, and so is a single letter
    // that takes several bytes in UTF-8.
    if (start.size() != 1) {
        p.fail("\"startChar\" must be one character");
        return nullptr;
    }
    // LabelAtlas::create gives null for a cell size that is not positive or a map it cannot load,
    // and asNode hands that null to the caller.
    return asNode(LabelAtlas::create(p.string("text"), p.string("charMap"), p.integer("itemWidth"),
                                     p.integer("itemHeight"), start[0]));
}

RefPtr<Node> makeProgressTimer(const LayoutProps& p) {
    if (refuseSize(p, "ProgressTimer")) return nullptr;
    auto sprite = Sprite::create(p.string("image"));
    if (!sprite) return nullptr;
    // Only a raw pointer is passed; the local RefPtr keeps the sprite alive until this function
    // returns.
    auto t = ProgressTimer::create(sprite.get());
    if (!t) return nullptr;
    t->setMidpoint(p.vec2("midpoint", {0, 0.5f}));
    t->setBarChangeRate(p.vec2("barChangeRate", {1, 0}));
    t->setPercentage(p.number("percentage", 100));
    return asNode(t);
}

// A particle file that yields no system gives a null node, with no message added here.
RefPtr<Node> makeParticles(const LayoutProps& p) { return asNode(ParticleSystem::create(p.string("file"))); }

// Per state: "background" (a nine-slice image), "title", "titleColor", each with the state's
// suffix ("", "Highlighted", "Disabled", "Selected"); "size" is the preferred size.
RefPtr<Node> makeButton(const LayoutProps& p) {
    // The normal title goes in through create, and the loop below adds the titles of the other
    // states.
    auto b = ControlButton::create(p.string("title"), p.string("font", ControlButton::kDefaultTitleFont),
                                   p.number("fontSize", ControlButton::kDefaultTitleSize));
    if (!b) return nullptr;
    // Each suffix is appended to the base key names: "background" with "Disabled" reads
    // "backgroundDisabled", and the empty suffix of the normal state reads plain "background".
    static const std::pair<const char*, ControlState> states[] = {{"", ControlState::Normal},
                                                                  {"Highlighted", ControlState::Highlighted},
                                                                  {"Disabled", ControlState::Disabled},
                                                                  {"Selected", ControlState::Selected}};
    for (auto& [suffix, state] : states) {
        std::string bg = std::string("background") + suffix;
        if (p.has(bg.c_str())) {
            // All states share the one "capInsets". A background that is named but cannot be
            // created makes the whole button fail, while a state without the key is passed over.
            auto s = Scale9Sprite::create(p.string(bg.c_str()), Rect(), p.rect("capInsets"));
            if (!s) return nullptr;
            b->setBackgroundForState(s.get(), state);
        }
        std::string title = std::string("title") + suffix;
        // The test on *suffix is false for the normal state, whose title create has already
        // received.
        if (*suffix && p.has(title.c_str())) b->setTitleForState(p.string(title.c_str()), state);
        std::string colour = std::string("titleColor") + suffix;
        // Colours have no such exception, as create was given none: "titleColor" is applied to the
        // normal state here.
        if (p.has(colour.c_str())) b->setTitleColorForState(p.color3(colour.c_str()), state);
    }
    b->setZoomOnTouchDown(p.boolean("zoomOnTouchDown", true));
    b->setAdjustBackgroundImage(p.boolean("adjustBackgroundImage", true));
    b->setEnabled(p.boolean("enabled", true));
    b->setSelected(p.boolean("selected", false));
    return asNode(b);
}

// Builds an edit box from its required "size" and an optional nine-slice background, then applies
// font, colours and texts.
RefPtr<Node> makeEditBox(const LayoutProps& p) {
    if (!p.has("size")) {
        p.fail("an EditBox needs a \"size\"");
        return nullptr;
    }
    RefPtr<Scale9Sprite> bg;
    // Asking for the keys first makes the background optional, because makeScale9 reports an error
    // when neither is there. Once a key is present, a picture that cannot be made fails the whole
    // edit box.
    if (p.has("background") || p.has("backgroundFrame")) {
        bg = makeScale9(p, "background", "backgroundFrame");
        if (!bg) return nullptr;
    }
    auto e = EditBox::create(p.size("size"), bg.get());
    if (!e) return nullptr;
    e->setFont(p.string("font", EditBox::kDefaultFont), p.number("fontSize", EditBox::kDefaultFontSize));
    // The two colours are set only when the layout names them, so otherwise the edit box keeps its
    // own.
    if (p.has("fontColor")) e->setFontColor(p.color3("fontColor"));
    if (p.has("placeholderColor")) e->setPlaceholderFontColor(p.color3("placeholderColor"));
    e->setPlaceHolder(p.string("placeholder"));
    e->setText(p.string("text"));
    e->setMaxLength(p.integer("maxLength"));
    if (p.boolean("password")) e->setInputFlag(EditBoxInputFlag::Password);
    return asNode(e);
}

// "viewSize" is the visible window, "size" the content's size; children go into the content.
RefPtr<Node> makeScrollView(const LayoutProps& p) {
    if (!p.has("viewSize")) {
        p.fail("a ScrollView needs a \"viewSize\"");
        return nullptr;
    }
    auto v = ScrollView::create(p.size("viewSize"));
    static const std::map<std::string, ScrollDirection> names = {{"none", ScrollDirection::None},
                                                                 {"horizontal", ScrollDirection::Horizontal},
                                                                 {"vertical", ScrollDirection::Vertical},
                                                                 {"both", ScrollDirection::Both}};
    auto it = names.find(p.string("direction", "both"));
    // An unknown direction drops the node altogether, unlike an unknown alignment in a label,
    // which is reported but still gives a label.
    if (it == names.end()) {
        p.fail("\"direction\" must be none, horizontal, vertical or both");
        return nullptr;
    }
    v->setDirection(it->second);
    v->setBounceable(p.boolean("bounce", true));
    v->setClippingToBounds(p.boolean("clipping", true));
    return asNode(v);
}

}  // namespace

// Ties each kind name a layout may use to the factory that builds it, along with how that kind
// treats its size and its children.
void registerStandardLayoutKinds() {
    // Packs the three parts of a Kind. sizesItself is true for the kinds whose factory deals with
    // "size" itself, either refusing it or, for EditBox, using it; the factories registered with
    // false do not read that key. childParent stays empty unless given.
    auto kind = [](LayoutReader::Factory f, bool sizesItself, std::function<Node*(Node&)> childParent = {}) {
        LayoutReader::Kind k;
        k.factory = std::move(f);
        k.sizesItself = sizesItself;
        k.childParent = std::move(childParent);
        return k;
    };
    LayoutReader::registerKind("Sprite", kind(makeSprite, true));
    LayoutReader::registerKind(
        "Scale9Sprite", kind([](const LayoutProps& p) { return asNode(makeScale9(p, "image", "frame")); }, false));
    LayoutReader::registerKind("Label", kind(makeLabel, true));
    LayoutReader::registerKind("LabelAtlas", kind(makeLabelAtlas, true));
    LayoutReader::registerKind("ProgressTimer", kind(makeProgressTimer, true));
    LayoutReader::registerKind("ParticleSystem", kind(makeParticles, false));
    LayoutReader::registerKind("ControlButton", kind(makeButton, false));
    LayoutReader::registerKind("EditBox", kind(makeEditBox, true));
    // Names the container as the parent for children, so they become part of the scrolled content.
    // The static_cast has no check at run time and relies on the node having been built by
    // makeScrollView.
    LayoutReader::registerKind("ScrollView", kind(makeScrollView, false, [](Node& n) -> Node* {
                                   return static_cast<ScrollView&>(n).getContainer();
                               }));
}

}  // namespace engine
