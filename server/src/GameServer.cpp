/*
 * Serves the game's HTTP interface: the constructor sets up the library and its routes, bind()
 * takes the port, serve() runs the listener and stop() ends it from another thread. A form request
 * passes the pre-routing check, then handle(), which parses the body, calls one route method and
 * writes its Reply and the log line. Route methods check keys and fields first and touch the store
 * last, so a malformed request changes nothing. Requests that end without a body from a route get
 * their JSON from the error handler. Content files and the health check bypass handle() and do
 * their own logging.
 */
#include "GameServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "FormBody.h"
#include "InputRules.h"
#include "RequestLog.h"
#include "RetCode.h"
#include "ServerLog.h"
#include "ServerTime.h"

namespace vpserver {
namespace {

using json = nlohmann::ordered_json;
using Reply = GameServer::Reply;

// Data slots the game reads and writes ("game_key"): 2 server clock, 3 balance, 4 restore
// marker, 5 chip gift. Slot 1 (own items) is never exchanged.
constexpr int kSlotClock = 2;
constexpr int kSlotBalance = 3;
constexpr int kSlotRestore = 4;
constexpr int kSlotGift = 5;

constexpr size_t kMaxNickname = 16;  // the profile screen's field takes 16 characters
constexpr size_t kMaxCountry = 8;
constexpr size_t kMaxSlotText = 64;
constexpr size_t kMaxVersion = 32;
constexpr size_t kMaxProductId = 128;
// The HTTP library refuses form bodies over 8 KiB (413) before any route runs.
constexpr size_t kMaxReceipt = 8192;
constexpr double kMaxScore = 1e15;

// With the replace handler, text that is not valid UTF-8 goes out with replacement characters; the
// default handler would throw while the answer is being built.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// An answer with the members every answer carries, and any extra members after them.
Reply answer(RetCode code, json extra = json::object(), int status = 200) {
    // Read once, so that date and time belong to the same instant even at midnight.
    int64_t now = ServerTime::now();
    json j;
    j["ret"] = retValue(code);
    j["date"] = ServerTime::dateText(now);
    j["time"] = ServerTime::timeText(now);
    // An extra member named like one of the first three would overwrite it, so extras must not use
    // "ret", "date" or "time".
    for (auto& item : extra.items()) j[item.key()] = item.value();
    Reply r;
    r.status = status;
    r.ret = retValue(code);
    r.body = dumpJson(j);
    return r;
}

// Only a storage failure changes the HTTP status; other refusals go out as 200 and are told apart
// by "ret" alone.
Reply fail(RetCode code) { return answer(code, json::object(), code == RetCode::StorageError ? 500 : 200); }

// Meant for a status that is not Ok: anything except NotFound, Ok included, comes out as a storage
// error.
Reply storageReply(StoreStatus status) {
    return fail(status == StoreStatus::NotFound ? RetCode::UnknownUser : RetCode::StorageError);
}

// A missing field and an empty one look the same here; callers that must tell them apart ask has()
// or get().
std::string field(const FormBody& form, const char* name) { return form.get(name).value_or(""); }

// Works through the input once, character by character, so the "&" of an inserted entity is not
// escaped again: "a<b" becomes "a&lt;b".
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

bool isLetters(const std::string& s, size_t maxLen) {
    // Empty text is refused too, which registerUser() relies on for a country that is sent but
    // blank.
    if (s.empty() || s.size() > maxLen) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

GameServer::GameServer(Settings settings, GameStore& store, AppParams& params)
    : settings_(std::move(settings)),
      store_(store),
      params_(params),
      contents_(settings_.contents),
      http_(std::make_unique<httplib::Server>()) {
    int threads = settings_.threads;
    // threads is captured by value because the library calls this function when it starts
    // listening, long after the constructor's local is gone. The library owns the pool it gets.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_keep_alive_max_count(settings_.keepAliveMaxCount);
    http_->set_keep_alive_timeout(settings_.keepAliveTimeoutSec);
    http_->set_payload_max_length(settings_.maxBodyBytes);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    http_->set_tcp_nodelay(true);
    // The library listens with a backlog of 5, which drops connections when many clients connect
    // at once. Keep the socket it creates so bind() can listen again with the system's maximum.
    http_->set_socket_options([this](socket_t sock) {
        // Setting a callback replaces the library's own socket options, so they are applied here
        // by hand.
        httplib::default_socket_options(sock);
        listenSocket_ = sock;
    });

    addRoute("/rest/wapi/ranking/@regist_user/", &GameServer::registerUser);
    addRoute("/wapi_gamedata/getServerTime/", &GameServer::serverTime);
    addRoute("/wapi_gamedata/storeGameUserData/", &GameServer::storeUserData);
    addRoute("/wapi_gamedata/getGameUserData/", &GameServer::loadUserData);
    addRoute("/wapi_gamedata/getPJackpot/", &GameServer::getJackpot);
    addRoute("/wapi_gamedata/updatePJackpot/", &GameServer::updateJackpot);
    addRoute("/wapi_pay/payCallback/", &GameServer::purchase);
    // Patterns are regular expressions: the dot of the file name is escaped.
    addRoute(R"(/common_contents/videopoker/app_data/videopoker\.json)", &GameServer::appParams);
    addRoute(R"(/ranking/([^/]+)/([^/]+)/([^/]+)/([^/]+)/(leader_board_f|leader_board_f_key)/)", &GameServer::ranking);
    addRoute(R"(/ranking/([^/]+)/([^/]+)/profile_edit/)", &GameServer::profile);

    http_->Get("/health", [this](const httplib::Request& req, httplib::Response& res) {
        // Each call asks the store, so the status reflects the storage at this moment and not
        // merely that the process is up.
        bool ok = store_.healthy();
        res.status = ok ? 200 : 503;
        res.set_content(ok ? "{\"status\":\"ok\"}" : "{\"status\":\"storage unavailable\"}", "application/json");
        if (settings_.requestLog) {
            // The two -1 values fill the places of "ret" and the duration, which this answer does
            // not have.
            RequestRecord r{req.remote_addr, req.method, req.path, res.status, -1, -1};
            ServerLog::write(RequestLog::line(r, ServerTime::now()));
        }
    });

    // The library answers HEAD through the GET routes, without the body. The game's file download
    // posts an empty form, so a POST is answered like a GET; its body is not looked at.
    auto content = [this](const httplib::Request& req, httplib::Response& res) { serveContent(req, res); };
    // The patterns let through anything below the two folders; the real decision about a path is
    // made in ContentFiles::find().
    for (const char* pattern : {R"(/design/.*)", R"(/campaign/.*)"}) {
        http_->Get(pattern, content);
        http_->Post(pattern, content);
    }

    // Runs before the library reads a body. It reads a chunked body, or a body without a length
    // (to the end of the connection), whole and without a size limit, so such requests are refused
    // unread; the game always sends a length. Methods the server has no route for are refused
    // before their body is read too.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Zero means no objection, and the request goes on to the routes.
        int status = 0;
        if (req.method != "GET" && req.method != "HEAD" && req.method != "POST") {
            status = 404;
        } else if (req.has_header("Transfer-Encoding") || (req.method == "POST" && !req.has_header("Content-Length"))) {
            status = 411;
        }
        // Unhandled tells the library to carry on with reading the body and routing.
        if (status == 0) return httplib::Server::HandlerResponse::Unhandled;
        Reply reply = answer(status == 404 ? RetCode::NotFound : RetCode::BadRequest, json::object(), status);
        res.status = status;
        res.set_header("Connection", "close");  // what is left of the body is not a request
        res.set_content(reply.body, "application/json");
        // Logged here because a Handled request does not reach handle().
        if (settings_.requestLog) {
            RequestRecord r{req.remote_addr, req.method, req.path, status, reply.ret, -1};
            ServerLog::write(RequestLog::line(r, ServerTime::now()));
        }
        return httplib::Server::HandlerResponse::Handled;
    });

    // Unknown paths, wrong methods, broken requests and oversized bodies never reach a route:
    // answer them in the same JSON shape so the client's reader still finds a non-zero "ret".
    httplib::Server::HandlerWithResponse onError = [this](const httplib::Request& req, httplib::Response& res) {
        // A body is already present when a route answered 500 by itself or the pre-routing handler
        // refused the request. Both have written their JSON and their log line, so replacing the
        // body would lose the "ret" and log twice.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        // The exact codes are tested before the range; whatever is left below 500, such as 400,
        // becomes BadRequest.
        RetCode code = res.status == 404   ? RetCode::NotFound
                       : res.status == 413 ? RetCode::TooLarge
                       : res.status >= 500 ? RetCode::StorageError
                                           : RetCode::BadRequest;
        Reply reply = answer(code, json::object(), res.status);
        res.set_content(reply.body, "application/json");
        if (settings_.requestLog) {
            RequestRecord r{req.remote_addr, req.method, req.path, res.status, reply.ret, -1};
            ServerLog::write(RequestLog::line(r, ServerTime::now()));
        }
        return httplib::Server::HandlerResponse::Handled;
    };
    http_->set_error_handler(onError);
}

// Defined in this file because destroying the unique_ptr needs the complete httplib::Server type,
// which httplib.h supplies here.
GameServer::~GameServer() = default;

void GameServer::addRoute(const std::string& pattern, Route route) {
    // Only POST is registered, so a GET on one of these paths finds no route and ends in the error
    // handler. The member pointer is captured by value since the lambda outlives this call.
    http_->Post(pattern,
                [this, route](const httplib::Request& req, httplib::Response& res) { handle(route, req, res); });
}

void GameServer::handle(Route route, const httplib::Request& req, httplib::Response& res) {
    auto start = std::chrono::steady_clock::now();
    Reply reply;
    std::optional<FormBody> form = FormBody::parse(req.body);
    // A body that does not parse stops here; route methods can count on a complete form.
    if (!form) {
        reply = fail(RetCode::BadRequest);
    } else {
        reply = (this->*route)(*form, req);
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
    if (settings_.requestLog) {
        // Covers parsing, the route with its store calls and the copying of the answer, but not
        // the sending, which the library does after this returns.
        auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        RequestRecord r{req.remote_addr, req.method, req.path, reply.status, reply.ret, static_cast<int64_t>(micros)};
        ServerLog::write(RequestLog::line(r, ServerTime::now()));
    }
}

void GameServer::serveContent(const httplib::Request& req, httplib::Response& res) {
    std::optional<ContentFiles::File> file = contents_.find(req.path);
    if (!file) {
        res.status = 404;  // the error handler writes the JSON answer and the log line
        return;
    }
    res.status = 200;
    // Copies the bytes into the response, so the File may go out of scope.
    res.set_content(file->body, file->contentType.c_str());
    if (settings_.requestLog) {
        RequestRecord r{req.remote_addr, req.method, req.path, res.status, -1, -1};
        ServerLog::write(RequestLog::line(r, ServerTime::now()));
    }
}

bool GameServer::keysMatch(const FormBody& form) const {
    // Both fields must match. Registration compares the application number alone, and ranking()
    // has a key of its own, so neither goes through here.
    return InputRules::sameKey(field(form, "appli_id"), settings_.appliId) &&
           InputRules::sameKey(field(form, "access_key"), settings_.accessKey);
}

bool GameServer::knownUser(const FormBody& form, int64_t* userId, Reply* error) {
    // On true *userId is set and *error untouched; on false it is the other way round and the
    // caller returns *error as it is. The text is checked before the store is asked.
    std::optional<int64_t> id = InputRules::userId(field(form, "user_id"));
    if (!id) {
        *error = fail(RetCode::BadRequest);
        return false;
    }
    StoreStatus status = store_.userExists(*id);
    if (status != StoreStatus::Ok) {
        *error = storageReply(status);
        return false;
    }
    *userId = *id;
    return true;
}

bool GameServer::jackpotGame(const FormBody& form, int* game, Reply* error) const {
    // Two refusals in order: with jackpotGames {1, 3}, "12" is outside 1..9 and a bad request, "2"
    // is a well-formed number but an unknown game, and "3" passes.
    std::optional<int64_t> g = InputRules::integer(field(form, "game_key"), 1, 9);
    if (!g) {
        *error = fail(RetCode::BadRequest);
        return false;
    }
    const auto& games = settings_.jackpotGames;
    if (std::find(games.begin(), games.end(), static_cast<int>(*g)) == games.end()) {
        *error = fail(RetCode::UnknownGame);
        return false;
    }
    *game = static_cast<int>(*g);
    return true;
}

// "app_id" carries the application number; registration sends no access key.
Reply GameServer::registerUser(const FormBody& form, const httplib::Request&) {
    if (!InputRules::sameKey(field(form, "app_id"), settings_.appliId)) {
        return fail(RetCode::AccessDenied);
    }
    std::string nickname = field(form, "nickname");
    if (nickname.empty() || !InputRules::text(nickname, kMaxNickname)) {
        return fail(RetCode::BadRequest);
    }
    std::string country = field(form, "contry");  // the game spells it so
    // An absent country is accepted and stored as empty text, but one that is sent must hold 1 to
    // 8 ASCII letters.
    if (form.has("contry") && !isLetters(country, kMaxCountry)) return fail(RetCode::BadRequest);
    std::optional<int64_t> id = store_.registerUser(nickname, country, ServerTime::now());
    if (!id) return fail(RetCode::StorageError);
    // The new id travels as text, as the other ids in these answers do.
    return answer(RetCode::Ok, {{"userId", std::to_string(*id)}});
}

Reply GameServer::serverTime(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    // Compared as text, so only the exact "2" passes, not "02".
    if (field(form, "game_key") != std::to_string(kSlotClock)) return fail(RetCode::BadRequest);
    int64_t userId = 0;
    Reply error;
    if (!knownUser(form, &userId, &error)) return error;
    // No extra members are needed: the clock is the date and time that answer() adds to every
    // reply.
    return answer(RetCode::Ok);
}

Reply GameServer::storeUserData(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    // The wider range separates two errors: "100" or a non-number is a bad request, while "7" or
    // the unexchanged slot 1 is an unknown game on the line below.
    std::optional<int64_t> slot = InputRules::integer(field(form, "game_key"), 0, 99);
    if (!slot) return fail(RetCode::BadRequest);
    if (*slot < kSlotClock || *slot > kSlotGift) return fail(RetCode::UnknownGame);
    // Kept as an optional because absent data is refused outright, whereas empty data is left to
    // the rule of its slot.
    std::optional<std::string> data = form.get("game_data");
    std::string version = field(form, "app_version");
    if (!data || !InputRules::ascii(version, kMaxVersion)) return fail(RetCode::BadRequest);
    bool valid = false;
    // The range check above leaves just the four slots 2 to 5, and each has a case. A new slot
    // needs one too, or valid stays false and its data is refused.
    switch (*slot) {
        // The whole signed 64-bit range passes, negative balances included. The number is only
        // checked; the store receives the text as it was sent.
        case kSlotBalance: valid = InputRules::integer(*data, INT64_MIN, INT64_MAX).has_value(); break;
        case kSlotGift:
            // The game only ever empties its gift; gifts are left by the operator (vp-server gift).
            valid = *data == "0";
            break;
        case kSlotClock:
        case kSlotRestore: valid = InputRules::ascii(*data, kMaxSlotText); break;
    }
    // Decided before the user lookup, so malformed data costs no access to the store.
    if (!valid) return fail(RetCode::BadRequest);
    int64_t userId = 0;
    Reply error;
    if (!knownUser(form, &userId, &error)) return error;
    StoreStatus status = store_.storeSlot(userId, static_cast<int>(*slot), *data, version, ServerTime::now());
    if (status != StoreStatus::Ok) return fail(RetCode::StorageError);
    return answer(RetCode::Ok);
}

Reply GameServer::loadUserData(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    std::optional<int64_t> slot = InputRules::integer(field(form, "game_key"), 0, 99);
    if (!slot) return fail(RetCode::BadRequest);
    if (*slot < kSlotClock || *slot > kSlotGift) return fail(RetCode::UnknownGame);
    int64_t userId = 0;
    Reply error;
    if (!knownUser(form, &userId, &error)) return error;
    SlotValue value = store_.loadSlot(userId, static_cast<int>(*slot));
    // Only Failed is an error. A slot with nothing to return leaves the list empty and the answer
    // still says Ok.
    if (value.status == StoreStatus::Failed) return fail(RetCode::StorageError);
    json list = json::array();
    if (value.status == StoreStatus::Ok) {
        // Builds one entry of the form
        // {"gameUserDatas":{"user_id":"12","game_key":"3","gameData":"500"}}, with every value as
        // text. The nested braces matter: each level of name and value pairs becomes an object.
        list.push_back(
            {{"gameUserDatas",
              {{"user_id", std::to_string(userId)}, {"game_key", std::to_string(*slot)}, {"gameData", value.data}}}});
    }
    return answer(RetCode::Ok, {{"list", list}});
}

namespace {

// Game 3 with 500 gives [{"gamePJackpot":{"game_key":"3","value":"500"}}]: an array of one object,
// with both numbers as text. Reading and updating share it so that their answers have the same
// shape.
json jackpotList(int game, int64_t value) {
    return json::array({{{"gamePJackpot", {{"game_key", std::to_string(game)}, {"value", std::to_string(value)}}}}});
}

}  // namespace

Reply GameServer::getJackpot(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    int game = 0;
    Reply error;
    // The pot belongs to the game, not to a player, so no user id is asked for here or in
    // updateJackpot().
    if (!jackpotGame(form, &game, &error)) return error;
    JackpotValue pot = store_.jackpot(game);
    if (pot.status != StoreStatus::Ok) return fail(RetCode::StorageError);
    return answer(RetCode::Ok, {{"list", jackpotList(game, pot.value)}});
}

Reply GameServer::updateJackpot(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    int game = 0;
    Reply error;
    if (!jackpotGame(form, &game, &error)) return error;
    bool adds = form.has("add_value"), uses = form.has("use");
    // Equal flags mean that both fields or neither were sent.
    if (adds == uses) return fail(RetCode::BadRequest);  // exactly one of the two
    JackpotValue pot;
    if (adds) {
        // Zero is accepted and goes through contribute() like any other amount; the upper limit
        // comes from the settings.
        std::optional<int64_t> amount = InputRules::integer(field(form, "add_value"), 0, settings_.maxContribution);
        if (!amount) return fail(RetCode::BadRequest);
        pot = store_.contribute(game, *amount, ServerTime::now());
    } else {
        if (field(form, "use") != "1") return fail(RetCode::BadRequest);
        // The value claim() returns goes into the answer the same way as after a contribution.
        pot = store_.claim(game, ServerTime::now());
    }
    if (pot.status != StoreStatus::Ok) return fail(RetCode::StorageError);
    return answer(RetCode::Ok, {{"list", jackpotList(game, pot.value)}});
}

Reply GameServer::purchase(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    // Filled with the raw fields first; nothing is stored until the checks below and the user
    // lookup have passed.
    PurchaseReport report;
    report.productId = field(form, "product_id");
    report.receipt = field(form, "receipt");
    report.os = field(form, "os");
    report.appVersion = field(form, "app_version");
    report.memo = field(form, "memo");
    std::optional<int64_t> result = InputRules::integer(field(form, "result"), 0, 1);
    // One failing field refuses the whole report. The product id is the only text tested for being
    // empty here, and os may be twice as long as a version, 64 characters.
    if (!result || report.productId.empty() || !InputRules::ascii(report.productId, kMaxProductId) ||
        !InputRules::ascii(report.receipt, kMaxReceipt, true) || !InputRules::ascii(report.os, kMaxVersion * 2) ||
        !InputRules::ascii(report.appVersion, kMaxVersion) || !InputRules::ascii(report.memo, kMaxVersion)) {
        return fail(RetCode::BadRequest);
    }
    report.result = static_cast<int>(*result);
    Reply error;
    // Writes the id straight into the report, so the record cannot name a user other than the one
    // checked.
    if (!knownUser(form, &report.userId, &error)) return error;
    if (store_.recordPurchase(report, ServerTime::now()) != StoreStatus::Ok) {
        return fail(RetCode::StorageError);
    }
    return answer(RetCode::Ok);
}

Reply GameServer::appParams(const FormBody& form, const httplib::Request&) {
    if (!keysMatch(form)) return fail(RetCode::AccessDenied);
    // Before registration (and during a restore) the game sends an empty user id.
    if (!field(form, "user_id").empty()) {
        // The id is only checked, not used: the document is the same for every player.
        int64_t userId = 0;
        Reply error;
        if (!knownUser(form, &userId, &error)) return error;
    }
    int64_t now = ServerTime::now();
    Reply r;
    // This body bypasses answer() because AppParams adds "ret", the date and the time itself.
    // Status and content type stay at the defaults of Reply.
    r.body = params_.answer(ServerTime::dateText(now), ServerTime::timeText(now));
    return r;
}

// Path: /ranking/{ja|en}/{user id}/{board}/{rows}/leader_board_f[_key]/
Reply GameServer::ranking(const FormBody& form, const httplib::Request& req) {
    if (!InputRules::sameKey(field(form, "access_key"), settings_.rankingAccessKey)) {
        return fail(RetCode::AccessDenied);
    }
    // matches[0] is the whole path, so the groups count from 1. The pattern accepts any text
    // between slashes, which is why language, id, board and row count are all checked here.
    const std::string lang = req.matches[1];
    std::optional<int64_t> userId = InputRules::userId(req.matches[2]);
    std::optional<int64_t> board = InputRules::integer(req.matches[3], 1, 1000000);
    std::optional<int64_t> rows = InputRules::integer(req.matches[4], 1, 100);
    std::optional<double> score = InputRules::number(field(form, "score"), kMaxScore);
    std::string compare = field(form, "compare");
    bool optionalIntsOk = true;
    // Each of these may be missing, but one that is sent must be a 32-bit integer.
    for (const char* name : {"value", "value2", "key"}) {
        if (form.has(name) && !InputRules::integer(field(form, name), INT32_MIN, INT32_MAX)) {
            optionalIntsOk = false;
        }
    }
    // All parsed values are tested together before the first store call; the dereferences further
    // down depend on it.
    if ((lang != "ja" && lang != "en") || !userId || !board || !rows || !score || field(form, "reg") != "1" ||
        (compare != "0" && compare != "1") || !optionalIntsOk) {
        return fail(RetCode::BadRequest);
    }
    // Asked separately so that an unknown user is reported as such, and no score is registered for
    // one.
    StoreStatus exists = store_.userExists(*userId);
    if (exists != StoreStatus::Ok) return storageReply(exists);
    RankingPlace place =
        store_.registerScore(static_cast<int>(*board), *userId, *score, compare == "1", ServerTime::now());
    if (place.status != StoreStatus::Ok) return fail(RetCode::StorageError);
    json ranks = {{"ranking", place.place}};
    // A whole score goes out as 1500 instead of 1500.0. The limit of 9e15 lies just under 2^53, up
    // to which a double holds every integer exactly, and also keeps the cast within int64_t.
    if (place.score == std::floor(place.score) && std::fabs(place.score) < 9e15) {
        ranks["score"] = static_cast<int64_t>(place.score);
    } else {
        ranks["score"] = place.score;
    }
    // Gives {"myBest":{"ranks":{...}},"count":{"count":n}} after the common members; the doubled
    // "count" is part of the shape.
    return answer(RetCode::Ok, {{"myBest", {{"ranks", ranks}}}, {"count", {{"count", place.count}}}});
}

// Path: /ranking/{lang}/{user id}/profile_edit/ ; "json"=1 answers JSON, otherwise a page.
Reply GameServer::profile(const FormBody& form, const httplib::Request& req) {
    std::optional<int64_t> userId = InputRules::userId(req.matches[2]);
    const std::string lang = req.matches[1];
    if (!userId || (lang != "ja" && lang != "en")) return fail(RetCode::BadRequest);
    UserProfile p = store_.profile(*userId);
    // Here the lookup of the profile itself tells an unknown user from a storage failure, so no
    // userExists() call comes first.
    if (p.status != StoreStatus::Ok) return storageReply(p.status);
    if (field(form, "json") == "1") {
        json user = {{"id", std::to_string(*userId)},
                     {"nickname", p.nickname},
                     {"country", p.country},
                     {"created", ServerTime::dateText(p.createdAt)}};
        return answer(RetCode::Ok, {{"user", {{"User", user}}}});
    }
    Reply r;
    r.contentType = "text/html; charset=utf-8";
    // Nickname and country are text that came in with a registration, so both are escaped; the id
    // is a number and needs none.
    r.body =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Profile</title></head>"
        "<body><h1>" +
        htmlEscape(p.nickname) + "</h1><p>ID " + std::to_string(*userId) + "</p><p>" + htmlEscape(p.country) +
        "</p></body></html>";
    return r;
}

bool GameServer::bind() {
    bool ok;
    if (settings_.port == 0) {
        // Port 0 lets the system choose; port_ then holds the port actually taken, or a value not
        // above 0 when binding failed.
        port_ = http_->bind_to_any_port(settings_.bind);
        ok = port_ > 0;
    } else {
        port_ = settings_.port;
        ok = http_->bind_to_port(settings_.bind, settings_.port);
    }
    // Listening again on a listening socket only changes its backlog.
    if (ok && listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    // serve() needs the bound socket, so it may only follow a call that returned true.
    return ok;
}

bool GameServer::serve() {
    // Set before stopRequested_ is read, while stop() sets stopRequested_ before it reads
    // serveEntered_. Given that order, at least one side notices the other: either the listener is
    // not started or stop() waits for it.
    serveEntered_ = true;
    bool ok = stopRequested_ ? true : http_->listen_after_bind();
    // Frees a stop() that is waiting when the listener ended, or failed, without being seen
    // running.
    serveDone_ = true;
    return ok;
}

void GameServer::stop() {
    stopRequested_ = true;
    // The listener only stops once it runs: a stop that races the start of serve() waits for it.
    if (serveEntered_) {
        while (!http_->is_running() && !serveDone_) std::this_thread::yield();
    }
    // If serve() has not been entered yet, there is nothing to wait for: the flag set above makes
    // it return true without listening.
    http_->stop();
}

}  // namespace vpserver
