/*
 * Turns a JSON layout into a tree of nodes and plays the keyframe timelines declared in it.
 * Reading a layout finds the file, takes its parsed document from a cache or parses it, and hands
 * the "root" object to a builder that recurses through the children. For each object the builder
 * asks the registered kind for a node, applies the common properties, then attaches sequences and
 * timelines to an animation manager. Managers then run from a timer on their owner node. A mistake
 * in the layout ends the whole read with one log line and an empty result.
 */
#include "engine/LayoutReader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/Scheduler.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace engine {

using Json = nlohmann::json;

namespace {

// The manager's per-frame timer, on its root node so it pauses with it.
const char* const kTimelineKey = "kq.layout.timeline";

// The rate of a keyframe shapes kIn, kOut and kInOut; the other curves ignore it. kInstant has no
// curve in ease(), because applyAt handles it before calling.
enum Easing { kLinear, kInstant, kIn, kOut, kInOut, kSineOut, kBackOut };

// An unknown name gives nullopt rather than a default, so readTimelines can refuse the layout and
// quote the bad text.
std::optional<int> easingByName(const std::string& name) {
    static const std::map<std::string, int> names = {{"linear", kLinear},  {"instant", kInstant}, {"in", kIn},
                                                     {"out", kOut},        {"inout", kInOut},     {"sineOut", kSineOut},
                                                     {"backOut", kBackOut}};
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// The same curves as the easing actions.
float ease(int easing, float rate, float t) {
    // Takes t from 0 to 1. With rate 2, kIn turns 0.5 into 0.25 and kOut turns it into about 0.71.
    // The rate must be above 0, since kOut divides by it; readTimelines refuses anything else.
    switch (easing) {
        case kIn:
            return std::pow(t, rate);
        case kOut:
            return std::pow(t, 1.0f / rate);
        // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 doubles to 0.5 and gives 0.5
        // * 0.25 = 0.125, while t = 0.75 doubles to 1.5 and gives 1 - 0.125 = 0.875.
        case kInOut:
            t *= 2;
            if (t < 1) return 0.5f * std::pow(t, rate);
            return 1.0f - 0.5f * std::pow(2 - t, rate);
        case kSineOut:
            return std::sin(t * static_cast<float>(M_PI) / 2);
        // Runs past the target and comes back: t = 0.5 gives about 1.09. Values between two
        // keyframes can therefore lie outside both of them, which is one reason colours and
        // opacity go through toByte.
        case kBackOut: {
            if (t >= 1) return 1;
            const float overshoot = 1.70158f;
            t -= 1;
            return t * t * ((overshoot + 1) * t + overshoot) + 1;
        }
        default:
            return t;
    }
}

// The names a layout may use as property keys inside a timeline. Anything else gives nullopt,
// which the reader reports as a property that cannot be moved.
std::optional<TimelineProperty> propertyByName(const std::string& name) {
    static const std::map<std::string, TimelineProperty> names = {
        {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
        {"color", TimelineProperty::Color},       {"visible", TimelineProperty::Visible}};
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Clamps before rounding, so an eased value that overshoots, such as 262.3, becomes 255 instead of
// wrapping round to a small number. 127.5 rounds up to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Every property travels as three floats so that one loop can blend them all. Slots a property
// does not use are set to 0, and writeValue ignores them.
void readValue(const Node* n, TimelineProperty p, float out[3]) {
    out[0] = out[1] = out[2] = 0;
    switch (p) {
        case TimelineProperty::Position:
            out[0] = n->getPositionX();
            out[1] = n->getPositionY();
            break;
        case TimelineProperty::Scale:
            out[0] = n->getScaleX();
            out[1] = n->getScaleY();
            break;
        case TimelineProperty::Rotation:
            out[0] = n->getRotation();
            break;
        case TimelineProperty::Opacity:
            out[0] = n->getOpacity();
            break;
        case TimelineProperty::Color: {
            Color3B c = n->getColor();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            break;
        }
        case TimelineProperty::Visible:
            out[0] = n->isVisible() ? 1.0f : 0.0f;
            break;
    }
}

// The reverse of readValue. It must use the same slots in the same order, or a tween would start
// from the wrong numbers.
void writeValue(Node* n, TimelineProperty p, const float v[3]) {
    switch (p) {
        case TimelineProperty::Position:
            n->setPosition(v[0], v[1]);
            break;
        case TimelineProperty::Scale:
            n->setScale(v[0], v[1]);
            break;
        case TimelineProperty::Rotation:
            n->setRotation(v[0]);
            break;
        case TimelineProperty::Opacity:
            n->setOpacity(toByte(v[0]));
            break;
        case TimelineProperty::Color:
            n->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
            break;
        case TimelineProperty::Visible:
            // Visibility is carried as 0 or 1, so the threshold turns the float back into a yes or
            // no.
            n->setVisible(v[0] >= 0.5f);
            break;
    }
}

}  // namespace

// --- animation manager ----------------------------------------------------------------------

AnimationManager::~AnimationManager() {
    // The timer calls into this manager; it must not outlive it.
    if (m_owner && Director::peekInstance()) m_owner->unschedule(kTimelineKey);
}

// A track holds pairs of sequence index and keyframes, one pair for each sequence that moves it.
// Null means this sequence leaves the property alone. The pointer is into the track, so it holds
// only while the keys are unchanged.
const std::vector<AnimationManager::Keyframe>* AnimationManager::Track::keysFor(size_t seq) const {
    for (auto& [s, k] : keys)
        if (s == seq) return &k;
    return nullptr;
}

// Returns the index into m_sequences, or -1. Tracks store these same indices, so the order of
// m_sequences must not change once timelines have been read.
int AnimationManager::findSequence(const std::string& name) const {
    for (size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> AnimationManager::getSequenceNames() const {
    std::vector<std::string> out;
    for (auto& s : m_sequences) out.push_back(s.name);
    return out;
}

// Nullopt for an unknown name keeps it apart from a timeline whose length really is 0.
std::optional<float> AnimationManager::getSequenceDuration(const std::string& name) const {
    int i = findSequence(name);
    if (i < 0) return std::nullopt;
    return m_sequences[i].length;
}

// m_running alone is not enough: it keeps its index when something else removes the timer, so the
// timer is asked as well.
std::string AnimationManager::getRunningSequenceName() const {
    // A clean-up of the root stops its timer, and so the timeline.
    if (m_running < 0 || !m_owner || !m_owner->isScheduled(kTimelineKey)) return "";
    return m_sequences[m_running].name;
}

// Starts a timeline, replacing the one that runs. An unknown name is logged and returns false, and
// whatever was running goes on. With a tween, the nodes first glide from their present state to
// the timeline's first state.
bool AnimationManager::runAnimationsForSequenceNamed(const std::string& name, float tweenDuration) {
    int seq = findSequence(name);
    if (seq < 0) {
        logLine("AnimationManager: no timeline named \"" + name + "\"");
        return false;
    }
    m_running = seq;
    m_tween = std::max(0.0f, tweenDuration);
    // Time below zero is the tween. With a tween of 0.5 the clock starts at -0.5 and the timeline
    // proper begins at 0; without one it starts at 0 straight away.
    m_time = -static_cast<double>(m_tween);
    // One entry for each track, by the same index, taken before applyAt writes anything. Reading
    // later would capture values the new timeline had already set.
    m_tweenFrom.assign(m_tracks.size(), {0, 0, 0});
    for (size_t i = 0; i < m_tracks.size(); ++i)
        readValue(m_tracks[i].node.get(), m_tracks[i].prop, m_tweenFrom[i].data());
    // The first state at once (with a tween, where the nodes are now).
    applyAt(m_time);
    // The timer holds a plain pointer, so it does not keep the manager alive. The destructor takes
    // the timer away for that reason.
    AnimationManager* self = this;
    m_owner->schedule([self](float dt) { self->tick(dt); }, kTimelineKey, 0);
    return true;
}

// Sets every track of the running timeline to its state at time t, worked out from the keyframes
// and not from the previous frame. A late or long frame therefore adds no drift.
void AnimationManager::applyAt(double t) {
    if (m_running < 0) return;
    const size_t seq = static_cast<size_t>(m_running);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        Track& tr = m_tracks[i];
        const auto* keys = tr.keysFor(seq);
        float target[3];
        if (keys && !keys->empty()) {
            const auto& k = *keys;
            // During the tween the target stays the state at time 0, and the blend further down
            // moves towards it.
            double at = std::max(0.0, t);
            // Before the first keyframe its value holds, and after the last one that value holds.
            // Past these two tests there are at least two keyframes, and the time lies strictly
            // inside them.
            if (at <= k.front().time) {
                std::copy(k.front().v, k.front().v + 3, target);
            } else if (at >= k.back().time) {
                std::copy(k.back().v, k.back().v + 3, target);
            } else {
                // Finds the last keyframe at or before the time. Where two share a time the later
                // one wins: with keys at 0, 1, 1 and 2, time 1 stops at index 2, which makes a
                // clean jump. The last key lies after the time, so j + 1 stays in range.
                size_t j = 0;
                while (j + 1 < k.size() && k[j + 1].time <= at) ++j;
                const Keyframe& a = k[j];
                const Keyframe& b = k[j + 1];
                float span = b.time - a.time;
                float f = span <= 0 ? 1.0f : static_cast<float>((at - a.time) / span);
                // The easing belongs to the keyframe a stretch starts from. A factor of 0 holds
                // that keyframe's value until the next is reached; visibility does this whatever
                // its easing, as there is nothing between shown and hidden.
                if (a.easing == kInstant || tr.prop == TimelineProperty::Visible)
                    f = 0;
                else
                    f = ease(a.easing, a.rate, f);
                for (int c = 0; c < 3; ++c) target[c] = a.v[c] + (b.v[c] - a.v[c]) * f;
            }
        } else {
            continue;  // a timeline moves only what it has keyframes for
        }
        // The factor runs from 0 to 1 as the clock climbs to zero: with a tween of 0.5, t = -0.25
        // gives 0.5, half way. Visibility is left out and takes its first state at once.
        if (t < 0 && m_tween > 0 && tr.prop != TimelineProperty::Visible) {
            float f = static_cast<float>((t + m_tween) / m_tween);
            for (int c = 0; c < 3; ++c) target[c] = m_tweenFrom[i][c] + (target[c] - m_tweenFrom[i][c]) * f;
        }
        writeValue(tr.node.get(), tr.prop, target);
    }
}

void AnimationManager::tick(float dt) {
    RefPtr<AnimationManager> hold(this);  // a callback may drop the last other holder
    // No timeline runs, so the timer has nothing left to do and removes itself.
    if (m_running < 0) {
        m_owner->unschedule(kTimelineKey);
        return;
    }
    m_time += dt;
    const double length = m_sequences[m_running].length;
    // The small allowance ends the timeline on the frame that practically reaches its end, rather
    // than one frame later. applyAt then gets the exact length, not the overshot clock, so the
    // closing state does not depend on the frame rate.
    if (m_time + kStepTimeEpsilon >= length) {
        applyAt(length);
        finish();
    } else {
        applyAt(m_time);
    }
}

// Ends the running timeline, starts the chained one and reports the completion. The chained
// timeline starts at 0 without a tween, and time left over from the frame is not carried into it.
void AnimationManager::finish() {
    // Copied first, because m_running is about to be cleared or moved on to the next timeline.
    std::string name = m_sequences[m_running].name;
    std::string next = m_sequences[m_running].next;
    m_running = -1;
    // Must come before the chained start, which schedules under the same key; done afterwards it
    // would stop the new timeline.
    m_owner->unschedule(kTimelineKey);
    m_lastCompleted = name;
    if (!next.empty()) runAnimationsForSequenceNamed(next, 0);
    // Runs after the chained start, so the callback already sees the next timeline running, and
    // one it starts itself takes over from that.
    if (m_completed) {
        RefPtr<AnimationManager> hold(this);
        // Called through a copy, so a callback that sets another one does not destroy the function
        // while it is running.
        auto fn = m_completed;
        guarded("timeline completed", [&] { fn(name); });
    }
}

// --- properties for factories ---------------------------------------------------------------

LayoutProps::LayoutProps(const Json& node, std::string where) : m_node(&node), m_where(std::move(where)) {}

// A key set to null counts as absent, so it gives the default and raises no error.
const Json* LayoutProps::find(const char* key) const {
    auto it = m_node->find(key);
    if (it == m_node->end() || it->is_null()) return nullptr;
    return &*it;
}

// Keeps the first problem and drops later ones. The getters do not throw: they note the error and
// return the default, and the builder checks error() after the factory and again after the common
// properties.
void LayoutProps::fail(const std::string& why) const {
    if (m_error.empty()) m_error = why;
}

void LayoutProps::wrongType(const char* key, const char* expected) const {
    fail(std::string("\"") + key + "\" must be " + expected);
}

bool LayoutProps::has(const char* key) const { return find(key) != nullptr; }

std::string LayoutProps::string(const char* key, const std::string& def) const {
    const Json* v = find(key);
    if (!v) return def;
    if (!v->is_string()) {
        wrongType(key, "a text");
        return def;
    }
    return v->get<std::string>();
}

float LayoutProps::number(const char* key, float def) const {
    const Json* v = find(key);
    if (!v) return def;
    if (!v->is_number()) {
        wrongType(key, "a number");
        return def;
    }
    return v->get<float>();
}

// Refuses any number written with a fraction, so 3.0 is an error here although number() takes it.
int LayoutProps::integer(const char* key, int def) const {
    const Json* v = find(key);
    if (!v) return def;
    if (!v->is_number_integer()) {
        wrongType(key, "a whole number");
        return def;
    }
    return v->get<int>();
}

bool LayoutProps::boolean(const char* key, bool def) const {
    const Json* v = find(key);
    if (!v) return def;
    if (!v->is_boolean()) {
        wrongType(key, "true or false");
        return def;
    }
    return v->get<bool>();
}

namespace {
// An array of n numbers, or nothing.
std::optional<std::vector<float>> numbers(const Json& v, size_t n, size_t n2 = 0) {
    // Accepts n entries, or n2 when n2 is not 0. One wrong entry rejects the whole array, so
    // callers can index the result without a further check.
    if (!v.is_array() || (v.size() != n && (n2 == 0 || v.size() != n2))) return std::nullopt;
    std::vector<float> out;
    for (auto& e : v) {
        if (!e.is_number()) return std::nullopt;
        out.push_back(e.get<float>());
    }
    return out;
}
// Checks the range but allows fractions; toByte rounds them later.
std::optional<std::vector<float>> bytes(const Json& v, size_t n, size_t n2 = 0) {
    auto out = numbers(v, n, n2);
    if (!out) return std::nullopt;
    for (float f : *out)
        if (f < 0 || f > 255) return std::nullopt;
    return out;
}
}  // namespace

Vec2 LayoutProps::vec2(const char* key, Vec2 def) const {
    const Json* v = find(key);
    if (!v) return def;
    auto n = numbers(*v, 2);
    if (!n) {
        wrongType(key, "[x, y]");
        return def;
    }
    return {(*n)[0], (*n)[1]};
}

// Unlike vec2 and rect, this refuses negative numbers.
Size LayoutProps::size(const char* key, Size def) const {
    const Json* v = find(key);
    if (!v) return def;
    auto n = numbers(*v, 2);
    if (!n || (*n)[0] < 0 || (*n)[1] < 0) {
        wrongType(key, "[width, height], not negative");
        return def;
    }
    return {(*n)[0], (*n)[1]};
}

Rect LayoutProps::rect(const char* key, Rect def) const {
    const Json* v = find(key);
    if (!v) return def;
    auto n = numbers(*v, 4);
    if (!n) {
        wrongType(key, "[x, y, width, height]");
        return def;
    }
    return {(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

Color3B LayoutProps::color3(const char* key, Color3B def) const {
    const Json* v = find(key);
    if (!v) return def;
    auto n = bytes(*v, 3);
    if (!n) {
        wrongType(key, "[r, g, b] from 0 to 255");
        return def;
    }
    return {toByte((*n)[0]), toByte((*n)[1]), toByte((*n)[2])};
}

// Three numbers mean an opaque colour: [10, 20, 30] gives an alpha of 255.
Color4B LayoutProps::color4(const char* key, Color4B def) const {
    const Json* v = find(key);
    if (!v) return def;
    auto n = bytes(*v, 3, 4);
    if (!n) {
        wrongType(key, "[r, g, b] or [r, g, b, a] from 0 to 255");
        return def;
    }
    return {toByte((*n)[0]), toByte((*n)[1]), toByte((*n)[2]), n->size() == 4 ? toByte((*n)[3]) : uint8_t(255)};
}

// --- the kind registry ----------------------------------------------------------------------

namespace {

// A static inside a function is made on first use, so a kind may be registered during static
// initialisation, whatever order the files are set up in.
std::map<std::string, LayoutReader::Kind>& kinds() {
    static std::map<std::string, LayoutReader::Kind> registry;
    return registry;
}

// These kinds take no properties of their own; what the layout says about them is set afterwards
// by applyCommon. LayerColor starts as opaque white.
void registerCoreKinds() {
    LayoutReader::registerKind("Node", [](const LayoutProps&) { return Node::create(); });
    LayoutReader::registerKind("Scene", [](const LayoutProps&) { return RefPtr<Node>(Scene::create()); });
    LayoutReader::registerKind("Layer", [](const LayoutProps&) { return RefPtr<Node>(Layer::create()); });
    LayoutReader::registerKind(
        "LayerColor", [](const LayoutProps&) { return RefPtr<Node>(LayerColor::create(Color4B(255, 255, 255, 255))); });
}

void ensureKinds() {
    static bool done = false;
    if (done) return;
    // Set before registering, so that a registration which itself asks hasKind returns here at
    // once instead of starting over.
    done = true;
    registerCoreKinds();
    registerStandardLayoutKinds();
}

// Carries a layout mistake from any depth of the builder up to readNodeGraphFromFile, which turns
// it into a log line.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

// Registering a name again replaces the earlier kind. The built-in kinds are added at the first
// look-up or read, so a replacement for one of them has to be registered after that.
void LayoutReader::registerKind(const std::string& name, Kind kind) { kinds()[name] = std::move(kind); }

bool LayoutReader::hasKind(const std::string& name) {
    ensureKinds();
    return kinds().count(name) > 0;
}

// --- building -------------------------------------------------------------------------------

struct LayoutBuilder {
    std::string path;
    // These references keep the managers alive while the tree is built; the stack below holds
    // plain pointers to the same objects.
    std::vector<RefPtr<AnimationManager>> managers;
    std::vector<AnimationManager*> stack;  // the managers of the nodes above, nearest last

    [[noreturn]] void error(const std::string& where, const std::string& why) {
        throw LayoutError(where.empty() ? why : where + ": " + why);
    }

    // Builds the label used in error messages, for example: Node tag 5 "title". A tag or name of
    // the wrong type is left out here, and applyCommon reports it.
    static std::string describe(const Json& j) {
        std::string s = j.value("kind", std::string("?"));
        if (auto t = j.find("tag"); t != j.end() && t->is_number_integer())
            s += " tag " + std::to_string(t->get<int>());
        if (auto n = j.find("name"); n != j.end() && n->is_string()) s += " \"" + n->get<std::string>() + "\"";
        return s;
    }

    // Makes one node with everything below it. The order matters: a node's own sequences go on the
    // stack before its timelines and children are read, since both look up their timeline names
    // there.
    RefPtr<Node> build(const Json& j) {
        if (!j.is_object()) error("", "a node must be an object");
        auto kindIt = j.find("kind");
        if (kindIt == j.end() || !kindIt->is_string()) error(describe(j), "a node needs a \"kind\"");
        const std::string kind = kindIt->get<std::string>();
        const std::string where = describe(j);
        auto it = kinds().find(kind);
        if (it == kinds().end()) error(where, "unknown kind \"" + kind + "\"");

        // The props get the path in their label because a factory may use it by itself. The
        // builder's own messages leave it out, as the final log line adds it.
        LayoutProps props(j, path + ": " + where);
        RefPtr<Node> node;
        try {
            node = it->second.factory(props);
        } catch (const std::exception& e) {
            error(where, std::string("the node could not be made: ") + e.what());
        }
        // Looked at before the null test, so a factory that gives up over a bad property is
        // reported with the property's message and not the vaguer one.
        if (!props.error().empty()) error(where, props.error());
        if (!node) error(where, "the node could not be made");
        // A kind that sizes itself does not have "size" applied over the size it worked out.
        applyCommon(*node, props, !it->second.sizesItself);
        if (!props.error().empty()) error(where, props.error());

        AnimationManager* own = nullptr;
        if (auto s = j.find("sequences"); s != j.end()) {
            own = readSequences(*s, node, where);
            if (auto ctl = j.find("controller"); ctl != j.end()) {
                if (!ctl->is_string()) error(where, "\"controller\" must be a name");
                own->m_controller = ctl->get<std::string>();
            }
            stack.push_back(own);
        }
        if (auto t = j.find("timelines"); t != j.end()) readTimelines(*t, node, where);

        if (auto c = j.find("children"); c != j.end()) {
            if (!c->is_array()) error(where, "\"children\" must be a list");
            // Some kinds place children in an inner node rather than directly in themselves, and a
            // null from the hook means they accept none.
            Node* parent = it->second.childParent ? it->second.childParent(*node) : node.get();
            if (!parent) error(where, "the node has no place for children");
            for (auto& cj : *c) {
                RefPtr<Node> child = build(cj);
                // The child's z is read here because the parent needs it for addChild. Building
                // the child has already refused a z such as 1.5.
                int z = cj.value("z", 0);
                parent->addChild(child.get(), z);
            }
        }
        // Siblings that follow must see the manager of the node above again, not this node's own.
        if (own) stack.pop_back();
        return node;
    }

    // Sets only what the layout names, so a missing key leaves what the factory chose. Errors are
    // noted in the props and raised by build once this returns.
    void applyCommon(Node& n, const LayoutProps& p, bool applySize) {
        if (p.has("tag")) n.setTag(p.integer("tag"));
        if (p.has("name")) n.setName(p.string("name"));
        if (p.has("anchor")) n.setAnchorPoint(p.vec2("anchor"));
        if (applySize && p.has("size")) n.setContentSize(p.size("size"));
        if (p.has("position")) n.setPosition(p.vec2("position"));
        // One number scales both axes, while a pair gives x and y separately.
        if (p.has("scale")) {
            if (p.json()["scale"].is_number())
                n.setScale(p.number("scale"));
            else {
                Vec2 s = p.vec2("scale");
                n.setScale(s.x, s.y);
            }
        }
        if (p.has("rotation")) n.setRotation(p.number("rotation"));
        if (p.has("visible")) n.setVisible(p.boolean("visible", true));
        if (p.has("opacity")) {
            float o = p.number("opacity", 255);
            if (o < 0 || o > 255) p.fail("\"opacity\" must be from 0 to 255");
            n.setOpacity(toByte(o));
        }
        if (p.has("color")) n.setColor(p.color3("color"));
        if (p.has("cascadeOpacity")) n.setCascadeOpacityEnabled(p.boolean("cascadeOpacity"));
        if (p.has("cascadeColor")) n.setCascadeColorEnabled(p.boolean("cascadeColor"));
        // Only checked, not applied: the parent uses the value when it adds this node.
        if (p.has("z") && !p.json()["z"].is_number_integer()) p.fail("\"z\" must be a whole number");
    }

    // Reads the timelines a node declares into a new manager owned by that node. Keyframes come
    // later, from readTimelines on this node and those below it.
    AnimationManager* readSequences(const Json& s, const RefPtr<Node>& node, const std::string& where) {
        if (!s.is_array()) error(where, "\"sequences\" must be a list");
        RefPtr<AnimationManager> m(new AnimationManager());
        m->m_owner = node;
        for (auto& sj : s) {
            if (!sj.is_object()) error(where, "a sequence must be an object");
            AnimationManager::Sequence seq;
            auto name = sj.find("name");
            if (name == sj.end() || !name->is_string() || name->get<std::string>().empty())
                error(where, "a sequence needs a \"name\"");
            seq.name = name->get<std::string>();
            const std::string sw = where + ", timeline \"" + seq.name + "\"";
            // Timelines are found by name, so a second one with the same name could not be
            // reached.
            if (m->findSequence(seq.name) >= 0) error(sw, "the name is used twice");
            auto len = sj.find("length");
            if (len == sj.end() || !len->is_number() || len->get<float>() < 0)
                error(sw, "\"length\" must be a number of seconds, not negative");
            seq.length = len->get<float>();
            if (auto nx = sj.find("next"); nx != sj.end()) {
                if (!nx->is_string()) error(sw, "\"next\" must be a timeline name");
                seq.next = nx->get<std::string>();
            }
            if (auto ap = sj.find("autoPlay"); ap != sj.end()) {
                if (!ap->is_boolean()) error(sw, "\"autoPlay\" must be true or false");
                if (ap->get<bool>()) {
                    if (!m->m_autoPlay.empty()) error(sw, "only one timeline can play on load");
                    m->m_autoPlay = seq.name;
                }
            }
            if (auto cb = sj.find("callbacks"); cb != sj.end()) {
                if (!cb->is_array()) error(sw, "\"callbacks\" must be a list");
                for (auto& c : *cb) {
                    KeyframeCallback k;
                    k.sequence = seq.name;
                    if (!c.is_object() || !c.contains("time") || !c["time"].is_number() || !c.contains("name") ||
                        !c["name"].is_string())
                        error(sw, "a callback needs a \"time\" and a \"name\"");
                    k.time = c["time"].get<float>();
                    k.name = c["name"].get<std::string>();
                    if (k.time < 0 || k.time > seq.length + kStepTimeEpsilon)
                        error(sw, "callback \"" + k.name + "\" lies outside the timeline");
                    // Splits an optional target off the name: "1:onHit" gives target 1 and
                    // function "onHit". With another prefix, as in "7:onHit", the target keeps its
                    // default and the prefix is still cut off. A name with no colon, or one that
                    // starts with it, is used whole.
                    auto colon = k.name.find(':');
                    if (colon != std::string::npos && colon > 0) {
                        std::string num = k.name.substr(0, colon);
                        if (num == "1" || num == "2") k.target = num[0] - '0';
                        k.function = k.name.substr(colon + 1);
                    } else {
                        k.function = k.name;
                    }
                    m->m_callbacks.push_back(std::move(k));
                }
            }
            m->m_sequences.push_back(std::move(seq));
        }
        // Checked after the whole list is read, so a timeline may chain to one declared further
        // down. It may also name itself, which makes it loop.
        for (auto& seq : m->m_sequences)
            if (!seq.next.empty() && m->findSequence(seq.next) < 0)
                error(where, "timeline \"" + seq.name + "\" chains to an unknown timeline \"" + seq.next + "\"");
        // A node's manager goes in before those of its children, so timelines that play on load
        // start from the top of the tree down.
        managers.push_back(m);
        return m.get();
    }

    // The JSON counterpart of the readValue that reads a node, filling the same three slots. Every
    // call to bad throws, so the lines after a check can rely on the value having the right form.
    void readValue(const Json& v, TimelineProperty p, float out[3], const std::string& where) {
        out[0] = out[1] = out[2] = 0;
        auto bad = [&](const char* expected) { error(where, std::string("a keyframe value must be ") + expected); };
        switch (p) {
            case TimelineProperty::Position: {
                auto n = numbers(v, 2);
                if (!n) bad("[x, y]");
                out[0] = (*n)[0];
                out[1] = (*n)[1];
                break;
            }
            case TimelineProperty::Scale: {
                if (v.is_number()) {
                    out[0] = out[1] = v.get<float>();
                    break;
                }
                auto n = numbers(v, 2);
                if (!n) bad("a number or [x, y]");
                out[0] = (*n)[0];
                out[1] = (*n)[1];
                break;
            }
            case TimelineProperty::Rotation:
                if (!v.is_number()) bad("a number of degrees");
                out[0] = v.get<float>();
                break;
            case TimelineProperty::Opacity:
                if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 255) bad("from 0 to 255");
                out[0] = v.get<float>();
                break;
            case TimelineProperty::Color: {
                auto n = bytes(v, 3);
                if (!n) bad("[r, g, b] from 0 to 255");
                out[0] = (*n)[0];
                out[1] = (*n)[1];
                out[2] = (*n)[2];
                break;
            }
            case TimelineProperty::Visible:
                if (!v.is_boolean()) bad("true or false");
                out[0] = v.get<bool>() ? 1.0f : 0.0f;
                break;
        }
    }

    // Adds a node's keyframes to the nearest manager at or above it. Timeline names are looked up
    // in that manager alone, so a node that declares its own sequences cannot join a timeline from
    // further up.
    void readTimelines(const Json& t, const RefPtr<Node>& node, const std::string& where) {
        if (!t.is_object()) error(where, "\"timelines\" must be an object of timeline names");
        if (stack.empty())
            error(where, "the node has timelines but neither it nor a node above declares \"sequences\"");
        AnimationManager* m = stack.back();
        for (auto& [seqName, props] : t.items()) {
            const std::string sw = where + ", timeline \"" + seqName + "\"";
            int seq = m->findSequence(seqName);
            if (seq < 0) error(sw, "no such timeline is declared");
            if (!props.is_object()) error(sw, "a timeline must be an object of properties");
            for (auto& [propName, keys] : props.items()) {
                const std::string pw = sw + ", " + propName;
                auto prop = propertyByName(propName);
                if (!prop) error(pw, "not a property a timeline can move");
                if (!keys.is_array() || keys.empty()) error(pw, "the keyframes must be a list, not empty");
                std::vector<AnimationManager::Keyframe> frames;
                for (auto& k : keys) {
                    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value"))
                        error(pw, "a keyframe needs a \"time\" and a \"value\"");
                    AnimationManager::Keyframe f;
                    f.time = k["time"].get<float>();
                    if (f.time < 0 || f.time > m->m_sequences[seq].length + kStepTimeEpsilon)
                        error(pw, "keyframe at " + std::to_string(f.time) + " s lies outside the timeline");
                    // Equal times are allowed and make a jump: with values 10 and 50 both at time
                    // 1, the property moves towards 10 and then stands at 50. The search in
                    // applyAt relies on this order.
                    if (!frames.empty() && f.time < frames.back().time) error(pw, "keyframes must be in time order");
                    readValue(k["value"], *prop, f.v, pw);
                    if (auto e = k.find("easing"); e != k.end()) {
                        auto easing = e->is_string() ? easingByName(e->get<std::string>()) : std::nullopt;
                        if (!easing) error(pw, "unknown easing " + e->dump());
                        f.easing = *easing;
                    }
                    if (auto r = k.find("rate"); r != k.end()) {
                        if (!r->is_number() || r->get<float>() <= 0) error(pw, "\"rate\" must be a number above 0");
                        f.rate = r->get<float>();
                    }
                    frames.push_back(f);
                }
                // A node has one track for each property, shared by all timelines that move it.
                // Timelines "show" and "hide" that both fade a node thus give one opacity track
                // with two sets of keyframes.
                AnimationManager::Track* track = nullptr;
                for (auto& tr : m->m_tracks)
                    if (tr.node == node && tr.prop == *prop) track = &tr;
                if (!track) {
                    m->m_tracks.emplace_back();
                    track = &m->m_tracks.back();
                    track->node = node;
                    track->prop = *prop;
                }
                // Names in a JSON object are unique, so a track receives each sequence at most
                // once and keysFor can stop at the first match.
                track->keys.emplace_back(static_cast<size_t>(seq), std::move(frames));
            }
        }
    }
};

RefPtr<LayoutReader> LayoutReader::create() { return RefPtr<LayoutReader>(new LayoutReader()); }

// "menu" becomes "ui/menu.json". The result is still a relative path that FileUtils has to find.
std::string LayoutReader::layoutFileFor(const std::string& name) { return "ui/" + name + ".json"; }

namespace {

// Layout files read so far, parsed, by the file found: a battle builds an effect's layout each
// time the effect shows, hundreds of times a fight, and reading and parsing the file again each
// time took a fifth of the fight. A file is read again when its size or time of change is not
// what it was (a test or a tool that writes it anew). Layouts are read on the game thread only.
struct ParsedLayout {
    off_t size;
    timespec changed;
    std::shared_ptr<const Json> doc;
};

std::unordered_map<std::string, ParsedLayout>& parsedLayouts() {
    static std::unordered_map<std::string, ParsedLayout> layouts;
    return layouts;
}

}  // namespace

// Returns the root, or null after logging the reason. The previous root and managers are dropped
// first, so a failed read leaves the reader empty rather than holding the old layout.
RefPtr<Node> LayoutReader::readNodeGraphFromFile(const std::string& name) {
    ensureKinds();
    m_root.reset();
    m_managers.clear();
    const std::string path = layoutFileFor(name);
    auto fail = [&](const std::string& why) {
        logLine("LayoutReader: cannot read the layout " + path + ": " + why);
        return RefPtr<Node>();
    };
    FileUtils* files = Director::getInstance()->getFileUtils();
    // The look at the file's size and time below tells whether it is still there, so a path
    // found before is taken as it was; one whose file has gone is looked up afresh.
    std::optional<std::string> full = files->rememberedPathFor(path);
    struct stat file {};
    if (full && ::stat(full->c_str(), &file) != 0) {
        files->forgetFoundPath(path);
        full = files->fullPathForFilename(path);
        // Asked again because the first look failed and filled in nothing, and the cache test
        // below needs the size and time of the file now found.
        if (full && ::stat(full->c_str(), &file) != 0) full.reset();
    }
    if (!full) return fail("no such file");
    std::shared_ptr<const Json> kept;
    auto& layouts = parsedLayouts();
    if (auto it = layouts.find(*full); it != layouts.end() && it->second.size == file.st_size &&
                                       it->second.changed.tv_sec == file.st_mtim.tv_sec &&
                                       it->second.changed.tv_nsec == file.st_mtim.tv_nsec)
        kept = it->second.doc;
    if (!kept) {
        // The outdated entry goes before the read, so a file that no longer parses does not leave
        // its old document behind.
        layouts.erase(*full);
        auto text = files->getStringFromFile(path);
        if (!text) return fail("no such file");
        kqJsonError error = kqJsonError::None;
        std::optional<Json> parsed = kqParseJson<Json>(*text, &error);
        if (!parsed) return fail(kqJsonErrorText(error));
        kept = std::make_shared<const Json>(std::move(*parsed));
        // The size and time were taken before the text was read. A change in between therefore
        // shows up as a mismatch next time, and the file is read again.
        layouts[*full] = {file.st_size, file.st_mtim, kept};
    }
    // The shared pointer in kept holds the document for the whole build, even if a factory reads a
    // layout itself and the cache entry is replaced.
    const Json& doc = *kept;
    if (!doc.is_object() || !doc.contains("root")) return fail("no \"root\" node");

    LayoutBuilder b;
    b.path = path;
    RefPtr<Node> root;
    try {
        root = b.build(doc.at("root"));
    } catch (const LayoutError& e) {
        return fail(e.what());
    } catch (const Json::exception& e) {
        return fail(e.what());
    }
    m_root = root;
    m_managers = std::move(b.managers);
    // Waits until the whole tree stands, because nodes further down add their tracks to managers
    // above them. Started earlier, a timeline would miss those tracks in its first state and in
    // the saved tween values.
    for (auto& m : m_managers)
        if (!m->m_autoPlay.empty()) m->runAnimationsForSequenceNamed(m->m_autoPlay, 0);
    return root;
}

}  // namespace engine
