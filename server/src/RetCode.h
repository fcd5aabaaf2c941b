// The "ret" codes of the server's answers. Frozen: clients and operators' dashboards rely on them.
#pragma once

namespace vpserver {

enum class RetCode : int {
    Ok = 0,
    // 1 and 2 are left out on purpose: the game reads "ret" 2 of the time and balance requests as
    // success, so no failure may ever use it.
    BadRequest = 10,    // a parameter is missing or malformed
    AccessDenied = 20,  // "appli_id", "access_key" or the ranking key is wrong or missing
    UnknownUser = 30,   // the user id was never handed out
    UnknownGame = 31,   // "game_key" names no data slot or no jackpot table
    NotFound = 40,      // no such path
    TooLarge = 41,      // the request body is over the limit
    StorageError = 50,  // the database failed; nothing was changed
};

inline int retValue(RetCode code) { return static_cast<int>(code); }

}  // namespace vpserver
