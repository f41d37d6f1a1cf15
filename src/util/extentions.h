#pragma once
// Container helpers (the class name is spelled so throughout the game).

#include <chrono>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace game {

class Extentions {
  public:
    // Fisher-Yates in place: for n from the size down to 2, swap element n-1 with a uniformly
    // chosen j in [0, n-1].
    template <typename T, typename Gen>
    static void Shuffle(std::vector<T>& list, Gen& gen) {
        for (std::size_t n = list.size(); n > 1; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            const std::size_t j = pick(gen);
            std::swap(list[j], list[n - 1]);
        }
    }

    // The same with a fresh generator seeded from the clock.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 gen(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        Shuffle(list, gen);
    }
};

}  // namespace game
