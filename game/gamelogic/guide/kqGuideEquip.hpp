#pragma once
// The equipment lessons: putting a weapon on a hero through the hero windows (the roster, the
// hero's detail, the slot's picker, the equip request), and the forge's upgrade.
//
// kqGuideEquipHero (1008) runs in the game: at level 3, when the equipment function opens, it
// equips item 1001001 on hero 1021 and ends on the detail window's upgrade-all button. The
// others are built beside it and nothing queues them: kqGuideEquipHeroSecond (item 1003001 on
// hero 2007), kqGuideEquipForge (the forge's upgrade of the best weapon) and kqGuideEquipFrag
// (10004), which ends at its start whatever it finds.
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

// The equip lesson's steps, shared by the two equip guides; the lesson's values tell them apart.
class kqGuideEquipSteps : public kqGuideBase {
public:
    struct Lesson {
        int hero = 0;
        int item = 0;
        // Where the finger stands on the picker's piece, and on the panel's equip button.
        engine::Vec2 pickerPoint;
        engine::Vec2 detailPoint;
        int detailText = 0;  // 0: the adviser says nothing there
    };

    void update(double dt) override;

    void stepActive();
    void showGuideHeroList();
    void showGuideHeroDetail();
    void showGuideEquipSel();
    void showGuideEquipDetail();

protected:
    explicit kqGuideEquipSteps(Lesson lesson) : m_lesson(lesson) {}
    // stepActive's own part: closes what the lesson closes first; the adviser's text there (0:
    // none).
    virtual int prepareActive() = 0;
    // The equip tap, after the request went out.
    virtual void afterEquipTap() {}
    // The lesson's piece in the picker's detail panel.
    void showEquipEntry() const;
    // Ends the lesson where a step cannot go on: a log line, nothing stored.
    void giveUp(const char* why);
    // The lesson taught: 1 stored.
    void storeDone();

    Lesson m_lesson;
    bool m_bshowHerolist = false;
    bool m_bshowHerodetail = false;
    bool m_bshowHeroEquip = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideEquipHero : public kqGuideEquipSteps {
public:
    kqGuideEquipHero();
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActiveStart();
    void showGuideEquipForge();

protected:
    void initMy() override;
    int prepareActive() override;
    void afterEquipTap() override;

private:
    bool m_bshowBuilding = false;
    bool m_bshowFequipForge = false;
};

class kqGuideEquipHeroSecond : public kqGuideEquipSteps {
public:
    kqGuideEquipHeroSecond();
    bool isCanExec() override;
    void start() override;
    // Would close the lesson on the swap answer; nothing forwards events to a guide without an
    // id, so it never does in the game.
    void performEventNotify(const std::string& name) override;

protected:
    void initMy() override;
    int prepareActive() override;
    void afterEquipTap() override;
};

class kqGuideEquipForge : public kqGuideBase {
public:
    static constexpr int kItem = 1001001;

    bool isCanExec() override { return true; }
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showBuilding();
    void showGuideEquipForge();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false;
    bool m_bshowEquipforge = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideEquipFrag : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void stop() override;
    int firstEquipId() const { return m_firstEquipId; }

protected:
    void initMy() override;

private:
    int m_firstEquipId = 1001003;
};
