// PokerAccount: the player's account as the deal engine sees it.
#include "poker/PokerAccount.h"

#include "account/GameUser.h"

namespace {

class GameUserAccount final : public PokerAccount {
public:
    void addCoin(Done done, int64_t delta) override { GameUser::getInstance()->addCoin(std::move(done), delta); }
    void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotDone done) override {
        GameUser::getInstance()->updateProgressiveJackpot(gameId, totalBet, lines, std::move(done));
    }
};

}  // namespace

PokerAccount* PokerAccount::player() {
    static GameUserAccount account;  // stateless: the account itself is GameUser's singleton
    return &account;
}
