/*
 * Gives server tests a private database, a server running in the same process, and helpers that
 * build requests and take answers apart. A backend test gets a connection string from
 * TestDatabase, starts a ServerHarness on it, has a Params list turned into a form body and reads
 * the Answer. A failed exchange shows up as status 0. The server must be gone before its database
 * is removed, an order BackendTest keeps in its teardown.
 */
#include "ServerHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include <libpq-fe.h>

namespace vptest {

using nlohmann::json;

// Only values are encoded; names go in as given, so they must already be fit for a form. For
// example {"nickname", "A b"} becomes nickname=A%20b, with the space as %20 and not as a plus
// sign.
std::string formBody(const Params& params) {
    static const char* hex = "0123456789abcdef";
    std::string body;
    for (const auto& [name, value] : params) {
        if (!body.empty()) body += '&';
        body += name + "=";
        // The unsigned type matters: a byte such as 0xE3 would be negative in a signed char, which
        // isalnum must not be given and which would index hex out of range. Here it gives %e3.
        for (unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                body += static_cast<char>(c);
            } else {
                body += '%';
                body += hex[c >> 4];
                body += hex[c & 15];
            }
        }
    }
    return body;
}

int Answer::ret() const {
    if (!json.is_object() || !json.contains("ret") || !json["ret"].is_number_integer()) return -1;
    return json["ret"].get<int>();
}

// The pot is read as a decimal string, so a value of another JSON type makes get throw. A result
// of 0 can mean either an empty pot or a missing level.
long long jackpotValueOf(const Answer& a) {
    const json& j = a.json;
    if (!j.is_object() || !j.contains("list") || !j["list"].is_array() || j["list"].empty()) return 0;
    const json& first = j["list"][0];
    if (!first.contains("gamePJackpot") || !first["gamePJackpot"].contains("value")) return 0;
    return std::strtoll(first["gamePJackpot"]["value"].get<std::string>().c_str(), nullptr, 10);
}

// An empty string in gameData still comes back as a value, so a test can tell a slot with no text
// from one that is not there.
std::optional<std::string> slotDataOf(const Answer& a) {
    const json& j = a.json;
    if (!j.is_object() || !j.contains("list") || !j["list"].is_array() || j["list"].empty()) {
        return std::nullopt;
    }
    const json& first = j["list"][0];
    if (!first.is_object() || first.empty() || !first.contains("gameUserDatas")) return std::nullopt;
    const json& data = first["gameUserDatas"];
    if (!data.is_object() || data.empty() || !data.contains("gameData")) return std::nullopt;
    return data["gameData"].get<std::string>();
}

namespace {

std::atomic<int> gDatabaseCounter{0};

// Opens a connection for this one statement. Only PGRES_COMMAND_OK counts as success, so a query
// that returns rows would be reported as failed.
bool pgCommand(const std::string& conninfo, const std::string& sql) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* res = PQexec(conn, sql.c_str());
        ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) std::fprintf(stderr, "postgresql: %s", PQresultErrorMessage(res));
        PQclear(res);
    }
    PQfinish(conn);
    return ok;
}

}  // namespace

TestDatabase::TestDatabase(const std::string& backend) : backend_(backend) {
    int n = ++gDatabaseCounter;
    if (backend == "sqlite") {
        const char* tmp = std::getenv("TMPDIR");
        // The process id keeps parallel test processes apart and the counter keeps databases
        // within one process apart, for example /tmp/vp-server-test-4242-1.db for the first one in
        // process 4242.
        file_ = std::string(tmp ? tmp : "/tmp") + "/vp-server-test-" + std::to_string(getpid()) + "-" +
                std::to_string(n) + ".db";
        connection_ = "sqlite:" + file_;
        return;
    }
    const char* conninfo = std::getenv("VP_TEST_PG_CONNINFO");
    if (!conninfo || !*conninfo) {
        skipReason_ =
            "PostgreSQL not available: VP_TEST_PG_CONNINFO is not set (run the tests "
            "through tests/server/with-postgres.sh)";
        return;
    }
    pgName_ = "vpt_" + std::to_string(getpid()) + "_" + std::to_string(n);
    if (!pgCommand(conninfo, "CREATE DATABASE " + pgName_)) {
        skipReason_ = "PostgreSQL: cannot create a test database";
        // The destructor drops whatever pgName_ names, so a database that was not created must not
        // stay named here.
        pgName_.clear();
        return;
    }
    // In a keyword string the last setting of a keyword wins.
    connection_ = std::string("pg:") + conninfo + " dbname=" + pgName_;
}

TestDatabase::~TestDatabase() {
    if (!file_.empty()) {
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((file_ + suffix).c_str());
    }
    if (!pgName_.empty()) {
        // Connects with the plain conninfo, as PostgreSQL refuses to drop the database a session
        // is connected to. FORCE ends sessions still open on it, which would otherwise block the
        // drop.
        pgCommand(std::getenv("VP_TEST_PG_CONNINFO"), "DROP DATABASE IF EXISTS " + pgName_ + " WITH (FORCE)");
    }
}

vpserver::Settings ServerHarness::testSettings() {
    vpserver::Settings s;
    Keys k;
    s.port = 0;
    s.threads = 64;
    s.dbPoolSize = 8;
    s.appliId = k.appliId;
    s.accessKey = k.accessKey;
    s.rankingAccessKey = k.rankingKey;
    s.requestLog = false;
    return s;
}

// Each step builds on earlier ones, and a failed step returns early with started_ still false.
// Objects of later steps are then null, so check started() before using the accessors or sending
// requests.
ServerHarness::ServerHarness(const std::string& connection, vpserver::Settings settings,
                             const std::string& appParamsPath) {
    db_ = vpserver::Database::open(connection, settings.dbPoolSize);
    if (!db_) return;
    store_ = std::make_unique<vpserver::GameStore>(*db_);
    if (!store_->prepare(settings.jackpotGames)) return;
    params_ = std::make_unique<vpserver::AppParams>(appParamsPath, std::chrono::seconds(0));
    server_ = std::make_unique<vpserver::GameServer>(settings, *store_, *params_);
    if (!server_->bind()) return;
    // As the program does: the document's links name the port the server listens on.
    params_->setOrigin("http://127.0.0.1:" + std::to_string(server_->port()));
    if (!params_->load()) return;
    // serve() blocks until stop(), so it gets its own thread, started only once the store, the
    // parameters and the port are ready.
    thread_ = std::thread([this] { server_->serve(); });
    started_ = true;
}

// Joining first is required: destroying a joinable std::thread ends the process. The members then
// go in reverse order, the server before the store and the database beneath it.
ServerHarness::~ServerHarness() { stop(); }

void ServerHarness::stop() {
    if (!started_ || stopped_) return;
    stopped_ = true;
    server_->stop();
    thread_.join();
}

Answer ServerHarness::postRaw(const std::string& path, const std::string& body) const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(10, 0);
    client.set_read_timeout(20, 0);
    Answer a;
    auto res = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!res) return a;
    a.status = res->status;
    a.body = res->body;
    a.json = json::parse(a.body, nullptr, false);
    return a;
}

Answer ServerHarness::exchangeRaw(const std::string& request) const {
    Answer a;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return a;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string in;
    size_t headEnd = std::string::npos, total = std::string::npos;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could kill the test process. A partial send counts as failure.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        // Read the head, then as much body as its Content-Length names.
        const std::regex length("\r\nContent-Length: *([0-9]+)", std::regex::icase);
        char buf[4096];
        while (total == std::string::npos || in.size() < total) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = in.find("\r\n\r\n")) != std::string::npos) {
                std::smatch m;
                std::string head = in.substr(0, headEnd);
                // With the blank line found at offset 40 and a Content-Length of 12, total is 40 +
                // 4 + 12 = 56. Without that header, reading ends with the head.
                total = headEnd + 4 + (std::regex_search(head, m, length) ? std::stoul(m[1]) : 0);
            }
        }
    }
    ::close(fd);
    if (headEnd == std::string::npos || in.compare(0, 9, "HTTP/1.1 ") != 0) return a;
    a.status = static_cast<int>(std::strtol(in.c_str() + 9, nullptr, 10));
    a.body = in.substr(headEnd + 4);
    a.json = json::parse(a.body, nullptr, false);
    return a;
}

Answer ServerHarness::post(const std::string& path, const Params& params) const {
    return postRaw(path, formBody(params));
}

std::string ServerHarness::registerUser(const std::string& nickname) {
    Answer a = post(Path::kRegister, Requests::registration(nickname));
    if (a.ret() != 0 || !a.json.contains("userId")) return "";
    return a.json["userId"].get<std::string>();
}

void BackendTest::SetUp() {
    db_ = std::make_unique<TestDatabase>(GetParam());
    if (!db_->available()) GTEST_SKIP() << db_->skipReason();
}

// The server goes first because it works on the database that the TestDatabase destructor removes.
// This also runs after a skip, when server_ is null.
void BackendTest::TearDown() {
    server_.reset();
    db_.reset();
}

// A second call builds the new server before the old one is destroyed, so both briefly share the
// database, and references from the first call become invalid.
ServerHarness& BackendTest::start(vpserver::Settings settings, const std::string& appParamsPath) {
    server_ = std::make_unique<ServerHarness>(db_->connection(), settings, appParamsPath);
    EXPECT_TRUE(server_->started()) << "the server did not start on " << GetParam();
    return *server_;
}

namespace Requests {
namespace {
Keys keys;
}

// The key is spelled contry in the request, and it is left out when no country is given, not sent
// empty.
Params registration(const std::string& nickname, const std::string& country) {
    Params p = {{"app_id", keys.appliId}, {"nickname", nickname}};
    if (!country.empty()) p.push_back({"contry", country});
    return p;
}

Params serverTime(const std::string& userId) {
    return {{"appli_id", keys.appliId}, {"game_key", "2"}, {"access_key", keys.accessKey}, {"user_id", userId}};
}

Params storeSlot(const std::string& userId, int slot, const std::string& data) {
    return {{"appli_id", keys.appliId},
            {"game_key", std::to_string(slot)},
            {"access_key", keys.accessKey},
            {"user_id", userId},
            {"game_data", data},
            {"app_version", "1.0.3"}};
}

Params loadSlot(const std::string& userId, int slot) {
    return {{"appli_id", keys.appliId},
            {"game_key", std::to_string(slot)},
            {"access_key", keys.accessKey},
            {"user_id", userId}};
}

Params getJackpot(int game) {
    return {{"appli_id", keys.appliId}, {"game_key", std::to_string(game)}, {"access_key", keys.accessKey}};
}

// The amount is text, so a test can also send something that is not a number.
Params contribute(int game, const std::string& amount) {
    Params p = getJackpot(game);
    p.push_back({"add_value", amount});
    return p;
}

Params claim(int game) {
    Params p = getJackpot(game);
    p.push_back({"use", "1"});
    return p;
}

Params purchase(const std::string& userId, const std::string& productId, const std::string& result,
                const std::string& receipt) {
    return {{"appli_id", keys.appliId},
            {"os", "android13.000000"},
            {"app_version", "1.0.3"},
            {"access_key", keys.accessKey},
            {"user_id", userId},
            {"product_id", productId},
            {"result", result},
            {"receipt", receipt},
            {"memo", ""}};
}

Params appParams(const std::string& userId) {
    return {{"appli_id", keys.appliId}, {"access_key", keys.accessKey}, {"user_id", userId}};
}

Params ranking(const std::string& score, const std::string& compare) {
    return {{"reg", "1"}, {"compare", compare}, {"access_key", keys.rankingKey}, {"score", score}};
}

std::string rankingPath(const std::string& userId, int board) {
    return "/ranking/en/" + userId + "/" + std::to_string(board) + "/5/leader_board_f/";
}

std::string profilePath(const std::string& userId) { return "/ranking/en/" + userId + "/profile_edit/"; }

}  // namespace Requests
}  // namespace vptest
