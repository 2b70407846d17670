/*
 * Loads skeleton files into shared data, plays their named sequences on numbered tracks and draws
 * the result as one picture or rectangle. SkeletonDataCache parses a skeleton and atlas pair and
 * hands the same data to later nodes. On update each track advances its current entry, fires
 * events and completion, then moves on to the queued entry or comes to rest. Listeners run in the
 * middle of this and may change any track, so the code stores its state before calling them and
 * checks afterwards that the entry is still current. Bone positions are worked out on request from
 * the entries' times.
 */
#include "engine/Skeleton.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer.hpp"
#include "protocol/kqJsonLimit.hpp"

namespace engine {

using Json = nlohmann::json;

namespace {

// Fixed steps in float add up to a hair under the target time.
constexpr double kSkeletonTimeEpsilon = 1e-5;

// Thrown for a file of the wrong shape. SkeletonDataCache::get catches it as a std::exception, as
// it does what the JSON library throws, and turns it into a log line and a null result.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the default, while a key of the wrong type throws, so a mistyped value is
// not quietly read as 0.
float number(const Json& j, const char* key, float def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) throw FormatError(where + ": \"" + key + "\" must be a number");
    return it->get<float>();
}

// Keeps the slash so that a name can be appended directly: "ui/hero.atlas" gives "ui/", and a bare
// "hero.atlas" gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The page image of an atlas: its first line that is not blank.
std::string pageOfAtlas(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        auto b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos) continue;
        // Trimming the carriage return matters for atlases with Windows line ends, where it would
        // otherwise become part of the file name.
        auto e = line.find_last_not_of(" \t\r");
        return line.substr(b, e - b + 1);
    }
    return "";
}

// Bones are read before sequences because key tracks name their bones and are stored by bone
// index. Bounds and bones may be absent, but "sequences" must be there, even if empty. The first
// fault throws, so a half-read skeleton is not returned.
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& text) {
    kqJsonError error = kqJsonError::None;
    std::optional<Json> parsed = kqParseJson<Json>(text, &error);
    if (!parsed) throw FormatError(kqJsonErrorText(error));
    Json& doc = *parsed;
    if (!doc.is_object()) throw FormatError("the file must hold an object");
    auto data = std::make_shared<SkeletonData>();

    if (auto b = doc.find("bounds"); b != doc.end()) {
        if (!b->is_array() || b->size() != 4 ||
            !std::all_of(b->begin(), b->end(), [](auto& v) { return v.is_number(); }))
            throw FormatError("\"bounds\" must be [x, y, width, height]");
        data->bounds = Rect((*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>());
    }

    if (auto bones = doc.find("bones"); bones != doc.end()) {
        if (!bones->is_array()) throw FormatError("\"bones\" must be a list");
        for (auto& bj : *bones) {
            if (!bj.is_object() || !bj.contains("name") || !bj["name"].is_string())
                throw FormatError("a bone needs a \"name\"");
            SkeletonBone bone;
            bone.name = bj["name"].get<std::string>();
            const std::string where = "bone \"" + bone.name + "\"";
            if (data->findBone(bone.name) >= 0) throw FormatError(where + " is named twice");
            if (auto p = bj.find("parent"); p != bj.end()) {
                if (!p->is_string()) throw FormatError(where + ": \"parent\" must be a bone name");
                // The bone itself is not in the list yet, so it cannot be its own parent, and a
                // parent's index is always lower than its child's. getBonePosition relies on this
                // to place all bones in one pass.
                bone.parent = data->findBone(p->get<std::string>());
                if (bone.parent < 0)
                    throw FormatError(where + ": its parent \"" + p->get<std::string>() + "\" must come before it");
            }
            bone.offset = {number(bj, "x", 0, where), number(bj, "y", 0, where)};
            data->bones.push_back(std::move(bone));
        }
    }

    auto seqs = doc.find("sequences");
    if (seqs == doc.end() || !seqs->is_object())
        throw FormatError("\"sequences\" must be an object of named sequences");
    for (auto& [name, sj] : seqs->items()) {
        const std::string where = "sequence \"" + name + "\"";
        if (!sj.is_object()) throw FormatError(where + " must be an object");
        SkeletonSequence seq;
        seq.name = name;
        auto d = sj.find("duration");
        if (d == sj.end() || !d->is_number() || d->get<float>() < 0)
            throw FormatError(where + ": \"duration\" must be a number of seconds, not negative");
        seq.duration = d->get<float>();
        if (auto bt = sj.find("bones"); bt != sj.end()) {
            if (!bt->is_object()) throw FormatError(where + ": \"bones\" must be an object of bone names");
            for (auto& [boneName, keys] : bt->items()) {
                const std::string bw = where + ", bone \"" + boneName + "\"";
                int bone = data->findBone(boneName);
                if (bone < 0) throw FormatError(bw + ": no such bone");
                // sampleKeys reads the first and last key without a check, so an empty list must
                // be stopped here.
                if (!keys.is_array() || keys.empty()) throw FormatError(bw + ": the keys must be a list, not empty");
                std::vector<SkeletonBoneKey> ks;
                for (auto& k : keys) {
                    if (!k.is_object()) throw FormatError(bw + ": a key must be an object");
                    SkeletonBoneKey key;
                    key.time = number(k, "time", 0, bw);
                    key.offset = {number(k, "x", 0, bw), number(k, "y", 0, bw)};
                    // Equal times are allowed and make a jump: sampleKeys moves on to the later of
                    // the two keys.
                    if (!ks.empty() && key.time < ks.back().time)
                        throw FormatError(bw + ": keys must be in time order");
                    ks.push_back(key);
                }
                seq.boneTracks.emplace_back(bone, std::move(ks));
            }
        }
        if (auto ev = sj.find("events"); ev != sj.end()) {
            if (!ev->is_array()) throw FormatError(where + ": \"events\" must be a list");
            for (auto& e : *ev) {
                if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
                    throw FormatError(where + ": an event needs a \"name\"");
                SkeletonEventData ed;
                ed.name = e["name"].get<std::string>();
                ed.time = number(e, "time", 0, where);
                // The number is read as a float and its fraction is cut off, so 2.7 becomes 2.
                ed.intValue = static_cast<int>(number(e, "int", 0, where));
                ed.floatValue = number(e, "float", 0, where);
                if (auto s = e.find("string"); s != e.end()) {
                    if (!s->is_string()) throw FormatError(where + ": an event's \"string\" must be a text");
                    ed.stringValue = s->get<std::string>();
                }
                seq.events.push_back(std::move(ed));
            }
            // A stable sort lets events at the same time fire in the order the file lists them.
            std::stable_sort(seq.events.begin(), seq.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
        }
        // Relative to the atlas's folder, as the atlas's own page; resolved once the atlas is known.
        if (auto pg = sj.find("page"); pg != sj.end()) {
            if (!pg->is_string() || pg->get<std::string>().empty())
                throw FormatError(where + ": \"page\" must name a picture");
            seq.pageImage = pg->get<std::string>();
        }
        data->sequences.push_back(std::move(seq));
    }
    return data;
}

// Holds the first offset before the first key and the last one after the last key, and runs in a
// straight line between. With keys of x 0 at 0 s and x 10 at 0.5 s, a time of 0.2 s gives a share
// of 0.4 and x 4.
Vec2 sampleKeys(const std::vector<SkeletonBoneKey>& keys, double t) {
    if (t <= keys.front().time) return keys.front().offset;
    if (t >= keys.back().time) return keys.back().offset;
    // The time is below the last key's here, so the search stops with i + 1 still in range.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    float span = b.time - a.time;
    float f = span <= 0 ? 1.0f : static_cast<float>((t - a.time) / span);
    return a.offset + (b.offset - a.offset) * f;
}

}  // namespace

// --- data -----------------------------------------------------------------------------------

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the sequences vector, so it holds as long as the data lives and that
// vector is not changed.
const SkeletonSequence* SkeletonData::findSequence(const std::string& name) const {
    for (auto& s : sequences)
        if (s.name == name) return &s;
    return nullptr;
}

SkeletonDataCache& SkeletonDataCache::shared() {
    static SkeletonDataCache cache;
    return cache;
}

// Returns null when a file is missing, unreadable or malformed, with a log line. Failures are not
// stored, so a later call tries again.
std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& skeletonFile,
                                                           const std::string& atlasFile) {
    FileUtils* files = Director::getInstance()->getFileUtils();
    auto keyOf = [](const std::string& skeleton, const std::string& atlas) { return skeleton + '\n' + atlas; };
    // Data read before needs its files no more: on the paths they were found at, it is given
    // again without a look at the file system.
    if (auto skeleton = files->rememberedPathFor(skeletonFile)) {
        if (auto atlas = files->rememberedPathFor(atlasFile))
            if (auto it = m_data.find(keyOf(*skeleton, *atlas)); it != m_data.end()) return it->second;
    }
    auto fullSkeleton = files->fullPathForFilename(skeletonFile);
    if (!fullSkeleton) {
        logLine("SkeletonAnimation: no skeleton file " + skeletonFile);
        return nullptr;
    }
    auto fullAtlas = files->fullPathForFilename(atlasFile);
    if (!fullAtlas) {
        logLine("SkeletonAnimation: no atlas file " + atlasFile);
        return nullptr;
    }
    // Both paths make up the key, so one skeleton used with two atlases is kept as two sets of
    // data, each with its own page paths.
    const std::string key = keyOf(*fullSkeleton, *fullAtlas);
    if (auto it = m_data.find(key); it != m_data.end()) return it->second;

    auto skeletonText = files->getStringFromFile(skeletonFile);
    auto atlasText = files->getStringFromFile(atlasFile);
    if (!skeletonText || !atlasText) {
        logLine("SkeletonAnimation: cannot read " + (skeletonText ? atlasFile : skeletonFile));
        return nullptr;
    }
    std::shared_ptr<SkeletonData> data;
    try {
        data = parseSkeleton(*skeletonText);
    } catch (const std::exception& e) {
        logLine("SkeletonAnimation: cannot read the skeleton " + skeletonFile + ": " + e.what());
        return nullptr;
    }
    std::string page = pageOfAtlas(*atlasText);
    if (page.empty()) {
        logLine("SkeletonAnimation: the atlas " + atlasFile + " names no page image");
        return nullptr;
    }
    data->skeletonFile = skeletonFile;
    data->atlasFile = atlasFile;
    data->pageImage = folderOf(atlasFile) + page;
    // Done once on the new data before it is stored; a second pass would put the folder in front
    // twice. With the atlas "ui/hero.atlas", a page "run.png" becomes "ui/run.png".
    for (SkeletonSequence& seq : data->sequences)
        if (!seq.pageImage.empty()) seq.pageImage = folderOf(atlasFile) + seq.pageImage;
    m_data[key] = data;
    return data;
}

// --- track entries --------------------------------------------------------------------------

void TrackEntry::setTime(float t) {
    m_time = t;
    // Events from here on fire, the one at this very time included.
    m_eventCursor = t - kSkeletonTimeEpsilon;
    // Moving to the end of an entry that does not loop marks it complete without calling the
    // complete listeners; moving back before the end lets completion fire again. A looping entry
    // never counts as completed.
    m_completed = !m_loop && m_time + kSkeletonTimeEpsilon >= m_endTime;
}

// --- the node -------------------------------------------------------------------------------

namespace {
// Grows with each node constructed and is not lowered when one goes.
size_t g_madeSkeletons = 0;
}  // namespace

SkeletonAnimation::SkeletonAnimation() { ++g_madeSkeletons; }

size_t SkeletonAnimation::madeCount() { return g_madeSkeletons; }

RefPtr<SkeletonAnimation> SkeletonAnimation::create(const std::string& skeletonFile, const std::string& atlasFile) {
    auto data = SkeletonDataCache::shared().get(skeletonFile, atlasFile);
    if (!data) return nullptr;
    RefPtr<SkeletonAnimation> node(new SkeletonAnimation());
    node->m_data = data;
    // A missing page leaves a plain rectangle (the texture cache logs it).
    TextureCache* textures = Director::getInstance()->getTextureCache();
    node->m_texture = textures->addImage(data->pageImage);
    // Runs parallel to the data's sequences, with null where a sequence names no page or its
    // picture did not load; shownPage looks textures up by the same index.
    node->m_sequencePages.resize(data->sequences.size());
    for (size_t i = 0; i < data->sequences.size(); ++i)
        if (!data->sequences[i].pageImage.empty()) node->m_sequencePages[i] = textures->addImage(data->sequences[i].pageImage);
    return node;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Again after a clean-up took the update away.
    scheduleUpdate();
}

// Makes the track on first use and takes a negative index as 0. Growing the vector can move the
// tracks, so a Track reference must not be used after a listener has run, since the listener may
// have asked for a higher track.
SkeletonAnimation::Track& SkeletonAnimation::track(int index) {
    if (index < 0) index = 0;
    if (static_cast<size_t>(index) >= m_tracks.size()) m_tracks.resize(index + 1);
    return m_tracks[index];
}

// Unlike track, this does not create the track; an index out of range gives null.
TrackEntry* SkeletonAnimation::getCurrent(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return nullptr;
    return m_tracks[index].current.get();
}

// The pair has a direction: a mix set from one sequence to another does not apply on the way back.
// Negative times are stored as 0, which means a hard cut.
void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds) {
    m_mixes[{from, to}] = std::max(0.0f, seconds);
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? 0.0f : it->second;
}

RefPtr<TrackEntry> SkeletonAnimation::makeEntry(int index, const std::string& name, bool loop, const char* what) {
    const SkeletonSequence* seq = m_data->findSequence(name);
    if (!seq) {
        logLine(std::string("SkeletonAnimation: ") + what + ": " + m_data->skeletonFile + " has no sequence \"" + name +
                "\"");
        return nullptr;
    }
    RefPtr<TrackEntry> e(new TrackEntry());
    e->m_sequence = seq;
    // The entry shares the data because its sequence pointer leads into it, and a caller may keep
    // the entry longer than the node.
    e->m_data = m_data;
    e->m_track = std::max(0, index);
    e->m_loop = loop;
    e->m_endTime = seq->duration;
    return e;
}

RefPtr<TrackEntry> SkeletonAnimation::setAnimation(int index, const std::string& name, bool loop) {
    auto e = makeEntry(index, name, loop, "setAnimation");
    if (!e) return nullptr;
    // The queue is emptied before setCurrent calls the listeners, so whatever they queue is kept.
    // An unknown name has already returned, leaving the track as it was.
    track(index).queue.clear();
    setCurrent(e->m_track, e, 0);
    return e;
}

RefPtr<TrackEntry> SkeletonAnimation::addAnimation(int index, const std::string& name, bool loop, float delay) {
    auto e = makeEntry(index, name, loop, "addAnimation");
    if (!e) return nullptr;
    Track& t = track(e->m_track);
    // On a free track the entry becomes current at once and its start listeners fire now, even
    // though its time stands still until the wait is over.
    if (!t.current) {
        e->m_wait = std::max(0.0f, delay);
        setCurrent(e->m_track, e, 0);
        return e;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // A delay above 0 counts from the start of the entry before it; 0 or less counts from that
    // entry's end, less the mix. With a length of 1 s, a mix of 0.2 s and a delay of 0, the new
    // entry begins at 0.8 s.
    if (delay <= 0) delay += last.m_endTime - getMix(last.getAnimationName(), name);
    e->m_delay = std::max(0.0f, delay);
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::setCurrent(int index, RefPtr<TrackEntry> entry, double startTime) {
    Track& t = track(index);
    RefPtr<TrackEntry> old = t.current;
    float mix = old ? getMix(old->getAnimationName(), entry->getAnimationName()) : 0;
    entry->m_time = startTime;
    entry->m_mixDuration = mix;
    entry->m_mixTime = 0;
    // The old entry is kept for blending only when a mix time is set for this pair.
    t.previous = (old && mix > 0) ? old : nullptr;
    t.resting = nullptr;
    t.current = entry;
    // The track is fully switched over before the end listener runs. That listener may start
    // another animation, and then this entry is no longer current and its start is not announced.
    if (old) fireEnd(*old);
    if (getCurrent(index) == entry.get()) fireStart(*entry);
}

void SkeletonAnimation::clearTrack(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_tracks.size()) return;
    Track& t = m_tracks[index];
    RefPtr<TrackEntry> cur = t.current;
    t.current = nullptr;
    t.previous = nullptr;
    t.queue.clear();
    // The cleared entry still gives the pose, so the bones stay where they stopped until something
    // new is set.
    if (cur) t.resting = cur;
    if (cur) fireEnd(*cur);
}

void SkeletonAnimation::clearTracks() {
    // The size is read again on each round because an end listener may add a track.
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(static_cast<int>(i));
}

// --- listeners ------------------------------------------------------------------------------

void SkeletonAnimation::fireStart(TrackEntry& e) {
    // The listener may let go of the node or the entry, so both are held until it returns. Each
    // function is copied before the call so that it may replace itself. The entry's own listener
    // runs before the node's.
    RefPtr<SkeletonAnimation> hold(this);
    RefPtr<TrackEntry> holdEntry(&e);
    if (auto f = e.m_onStart) guarded("skeleton start listener", [&] { f(e); });
    if (auto f = m_onStart) guarded("skeleton start listener", [&] { f(e); });
}

void SkeletonAnimation::fireEnd(TrackEntry& e) {
    if (e.m_ended) return;
    // Set before the listeners run, so one that clears the track or starts another animation
    // cannot make the end fire a second time.
    e.m_ended = true;
    RefPtr<SkeletonAnimation> hold(this);
    RefPtr<TrackEntry> holdEntry(&e);
    if (auto f = e.m_onEnd) guarded("skeleton end listener", [&] { f(e); });
    if (auto f = m_onEnd) guarded("skeleton end listener", [&] { f(e); });
}

void SkeletonAnimation::fireComplete(TrackEntry& e, int loops) {
    RefPtr<SkeletonAnimation> hold(this);
    RefPtr<TrackEntry> holdEntry(&e);
    if (auto f = e.m_onComplete) guarded("skeleton complete listener", [&] { f(e, loops); });
    if (auto f = m_onComplete) guarded("skeleton complete listener", [&] { f(e, loops); });
}

void SkeletonAnimation::fireEvent(TrackEntry& e, const SkeletonEventData& d) {
    RefPtr<SkeletonAnimation> hold(this);
    RefPtr<TrackEntry> holdEntry(&e);
    SkeletonEvent ev{d.name, d.intValue, d.floatValue, d.stringValue, d.time};
    if (auto f = e.m_onEvent) guarded("skeleton event listener", [&] { f(e, ev); });
    if (auto f = m_onEvent) guarded("skeleton event listener", [&] { f(e, ev); });
}

// Fires the events later than from and up to to, and returns false as soon as a listener has put
// another entry on the track; the caller must then leave the old one alone.
bool SkeletonAnimation::fireEventsBetween(int index, TrackEntry& e, double from, double to) {
    const auto& events = e.m_sequence->events;
    if (events.empty() || to <= from) return true;
    const double period = e.m_endTime;
    // A looping entry meets its events again in every loop.
    long first = 0, last = 0;
    if (e.m_loop && period > 0) {
        first = std::max(0L, static_cast<long>(std::floor(from / period)));
        last = static_cast<long>(std::floor(to / period));
        first = std::max(first, last - 1000);  // a huge step does not replay a thousand loops
    }
    for (long cycle = first; cycle <= last; ++cycle) {
        for (auto& ev : events) {
            // Event times are laid out along the entry's running time, which does not wrap. With a
            // loop of 1 s and an event at 0.25 s, a step from 0.9 to 2.3 fires it at 1.25 and at
            // 2.25.
            double at = cycle * period + ev.time;
            if (at > from && at <= to + kSkeletonTimeEpsilon) {
                fireEvent(e, ev);
                if (getCurrent(index) != &e) return false;
            }
        }
    }
    return true;
}

// --- time -----------------------------------------------------------------------------------

void SkeletonAnimation::update(float dt) {
    const double delta = static_cast<double>(dt) * m_timeScale;
    // A track added by a listener during this loop has a higher index and is advanced in the same
    // frame.
    for (size_t i = 0; i < m_tracks.size(); ++i) advance(static_cast<int>(i), delta);
    Node::update(dt);  // an update callback set on the node still runs
}

void SkeletonAnimation::advance(int index, double delta) {
    // Held by value, since a listener may replace the current entry while this method still works
    // on it.
    RefPtr<TrackEntry> cur = m_tracks[index].current;
    if (!cur) return;
    double d = delta * cur->m_timeScale;
    if (cur->m_wait > 0) {
        cur->m_wait -= d;
        if (cur->m_wait > 0) return;
        // What is left of the step after the wait goes into playing: a wait of 0.05 s and a step
        // of 0.08 s start the entry 0.03 s in.
        d = -cur->m_wait;
        cur->m_wait = 0;
    }
    if (RefPtr<TrackEntry> prev = m_tracks[index].previous) {
        // The outgoing entry goes on moving while it fades, but fires no events and no completion.
        // The mix runs on the node's time and ignores the entry's own time scale.
        prev->m_time += delta * prev->m_timeScale;
        cur->m_mixTime += delta;
        if (cur->m_mixTime + kSkeletonTimeEpsilon >= cur->m_mixDuration) m_tracks[index].previous = nullptr;
    }

    const double from = cur->m_time;
    cur->m_time += d;
    const double to = cur->m_time;
    // setTime puts the cursor slightly below the new time, and taking the smaller of the two is
    // what lets an event at exactly that time fire.
    if (!fireEventsBetween(index, *cur, std::min(from, cur->m_eventCursor), to)) return;
    cur->m_eventCursor = to;

    const double end = cur->m_endTime;
    if (cur->m_loop) {
        if (end > 0) {
            long before = static_cast<long>(std::floor((from + kSkeletonTimeEpsilon) / end));
            long after = static_cast<long>(std::floor((to + kSkeletonTimeEpsilon) / end));
            // The listener gets the number of loops finished since time 0. A step that crosses
            // several ends calls it once: with a length of 0.5 s, going from 0.4 to 1.1 reports 2.
            if (after > before) fireComplete(*cur, static_cast<int>(after));
        }
    } else if (!cur->m_completed && to + kSkeletonTimeEpsilon >= end) {
        cur->m_completed = true;
        fireComplete(*cur, 1);
    }
    // A complete listener may have started something else, and the queue and the resting pose then
    // belong to that entry.
    if (getCurrent(index) != cur.get()) return;

    Track& t = m_tracks[index];
    if (!t.queue.empty()) {
        RefPtr<TrackEntry> next = t.queue.front();
        // The next entry can take over before this one ends, which leaves room for the mix. Until
        // its delay is reached, a finished entry stays current and holds its last pose.
        if (cur->m_time + kSkeletonTimeEpsilon >= next->m_delay) {
            t.queue.erase(t.queue.begin());
            // The overshoot is carried over, so a chain does not lose time to frame steps: with a
            // delay of 0.8 s and a current time of 0.81 s, the next entry begins at 0.01 s.
            setCurrent(index, next, std::max(0.0, cur->m_time - next->m_delay));
        }
    } else if (!cur->m_loop && cur->m_completed) {
        // Played out with nothing after it: the track is free again; the pose stays.
        t.current = nullptr;
        t.previous = nullptr;
        t.resting = cur;
        fireEnd(*cur);
    }
}

// --- bones ----------------------------------------------------------------------------------

void SkeletonAnimation::poseOf(const TrackEntry& e, std::vector<Vec2>& offsets, std::vector<char>& moved) const {
    // A loop wraps, so 2.3 s in a loop of 1 s is sampled at 0.3 s; otherwise the time stops at the
    // end. Bones without keys in the sequence are left untouched and unmarked.
    double t = e.m_time;
    if (e.m_loop && e.m_endTime > 0)
        t = std::fmod(t, static_cast<double>(e.m_endTime));
    else
        t = std::min(t, static_cast<double>(e.m_endTime));
    for (auto& [bone, keys] : e.m_sequence->boneTracks) {
        offsets[bone] = sampleKeys(keys, t);
        moved[bone] = 1;
    }
}

// Gives the position in the node's own space, or nothing for an unknown name. Tracks without a
// current or resting entry add nothing.
std::optional<Vec2> SkeletonAnimation::getBonePosition(const std::string& name) const {
    int bone = m_data->findBone(name);
    if (bone < 0) return std::nullopt;
    const size_t n = m_data->bones.size();
    // What the tracks add to each bone's own offset; a higher track wins for the bones it moves.
    std::vector<Vec2> added(n);
    for (auto& t : m_tracks) {
        const TrackEntry* shown = t.current ? t.current.get() : t.resting.get();
        if (!shown) continue;
        std::vector<Vec2> now(n), before(n);
        std::vector<char> movedNow(n, 0), movedBefore(n, 0);
        poseOf(*shown, now, movedNow);
        if (t.current && t.previous && t.current->m_mixDuration > 0) {
            poseOf(*t.previous, before, movedBefore);
            float a = static_cast<float>(std::clamp(t.current->m_mixTime / t.current->m_mixDuration, 0.0, 1.0));
            for (size_t i = 0; i < n; ++i) {
                if (!movedNow[i] && !movedBefore[i]) continue;
                // A bone moved by just one of the two entries blends with an added offset of zero,
                // so it drifts from or to its rest place without a jump: 10 before and no key now
                // gives 7.5 a quarter of the way in.
                now[i] = before[i] + (now[i] - before[i]) * a;
                movedNow[i] = 1;
            }
        }
        for (size_t i = 0; i < n; ++i)
            if (movedNow[i]) added[i] = now[i];
    }
    std::vector<Vec2> world(n);
    for (size_t i = 0; i < n; ++i) {
        const SkeletonBone& b = m_data->bones[i];
        Vec2 base = b.parent >= 0 ? world[b.parent] : Vec2();
        // Parents come earlier in the list, so the parent's position is already final here.
        world[i] = base + b.offset + added[i];
    }
    Vec2 p = world[bone];
    // Mirrors around the node's origin, in step with the bounds.
    if (m_flipX) p.x = -p.x;
    return p;
}

std::optional<Vec2> SkeletonAnimation::getBoneWorldPosition(const std::string& name) const {
    auto p = getBonePosition(name);
    if (!p) return std::nullopt;
    return convertToWorldSpace(*p);
}

// --- drawing --------------------------------------------------------------------------------

Rect SkeletonAnimation::getSkeletonBounds() const {
    Rect b = m_data->bounds;
    // Without usable bounds in the file the atlas page's size serves, centred on x and standing on
    // y 0. With no texture either, the empty rectangle makes draw skip the node.
    if ((b.size.width <= 0 || b.size.height <= 0) && m_texture) {
        Size s = m_texture->getContentSize();
        b = Rect(-s.width / 2, 0, s.width, s.height);
    }
    // Mirroring turns the right edge into the left one: x from -30 to 70 becomes -70 to 30.
    if (m_flipX) b.origin.x = -(b.origin.x + b.size.width);
    return b;
}

// Track 0 alone decides the picture, its resting entry included, so a finished animation keeps its
// page. The returned pointers are borrowed from the node and its data.
std::pair<Texture*, const std::string*> SkeletonAnimation::shownPage() const {
    if (!m_tracks.empty()) {
        const TrackEntry* posing = m_tracks[0].current ? m_tracks[0].current.get() : m_tracks[0].resting.get();
        if (posing && posing->m_sequence && !m_data->sequences.empty()) {
            // The sequence pointer leads into this vector, so the distance from its start is the
            // index shared with m_sequencePages.
            const size_t i = static_cast<size_t>(posing->m_sequence - m_data->sequences.data());
            if (i < m_sequencePages.size() && m_sequencePages[i]) return {m_sequencePages[i].get(), &posing->m_sequence->pageImage};
        }
    }
    return {m_texture.get(), &m_data->pageImage};
}

void SkeletonAnimation::draw(Renderer& r, const AffineTransform& toWorld) {
    Rect b = getSkeletonBounds();
    if (b.size.width <= 0 || b.size.height <= 0) return;
    // The command's rectangle starts at the local origin, so this shift puts it at the corner of
    // the bounds.
    AffineTransform place;
    place.tx = b.origin.x;
    place.ty = b.origin.y;
    auto [texture, path] = shownPage();
    auto cmd = r.commandFor(texture ? DrawCommand::Kind::Image : DrawCommand::Kind::Rect, this, toWorld * place, b.size);
    if (r.isClippedOut(cmd.worldRect)) return;
    if (texture) {
        cmd.texture = texture;
        cmd.texturePath = *path;
        cmd.textureRect = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
        cmd.flipX = m_flipX;
        faceWordsForward(cmd);
    }
    r.submit(cmd);
}

}  // namespace engine
