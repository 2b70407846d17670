#pragma once
// The legion-battle handler of the player object (g_Self->kLegionBattleHandler): the state of
// the weekly legion battle as the server last told it, where that state leads the player
// (the sign-up window, the fight window or a bubble), the three teams the player fights it
// with, whose heroes exclude each other (each kept on the device under its own key), and the
// notes by which the legion battle windows tell the answers where to lead.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqBaseFormation;

// The three teams as the server numbers them.
namespace ELegionFormationType {
inline constexpr int FormationType1 = 1, FormationType2 = 2, FormationType3 = 3;
}

class kqLegionBattleHandler : public kqHandler {
public:
    using Json = nlohmann::ordered_json;

    // "T2".."T7" for 1 to 6, "CN" for 7 (the week as the sign-up period shows it).
    static std::string weekdayLabel(int day);
    // String 400122 and the sign-up period of the legion battle configuration.
    static std::string applyPeriodText();

    void init() override;
    // Makes the three teams, each reading its saved slots (for this login's account and server).
    void onAfterEnterGame() override;

    // Sends the state request; the answer leads by state.
    void openLegionBattle();
    // Sends the matched-legions request; its answer opens the fight window.
    void openLegionBattleFight();
    // Holds the state and leads by it: the sign-up period bubble for a legion not signed up
    // once sign-up is closed, the matched legions while the fight runs, else the sign-up
    // window within the battle's days (bubble 500003 outside them).
    void updateLegionFightStateInfo(const Json& info);
    // The matched legions: the fight window opens with them; none opens nothing.
    void updateLegionFightList(const Json& answer);
    // The setters change the held state only.
    void setSelfApplyState(int state);
    void setLegionFightStateInfoState(int state);
    void updateselfLegionInfo(const Json& self);
    // The member fight's result (its selfLegionInfo): the grade it gained against the held
    // state, held for the balance window (which shows a loss as 0) and returned; then the
    // held self info replaced when the result has one.
    double settleMemberFight(const Json& self);
    double lastGradeGain() const { return m_gradeGain; }
    // The state of the last state answer; null before the first.
    const Json& legionFightStateInfo() const { return m_stateInfo; }

    // What the legion battle windows note before a request, so that its answer leads where
    // they mean: the sign-up answer to the team editor's event (SetTeam), the teams' answer to
    // the team editor over the fight window (Fight) or over the sign-up window (Sign).
    enum class Note { SetTeam, Fight, Sign };
    void note(Note note);
    // Whether the note was made; it is taken (cleared).
    bool takeNote(Note note);
    // The heroes barred from the team of a lineup type (FormationType_LegionBattleFight1..3):
    // the twelve slots of each other team in team order, empty slots (0) included; nothing for
    // another type.
    std::vector<int> getHerosLimitOnFight(int formationType) const;
    // The server's teams (LegionFormation.FormationList of {FormationType, LayOut}) replace the
    // slots of the three lineups, their formations left as they were; each is saved.
    void updateLegionBattleFormation(const Json& answer);
    // Once the three exist: each emptied and saved.
    void resetLegionBattleTeam();

    // The matched member's battle as its answer gave it: the legion and player the result names
    // and the seed its ticket signs (as the server sent it).
    struct MatchedFight {
        long long legionId = 0;
        long long playerId = 0;
        Json randomSeed;
    };
    // Held from a matching answer (BattleInfo.RandomSeed, LegionId, PlayerId) until the next.
    void holdMatchedFight(const Json& answer);
    const MatchedFight& matchedFight() const { return matched_; }

    // Team 1 to 3; nullptr before the game is entered or for another number.
    kqBaseFormation* fightFormation(int team) const;
    // The same team as the formation window holds it.
    std::shared_ptr<kqBaseFormation> fightFormationShared(int team) const;
    bool hasFightFormations() const { return m_fightFormation1 && m_fightFormation2 && m_fightFormation3; }

    // How the handler sends its two requests (the legion battle family's builders).
    static std::function<void()> sendStateRequest;
    static std::function<void()> sendMatchingLegionRequest;

private:
    std::shared_ptr<kqBaseFormation> m_fightFormation1, m_fightFormation2, m_fightFormation3;
    MatchedFight matched_;
    Json m_stateInfo;
    // Indexed by Note.
    bool m_notes[3] = {false, false, false};
    double m_gradeGain = 0;
};
