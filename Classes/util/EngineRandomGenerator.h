// EngineRandomGenerator: the rules' RandomGenerator over the engine's shared random engine, the
// generator of every deal of the game. Seeding the engine (engine::RandomHelper::seed) fixes the
// deals drawn through it.
#pragma once

#include "rules/RandomGenerator.h"

class EngineRandomGenerator : public RandomGenerator {
public:
    // The one instance the card tables share. Frame thread only, like the engine it draws from.
    static EngineRandomGenerator& shared();

    // The engine's next number, as a draw of the engine itself would take it.
    uint32_t next32() override;
};
