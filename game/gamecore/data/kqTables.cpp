/*
 * Builds the registry of load steps once, checks it, and backs the typed store that holds one
 * pointer per table type. Features add steps in any order; seal() then sorts them and derives the
 * by-slot lookups that maker(), moduleOf() and the store depend on, so it has to run before a
 * store is built. A lookup that finds an empty slot ends in absent(), which separates an
 * unregistered type, a logic error, from a table that is merely not there.
 */
#include "game/gamecore/data/kqTables.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string_view>

#include <cxxabi.h>

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// __cxa_demangle allocates its result with malloc, hence the free; on failure the mangled name is
// used and freeing null does nothing.
std::string typeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

[[noreturn]] void unregistered(const std::type_info& type) {
    throw std::logic_error("kqTables: no feature registers the table " + typeName(type));
}

}  // namespace

// Relaxed order is enough because only uniqueness matters here; the static in of<T>() publishes
// the number to other threads.
size_t kqTableSlot::next() {
    static std::atomic<size_t> count{0};
    return count.fetch_add(1, std::memory_order_relaxed);
}

// ---- The registry -----------------------------------------------------------------------

const kqTableRegistry& kqTableRegistry::game() {
    // A static local is initialised once even when threads race here, and readers only ever get
    // the sealed, const registry.
    static const kqTableRegistry registry = [] {
        kqTableRegistry r;
        registerFeatureTables(r);
        r.seal();
        return r;
    }();
    return registry;
}

// m_steps and m_slotsOf are parallel: index i in both means the same step.
void kqTableRegistry::addStep(kqTableStep step, std::vector<size_t> slots) {
    m_steps.push_back(std::move(step));
    m_slotsOf.push_back(std::move(slots));
}

void kqTableRegistry::addFinish(kqTableFinish finish) { m_finishes.push_back(std::move(finish)); }

void kqTableRegistry::seal() {
    // Sorts indices rather than steps, so that both parallel vectors can be moved by the same
    // permutation. Places 5, 0, 5 give the order 1, 0, 2: equal places keep their registration
    // order.
    std::vector<size_t> order(m_steps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return m_steps[a].place < m_steps[b].place; });
    std::vector<kqTableStep> steps;
    std::vector<std::vector<size_t>> slotsOf;
    for (size_t i : order) {
        steps.push_back(std::move(m_steps[i]));
        slotsOf.push_back(std::move(m_slotsOf[i]));
    }
    m_steps = std::move(steps);
    m_slotsOf = std::move(slotsOf);
    std::stable_sort(m_finishes.begin(), m_finishes.end(),
                     [](const kqTableFinish& a, const kqTableFinish& b) { return a.place < b.place; });
    std::set<std::string_view> modules;
    // Ends as the highest registered slot plus one, so slots 2 and 7 give 8. Slots in between may
    // belong to no registered table and stay kNone and nullptr in the lookups below.
    m_slotCount = 0;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        if (!modules.insert(m_steps[i].module).second)
            throw std::logic_error(std::string("kqTables: the module ") + m_steps[i].module + " is registered twice");
        for (size_t slot : m_slotsOf[i]) m_slotCount = std::max(m_slotCount, slot + 1);
    }
    for (const auto& [module, slot] : m_onFirstUse) m_slotCount = std::max(m_slotCount, slot + 1);
    for (const kqSharedTable& table : m_shared) m_slotCount = std::max(m_slotCount, table.slot + 1);
    m_makerOf.assign(m_slotCount, kNone);
    for (size_t i = 0; i < m_steps.size(); ++i)
        for (size_t slot : m_slotsOf[i]) {
            if (m_makerOf[slot] != kNone)
                throw std::logic_error(std::string("kqTables: ") + m_steps[i].module + " makes a table that " +
                                       m_steps[m_makerOf[slot]].module + " makes too");
            m_makerOf[slot] = i;
        }
    m_firstUseOf.assign(m_slotCount, nullptr);
    for (const auto& [module, slot] : m_onFirstUse) {
        if (m_makerOf[slot] != kNone || m_firstUseOf[slot])
            throw std::logic_error(std::string("kqTables: the table made on first use from ") + module +
                                   " is registered twice");
        m_firstUseOf[slot] = module;
    }
    for (const kqSharedTable& table : m_shared) {
        if (m_makerOf[table.slot] != kNone || m_firstUseOf[table.slot])
            throw std::logic_error(std::string("kqTables: the shared table ") + table.name + " is registered twice");
        m_firstUseOf[table.slot] = table.name;
    }
    // stepOf is called only for its throw, so a mistyped module name stops start-up instead of
    // surfacing during the load.
    for (const kqTableStep& step : m_steps)
        if (step.after) stepOf(step.after);
    for (const kqTableFinish& finish : m_finishes)
        for (const char* need : finish.needs) stepOf(need);
}

size_t kqTableRegistry::stepOf(const char* module) const {
    // Compares the text, as equal names from different source files may have different addresses.
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (std::string_view(m_steps[i].module) == module) return i;
    throw std::logic_error(std::string("kqTables: no load step reads ") + module);
}

const kqTableStep* kqTableRegistry::maker(size_t slot) const {
    return slot < m_makerOf.size() && m_makerOf[slot] != kNone ? &m_steps[m_makerOf[slot]] : nullptr;
}

// A null result is the test for "unregistered" used by the store. The bounds check matters because
// a type first asked for after seal() can have a slot beyond the lookups.
const char* kqTableRegistry::moduleOf(size_t slot) const {
    if (const kqTableStep* step = maker(slot)) return step->module;
    return slot < m_firstUseOf.size() ? m_firstUseOf[slot] : nullptr;
}

// ---- The tables loaded ------------------------------------------------------------------

kqTableStore::kqTableStore(const kqTableRegistry& registry) : m_registry(&registry), m_slots(registry.slotCount()) {
    // Each constructed store makes its own shared tables, but copying a store copies the pointers,
    // so the copies refer to the same tables.
    for (const kqSharedTable& table : registry.shared()) m_slots[table.slot] = table.make();
}

const void* kqTableStore::absent(size_t slot, const std::type_info& type) const {
    if (!m_registry->moduleOf(slot)) unregistered(type);
    return loadOnDemand(slot);
}

void kqTableStore::notLoaded(size_t slot, const std::type_info& type) const {
    if (const char* module = m_registry->moduleOf(slot))
        throw std::runtime_error("kqTables: the table " + typeName(type) + " (" + module + ") is not loaded");
    unregistered(type);
}

std::shared_ptr<void>& kqTableStore::slotFor(size_t slot, const std::type_info& type) {
    // Besides naming the type in the error, this check guards the index below: a slot with a
    // module is below slotCount(), the size of m_slots.
    if (!m_registry->moduleOf(slot)) unregistered(type);
    return m_slots[slot];
}
