// EngineRandomGenerator: draws from engine::RandomHelper's engine.
#include "util/EngineRandomGenerator.h"

#include "engine/RandomHelper.h"

EngineRandomGenerator& EngineRandomGenerator::shared() {
    static EngineRandomGenerator generator;
    return generator;
}

uint32_t EngineRandomGenerator::next32() {
    // Looked up at every draw: tests replace or reseed the engine between deals.
    return static_cast<uint32_t>(engine::RandomHelper::getEngine()());
}
