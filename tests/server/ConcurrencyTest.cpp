// Fifty clients at once on one jackpot: every contribution counts, and of racing claims exactly
// one takes the pot. On both backends.
#include <condition_variable>
#include <mutex>

#include "ServerHarness.h"

namespace vptest {
namespace {

// Holds every thread at the gate until all have arrived, so the requests really overlap.
class StartGate {
public:
    explicit StartGate(int parties) : waiting_(parties) {}
    void arriveAndWait() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (--waiting_ == 0) {
            cv_.notify_all();
            return;
        }
        cv_.wait(lock, [this] { return waiting_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int waiting_;
};

constexpr int kClients = 50;

class ServerConcurrency : public BackendTest {};

TEST_P(ServerConcurrency, ParallelContributionsAreNeverLost) {
    vpserver::Settings settings = ServerHarness::testSettings();
    settings.dbPoolSize = 16;
    ServerHarness& s = start(settings);
    constexpr int kEach = 40;
    StartGate gate(kClients);
    std::vector<std::thread> clients;
    std::vector<int> failures(kClients, 0);
    std::vector<std::vector<long long>> seen(kClients);
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", s.port());  // one keep-alive connection per client
            gate.arriveAndWait();
            for (int i = 0; i < kEach; ++i) {
                // Client c adds c + 1 each time: the total tells a lost update from a doubled one.
                auto res = client.Post(Path::kUpdateJackpot, formBody(Requests::contribute(1, std::to_string(c + 1))),
                                       "application/x-www-form-urlencoded");
                if (!res || res->status != 200 || res->body.find("\"ret\":0") == std::string::npos) {
                    ++failures[c];
                    continue;
                }
                Answer a;
                a.json = nlohmann::json::parse(res->body, nullptr, false);
                seen[c].push_back(jackpotValueOf(a));
            }
        });
    }
    for (auto& t : clients) t.join();
    for (int c = 0; c < kClients; ++c) EXPECT_EQ(failures[c], 0) << "client " << c;
    const long long expected = static_cast<long long>(kEach) * kClients * (kClients + 1) / 2;
    EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(1))), expected);
    // Every answer is the pot right after that contribution in some serial order: all distinct,
    // the largest is the total, and each client sees its own pot values grow.
    std::set<long long> all;
    size_t answers = 0;
    for (const auto& values : seen) {
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        all.insert(values.begin(), values.end());
        answers += values.size();
    }
    EXPECT_EQ(all.size(), answers);
    EXPECT_EQ(all.empty() ? 0 : *all.rbegin(), expected);
}

TEST_P(ServerConcurrency, OfRacingClaimsExactlyOneWinsThePot) {
    vpserver::Settings settings = ServerHarness::testSettings();
    settings.dbPoolSize = 16;
    ServerHarness& s = start(settings);
    for (int round = 0; round < 3; ++round) {
        const long long pot = 1000000 + round;
        ASSERT_EQ(jackpotValueOf(s.post(Path::kUpdateJackpot, Requests::contribute(4, std::to_string(pot)))), pot);
        StartGate gate(kClients);
        std::vector<long long> won(kClients, -1);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                gate.arriveAndWait();
                Answer a = s.post(Path::kUpdateJackpot, Requests::claim(4));
                if (a.ret() == 0) won[c] = jackpotValueOf(a);
            });
        }
        for (auto& t : clients) t.join();
        int winners = 0;
        for (long long w : won) {
            ASSERT_GE(w, 0) << "a claim failed";
            if (w > 0) {
                ++winners;
                EXPECT_EQ(w, pot);
            }
        }
        EXPECT_EQ(winners, 1) << "round " << round;
        EXPECT_EQ(jackpotValueOf(s.post(Path::kGetJackpot, Requests::getJackpot(4))), 0);
    }
}

TEST_P(ServerConcurrency, ParallelRegistrationsGetDistinctIds) {
    ServerHarness& s = start();
    StartGate gate(kClients);
    std::vector<std::string> ids(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            gate.arriveAndWait();
            ids[c] = s.registerUser("P" + std::to_string(c));
        });
    }
    for (auto& t : clients) t.join();
    std::set<std::string> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kClients));
    EXPECT_EQ(distinct.count(""), 0u);
}

VP_BACKEND_SUITE(ServerConcurrency);

}  // namespace
}  // namespace vptest
