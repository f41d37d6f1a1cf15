#pragma once
// Picks one item of a weight table with probability proportional to its weight.
//
//     std::map<std::string, int32_t> rates{{"coin", 9}, {"gem", 1}};
//     std::string drop = WeightedRandomizer::From(rates).TakeOne();
//
// The picker keeps a reference to the table, not a copy: the table must outlive it. Weights
// must not be negative and the table must not be empty. Every item type shares one generator,
// seeded from the clock on its first use; TakeOne(roll) takes the roll from the caller instead
// (fixed seeds, tests).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/app/debug.h"

namespace game {

class WeightedRandomizer {
  public:
    // Map is any map-like container of (item, int weight) pairs.
    template <typename Map>
    class Of {
      public:
        using Item = typename Map::key_type;

        explicit Of(const Map& weights) : weights_(&weights) {}

        Item TakeOne() const {
            return TakeOne([](int64_t total) {
                std::uniform_int_distribution<int64_t> roll(0, total - 1);
                return roll(SharedGenerator());
            });
        }

        // `roll(total)` returns an integer in [0, total); it is not called when total is 0.
        template <typename RollFn>
        Item TakeOne(RollFn&& roll) const {
            DASH_ASSERT(!weights_->empty(), "TakeOne on an empty weight table");
            std::vector<std::pair<Item, int64_t>> sorted;
            sorted.reserve(weights_->size());
            int64_t total = 0;
            for (const auto& [item, weight] : *weights_) {
                DASH_ASSERT(weight >= 0, "negative weight");
                sorted.emplace_back(item, weight);
                total += weight;
            }
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
            int64_t left = total > 0 ? static_cast<int64_t>(roll(total)) : 0;
            // With every weight 0 the walk finds nothing and the heaviest-sorted entry stands.
            for (const auto& [item, weight] : sorted) {
                if (left < weight) return item;
                left -= weight;
            }
            return sorted.back().first;
        }

      private:
        static std::mt19937_64& SharedGenerator() {
            static std::mt19937_64 gen(
                static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
            return gen;
        }

        const Map* weights_;
    };

    template <typename Map>
    static Of<Map> From(const Map& spawnRate) {
        return Of<Map>(spawnRate);
    }
};

}  // namespace game
