#include "tests/game/e2e/TextLayoutCheck.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Font.hpp"
#include "engine/Node.hpp"
#include "engine/ScrollView.hpp"

namespace e2etest {
namespace {

using engine::DrawCommand;
using engine::Rect;

bool within(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// In a list longer than its view: a row at the view's edge is cut until it is scrolled in.
bool inScrollingList(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* view = dynamic_cast<const engine::ScrollView*>(node)) {
            const engine::Size all = view->getContentSize(), shown = view->getViewSize();
            return all.width > shown.width + 1 || all.height > shown.height + 1;
        }
    return false;
}

// A landscape wider than the screen that the player drags sideways (the legion scene): a
// node named "scenery" holds it.
// The city's turning earth is such a landscape too: its buildings come into view as the city
// turns to them, and one may stand off the screen while the city faces another.
bool isScenery(const engine::Node* node) { return node->getName() == "scenery" || node->getName() == "earthLayer"; }

// A thin line drawn through the middle of a text from end to end strikes it out on purpose (an
// old price beside the new): it lies over the letters and hides none of them.
bool strikesOut(const Rect& line, const Rect& ink) {
    const float quarter = ink.size.height / 4;
    return line.size.height <= quarter && line.midY() >= ink.minY() + quarter && line.midY() <= ink.maxY() - quarter &&
           line.minX() <= ink.minX() + 1 && line.maxX() >= ink.maxX() - 1;
}

bool inside(const Rect& r, const Rect& outer, float slack = 1) {
    return r.minX() >= outer.minX() - slack && r.maxX() <= outer.maxX() + slack && r.minY() >= outer.minY() - slack &&
           r.maxY() <= outer.maxY() + slack;
}
float area(const Rect& r) { return r.size.width * r.size.height; }

// The nearest node that holds both.
const engine::Node* commonAncestor(const engine::Node* a, const engine::Node* b) {
    for (; a; a = a->getParent())
        if (within(b, a)) return a;
    return nullptr;
}

// A count or a badge drawn on an icon's corner (an award's "x20", a VIP mark on a reward): the
// text stands in the icon's own cell, a node too small to hold two such icons side by side, and
// it takes no more of the icon than the quarter at one corner, whose two edges it crosses. A text
// over an icon's middle, along a whole side, or from another cell of a list is still one run
// into it.
bool onIconsCorner(const DrawCommand& text, const Rect& ink, const DrawCommand& icon) {
    const Rect pic = icon.worldRect, over = ink.intersection(pic);
    if (area(pic) <= 0 || over.size.width > pic.size.width / 2 || over.size.height > pic.size.height / 2) return false;
    const bool acrossX = ink.minX() < pic.minX() - 0.5f || ink.maxX() > pic.maxX() + 0.5f;
    const bool acrossY = ink.minY() < pic.minY() - 0.5f || ink.maxY() > pic.maxY() + 0.5f;
    if (!acrossX || !acrossY) return false;
    const engine::Node* cell = commonAncestor(text.node, icon.node);
    if (!cell) return false;
    const Rect drawn = cell->getWorldBoundingBox();
    if (area(drawn) <= 0) return false;
    return drawn.size.width <= pic.size.width * 1.75f && drawn.size.height <= pic.size.height * 1.75f;
}
// What shows of a picture: a list's view cuts off the part of a row beyond it, which covers
// nothing there.
Rect shownPart(const DrawCommand& c) { return c.clip ? c.worldRect.intersection(*c.clip) : c.worldRect; }

std::string str(const Rect& r) {
    std::ostringstream o;
    o << "(" << r.minX() << "," << r.minY() << " " << r.size.width << "x" << r.size.height << ")";
    return o.str();
}

// The buttons a player sees in place: in a list or on a dragged landscape, a button moves into
// view.
void shownButtons(const engine::Node* node, std::vector<const engine::ControlButton*>& out) {
    if (!node || !node->isVisible() || dynamic_cast<const engine::ScrollView*>(node) || isScenery(node)) return;
    if (auto* b = dynamic_cast<const engine::ControlButton*>(node)) out.push_back(b);
    for (const auto& c : node->getChildren()) shownButtons(c.get(), out);
}

}  // namespace

// On a map the player drags both ways (the world map), or on a dragged landscape: its places'
// labels are its scenery, cut at the view's edge until scrolled in and lying over the map's own
// pictures.
bool onMap(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (isScenery(node)) return true;
        if (auto* view = dynamic_cast<const engine::ScrollView*>(node)) return view->getDirection() == engine::ScrollDirection::Both;
    }
    return false;
}

// The part of a text command's box its letters take, in the world.
Rect inkOf(const DrawCommand& c) {
    const engine::TextMetrics m = engine::font::measureText(c.text, c.font, c.fontSize, c.wrapWidth);
    const Rect box = c.localRect;
    const float w = m.size.width, h = m.size.height;
    float x = 0, y = 0;
    if (c.align == engine::TextAlign::Center) x = (box.size.width - w) / 2;
    if (c.align == engine::TextAlign::Right) x = box.size.width - w;
    if (c.valign == engine::TextVAlign::Top) y = box.size.height - h;
    if (c.valign == engine::TextVAlign::Center) y = (box.size.height - h) / 2;
    return c.toWorld.applyRect(Rect(box.origin.x + x, box.origin.y + y, w, h));
}

// What is wrong with the texts and buttons of one window as drawn now.
std::vector<std::string> layoutFaults(const std::vector<DrawCommand>& all, const engine::Node* wnd, engine::Size frame) {
    std::vector<std::string> faults;
    const Rect screen(0, 0, frame.width, frame.height);
    std::vector<const DrawCommand*> cmds;
    for (const DrawCommand& c : all)
        if (within(c.node, wnd)) cmds.push_back(&c);
    Rect drawn;
    bool any = false;
    for (const DrawCommand* c : cmds) {
        if (c->kind == DrawCommand::Kind::Text) continue;
        const Rect r = c->worldRect.intersection(screen);
        if (area(r) <= 0) continue;
        if (!any) drawn = r;
        const float x0 = std::min(drawn.minX(), r.minX()), y0 = std::min(drawn.minY(), r.minY());
        const float x1 = std::max(drawn.maxX(), r.maxX()), y1 = std::max(drawn.maxY(), r.maxY());
        drawn = Rect(x0, y0, x1 - x0, y1 - y0);
        any = true;
    }
    struct Text {
        size_t at;
        const DrawCommand* cmd;
        Rect ink;
        Rect seen;  // the part of the ink its list's view shows
    };
    std::vector<Text> texts;
    for (size_t i = 0; i < cmds.size(); ++i) {
        const DrawCommand& c = *cmds[i];
        if (c.kind != DrawCommand::Kind::Text || c.color.a == 0) continue;
        const engine::TextMetrics m = engine::font::measureText(c.text, c.font, c.fontSize, c.wrapWidth);
        const std::string name = "\"" + c.text + "\"";
        if ((c.wrapWidth > 0 && m.size.width > c.wrapWidth + 1) || (c.boxHeight > 0 && m.size.height > c.boxHeight + 1))
            faults.push_back(name + " is cut by its box");
        const Rect ink = inkOf(c);
        if (onMap(c.node)) {
            if (inside(ink, screen)) texts.push_back({i, &c, ink, ink});
            continue;
        }
        // A row of a list longer than its view is cut at the view's edge until it is scrolled in:
        // what the player sees of it is the part within the view.
        const bool cutByList = c.clip && inScrollingList(c.node);
        const Rect shown = cutByList ? ink.intersection(*c.clip) : ink;
        if (!inside(shown, screen)) faults.push_back(name + " runs off the screen " + str(ink));
        else if (c.clip && !inside(ink, *c.clip) && !cutByList)
            faults.push_back(name + " is clipped " + str(ink));
        else if (any && !inside(shown, drawn)) faults.push_back(name + " runs beyond its panel " + str(ink));
        // What the view cuts off is not seen, so nothing lies over it or under it: a row scrolled
        // under the window's header is hidden by its list, not by the header.
        if (cutByList && area(shown) <= 0) continue;
        texts.push_back({i, &c, ink, shown});
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (area(texts[i].seen.intersection(texts[j].seen)) > 4)
                faults.push_back("\"" + texts[i].cmd->text + "\" and \"" + texts[j].cmd->text + "\" overlap");
    // Two words on one line with no gap between them read as one ("Duyên phận:Lữ Bố", two award
    // names side by side): a word follows another by a space at least. Pieces of one figure
    // ("0" then "/10") and a caption that ends in its own space are laid so on purpose.
    auto wordy = [](const std::string& t) {
        return std::any_of(t.begin(), t.end(), [](char ch) {
            const unsigned char u = static_cast<unsigned char>(ch);
            return u >= 0x80 || std::isalpha(u);
        });
    };
    for (const Text& a : texts)
        for (const Text& b : texts) {
            const std::string &left = a.cmd->text, &right = b.cmd->text;
            if (&a == &b || !wordy(left) || !wordy(right) || left.back() == ' ' || right.front() == ' ') continue;
            const float along = std::min(a.seen.maxY(), b.seen.maxY()) - std::max(a.seen.minY(), b.seen.minY());
            const float gap = b.seen.minX() - a.seen.maxX();
            if (along >= 0.5f * std::min(a.seen.size.height, b.seen.size.height) && gap > -2 && gap < 3 &&
                area(a.seen.intersection(b.seen)) <= 4)
                faults.push_back("\"" + left + "\" and \"" + right + "\" run together");
        }
    // A picture under a text holds all of it (its panel, its button, its badge), and what lies
    // beneath that does not touch it; a smaller picture that takes only part of it is an icon
    // run into it. Scenery and glows far larger than the text are left out.
    auto whole = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Image && c.nodeKind == "Sprite" && c.color.a > 0 &&
               c.texturePath.find("transparent") == std::string::npos;
    };
    for (const Text& t : texts) {
        if (onMap(t.cmd->node)) continue;
        size_t from = 0;
        for (size_t k = 0; k < t.at; ++k)
            if (whole(*cmds[k]) && inside(t.ink, cmds[k]->worldRect, 2)) from = k + 1;
        for (size_t k = from; k < t.at; ++k) {
            const DrawCommand& c = *cmds[k];
            // The map's own pictures lie under whatever floats over it (the money bar).
            if (!whole(c) || area(c.worldRect) > 16 * area(t.ink) || onMap(c.node)) continue;
            if (area(shownPart(c).intersection(t.seen)) > 4 && !inside(t.ink, c.worldRect, 2) && !onIconsCorner(*t.cmd, t.ink, c))
                faults.push_back("\"" + t.cmd->text + "\" runs into " + c.texturePath + " " + str(c.worldRect));
        }
    }
    // A level or a count on a hero's portrait hides part of the face and reads as part of it,
    // however much larger the portrait is than the figure: it stands on the portrait's corner, or
    // clear of it.
    auto portrait = [](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Image && c.color.a > 0 && c.texturePath.find("/headicon/") != std::string::npos;
    };
    auto number = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    for (const Text& t : texts) {
        if (!number(t.cmd->text) || onMap(t.cmd->node)) continue;
        for (size_t k = 0; k < t.at; ++k) {
            const DrawCommand& c = *cmds[k];
            if (portrait(c) && area(shownPart(c).intersection(t.seen)) > 4 && !onIconsCorner(*t.cmd, t.ink, c))
                faults.push_back("\"" + t.cmd->text + "\" lies over the portrait " + c.texturePath + " " + str(c.worldRect));
        }
    }
    for (const Text& t : texts)
        for (size_t k = onMap(t.cmd->node) ? cmds.size() : t.at + 1; k < cmds.size(); ++k) {
            const DrawCommand& c = *cmds[k];
            // A picture that draws nothing (a button's bare touch area) covers nothing.
            if (c.kind != DrawCommand::Kind::Image || c.color.a == 0 || c.texturePath.find("transparent") != std::string::npos ||
                strikesOut(c.worldRect, t.ink))
                continue;
            if (area(shownPart(c).intersection(t.seen)) > 4)
                faults.push_back("\"" + t.cmd->text + "\" lies under " + c.texturePath + " " + str(c.worldRect));
        }
    return faults;
}

std::vector<std::string> coverFaults(const std::vector<DrawCommand>& all, const engine::Node* over, const engine::Node* under) {
    std::vector<std::string> faults;
    // A skeleton's glow plays over what it lights and comes and goes: it hides nothing for long.
    auto drawsSomething = [](const DrawCommand& c) {
        return c.kind != DrawCommand::Kind::Rect && c.color.a > 0 && c.texturePath.find("transparent") == std::string::npos &&
               c.nodeKind != "SkeletonAnimation";
    };
    // What shows of a command: a text's letters, a picture's part its list shows.
    auto seenOf = [](const DrawCommand& c) {
        const Rect r = c.kind == DrawCommand::Kind::Text ? inkOf(c) : c.worldRect;
        return c.clip ? r.intersection(*c.clip) : r;
    };
    auto name = [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Text ? "\"" + c.text + "\"" : c.texturePath; };
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawCommand& below = all[i];
        if (!within(below.node, under) || within(below.node, over) || !drawsSomething(below)) continue;
        const Rect seen = seenOf(below);
        if (area(seen) <= 0) continue;
        for (size_t k = i + 1; k < all.size(); ++k) {
            const DrawCommand& above = all[k];
            if (!within(above.node, over) || !drawsSomething(above)) continue;
            if (area(seen.intersection(seenOf(above))) > 4) {
                faults.push_back(name(below) + " " + str(seen) + " lies under " + name(above) + " " + str(seenOf(above)));
                break;
            }
        }
    }
    return faults;
}

bool settling(const engine::Node* wnd) {
    if (!wnd || !wnd->isVisible()) return false;
    if (engine::Director::getInstance()->getActionManager()->hasEndingActionInTarget(wnd)) return true;
    for (const auto& c : wnd->getChildren())
        if (settling(c.get())) return true;
    return false;
}

// Every button wholly on screen, and no two that carry a title over one another.
void buttonFaults(const engine::Node* wnd, engine::Size frame, std::vector<std::string>& faults) {
    std::vector<const engine::ControlButton*> buttons;
    shownButtons(wnd, buttons);
    std::vector<std::pair<const engine::ControlButton*, Rect>> titled;
    for (const engine::ControlButton* b : buttons) {
        const Rect box = b->getWorldBoundingBox();
        if (area(box) <= 0) continue;
        const std::string name = "button \"" + b->getTitleForState(engine::ControlState::Normal) + "\"";
        if (!inside(box, Rect(0, 0, frame.width, frame.height))) faults.push_back(name + " lies off the screen " + str(box));
        if (!b->getTitleForState(engine::ControlState::Normal).empty()) titled.push_back({b, box});
    }
    for (size_t i = 0; i < titled.size(); ++i)
        for (size_t j = i + 1; j < titled.size(); ++j)
            if (area(titled[i].second.intersection(titled[j].second)) > 4)
                faults.push_back("button \"" + titled[i].first->getTitleForState(engine::ControlState::Normal) +
                                 "\" and button \"" + titled[j].first->getTitleForState(engine::ControlState::Normal) +
                                 "\" overlap");
}

engine::DrawCommand pictureCommand(const engine::Node* node, const char* path, engine::Rect world) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Image;
    c.node = node;
    c.nodeKind = "Sprite";
    c.texturePath = path;
    c.localRect = engine::Rect(0, 0, world.size.width, world.size.height);
    c.worldRect = world;
    return c;
}

engine::DrawCommand textCommand(const engine::Node* node, const char* text, float fontSize, engine::Vec2 at) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.node = node;
    c.nodeKind = "Label";
    c.text = text;
    c.font = "Arial";
    c.fontSize = fontSize;
    const engine::Size ink = engine::font::measureText(c.text, c.font, c.fontSize).size;
    c.localRect = engine::Rect(at.x, at.y, ink.width, ink.height);
    c.worldRect = c.localRect;
    return c;
}

}  // namespace e2etest
