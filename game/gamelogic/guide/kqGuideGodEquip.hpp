#pragma once
// The god-equipment lessons, which the manager registers none of (their classes are tested
// directly):
//   kqGuideGodEquip (1017), at level 5 with the four part items of its list in the bag and no
//     god equipment current: from the new-function window of the god equipment through the
//     city's god-equipment hall, the carousel and the detail of god equipment 1 to its four part
//     windows in turn. The first three places only arrange the tutorial's own part list of god
//     equipment 1 (nothing is sent, the bag keeps its counts); the fourth presses the part
//     window's equip, which fits the part the window shows when the bag holds it.
//   kqGuideGodEquipUpgrade (no id), at level 11: ends as it starts. Its upgrade steps lead to a
//     panel and a request that nothing provides; reached, they log and end the lesson.
//   kqGuideGodEquip_Fight (1018): the campaign stage flow into stage 10008's battle, from the
//     menu's campaign item with no words, ending at the battle-ready answer.
#include <array>
#include <string>

#include "engine/Geometry.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

class kqGuideWnd;

class kqGuideGodEquip : public kqGuideBase {
public:
    static constexpr int kGodEquipFunc = 7;
    static constexpr int kGodEquipTemplateId = 1;
    // The part item templates of part positions 1 to 4.
    static constexpr std::array<int, 4> kGodItemList{5000111, 5000122, 5000133, 5000144};

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;
    void performEventNotify(const std::string& name) override;

    void stepActive();
    void showBuilding();
    void showGuideGodEquip();
    void showGuideGodEquipStove();
    // Part k (1 to 4): its part window open, the finger on the window's equip.
    void touchGuideGodEquipStove_1(int k);
    // Part k placed: 1 to 3 into the tutorial's list, then the finger on the next slot; the
    // fourth through the window's equip, and the lesson is over.
    void touchGuideGodEquipStove_2(int k);
    void touchGuideGodEquipStove1_1() { touchGuideGodEquipStove_1(1); }
    void touchGuideGodEquipStove2_1() { touchGuideGodEquipStove_1(2); }
    void touchGuideGodEquipStove3_1() { touchGuideGodEquipStove_1(3); }
    void touchGuideGodEquipStove4_1() { touchGuideGodEquipStove_1(4); }
    void touchGuideGodEquipStove1_2() { touchGuideGodEquipStove_2(1); }
    void touchGuideGodEquipStove2_2() { touchGuideGodEquipStove_2(2); }
    void touchGuideGodEquipStove3_2() { touchGuideGodEquipStove_2(3); }
    void touchGuideGodEquipStove4_2() { touchGuideGodEquipStove_2(4); }
    // Steps no step leads to: the part window's confirmation, the detail's words and the
    // refining's dialogue.
    void showGuideGodEquipStoveConfirm();
    void showGuideGodEquipDetail();
    void showGuideGodEquipRefining();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false, m_bshowGodEquip = false, m_bshowGodEquipStove = false;
    std::array<bool, 4> m_bshowGuideGodEquipStove{};
    bool m_bshowGodEquipDetail = false, m_bshowGodEquipRefining = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideGodEquipUpgrade : public kqGuideBase {
public:
    static constexpr int kLevel = 11;
    static constexpr int kGodId = 1;

    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    // The steps its start never enters.
    void stepActive();
    void showBuilding();
    void showGuideGodEquip();
    void showGuideGodEquipDetail();
    void touchGodEquipSkill();

protected:
    void initMy() override;

private:
    // A step that needs what nothing provides: a log line, and the lesson ends.
    void missing(const char* what);

    bool m_bshowBuilding = false, m_bshowGodEquip = false, m_bshowGodEquipDetail = false;
    kqGuideCallbacks m_callbacks;
};

class kqGuideGodEquip_Fight : public kqGuideWarPathBase {
public:
    static Values stageValues();
    kqGuideGodEquip_Fight();
};
