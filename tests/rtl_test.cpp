// The run-time layer: the process random generator and the errors' codes and messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/rtl_errors.h"
#include "platform/rtl_file.h"
#include "platform/rtl_random.h"
#include "support/test_support.h"
#include "support/unprivileged.h"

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

TEST(Errors, TheSystemsOwnErrorsKeepTheSystemsCodeAndMessage) {
    // The system's number 5 is a failing device, not a refused access.
    EInOutError Device = SystemInOutError(EIO);
    EXPECT_EQ(Device.ErrorCode, EIO);
    EXPECT_EQ(Device.Message(), std::strerror(EIO));
    EXPECT_NE(Device.Message(), "Access denied");

    // A read that the system answers with its input/output error: the process's own memory
    // file, read from address 0, which nothing maps.
    TBlockFile Memory("/proc/self/mem");
    char Bytes[4];
    try {
        Memory.Read(Bytes, sizeof Bytes);
        ADD_FAILURE() << "address 0 could be read";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.ErrorCode, EIO);
        EXPECT_EQ(E.Message(), std::strerror(EIO));
    }
}

namespace {

// How opening the file ended: its code and message, or "opened".
std::string Opening(const std::string& Name) {
    try {
        TBlockFile File(Name);
        return "opened";
    } catch (const EInOutError& E) {
        return std::to_string(E.ErrorCode) + " " + E.Message();
    }
}

}  // namespace

TEST(Errors, AFileThatCannotBeOpenedSaysWhyWithTheRightCodeAndMessage) {
    TempDir Folder;
    ASSERT_EQ(symlink("loop.abk", "loop.abk"), 0);
    ASSERT_EQ(mkdir("folder.abk", 0755), 0);
    WriteFile("closed.abk", "x");
    ASSERT_EQ(chmod("closed.abk", 0), 0);
    ASSERT_EQ(mkfifo("pipe.abk", 0644), 0);
    ASSERT_EQ(symlink("/dev/null", "device.abk"), 0);
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0755), 0);
    const struct {
        const char* Name;
        bool ByNobody;
        std::string Said;
    } Cases[] = {
        {"missing.abk", false, "2 File not found"},
        {"missing/x.abk", false, "3 Invalid filename"},
        {"folder.abk", false, "5 Access denied"},
        {"loop.abk", false, std::to_string(ELOOP) + " " + std::strerror(ELOOP)},
        {"closed.abk", true, "5 Access denied"},
        {"pipe.abk", false, "5 Access denied"},    // a pipe that nobody writes, refused without waiting
        {"device.abk", false, "5 Access denied"},  // a link to a device, refused without opening it
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.ByNobody && !CanActAsNobody()) continue;
        // In a child with a time limit, so that an open that waits ends the test.
        auto Open = [&] { return Opening(C.Name); };
        EXPECT_EQ(C.ByNobody ? AsNobody(Open) : InChildWithinLimit(Open), C.Said);
    }
}
