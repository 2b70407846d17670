#pragma once
// The screen's picture of one fighter, made when a screen watches the fight: its figure (the
// node that stands on the stage, copying the fighter's place and look), its skeleton, its
// three buff visual layers, its HUD bars, its breathing shadow, its count-down figures, the words of its
// skills over its head and a boss's halo, all hung on the fighter's figure (the words in the
// battle's bubble layer). It follows the fighter each frame and by what the fighter tells it
// (kqHeroWatcher), and feeds no rule back.
#include <string>
#include <vector>

#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Node.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqHeroWatcher.hpp"

class kqHero;
class kqHeroAnimation;
class kqFighter;

// The buff visual at one position of the hero (BUFF_POS_HEAD, _FRONT or _GROUND): a buff's
// looping skeleton ("effect/spine/buff/SEQ/SEQ.json") shown while the hero carries that buff,
// falling back to the visual it replaced when the newer buff ends (one level only). A node of
// its own under the hero; the head and front visuals draw in front of the hero, the ground one
// behind it (but in front for buffs 1 and 205), the head one over the HUD for buff 34.
class kqHeroBuff {
public:
    static constexpr double kFadeSeconds = 0.2;
    kqHeroBuff(kqHero* hero, int posType, engine::Node* figure);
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

    kqHeroHud(kqHero* hero, engine::Node* figure);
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
    kqHeroShadow(const kqHeroBuff* ground, engine::Node* figure);
    void update(double dt);
    void show();
    engine::RefPtr<engine::Sprite> spriteShadow;

private:
    const kqHeroBuff* m_ground;
};

// The fighter's skeleton, kept in the battle's animation list and hung on its figure.
class kqHeroSkeletonBody final : public kqHeroBody {
public:
    kqHeroSkeletonBody(engine::RefPtr<engine::SkeletonAnimation> skeleton, std::string file);
    ~kqHeroSkeletonBody() override;
    bool has(const std::string& sequence) const override;
    void clearTracks() override;
    void mix(const std::string& from, const std::string& to, float seconds) override;
    void play(const std::string& sequence, bool loop, bool timed) override;
    void queue(const std::string& sequence, bool loop, bool timed) override;
    bool playFrom(const std::string& sequence, float startTime, float timeScale) override;
    void setPaused(bool paused) override;
    void setFlipped(bool flipped) override;
    void setScale(float scale) override;
    void setTimeScale(float scale) override;
    // For what reads the skeleton itself (bones, the screen's tests).
    engine::SkeletonAnimation* skeleton() const { return m_skeleton.get(); }

private:
    engine::RefPtr<engine::SkeletonAnimation> m_skeleton;
    std::string m_file;
};

class kqHeroView final : public kqHeroWatcher {
public:
    explicit kqHeroView(kqHero& hero);
    ~kqHeroView() override;
    // The view of a fighter a screen draws; nothing headless.
    static kqHeroView* of(const kqHero* hero);
    static kqHeroView* of(const engine::RefPtr<kqHero>& hero) { return of(hero.get()); }

    // The node that draws the fighter, and the node it stands on (nothing while off the field).
    engine::Node* figure() const { return m_figure.get(); }
    engine::Node* figureParent() const { return m_figure->getParent(); }
    // Put on a stage at that drawing order (or only reordered when already on it).
    void putOn(engine::Node* parent, int zOrder);
    void takeOff() override { m_figure->removeFromParentAndCleanup(true); }
    void moved(float x, float y) override { m_figure->setPosition(x, y); }
    void zOrdered(int z) override { m_figure->setLocalZOrder(z); }
    void shown(bool visible) override { m_figure->setVisible(visible); }
    void scaledX(float scale) override { m_figure->setScaleX(scale); }
    void faded(std::uint8_t opacity) override { m_figure->setOpacity(opacity); }
    void cascadesOpacity(bool enabled) override { m_figure->setCascadeOpacityEnabled(enabled); }
    void figurePaused(bool paused) override { paused ? m_figure->pause() : m_figure->resume(); }
    void figureStops() override { m_figure->stopAllActions(); }
    kqHeroBody* makeBody(const std::string& file, const std::string& atlas) override;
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
    void dyingLook() override;
    void fadeOut(bool onBody, float wait, float thenWait, float fade) override;
    void fadeIn(bool onBody, float fade) override;
    void bodyLookBack() override;
    void freed() override;

private:
    engine::RefPtr<engine::Node> m_figure;  // first made, last gone: the parts hang on it

public:
    kqHeroBuff buffHead, buffFront, buffGround;
    kqHeroHud hud;
    kqHeroShadow shadow;
    // The count-down's figures over the HUD while the fighter's count runs.
    engine::RefPtr<engine::LabelAtlas> lbTime;
    engine::RefPtr<engine::Sprite> spriteSkillBubble;
    engine::RefPtr<engine::Label> lbSkillName;
    engine::RefPtr<engine::SkeletonAnimation> bossHalo;
    std::unique_ptr<kqHeroSkeletonBody> body;
    // The fighter's status-word bubbles now shown (kept alive by this list; the bubble system
    // fills and clears it).
    struct BubbleNode {
        engine::RefPtr<engine::Node> nodeBubble;
        int bubbleType = 0;
    };
    std::vector<BubbleNode> bubbleNodes;

private:
    // Where a look runs: the skeleton, or the whole figure.
    engine::Node* lookTarget(bool onBody) const;
    kqHero& m_hero;
};

// The skeleton a screen drew a fighter's body from; nothing headless, or when it did not load.
engine::SkeletonAnimation* fighterSkeleton(const kqHeroAnimation* anim);
// The figure of a fighter the screen draws and the node it stands on; nothing headless.
engine::Node* figureOf(const kqFighter* fighter);
engine::Node* figureParentOf(const kqFighter* fighter);
template <class Held>
engine::Node* figureOf(const Held& hero) requires requires { hero.get(); } { return figureOf(hero.get()); }
template <class Held>
engine::Node* figureParentOf(const Held& hero) requires requires { hero.get(); } { return figureParentOf(hero.get()); }
// The hero comes onto the field at that drawing order, its figure (when the screen draws it)
// onto `field`.
void putOnField(kqHero* hero, engine::Node* field, int zOrder);
template <class Held>
void putOnField(const Held& hero, engine::Node* field, int zOrder) requires requires { hero.get(); } {
    putOnField(hero.get(), field, zOrder);
}
