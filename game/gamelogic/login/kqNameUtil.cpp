/*
 * Fetches each shared table at its first request and keeps a plain pointer that it does not own.
 */
#include "game/gamelogic/login/kqNameUtil.hpp"

#include "game/gamecore/data/kqNameTables.hpp"

void kqNameUtil::init() {
    m_randomNameTable = nullptr;
    m_sensitiveWordList = nullptr;
}

std::string kqNameUtil::randomName() {
    // The leading :: is needed, because the member of the same name hides the global function.
    if (!m_randomNameTable) m_randomNameTable = &::randomNameTable();
    return m_randomNameTable->randomName();
}

bool kqNameUtil::isValidText(std::string_view text) {
    if (!m_sensitiveWordList) m_sensitiveWordList = &::sensitiveWordTable();
    return m_sensitiveWordList->isValidText(text);
}
