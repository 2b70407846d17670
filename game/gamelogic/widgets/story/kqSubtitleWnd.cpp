/*
 * Steps through the lines of a story and reports its end to the caller. start() looks the story
 * up, copies its lines and shows the first; a tap goes through nextStep() to gotoStep(), which
 * either puts up a line or ends the story. Both ways of ending hide the window first and run the
 * callback last. The show and hide callbacks mute the music and put the earlier setting back.
 */
#include "game/gamelogic/widgets/story/kqSubtitleWnd.hpp"
#include "game/gamecore/battle/kqTalkTables.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr int kSubtitleBlackTag = 1, kSubtitleTextTag = 2, kSubtitleTouchTag = 3;
constexpr int kSubtitleLabelTag = 1, kContinueLabelTag = 2;

// The lines of a story record ({content: [{desc}, ...]}), in order; a line without a text
// shows empty.
std::vector<std::string> storyLines(const nlohmann::ordered_json& talk) {
    std::vector<std::string> lines;
    // A record of the wrong shape gives an empty list; gotoStep(1) then finds 1 > 0 and ends the
    // story at once.
    if (!talk.is_object()) return lines;
    auto content = talk.find("content");
    if (content == talk.end() || !content->is_array()) return lines;
    for (const auto& line : *content) {
        std::string desc;
        if (line.is_object())
            if (auto d = line.find("desc"); d != line.end() && d->is_string()) desc = d->get<std::string>();
        // Pushed even when empty, so steps keep matching the record: entries "A", a bare number
        // and "B" give three lines, and step 2 shows blank.
        lines.push_back(std::move(desc));
    }
    return lines;
}
}  // namespace

engine::RefPtr<kqSubtitleWnd> kqSubtitleWnd::create() {
    auto wnd = engine::make<kqSubtitleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqSubtitleWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerBlack = layout.root->getChildByTag(kSubtitleBlackTag);
    m_layerText = layout.root->getChildByTag(kSubtitleTextTag);
    if (m_layerText) {
        m_lbSubtitle = dynamic_cast<engine::Label*>(m_layerText->getChildByTag(kSubtitleLabelTag));
        m_lbContinue = dynamic_cast<engine::Label*>(m_layerText->getChildByTag(kContinueLabelTag));
    }
    m_btnTouch = dynamic_cast<engine::ControlButton*>(layout.root->getChildByTag(kSubtitleTouchTag));
    // A missing text layer fails here too, since m_lbSubtitle then stays null. The continue label
    // is optional.
    if (!m_lbSubtitle || !m_btnTouch) {
        echo("kqSubtitleWnd: the layout lacks the subtitle label or the touch button");
        return false;
    }
    m_btnTouch->setSoundTag(SOUNDTAG_GUIDE);
    // The button is a child of this window, so the window outlives its handler.
    m_btnTouch->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                         [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    // One full pulse takes 3 seconds: 1.5 up to opacity 255, then 1.5 down to 128.
    if (m_lbContinue)
        m_lbContinue->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(kPulseSeconds, 255), engine::FadeTo::create(kPulseSeconds, 128)}))
                                .get());
    addChild(layout.root.get());
    setShowCallback([this] {
        // Read before muting, since the hide callback restores this value.
        m_oldMusicMute = g_Audio && g_Audio->isMusicMute();
        if (g_Audio) g_Audio->setMusicMute(true);
    });
    setHideCallback([this] {
        if (g_Audio) g_Audio->setMusicMute(m_oldMusicMute);
    });
    return true;
}

void kqSubtitleWnd::start(int id, std::function<void()> callback) {
    engine::RefPtr<kqSubtitleWnd> hold(this);
    // The callback of a story still running is dropped here without being run.
    m_talkOverCallback = std::move(callback);
    m_storyId = id;
    m_curStep = 0;
    const nlohmann::ordered_json* talk = getSubtitle(id, g_DataConfig);
    m_hasStory = talk != nullptr;
    m_lines = talk ? storyLines(*talk) : std::vector<std::string>{};
    if (!m_hasStory) {
        hide();
        execTalkOverCallback();
        return;
    }
    gotoStep(1);
}

bool kqSubtitleWnd::gotoStep(int step) {
    engine::RefPtr<kqSubtitleWnd> hold(this);
    m_curStep = step;
    if (!m_hasStory || step < 1 || step > static_cast<int>(m_lines.size())) {
        // The story has ended: the music comes back with the hide, then the caller goes on.
        m_hasStory = false;
        m_lines.clear();
        hide();
        // Must come after the state is cleared: the callback may call start() on this window, and
        // clearing later would wipe the new story.
        execTalkOverCallback();
        return false;
    }
    m_lbSubtitle->setString(removeColorMarkup(m_lines[step - 1]));
    return true;
}

void kqSubtitleWnd::execTalkOverCallback() {
    // Taken first: the callback runs once, and may start another story.
    std::function<void()> callback = std::exchange(m_talkOverCallback, nullptr);
    // Calling an empty std::function throws, and the caller may pass none.
    if (callback) callback();
}

std::string kqSubtitleWnd::removeColorMarkup(const std::string& text) { return stripColorTags(text); }
