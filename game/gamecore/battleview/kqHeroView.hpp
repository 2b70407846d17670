#pragma once
// The screen's picture of one fighter, made when a screen watches the fight: its three buff
// visual layers, its HUD bars, its breathing shadow, its count-down figures, the words of its
// skills over its head and a boss's halo, all hung on the fighter's figure (the words in the
// battle's bubble layer). It follows the fighter each frame and by what the fighter tells it
// (kqHeroWatcher), and feeds no rule back.
#include <string>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqHeroWatcher.hpp"

class kqHero;

// The buff visual at one position of the hero (BUFF_POS_HEAD, _FRONT or _GROUND): a buff's
// looping skeleton ("effect/spine/buff/SEQ/SEQ.json") shown while the hero carries that buff,
// falling back to the visual it replaced when the newer buff ends (one level only). A node of
// its own under the hero; the head and front visuals draw in front of the hero, the ground one
// behind it (but in front for buffs 1 and 205), the head one over the HUD for buff 34.
class kqHeroBuff {
public:
    static constexpr double kFadeSeconds = 0.2;
    kqHeroBuff(kqHero* hero, int posType);
    // Detaches the skeleton without stopping it (the battle's animation list still holds it).
    void free();
    // Shows a buff's visual; nothing when this buff and sequence already show.
    void showBuffEffect(int buffId, const std::string& sequence);
    void update(double dt);

    bool isShowing() const { return node && node->isVisible(); }
    int getPosType() const { return posType; }
    int getBuffId() const { return buffId; }
    const std::string& getSequenceName() const { return curSequenceName; }
    int getLastBuffId() const { return lastBuffId; }
    // The skeleton's facing: 180 turned like a left-side hero.
    float getRotationY() const { return m_rotationY; }

    static std::string skeletonFile(const std::string& sequence);
    static std::string atlasFile(const std::string& sequence);

    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::SkeletonAnimation> skeleton;
    std::string curJsonFile;

private:
    void showPreBuffEffect();
    void confirmSkeleton(const std::string& sequence);
    void checkZhaoyunHudunPosX();
    void restartSkeleton();
    void setZOrder(int z);

    kqHero* m_hero;
    int posType;
    int buffId = -1;
    std::string curSequenceName;
    int lastBuffId = -1;
    std::string lastSequenceName;
    double animAccumTime = 0;
    float m_rotationY = 0;
};

// The HP bar over the hero, shown for 2 s after each HP change (never over the boss of a
// campaign boss level, nor over a dead hero), and the shield bar while the hero has shields.
// A bar changes when its rounded percentage does.
class kqHeroHud {
public:
    static constexpr double kShowSeconds = 2;
    static constexpr double kTweenSeconds = 0.2;
    static constexpr int kTweenTag = 0x4855;
    static constexpr const char* kBackground = "image/combat/battleui/hud_bg.png";
    static constexpr const char* kFriendHp = "image/combat/battleui/hud_hp_friend.png";
    static constexpr const char* kEnemyHp = "image/combat/battleui/hud_hp_enemy.png";
    static constexpr const char* kShield = "image/combat/battleui/hud_monkeyshield.png";

    explicit kqHeroHud(kqHero* hero);
    void update(double dt);
    void triggerVisible();
    // How many HP changes have shown the bars.
    int getShownCount() const { return m_shownCount; }
    bool isHpVisible() const;
    bool isShieldVisible() const;
    int getLastHpPercent() const { return lastHpPercent; }
    int getLastMsPercent() const { return lastMsPercent; }

    bool isBoss = false;
    int lastHpPercent = 0, lastMsPercent = 0;
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Sprite> hpBg, msBg;
    engine::RefPtr<engine::ProgressTimer> hpFg, msFg;

private:
    kqHero* m_hero;
    int m_shownCount = 0;
};

// The hero's breathing ground shadow, hidden while a ground buff visual shows.
class kqHeroShadow {
public:
    static constexpr const char* kImage = "image/combat/yingzi.png";
    kqHeroShadow(kqHero* hero, const kqHeroBuff* ground);
    void update(double dt);
    void show();
    engine::RefPtr<engine::Sprite> spriteShadow;

private:
    const kqHeroBuff* m_ground;
};

class kqHeroView final : public kqHeroWatcher {
public:
    explicit kqHeroView(kqHero& hero);
    // The view of a fighter a screen draws; nothing headless.
    static kqHeroView* of(const kqHero* hero);
    static kqHeroView* of(const engine::RefPtr<kqHero>& hero) { return of(hero.get()); }

    void bodyMade() override;
    void frame(double dt) override;
    void hpChanged() override { hud.triggerVisible(); }
    void barsFollow() override { hud.update(0); }
    void buffShown(int pos, int buffId, const std::string& sequence) override;
    void makeWords() override;
    void showWords(const std::string& text) override;
    bool wordsShowing() const override { return spriteSkillBubble && spriteSkillBubble->isVisible(); }
    void wearHalo() override;
    void dropHalo() override;
    void showShadow() override { shadow.show(); }
    void freed() override;

    kqHeroBuff buffHead, buffFront, buffGround;
    kqHeroHud hud;
    kqHeroShadow shadow;
    // The count-down's figures over the HUD while the fighter's count runs.
    engine::RefPtr<engine::LabelAtlas> lbTime;
    engine::RefPtr<engine::Sprite> spriteSkillBubble;
    engine::RefPtr<engine::Label> lbSkillName;
    engine::RefPtr<engine::SkeletonAnimation> bossHalo;

private:
    kqHero& m_hero;
};
