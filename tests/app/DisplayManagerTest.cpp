/*
 * Checks both sides of each step in the scale: 159.9 dpi still gives 0.75, while 160 gives 1.
 */
#include "app/DisplayManager.h"

#include "support/Testing.h"

namespace tavio {
namespace {

TEST(DisplayManager, EachScaleBeginsAtItsDensity)
{
    const std::vector<std::pair<double, double>> cases{
        {96, 0.75},   {159.9, 0.75}, {160, 1},   {239.9, 1}, {240, 1.5},
        {319.9, 1.5}, {320, 2},      {479.9, 2}, {480, 3},   {850, 3},
    };
    for (const auto& [dpi, scale] : cases)
        EXPECT_EQ(DisplayManager::scaleFor(dpi), scale) << dpi;
}

} // namespace
} // namespace tavio
