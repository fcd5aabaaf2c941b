// Test harness: a real GameServer on an ephemeral loopback port over a fresh database of the
// backend under test, and a client that sends form posts the way the game builds them (names
// as they are, values percent-encoded with lower-case hex) and reads answers as JSON.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "AppParams.h"
#include "Database.h"
#include "GameServer.h"
#include "GameStore.h"
#include "Settings.h"

namespace vptest {

using Params = std::vector<std::pair<std::string, std::string>>;

// The game's form body: "&"-joined name=value, values encoded like its urlEncode.
std::string formBody(const Params& params);

struct Answer {
    int status = 0;
    std::string body;
    nlohmann::json json;  // discarded when the body is not JSON
    // "ret" as the game reads it: -1 when absent.
    int ret() const;
};

// A fresh database for one test: SQLite in a temporary file, or a new PostgreSQL database in
// the cluster named by VP_TEST_PG_CONNINFO. Removed again by the destructor.
class TestDatabase {
public:
    // backend: "sqlite" or "postgres". Check available() before use.
    explicit TestDatabase(const std::string& backend);
    ~TestDatabase();
    bool available() const { return !connection_.empty(); }
    const std::string& connection() const { return connection_; }
    const std::string& skipReason() const { return skipReason_; }

private:
    std::string backend_;
    std::string connection_;
    std::string file_;
    std::string pgName_;
    std::string skipReason_;
};

// The development keys the tests send.
struct Keys {
    std::string appliId = "1042";
    std::string accessKey = "Dv7kQ2mX9pL4sR8t";
    std::string rankingKey = "3f9a1c7e5b2d8064";
};

class ServerHarness {
public:
    // Starts the server; started() tells whether it came up.
    ServerHarness(const std::string& connection, vpserver::Settings settings, const std::string& appParamsPath = "");
    ~ServerHarness();

    bool started() const { return started_; }
    vpserver::Database& database() { return *db_; }
    vpserver::GameStore& store() { return *store_; }
    vpserver::GameServer& server() { return *server_; }
    int port() const { return server_->port(); }
    // Stops the server and waits for serve() to return (also done by the destructor).
    void stop();

    // POSTs a form body to path on a client of its own and reads the answer.
    Answer post(const std::string& path, const Params& params) const;
    // POSTs a raw body (for malformed input).
    Answer postRaw(const std::string& path, const std::string& body) const;

    // Sends request bytes as they stand on a connection of its own and reads one answer (for
    // requests the HTTP client cannot make: no length, chunked bodies).
    Answer exchangeRaw(const std::string& request) const;

    // Registers a user as the profile screen does and answers the new id ("" on failure).
    std::string registerUser(const std::string& nickname = "Taro");

    static vpserver::Settings testSettings();

private:
    std::unique_ptr<vpserver::Database> db_;
    std::unique_ptr<vpserver::GameStore> store_;
    std::unique_ptr<vpserver::AppParams> params_;
    std::unique_ptr<vpserver::GameServer> server_;
    std::thread thread_;
    bool started_ = false;
    bool stopped_ = false;
};

// Base of the tests that run on both backends: the parameter is the backend name.
class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts a server on this test's database with the given settings.
    ServerHarness& start(vpserver::Settings settings = ServerHarness::testSettings(),
                         const std::string& appParamsPath = "");

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ServerHarness> server_;
};

// Instantiates a BackendTest suite as Sqlite/... and Postgres/...
#define VP_BACKEND_SUITE(Suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(Sqlite, Suite, ::testing::Values(std::string("sqlite"))); \
    INSTANTIATE_TEST_SUITE_P(Postgres, Suite, ::testing::Values(std::string("postgres")))

// Paths as the game names them.
namespace Path {
inline const char* const kRegister = "/rest/wapi/ranking/@regist_user/";
inline const char* const kServerTime = "/wapi_gamedata/getServerTime/";
inline const char* const kStore = "/wapi_gamedata/storeGameUserData/";
inline const char* const kLoad = "/wapi_gamedata/getGameUserData/";
inline const char* const kGetJackpot = "/wapi_gamedata/getPJackpot/";
inline const char* const kUpdateJackpot = "/wapi_gamedata/updatePJackpot/";
inline const char* const kPay = "/wapi_pay/payCallback/";
inline const char* const kAppParams = "/common_contents/videopoker/app_data/videopoker.json";
}  // namespace Path

// Request bodies exactly as the game orders them, with the development keys.
namespace Requests {
Params registration(const std::string& nickname, const std::string& country = "");
Params serverTime(const std::string& userId);
Params storeSlot(const std::string& userId, int slot, const std::string& data);
Params loadSlot(const std::string& userId, int slot);
Params getJackpot(int game);
Params contribute(int game, const std::string& amount);
Params claim(int game);
Params purchase(const std::string& userId, const std::string& productId, const std::string& result,
                const std::string& receipt);
Params appParams(const std::string& userId);
Params ranking(const std::string& score, const std::string& compare = "0");
std::string rankingPath(const std::string& userId, int board = 1);
std::string profilePath(const std::string& userId);
}  // namespace Requests

// The pot value as the game reads a jackpot answer: list[0].gamePJackpot.value, 0 when missing.
long long jackpotValueOf(const Answer& a);
// The slot text as the game walks list[0].gameUserDatas.gameData; nullopt when a level is empty.
std::optional<std::string> slotDataOf(const Answer& a);

}  // namespace vptest
