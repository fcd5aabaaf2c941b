// Frame cost of the 10-line Deuces Wild table at 5 coins a line while the draw and the settlement
// animate: all ten lines flip their replacements, the line labels and chips of the paying lines,
// the announcement and the win displays. The real play screen and controller on the baked
// resources, the manual clock, a headless renderer (visit, transforms and draw calls, no GPU).
// Each iteration is one draw: the deal before it is not timed.
#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/Games.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Log.h"
#include "engine/RandomHelper.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"
#include "table/Poker.h"
#include "table/VideoPokerGameLogic.h"
#include "ui/MyBaseScene.h"
#include "ui/ScreenFramework.h"
#include "util/MyUserDefault.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kDrawFrames = 90;  // the flips, the settlement 0.5 s later, labels and chips

void frames(int n) { engine::Director::getInstance()->stepFrames(n, kFrame); }

// The engine, the store and the account as the application sets them up, without a window.
void setUpHost(const std::string& workDir) {
    engine::setLogSink([](const std::string&, const std::string&) {});
    engine::Clock::setManual();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(320, 568);
    director->setDesignResolutionSize(320, 568);
    engine::Device::setDPI(160);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({VP_PUBLISHED_DIR});
    files->setSearchResolutionsOrder({"resources"});
    files->createDirectory(workDir);
    files->setWritablePath(workDir);
    engine::UserDefault::destroyInstance();
    files->removeFile(workDir + "store.sqlite");
    engine::UserDefault::setStorePath(workDir + "store.sqlite");
    MyUserDefault::getInstance()->setBackupNotice([] {});
    GameUser::restart();
    GameOptions::restart();
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(MyBaseScene::create());
    director->runWithScene(scene);
    director->mainLoop();
}

void tearDownHost(const std::string& workDir) {
    MyHelpers::cancelPopupLayer();
    engine::Director::getInstance()->reset();
    engine::AudioEngine::getInstance()->setBackend(nullptr);
    MyUserDefault::getInstance()->setBackupNotice(nullptr);
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->removeDirectory(workDir);
    engine::Clock::setSystem();
    engine::setLogSink(nullptr);
}

void BM_TenLineDeucesDrawAndSettlement(benchmark::State& state) {
    const std::string workDir = std::string(VP_BENCH_WORK_DIR) + "/table-" + std::to_string(::getpid()) + "/";
    setUpHost(workDir);
    engine::HeadlessRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    engine::RandomHelper::seed(2026);
    GameUser* user = GameUser::getInstance();
    user->addCoin(nullptr, 1000000000 - user->getCoin());
    ScreenSession::get().table.gameId = Games::TEN_LINE_DEUCES_WILD;
    engine::Scene* created = PlayScene::createScene(ScreenSession::get().table);
    if (!created) {
        state.SkipWithError("the table's layout does not load");
        tearDownHost(workDir);
        return;
    }
    MyHelpers::replaceScene(created);
    frames(150);  // enters, the start sound, the engine's start
    PlayScene* table = PlayScene::getCurrentScene();
    VideoPoker::GameLogic* logic = table ? table->getLogic() : nullptr;
    if (!logic) {
        state.SkipWithError("no table");
        tearDownHost(workDir);
        return;
    }
    table->updateBet(VideoPoker::GameLogic::kMaxBet, "");
    int64_t paidRounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (logic->isDoubleOffer()) logic->onDoubleNo(true, -1);  // take the last win
        MyHelpers::cancelPopupLayer();
        logic->dealOrDraw();
        frames(60);  // the deal's flips and the auto-hold
        state.ResumeTiming();
        logic->dealOrDraw();  // the draw
        frames(kDrawFrames);
        paidRounds += logic->getWon() > 0 ? 1 : 0;
    }
    state.counters["frame"] = benchmark::Counter(double(state.iterations() * kDrawFrames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["paid_rounds"] = double(paidRounds);
    engine::Director::getInstance()->setRenderer(nullptr);
    tearDownHost(workDir);
}
BENCHMARK(BM_TenLineDeucesDrawAndSettlement)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
