// PokerAccount: the player's account as a table sees it.
#include "table/PokerAccount.h"

#include "account/GameUser.h"

namespace {

// Lets a table play against the real player's account by passing its calls on to the GameUser
// singleton. It holds no balance or pot of its own: the singleton is fetched on each call, and
// callbacks are moved through, so GameUser decides when a result is reported.
// PokerAccount::player() hands out the one shared adapter.
class GameUserAccount final : public PokerAccount {
public:
    void addCoin(Done done, int64_t delta) override { user()->addCoin(std::move(done), delta); }
    void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotDone done) override {
        user()->updateProgressiveJackpot(gameId, totalBet, lines, std::move(done));
    }
    int64_t getCoin() const override { return user()->getCoin(); }
    void getProgressiveJackpot(int gameId, PotDone done) override {
        user()->getProgressiveJackpot(gameId, std::move(done));
    }
    void useProgressiveJackpot(int gameId, PotDone done) override {
        user()->useProgressiveJackpot(gameId, std::move(done));
    }
    void checkCoinRecovery() override { user()->checkCoinRecovery(); }
    void uploadCoin() override { user()->uploadCoin(nullptr); }
    void resetCoin() override { user()->resetCoin(); }
    // Fills a plain value, so a caller that keeps the result holds a snapshot and has to call
    // again to see later changes.
    Parameters getParameters() const override {
        const GameUser* u = user();
        Parameters p;
        p.congratsCoin = u->getCongratsCoin();
        p.congratsCoinCollect = u->getCongratsCoinCollect();
        p.promptMovieCoin = u->getPromptMovieCoin();
        p.promptMovieSec = u->getPromptMovieSec();
        p.rankingRegistSec = u->getRankingRegistSec();
        p.rankingMinCoin = u->getRankingMinCoin();
        p.jackpotUpdateSec = u->getJackpotUpdateSec();
        p.rakutenGetChip = u->getRakutenGetChip();
        return p;
    }

private:
    static GameUser* user() { return GameUser::getInstance(); }
};

}  // namespace

PokerAccount* PokerAccount::player() {
    // Built on the first call and shared by later ones, so callers may keep the pointer but must
    // not delete it.
    static GameUserAccount account;  // stateless: the account itself is GameUser's singleton
    return &account;
}
