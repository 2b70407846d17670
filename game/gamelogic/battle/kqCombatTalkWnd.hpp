#pragma once
// The battle talk window: the lines of the battle's talk (config/combattalk, by the battle's
// talk id) over the battle screen. A talk is an entry of that record: its trigger round says
// when it plays (0 the opening of a wave, N before round N, 100 the closing talk after a win),
// its section which enemy wave it belongs to (none: any). While a line shows the battle is
// paused and the battle screen's controls are hidden; a tap shows the next line, and past the
// last the window closes and the battle goes on. Each wave's opening talks once, and each round
// number once per battle, whichever wave reaches it first.
//
// Talks are skipped in a campaign level of the elite or nightmare mode and in a level already
// passed. The prologue's closing talk (jump2RoleCreate) ends the battle in the first-battle
// finish while the role has no name.
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine
class kqUIAnimation2;

class kqCombatTalkWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/combat_talk.ccbi";
    // The trigger rounds of the opening and the closing talk.
    static constexpr int kOpeningRound = 0, kClosingRound = 100;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqCombatTalkWnd> create();
    const char* kindName() const override { return "kqCombatTalkWnd"; }

    // A new battle: every round may talk again.
    void newBattle();
    // The opening talk of the enemy wave `section`; none (or skipped): back to the battle at
    // once, its controls shown.
    void start(int section);
    // The talk before round `round` of wave `section`: true when one starts now. False while
    // the opening talk shows, for a round number already talked in this battle (in any wave)
    // and for a round without a talk.
    bool newRound(int section, int round);
    // After a win, the closing talk; when it is over, or at once (no talk, or a loss), the
    // battle resumes and the finish state hears that the talk is over.
    void finish();
    // A tap: the next line, or the end of the talk.
    void onTouch();
    // The window's own dark layer behind the panels (another dark layer may stand in for it).
    void setBlackVisible(bool visible);
    bool isBlackVisible() const { return m_layerBlack && m_layerBlack->isVisible(); }
    // Nothing: the battle's tick calls it while the window exists.
    void update(double) {}
    void onFrameUpdate(double) override {}

    // The entry of the talk record `talkId` for the wave and round: the first, in list order,
    // whose section is absent or that wave and whose trigger round is that round; nullptr when
    // none (or no record).
    static const nlohmann::ordered_json* findEntry(int talkId, int section, int round);
    // The battle's talks are skipped (elite or nightmare mode, or a level already passed).
    static bool isTalkSkipped();

    // --- state ----------------------------------------------------------------------------
    enum class Talk { None, Opening, Round, Closing };
    Talk talking() const { return m_talk; }
    // The line on screen, 1-based; 0 while no talk shows.
    int curStep() const { return m_step; }
    // The line shown: its speaker and text (colour markup removed), and its side (1 left).
    const std::string& shownName() const { return m_shownName; }
    const std::string& shownText() const { return m_shownText; }
    int shownDir() const { return m_shownDir; }
    // The speaker's figure beside the line: the line's avatar, the player's for the player.
    int shownAvatarId() const { return m_shownAvatarId; }
    kqUIAnimation2* figure(bool left) const { return left ? m_leftMan.get() : m_rightMan.get(); }

private:
    bool init();
    // Plays the entry (pausing the battle); false when it has no line to show.
    bool play(const nlohmann::ordered_json& entry, Talk kind);
    void showLine();
    // Past the last line.
    void endTalk();
    // Back to the battle: the window hides, the battle resumes, its controls show.
    void backToBattle();
    // Resumes the battle and tells the finish state that the closing talk is over.
    void closingOver();

    Talk m_talk = Talk::None;
    nlohmann::ordered_json m_entry;
    int m_step = 0;
    std::string m_shownName, m_shownText;
    int m_shownDir = 0;
    int m_shownAvatarId = 0;
    // The two panels' figures; their skeletons are let go when the window hides.
    engine::RefPtr<kqUIAnimation2> m_leftMan, m_rightMan;
    // The openings and the closing talked, by (wave, trigger round).
    std::set<std::pair<int, int>> m_talked;
    // The round numbers talked in this battle, in any wave.
    std::set<int> m_talkedRounds;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerBlack = nullptr;
    engine::Node* m_nodeLeft = nullptr;
    engine::Node* m_nodeRight = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
};
