// GameLogicBase: the started flag, the repeat timer, pauses and the score of a table controller.
#include "table/GameLogicBase.h"

#include "util/MyHelpers.h"

#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "ui/MyHelpersSprite.h"

namespace {
// Keeps a repeating timer on the screen's node and a start time that leaves paused spans out.
// Starting, pausing and resuming go through startRepeatTimer and stopRepeatTimer, whose running
// flag keeps the callback from being scheduled twice.
const char* const kRepeatKey = "GameLogicBase.repeat";
}

GameLogicBase::GameLogicBase(GameLogicScreen* screen, int id)
    : scene(screen), gameId(id), startTime(MyHelpers::getCurrentTime()) {}

GameLogicBase::~GameLogicBase() {
    // The scheduled callback captures this controller, so it must be gone before the object is.
    if (repeatTimerRunning && scene)
        if (engine::Node* node = scene->getScreenNode()) node->unschedule(kRepeatKey);
}

void GameLogicBase::start() {
    started = true;
    startRepeatTimer();
}

void GameLogicBase::pause() {
    if (paused) return;
    pauseTimer();
}

// The qualified name skips a subclass's override of resumeTimer.
void GameLogicBase::resume() { GameLogicBase::resumeTimer(); }

void GameLogicBase::resumeTimer() {
    startRepeatTimer();
    if (paused) {
        // Started at 100, paused at 130 and resumed at 150, the start becomes 120, so 30 seconds
        // have elapsed, as at the pause.
        startTime += MyHelpers::getCurrentTime() - pauseTime;
        paused = false;
    }
}

void GameLogicBase::pauseTimer() {
    stopRepeatTimer();
    // A repeated call must keep the first pause time, or the span before it would count as play.
    if (!paused) {
        paused = true;
        pauseTime = MyHelpers::getCurrentTime();
    }
}

void GameLogicBase::startRepeatTimer() {
    engine::Node* node = scene ? scene->getScreenNode() : nullptr;
    if (!node || repeatTimerRunning) return;
    node->schedule([this](float dt) { onRepeatTimer(dt); }, kRepeatSeconds, kRepeatKey);
    repeatTimerRunning = true;
}

void GameLogicBase::stopRepeatTimer() {
    if (!repeatTimerRunning) return;
    if (engine::Node* node = scene ? scene->getScreenNode() : nullptr) node->unschedule(kRepeatKey);
    repeatTimerRunning = false;
}

engine::ParticleSystem* GameLogicBase::addParticle(engine::Node* parent, const std::string& plist,
                                                   const engine::Vec2& position, int z) {
    if (!parent) return nullptr;
    return MyHelpers::addParticle(parent, plist, position, z, true);
}
