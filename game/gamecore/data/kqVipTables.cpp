/*
 * Reads one record per VIP level and, on the same pass, finds the lowest level that opens the hero
 * trial sweep and the lowest with expedition resets. The load also registers each gift item with
 * the ways table it is given. The privilege lines are built on request from one record, but their
 * order depends on those two lowest levels, so they are right only once the whole module is
 * loaded.
 */
#include "game/gamecore/data/kqVipTables.hpp"

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqStringTable.hpp"

using namespace kqTypedCell;

// Nothing is cleared first: a second load on the same object replaces equal keys, keeps the other
// records and can only lower the two opening levels already found.
kqVipLevelDescTable& kqVipLevelDescTable::load(std::string_view moduleName, kqGetWayItemTable& ways) {
    forEachTypedRowOf(moduleName, true, [&](const kqCsvView& row, int key) {
        // setNumber empties a field whose cell is blank or no number, so the defaults of the
        // record do not survive a blank cell. Readers therefore go through value_or(0).
        rvVipLevelDescRecord r;
        setNumber(r.vipLevel, row, 0);
        setNumber(r.growthValue, row, 1);
        r.vipGift = text(row, 2);
        setNumber(r.vipGiftInitDiamond, row, 3);
        setNumber(r.vipGiftDiamond, row, 4);
        setNumber(r.eliteLevelResetNum, row, 5);
        setNumber(r.nightmareLevelResetNum, row, 6);
        setNumber(r.equipCritPercent, row, 7);
        setNumber(r.equipCritMaxValue, row, 8);
        setNumber(r.bagSlotNum, row, 9);
        setNumber(r.exchangeGoldNum, row, 10);
        setNumber(r.exchangeFoodNum, row, 11);
        setNumber(r.exchangeSkillBookNum, row, 12);
        setNumber(r.exchangeJunlingNum, row, 13);
        setNumber(r.arenaResetNum, row, 14);
        setNumber(r.pataResetNum, row, 15);
        setNumber(r.campaignResetNum, row, 16);
        setNumber(r.saodang10, row, 17);
        setNumber(r.friendsActionNum, row, 18);
        setNumber(r.maxheroTrialTimes, row, 19);
        r.heroTrialSweepbOpen = flag(row, 20);
        setNumber(r.yuanzhengResetTimes, row, 21);

        int level = kqIntOf(r.vipLevel).value_or(key);
        // 0 stands for "none found yet", so the first match is taken whatever its level. Rows need
        // not be sorted: sweep levels read as 7, 5, 9 leave 7, then 5, then 5.
        if (r.heroTrialSweepbOpen && (minheroTrialSweepOpenlv == 0 || minheroTrialSweepOpenlv > level))
            minheroTrialSweepOpenlv = level;
        if (r.yuanzhengResetTimes.value_or(0) > 0 && (yuanzhengResetOpenViplv == 0 || yuanzhengResetOpenViplv > level))
            yuanzhengResetOpenViplv = level;
        // The gift stays as text in the record and is parsed here just for the registration. An
        // entry whose value is no int is passed over; one without a usable type is registered
        // under type 0.
        for (const kqAwardEntry& award : readAwardList(r.vipGift))
            if (auto id = kqIntOf(award.value))
                ways.addItemNewWaysShop(*id, kGetWayVipGift, kqIntOf(award.type).value_or(0));
        // Comes last because the move empties r, whose gift text and counts are used above.
        records[key] = std::move(r);
    });
    return *this;
}

// The pointer leads into the map itself, so it must not be kept beyond the table or the removal of
// that record.
const rvVipLevelDescRecord* kqVipLevelDescTable::getRecord(int vipLevel) const {
    auto it = records.find(vipLevel);
    return it == records.end() ? nullptr : &it->second;
}

// The order of the blocks is the order on screen, apart from the lines that are put second. A
// count that is absent, zero or negative gives no line.
std::vector<std::string> kqVipLevelDescTable::getVipLevelDesc(int vipLevel) const {
    std::vector<std::string> lines;
    const rvVipLevelDescRecord* r = getRecord(vipLevel);
    if (r == nullptr) return lines;
    auto S = [](int id) { return getStringTable(id); };
    auto num = [](const std::optional<double>& v) { return kqNumberText(v.value_or(0)); };
    // A line that is to stand second goes last while the list is still empty.
    auto insertSecond = [&](std::string line) {
        // With an empty list, begin() + 1 would lie past the end, so that case appends. With one
        // line present, the insert position is the end, which is valid.
        if (lines.empty()) lines.push_back(std::move(line));
        else lines.insert(lines.begin() + 1, std::move(line));
    };

    if (r->growthValue.value_or(0) > 0) lines.push_back(S(600014) + num(r->growthValue) + S(600015));
    if (vipLevel >= 5) lines.push_back(S(600016));
    if (vipLevel >= 4) lines.push_back(S(600017));
    if (r->heroTrialSweepbOpen) {
        // At the level that first opens the sweep its line moves up to second place; higher levels
        // show it in normal order. Later calls of insertSecond push earlier ones down: if sweep
        // and expedition open at the same level, the expedition line stands before the sweep line.
        if (vipLevel == minheroTrialSweepOpenlv) insertSecond(S(600018));
        else lines.push_back(S(600018));
    }
    if (r->yuanzhengResetTimes.value_or(0) > 0) {
        std::string line = S(600019) + num(r->yuanzhengResetTimes) + S(400233);
        if (vipLevel == yuanzhengResetOpenViplv) insertSecond(std::move(line));
        else lines.push_back(std::move(line));
    }
    // Level 6 puts its own text second, ahead of anything placed there above; levels beyond 6
    // append a different text.
    if (vipLevel == 6) insertSecond(S(600020));
    else if (vipLevel > 6) lines.push_back(S(600021));
    if (r->eliteLevelResetNum.value_or(0) > 0) lines.push_back(S(600022) + num(r->eliteLevelResetNum) + S(400233));
    if (r->nightmareLevelResetNum.value_or(0) > 0)
        lines.push_back(S(600023) + num(r->nightmareLevelResetNum) + S(400233));
    // The line needs both values. The percent is stored as a fraction: 0.07 * 100 is slightly more
    // than 7 in a double, and the 14 digits of kqNumberText bring it back to "7".
    if (r->equipCritPercent.value_or(0) > 0 && r->equipCritMaxValue.value_or(0) > 0)
        lines.push_back(S(600024) + kqNumberText(*r->equipCritPercent * 100) + S(600025) + num(r->equipCritMaxValue));
    if (r->bagSlotNum.value_or(0) > 0) lines.push_back(S(600026) + num(r->bagSlotNum));
    // Pairs each count with its text id, all sharing the same closing text. The pointers refer to
    // the record in the table, which outlives this loop.
    const std::pair<const std::optional<double>*, int> counts[] = {
        {&r->exchangeGoldNum, 600027},    {&r->exchangeFoodNum, 600028}, {&r->exchangeSkillBookNum, 600029},
        {&r->exchangeJunlingNum, 600030}, {&r->arenaResetNum, 600031},   {&r->pataResetNum, 600032},
        {&r->friendsActionNum, 600034},   {&r->maxheroTrialTimes, 600035},
    };
    for (const auto& [count, textId] : counts)
        if (count->value_or(0) > 0) lines.push_back(S(textId) + num(*count) + S(400233));

    // Numbering waits until all lines are in, since the inserts above shift positions. The number
    // is joined directly to the text, so any separator has to come from the string table.
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = std::to_string(i + 1) + lines[i];
    return lines;
}

double kqVipLevelDescTable::getActionNum(int vipLevel) const {
    const rvVipLevelDescRecord* r = getRecord(vipLevel);
    return r ? r->friendsActionNum.value_or(0) : 0;
}

double kqVipLevelDescTable::getMaxTrialNum(int vipLevel) const {
    const rvVipLevelDescRecord* r = getRecord(vipLevel);
    return r ? r->maxheroTrialTimes.value_or(0) : 0;
}
