/*
 * Checks number helpers at their edges: crossed bounds, unusable bases, trailing text and values
 * beyond what the result type can hold.
 */
#include "base/NumberUtils.h"

#include "support/Testing.h"

#include <climits>
#include <cmath>

namespace tavio {
namespace {

using namespace NumberUtils;

TEST(NumberUtils, Clamps)
{
    EXPECT_EQ(clamp(5, 0, 3), 3);
    // With the bounds crossed, the upper one wins.
    EXPECT_EQ(clamp(5, 4, 1), 1);
    EXPECT_EQ(clampi(-2, 0.9, 3), 0);
    EXPECT_EQ(clampi(0, 1e30, 1e31), INT_MAX);
}

TEST(NumberUtils, WritesAnIntegerInABase)
{
    EXPECT_EQ(intToString(5), "101");
    EXPECT_EQ(intToString(255, 16), "FF");
    EXPECT_EQ(intToString(32, 33), "W");
    // Negative numbers and bases out of range give the same text as zero.
    for (const auto& [n, base] : {std::pair{0, 8}, {-7, 10}, {7, 1}, {7, 99}})
        EXPECT_EQ(intToString(n, base), "0");
}

TEST(NumberUtils, ReadsTheIntegerThatATextBeginsWith)
{
    // -4294967297 would wrap to -1 in 32 bits; it must stop at INT_MIN instead.
    const std::vector<std::pair<QString, int>> cases{
        {"11577-rc", 11577},
        {"-4x", -4},
        {"", 0},
        {"-", 0},
        {"beta2", 0},
        {"99999999999999999999", INT_MAX},
        {"-4294967297", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(leadingInteger(text), value) << text.toStdString();
}

TEST(NumberUtils, ReadsTheNumberThatATextBeginsWith)
{
    EXPECT_EQ(leadingNumber(u" 1709644029000.25 ms"), 1709644029000.25);
    EXPECT_EQ(leadingNumber(u"+1e3"), 1000);
    // Overflow counts as no number here, unlike in leadingInteger, which stops at the limit.
    for (const QString text : {"", "soon", "inf", "1e999"})
        EXPECT_TRUE(std::isnan(leadingNumber(text))) << text.toStdString();
}

TEST(NumberUtils, WritesTheShortestDecimalTextWithoutAnExponent)
{
    EXPECT_EQ(toDecimalText(1.7e12), "1700000000000");
    EXPECT_EQ(toDecimalText(1709644029000.1), "1709644029000.1");
    EXPECT_EQ(toDecimalText(-1e-7), "-0.0000001");
    // The largest and the smallest normal magnitudes must survive the trip to text and back
    // exactly.
    for (const double extreme : {-1.7976931348623157e308, -2.2250738585072014e-308})
        EXPECT_EQ(leadingNumber(toDecimalText(extreme)), extreme);
}

} // namespace
} // namespace tavio
