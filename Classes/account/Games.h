// Games: the fixed catalogue of the nine poker tables. A table is known everywhere by its game id
// (1 to 9); this names its pictures and gives the order in which the lobby and every loop over
// all tables visit them.
#pragma once

#include <string>
#include <vector>

namespace Games {

// Game ids.
enum : int {
    JACKS_OR_BETTER = 1,
    BONUS_POKER = 2,
    DOUBLE_BONUS_POKER = 3,
    DEUCES_WILD = 4,
    JOKER_WILD = 5,
    FOUR_LINE_JACKS_OR_BETTER = 6,
    FOUR_LINE_DEUCES_WILD = 7,
    TEN_LINE_JACKS_OR_BETTER = 8,
    TEN_LINE_DEUCES_WILD = 9,
};

// The nine ids in catalogue order (1, 2, 6, 8, 3, 4, 5, 7, 9); a fresh list on every call.
std::vector<int> getGames();

// The table's name, its lobby button frame and its play-screen title frame; "" for an id that
// is not in the catalogue.
std::string getGameName(int gameId);
std::string getGameTopButtonFileName(int gameId);
std::string getTitleFileName(int gameId);

// The name used in social posts: none is set, always "".
std::string getGameNameForSns(int gameId);

}  // namespace Games
