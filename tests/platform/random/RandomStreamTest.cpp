// Named random streams: their own numbers, from the game's seed and their name, and
// none taken from the game's one generator.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/random/Random.h"

namespace cid::test {
namespace {

std::vector<std::uint32_t> Draw(RandomStream& stream, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(stream.NextU32());
    return out;
}

// Three numbers are drawn from the game's generator alone, then again with a stream draw before
// each one. Equal lists show that the stream takes nothing from the shared sequence, and reseeding
// before each run makes the two comparable.
TEST(RandomStream, FollowsTheSeedAndItsNameAndLeavesTheGamesNumbersAlone) {
    Random::InitState(3);
    const std::vector<std::uint32_t> game = {Random::NextU32(), Random::NextU32(), Random::NextU32()};

    Random::InitState(3);
    std::vector<std::uint32_t> interleaved;
    for (int i = 0; i < 3; ++i) {
        Random::Stream("gestures").NextU32();
        interleaved.push_back(Random::NextU32());
    }
    EXPECT_EQ(interleaved, game);

    Random::InitState(3);
    const std::vector<std::uint32_t> gestures = Draw(Random::Stream("gestures"), 4);
    EXPECT_NE(Draw(Random::Stream("clouds"), 4), gestures) << "each name its own numbers";
    // Draw advances the stream it is handed by reference, so without this reseed the next draw
    // would go on from the fifth number.
    Random::InitState(3);
    EXPECT_EQ(Draw(Random::Stream("gestures"), 4), gestures) << "the seed starts the stream again";
    Random::InitState(4);
    EXPECT_NE(Draw(Random::Stream("gestures"), 4), gestures);
}

TEST(RandomStream, RangeStaysInsideItsEnds) {
    RandomStream stream(9);
    for (int i = 0; i < 1000; ++i) {
        const int v = stream.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
    }
    // The upper end is exclusive, so -2 to 3 yields -2 through 2, yet an empty range returns its
    // lower end.
    EXPECT_EQ(stream.Range(5, 5), 5);
}

}  // namespace
}  // namespace cid::test
