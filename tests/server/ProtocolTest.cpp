// Each request as the game sends it, each answer read the way the game reads it, on both
// storage backends.
#include <cstdlib>
#include <fstream>
#include <regex>

#include "ServerHarness.h"

namespace vptest {
namespace {

using nlohmann::json;

// Posts form requests to a server inside the test process and checks the JSON that comes back, on
// each backend for the protocol tests and on SQLite alone for the parameter document. Each
// protocol test gets a harness from start(), registers the players it needs and works through the
// request paths. Where an answer cannot show the effect, the test looks into the store or database
// behind the server. An unknown user is still answered with status 200, so success is judged by
// "ret". The parameter tests rewrite a file while the server that reads it is running.
class ServerProtocol : public BackendTest {};

TEST_P(ServerProtocol, EveryAnswerCarriesRetDateAndTimeInTheGameFormats) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    ASSERT_FALSE(user.empty());
    // regex_match must cover the whole string, so added fractions of a second or a time zone would
    // fail.
    const std::regex date(R"(\d{4}-\d{2}-\d{2})"), time(R"(\d{2}:\d{2}:\d{2})");
    const std::vector<std::pair<std::string, Params>> requests = {
        {Path::kServerTime, Requests::serverTime(user)},
        {Path::kStore, Requests::storeSlot(user, 3, "100")},
        {Path::kLoad, Requests::loadSlot(user, 3)},
        {Path::kGetJackpot, Requests::getJackpot(1)},
        {Path::kUpdateJackpot, Requests::contribute(1, "5")},
        {Path::kPay, Requests::purchase(user, "velmora.pay.500", "1", "r")},
        {Path::kAppParams, Requests::appParams(user)},
        {Requests::rankingPath(user), Requests::ranking("10")},
        {Requests::profilePath(user), {{"json", "1"}}},
        {Path::kServerTime, Requests::serverTime("99999999")},  // failures carry them too
    };
    for (const auto& [path, params] : requests) {
        Answer a = s.post(path, params);
        SCOPED_TRACE(path);
        ASSERT_EQ(a.status, 200);
        // Indexing anything but an object by name would throw, so the test stops here. On an
        // object, a missing "ret" reads as null and fails the next check.
        ASSERT_TRUE(a.json.is_object()) << a.body;
        EXPECT_TRUE(a.json["ret"].is_number_integer());
        EXPECT_TRUE(std::regex_match(a.json["date"].get<std::string>(), date));
        EXPECT_TRUE(std::regex_match(a.json["time"].get<std::string>(), time));
    }
}

TEST_P(ServerProtocol, RegistrationHandsOutDistinctIdsOfAtMostEightDigits) {
    ServerHarness& s = start();
    std::set<std::string> ids;
    for (const Params& p : {Requests::registration("Taro", "JPN"), Requests::registration("Hanako"),
                            Requests::registration("ゆうき", "USA")}) {
        Answer a = s.post(Path::kRegister, p);
        ASSERT_EQ(a.ret(), 0) << a.body;
        std::string id = a.json["userId"].get<std::string>();
        // The same form that InputRules::userId accepts: 1 to 99999999 with no leading zero.
        EXPECT_TRUE(std::regex_match(id, std::regex("[1-9][0-9]{0,7}"))) << id;
        ids.insert(id);
    }
    // The set drops duplicates, so three entries from three registrations mean that no id was
    // given twice.
    EXPECT_EQ(ids.size(), 3u);
    // The profile the restore flow reads back holds the registered nickname.
    Answer p = s.post(Requests::profilePath(*ids.begin()), {{"json", "1"}});
    ASSERT_EQ(p.ret(), 0);
    // The set orders ids as text, so its first one may belong to any of the three players. That is
    // why the nickname is checked only for not being empty.
    EXPECT_FALSE(p.json["user"]["User"]["nickname"].get<std::string>().empty());
}

TEST_P(ServerProtocol, ServerTimeIsAnsweredForKnownUsersOnly) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    EXPECT_EQ(s.post(Path::kServerTime, Requests::serverTime(user)).ret(), 0);
    // A well-formed id, so the refusal comes from looking up the user and not from the input
    // check.
    EXPECT_EQ(s.post(Path::kServerTime, Requests::serverTime("12345678")).ret(), 30);
}

TEST_P(ServerProtocol, BalanceRoundTripsAndAnEmptySlotHasAnEmptyList) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    Answer empty = s.post(Path::kLoad, Requests::loadSlot(user, 3));
    EXPECT_EQ(empty.ret(), 0);
    EXPECT_TRUE(empty.json["list"].is_array() && empty.json["list"].empty());
    EXPECT_FALSE(slotDataOf(empty));

    // The last value is INT64_MAX. Compared as text, it would expose a path that goes through a
    // double, which cannot hold all 19 digits. Each round also overwrites the previous balance.
    for (const char* balance : {"500001", "-1", "9223372036854775807"}) {
        ASSERT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 3, balance)).ret(), 0);
        Answer a = s.post(Path::kLoad, Requests::loadSlot(user, 3));
        // The fallback "?" equals none of the balances, so a missing entry shows as a mismatch.
        EXPECT_EQ(slotDataOf(a).value_or("?"), balance);
    }
    // Slots are per user.
    std::string other = s.registerUser("Jiro");
    EXPECT_FALSE(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(other, 3))));
}

TEST_P(ServerProtocol, RestoreMarkerIsReadBackAsStored) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    const std::string marker = "2026-12-31 05:20:11";
    // Unlike the balance in slot 3, this slot takes text with a space and colons, which must
    // survive the form encoding unchanged.
    ASSERT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 4, marker)).ret(), 0);
    EXPECT_EQ(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(user, 4))).value_or(""), marker);
}

TEST_P(ServerProtocol, ChipGiftIsCollectedOnceByEmptyingTheSlot) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    // The operator leaves the gift (vp-server gift); the game cannot set one itself.
    ASSERT_EQ(s.store().storeSlot(std::stoll(user), 5, "1500", "", 0), vpserver::StoreStatus::Ok);
    // Even the amount already in the slot is refused; of the two writes tried here, only the
    // emptying "0" gets through.
    EXPECT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 5, "1500")).ret(), 10);
    EXPECT_EQ(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(user, 5))).value_or(""), "1500");
    ASSERT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 5, "0")).ret(), 0);
    EXPECT_EQ(std::strtoll(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(user, 5)))->c_str(), nullptr, 10), 0);
}

TEST_P(ServerProtocol, JackpotContributionsAccumulateAndAClaimEmptiesThePot) {
    ServerHarness& s = start();
    EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(1))), 0);
    EXPECT_EQ(jackpotValueOf(s.post(Path::kUpdateJackpot, Requests::contribute(1, "90"))), 90);
    // The answer gives the new total and not the amount added: 90 + 45 = 135.
    EXPECT_EQ(jackpotValueOf(s.post(Path::kUpdateJackpot, Requests::contribute(1, "45"))), 135);
    // Tables keep separate pots.
    EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(2))), 0);

    Answer win = s.post(Path::kUpdateJackpot, Requests::claim(1));
    EXPECT_EQ(win.ret(), 0);
    // A claim answers with what the pot held before it was emptied, so the winner learns the
    // amount from this one answer.
    EXPECT_EQ(jackpotValueOf(win), 135);
    EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(1))), 0);
    Answer again = s.post(Path::kUpdateJackpot, Requests::claim(1));
    EXPECT_EQ(again.ret(), 0);
    // Claiming an empty pot is no error but pays 0, so the same 135 cannot be handed out twice.
    EXPECT_EQ(jackpotValueOf(again), 0);
}

TEST_P(ServerProtocol, TablesWithoutJackpotAreRefused) {
    ServerHarness& s = start();
    // From 1 to 9, these are the numbers missing from the list that SchemaMigrationIsIdempotent
    // passes to prepare(). A contribution is refused like a read and does not create a pot.
    for (int game : {3, 6, 9}) {
        EXPECT_EQ(s.post(Path::kGetJackpot, Requests::getJackpot(game)).ret(), 31) << game;
        EXPECT_EQ(s.post(Path::kUpdateJackpot, Requests::contribute(game, "10")).ret(), 31) << game;
    }
}

TEST_P(ServerProtocol, PurchaseReportIsStored) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    // The quotes, newline, plus, slash and equals sign each have a meaning in JSON or in form
    // encoding. An unescaped plus, for one, would arrive as a space.
    const std::string receipt = "{\"orderId\":\"GPA.1234\",\n\"purchaseToken\":\"abc+/=\"}";
    EXPECT_EQ(s.post(Path::kPay, Requests::purchase(user, "velmora.pay.500", "1", receipt)).ret(), 0);
    EXPECT_EQ(s.post(Path::kPay, Requests::purchase(user, "velmora.pay.500", "0", "")).ret(), 0);
    vpserver::SqlRows rows;
    ASSERT_TRUE(s.database().withSession([&](vpserver::DbSession& db) {
        // Sorting by result puts the successful report in rows[0], whatever order the backend
        // would return by itself.
        return db.query("SELECT product_id, result, receipt FROM purchases ORDER BY result DESC", {}, &rows);
    }));
    // The report with result 0 and no receipt is kept as well, hence two rows. The check must stop
    // the test, because the next lines index into rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(*rows[0][0], "velmora.pay.500");
    EXPECT_EQ(*rows[0][1], "1");
    EXPECT_EQ(*rows[0][2], receipt);
}

TEST_P(ServerProtocol, RankingAnswersThePlayersPlaceAndTheBoardSize) {
    ServerHarness& s = start();
    std::string a = s.registerUser("A"), b = s.registerUser("B"), c = s.registerUser("C");
    s.post(Requests::rankingPath(a), Requests::ranking("5000"));
    s.post(Requests::rankingPath(b), Requests::ranking("1234.5"));
    Answer mine = s.post(Requests::rankingPath(c), Requests::ranking("3400"));
    ASSERT_EQ(mine.ret(), 0) << mine.body;
    // The scores are 5000, 3400 and 1234.5, so the third player comes second, ranked with the
    // score just sent.
    EXPECT_EQ(mine.json["myBest"]["ranks"]["ranking"].get<int>(), 2);
    EXPECT_DOUBLE_EQ(mine.json["myBest"]["ranks"]["score"].get<double>(), 3400);
    EXPECT_EQ(mine.json["count"]["count"].get<int>(), 3);

    // compare=0 replaces the score (the balance may fall); compare=1 keeps the best.
    Answer lower = s.post(Requests::rankingPath(a), Requests::ranking("100"));
    // With 100 in place of 5000, the order is 3400, 1234.5, 100, which puts this player last.
    EXPECT_EQ(lower.json["myBest"]["ranks"]["ranking"].get<int>(), 3);
    Answer kept = s.post(Requests::rankingPath(c), Requests::ranking("1", "1"));
    EXPECT_DOUBLE_EQ(kept.json["myBest"]["ranks"]["score"].get<double>(), 3400);
    // The player moves from second to first without a better score, because the former leader fell
    // to 100. Places are worked out from the current scores.
    EXPECT_EQ(kept.json["myBest"]["ranks"]["ranking"].get<int>(), 1);
    // Boards are separate; the "_key" form of the path is accepted.
    Answer other =
        s.post("/ranking/ja/" + a + "/7/5/leader_board_f_key/",
               {{"reg", "1"}, {"compare", "0"}, {"access_key", Keys().rankingKey}, {"score", "10"}, {"key", "3"}});
    // One player here against three on the other board shows that the scores do not mix.
    EXPECT_EQ(other.json["count"]["count"].get<int>(), 1);
}

TEST_P(ServerProtocol, ProfilePageIsJsonOnRequestAndEscapedHtmlOtherwise) {
    ServerHarness& s = start();
    std::string user = s.registerUser("<b>Kim</b>");
    Answer j = s.post(Requests::profilePath(user), {{"json", "1"}});
    EXPECT_EQ(j.json["user"]["User"]["nickname"].get<std::string>(), "<b>Kim</b>");
    Answer page = s.post(Requests::profilePath(user), {});
    EXPECT_EQ(page.status, 200);
    // Two checks are needed: this one finds the escaped name, and the next makes sure that no raw
    // copy stands elsewhere in the page.
    EXPECT_NE(page.body.find("&lt;b&gt;Kim&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.body.find("<b>Kim"), std::string::npos);
    // An unknown id gives no "user/User" object, which the restore flow reads as a failure.
    Answer none = s.post(Requests::profilePath("87654321"), {{"json", "1"}});
    EXPECT_EQ(none.ret(), 30);
    EXPECT_FALSE(none.json.contains("user"));
}

TEST_P(ServerProtocol, SchemaMigrationIsIdempotent) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    // A second store over a database that is already set up runs prepare() again, as a restart
    // would.
    vpserver::GameStore again(s.database());
    ASSERT_TRUE(again.prepare({1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(again.userExists(std::stoll(user)), vpserver::StoreStatus::Ok);
    vpserver::SqlRows rows;
    ASSERT_TRUE(s.database().withSession([&](vpserver::DbSession& db) {
        return db.query("SELECT COUNT(*), MAX(version) FROM schema_migrations", {}, &rows);
    }));
    // One row means that the second run did not record the migration again, and the user found
    // above means that it kept the data.
    EXPECT_EQ(*rows[0][0], "1");
}

// TEST_P only describes tests; they run once the suite is instantiated with its backends.
VP_BACKEND_SUITE(ServerProtocol);

// The app-parameter document does not depend on the backend: SQLite only.
class ServerAppParams : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time from sharing one file.
        path_ = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vp-app-params-" +
                std::to_string(::getpid()) + ".json";
    }
    void TearDown() override { std::remove(path_.c_str()); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next request makes the server read it.
    void write(const std::string& text) { std::ofstream(path_, std::ios::trunc) << text; }
    std::string path_;
    TestDatabase db_{"sqlite"};
};

TEST_F(ServerAppParams, SampleDocumentCarriesEverySectionTheGameReads) {
    ServerHarness s(db_.connection(), ServerHarness::testSettings());
    ASSERT_TRUE(s.started());
    // An empty user id is accepted here, while UnknownNonEmptyUserIsRefused shows that a filled-in
    // one must exist.
    Answer a = s.post(Path::kAppParams, Requests::appParams(""));
    ASSERT_EQ(a.ret(), 0) << a.body;
    for (const char* section : {"coin", "progressiveJackpot", "rank", "download", "ad", "notification", "campaign",
                                "roulette", "rakuten", "pay", "version", "message", "initialMessage"}) {
        EXPECT_TRUE(a.json.contains(section)) << section;
    }
    EXPECT_EQ(a.json["roulette"]["addCoin"].size(), 11u);
    EXPECT_GT(a.json["coin"]["initialCoin"].get<int>(), 0);
    EXPECT_EQ(a.json["progressiveJackpot"]["uploadMinCoin"].get<int>(), 10);
    // Every design link leads to this server, on whatever port it listens.
    const std::string origin = "http://127.0.0.1:" + std::to_string(s.port()) + "/design/";
    // The thumbnail is an object and the loop below collects from arrays only, so its link is
    // added by hand.
    std::vector<std::string> urls = {a.json["download"]["thumbnail"]["url"].get<std::string>()};
    for (const auto& [kind, list] : a.json["download"].items())
        if (list.is_array())
            for (const auto& entry : list) urls.push_back(entry["url"].get<std::string>());
    // Guards the next check, which would pass with hardly any links if the lists were empty.
    EXPECT_GE(urls.size(), 5u);
    for (const std::string& url : urls) EXPECT_EQ(url.rfind(origin, 0), 0u) << url;
}

TEST_F(ServerAppParams, OriginIsWrittenIntoEveryStringOfTheDocument) {
    // Covers a placeholder inside a longer string, two in a row, a string without one nested in an
    // array, and a number that must stay a number.
    write(R"({"a":"{origin}/x","b":["{origin}{origin}",{"c":"no"}],"n":1})");
    vpserver::AppParams params(path_);
    params.setOrigin("http://example.test:81");
    ASSERT_TRUE(params.load());
    const json doc = json::parse(params.answer("2026-12-31", "10:00:00"));
    EXPECT_EQ(doc["a"], "http://example.test:81/x");
    EXPECT_EQ(doc["b"][0], "http://example.test:81http://example.test:81");
    EXPECT_EQ(doc["b"][1]["c"], "no");
    EXPECT_EQ(doc["n"], 1);
}

TEST_F(ServerAppParams, EditedFileIsServedAndABrokenEditKeepsTheLastGoodDocument) {
    write(R"({"rakuten":{"get_chip":1},"ret":7})");
    ServerHarness s(db_.connection(), ServerHarness::testSettings(), path_);
    ASSERT_TRUE(s.started());
    Answer first = s.post(Path::kAppParams, Requests::appParams(""));
    EXPECT_EQ(first.ret(), 0);  // the server's own "ret" replaces a stray one in the file
    EXPECT_EQ(first.json["rakuten"]["get_chip"].get<int>(), 1);

    write(R"({"rakuten":{"get_chip":22222}})");
    // The new value arrives with the next request, with no restart or reload call in between.
    EXPECT_EQ(s.post(Path::kAppParams, Requests::appParams("")).json["rakuten"]["get_chip"].get<int>(), 22222);

    // The text breaks off in the middle of a member and does not parse, so the server has to go on
    // with 22222 from memory.
    write(R"({"rakuten":{"get_chip":)");
    Answer broken = s.post(Path::kAppParams, Requests::appParams(""));
    EXPECT_EQ(broken.ret(), 0);
    EXPECT_EQ(broken.json["rakuten"]["get_chip"].get<int>(), 22222);

    write("{}");
    Answer empty = s.post(Path::kAppParams, Requests::appParams(""));
    EXPECT_EQ(empty.ret(), 0);
    // An empty object is valid JSON and therefore replaces the document instead of keeping the old
    // one. What remains is "ret", "date" and "time", which the server adds itself.
    EXPECT_EQ(empty.json.size(), 3u);
}

TEST_F(ServerAppParams, UnknownNonEmptyUserIsRefused) {
    ServerHarness s(db_.connection(), ServerHarness::testSettings());
    Answer a = s.post(Path::kAppParams, Requests::appParams("11111111"));
    EXPECT_EQ(a.ret(), 30);
    // The refusal must not carry the parameters along with the error.
    EXPECT_FALSE(a.json.contains("coin"));
}

}  // namespace
}  // namespace vptest
