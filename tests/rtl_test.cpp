// The run-time layer: the process random generator and the errors' codes and messages.
#include <gtest/gtest.h>

#include <random>

#include "platform/rtl_errors.h"
#include "platform/rtl_random.h"

TEST(Random, IsTheUpperHalfOfTheTwistersOutputTimesN) {
    RandSeed = 12345;
    std::mt19937 Reference(12345);
    for (int i = 0; i < 1000; ++i) {
        int32_t N = i % 10 + 1;
        int32_t Expected = static_cast<int32_t>((static_cast<uint64_t>(Reference()) * static_cast<uint64_t>(N)) >> 32);
        ASSERT_EQ(Random(N), Expected) << i;
    }
}

TEST(Random, ChangingTheSeedStartsTheSequenceAgain) {
    RandSeed = 77;
    std::vector<int32_t> First;
    for (int i = 0; i < 20; ++i) First.push_back(Random(1000));
    RandSeed = 78;
    int32_t Other = Random(1000);
    RandSeed = 77;
    std::vector<int32_t> Again;
    for (int i = 0; i < 20; ++i) Again.push_back(Random(1000));
    EXPECT_EQ(First, Again);
    (void)Other;
    for (int i = 0; i < 10000; ++i) {
        int32_t R = Random(8);
        ASSERT_GE(R, 0);
        ASSERT_LT(R, 8);
    }
}

TEST(Errors, CarryTheirCodesAndMessages) {
    const std::pair<int, const char*> Cases[] = {
        {2, "File not found"}, {3, "Invalid filename"}, {5, "Access denied"}, {100, "Read past end of file"}};
    for (auto [Code, Message] : Cases) {
        EInOutError E = InOutError(Code);
        EXPECT_EQ(E.ErrorCode, Code);
        EXPECT_STREQ(E.what(), Message);
    }
    EXPECT_STREQ(EListError(7).what(), "List index (7) out of bounds");
}
