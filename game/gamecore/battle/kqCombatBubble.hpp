#pragma once
// The battle's floating pictures (g_CombatBubble): HP gained or lost as coloured numbers,
// critical hits as a framed number that pops up, status words as small images, the died and
// revived marks, and the treasure energy an energy ball carries. Every picture lives in one
// layer, the bubble layer, which the battle scene puts above everything else; each one removes
// itself when its animation ends. A battle no screen watches (kqCombatSystem::watched) shows none.
//
// Life of the object (the battle system drives it):
//   create        with the battle system; the bubble layer is made when a watched battle first
//                 shows a bubble or a screen asks for it (battleview/kqCombatBubbleLayer.hpp),
//                 and held for good, also while no scene shows it (other parts may put nodes of
//                 their own into it); a battle no screen watches makes none
//   clear         at every battle start: every child of the layer goes, the layer stays
//   update        every unpaused battle frame: status words follow their hero sideways
//   free          with the battle system: as clear
//
// Colours tell the side: a gain on the left (the player's) side is green, a loss red; on the
// right side a gain is blue, a loss orange. "pj" fonts are the plain digits, "bj" fonts the
// critical-hit digits.
//
// Picture-only randomness (the sideways jitter of later hits) comes from the bubbles' own
// generator (kqCombatGlobal::bubbleRandomInt), never from the battle generator nor from the
// picture generator a flight's launch angle comes from, so a bubble, shown or not, cannot move
// a battle draw or a blow's time.
//
// This header is what the battle's rules call; the pictures themselves are the screen's
// (game/gamecore/battleview/kqCombatBubble.cpp), so a rule file includes no node here.
#include <memory>
#include <string>

#include "game/gamecore/battle/kqVec2.hpp"

class kqHero;

// ---- Bubble kinds -----------------------------------------------------------------------------
// Kinds 1 to 8 are the HP kinds: their image is the digit font of the number. The combined stat
// kinds 22 to 33 show the plain attack or defence word of their first half.
namespace ECombatBubble {
inline constexpr int Unknown = 0;
inline constexpr int SelfAddHp = 1, SelfDecHp = 2, SelfViolentAddHp = 3, SelfViolentDecHp = 4;
inline constexpr int EnemyAddHp = 5, EnemyDecHp = 6, EnemyViolentAddHp = 7, EnemyViolentDecHp = 8;
inline constexpr int CtrlHunmi = 9, CtrlXuanyun = 10, CtrlMabi = 11, CtrlMeihuo = 12, CtrlChenmo = 13;
inline constexpr int PhysicAttackUp = 14, PhysicAttackDown = 15, PhysicDefendUp = 16, PhysicDefendDown = 17;
inline constexpr int MagicAttackUp = 18, MagicAttackDown = 19, MagicDefendUp = 20, MagicDefendDown = 21;
inline constexpr int PhysicAttackUpPhysicDefendUp = 22, PhysicAttackDownPhysicDefendUp = 23;
inline constexpr int PhysicDefendUpMagicDefendUp = 24, PhysicDefendDownMagicDefendDown = 25;
inline constexpr int MagicAttackUpMagicDefendUp = 26, MagicAttackDownMagicDefendDown = 27;
inline constexpr int PhysicAttackUpMagicAttackUp = 28, PhysicAttackDownMagicAttackDown = 29;
inline constexpr int PhysicAttackUpMagicDefendUp = 30, PhysicAttackDownMagicDefendDown = 31;
inline constexpr int MagicAttackUpPhysicDefendUp = 32, MagicAttackDownPhysicDefendDown = 33;
inline constexpr int HitUp = 34, HitDown = 35, DodgeUp = 36, DodgeDown = 37;
inline constexpr int ViolentUp = 38, ViolentDown = 39, ToughUp = 40, ToughDown = 41;
inline constexpr int ResistUp = 42, ResistDown = 43, MaxHpUp = 44;
inline constexpr int Unhit = 45, Dodge = 46, Block = 47, Resist = 48;
inline constexpr int ImmunePhysic = 49, ImmuneMagic = 50, ImmuneSkillProperty = 51, ImmuneAll = 52;
inline constexpr int ComboHit = 53, backHit = 54, Redo = 55, MpUp = 56, MpDown = 57, KillMpBack = 58;
inline constexpr int Died = 59, Relived = 60;
inline constexpr int DebuffLiuXue = 61, DebuffJianDu = 62, DebuffGuDu = 63;
inline constexpr int XiShou = 64, ZhuanYi = 65, FanTan = 66, JianMian = 67;
inline constexpr int Max = 67;
}  // namespace ECombatBubble

// The image of a kind, under "image/combat/bubble/"; "" for Unknown and any value outside 1..Max.
std::string ECombatBubbleTex(int kind);

// Every digit image holds these fifteen glyphs in one row, in character order.
inline constexpr char kBubbleFirstGlyph = '+';
inline constexpr int kBubbleGlyphCount = 15;  // + , - . / 0 1 2 3 4 5 6 7 8 9

class kqCombatBubble {
public:
    static kqCombatBubble* create();
    ~kqCombatBubble();
    kqCombatBubble(const kqCombatBubble&) = delete;
    kqCombatBubble& operator=(const kqCombatBubble&) = delete;

    // ---- Life ---------------------------------------------------------------------------------
    void init();
    // Both take every child off the bubble layer, stopping its animations; the layer stays.
    void free();
    void clear();
    // Status words take their hero's current x (numbers and marks stay where they started).
    void update(float dt);

    // ---- Showing ------------------------------------------------------------------------------
    // The entry point. HP kinds take the signed change as value and duration 0; status words take
    // value 0 and how long they stay. Shows nothing in the prologue before the fight state, while
    // g_ShowBubble is lowered, or for a kind whose image does not load.
    void showBubble(kqHero* hero, int kind, double value, double delay, double duration);
    // The hero's one status word (a newer one replaces it at once); it follows the hero.
    void showTextBubble(kqHero* hero, int kind, const std::string& imagePath, double delay, double duration);
    // A word image followed by a number, centred on the point and standing on it: rising, or
    // popping from nothing.
    void showTextAndNumBubble(kqVec2 point, const std::string& wordPath, const std::string& digitPath,
                              double value, double delay);
    void showTextAndViolentNumBubble(kqVec2 point, const std::string& wordPath,
                                     const std::string& digitPath, double value, double delay);
    // The treasure energy an energy ball carries, in the green plain digits.
    void showEnergyBubble(kqVec2 point, double value, double delay);
    // The died and revived marks: shown whatever the display switches and the prologue say.
    void showDiedBubble(kqHero* hero, double delay);
    void showReviveBubble(kqHero* hero, double delay);

    // ---- Lookups and removal ---------------------------------------------------------------------
    // The size of a digit image as the number font uses it (a glyph is a fifteenth of its width).
    static kqSize getNumTexSize(const std::string& digitPath);
    // The critical word of an HP kind 3, 4, 7 or 8; "" for any other kind.
    static std::string getVolientTexPath(int kind);
    // "+250", "-250", "0": how a number bubble writes its value.
    static std::string numberText(double value);
    // Takes the hero's status words that are still shown off the layer and empties its list.
    static void clearHeroTextBubble(kqHero* hero);

    // The bubble layer and what stands in it, the screen's (battleview/kqCombatBubbleLayer.hpp).
    struct Pictures;
    Pictures& pictures() const { return *m_pictures; }

private:
    kqCombatBubble();
    void showMark(kqHero* hero, int kind, double delay);

    std::unique_ptr<Pictures> m_pictures;
};

// Made and freed by the battle system; nothing outside a battle.
extern kqCombatBubble* g_CombatBubble;
