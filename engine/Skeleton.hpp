#pragma once
// Skeletal animations in our own format (described in animation/README.md): a pair of files,
// the skeleton (JSON: bones, named sequences with their lengths, optional bone tracks and
// events) and its atlas (a text file naming the page image), as the native animation cache
// takes them: create("x/y.json", "x/y.atlas").
//
// Parsed skeletons are shared: SkeletonDataCache reads each pair of files once.
//
// SkeletonAnimation is the node. It plays sequences on tracks (the game uses track 0); a
// track plays one entry at a time and may hold a queue of entries to follow:
//   setAnimation(track, name, loop)     replaces what the track plays, at once
//   addAnimation(track, name, loop, d)  queues after the last entry of the track: it starts
//                                       d seconds into the entry before it, or, with d <= 0,
//                                       at that entry's end less the mix between the two
//                                       (plus d); on an empty track it starts after d seconds
//   setMix(from, to, seconds)           bone poses cross-fade over that time when `to`
//                                       replaces `from`
// An entry's end time (the sequence's length) is there as soon as it is returned. A looping
// entry completes each time it passes its end; a non-looping one completes once and then,
// with nothing queued after it, leaves the track (its end listener runs; the pose stays).
//
// Time: the node advances in its per-frame update, so the scheduler's time scale applies,
// then the node's own time scale, then each entry's. pause() and resume() stop and restart
// it; it does not advance off the running scene.
//
// Bones: positions in the skeleton's own space, which is the node's space (the origin is
// the node's position; mirrored when flipped). Drawing: the atlas's page image stretched
// over the skeleton's bounds, or a Rect command when the image is missing; a sequence with a
// page of its own shows that one while it poses track 0 (it plays, or was the last to leave).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/Texture.hpp"

namespace engine {

// --- parsed data ----------------------------------------------------------------------------

struct SkeletonBone {
    std::string name;
    int parent = -1;  // index of the parent bone, which always comes earlier
    Vec2 offset;      // from the parent (from the origin for a root bone)
};

struct SkeletonEventData {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonBoneKey {
    float time = 0;
    Vec2 offset;  // added to the bone's own offset
};

struct SkeletonSequence {
    std::string name;
    float duration = 0;
    std::vector<std::pair<int, std::vector<SkeletonBoneKey>>> boneTracks;  // by bone index
    std::vector<SkeletonEventData> events;                                 // in time order
    std::string pageImage;  // a page of its own, a path for the texture cache; empty for none
};

struct SkeletonData {
    std::string skeletonFile, atlasFile;  // as asked for
    std::string pageImage;                // the atlas's page, a path for the texture cache
    Rect bounds;                          // in the skeleton's space
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSequence> sequences;

    int findBone(const std::string& name) const;
    const SkeletonSequence* findSequence(const std::string& name) const;
};

// The shared parsed data, one parse per pair of files.
class SkeletonDataCache {
public:
    static SkeletonDataCache& shared();
    // Nothing (and a log line naming the file) when a file is missing or not our format. Data
    // once read is kept and given again for the same files, while the search paths stay.
    std::shared_ptr<const SkeletonData> get(const std::string& skeletonFile, const std::string& atlasFile);
    void removeAll() { m_data.clear(); }
    size_t count() const { return m_data.size(); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>> m_data;  // by resolved paths
};

// --- playback -------------------------------------------------------------------------------

class SkeletonAnimation;

struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;
};

class TrackEntry : public Ref {
public:
    using Listener = std::function<void(TrackEntry& entry)>;
    using CompleteListener = std::function<void(TrackEntry& entry, int loopCount)>;
    using EventListener = std::function<void(TrackEntry& entry, const SkeletonEvent& event)>;

    const std::string& getAnimationName() const { return m_sequence->name; }
    int getTrackIndex() const { return m_track; }
    bool getLoop() const { return m_loop; }
    // Seconds played (the entry's own time, after every time scale).
    float getTime() const { return static_cast<float>(m_time); }
    void setTime(float t);
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float s) { m_timeScale = s; }
    // Where the entry ends (one loop for a looping entry): the sequence's length.
    float getEndTime() const { return m_endTime; }
    void setEndTime(float t) { m_endTime = t; }
    // For a queued entry: the time into the entry before it at which it starts.
    float getDelay() const { return m_delay; }
    float getMixDuration() const { return m_mixDuration; }
    // A non-looping entry that has played to its end.
    bool isComplete() const { return m_completed; }

    void setStartListener(Listener l) { m_onStart = std::move(l); }
    void setEndListener(Listener l) { m_onEnd = std::move(l); }
    void setCompleteListener(CompleteListener l) { m_onComplete = std::move(l); }
    void setEventListener(EventListener l) { m_onEvent = std::move(l); }

private:
    friend class SkeletonAnimation;
    TrackEntry() = default;

    const SkeletonSequence* m_sequence = nullptr;
    std::shared_ptr<const SkeletonData> m_data;  // keeps m_sequence valid
    int m_track = 0;
    bool m_loop = false;
    double m_time = 0;
    double m_eventCursor = -1;  // events after this time and up to m_time have fired
    double m_wait = 0;          // left to wait before it plays (queued on an empty track)
    float m_timeScale = 1;
    float m_endTime = 0;
    float m_delay = 0;
    float m_mixDuration = 0;
    double m_mixTime = 0;
    bool m_completed = false;
    bool m_ended = false;
    Listener m_onStart, m_onEnd;
    CompleteListener m_onComplete;
    EventListener m_onEvent;
};

class SkeletonAnimation : public Node {
public:
    // Nothing (and a log line naming the file) when either file is missing or unreadable.
    static RefPtr<SkeletonAnimation> create(const std::string& skeletonFile, const std::string& atlasFile);
    const char* kindName() const override { return "SkeletonAnimation"; }
    // Skeletal animations made since the program started.
    static size_t madeCount();

    const SkeletonData& getSkeletonData() const { return *m_data; }
    bool hasAnimation(const std::string& name) const { return m_data->findSequence(name) != nullptr; }

    // --- tracks ---------------------------------------------------------------------------
    // Nothing (and a log line) for a sequence the skeleton does not have.
    RefPtr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    RefPtr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // What the track plays now, or nothing.
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();
    void setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const std::string& from, const std::string& to) const;

    // --- time -----------------------------------------------------------------------------
    void setTimeScale(float s) { m_timeScale = s; }
    float getTimeScale() const { return m_timeScale; }

    // --- listeners for every entry (after the entry's own) -----------------------------
    void setStartListener(TrackEntry::Listener l) { m_onStart = std::move(l); }
    void setEndListener(TrackEntry::Listener l) { m_onEnd = std::move(l); }
    void setCompleteListener(TrackEntry::CompleteListener l) { m_onComplete = std::move(l); }
    void setEventListener(TrackEntry::EventListener l) { m_onEvent = std::move(l); }

    // --- look -----------------------------------------------------------------------------
    // Mirrors the skeleton about its vertical axis (the origin's x).
    void setFlipX(bool on) { m_flipX = on; }
    bool isFlipX() const { return m_flipX; }
    // The skeleton's bounds in the node's space (mirrored when flipped).
    Rect getSkeletonBounds() const;

    // --- bones ----------------------------------------------------------------------------
    bool hasBone(const std::string& name) const { return m_data->findBone(name) >= 0; }
    // In the node's space, as posed now; nothing for an unknown bone.
    std::optional<Vec2> getBonePosition(const std::string& name) const;
    std::optional<Vec2> getBoneWorldPosition(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const AffineTransform& toWorld) override;

private:
    SkeletonAnimation();
    struct Track {
        RefPtr<TrackEntry> current;
        RefPtr<TrackEntry> previous;  // mixing out
        RefPtr<TrackEntry> resting;   // the last entry to leave, which still poses the bones
        std::vector<RefPtr<TrackEntry>> queue;
    };

    RefPtr<TrackEntry> makeEntry(int track, const std::string& name, bool loop, const char* what);
    Track& track(int index);
    void setCurrent(int index, RefPtr<TrackEntry> entry, double startTime);
    void advance(int index, double delta);
    void fireStart(TrackEntry& e);
    void fireEnd(TrackEntry& e);
    void fireComplete(TrackEntry& e, int loops);
    void fireEvent(TrackEntry& e, const SkeletonEventData& ev);
    // Fires the events of (from, to] on the entry's own clock; false when a listener
    // changed the track.
    bool fireEventsBetween(int index, TrackEntry& e, double from, double to);
    void poseOf(const TrackEntry& e, std::vector<Vec2>& offsets, std::vector<char>& moved) const;

    // The page drawn now and its path: the posing sequence's own, else the atlas's.
    std::pair<Texture*, const std::string*> shownPage() const;

    std::shared_ptr<const SkeletonData> m_data;
    RefPtr<Texture> m_texture;
    std::vector<RefPtr<Texture>> m_sequencePages;  // by sequence index; null for none
    std::vector<Track> m_tracks;
    std::map<std::pair<std::string, std::string>, float> m_mixes;
    float m_timeScale = 1;
    bool m_flipX = false;
    TrackEntry::Listener m_onStart, m_onEnd;
    TrackEntry::CompleteListener m_onComplete;
    TrackEntry::EventListener m_onEvent;
};

}  // namespace engine
