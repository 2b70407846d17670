/*
 * Holds the rules of the money counters as free functions that keep no state: how an amount reads,
 * how a change is animated and what a tap on a counter leads to. addMoneyAction only describes the
 * outcome, and its caller carries it out. showChange is the one function that touches nodes; it
 * takes its figures from countUpSteps and its wording from amountText.
 */
#include "game/gamelogic/widgets/kqMoneyPanel.hpp"

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/kqMoneyEmitter.hpp"

namespace kqMoneyRules {

// These seven kinds are the ones addMoneyAction has a branch for, so a kind added here needs a
// branch there as well.
bool hasAddButton(int kind) {
    switch (kind) {
    case EResIconType::Gold:
    case EResIconType::Diamond:
    case EResIconType::Food:
    case EResIconType::Soal:
    case EResIconType::Tili:
    case EResIconType::EquipMoney:
    case EResIconType::zhandouxinde: return true;
    default: return false;
    }
}

// The range test relies on the enum order: a value placed between SaoDang and shenbingshi3 counts
// as a bag kind too.
bool isBagKind(int kind) {
    return kind == EResIconType::zhandouxinde ||
           (kind >= EResIconType::SaoDang && kind <= EResIconType::shenbingshi3);
}

std::string amountText(int kind, long long amount, long long maxAmount) {
    if (kind == EResIconType::Tili) return std::to_string(amount) + "/" + std::to_string(maxAmount);
    return kqUtil::foramatCurrency(amount);
}

// Returns the figures to show in turn, or nothing when the rise is below kCountUpSteps, which
// includes every decrease. From 100 to 145 the difference is 45 and the step (45 + 19) / 20 = 3,
// so the list runs 103, 106 up to 160 and then ends with the exact 145.
std::vector<long long> countUpSteps(long long oldNum, long long newNum) {
    std::vector<long long> shown;
    const long long diff = newNum - oldNum;
    if (diff < kCountUpSteps) return shown;
    // ceil(diff / 20) per step; the exact amount follows the last step, so a rounded step's
    // overshoot shows only for one wait.
    const long long step = (diff + kCountUpSteps - 1) / kCountUpSteps;
    long long cur = oldNum;
    for (int i = 0; i < kCountUpSteps; ++i) {
        cur += step;
        shown.push_back(cur);
    }
    shown.push_back(newNum);
    return shown;
}

// The empty result is also a test: addMoneyAction treats a kind with a field name here as one that
// can be exchanged.
std::string goldTouchCountField(int kind) {
    switch (kind) {
    case EResIconType::Gold: return "GoldCount";
    case EResIconType::Food: return "FoodCount";
    case EResIconType::zhandouxinde: return "SkillBookCount";
    case EResIconType::Tili: return "JunlingCount";
    default: return "";
    }
}

namespace {
int vipHintOf(int kind) {
    switch (kind) {
    case EResIconType::Gold: return E_VipHint::E_Gold;
    case EResIconType::Food: return E_VipHint::E_Food;
    case EResIconType::zhandouxinde: return E_VipHint::E_SkillPoint;
    case EResIconType::Tili: return E_VipHint::E_Junling;
    default: return 0;
    }
}
}  // namespace

AddMoneyAction addMoneyAction(int kind, double exchangesLeft, int playerLevel) {
    AddMoneyAction a;
    if (kind == EResIconType::Diamond) {
        a.op = "showVipRecharge";
    } else if (!goldTouchCountField(kind).empty()) {
        // With no exchanges left the hint window replaces the exchange window.
        if (exchangesLeft <= 0) {
            a.op = "showLimitVipPopWnd";
            a.vipHint = vipHintOf(kind);
        } else {
            a.op = "showGoldenTouch";
            a.goldTouchKind = kind;
        }
    } else if (kind == EResIconType::Soal || kind == EResIconType::EquipMoney) {
        const bool soul = kind == EResIconType::Soal;
        const int need = soul ? OPEN_SOALDECOPOSE_LEVEL : OPEN_EQUIPDECOPOSE_LEVEL;
        // A level equal to the required one is enough. On refusal only refusedLevel and the text
        // id are set, so a refusedLevel above 0 tells the caller to show a message.
        if (playerLevel < need) {
            a.refusedLevel = need;
            a.refusedStringId = soul ? 500204 : 500205;
        } else {
            a.op = soul ? "showHeroDecompose" : "showEquipDecompose";
            a.hideShop = true;
        }
    }
    return a;
}

// The emitter names are one step off the kinds: GOLD throws diamonds and SILVER throws gold coins.
// An unknown emitter gives 0.
int kindForEmitter(int emitKind) {
    switch (emitKind) {
    case EMIT_MONEY_GOLD: return EResIconType::Diamond;
    case EMIT_MONEY_SILVER: return EResIconType::Gold;
    case EMIT_MONEY_FOOD: return EResIconType::Food;
    default: return 0;
    }
}

void showChange(engine::Node* slot, engine::Label* label, int kind, long long oldNum, long long newNum,
                long long maxNum) {
    if (!slot || !label) return;
    // Ends a count still running on this slot, whose later steps would otherwise overwrite the new
    // text.
    slot->stopAllActions();
    // Stamina reads as amount/maximum and is never counted up; it changes at once and blinks.
    if (kind == EResIconType::Tili) {
        label->setString(amountText(kind, newNum, maxNum));
        ::blink(label, oldNum, newNum);
        return;
    }
    label->setString(amountText(kind, oldNum));
    const auto steps = countUpSteps(oldNum, newNum);
    if (steps.empty()) {
        label->setString(amountText(kind, newNum));
        ::blink(label, oldNum, newNum);
        return;
    }
    engine::RefPtr<engine::Label> keep(label);
    std::vector<engine::ActionPtr> seq;
    seq.push_back(engine::DelayTime::create(kCountUpDelay));
    // The loop leaves out the last entry, which is the exact amount: it is added below with no
    // wait after it, so the count ends on newNum.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const long long shown = steps[i];
        seq.push_back(engine::CallFunc::create([keep, kind, shown] { keep->setString(amountText(kind, shown)); }));
        seq.push_back(engine::DelayTime::create(kCountUpStepWait));
    }
    seq.push_back(engine::CallFunc::create([keep, kind, newNum] { keep->setString(amountText(kind, newNum)); }));
    slot->runAction(engine::Sequence::create(seq).get());
}

}  // namespace kqMoneyRules
