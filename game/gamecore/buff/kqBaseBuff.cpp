/*
 * Holds the rules that buff kinds share: how the fields are filled from the record, when a buff is
 * over, and what appears on the carrier when it comes. initBase copies the record, works out the
 * round limits and then calls showBubble, which picks its pictures from that copy. The end tests
 * compare those limits with the current round and also look at the state machine and at the deaths
 * of carrier and owner; they only answer, and the buff system does the removing.
 */
#include "game/gamecore/buff/kqBaseBuff.hpp"

#include <algorithm>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

int currentBuffRound() { return g_CombatRound ? g_CombatRound->getCurRound() : 0; }

kqBaseBuff::~kqBaseBuff() = default;

void kqBaseBuff::setOwner(kqHero* owner) { ownerHero = owner; }

std::shared_ptr<kqBaseBuff> kqBaseBuff::create(kqHero* hero, int buffId, double bubbleDelay, int effectId,
                                               kqBuffLook look) {
    return createBuffOf<kqBaseBuff>(hero, buffId, bubbleDelay, effectId, look);
}

// The order matters: the record must be copied before showBubble, which reads the type and param1
// from it. An id that is not in the table leaves the default record in place, and the buff is
// still set up.
void kqBaseBuff::initBase(kqHero* carrier, int id, double bubbleDelay, int effect, kqBuffLook look) {
    hero = carrier;
    buffId = id;
    if (const kqBuffTable* buffs = kqTables::find<kqBuffTable>()) {
        if (const kqBuffRecord* record = buffs->getRecord(id)) buffRecord = *record;
    }
    // A record without one of its two numbers is a data fault: the kind then works with 0.
    for (auto [value, column] : {std::pair{&buffRecord.param1, "param1"}, std::pair{&buffRecord.param2, "param2"}}) {
        // The 0 goes into this buff's own copy, so the table's record stays as it was and later
        // readers of the copy find a value.
        if (value->has_value()) continue;
        echo("warning: buff " + std::to_string(id) + " has no " + column + "; it counts as 0");
        *value = 0.0;
    }
    effectId = effect;
    startRound = std::max(currentBuffRound(), 1);
    // A buff of 2 rounds that comes in round 3 gets startRound 3 and endRound 5. With no wave
    // running the current round is 0, startRound is raised to 1 and endRound becomes 3.
    endRound = startRound + static_cast<int>(buffRecord.round.value_or(0));
    // These two are reset here, so an owner or a removeWhenDied of true has to be set after
    // initBase, in initMy or by whoever asked for the buff; set earlier, it would be lost.
    removeWhenDied = false;
    ownerHero = nullptr;
    // Remembers whether the carrier's turn in the start round was already over. isEnd uses it to
    // decide whether the end round still counts.
    initHeroRoundEndedFlag = hero && hero->isRoundEnd();
    showBubble(bubbleDelay, look);
}

bool kqBaseBuff::isEnd() const {
    const int round = currentBuffRound();
    if (hero && hero->isDie() && removeWhenDied) return true;
    if (g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish) return true;
    // The start round holds off only the tests below, so a dead owner does not end the buff until
    // the next round. A record of 0 rounds therefore lasts through the rest of the round it came
    // in and ends in the next one.
    if (round == startRound) return false;
    if (round > endRound) return true;
    if (ownerHero && ownerHero->isDie()) return true;
    // Gives the carrier the same number of turns either way. For 2 rounds from round 3, a carrier
    // still to act has its turns in rounds 3 and 4, and the buff ends when round 5 comes; one that
    // had already acted has them in rounds 4 and 5, and it ends in round 6.
    if (round == endRound && !initHeroRoundEndedFlag) return true;
    return false;
}

// Setting endRound to 0 ends the buff even in the round it came in, since round 1 is already past
// 0; isEnd would hold it until the next round. The carrier's death counts here whatever
// removeWhenDied says.
bool kqBaseBuff::isEndBySwitch() const {
    if (hero && hero->isDie()) return true;
    if (currentBuffRound() > endRound) return true;
    return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish;
}

namespace {

// The bubble of a stat buff by the sign of param1: up, down or none.
int bySign(double param1, int up, int down) {
    if (param1 > 0) return up;
    if (param1 < 0) return down;
    return 0;
}

}  // namespace

// The switch only chooses; the calls at the end do the showing. A null picture or a bubble of 0
// means nothing of that sort, and one type may set several, as the controls set both a head
// picture and a bubble.
void kqBaseBuff::showBubble(double bubbleDelay, kqBuffLook look) {
    if (!hero) return;
    using namespace ECombatBubble;
    const double p1 = buffRecord.param1.value_or(0);
    const char* head = nullptr;
    const char* front = nullptr;
    const char* ground = nullptr;
    int bubble = 0;
    switch (getBuffType()) {
        case BUFF_TYPE_CONTROL_HUNMI:
            head = BUFF_SEQUENCE_HUNMI;
            bubble = CtrlHunmi;
            break;
        case BUFF_TYPE_CONTROL_XUANYUN: head = BUFF_SEQUENCE_XUANYUN, bubble = CtrlXuanyun; break;
        case BUFF_TYPE_CONTROL_MABI: head = BUFF_SEQUENCE_MABI, bubble = CtrlMabi; break;
        case BUFF_TYPE_CONTROL_MEIHUO: head = BUFF_SEQUENCE_MEIHUO, bubble = CtrlMeihuo; break;
        case BUFF_TYPE_CONTROL_CHENMO: head = BUFF_SEQUENCE_CHENMO, bubble = CtrlChenmo; break;
        case BUFF_TYPE_SKILL_PROPERTY_FENG: head = BUFF_SEQUENCE_PROPERTY_FENG; break;
        case BUFF_TYPE_SKILL_PROPERTY_LEI: head = BUFF_SEQUENCE_PROPERTY_LEI; break;
        case BUFF_TYPE_SKILL_PROPERTY_SHUI: head = BUFF_SEQUENCE_PROPERTY_SHUI; break;
        case BUFF_TYPE_SKILL_PROPERTY_HUO: head = BUFF_SEQUENCE_PROPRETY_HUO; break;
        case BUFF_TYPE_SKILL_PROPERTY_TU: head = BUFF_SEQUENCE_PROPERTY_TU; break;
        case BUFF_TYPE_IMMUNE_PHYSICDAMAGE:
        case BUFF_TYPE_FIX_PHYSICROUND_REDUCE:
            // The look is tested before the avatar, so a carrier with avatar template 1 gets its
            // own armour picture only when neither of the two TieJia looks was asked for.
            if (look == kqBuffLook::JuDunTieJia) front = BUFF_SEQUENCE_TIEJIA_JUDUN;
            else if (look == kqBuffLook::TieJia) front = BUFF_SEQUENCE_TIEJIA;
            else if (hero->getAvatarTemplateId() == 1) front = BUFF_SEQUENCE_TIEJIA_DAODUN;
            else front = BUFF_SEQUENCE_TIEJIA;
            break;
        case BUFF_TYPE_PROPERTY_PHYSICATTACK: bubble = bySign(p1, PhysicAttackUp, PhysicAttackDown); break;
        case BUFF_TYPE_PROPERTY_PHYSICDEFEND: bubble = bySign(p1, PhysicDefendUp, PhysicDefendDown); break;
        case BUFF_TYPE_PROPERTY_MAGICATTACK: bubble = bySign(p1, MagicAttackUp, MagicAttackDown); break;
        case BUFF_TYPE_PROPERTY_MAGICDEFEND:
            bubble = bySign(p1, MagicDefendUp, MagicDefendDown);
            // Simayi's mark, made in his big skill's blow, shows locked on.
            if (look == kqBuffLook::SimayiGuLang) head = BUFF_SEQUENCE_SUODING;
            break;
        case BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND:
            bubble = bySign(p1, PhysicAttackUpPhysicDefendUp, PhysicAttackDownPhysicDefendUp);
            break;
        case BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICDEFEND:
            bubble = bySign(p1, PhysicAttackUpMagicDefendUp, PhysicAttackDownMagicDefendDown);
            break;
        case BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK:
            bubble = bySign(p1, PhysicAttackUpMagicAttackUp, PhysicAttackDownMagicAttackDown);
            break;
        case BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND:
            bubble = bySign(p1, PhysicDefendUpMagicDefendUp, PhysicDefendDownMagicDefendDown);
            break;
        case BUFF_TYPE_PROPERTY_MAGICATTACK_MAGICDEFEND:
            bubble = bySign(p1, MagicAttackUpMagicDefendUp, MagicAttackDownMagicDefendDown);
            break;
        case BUFF_TYPE_PROPERTY_MAGICATTACK_PHYSICDEFEND:
            bubble = bySign(p1, MagicAttackUpPhysicDefendUp, MagicAttackDownPhysicDefendDown);
            break;
        case BUFF_TYPE_PROPERTY_HP:
        case BUFF_TYPE_TIME_HP:
            // Only a loss of health is shown. With a negative param1, buff 28 gets the LIUXUE
            // ground picture and its bubble, while an id not named here gets the same picture
            // without a bubble. The commas keep both assignments inside their branch.
            if (p1 < 0) {
                if (buffId == 29 || buffId == 64) ground = BUFF_SEQUENCE_JIANDU, bubble = DebuffJianDu;
                else if (buffId == 30 || buffId == 31) ground = BUFF_SEQUENCE_GUDU, bubble = DebuffGuDu;
                else ground = BUFF_SEQUENCE_LIUXUE, bubble = buffId == 28 ? DebuffLiuXue : 0;
            }
            break;
        case BUFF_TYPE_PROPERTY_MAXHP: bubble = MaxHpUp; break;
        case BUFF_TYPE_SPECIAL_IMMDEAD: head = BUFF_SEQUENCE_IMMDEAD; break;
        case BUFF_TYPE_SHIELD_PHYSICMAGIC:
        case BUFF_TYPE_SHIELD_PHYSIC:
        case BUFF_TYPE_SHIELD_MAGIC:
            if (look == kqBuffLook::Nanmantengjia) front = BUFF_SEQUENCE_NANMANTENGJIA;
            else if (look == kqBuffLook::DaqiaoShield) front = BUFF_SEQUENCE_DAQIAO_SHIELD;
            else if (look == kqBuffLook::ChanshiShield)
                front = hero->getForceType() == ForceType::Left ? BUFF_SEQUENCE_CHANSHI_SHIELD_LEFT
                                                                : BUFF_SEQUENCE_CHANSHI_SHIELD_RIGHT;
            else front = BUFF_SEQUENCE_XUANWUPIFENG;
            break;
        case BUFF_TYPE_IMMUNE_ALLDAMAGE: front = BUFF_SEQUENCE_PANDE_YANHU; break;
        case BUFF_TYPE_SHIELD_PHYSICMAGIC_ANTI: front = BUFF_SEQUENCE_SHANGHAIXISHOU; break;
        case BUFF_TYPE_IMMUNE_MAGICDAMAGE: front = BUFF_SEQUENCE_SHUIZHIHUOMIAN; break;
        case BUFF_TYPE_TSCXULI: ground = BUFF_SEQUENCE_TAISHICIXULI; break;
        case BUFF_TYPE_ZHANGCHUNHUA_ANXI: ground = BUFF_SEQUENCE_ZHANGCHUNHUA_ANXI; break;
        case BUFF_TYPE_FOCUS_DAMAGE: head = BUFF_SEQUENCE_SUODING; break;
        case BUFF_TYPE_SUNCE_BAOFENG: head = BUFF_SEQUENCE_SUNCE_BAOFENG; break;
        case BUFF_TYPE_ZHOUTAI_WUWEI:
            // A missing hero record or avatarId counts as 0 and so takes the second picture.
            front = hero->getHeroRecord() && hero->getHeroRecord()->avatarId.value_or(0) == 1032 ? BUFF_SEQUENCE_ZHOUTAIWUWEI
                                                                                     : BUFF_SEQUENCE_LIUBEIJIEYI;
            break;
        case BUFF_TYPE_ZHOUTAI_BUQU: front = BUFF_SEQUENCE_ZHOUTAIBUQU; break;
        case BUFF_TYPE_HUANGHZONG_DIANRAN: head = BUFF_SEQUENCE_PROPRETY_HUO; break;
        default: break;
    }
    if (head) hero->showBuffVisual(BUFF_POS_HEAD, buffId, head);
    if (front) hero->showBuffVisual(BUFF_POS_FRONT, buffId, front);
    if (ground) hero->showBuffVisual(BUFF_POS_GROUND, buffId, ground);
    // The delay is handed to the bubble alone; the pictures above are requested at once.
    if (bubble != 0 && g_CombatBubble) g_CombatBubble->showBubble(hero.get(), bubble, 0, bubbleDelay, 1);
}
