/*
 * Looks up the texts of a poker table by its game id in one constant array, and lists the ids in
 * display order. The lookups share a single range check, so an unknown id gives an empty string.
 * The array follows the id numbers while the list has its own order, so a new table needs an entry
 * in both.
 */
#include "account/Games.h"

namespace {

struct GameEntry {
    const char* name;
    const char* topButton;
    const char* title;
};

// Indexed by game id - 1.
constexpr GameEntry kGames[] = {
    {"JACKS OR BETTER", "top_btn_jacksorbetter", "play_title_text_jacksorbetter"},
    {"BONUS POKER", "top_btn_bonuspoker", "play_title_text_bonuspoker"},
    {"DOUBLE BONUS", "top_btn_doublebonuspoker", "play_title_text_doublebonuspoker"},
    {"DEUCES WILD", "top_btn_deuceswildpoker", "play_title_text_deuceswildpoker"},
    {"JOKER WILD", "top_btn_jokerwildpoker", "play_title_text_jokerwildpoker"},
    {"4-LINE JACKS OR BETTER", "top_btn_fourlinejacksorbetter", "play_title_text_fourlinejacksorbetter"},
    {"4-LINE DEUCES WILD", "top_btn_fourlinedeuceswildpoker", "play_title_text_fourlinedeuceswildpoker"},
    {"10-LINE JACKS OR BETTER", "top_btn_tenlinejacksorbetter", "play_title_text_tenlinejacksorbetter"},
    {"10-LINE DEUCES WILD", "top_btn_tenlinedeuceswildpoker", "play_title_text_tenlinedeuceswildpoker"},
};
constexpr int kGameCount = int(sizeof(kGames) / sizeof(kGames[0]));

// Id 6 reads kGames[5], the 4-line Jacks or Better row. Ids such as 0 or 10 give null, which the
// getters turn into "".
const GameEntry* find(int gameId) { return gameId >= 1 && gameId <= kGameCount ? &kGames[gameId - 1] : nullptr; }

}  // namespace

namespace Games {

// Groups the Jacks or Better variants near the front, so a position in this list is not a game id.
std::vector<int> getGames() {
    return {JACKS_OR_BETTER, BONUS_POKER, FOUR_LINE_JACKS_OR_BETTER, TEN_LINE_JACKS_OR_BETTER, DOUBLE_BONUS_POKER,
            DEUCES_WILD,     JOKER_WILD,  FOUR_LINE_DEUCES_WILD,     TEN_LINE_DEUCES_WILD};
}

std::string getGameName(int gameId) {
    const GameEntry* game = find(gameId);
    return game ? game->name : "";
}

std::string getGameTopButtonFileName(int gameId) {
    const GameEntry* game = find(gameId);
    return game ? game->topButton : "";
}

std::string getTitleFileName(int gameId) {
    const GameEntry* game = find(gameId);
    return game ? game->title : "";
}

std::string getGameNameForSns(int) { return ""; }

}  // namespace Games
