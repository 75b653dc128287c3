// The stored files: reading setting.dat and hiscore1.dat as far as they go, replacing them whole,
// and the errors of a save that cannot create or finish its file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <set>

#include "engine/stored_files.h"
#include "platform/rtl_errors.h"
#include "support/test_support.h"

namespace {

std::string Bytes(std::initializer_list<int> Values) {
    std::string Out;
    for (int V : Values) Out += static_cast<char>(V);
    return Out;
}

bool SameSettings(const TSettings& A, const TSettings& B) {
    return A.FullScreen == B.FullScreen && A.ColorDepth == B.ColorDepth && A.SoundOn == B.SoundOn;
}

std::string Show(const TSettings& S) {
    return std::to_string(S.FullScreen) + " " + std::to_string(S.ColorDepth) + " " + std::to_string(S.SoundOn);
}

// The names in the working folder.
std::set<std::string> FolderNames() {
    std::set<std::string> Names;
    DIR* Dir = opendir(".");
    while (dirent* Entry = readdir(Dir)) {
        std::string Name = Entry->d_name;
        if (Name != "." && Name != "..") Names.insert(Name);
    }
    closedir(Dir);
    return Names;
}

bool Exists(const char* Name) {
    struct stat Info;
    return stat(Name, &Info) == 0;
}

// A write that gives up after the first byte.
std::size_t WriteOneByte(const void* Data, std::size_t Size, std::FILE* File) {
    return Size == 0 ? 0 : std::fwrite(Data, 1, 1, File);
}

}  // namespace

// A fresh working folder; the two variables and the file write are put back afterwards.
class StoredFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::make_unique<TempDir>();
        SavedSettings = Settings;
        SavedBestScore = BestScore;
        SavedWrite = StoredFileWrite;
    }
    void TearDown() override {
        Settings = SavedSettings;
        BestScore = SavedBestScore;
        StoredFileWrite = SavedWrite;
        Folder.reset();
    }

    std::unique_ptr<TempDir> Folder;
    TSettings SavedSettings{};
    uint32_t SavedBestScore = 0;
    TStoredFileWrite SavedWrite = nullptr;
};

TEST_F(StoredFiles, SettingsAreReadAsFarAsTheFileGoes) {
    const TSettings Before{7, 7, 7};
    struct Case {
        const char* What;
        bool Present;
        std::string Content;
        TSettings Expected;
    } Cases[] = {
        {"missing file", false, "", Before},
        {"0 bytes", true, "", Before},
        {"1 byte", true, Bytes({0x01}), {1, 7, 7}},
        {"2 bytes", true, Bytes({0x01, 0x10}), {1, 16, 7}},
        {"3 bytes", true, Bytes({0x01, 0x10, 0x00}), {1, 16, 0}},
        {"5 bytes, the last two ignored", true, Bytes({0x00, 0x08, 0x01, 0xAA, 0xBB}), {0, 8, 1}},
        {"out-of-range values as they stand", true, Bytes({0x02, 0x18, 0xFF}), {2, 24, 255}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::remove("setting.dat");
        if (C.Present) WriteFile("setting.dat", C.Content);
        Settings = Before;
        EXPECT_NO_THROW(LoadSettings());
        EXPECT_TRUE(SameSettings(Settings, C.Expected)) << Show(Settings);
    }
}

TEST_F(StoredFiles, BestScoreIsReadLittleEndianAsFarAsTheFileGoes) {
    struct Case {
        const char* What;
        bool Present;
        std::string Content;
        uint32_t Expected;
    } Cases[] = {
        {"missing file", false, "", 300},
        {"0 bytes", true, "", 300},
        {"one byte over 300 (2C 01 00 00)", true, Bytes({0x05}), 261},
        {"1000", true, Bytes({0xE8, 0x03, 0x00, 0x00}), 1000},
        {"the largest value", true, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 4294967295u},
        {"6 bytes, the last two ignored", true, Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06}), 0x04030201u},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::remove("hiscore1.dat");
        if (C.Present) WriteFile("hiscore1.dat", C.Content);
        BestScore = 300;
        EXPECT_NO_THROW(LoadBestScore());
        EXPECT_EQ(BestScore, C.Expected);
    }
}

TEST_F(StoredFiles, AFolderInPlaceOfTheFileReadsAsEmpty) {
    mkdir("setting.dat", 0755);
    mkdir("hiscore1.dat", 0755);
    Settings = TSettings{1, 16, 1};
    BestScore = 300;
    EXPECT_NO_THROW(LoadSettings());
    EXPECT_NO_THROW(LoadBestScore());
    EXPECT_TRUE(SameSettings(Settings, TSettings{1, 16, 1}));
    EXPECT_EQ(BestScore, 300u);
}

TEST_F(StoredFiles, ASaveReplacesTheWholeFileWithExactlyItsBytes) {
    struct Case {
        const char* What;
        const char* File;
        bool Present;
        std::string Old;
        TSettings NewSettings;
        uint32_t NewBestScore;
        std::string Expected;
    } Cases[] = {
        {"full screen, 8 bits, sound on", "setting.dat", false, "", {1, 8, 1}, 0, Bytes({0x01, 0x08, 0x01})},
        {"window, 16 bits, sound off", "setting.dat", false, "", {0, 16, 0}, 0, Bytes({0x00, 0x10, 0x00})},
        {"settings over a longer file", "setting.dat", true, std::string(10, '\x55'), {1, 16, 0}, 0,
         Bytes({0x01, 0x10, 0x00})},
        {"best score reset, file missing", "hiscore1.dat", false, "", {}, 0, Bytes({0, 0, 0, 0})},
        {"best score 1000", "hiscore1.dat", true, Bytes({0x05}), {}, 1000, Bytes({0xE8, 0x03, 0x00, 0x00})},
        {"best score over a longer file", "hiscore1.dat", true, std::string(10, '\x55'), {}, 4294967295u,
         Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::remove("setting.dat");
        std::remove("hiscore1.dat");
        if (C.Present) WriteFile(C.File, C.Old);
        Settings = C.NewSettings;
        BestScore = C.NewBestScore;
        if (std::string(C.File) == "setting.dat") SaveSettings();
        else SaveBestScore();
        EXPECT_EQ(ReadFile(C.File), C.Expected);
        EXPECT_EQ(FolderNames(), std::set<std::string>{C.File});
    }
}

TEST_F(StoredFiles, WhatASaveWritesLoadsBackTheSame) {
    Settings = TSettings{1, 16, 1};
    BestScore = 123456789u;
    SaveSettings();
    SaveBestScore();
    Settings = TSettings{0, 0, 0};
    BestScore = 0;
    LoadSettings();
    LoadBestScore();
    EXPECT_TRUE(SameSettings(Settings, TSettings{1, 16, 1})) << Show(Settings);
    EXPECT_EQ(BestScore, 123456789u);
}

TEST_F(StoredFiles, AFileThatCannotBeCreatedRaisesTheCreateErrorNamingIt) {
    // Tests run as root, where permissions refuse nothing; a folder in the file's place does.
    mkdir("setting.dat", 0755);
    mkdir("hiscore1.dat", 0755);
    Settings = TSettings{1, 16, 1};
    BestScore = 1000;
    struct Case {
        const char* File;
        void (*Save)();
    } Cases[] = {{"setting.dat", SaveSettings}, {"hiscore1.dat", SaveBestScore}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        try {
            C.Save();
            ADD_FAILURE() << "no error raised";
        } catch (const EFCreateError& E) {
            EXPECT_EQ(E.Message(), "Unable to create file \"" + std::string(C.File) + "\"");
        }
    }
    EXPECT_TRUE(SameSettings(Settings, TSettings{1, 16, 1}));
    EXPECT_EQ(BestScore, 1000u);
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"hiscore1.dat", "setting.dat"}));
}

TEST_F(StoredFiles, AWriteThatStopsShortRaisesTheWriteErrorAndKeepsTheOldFileWhole) {
    WriteFile("setting.dat", Bytes({0x00, 0x08, 0x00}));
    WriteFile("hiscore1.dat", Bytes({0xE8, 0x03, 0x00, 0x00}));
    StoredFileWrite = WriteOneByte;
    Settings = TSettings{1, 16, 1};
    BestScore = 5;
    struct Case {
        const char* File;
        void (*Save)();
        std::string Old;
    } Cases[] = {{"setting.dat", SaveSettings, Bytes({0x00, 0x08, 0x00})},
                 {"hiscore1.dat", SaveBestScore, Bytes({0xE8, 0x03, 0x00, 0x00})}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        try {
            C.Save();
            ADD_FAILURE() << "no error raised";
        } catch (const EWriteError& E) {
            EXPECT_EQ(E.Message(), "Stream write error");
        }
        EXPECT_EQ(ReadFile(C.File), C.Old);
    }
    EXPECT_TRUE(SameSettings(Settings, TSettings{1, 16, 1}));
    EXPECT_EQ(BestScore, 5u);
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"hiscore1.dat", "setting.dat"}));

    // A write that stops short where there was no file leaves none behind.
    std::remove("hiscore1.dat");
    EXPECT_THROW(SaveBestScore(), EWriteError);
    EXPECT_FALSE(Exists("hiscore1.dat"));
}
