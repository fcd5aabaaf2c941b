// RandomGenerator: the source of random numbers the rules draw from (the deck's random draw-out).
// The game passes one over its shared random engine; tests and tools pass a seeded
// Mt19937Generator, so a seed fixes every deal.
#pragma once

#include <cstdint>

class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;
    // The next number of the sequence, uniform over 0 .. 2^32 - 1.
    virtual uint32_t next32() = 0;
};
