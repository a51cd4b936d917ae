#include "ah_tool.h"

#include <gtest/gtest.h>

TEST(PosOfNth, ColonsOfTimeText)
{
    struct Case { const char* s; int n; int want; };
    const Case cases[] = {
        {"12:30:15", 2, 6}, {"12:30:15", -2, 3}, {"12:30:15", 1, 3}, {"12:30:15", -1, 6},
        {"12:30", 2, 6},    {"12:30", -2, 0},    {"12:30", 3, 7},    {"", 1, 1},
        {"12:30", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosOfNth(":", c.s, c.n), c.want) << c.s << " n=" << c.n;
}

TEST(PosOfNth, OverlappingFromLeftOnceFromRight)
{
    EXPECT_EQ(PosOfNth("aa", "aaaa", 2), 2);
    EXPECT_EQ(PosOfNth("aa", "aaaa", 3), 3);
    EXPECT_EQ(PosOfNth("aa", "aaaa", -1), 3);
    EXPECT_EQ(PosOfNth("aa", "aaaa", -2), 2);
    EXPECT_EQ(PosOfNth("", "abc", 1), 0);
}
