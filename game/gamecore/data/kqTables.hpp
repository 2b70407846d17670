#pragma once
// The data tables by feature. A feature registers its tables with the data configuration at
// start-up (kqTableRegistry: the module each is read from, the loader that makes it, its place
// in the load order) from its own folder; readers then ask for a table by its type,
// kqTables::get<kqForceTable>(). The data configuration keeps the load, its order and its
// threads, and holds what the loaders made (kqTableStore), one slot per table type.
//
// A table type nobody registered is a fault of the program, not of the data: asking for it, or
// putting one, throws std::logic_error naming the type. A registered table that is not loaded
// (a test's configuration that leaves it out) is found as nullptr; get<T>() throws for it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"

class kqDataConfig;
class kqGetWayItemTable;
class kqTableStore;
class kqTranslationTable;

// ---- Tables kept as loaded --------------------------------------------------------------
// Tables whose readers still take them as read: the JSON of a structured module, the records
// of a row module read by name, the rows of a row module as written. The tag gives each table
// its own type.
template <class Tag>
struct kqJsonTable {
    kqStructuredPtr json;
};
template <class Tag>
struct kqRecordsTable {
    kqCsvRecords rows;
};
template <class Tag>
struct kqRowsTable {
    kqRowModulePtr rows;
};

// ---- Slots ------------------------------------------------------------------------------
namespace kqTableSlot {
// A new slot number; numbers are given once per table type, on first use, from any thread.
size_t next();
template <class T>
size_t of() {
    static const size_t slot = next();
    return slot;
}
}  // namespace kqTableSlot

struct kqTableLoad;

// How a step may run when the load is spread over threads.
enum class kqLoadWhen {
    Translating,  // reads the translation table: once that is filled, beside the others
    Early,        // needs no other table: from the start, while the translations are read
};

struct kqTableStep {
    const char* module = nullptr;
    int place = 0;  // steps load in ascending place; the translations are place 0
    std::function<void(kqTableLoad&)> load = nullptr;
    kqLoadWhen when = kqLoadWhen::Translating;
    const char* after = nullptr;  // the step whose table this one reads, when not the translations
    // About its time on one thread in tens of microseconds, as measured, for the steps of ten or
    // more: the longest are taken first, so that the last to end are short ones.
    int cost = 0;
};

// A step after the tables: it finishes tables that others loaded (awards read into lists, texts
// translated, where items are obtained), after every load step, once the modules it needs are
// loaded; these run in ascending place.
struct kqTableFinish {
    std::vector<const char*> needs;
    int place = 0;
    std::function<void(kqTableLoad&)> run = nullptr;
    int cost = 0;  // as a load step's: the longest are taken first
};

// A table the whole load shares: every store holds one from its making, which the load fills.
struct kqSharedTable {
    const char* name = nullptr;  // in errors, as a module's name is
    size_t slot = 0;
    std::function<std::shared_ptr<void>()> make = nullptr;
};

// ---- The registry -----------------------------------------------------------------------
class kqTableRegistry {
public:
    // Every feature's tables, registered once on first use.
    static const kqTableRegistry& game();

    // A step that makes the tables T... from its module.
    template <class... T>
    void add(kqTableStep step) {
        addStep(std::move(step), {kqTableSlot::of<T>()...});
    }
    void addFinish(kqTableFinish finish);
    // A table that is no part of the load: its feature reads `module` into it the first time the
    // table is asked for, and puts it with the rest.
    template <class T>
    void addOnFirstUse(const char* module) {
        m_onFirstUse.emplace_back(module, kqTableSlot::of<T>());
    }
    // A table the whole load shares, held empty by every store from its making and filled as the
    // tables load: the translations most tables read while they load, the ways to obtain items
    // that many tables give.
    template <class T>
    void addShared(const char* name) {
        m_shared.push_back({name, kqTableSlot::of<T>(), [] { return std::shared_ptr<void>(std::make_shared<T>()); }});
    }
    // Orders the steps and the finishing steps by place, and checks the registrations: a module
    // or a table registered twice, or a step that needs a module nobody loads, throws
    // std::logic_error naming it.
    void seal();

    const std::vector<kqTableStep>& steps() const { return m_steps; }
    const std::vector<kqTableFinish>& finishes() const { return m_finishes; }
    // The index in steps() of the step that reads a module; throws std::logic_error for none.
    size_t stepOf(const char* module) const;
    // The step that makes the table of a slot, or nullptr when none registers it.
    const kqTableStep* maker(size_t slot) const;
    // The module of the table of a slot, made by a step or on first use; nullptr when nobody
    // registers it.
    const char* moduleOf(size_t slot) const;
    const std::vector<kqSharedTable>& shared() const { return m_shared; }
    size_t slotCount() const { return m_slotCount; }

private:
    void addStep(kqTableStep step, std::vector<size_t> slots);
    std::vector<kqTableStep> m_steps;
    std::vector<std::vector<size_t>> m_slotsOf;  // by step: the tables it makes
    std::vector<kqTableFinish> m_finishes;
    std::vector<size_t> m_makerOf;  // by slot: the step's index, or none
    std::vector<std::pair<const char*, size_t>> m_onFirstUse;  // (module, slot)
    std::vector<const char*> m_firstUseOf;                      // by slot: its module (or a shared one's name)
    std::vector<kqSharedTable> m_shared;
    size_t m_slotCount = 0;
};

// The features' registrations, called once by kqTableRegistry::game() (kqTableFeatures.cpp).
void registerFeatureTables(kqTableRegistry& registry);

// ---- The tables loaded ------------------------------------------------------------------
class kqTableStore {
public:
    explicit kqTableStore(const kqTableRegistry& registry = kqTableRegistry::game());
    virtual ~kqTableStore() = default;
    kqTableStore(const kqTableStore&) = default;
    kqTableStore& operator=(const kqTableStore&) = default;

    // The table, or nullptr when it is not loaded.
    template <class T>
    const T* find() const {
        const size_t slot = kqTableSlot::of<T>();
        if (slot < m_slots.size() && m_slots[slot]) return static_cast<const T*>(m_slots[slot].get());
        return static_cast<const T*>(absent(slot, typeid(T)));
    }
    // The table; throws std::runtime_error naming it and its module when it is not loaded.
    template <class T>
    const T& get() const {
        if (const T* table = find<T>()) return *table;
        notLoaded(kqTableSlot::of<T>(), typeid(T));
    }
    // The table to change, made empty first when it is not there: for the load's own steps and
    // for tests that make their tables.
    template <class T>
    T& edit() {
        if (const T* table = find<T>()) return const_cast<T&>(*table);
        return put<T>();
    }
    // The JSON of a table kept as loaded, or nullptr.
    template <class T>
    const nlohmann::ordered_json* json() const {
        const T* table = find<T>();
        return table ? table->json.get() : nullptr;
    }
    // The records of a table kept as loaded; none when it is not loaded.
    template <class T>
    const kqCsvRecords& records() const {
        static const kqCsvRecords none;
        const T* table = find<T>();
        return table ? table->rows : none;
    }
    // The rows of a row module kept as loaded; nullptr when it is not loaded.
    template <class T>
    const kqRowModulePtr& rows() const {
        static const kqRowModulePtr none;
        const T* table = find<T>();
        return table ? table->rows : none;
    }
    // Holds `table` as the table of its type, in place of any before; returns it.
    template <class T>
    T& put(std::unique_ptr<T> table) {
        T& out = *table;
        slotFor(kqTableSlot::of<T>(), typeid(T)) = std::shared_ptr<void>(std::move(table));
        return out;
    }
    // Holds a table made in place (a table kept as loaded: put(kqLegionBattleCfg{json})).
    template <class T>
        requires(!std::is_pointer_v<T> && !requires(T t) { t.release(); })
    T& put(T table) {
        return put(std::make_unique<T>(std::move(table)));
    }
    // Makes an empty table of that type and holds it, in place of any before.
    template <class T>
    T& put() {
        return put(std::make_unique<T>());
    }

protected:
    // A registered table that is not there: a store that loads its tables on demand loads it now
    // and gives it; nullptr for one that does not (the store as it is).
    virtual const void* loadOnDemand(size_t slot) const { return nullptr; }
    const void* held(size_t slot) const { return slot < m_slots.size() ? m_slots[slot].get() : nullptr; }

private:
    const void* absent(size_t slot, const std::type_info& type) const;
    [[noreturn]] void notLoaded(size_t slot, const std::type_info& type) const;
    std::shared_ptr<void>& slotFor(size_t slot, const std::type_info& type);

    const kqTableRegistry* m_registry;
    std::vector<std::shared_ptr<void>> m_slots;
};

// ---- What a loader is given -------------------------------------------------------------
// A step of the load reads its module (none for a step after the tables), finds the tables it
// reads through `tables`, puts the ones it makes, and gives the ways to obtain items it finds to
// `ways` (the shared table, or one that keeps them for it when steps run side by side).
struct kqTableLoad {
    kqDataConfig& config;
    kqTableStore& tables;
    const char* module;
    kqGetWayItemTable& ways;
    const kqTranslationTable& translations;
    unsigned threads;  // the big tables read their rows in parts on them

    // The module read into a new table of type T, held by the tables; the ways of reading:
    template <class T>
    T& typed() {  // T::load(module)
        auto table = std::make_unique<T>();
        table->load(module);
        return tables.put(std::move(table));
    }
    template <class T>
    T& translated() {  // T::load(module, translations): translates its texts while it loads
        auto table = std::make_unique<T>();
        table->load(module, translations);
        return tables.put(std::move(table));
    }
    // One of the big tables, read with its texts as written, to be translated by a step after
    // the tables: read while the translations are, it need not wait for them.
    template <class T>
    T& untranslated() {
        auto table = std::make_unique<T>();
        table->read(module, threads);
        return tables.put(std::move(table));
    }
    template <class T>
    T& json() {  // a kqJsonTable
        return tables.put(std::make_unique<T>(T{loadStructuredModule(module)}));
    }
    template <class T>
    T& records() {  // a kqRecordsTable
        return tables.put(std::make_unique<T>(T{LoadCsvData(module)}));
    }
    template <class T>
    T& rows() {  // a kqRowsTable
        return tables.put(std::make_unique<T>(T{loadRowModule(module)}));
    }
};

// ---- Typed access -----------------------------------------------------------------------
// The tables of the game's data configuration (g_DataConfig).
namespace kqTables {
// g_DataConfig's tables; an empty store while it is not made.
const kqTableStore& current();

template <class T>
const T* find() {
    return current().find<T>();
}
template <class T>
const T& get() {
    return current().get<T>();
}
// The JSON of a table kept as loaded, or nullptr.
template <class T>
const nlohmann::ordered_json* json() {
    return current().json<T>();
}
// The records of a table kept as loaded; none when it is not loaded.
template <class T>
const kqCsvRecords& records() {
    return current().records<T>();
}
// The rows of a row module kept as loaded; nullptr when it is not loaded.
template <class T>
const kqRowModulePtr& rows() {
    return current().rows<T>();
}
}  // namespace kqTables
