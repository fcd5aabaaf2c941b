// Mt19937Generator: a RandomGenerator on a 32-bit Mersenne twister of its own, seeded with a fixed
// value. The same seed gives the same numbers as any MT19937 seeded with it, the game's shared
// engine included.
#pragma once

#include "rules/RandomGenerator.h"

#include <cstdint>
#include <random>

class Mt19937Generator : public RandomGenerator {
public:
    explicit Mt19937Generator(uint32_t seed) : _engine(seed) {}

    uint32_t next32() override { return static_cast<uint32_t>(_engine()); }
    void seed(uint32_t value) { _engine.seed(value); }

private:
    std::mt19937 _engine;
};
