// vp-server: the reference game server. With no arguments it serves the development settings
// compiled in from server/config on 127.0.0.1:8080 with SQLite; see --help.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <thread>

#include "AppParams.h"
#include "Database.h"
#include "GameServer.h"
#include "GameStore.h"
#include "InputRules.h"
#include "ServerLog.h"
#include "ServerTime.h"
#include "Settings.h"

using namespace vpserver;

namespace {

// vp-server gift USER_ID AMOUNT: leaves a chip gift the game collects from slot 5.
int leaveGift(GameStore& store, const std::vector<std::string>& args) {
    std::optional<int64_t> user = args.size() == 2 ? InputRules::userId(args[0]) : std::nullopt;
    std::optional<int64_t> amount =
        args.size() == 2 ? InputRules::integer(args[1], 1, INT64_C(1000000000000)) : std::nullopt;
    if (!user || !amount) {
        ServerLog::write("gift: usage: vp-server gift USER_ID AMOUNT (amount in the money unit)");
        return 2;
    }
    if (store.userExists(*user) != StoreStatus::Ok) {
        ServerLog::write("gift: unknown user " + args[0]);
        return 1;
    }
    if (store.storeSlot(*user, 5, std::to_string(*amount), "", ServerTime::now()) != StoreStatus::Ok) {
        return 1;
    }
    ServerLog::write("gift: left " + args[1] + " for user " + args[0]);
    return 0;
}

// Where the game reaches this server: the setting, else the listening address (loopback for a
// wildcard address, which no client can dial) and port.
std::string publicOrigin(const Settings& settings, int port) {
    if (!settings.publicOrigin.empty()) return settings.publicOrigin;
    std::string host = settings.bind;
    if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
    if (host == "::") host = "::1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(port);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<CommandLine> cl = parseCommandLine(argc, argv, processEnvironment());
    if (!cl) {
        ServerLog::flush();  // the reason first, then the usage
        std::fputs(usageText().c_str(), stderr);
        return 2;
    }
    if (cl->help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    const Settings& settings = cl->settings;
    if (!settings.complete()) {
        ServerLog::write("settings: appli_id, access_key and ranking_access_key must all be set");
        return 2;
    }

    // SIGTERM and SIGINT are taken by one thread with sigwait, so they are blocked everywhere
    // else, including the worker threads started below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // SIGUSR1 only wakes the signal thread when serve() ends for another reason.
    sigaddset(&stopSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Database> db = Database::open(settings.database, settings.dbPoolSize);
    if (!db) return 1;
    GameStore store(*db);
    if (!store.prepare(settings.jackpotGames)) {
        ServerLog::write("storage: cannot prepare the schema");
        return 1;
    }
    if (cl->command == "gift") return leaveGift(store, cl->arguments);

    AppParams params(settings.appParams);
    GameServer server(settings, store, params);
    if (!server.bind()) {
        ServerLog::write("http: cannot listen on " + settings.bind + ":" + std::to_string(settings.port));
        return 1;
    }
    // The document is read once the port is known: its links name this server.
    params.setOrigin(publicOrigin(settings, server.port()));
    if (!params.load()) return 1;
    ServerLog::write("vp-server: listening on http://" + settings.bind + ":" + std::to_string(server.port()) + " (" +
                     db->backend() + ")");

    std::thread signalThread([&server, stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        if (sig == SIGUSR1) return;  // woken by main at exit
        ServerLog::write(std::string("vp-server: ") + strsignal(sig) + ", finishing requests");
        server.stop();
    });
    bool ok = server.serve();
    // Wake the signal thread if serve() ended for another reason.
    pthread_kill(signalThread.native_handle(), SIGUSR1);
    signalThread.join();
    ServerLog::write("vp-server: stopped");
    return ok ? 0 : 1;
}
