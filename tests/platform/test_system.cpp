#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"

namespace platform {
namespace {

// Whoever keeps pictures made from resources relies on the generation to change whenever the
// answers may have changed.
TEST(SystemGeneration, ChangesWithEveryInstallRemovalAndResourceChange) {
    sim::SimDesktop first;
    sim::SimDesktop second;
    std::uint64_t seen = SystemGeneration();
    const auto changed = [&seen] {
        const std::uint64_t now = SystemGeneration();
        const bool differs = now != seen;
        seen = now;
        return differs;
    };
    {
        const ScopedSystem outer(first);
        EXPECT_TRUE(changed());
        EXPECT_EQ(&Os(), &first);
        {
            const ScopedSystem inner(second);
            EXPECT_TRUE(changed());
            EXPECT_EQ(&Os(), &second);
        }
        EXPECT_TRUE(changed());  // back to the first: what it answers is not what the second did
        EXPECT_EQ(&Os(), &first);
        first.RegisterBitmapResource(5, RgbImage(2, 2));
        EXPECT_TRUE(changed());
        first.SetResourceLoader([](int) { return std::vector<std::uint8_t>{}; });
        EXPECT_TRUE(changed());
        EXPECT_FALSE(changed());  // nothing happened
    }
    EXPECT_TRUE(changed());
    NoteResourcesChanged();
    EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace platform
