// Every request of the account against the scripted server, byte for byte, under each kind of
// answer: success, a result code other than 0, a member missing, a body that is not JSON, a 500
// carrying a good body, a refused connection and (all at once) a server that never answers. Then
// the daily check's refresh, the roulette padding, the messages (first launch, picture) and the
// thumbnail sheet the parameters ask for.
#include "ProtocolServerSupport.h"

#include "platform/ContentsManager.h"
#include "screens/MessageScene.h"
#include "ui/MyBaseScene.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"

#include "engine/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace protocol_test;

// The values index several arrays that must keep the same order: kKindNames, the bodies in
// scriptCase, and the answers and outcomes of each Row. KINDS is their size and has to stay last.
// A new kind needs an entry in each of them, because C++ fills missing entries with zeros or empty
// strings without an error.
enum Kind { OK, RET, MISSING, NOT_JSON, STATUS_500, REFUSED, KINDS };
const char* const kKindNames[KINDS] = {"success", "ret 10", "member missing", "not JSON", "500", "refused"};

// Starts a request on the account and answers a function that describes its outcome.
using Outcome = std::function<std::string()>;
using Start = std::function<Outcome(GameUser*)>;

// The lambda holds its own share of the string, so an answer may arrive after the function that
// started the request has returned. The rows preset the text to "no answer", which stays in place
// and fails the comparison if the callback is not called.
std::function<void(bool)> boolInto(const std::shared_ptr<std::string>& out) {
    return [out](bool ok) { *out = ok ? "true" : "false"; };
}
// Describes an answer of two values, for example (true,777000). A bool passed as the second value
// shows as 1 or 0.
std::string pair(bool ok, long long value) {
    return "(" + std::string(ok ? "true" : "false") + "," + std::to_string(value) + ")";
}
// The pot's value travels as a JSON string and not as a number, so the account has to convert it.
std::string pot(const std::string& value, int ret = 0) {
    return answer("\"list\":[{\"gamePJackpot\":{\"game_key\":\"1\",\"value\":\"" + value + "\"}}]", ret);
}
// The ids inside the answer are fixed. The gift row asks with another user_id and game_key, and
// its amount is credited all the same.
std::string userData(const std::string& data, int ret = 0) {
    return answer(
        "\"list\":[{\"gameUserDatas\":{\"user_id\":\"555\",\"game_key\":\"3\",\"gameData\":\"" + data + "\"}}]", ret);
}

// One request with what it should send, what the server may answer and what should come of it.
// Rows are filled in by position, so a member added or moved here means changing every entry in
// rows().
struct Row {
    const char* name;
    bool registeredAccount;
    bool concurrent;  // may run beside the others (it changes no balance the others report)
    std::string path;
    std::string body;  // the exact form sent
    std::string success;
    std::string retFailure;  // the success body with "ret" 10
    std::string missing;     // the member the request reads left out
    Start start;
    // Indexed by Kind. The number serves both as the count of answers to wait for and as the count
    // of requests the server must have seen, so a follow-up that is added or dropped has to be
    // reflected here.
    int answers[KINDS];  // answers the request and its follow-ups bring
    std::string outcomes[KINDS];
};

// Returns a new table at each call. The order of the rows matters in one place: the test with the
// silent server takes its account from the row at index 1, which must be one with a registered
// account.
std::vector<Row> rows() {
    const std::string slot2 = "appli_id=1042&game_key=2&access_key=sEcrEtKey77&user_id=12345678";
    return {
        {"regUser",
         false,
         false,
         REGIST,
         "app_id=1042&nickname=Ann%20%26%20Bo&contry=JP",
         answer("\"userId\":\"87654321\""),
         answer("\"userId\":\"87654321\"", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             // The space and the ampersand must arrive encoded as %20 and %26. A bare ampersand
             // would end the nickname field and start a new one.
             auto out = std::make_shared<std::string>("no answer");
             u->regUser("Ann & Bo", "JP", boolInto(out));
             // The id is read when the outcome is asked for, after the answers are in. Success
             // brings three answers, the registration and two follow-ups; after a failure the id
             // stays empty and nothing more is sent.
             return [out, u] { return *out + " id=" + u->getUserId(); };
         },
         {3, 1, 1, 1, 1, 1},
         {"true id=87654321", "false id=", "false id=", "false id=", "false id=", "false id="}},
        {"updateServerTime",
         true,
         true,
         TIME,
         slot2,
         answer(),
         answer("", 10),
         answer("", NO_RET),
         [](GameUser* u) -> Outcome {
             // The member left out in this row is the result code itself: an answer without one
             // counts as a failure, not as a success. The same holds for the balance upload below.
             auto out = std::make_shared<std::string>("no answer");
             u->updateServerTime(boolInto(out));
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"true", "false", "false", "false", "false", "false"}},
        {"uploadCoin",
         true,
         true,
         STORE,
         "appli_id=1042&game_key=3&access_key=sEcrEtKey77&user_id=12345678&game_data=100000&app_version=",
         answer(),
         answer("", 10),
         answer("", NO_RET),
         [](GameUser* u) -> Outcome {
             // The form carries the balance that accountFor set, 100000, and uses game_key 3, the
             // same slot the balance download reads.
             auto out = std::make_shared<std::string>("no answer");
             u->uploadCoin(boolInto(out));
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"true", "false", "false", "false", "false", "false"}},
        // The balance download states no result code: a complete answer counts whatever "ret" says.
        {"downloadCoin",
         true,
         true,
         LOAD,
         "appli_id=1042&game_key=3&access_key=sEcrEtKey77&user_id=555",
         userData("987654"),
         userData("987654", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // The form names the user passed in, 555, and not the account's own id, so the
             // balance of another account can be fetched.
             u->downloadCoin("555", [out](bool ok, int64_t coin) { *out = pair(ok, coin); });
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"(true,987654)", "(true,987654)", "(false,0)", "(false,0)", "(false,0)", "(false,0)"}},
        // A fetch goes out with the balance upload beside it; a missing pot reads as 0.
        {"getProgressiveJackpot",
         true,
         true,
         GET_POT,
         "appli_id=1042&game_key=2&access_key=sEcrEtKey77",
         pot("777000"),
         pot("777000", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // Two answers come in each kind because the balance upload runs beside the fetch. For
             // a caller, (true,0) means that the server answered without a pot, and (false,0) that
             // the fetch failed.
             u->getProgressiveJackpot(2, [out](bool ok, int64_t value) { *out = pair(ok, value); });
             return [out] { return *out; };
         },
         {2, 2, 2, 2, 2, 2},
         {"(true,777000)", "(false,0)", "(true,0)", "(false,0)", "(false,0)", "(false,0)"}},
        // 900 pending at 100 percent: 900 / 9 reaches the threshold of 1 at once.
        {"updateProgressiveJackpot",
         true,
         true,
         UPDATE_POT,
         "appli_id=1042&game_key=1&access_key=sEcrEtKey77&add_value=900",
         pot("5000"),
         pot("5000", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // The pending amount is part of the outcome because the callback says true either
             // way. A delivered answer with code 0 clears the 900, even without a pot in it; after
             // a result code of 10, a bad body, a 500 or a refusal the 900 is kept.
             u->updateProgressiveJackpot(1, 900, 1, [out](bool ok, int value) { *out = pair(ok, value); });
             return [out, u] { return *out + " pending=" + std::to_string(int(u->getJackpotItem(1).pending)); };
         },
         {1, 1, 1, 1, 1, 1},
         {"(true,5000) pending=0", "(true,0) pending=900", "(true,0) pending=0", "(true,0) pending=900",
          "(true,0) pending=900", "(true,0) pending=900"}},
        {"useProgressiveJackpot",
         true,
         true,
         UPDATE_POT,
         "appli_id=1042&game_key=4&access_key=sEcrEtKey77&use=1",
         pot("250000"),
         pot("250000", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // The three jackpot rows use tables 2, 1 and 4, so their state for each table stays
             // apart when they run side by side on one account.
             u->useProgressiveJackpot(4, [out](bool ok, int64_t value) { *out = pair(ok, value); });
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"(true,250000)", "(false,0)", "(true,0)", "(false,0)", "(false,0)", "(false,0)"}},
        // The document carries no result code and every member is optional.
        {"loadAppParams",
         true,
         true,
         PARAMS,
         "appli_id=1042&access_key=sEcrEtKey77&user_id=12345678",
         answer("\"rakuten\":{\"get_chip\":300}"),
         answer("\"rakuten\":{\"get_chip\":300}", 10),
         "{}",
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // Only an unusable reply makes this false: a body that is not JSON, a 500 even with a
             // good document in it, or no connection.
             u->loadAppParams(boolInto(out));
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"true", "true", "true", "false", "false", "false"}},
        {"registRanking",
         true,
         true,
         rankingPath(),
         "reg=1&compare=0&access_key=rAnkKey5&score=1234",
         answer("\"myBest\":{\"ranks\":{\"ranking\":12}}"),
         answer("\"myBest\":{\"ranks\":{\"ranking\":12}}", 10),
         "{}",
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // After a 500 the callback gets false together with a parsed tree, so a caller has to
             // judge by the flag and not by the pointer. The tree is looked at only inside the
             // callback, and the pointer is not kept.
             u->registRanking(7, 1234.0, [out](bool ok, engine::Json* tree) {
                 *out = std::string(ok ? "true" : "false") + (tree ? " tree" : " null");
             });
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"true tree", "true tree", "true tree", "false null", "false tree", "false null"}},
        {"getUserProfile",
         true,
         true,
         PROFILE,
         "json=1",
         answer("\"user\":{\"User\":{\"nickname\":\"Ann\"}}"),
         answer("\"user\":{\"User\":{\"nickname\":\"Ann\"}}", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // The map comes by reference and is read only during the call. When the answer has no
             // user, the flag is false and the map has no nickname.
             u->getUserProfile("555", [out](bool ok, const std::map<std::string, picojson::value>& user) {
                 *out = std::string(ok ? "true" : "false") + (user.count("nickname") ? " Ann" : "");
             });
             return [out] { return *out; };
         },
         {1, 1, 1, 1, 1, 1},
         {"true Ann", "true Ann", "false", "false", "false", "false"}},
        // The store has taken the money: any delivered answer credits the chips.
        {"successPayment",
         true,
         false,
         PAY,
         "appli_id=1042&os=android0.000000&app_version=&access_key=sEcrEtKey77&user_id=12345678"
         "&product_id=velmora.pay.500&result=1&receipt=r%2b1&memo=",
         answer(),
         answer("", 10),
         "{}",
         [](GameUser* u) -> Outcome {
             auto out = std::make_shared<std::string>("no answer");
             // The plus sign in the receipt has to be encoded, because in form data a bare one is
             // read as a space.
             u->successPayment("velmora.pay.500", "r+1", [out](bool a, bool b) { *out = pair(a, b); });
             // 100000 + 50000 = 150000 in each kind of answer, even when the connection is
             // refused. This change of the balance is why the row may not run beside the others.
             return [out, u] { return *out + " coin=" + std::to_string(u->getCoin()); };
         },
         {1, 1, 1, 1, 1, 1},
         {"(true,1) coin=150000", "(true,1) coin=150000", "(true,1) coin=150000", "(true,1) coin=150000",
          "(true,1) coin=150000", "(true,1) coin=150000"}},
        {"failedPayment",
         true,
         true,
         PAY,
         "appli_id=1042&os=android0.000000&app_version=&access_key=sEcrEtKey77&user_id=12345678"
         "&product_id=velmora.pay.500&result=0&receipt=r2&memo=",
         answer(),
         answer("", 10),
         "{}",
         [](GameUser* u) -> Outcome {
             // There is no callback, so the balance is all that can be checked: the request
             // reports the failure, and the coins stay at 100000.
             u->failedPayment("velmora.pay.500", "r2");
             return [u] { return "coin=" + std::to_string(u->getCoin()); };
         },
         {1, 1, 1, 1, 1, 1},
         {"coin=100000", "coin=100000", "coin=100000", "coin=100000", "coin=100000", "coin=100000"}},
        // The gift slot's answer is walked, not judged by its code; the emptying answer is.
        {"addCoinFromServer",
         true,
         true,
         LOAD,
         "appli_id=1042&game_key=5&access_key=sEcrEtKey77&user_id=12345678",
         userData("1500"),
         userData("1500", 10),
         answer(),
         [](GameUser* u) -> Outcome {
             // 100000 + 1500 = 101500. The second request empties the slot. It is sent only when
             // the first answer held an amount, so the other kinds stop after one.
             u->addCoinFromServer();
             return [u] { return "coin=" + std::to_string(u->getCoin()); };
         },
         {2, 2, 1, 1, 1, 1},
         {"coin=101500", "coin=101500", "coin=100000", "coin=100000", "coin=100000", "coin=100000"}},
    };
}

// Fixture for the requests. A test prepares an account, scripts the answers, clears the request
// log, starts the request, waits for a stated number of answers, and then compares the outcome
// with what sent() recorded. The log is cleared after the account is ready, so that only the
// request under test is counted.
class ProtocolAuditTest : public ProtocolFixture {
protected:
    // The account a row starts from: jackpot batches of one, no first-launch flow pending.
    GameUser* accountFor(const Row& row) {
        // At 100 percent the whole bet becomes pending, and with a minimum of 1 a single deal is
        // enough to send it. Both must be in the store before the account is built below.
        store()->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, 100);
        store()->setIntegerForKey(StoreKeys::JACKPOT_UPLOAD_MIN_COIN, 1);
        store()->setFloatForKey(StoreKeys::JACKPOT_UPDATE_SEC, 60);
        // Marks the first message as already seen. Otherwise a document could open a popup and
        // hold back the callback the rows wait for.
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
        if (row.registeredAccount) return registered(100000);
        // Registration has to start without an id, or its outcome could not show that the new one
        // came from the answer.
        store()->setStringForKey(StoreKeys::USER_ID, "");
        storeBalance(100000);
        return relaunch();
    }
    // Follow-up requests answer with success; the row's own request with the case's answer.
    void scriptCase(const Row& row, Kind kind) {
        // Drops what the case before has scripted, so that no old answer is given to a follow-up
        // request.
        clearScripts();
        // These defaults come first because the row's own path may be one of the three. The script
        // set last then replaces the default for it.
        script(TIME, answer());
        script(STORE, answer());
        script(PARAMS, answer());
        // In the order of Kind. The 500 carries the success body, so only the status can make it
        // fail. The last body is empty because a refused request does not reach the server.
        const std::string body[KINDS] = {row.success,         row.retFailure, row.missing,
                                         "<html>busy</html>", row.success,    ""};
        script(row.path, body[kind], kind == STATUS_500 ? 500 : 200);
    }
};

TEST_F(ProtocolAuditTest, EveryRequestIsSentExactlyAndEndsAsItsAnswerSays) {
    const int refused = closedPort();
    for (const Row& row : rows()) {
        for (int k = 0; k < KINDS; ++k) {
            const Kind kind = Kind(k);
            SCOPED_TRACE(std::string(row.name) + " / " + kKindNames[kind]);
            // Each case gets its own account, so a balance, an id or a pending amount changed by
            // one answer does not carry over to the next.
            GameUser* user = accountFor(row);
            scriptCase(row, kind);
            clearRequests();
            // Only the refused case goes to the port on which nobody listens. The address is set
            // back once its answers are in, before the next account is prepared.
            pointAt(kind == REFUSED ? refused : port);
            const Outcome outcome = row.start(user);
            // Fatal, because the outcome below would otherwise be read before the request has
            // ended.
            ASSERT_TRUE(deliverAnswers(row.answers[kind]));
            pointAt(port);
            EXPECT_EQ(row.outcomes[kind], outcome());
            const auto requests = sent();
            // A refusal still counts as an answer on the account's side, but the server has seen
            // nothing, so there is no form to compare.
            if (kind == REFUSED) {
                EXPECT_TRUE(requests.empty());
                continue;
            }
            // Follow-ups on other paths are passed over. A second request on the row's own path
            // would be compared with the same form and would raise the count above 1.
            int matching = 0;
            for (const auto& [path, body] : requests) {
                if (path != row.path) continue;
                ++matching;
                EXPECT_EQ(row.body, body);
            }
            EXPECT_EQ(1, matching);
            EXPECT_EQ(size_t(row.answers[kind]), requests.size());  // no retry, no request more
        }
    }
}

// The engine gives up 10 + 20 seconds after sending, on the engine clock: once every request is
// at the server, the clock moves to just short of that (nothing has ended), then past it.
TEST_F(ProtocolAuditTest, AServerThatNeverAnswersEndsEveryRequestAsARefusalWouldAndFreesTheJackpotFlags) {
    // The list of started requests keeps pointers into this vector, so it has to outlive them and
    // must not grow or shrink meanwhile.
    const std::vector<Row> table = rows();
    // The row at index 1 needs a registered account, which all the concurrent rows then share,
    // with its balance of 100000.
    GameUser* user = accountFor(table[1]);
    beSilent();
    clearRequests();
    std::vector<std::pair<const Row*, Outcome>> started;
    int answers = 0;
    for (const Row& row : table) {
        // Leaves out the registration, which needs an account without an id, and the successful
        // payment, which would change the balance that other rows report.
        if (!row.concurrent) continue;
        started.emplace_back(&row, row.start(user));
        // The refused column fits because silence ends a request as a failure, without follow-ups.
        // Eleven rows run here, and the jackpot fetch counts twice because of its upload, which
        // makes 12 answers.
        answers += row.answers[REFUSED];
    }
    // The flags are up as soon as the requests are started: table 2 is being fetched and table 1
    // uploaded.
    EXPECT_TRUE(user->getJackpotItem(2).fetching);
    EXPECT_TRUE(user->getJackpotItem(1).uploading);
    ASSERT_TRUE(receiveRequests(static_cast<size_t>(answers)));
    step(299, 0.1);  // 29.9 s
    EXPECT_TRUE(user->getJackpotItem(2).fetching);
    EXPECT_TRUE(user->getJackpotItem(1).uploading);
    // Two more steps bring the clock to 30.1 seconds, just past the limit of 30.
    step(2, 0.1);
    ASSERT_TRUE(deliverAnswers(answers));
    for (const auto& [row, outcome] : started) EXPECT_EQ(row->outcomes[REFUSED], outcome()) << row->name;
    EXPECT_FALSE(user->getJackpotItem(2).fetching);
    EXPECT_FALSE(user->getJackpotItem(1).uploading);
}

// ---- the daily check ---------------------------------------------------------------------------

TEST_F(ProtocolAuditTest, DailyCheckOnReturnAsksTheServerTimeEvenWhenThrottled) {
    GameUser* user = registered();
    script(TIME, answer());
    script(PARAMS, answer());
    // With the day's bonus already marked as offered, the check goes on past that step and reaches
    // its requests.
    store()->setStringForKey(GameUser::DAILY_BONUS_KEY, "2026-12-31");  // today's bonus was offered
    clearRequests();
    user->tryDailyPresentItem(scene, true);
    ASSERT_TRUE(deliverAnswers(3));
    std::vector<std::string> paths;
    // Only the paths are kept, in the order of arrival, so the comparison below also checks that
    // the parameters come last.
    for (const auto& request : sent()) paths.push_back(request.first);
    // The refresh, the own-items step, the parameters.
    EXPECT_EQ((std::vector<std::string>{TIME, TIME, PARAMS}), paths);

    // The engine clock jumps ahead by an hour. The second check still asks for the time, but it
    // does not load the parameters again.
    engine::Clock::advance(3600);
    clearRequests();
    user->tryDailyPresentItem(scene, true);
    ASSERT_TRUE(deliverAnswers(1));
    // Ten more steps give any unexpected request the chance to go out before the count is checked.
    step(10);
    ASSERT_EQ(1u, sent().size());
    EXPECT_EQ(TIME, sent()[0].first);
    EXPECT_TRUE(user->isRakutenStarted());
}

// ---- parameters --------------------------------------------------------------------------------

TEST_F(ProtocolAuditTest, RoulettePrizesArePaddedToElevenWhetherOrNotTheDocumentNamesThem) {
    // The cases run in order on one stored state. The first three prizes are filled up with eight
    // values of 1000 to make eleven. The second document names no prizes and so keeps that list,
    // while an empty list replaces it with eleven times 1000. A list longer than eleven is not
    // cut.
    struct Case {
        const char* name;
        std::string roulette;
        std::vector<int> prizes;
    } cases[] = {
        {"three prizes",
         "{\"addCoin\":[500,600,700]}",
         {500, 600, 700, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"no prizes named: the last list is kept",
         "{}",
         {500, 600, 700, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"an empty list", "{\"addCoin\":[]}", std::vector<int>(11, 1000)},
        {"twelve prizes stay twelve",
         "{\"addCoin\":[1,2,3,4,5,6,7,8,9,10,11,12]}",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    GameUser* user = registered();
    // With the first message marked as seen, the callback comes with the answer and does not wait
    // for a popup.
    store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(PARAMS, answer("\"roulette\":" + c.roulette));
        clearRequests();
        bool loaded = false;
        user->loadAppParams([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(deliverAnswers(1));
        EXPECT_TRUE(loaded);
        EXPECT_EQ(c.prizes, user->getRouletteCoins());
        // A new account reads the same list from the store, so the padded list survives a restart.
        EXPECT_EQ(c.prizes, relaunch()->getRouletteCoins());
        // relaunch() has built a new account, so the pointer is fetched again before the next case
        // uses it.
        user = GameUser::getInstance();
    }
}

TEST_F(ProtocolAuditTest, FirstLaunchMessageShowsOnlyFromRevisionTwoAndTheGrantWaitsForIt) {
    // The message needs a screen to open on, so one is put into the scene and given a step to get
    // going.
    MyBaseScene* screen = MyBaseScene::create();
    scene->addChild(screen);
    step(1);
    struct Case {
        int revision;
        bool shown;
    } cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        // Closes what the case before has left open, so that the popup count below belongs to this
        // case alone.
        MyHelpers::cancelPopupLayer();
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 0);
        // A balance of -1 means that nothing has been granted yet, which is the state the initial
        // coins are for.
        GameUser* user = registered(-1);
        script(PARAMS,
               answer("\"coin\":{\"initialCoin\":700},\"initialMessage\":{\"title_en\":\"Hi\",\"text_en\":\"Welcome\","
                      "\"title_ja\":\"Hi\",\"text_ja\":\"Welcome\",\"revision\":" +
                      std::to_string(c.revision) + "}"));
        clearRequests();
        int calls = 0;
        user->loadAppParams([&](bool) { ++calls; });
        ASSERT_TRUE(deliverAnswers(1));
        step(5);
        // With revision 1 there is no popup, the callback comes once and the balance becomes 700.
        // With revision 2 the popup is open, and both the callback and the grant wait until it is
        // closed.
        EXPECT_EQ(c.shown ? 0 : 1, calls);
        EXPECT_EQ(c.shown ? -1 : 700, user->getCoin());
        EXPECT_EQ(c.shown ? 1u : 0u, MyHelpers::sPopups.size());
        // Something is stored either way: revision 2 is noted as soon as its message is shown, not
        // when it is closed, and the case without a message stores 1.
        EXPECT_EQ(c.shown ? c.revision : 1, store()->getIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 0));
    }
}

TEST_F(ProtocolAuditTest, AMessagePictureIsShownWhenItLoadsAndHiddenWhenItDoesNot) {
    MyBaseScene* screen = MyBaseScene::create();
    scene->addChild(screen);
    step(1);
    struct Case {
        const char* name;
        std::string picture;
        int status;
        bool visible;
    } cases[] = {
        {"a picture", tinyPng(), 200, true},
        {"an error page", "gone", 404, false},
    };
    // Raised before each use, so the cases send 2 and then 3. The store keeps the revision last
    // shown, and the second message has to be newer than that one.
    int revision = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyHelpers::cancelPopupLayer();
        GameUser* user = registered();
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
        ++revision;
        script(PARAMS, answer("\"message\":{\"title_en\":\"T\",\"text_en\":\"X\",\"title_ja\":\"T\",\"text_ja\":\"X\","
                              "\"image\":\"" +
                              origin() + MESSAGE_IMAGE +
                              "\",\"imageScale\":0.5,\"revision\":" + std::to_string(revision) + "}"));
        script(MESSAGE_IMAGE, c.picture, c.status);
        clearRequests();
        int calls = 0;
        user->loadAppParams([&](bool) { ++calls; });
        // Two answers: the parameter document, then the picture it names.
        ASSERT_TRUE(deliverAnswers(2));
        step(5);
        const auto requests = sent();
        ASSERT_EQ(2u, requests.size());
        EXPECT_EQ(MESSAGE_IMAGE, requests[1].first);
        EXPECT_EQ("", requests[1].second);  // no parameters
        EXPECT_EQ(0, calls);                // until the message is closed
        // The key is built from the name of the document's member, so this message and the
        // first-launch message keep separate revisions.
        EXPECT_EQ(revision, store()->getIntegerForKey(StoreKeys::MESSAGE_KEY("message"), 0));
        ASSERT_EQ(1u, MyHelpers::sPopups.size());
        auto* popup = dynamic_cast<MessageScene*>(MyHelpers::sPopups.front().second);
        ASSERT_NE(nullptr, popup);
        ASSERT_NE(nullptr, popup->getImage());
        // After the error page the picture's node still exists but is hidden, and the message
        // opens without it. Code that uses the node therefore has to look at its visibility, not
        // only at the pointer.
        EXPECT_EQ(c.visible, popup->getImage()->isVisible());
        if (c.visible) {
            EXPECT_FLOAT_EQ(0.25f, popup->getImage()->getScale());  // halved: without the platform the device is old
        }
    }
}

TEST_F(ProtocolAuditTest, TheThumbnailSheetIsFetchedForANewDateOrWhenMissingAndItsDateKeptOnlyAfterASuccess) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The place on the device where the account looks for the sheet. The third case deletes this
    // file to make the sheet count as missing.
    const std::string sheet = workDir + "thumbnail.plist";
    GameUser* user = registered();
    store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
    ContentsManager::getInstance()->checkFileContents();
    // The sheet consists of two files, a list and a picture. A full fetch is therefore three
    // requests: the document and these two.
    script(THUMBNAIL_PLIST, "<plist/>");
    script(THUMBNAIL_PNG, tinyPng());
    // Builds a parameter document with a thumbnail date and, if asked, one card design. Without a
    // design there is nothing the sheet could show.
    auto document = [&](const std::string& date, bool designs) {
        return answer(std::string("\"download\":{") + (designs ? "\"card\":[{\"url\":\"c\"}]," : "") +
                      "\"thumbnail\":{\"date\":\"" + date + "\",\"url\":\"" + origin() + "/design/thumb\"}}");
    };
    // The cases build on each other, since the date and the files stay from one to the next. When
    // the picture for d2 fails, three requests go out but d1 stays the kept date, so the last case
    // finds d2 still new and fetches again.
    struct Case {
        const char* name;
        std::string document;
        bool removeSheet;
        int status;  // of the sheet's picture
        size_t requests;
        const char* dateAfter;
    } cases[] = {
        {"a first date", document("d1", true), false, 200, 3, "d1"},
        {"the same date with the sheet on the device", document("d1", true), false, 200, 1, "d1"},
        {"the same date with the sheet gone", document("d1", true), true, 200, 3, "d1"},
        {"a new date whose picture fails", document("d2", true), false, 500, 3, "d1"},
        {"a new date", document("d2", true), false, 200, 3, "d2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed right before the load, while the account still knows the date d1, so only a look
        // at the file itself can reveal that the sheet is gone.
        if (c.removeSheet) files->removeFile(sheet);
        script(PARAMS, c.document);
        script(THUMBNAIL_PNG, tinyPng(), c.status);
        clearRequests();
        // The callback may be null here; the result is read from the account and the store
        // instead.
        user->loadAppParams(nullptr);
        ASSERT_TRUE(deliverAnswers(int(c.requests)));
        step(5);
        EXPECT_EQ(c.requests, sent().size());
        // The flag has to be down after the failed picture as well, because the next case starts
        // another download on the same account.
        EXPECT_FALSE(user->isThumbnailDownloading());
        EXPECT_EQ(c.dateAfter, user->getDesignThumbnailDate());
        // Account and store have to agree on the date. If a failed fetch stored the new one, the
        // next launch would take the sheet for current and leave it out of date.
        EXPECT_EQ(c.dateAfter, store()->getStringForKey(StoreKeys::DESIGN_THUMBNAIL_DATE));
        // The address is taken over from each document, whether or not the sheet could be fetched.
        EXPECT_EQ(origin() + "/design/thumb", user->getThumbnailUrl());
    }
    EXPECT_TRUE(files->isFileExist(sheet));
    EXPECT_TRUE(ContentsManager::getInstance()->isDownloadedThumbnail());

    // Nothing to preview: no sheet is fetched.
    user = registered();
    script(
        PARAMS,
        answer("\"download\":{\"card\":[],\"cardBack\":[],\"background\":[],\"thumbnail\":{\"date\":\"d3\",\"url\":\"" +
               origin() + "/design/thumb\"}}"));
    clearRequests();
    // The date d3 is new, yet only the document is requested, because all three design lists are
    // empty.
    user->loadAppParams(nullptr);
    ASSERT_TRUE(deliverAnswers(1));
    step(5);
    EXPECT_EQ(1u, sent().size());
    // The unused date is not kept, so d3 still counts as new once a document brings designs with
    // it.
    EXPECT_EQ("d2", user->getDesignThumbnailDate());
}

}  // namespace
