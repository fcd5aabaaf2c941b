// What the game server keeps: users, their data slots, the shared progressive jackpots, purchase
// reports and the world ranking, over either database backend. Every operation is one session;
// jackpot contributions and claims are single atomic statements, so concurrent contributions all
// count and of concurrent claims exactly one takes the pot.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Database.h"
#include "JackpotContributions.h"

namespace vpserver {

enum class StoreStatus { Ok, NotFound, Failed };

struct SlotValue {
    StoreStatus status = StoreStatus::Failed;
    std::string data;
};

struct JackpotValue {
    StoreStatus status = StoreStatus::Failed;
    int64_t value = 0;
};

struct RankingPlace {
    StoreStatus status = StoreStatus::Failed;
    int64_t place = -1;
    double score = 0;
    int64_t count = 0;
};

struct UserProfile {
    StoreStatus status = StoreStatus::Failed;
    std::string nickname;
    std::string country;
    int64_t createdAt = 0;
};

struct PurchaseReport {
    int64_t userId = 0;
    std::string productId;
    int result = 0;
    std::string receipt;
    std::string os;
    std::string appVersion;
    std::string memo;
};

class GameStore {
public:
    explicit GameStore(Database& db);

    // Brings the schema up to date and creates the jackpot rows of games (at 0) that are missing.
    bool prepare(const std::vector<int>& jackpotGames);

    // A new user with a fresh random id of exactly 8 digits; nullopt on failure.
    std::optional<int64_t> registerUser(const std::string& nickname, const std::string& country, int64_t now);
    StoreStatus userExists(int64_t userId);

    StoreStatus storeSlot(int64_t userId, int gameKey, const std::string& data, const std::string& appVersion,
                          int64_t now);
    // NotFound when the user has nothing in that slot.
    SlotValue loadSlot(int64_t userId, int gameKey);

    // NotFound when the game has no jackpot row.
    JackpotValue jackpot(int gameKey);
    // Adds amount (>= 0) and answers the new pot; Failed when it would overflow. Concurrent
    // contributions share one transaction (JackpotContributions).
    JackpotValue contribute(int gameKey, int64_t amount, int64_t now);
    // Empties the pot and answers what it held (0 for a claim that lost the race).
    JackpotValue claim(int gameKey, int64_t now);

    StoreStatus recordPurchase(const PurchaseReport& report, int64_t now);

    // Sets the user's score on a board (keepBest: only when higher) and answers the 1-based place
    // among the board's scores (ties share the better place), the stored score and the board size.
    RankingPlace registerScore(int board, int64_t userId, double score, bool keepBest, int64_t now);

    UserProfile profile(int64_t userId);

    // True when a trivial query succeeds (the health check).
    bool healthy();

private:
    int64_t randomUserId();
    std::string randomToken();

    Database& db_;
    JackpotContributions contributions_;
    std::mutex randomMutex_;
    std::mt19937_64 random_;
};

}  // namespace vpserver
