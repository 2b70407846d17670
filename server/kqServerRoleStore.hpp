#pragma once
// What each account's role becomes while it plays a stage, kept across runs: one file per
// account and stage in the stand-in's data folder (beside the accounts),
// <folder>/roles/<stage>/<account id>.json, readable by its owner alone, written whole after
// every change (beside, then renamed over, so a crash leaves the old state or the new one).
// A fresh start forgets the stage's files first, so that every account starts from the stage.
// The data folder, roles/ and each stage's folder are made, or brought back, to the owner's alone.
#include <optional>
#include <string>

#include "server/kqServerFormat.hpp"

namespace kqserver {

class RoleStore {
public:
    // `folder` empty: nothing is kept beyond the run.
    RoleStore(std::string folder, const std::string& stage, bool fresh);

    bool keeps() const { return !m_folder.empty(); }
    // The role the account left, or nothing (none kept, or an id that is not a plain number,
    // which names no file). A kept file that cannot be read is set aside beside it, under its
    // name with the time and ".damaged" (one line on stderr names both), and gives nothing:
    // the account starts from the stage without writing over it. Throws std::runtime_error
    // when it cannot be set aside.
    std::optional<Json> load(const std::string& accountId) const;
    // Keeps the role as the accounts are kept (writePrivateFile); a write that fails (a full
    // disk, a file-size limit) is false and one line on stderr, and the old file stays.
    bool save(const std::string& accountId, const Json& state) const;

    // The account id of an enter-game request as the store and the sessions name it: its
    // number (accountNumber, kqLoginService.hpp) in decimal digits with no leading zero, or ""
    // when it is none.
    static std::string accountKey(const Json& enterGameMsg);

private:
    std::string fileOf(const std::string& accountId) const;
    std::string m_folder;  // <folder>/roles/<stage>
};

}  // namespace kqserver
