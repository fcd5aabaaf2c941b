// One frame of a busy table: ten decks of cards (600 sprites) each running a looping
// move/fade/rotate, stepped with the manual clock. Measures the updates alone and the updates
// plus a headless draw (visit, transforms, draw calls recorded by nobody).
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kCards = 600;

// A running scene of card sprites, each with its own looping action.
Scene* buildTable() {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(320, 480);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop();

    Texture2D* texture = Texture2D::createWithPixels(std::vector<uint8_t>(64 * 96 * 4, 255), 64, 96);
    Node* table = Node::create();
    scene->addChild(table);
    for (int i = 0; i < kCards; ++i) {
        Sprite* card = Sprite::createWithTexture(texture);
        card->setPosition(float(i % 30) * 10, float(i / 30) * 20);
        card->setScale(0.5f);
        table->addChild(card, i % 5);
        const float d = 0.2f + float(i % 7) * 0.05f;
        card->runAction(RepeatForever::create(Sequence::create({
            Spawn::create({MoveBy::create(d, Vec2(5, 3)), RotateBy::create(d, 15), FadeTo::create(d, 128)}),
            Spawn::create({MoveBy::create(d, Vec2(-5, -3)), RotateBy::create(d, -15), FadeTo::create(d, 255)}),
            CallFunc::create([] {}),
        })));
    }
    director->mainLoop();
    return scene;
}

void BM_FrameUpdates600Cards(benchmark::State& state) {
    Clock::setManual();
    buildTable();
    Director* director = Director::getInstance();
    for (auto _ : state) director->stepFrames(1);
    state.SetItemsProcessed(state.iterations() * kCards);
    director->reset();
}
BENCHMARK(BM_FrameUpdates600Cards);

void BM_FrameUpdatesAndHeadlessDraw600Cards(benchmark::State& state) {
    Clock::setManual();
    buildTable();
    Director* director = Director::getInstance();
    HeadlessRenderer renderer;
    director->setRenderer(&renderer);
    for (auto _ : state) director->stepFrames(1);
    state.SetItemsProcessed(state.iterations() * kCards);
    director->setRenderer(nullptr);
    director->reset();
}
BENCHMARK(BM_FrameUpdatesAndHeadlessDraw600Cards);

}  // namespace

BENCHMARK_MAIN();
