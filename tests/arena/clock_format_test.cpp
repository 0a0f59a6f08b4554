// The "00" number format of the clock labels.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "arena/clock_format.h"

namespace orbivore {
namespace {

TEST(ClockFormat, IntegersGetAtLeastTwoDigitsWithTheSignInFront) {
    const std::vector<std::pair<long long, std::string>> cases = {{0, "00"},    {7, "07"},   {61, "61"},
                                                                  {123, "123"}, {-1, "-01"}, {-12, "-12"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatTwoDigits(value), text) << value;
    // The smallest value has no positive twin in `long long`, so turning the sign first and then
    // printing the digits would overflow.
    EXPECT_EQ(formatTwoDigits(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(ClockFormat, RealsAreRoundedToTheNearestWholeNumberFirst) {
    const std::vector<std::pair<double, std::string>> cases = {{59.7, "60"},  {5.2, "05"},  {0.5, "01"},
                                                               {-1.5, "-02"}, {-0.4, "00"}, {0.0, "00"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatTwoDigitsRounded(value), text) << value;
}

}  // namespace
}  // namespace orbivore
