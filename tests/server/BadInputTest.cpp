// Wrong keys, unknown users, missing and malformed parameters, huge bodies and unknown paths:
// each gets a clear non-zero "ret" (or HTTP status) and changes nothing, on both backends.
#include "ServerHarness.h"

#include <cstdlib>

namespace vptest {
namespace {

// Each test brings a server up with start(), brings the data into a known state, takes a Snapshot,
// sends requests that must be refused and compares a second Snapshot with the first. The Snapshot
// reads the database directly through server_, so start() has to come first and the comparison
// does not depend on the routes under test. Bad requests are mostly made from good ones by with()
// and without(), which spoil one parameter and leave the rest valid, so the expected code can only
// come from that one change. The last two tests instead check that odd text and a pot near its
// limit are stored exactly.
class ServerBadInput : public BackendTest {
protected:
    // What the tests look at to see that nothing was stored.
    struct Snapshot {
        // These are row counts, except pot, which is the sum over all jackpots. A value
        // overwritten within an existing row leaves the counts as they were, so a test that cares
        // about slot contents has to load the slot as well.
        long long users = 0, slots = 0, purchases = 0, rankings = 0, pot = 0;
        bool operator==(const Snapshot& o) const {
            return users == o.users && slots == o.slots && purchases == o.purchases && rankings == o.rankings &&
                   pot == o.pot;
        }
    };
    Snapshot snapshot() {
        Snapshot s;
        auto count = [&](const char* sql) {
            vpserver::SqlRows rows;
            server_->database().withSession([&](vpserver::DbSession& db) { return db.query(sql, {}, &rows); });
            // A query that yields no row gives -1, which cannot be mistaken for the 0 of an empty
            // table.
            return rows.empty() ? -1 : std::strtoll(rows[0][0]->c_str(), nullptr, 10);
        };
        s.users = count("SELECT COUNT(*) FROM users");
        s.slots = count("SELECT COUNT(*) FROM user_data");
        s.purchases = count("SELECT COUNT(*) FROM purchases");
        s.rankings = count("SELECT COUNT(*) FROM rankings");
        s.pot = count("SELECT SUM(value) FROM jackpots");
        return s;
    }
    // Takes the parameters by value, so the caller's list stays intact and can be spoiled again in
    // another way. Every entry with that name gets the new value.
    static Params with(Params p, const std::string& name, const std::string& value) {
        bool found = false;
        for (auto& [n, v] : p) {
            // The comma keeps both assignments under the if; as two statements, found would be set
            // for every entry.
            if (n == name) v = value, found = true;
        }
        // An absent name is appended, which lets a test combine parameters that a normal request
        // does not send together.
        if (!found) p.push_back({name, value});
        return p;
    }
    // Removes every entry with that name; a name that is not there leaves the copy unchanged.
    static Params without(Params p, const std::string& name) {
        p.erase(std::remove_if(p.begin(), p.end(), [&](const auto& kv) { return kv.first == name; }), p.end());
        return p;
    }
};

TEST_P(ServerBadInput, WrongOrMissingKeysAreRefusedAndChangeNothing) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    // The pot must not be zero here: claiming an empty pot would leave the sum as it was, and a
    // claim that slipped through would go unseen.
    ASSERT_EQ(s.post(Path::kUpdateJackpot, Requests::contribute(1, "50")).ret(), 0);
    Snapshot before = snapshot();

    // All of these are complete, valid requests, so nothing but the key can cause the refusal. The
    // jackpot path appears twice because contributing and claiming both change the pot.
    const std::vector<std::pair<std::string, Params>> requests = {
        {Path::kServerTime, Requests::serverTime(user)},
        {Path::kStore, Requests::storeSlot(user, 3, "999")},
        {Path::kLoad, Requests::loadSlot(user, 3)},
        {Path::kGetJackpot, Requests::getJackpot(1)},
        {Path::kUpdateJackpot, Requests::contribute(1, "50")},
        {Path::kUpdateJackpot, Requests::claim(1)},
        {Path::kPay, Requests::purchase(user, "velmora.pay.500", "1", "r")},
        {Path::kAppParams, Requests::appParams(user)},
    };
    for (const auto& [path, params] : requests) {
        // Eight requests, two keys and three variants make 48 posts, and both keys are tested
        // apart so that one good key cannot stand in for the other.
        for (const char* key : {"appli_id", "access_key"}) {
            SCOPED_TRACE(path + " " + key);
            EXPECT_EQ(s.post(path, with(params, key, "Dv7kQ2mX9pL4sR8T")).ret(), 20);
            EXPECT_EQ(s.post(path, with(params, key, "")).ret(), 20);
            Answer missing = s.post(path, without(params, key));
            EXPECT_EQ(missing.ret(), 20);
            // A refusal must not carry the data along with the error code, so the fields of a
            // successful answer are looked for as well.
            EXPECT_FALSE(missing.json.contains("list"));
            EXPECT_FALSE(missing.json.contains("coin"));
        }
    }
    // Registration checks the application number; ranking its own key.
    EXPECT_EQ(s.post(Path::kRegister, with(Requests::registration("X"), "app_id", "1043")).ret(), 20);
    EXPECT_EQ(s.post(Path::kRegister, without(Requests::registration("X"), "app_id")).ret(), 20);
    Params rank = Requests::ranking("100");
    // The access key from Keys() is a real one, yet ranking must not take it. This holds only
    // while the harness gives ranking a different key.
    EXPECT_EQ(s.post(Requests::rankingPath(user), with(rank, "access_key", Keys().accessKey)).ret(), 20);
    EXPECT_EQ(s.post(Requests::rankingPath(user), without(rank, "access_key")).ret(), 20);
    EXPECT_TRUE(snapshot() == before);
}

TEST_P(ServerBadInput, UnknownUsersAreRefusedAndChangeNothing) {
    ServerHarness& s = start();
    s.registerUser();
    Snapshot before = snapshot();
    // Eight digits with no leading zero is a well-formed id, so the answer is 30 for an unknown
    // user and not 10 for a malformed one. The test relies on registerUser() not handing out this
    // id.
    const std::string ghost = "12345678";
    EXPECT_EQ(s.post(Path::kServerTime, Requests::serverTime(ghost)).ret(), 30);
    EXPECT_EQ(s.post(Path::kStore, Requests::storeSlot(ghost, 3, "1")).ret(), 30);
    EXPECT_EQ(s.post(Path::kLoad, Requests::loadSlot(ghost, 3)).ret(), 30);
    EXPECT_EQ(s.post(Path::kPay, Requests::purchase(ghost, "velmora.pay.500", "1", "r")).ret(), 30);
    EXPECT_EQ(s.post(Requests::rankingPath(ghost), Requests::ranking("5")).ret(), 30);
    EXPECT_TRUE(snapshot() == before);
}

TEST_P(ServerBadInput, MalformedParametersAreRefusedAndChangeNothing) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    // Gives slot 3 a known value, which the bad stores below try to replace and the last line
    // reads back.
    ASSERT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 3, "700")).ret(), 0);
    Snapshot before = snapshot();

    struct Case {
        const char* what;
        std::string path;
        Params params;
        int ret;
    };
    // Seventeen characters of three UTF-8 bytes each, 51 bytes in all. A nickname of sixteen
    // characters is accepted in the SQL test below.
    const std::string seventeen = "あいうえおかきくけこさしすせそたち";
    // Code 10 marks a malformed or disallowed value, 31 a well-formed slot number that the game
    // may not use. Some values sit right at an edge: 9223372036854775808 is one more than a signed
    // 64-bit number holds, and 1e999 is too large for a double and turns into infinity. Putting
    // "0" before user.substr(1) keeps the id's length, so only the leading zero is wrong.
    const std::vector<Case> cases = {
        {"user id with letters", Path::kServerTime, Requests::serverTime("12a"), 10},
        {"user id of 9 digits", Path::kServerTime, Requests::serverTime("123456789"), 10},
        {"user id with a leading zero", Path::kLoad, Requests::loadSlot("0" + user.substr(1), 3), 10},
        {"user id missing", Path::kServerTime, without(Requests::serverTime(user), "user_id"), 10},
        {"server time slot not 2", Path::kServerTime, with(Requests::serverTime(user), "game_key", "3"), 10},
        {"slot 1 (own items)", Path::kStore, Requests::storeSlot(user, 1, "x"), 31},
        {"slot 6", Path::kLoad, Requests::loadSlot(user, 6), 31},
        {"slot not a number", Path::kLoad, with(Requests::loadSlot(user, 3), "game_key", "3;"), 10},
        {"balance not a number", Path::kStore, Requests::storeSlot(user, 3, "12a"), 10},
        {"balance in float form", Path::kStore, Requests::storeSlot(user, 3, "1e5"), 10},
        {"balance beyond 64 bits", Path::kStore, Requests::storeSlot(user, 3, "9223372036854775808"), 10},
        {"game_data missing", Path::kStore, without(Requests::storeSlot(user, 3, "1"), "game_data"), 10},
        {"gift set by the game", Path::kStore, Requests::storeSlot(user, 5, "100000"), 10},
        {"marker too long", Path::kStore, Requests::storeSlot(user, 4, std::string(65, '1')), 10},
        {"marker with a control byte", Path::kStore, Requests::storeSlot(user, 4, "a\nb"), 10},
        {"negative contribution", Path::kUpdateJackpot, Requests::contribute(1, "-5"), 10},
        {"contribution in float form", Path::kUpdateJackpot, Requests::contribute(1, "9.5"), 10},
        {"contribution over the limit", Path::kUpdateJackpot, Requests::contribute(1, "100000001"), 10},
        {"contribution and claim together", Path::kUpdateJackpot, with(Requests::contribute(1, "5"), "use", "1"), 10},
        {"neither contribution nor claim", Path::kUpdateJackpot, Requests::getJackpot(1), 10},
        {"claim other than 1", Path::kUpdateJackpot, with(Requests::getJackpot(1), "use", "2"), 10},
        {"game 0", Path::kGetJackpot, Requests::getJackpot(0), 10},
        {"game 10", Path::kGetJackpot, Requests::getJackpot(10), 10},
        {"empty nickname", Path::kRegister, Requests::registration(""), 10},
        {"nickname of 17 characters", Path::kRegister, Requests::registration(seventeen), 10},
        {"nickname with a control byte", Path::kRegister, Requests::registration("a\tb"), 10},
        {"nickname not UTF-8", Path::kRegister, Requests::registration("\xff\xfe"), 10},
        {"country with digits", Path::kRegister, Requests::registration("Taro", "J1P"), 10},
        {"purchase without product", Path::kPay, Requests::purchase(user, "", "1", "r"), 10},
        {"purchase result 2", Path::kPay, Requests::purchase(user, "velmora.pay.5", "2", "r"), 10},
        {"score not a number", Requests::rankingPath(user), Requests::ranking("12x"), 10},
        {"score infinite", Requests::rankingPath(user), Requests::ranking("1e999"), 10},
        {"score missing", Requests::rankingPath(user), without(Requests::ranking("1"), "score"), 10},
        {"reg other than 1", Requests::rankingPath(user), with(Requests::ranking("1"), "reg", "0"), 10},
        {"ranking language", "/ranking/fr/" + user + "/1/5/leader_board_f/", Requests::ranking("1"), 10},
        {"ranking board 0", Requests::rankingPath(user, 0), Requests::ranking("1"), 10},
        {"ranking user id", Requests::rankingPath("abc"), Requests::ranking("1"), 10},
    };
    for (const Case& c : cases) {
        Answer a = s.post(c.path, c.params);
        // These refusals are ordinary HTTP answers; the error is told by ret alone.
        EXPECT_EQ(a.status, 200) << c.what;
        EXPECT_EQ(a.ret(), c.ret) << c.what << ": " << a.body;
    }
    EXPECT_TRUE(snapshot() == before);
    // The counts cannot show an overwritten balance. Four cases aim at slot 3, and a parser that
    // stopped at the first bad character would have turned "12a" into 12.
    EXPECT_EQ(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(user, 3))).value_or(""), "700");
}

TEST_P(ServerBadInput, BrokenFormBodiesAreRefused) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    Snapshot before = snapshot();
    // On its own this is a complete store request, so each refusal below comes from the added
    // piece.
    const std::string good = formBody(Requests::storeSlot(user, 3, "5"));
    // With game_data given as both 5 and 6, neither is picked: the whole body is refused.
    for (const std::string& body : {good + "&game_data=6",         // a repeated name
                                    good + "&%zz=1",               // a bad escape
                                    good + "&memo=%4",             // a cut escape
                                    good + "&memo=a%00b",          // a NUL byte
                                    std::string("=1&") + good}) {  // an empty name
        EXPECT_EQ(s.postRaw(Path::kStore, body).ret(), 10) << body;
    }
    EXPECT_TRUE(snapshot() == before);
}

TEST_P(ServerBadInput, HugeBodiesAndUnknownPathsGetAnHttpErrorWithRet) {
    ServerHarness& s = start();
    std::string user = s.registerUser();
    Snapshot before = snapshot();
    std::string huge = formBody(Requests::storeSlot(user, 4, "x")) + "&pad=" + std::string(70000, 'a');
    Answer big = s.postRaw(Path::kStore, huge);
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.ret(), 41);
    // Form bodies stop at 8 KiB: a receipt past that never reaches storage.
    Answer receipt = s.post(Path::kPay, Requests::purchase(user, "velmora.pay.5", "1", std::string(8200, 'r')));
    // 8 KiB is 8192 bytes, so the 8200 bytes of receipt pass the limit by themselves, before the
    // other fields are added.
    EXPECT_EQ(receipt.status, 413);
    EXPECT_EQ(receipt.ret(), 41);
    // The parameters are those of a good server time request, so only the path can be the reason
    // for the refusal.
    for (const char* path :
         {"/wapi_gamedata/getServerTime", "/wapi_gamedata/dropUsers/", "/", "/ranking/en/1/profile_edit/extra/",
          "/common_contents/videopoker/app_data/videopoker_json"}) {
        Answer a = s.post(path, Requests::serverTime(user));
        EXPECT_EQ(a.status, 404) << path;
        EXPECT_EQ(a.ret(), 40) << path;
    }
    // Bodies without a length would be read whole, however long: refused before a byte of them is
    // read, so the chunked store request below is not carried out.
    const std::string store = formBody(Requests::storeSlot(user, 4, "chunked"));
    char chunkSize[16];
    // HTTP gives chunk sizes in hexadecimal without a prefix: a body of 100 bytes is announced as
    // 64.
    std::snprintf(chunkSize, sizeof chunkSize, "%zx", store.size());
    const std::string head = std::string("POST ") + Path::kStore + " HTTP/1.1\r\nHost: x\r\n";
    // One chunk with the whole body, then the chunk of size zero that ends it.
    const std::string chunked =
        "Transfer-Encoding: chunked\r\n\r\n" + std::string(chunkSize) + "\r\n" + store + "\r\n0\r\n\r\n";
    // Two ways to send a body without Content-Length: in chunks, or ended by closing the
    // connection. Both are written out by hand, since a client library would add headers of its
    // own.
    for (const std::string& request : {head + chunked, head + "Connection: close\r\n\r\n" + store}) {
        Answer a = s.exchangeRaw(request);
        EXPECT_EQ(a.status, 411) << request;
        EXPECT_EQ(a.ret(), 10) << request;
    }
    // The protocol is POST only.
    httplib::Client client("127.0.0.1", s.port());
    auto get = client.Get(Path::kServerTime);
    // Without an answer there is no response object to read the status from, so the test has to
    // stop here.
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 404);
    EXPECT_TRUE(snapshot() == before);
}

TEST_P(ServerBadInput, SqlInTextIsStoredAsTextAndRunsNothing) {
    ServerHarness& s = start();
    // Exactly sixteen characters, so the nickname passes the length check and really reaches the
    // database.
    const std::string nasty = "a');DROP TABLE u";
    std::string user = s.registerUser(nasty);
    ASSERT_FALSE(user.empty());
    Answer p = s.post(Requests::profilePath(user), {{"json", "1"}});
    EXPECT_EQ(p.json["user"]["User"]["nickname"].get<std::string>(), nasty);
    // Pasted into a statement, this would close the quoted text and add a condition that is true
    // for every row.
    const std::string marker = "1' OR '1'='1";
    ASSERT_EQ(s.post(Path::kStore, Requests::storeSlot(user, 4, marker)).ret(), 0);
    EXPECT_EQ(slotDataOf(s.post(Path::kLoad, Requests::loadSlot(user, 4))).value_or(""), marker);
    // The table is still there with its single row; a count that got no row would be -1.
    EXPECT_EQ(snapshot().users, 1);
}

TEST_P(ServerBadInput, ContributionThatWouldOverflowThePotIsRefusedAndLeavesIt) {
    ServerHarness& s = start();
    // Seven below the largest signed 64-bit number, 9223372036854775807.
    const long long nearMax = 9223372036854775800LL;
    // Written straight to the database, because a single contribution is limited to far less than
    // this.
    ASSERT_TRUE(s.database().withSession([&](vpserver::DbSession& db) {
        return db.query("UPDATE jackpots SET value = ? WHERE game_key = 1", {int64_t{nearMax}});
    }));
    // Adding 7 lands exactly on the maximum and must still work; the 1 after it is the first
    // amount that no longer fits.
    EXPECT_EQ(jackpotValueOf(s.post(Path::kUpdateJackpot, Requests::contribute(1, "7"))), nearMax + 7);
    Answer over = s.post(Path::kUpdateJackpot, Requests::contribute(1, "1"));
    EXPECT_EQ(over.ret(), 50);
    // Read back through the server: the refused contribution has neither wrapped the pot to a
    // negative number nor reset it.
    EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(1))), nearMax + 7);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its backends.
VP_BACKEND_SUITE(ServerBadInput);

}  // namespace
}  // namespace vptest
