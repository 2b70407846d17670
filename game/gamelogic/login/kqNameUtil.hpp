#pragma once
// Random role names and the sensitive-word check (g_NameUtil): role creation and the rename
// window draw names from the name table and refuse names that hold a listed word. Start-up
// makes it (create, then init) and exit frees it. Both lists load on the first use of each,
// once for the run.
#include <string>
#include <string_view>

class kqRandomNameTable;
class kqSensitiveWordTable;

class kqNameUtil {
public:
    static kqNameUtil* create() { return new kqNameUtil(); }
    virtual ~kqNameUtil() = default;
    // Neither list is loaded yet. The names come from the client's own random generator,
    // which seeds itself from the clock on first use (a test seeds it).
    virtual void init();
    virtual void free() {}

    // A family name of the name table's first column followed directly, without a blank, by a
    // given name of its second column, each drawn uniformly; "" when the table is empty.
    std::string randomName();
    // False when the text holds a listed word anywhere inside it.
    bool isValidText(std::string_view text);

    // Loaded on first use; nullptr until then.
    const kqRandomNameTable* randomNameTable() const { return m_randomNameTable; }
    const kqSensitiveWordTable* sensitiveWordList() const { return m_sensitiveWordList; }

private:
    const kqRandomNameTable* m_randomNameTable = nullptr;
    const kqSensitiveWordTable* m_sensitiveWordList = nullptr;
};

inline kqNameUtil* g_NameUtil = nullptr;
