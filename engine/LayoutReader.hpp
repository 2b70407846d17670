#pragma once
// Designer layouts: JSON files under ui/ (the format is described in ui/README.md).
//
// A layout is found by the name the game uses for it: the file is "ui/" + name + ".json",
// so "logo" is ui/logo.json and "ccbi/legion.ccbi" is ui/ccbi/legion.ccbi.json. Reading it
// gives a node tree (kinds, tags, names, properties) and one animation manager for each node
// that declares timelines; the root's manager comes first. A layout that cannot be read (a
// missing file, bad JSON, an unknown kind, a node its kind cannot make) gives nothing and a
// log line naming the path.
//
// Timelines run on the scheduler (so its time scale applies) and pause with their node off
// the running scene; a clean-up of the manager's node stops them (they are not actions, so
// stopAllActions leaves them running).
//
// Ownership: the reader holds the managers and each manager holds the nodes it animates.
// Keep the reader, or the managers you use, for as long as their timelines should play: a
// manager nobody holds any more stops.
//
// Node kinds are built by factories registered by kind name; the engine's own kinds are
// registered on first use (see LayoutKinds.cpp).
#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"

namespace engine {

// A keyframe callback as the designer placed it. It is kept, never called: the client
// registers no controller or owner to bind it to.
struct KeyframeCallback {
    std::string sequence;  // the timeline it belongs to
    float time = 0;
    std::string name;      // as written: "1:onShow"
    int target = 0;        // 1: the document's controller, 2: the owner, 0: neither
    std::string function;  // the part after the colon: "onShow"
};

// The properties a timeline can move.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible };

class LayoutReader;

class AnimationManager : public Ref {
public:
    ~AnimationManager() override;

    // Runs a timeline from its start; with a tween the properties it animates first move
    // from where they are to the timeline's first state over that many seconds. A timeline
    // moves only the properties it has keyframes for; the rest stay as they are. False (and
    // a log line) for a name the layout does not have.
    bool runAnimationsForSequenceNamed(const std::string& name, float tweenDuration = 0);
    // The timeline playing now, or "" when none.
    std::string getRunningSequenceName() const;
    const std::string& getLastCompletedSequenceName() const { return m_lastCompleted; }
    // Called with the timeline's name each time one plays to its end (after the chained
    // timeline, if any, has started).
    void setAnimationCompletedCallback(std::function<void(const std::string&)> fn) { m_completed = std::move(fn); }

    std::vector<std::string> getSequenceNames() const;
    // The timeline's length in seconds, or nothing for an unknown name.
    std::optional<float> getSequenceDuration(const std::string& name) const;
    // The timeline that plays at once on load, or "".
    const std::string& getAutoPlaySequenceName() const { return m_autoPlay; }
    const std::string& getDocumentControllerName() const { return m_controller; }
    const std::vector<KeyframeCallback>& getKeyframeCallbacks() const { return m_callbacks; }
    // The node whose timelines these are.
    Node* getRootNode() const { return m_owner.get(); }

private:
    friend class LayoutReader;
    friend struct LayoutBuilder;
    AnimationManager() = default;

    struct Keyframe {
        float time = 0;
        float v[3] = {0, 0, 0};
        int easing = 0;
        float rate = 2;
    };
    struct Track {
        RefPtr<Node> node;
        TimelineProperty prop = TimelineProperty::Position;
        std::vector<std::pair<size_t, std::vector<Keyframe>>> keys;  // by sequence index
        const std::vector<Keyframe>* keysFor(size_t seq) const;
    };
    struct Sequence {
        std::string name;
        float length = 0;
        std::string next;
    };

    int findSequence(const std::string& name) const;
    void tick(float dt);
    void applyAt(double t);
    void finish();

    RefPtr<Node> m_owner;
    std::vector<Sequence> m_sequences;
    std::vector<Track> m_tracks;
    std::vector<KeyframeCallback> m_callbacks;
    std::string m_autoPlay;
    std::string m_controller;

    int m_running = -1;
    double m_time = 0;  // from -tween; the timeline proper starts at 0
    float m_tween = 0;
    std::vector<std::array<float, 3>> m_tweenFrom;
    std::string m_lastCompleted;
    std::function<void(const std::string&)> m_completed;
};

// What a kind's factory reads its node from: the node's JSON object, with typed getters.
// A value of the wrong type fails the node (and so the layout) with a clear reason.
class LayoutProps {
public:
    LayoutProps(const nlohmann::json& node, std::string where);

    bool has(const char* key) const;
    std::string string(const char* key, const std::string& def = "") const;
    float number(const char* key, float def = 0) const;
    int integer(const char* key, int def = 0) const;
    bool boolean(const char* key, bool def = false) const;
    Vec2 vec2(const char* key, Vec2 def = {}) const;
    Size size(const char* key, Size def = {}) const;
    // [x, y, width, height]
    Rect rect(const char* key, Rect def = {}) const;
    // [r, g, b]
    Color3B color3(const char* key, Color3B def = Color3B::white()) const;
    // [r, g, b] or [r, g, b, a]
    Color4B color4(const char* key, Color4B def = {}) const;
    const nlohmann::json& json() const { return *m_node; }

    // Fails the node with a reason; the first reason wins.
    void fail(const std::string& why) const;
    const std::string& error() const { return m_error; }
    // "ui/x.json: Sprite tag 3" — for log lines.
    const std::string& where() const { return m_where; }

private:
    const nlohmann::json* find(const char* key) const;
    void wrongType(const char* key, const char* expected) const;

    const nlohmann::json* m_node;
    std::string m_where;
    mutable std::string m_error;
};

class LayoutReader : public Ref {
public:
    static RefPtr<LayoutReader> create();

    // The file of a layout name (see the top of this header).
    static std::string layoutFileFor(const std::string& name);

    // Reads a layout by name. Nothing (and a log line naming the path) when it cannot be
    // read. The auto-play timelines start at once, with no tween.
    RefPtr<Node> readNodeGraphFromFile(const std::string& name);

    Node* getRootNode() const { return m_root.get(); }
    // One per node that declares timelines, the root's first, then in tree order.
    const std::vector<RefPtr<AnimationManager>>& getAnimationManagers() const { return m_managers; }
    // The first manager, or nothing.
    AnimationManager* getAnimationManager() const { return m_managers.empty() ? nullptr : m_managers[0].get(); }

    // --- node kinds ------------------------------------------------------------------
    using Factory = std::function<RefPtr<Node>(const LayoutProps&)>;
    struct Kind {
        Factory factory;
        // A kind that sizes itself (a label's text box, a character map) reads its size in
        // its factory; for the others the reader applies "size" as the content size.
        bool sizesItself = false;
        // Where the node's children go (a scroll view's container); the node itself when unset.
        std::function<Node*(Node&)> childParent;
    };
    static void registerKind(const std::string& name, Kind kind);
    static void registerKind(const std::string& name, Factory factory) {
        Kind k;
        k.factory = std::move(factory);
        registerKind(name, std::move(k));
    }
    static bool hasKind(const std::string& name);

private:
    LayoutReader() = default;
    RefPtr<Node> m_root;
    std::vector<RefPtr<AnimationManager>> m_managers;
};

// Registers the kinds defined outside the engine's core (sprites, labels, controls, ...);
// the reader calls it once, on first use.
void registerStandardLayoutKinds();

}  // namespace engine
