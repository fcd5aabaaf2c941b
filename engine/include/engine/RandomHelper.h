// RandomHelper: the process's shared random engine (a 32-bit Mersenne twister) and helpers.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Every random draw of the game comes from one engine so that tests can fix the whole sequence
// with seed(). It is seeded once from std::random_device on first use. Frame thread only.
class RandomHelper {
public:
    static std::mt19937& getEngine();
    static void seed(uint32_t value);

    // Uniform integer in [min, max] (both included); min > max answers min.
    template <class T = int>
    static T random_int(T min, T max) {
        if (min >= max) return min;
        std::uniform_int_distribution<T> dist(min, max);
        return dist(getEngine());
    }
    // Uniform real in [min, max); min >= max answers min.
    template <class T = double>
    static T random_real(T min, T max) {
        if (!(min < max)) return min;
        std::uniform_real_distribution<T> dist(min, max);
        return dist(getEngine());
    }
    // Uniform in [0, 1).
    static double random_0_1() { return random_real<double>(0.0, 1.0); }
};

}  // namespace engine
