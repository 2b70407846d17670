/*
 * Reads the skill template rows of a CSV module into records keyed by skill id, checking cells
 * against their ranges on the way. For each data row load makes a RowReader, whose methods return
 * a checked value or throw with the module and row in the message. The template's name becomes an
 * enum value through kKinds, so users of a record compare no strings. A throw leaves the rows
 * stored before it in records, so a table whose load failed must not be used.
 */
#include "game/gamecore/skill/kqSkillTemplateTable.hpp"

#include <stdexcept>

#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

namespace {

// The size has to match the entries. One entry too many does not compile, but one too few leaves a
// pair with an empty name and the first enumerator, and an empty template cell would then be read
// as NormalAttack. Names are matched exactly, case included.
constexpr std::array<std::pair<std::string_view, kqSkillTemplateKind>, 32> kKinds = {{
    {"NormalAttack", kqSkillTemplateKind::NormalAttack},
    {"DoubleNormalAttack", kqSkillTemplateKind::DoubleNormalAttack},
    {"BackAttack", kqSkillTemplateKind::BackAttack},
    {"NormalCenterAttack", kqSkillTemplateKind::NormalCenterAttack},
    {"MagicAttack", kqSkillTemplateKind::MagicAttack},
    {"MagicAttack2", kqSkillTemplateKind::MagicAttack2},
    {"DoubleMagicAttack", kqSkillTemplateKind::DoubleMagicAttack},
    {"MissileAttack", kqSkillTemplateKind::MissileAttack},
    {"DoubleMissileAttack", kqSkillTemplateKind::DoubleMissileAttack},
    {"AddAttack", kqSkillTemplateKind::AddAttack},
    {"AttackBuff", kqSkillTemplateKind::AttackBuff},
    {"BeattackBuff", kqSkillTemplateKind::BeattackBuff},
    {"ReviveAddBuff", kqSkillTemplateKind::ReviveAddBuff},
    {"RoundBeginBuff", kqSkillTemplateKind::RoundBeginBuff},
    {"RoundEndBuff", kqSkillTemplateKind::RoundEndBuff},
    {"PreBuff", kqSkillTemplateKind::PreBuff},
    {"Revive", kqSkillTemplateKind::Revive},
    {"Buff", kqSkillTemplateKind::Buff},
    {"Cure", kqSkillTemplateKind::Cure},
    {"CureMp", kqSkillTemplateKind::CureMp},
    {"Super", kqSkillTemplateKind::Super},
    {"CenterSuper", kqSkillTemplateKind::CenterSuper},
    {"SuperAddBuff", kqSkillTemplateKind::SuperAddBuff},
    {"SuperCureHp", kqSkillTemplateKind::SuperCureHp},
    {"SuperCureMp", kqSkillTemplateKind::SuperCureMp},
    {"MagicSuper2", kqSkillTemplateKind::MagicSuper2},
    {"MagicSuperBomb", kqSkillTemplateKind::MagicSuperBomb},
    {"MissileSuper", kqSkillTemplateKind::MissileSuper},
    {"MissileBombSuper", kqSkillTemplateKind::MissileBombSuper},
    {"MissileSuperEx", kqSkillTemplateKind::MissileSuperEx},
    {"SuperMissileRain", kqSkillTemplateKind::SuperMissileRain},
    {"SuperFallRain", kqSkillTemplateKind::SuperFallRain},
}};

// Reads the cells of one row and says which one is bad.
class RowReader {
public:
    // Keeps a reference to the row and a view of the module name, so a reader must not outlive the
    // callback that made it.
    RowReader(const kqCsvView& row, std::string_view module, size_t line) : m_row(row), m_module(module), m_line(line) {}

    // Ends the load, as nothing here catches it. A bad name in the seventh row of
    // config/skill_template reads: config/skill_template row 7: unknown template "Foo". Being
    // noreturn, it lets callers use the checked value straight after the test.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(std::string(m_module) + " row " + std::to_string(m_line) + ": " + what);
    }
    double real(size_t col, const char* name, double low, double high) const {
        const std::optional<double> v = kqTypedCell::number(m_row, col);
        if (!v) fail(std::string(name) + " is no number: \"" + kqTypedCell::text(m_row, col) + "\"");
        // Written as a negated "inside" test so that NaN fails too; asking for below low or above
        // high would let it through.
        if (!(*v >= low && *v <= high))
            fail(std::string(name) + " " + kqNumberText(*v) + " is outside " + kqNumberText(low) + ".." +
                 kqNumberText(high));
        return *v;
    }
    // A cell that is missing or empty gives the default.
    bool has(size_t col) const { return !kqTypedCell::text(m_row, col).empty(); }
    // Goes through real first, so the value is known to fit an int before the cast, which would be
    // undefined otherwise. A double holds every int exactly, so large ids lose nothing; 2.5 casts
    // to 2, differs and is refused.
    int whole(size_t col, const char* name, int low, int high) const {
        const double v = real(col, name, low, high);
        if (v != static_cast<int>(v)) fail(std::string(name) + " " + kqNumberText(v) + " is no whole number");
        return static_cast<int>(v);
    }

private:
    const kqCsvView& m_row;
    std::string_view m_module;
    size_t m_line;
};

}  // namespace

std::optional<kqSkillTemplateKind> kqSkillTemplateKindOf(std::string_view name) {
    for (const auto& [n, kind] : kKinds)
        if (n == name) return kind;
    return std::nullopt;
}

double kqSkillTemplateRecord::damageRatioAt(int level) const {
    return kqLadderAt(damageRatio, level);
}

// Adds to what records already holds and does not clear it, so a second load merges, and a
// repeated id keeps its last row. Returns the table itself for chaining.
kqSkillTemplateTable& kqSkillTemplateTable::load(std::string_view moduleName) {
    // Read in place: the table keeps what it needs, and nothing else reads the rows.
    forEachRowView(moduleName, [&](size_t r, const kqCsvView& row) {
        // The first two rows are no data. A row with an empty id cell is passed over without an
        // error, whatever its other cells hold.
        if (r < 2 || row.empty() || row[0].empty()) return;
        // r counts from 0 and messages from 1, so the first data row, r = 2, is reported as row 3.
        const RowReader cells(row, moduleName, r + 1);
        kqSkillTemplateRecord rec;
        rec.id = cells.whole(0, "id", 1, 2147483647);
        const std::string kind = kqTypedCell::text(row, 1);
        const auto k = kqSkillTemplateKindOf(kind);
        if (!k) cells.fail("unknown template \"" + kind + "\"");
        rec.kind = *k;
        // The bounds here and below are the first and last accepted constants; a type added beyond
        // them is refused until its bound moves.
        rec.sideType = cells.whole(2, "sideType", ESideType::Self, ESideType::LastTargetList);
        rec.targetType = cells.whole(3, "targetType", ETargetType::Default, ETargetType::Condition_MinHpPercent);
        rec.subTargetType = cells.whole(4, "subTargetType", ESubTargetType::All, ESubTargetType::Quadrangle);
        rec.sexType = cells.whole(5, "sexType", 0, 2);
        rec.sequence = kqTypedCell::text(row, 6);
        if (rec.sequence.empty()) cells.fail("sequence is empty");
        rec.hitFrame = cells.real(7, "hitFrame", 0, 10);
        // Columns 8 to 17 hold levels 1 to 10: n = 4 reads column 12 into entry 4, the ratio of
        // level 5.
        for (size_t n = 0; n < 10; ++n) rec.damageRatio[n] = cells.real(8 + n, "damageRatio", 0, 100);
        rec.buffId1 = cells.whole(18, "buffId1", 0, 2147483647);
        rec.buffId1Rate = cells.real(19, "buffId1Rate", 0, 1);
        rec.buffId2 = cells.whole(20, "buffId2", 0, 2147483647);
        rec.buffId2Rate = cells.real(21, "buffId2Rate", 0, 1);
        rec.passiveTrigger =
            cells.whole(22, "passiveTrigger", EPassiveTriggerType::Unknown, EPassiveTriggerType::BeLeadAttacking);
        // From here on an empty cell keeps the record's own default, while a filled one is checked
        // as strictly as the others.
        if (cells.has(23)) rec.autoSkill = cells.whole(23, "autoSkill", 0, 1) == 1;
        if (cells.has(24)) rec.hpBack = cells.real(24, "hpBack", 0, 1);
        if (cells.has(25)) rec.roundLimit = cells.whole(25, "roundLimit", 0, 1000);
        if (cells.has(26)) rec.addMpValue = cells.whole(26, "addMpValue", -1000, 1000);
        // std::move is only a cast, so rec.id is still intact when it picks the entry; the
        // contents move in the assignment itself.
        records[rec.id] = std::move(rec);
    });
    return *this;
}

// The pointer leads into the map's own node: it stays valid while other ids are added, and loading
// the same id again changes the record behind it.
const kqSkillTemplateRecord* kqSkillTemplateTable::find(int skillId) const {
    const auto it = records.find(skillId);
    return it == records.end() ? nullptr : &it->second;
}
