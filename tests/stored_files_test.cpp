// The stored files: reading setting.dat and hiscore1.dat as far as they go, replacing them whole,
// the errors of a save that cannot create or finish its file, and saves in shared and unusual
// folders: owners, modes, links and access lists kept, nothing else in the folder touched, links
// left to the system, saves where there is no /proc, pipes and devices (never opened), a lease where
// the system grants one, a full disk, leftovers, two copies of the program.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/stored_files.h"
#include "platform/rtl_errors.h"
#include "platform/rtl_file.h"
#include "support/test_support.h"
#include "support/unprivileged.h"

namespace {

bool SameSettings(const TSettings& A, const TSettings& B) {
    return A.FullScreen == B.FullScreen && A.ColorDepth == B.ColorDepth && A.SoundOn == B.SoundOn;
}

std::string Show(const TSettings& S) {
    return std::to_string(S.FullScreen) + " " + std::to_string(S.ColorDepth) + " " + std::to_string(S.SoundOn);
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
    // A table, one row a case, kept as written.
    // clang-format off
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
    // clang-format on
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

// ---------------------------------------------------------------------------------------------
// Saves in shared and unusual folders.

namespace {

// What a save did: "saved", or the class and message of the error that it raised.
std::string Outcome(void (*Save)()) {
    try {
        Save();
        return "saved";
    } catch (const EFCreateError& E) {
        return "EFCreateError: " + E.Message();
    } catch (const EWriteError& E) {
        return "EWriteError: " + E.Message();
    }
}

// The bytes of the options and of the best score as the variables hold them now.
std::string HeldSettings() { return std::string(reinterpret_cast<const char*>(&Settings), sizeof Settings); }
std::string HeldBestScore() {
    uint8_t Record[4];
    PutLittleEndian32(BestScore, Record);
    return std::string(reinterpret_cast<const char*>(Record), sizeof Record);
}

// One of the two stored files: the record that a save writes (Settings 01 10 01 and a best
// score of 1000) and the longer bytes of an older file.
struct TStoredFile {
    std::string Name;
    void (*Save)();
    std::string Old, New;
    void (*Load)();
    std::string (*Held)();
};
const TStoredFile TheStoredFiles[] = {
    {"setting.dat", SaveSettings, Bytes({0x00, 0x08, 0x00, 0x77, 0x77}), Bytes({0x01, 0x10, 0x01}), LoadSettings,
     HeldSettings},
    {"hiscore1.dat", SaveBestScore, Bytes({0x05, 0x00, 0x00, 0x00, 0x77}), Bytes({0xE8, 0x03, 0x00, 0x00}),
     LoadBestScore, HeldBestScore},
};
void SetTheRecords() {
    Settings = TSettings{1, 16, 1};
    BestScore = 1000;
}

const uid_t Nobody = NobodyUser;
const uid_t OtherUser = 1234;
const gid_t OtherGroup = 5678;

enum class TKind { File, Link, Folder, Fifo, SecondName, FolderAccessList };
// An entry of a case's folder. "@" in a path or a link's target stands for the stored file's
// name; a file's content "old" and "new" for the older bytes and the record of that file, and
// "torn" for the record's first byte followed by the older bytes after it.
struct TEntry {
    TKind Kind;
    std::string Path;
    mode_t Mode = 0;  // files and folders
    uid_t Owner = 0;  // files, folders, links; the user that a folder's access list names
    gid_t Group = 0;
    std::string Content;  // a file's bytes, a link's target, the other name of a second name
    int Names = 1;        // names of a file
};
TEntry File(const std::string& Path, mode_t Mode, uid_t Owner, gid_t Group, const std::string& Content, int Names = 1) {
    return {TKind::File, Path, Mode, Owner, Group, Content, Names};
}
TEntry Link(const std::string& Path, const std::string& Target) { return {TKind::Link, Path, 0, 0, 0, Target}; }
TEntry SubFolder(const std::string& Path, mode_t Mode, uid_t Owner, gid_t Group) {
    return {TKind::Folder, Path, Mode, Owner, Group, ""};
}
TEntry Fifo(const std::string& Path) { return {TKind::Fifo, Path, 0644, 0, 0, ""}; }
TEntry SecondName(const std::string& Path, const std::string& Of) { return {TKind::SecondName, Path, 0, 0, 0, Of}; }
TEntry PlantedLink(const std::string& Path, const std::string& Target, uid_t Owner) {
    return {TKind::Link, Path, 0, Owner, Owner, Target};
}
// The case's folder gets a default access list as `setfacl -d -m u:User:rw .` gives a 0755
// folder: every file made there from then on lets User read and write it. Made after the files.
TEntry FolderAccessList(uid_t User) { return {TKind::FolderAccessList, ".", 0, User, 0, ""}; }

// "@" -> "@.1" -> ... -> "@.real", Links links in all.
std::vector<TEntry> LinkChain(int Links, const std::string& Content) {
    std::vector<TEntry> Chain{File("@.real", 0644, 0, 0, Content)};
    for (int Link = 0; Link < Links; ++Link) {
        const std::string From = Link == 0 ? "@" : "@." + std::to_string(Link);
        const std::string To = Link + 1 == Links ? "@.real" : "@." + std::to_string(Link + 1);
        Chain.push_back({TKind::Link, From, 0, 0, 0, To});
    }
    return Chain;
}
// "@" -> "d/./././.../@.link" -> "./././.../@.real" in d: each target is under 3100 bytes, but
// the second one put after the first one's folder is longer than PATH_MAX. The "./" only pads.
std::vector<TEntry> TwoLongLinks(const std::string& Content) {
    std::string Padding;
    for (int i = 0; i < 1500; ++i) Padding += "./";
    return {SubFolder("d", 0755, 0, 0), File("d/@.real", 0644, 0, 0, Content), Link("d/@.link", Padding + "@.real"),
            Link("@", "d/" + Padding + "@.link")};
}
std::string ForFile(std::string Text, const TStoredFile& F) {
    for (std::string::size_type At; (At = Text.find('@')) != std::string::npos;) Text.replace(At, 1, F.Name);
    return Text;
}
std::string ContentFor(const std::string& Content, const TStoredFile& F) {
    if (Content == "torn") return F.New.substr(0, 1) + F.Old.substr(1);
    return Content == "old" ? F.Old : Content == "new" ? F.New : Content;
}

std::string Octal(mode_t Mode) {
    char Digits[8];
    std::snprintf(Digits, sizeof Digits, "%04o", static_cast<unsigned>(Mode & 07777));
    return Digits;
}
std::string Owners(uid_t Owner, gid_t Group) { return std::to_string(Owner) + ":" + std::to_string(Group); }

std::string DescribeFile(const std::string& Path, mode_t Mode, uid_t Owner, gid_t Group, const std::string& Data,
                         int Names) {
    return Path + ": file " + Octal(Mode) + " " + Owners(Owner, Group) + " " + Hex(Data) +
           (Names > 1 ? " names " + std::to_string(Names) : "");
}

// How the entries should stand.
std::set<std::string> Expected(const std::vector<TEntry>& Entries, const TStoredFile& F) {
    std::set<std::string> Out;
    for (const TEntry& E : Entries) {
        std::string Path = ForFile(E.Path, F);
        switch (E.Kind) {
            case TKind::File:
                Out.insert(DescribeFile(Path, E.Mode, E.Owner, E.Group, ContentFor(E.Content, F), E.Names));
                break;
            case TKind::Link: Out.insert(Path + ": link to " + ForFile(E.Content, F)); break;
            case TKind::Folder: Out.insert(Path + ": folder " + Octal(E.Mode) + " " + Owners(E.Owner, E.Group)); break;
            case TKind::Fifo: Out.insert(Path + ": fifo"); break;
            case TKind::SecondName:
            case TKind::FolderAccessList: break;
        }
    }
    return Out;
}

// " attributes " and the names of the attributes that the file carries of its own (an access
// list, say), or "" when it has none; the security label that every file gets is left out.
std::string OwnAttributes(const std::string& Path) {
    char Names[1024];
    ssize_t Length = llistxattr(Path.c_str(), Names, sizeof Names);
    std::string Out;
    for (ssize_t At = 0; At < Length; At += static_cast<ssize_t>(std::strlen(Names + At)) + 1)
        if (std::strcmp(Names + At, "security.selinux") != 0) Out += " " + std::string(Names + At);
    return Out.empty() ? "" : " attributes" + Out;
}

// How the entries under Folder stand (the folder itself not included).
void Look(const std::string& Folder, const std::string& Prefix, std::set<std::string>& Out) {
    DIR* Dir = opendir(Folder.c_str());
    if (!Dir) return;
    while (dirent* Entry = readdir(Dir)) {
        std::string Name = Entry->d_name;
        if (Name == "." || Name == "..") continue;
        std::string Path = Folder + "/" + Name, Shown = Prefix + Name;
        struct stat Info;
        if (lstat(Path.c_str(), &Info) != 0) continue;
        if (S_ISLNK(Info.st_mode)) {
            char Target[4096];
            ssize_t Length = readlink(Path.c_str(), Target, sizeof Target);
            Out.insert(Shown + ": link to " + std::string(Target, Length > 0 ? static_cast<std::size_t>(Length) : 0));
        } else if (S_ISDIR(Info.st_mode)) {
            Out.insert(Shown + ": folder " + Octal(Info.st_mode) + " " + Owners(Info.st_uid, Info.st_gid));
            Look(Path, Shown + "/", Out);
        } else if (S_ISFIFO(Info.st_mode)) {
            Out.insert(Shown + ": fifo");
        } else {
            Out.insert(DescribeFile(Shown, Info.st_mode, Info.st_uid, Info.st_gid, ReadFile(Path),
                                    static_cast<int>(Info.st_nlink)) +
                       OwnAttributes(Path));
        }
    }
    closedir(Dir);
}
std::set<std::string> HowItStands() {
    std::set<std::string> Out;
    Look(".", "", Out);
    return Out;
}

// The bytes of a default access list: its owner, User and the others as a 0755 folder's, User
// may read and write.
std::string DefaultAccessList(uid_t User) {
    auto Entry = [](int Tag, int Rights, uint32_t Id) {
        return Bytes({Tag, 0, Rights, 0, static_cast<int>(Id & 0xFF), static_cast<int>(Id >> 8 & 0xFF),
                      static_cast<int>(Id >> 16 & 0xFF), static_cast<int>(Id >> 24)});
    };
    const uint32_t NoId = 0xFFFFFFFF;
    const int Owner = 0x01, NamedUser = 0x02, OwningGroup = 0x04, Mask = 0x10, Others = 0x20;
    return Bytes({2, 0, 0, 0}) + Entry(Owner, 7, NoId) + Entry(NamedUser, 6, User) + Entry(OwningGroup, 5, NoId) +
           Entry(Mask, 7, NoId) + Entry(Others, 5, NoId);
}

void Make(const TEntry& E, const TStoredFile& F) {
    std::string Path = ForFile(E.Path, F);
    switch (E.Kind) {
        case TKind::File: WriteFile(Path, ContentFor(E.Content, F)); break;
        case TKind::Folder: mkdir(Path.c_str(), 0700); break;
        case TKind::Link: symlink(ForFile(E.Content, F).c_str(), Path.c_str()); break;
        case TKind::Fifo: mkfifo(Path.c_str(), E.Mode); break;
        case TKind::SecondName: link(ForFile(E.Content, F).c_str(), Path.c_str()); return;
        case TKind::FolderAccessList: {
            const std::string List = DefaultAccessList(E.Owner);
            if (setxattr(Path.c_str(), "system.posix_acl_default", List.data(), List.size(), 0) != 0)
                ADD_FAILURE() << "no default access list on this folder: " << std::strerror(errno);
            return;
        }
    }
    lchown(Path.c_str(), E.Owner, E.Group);
    if (E.Kind == TKind::File || E.Kind == TKind::Folder) chmod(Path.c_str(), E.Mode);
}

// Whether the save runs where the system's /proc is, or where it is not (a chroot, a small
// container).
enum class TProc { There, Missing };

// A save by root or by the ordinary user in a folder that holds Before. A save that raises the
// create error leaves everything as it was; one that succeeds leaves After.
struct TSaveCase {
    const char* What;
    bool ByNobody;
    mode_t FolderMode;
    uid_t FolderOwner;
    std::vector<TEntry> Before;
    bool Saved;
    std::vector<TEntry> After;
    TProc Proc = TProc::There;
};

// Runs each case for each stored file in a folder of its own under Top, with a umask of 022:
// the save gives the outcome it should and leaves the folder as it should. A case whose file is
// written ends with Written: "saved", unless the test makes the write stop short.
void RunSaveCases(const std::string& Top, const std::vector<TSaveCase>& Cases, const std::string& Written = "saved") {
    const mode_t SavedMask = umask(022);
    ASSERT_EQ(chmod(Top.c_str(), 0755), 0);  // the user reaches the cases' folders
    SetTheRecords();
    int Number = 0;
    for (const TStoredFile& F : TheStoredFiles) {
        for (const TSaveCase& C : Cases) {
            SCOPED_TRACE(F.Name + ": " + ForFile(C.What, F));
            const std::string Here = Top + "/" + std::to_string(++Number);
            ASSERT_EQ(mkdir(Here.c_str(), 0700), 0);
            ASSERT_EQ(chdir(Here.c_str()), 0);
            for (const TEntry& E : C.Before) Make(E, F);
            ASSERT_EQ(chown(".", C.FolderOwner, C.FolderOwner), 0);
            ASSERT_EQ(chmod(".", C.FolderMode), 0);

            auto Save = [&] { return C.ByNobody ? AsNobody([&] { return Outcome(F.Save); }) : Outcome(F.Save); };
            const std::string Did = C.Proc == TProc::Missing ? WithoutProc(Save) : Save();
            EXPECT_EQ(Did, C.Saved ? Written : "EFCreateError: Unable to create file \"" + F.Name + "\"");
            EXPECT_EQ(HowItStands(), Expected(C.Saved ? C.After : C.Before, F));
            ASSERT_EQ(chdir(Top.c_str()), 0);
        }
    }
    umask(SavedMask);
}

}  // namespace

TEST_F(StoredFiles, ASaveKeepsTheFilesOwnerModeAndLinksAndLeavesAFileThatMayNotBeWrittenAsItIs) {
    if (!CanActAsNobody()) GTEST_SKIP() << "making other users' files and saving as one needs root";
    const uid_t N = Nobody;
    // A table, one row a case, kept as written.
    // clang-format off
    const std::vector<TSaveCase> Cases = {
        {"a folder the user may not write, a file of theirs", true, 0555, 0, {File("@", 0640, N, N, "old")}, true,
         {File("@", 0640, N, N, "new")}},
        {"a folder the user may not write, a file of root's that everyone may write", true, 0555, 0,
         {File("@", 0666, 0, 0, "old")}, true, {File("@", 0666, 0, 0, "new")}},
        {"a folder the user may not write, no file", true, 0555, 0, {}, false, {}},
        {"a read-only file of the user in their own folder", true, 0755, N, {File("@", 0444, N, N, "old")}, false, {}},
        {"a file of root's that the user may only read, in the user's folder", true, 0755, N,
         {File("@", 0644, 0, 0, "old")}, false, {}},
        {"a file of another user that everyone may write", true, 0755, N, {File("@", 0666, OtherUser, OtherUser, "old")},
         true, {File("@", 0666, OtherUser, OtherUser, "new")}},
        {"no file yet: the user's, with their umask", true, 0755, N, {}, true, {File("@", 0644, N, N, "new")}},
        {"a file of another user with set-id bits, saved by root", false, 0755, 0,
         {File("@", 06640, OtherUser, OtherGroup, "old")}, true, {File("@", 06640, OtherUser, OtherGroup, "new")}},
        {"a link to a file in another folder", false, 0755, 0,
         {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0600, 0, 0, "old"), Link("@", "stored/@.real")}, true,
         {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0600, 0, 0, "new"), Link("@", "stored/@.real")}},
        {"a link to a file not there yet", false, 0755, 0, {SubFolder("stored", 0755, 0, 0), Link("@", "stored/@.real")},
         true, {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0644, 0, 0, "new"), Link("@", "stored/@.real")}},
        {"a link of the user's to a file in a folder they may not write", true, 0755, N,
         {SubFolder("stored", 0555, 0, 0), File("stored/@.real", 0666, 0, 0, "old"), Link("@", "stored/@.real")}, true,
         {SubFolder("stored", 0555, 0, 0), File("stored/@.real", 0666, 0, 0, "new"), Link("@", "stored/@.real")}},
        {"a file with a second name", false, 0755, 0, {File("@", 0644, 0, 0, "old"), SecondName("@.also", "@")}, true,
         {File("@", 0644, 0, 0, "new", 2), File("@.also", 0644, 0, 0, "new", 2)}},
        {"@.new planted as a link to another file", false, 0755, 0,
         {File("@", 0644, 0, 0, "old"), File("other.dat", 0644, 0, 0, "keep"), Link("@.new", "other.dat")}, true,
         {File("@", 0644, 0, 0, "new"), File("other.dat", 0644, 0, 0, "keep"), Link("@.new", "other.dat")}},
        {"a pipe in the file's place that nobody reads", false, 0755, 0, {Fifo("@")}, false, {}},
        {"a link to /dev/zero", false, 0755, 0, {Link("@", "/dev/zero")}, false, {}},
        {"a file of root's with another group and the set-group bit, saved by root", false, 0755, 0,
         {File("@", 02640, 0, OtherGroup, "old")}, true, {File("@", 02640, 0, OtherGroup, "new")}},
        // Nothing in the folder changes but the file itself.
        {"the user's own .@.backup beside the file", true, 0755, N,
         {File("@", 0644, N, N, "old"), File(".@.backup", 0644, N, N, "bk")}, true,
         {File("@", 0644, N, N, "new"), File(".@.backup", 0644, N, N, "bk")}},
        {"another program's copy .@.8IbPTO beside the file", true, 0755, N,
         {File("@", 0644, N, N, "old"), File(".@.8IbPTO", 0600, N, N, "tx")}, true,
         {File("@", 0644, N, N, "new"), File(".@.8IbPTO", 0600, N, N, "tx")}},
        {"a folder whose access list gives new files to another user, a file without one", true, 0755, N,
         {File("@", 0640, N, N, "old"), FolderAccessList(OtherUser)}, true, {File("@", 0640, N, N, "new")}},
        // Links are followed by the system alone, up to its own limit of 40.
        {"a chain of 40 links", false, 0755, 0, LinkChain(40, "old"), true, LinkChain(40, "new")},
        {"a chain of 41 links", false, 0755, 0, LinkChain(41, "old"), false, {}},
        {"two links whose joined path is longer than PATH_MAX", false, 0755, 0, TwoLongLinks("old"), true,
         TwoLongLinks("new")},
        // Where there is no /proc, each save in place writes the file as well.
        {"without /proc: a folder the user may not write, a file of theirs", true, 0555, 0,
         {File("@", 0640, N, N, "old")}, true, {File("@", 0640, N, N, "new")}, TProc::Missing},
        {"without /proc: a link to a file in another folder", false, 0755, 0,
         {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0600, 0, 0, "old"), Link("@", "stored/@.real")}, true,
         {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0600, 0, 0, "new"), Link("@", "stored/@.real")},
         TProc::Missing},
        {"without /proc: a file with a second name", false, 0755, 0,
         {File("@", 0644, 0, 0, "old"), SecondName("@.also", "@")}, true,
         {File("@", 0644, 0, 0, "new", 2), File("@.also", 0644, 0, 0, "new", 2)}, TProc::Missing},
        {"without /proc: a read-only file of the user in their own folder", true, 0755, N,
         {File("@", 0444, N, N, "old")}, false, {}, TProc::Missing},
    };
    // clang-format on
    RunSaveCases(Folder->Path(), Cases);
}

// The save follows a link only as the system's own open does: with its protected-links rule on
// (Debian's default), a link of another user's in a world-writable sticky folder is refused and
// nothing is written; with the rule off the link's target gets the record as any open would.
TEST_F(StoredFiles, ALinkPlantedByAnotherUserInASharedStickyFolderIsFollowedOnlyAsTheSystemAllows) {
    if (!CanActAsNobody()) GTEST_SKIP() << "making another user's link needs root";
    const bool RuleOn = ReadFile("/proc/sys/fs/protected_symlinks") == "1\n";
    const std::vector<TEntry> Planted = {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0644, 0, 0, "old"),
                                         PlantedLink("@", "stored/@.real", OtherUser)};
    const std::vector<TEntry> Followed = {SubFolder("stored", 0755, 0, 0), File("stored/@.real", 0644, 0, 0, "new"),
                                          PlantedLink("@", "stored/@.real", OtherUser)};
    RunSaveCases(Folder->Path(), {{RuleOn ? "a link of another user's in a world-writable sticky folder, the rule on"
                                          : "a link of another user's in a world-writable sticky folder, the rule off",
                                   false, 01777, 0, Planted, !RuleOn, RuleOn ? std::vector<TEntry>{} : Followed}});
}

TEST_F(StoredFiles, AWriteThatStopsShortInPlaceLeavesTheOldBytesAfterWhatItWrote) {
    if (!CanActAsNobody()) GTEST_SKIP() << "making other users' files and saving as one needs root";
    const uid_t N = Nobody;
    StoredFileWrite = WriteOneByte;
    RunSaveCases(Folder->Path(),
                 {{"a file with a second name",
                   false,
                   0755,
                   0,
                   {File("@", 0644, 0, 0, "old"), SecondName("@.also", "@")},
                   true,
                   {File("@", 0644, 0, 0, "torn", 2), File("@.also", 0644, 0, 0, "torn", 2)}},
                  {"a file of the user's in a folder they may not write",
                   true,
                   0555,
                   0,
                   {File("@", 0644, N, N, "old")},
                   true,
                   {File("@", 0644, N, N, "torn")}},
                  {"a file of another user that everyone may write",
                   true,
                   0755,
                   N,
                   {File("@", 0666, OtherUser, OtherUser, "old")},
                   true,
                   {File("@", 0666, OtherUser, OtherUser, "torn")}}},
                 "EWriteError: Stream write error");
}

namespace {

// Counts the opens of an entry (or of what its link leads to) by any program, from the count's
// making on. The system tells of an open before the open returns; a look with O_PATH opens
// nothing and is not told.
class TOpenCount {
public:
    explicit TOpenCount(const std::string& Name) : Watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        Watched = Watch >= 0 && inotify_add_watch(Watch, Name.c_str(), IN_OPEN) >= 0;
    }
    ~TOpenCount() {
        if (Watch >= 0) close(Watch);
    }
    TOpenCount(const TOpenCount&) = delete;
    TOpenCount& operator=(const TOpenCount&) = delete;
    // The opens told so far, or -1 when the entry could not be watched.
    int Opens() {
        if (!Watched) return -1;
        alignas(inotify_event) char Events[4096];
        for (ssize_t Got; (Got = read(Watch, Events, sizeof Events)) > 0;)
            for (char* At = Events; At < Events + Got;
                 At += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(At)->len)
                if (reinterpret_cast<inotify_event*>(At)->mask & IN_OPEN) ++Told;
        return Told;
    }

private:
    int Watch;
    bool Watched = false;
    int Told = 0;
};

// A program that waits in its open of the pipe Name to write Bytes into it, as a program that
// hands its output over through a named pipe does; back once the system shows it asleep in that
// open (within 10 s), else -1.
pid_t WriterWaitingInItsOpen(const std::string& Name, const std::string& Bytes) {
    pid_t Writer = fork();
    if (Writer == 0) {
        alarm(60);
        int Pipe = open(Name.c_str(), O_WRONLY | O_CLOEXEC);
        _exit(Pipe >= 0 && write(Pipe, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()) ? 0 : 1);
    }
    // The system names the call a program sleeps in; one that runs reads "running".
    const std::string Sleeping = std::to_string(SYS_openat) + " ";
    for (int Look = 0; Writer > 0 && Look < 1000; ++Look) {
        if (ReadFile("/proc/" + std::to_string(Writer) + "/syscall").rfind(Sleeping, 0) == 0) return Writer;
        usleep(10000);
    }
    if (Writer > 0) {
        kill(Writer, SIGKILL);
        waitpid(Writer, nullptr, 0);
    }
    return -1;
}

// Opens the pipe for reading, as the program that the writer waits for would, and gives back what
// the writer wrote into it until it closed its end, and how the writer ended.
std::string WhatTheWriterSent(const std::string& Name, pid_t Writer) {
    std::string Got;
    // Opened without waiting, for a writer that is gone already; then read until the writer's end
    // is closed, which its time limit makes sure of.
    int Pipe = open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char Chunk[64];
    if (Pipe >= 0 && fcntl(Pipe, F_SETFL, 0) == 0)
        for (ssize_t Now; (Now = read(Pipe, Chunk, sizeof Chunk)) > 0;)
            Got.append(Chunk, static_cast<std::size_t>(Now));
    if (Pipe >= 0) close(Pipe);
    int Status = 0;
    waitpid(Writer, &Status, 0);
    if (WIFSIGNALED(Status)) return Hex(Got) + ", the writer ended by signal " + std::to_string(WTERMSIG(Status));
    return Hex(Got) + (WIFEXITED(Status) && WEXITSTATUS(Status) == 0 ? "" : ", the writer failed");
}

}  // namespace

TEST_F(StoredFiles, AnythingButARegularFileReadsAsEmptyAndIsRefusedAtOnceAndALoadReadsAtMostTheRecord) {
    using TMake = int (*)(const std::string& Name, const std::string& Old);  // a handle kept open, -1, or -2: failed
    struct Case {
        const char* What;
        TMake Make;
        bool Regular;              // a load reads the file's first bytes and a save replaces it; else neither
        bool Unopened = false;     // neither the load nor the save opens what the name leads to
        bool WriterWaits = false;  // a program waits in its open of the pipe to write the older bytes
    } Cases[] = {
        {"a pipe that nobody writes",
         [](const std::string& Name, const std::string&) { return mkfifo(Name.c_str(), 0644) == 0 ? -1 : -2; }, false,
         true},
        {"a pipe that another program keeps open, the older bytes in it",
         [](const std::string& Name, const std::string& Old) {
             int Pipe = mkfifo(Name.c_str(), 0644) == 0 ? open(Name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC) : -2;
             return Pipe >= 0 && write(Pipe, Old.data(), Old.size()) == static_cast<ssize_t>(Old.size()) ? Pipe : -2;
         },
         false, true},
        {"a pipe that a program waits to write into",
         [](const std::string& Name, const std::string&) { return mkfifo(Name.c_str(), 0644) == 0 ? -1 : -2; }, false,
         true, true},
        {"a link to /dev/zero",
         [](const std::string& Name, const std::string&) { return symlink("/dev/zero", Name.c_str()) == 0 ? -1 : -2; },
         false},
        // As a link to /dev/ptmx would be, whose open makes a terminal; the node is made here, so
        // that only this test opens it.
        {"a link to a device (the null device's node)",
         [](const std::string& Name, const std::string&) {
             const std::string Node = Name + ".device";
             return mknod(Node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 && symlink(Node.c_str(), Name.c_str()) == 0
                        ? -1
                        : -2;
         },
         false, true},
        {"a regular file of a tebibyte of holes",
         [](const std::string& Name, const std::string&) {
             WriteFile(Name, "");
             return truncate(Name.c_str(), off_t{1} << 40) == 0 ? -1 : -2;
         },
         true},
    };
    SetTheRecords();
    for (const TStoredFile& F : TheStoredFiles) {
        for (const Case& C : Cases) {
            SCOPED_TRACE(F.Name + ": " + C.What);
            std::remove(F.Name.c_str());
            const int Kept = C.Make(F.Name, F.Old);
            ASSERT_NE(Kept, -2) << std::strerror(errno);
            TOpenCount Opened(F.Name);
            const pid_t Writer = C.WriterWaits ? WriterWaitingInItsOpen(F.Name, F.Old) : 0;
            ASSERT_NE(Writer, -1) << "the writer never waited in its open";
            const std::string Before = F.Held();
            // In a child with a time limit, so that a load or save that waits ends the test.
            const std::string Did = InChildWithinLimit([&] {
                F.Load();
                const std::string Loaded = F.Held();
                return (Loaded == Before ? "untouched" : Hex(Loaded)) + ", " + Outcome(F.Save);
            });
            EXPECT_EQ(Did, C.Regular ? Hex(std::string(F.New.size(), '\0')) + ", saved"
                                     : "untouched, EFCreateError: Unable to create file \"" + F.Name + "\"");
            if (C.Unopened) {
                EXPECT_EQ(Opened.Opens(), 0) << "opened by the load or the save";
            }
            if (Writer > 0) {
                EXPECT_EQ(WhatTheWriterSent(F.Name, Writer), Hex(F.Old)) << "the writer was let through before";
            }
            if (Kept >= 0) {
                std::string InThePipe(16, '\0');
                ssize_t Got = read(Kept, &InThePipe[0], InThePipe.size());
                EXPECT_EQ(Hex(InThePipe.substr(0, Got > 0 ? static_cast<std::size_t>(Got) : 0)), Hex(F.Old))
                    << "the pipe's bytes were read or more were written";
                close(Kept);
            }
        }
    }
}

// What the system allows decides: with leases switched on (/proc/sys/fs/leases-enable) and one
// granted on the file, the save waits until the holder lets it go; where none can be had, the
// save goes through at once.
TEST_F(StoredFiles, ASaveWaitsUntilAnotherProgramsReadLeaseOnTheFileIsLetGoWhereTheSystemGrantsOne) {
    if (!CanActAsNobody()) GTEST_SKIP() << "a lease on a file the user does not own needs root";
    ASSERT_EQ(chmod(Folder->Path().c_str(), 0755), 0);
    const bool LeasesOn = ReadFile("/proc/sys/fs/leases-enable") == "1\n";
    SetTheRecords();
    for (const TStoredFile& F : TheStoredFiles) {
        SCOPED_TRACE(F.Name);
        // A file of root's that everyone may write: the user's save writes it where it stands.
        WriteFile(F.Name, F.Old);
        ASSERT_EQ(chmod(F.Name.c_str(), 0666), 0);
        int Told[2];
        ASSERT_EQ(pipe(Told), 0);
        // The holder, as a file server would: it lets go when the system asks it to, and says
        // what the file held at that moment.
        pid_t Holder = fork();
        if (Holder == 0) {
            close(Told[0]);
            sigset_t LetGo;
            sigemptyset(&LetGo);
            sigaddset(&LetGo, SIGIO);
            sigprocmask(SIG_BLOCK, &LetGo, nullptr);
            int File = open(F.Name.c_str(), O_RDONLY | O_CLOEXEC);
            if (File < 0 || fcntl(File, F_SETLEASE, F_RDLCK) != 0) {
                const std::string Why = std::string("no lease: ") + std::strerror(errno) + "\n";
                (void)!write(Told[1], Why.data(), Why.size());
                _exit(1);
            }
            (void)!write(Told[1], "held\n", 5);
            const timespec Limit{30, 0};
            std::string Said = "never asked to let go";
            if (sigtimedwait(&LetGo, nullptr, &Limit) == SIGIO) {
                std::string Held(16, '\0');
                ssize_t Got = pread(File, &Held[0], Held.size(), 0);
                Held.resize(Got > 0 ? static_cast<std::size_t>(Got) : 0);
                Said = "asked to let go while the file held " + Hex(Held);
                fcntl(File, F_SETLEASE, F_UNLCK);
            }
            (void)!write(Told[1], Said.data(), Said.size());
            _exit(0);
        }
        close(Told[1]);
        auto ReadTold = [&](bool Line) {
            std::string Text;
            char Byte;
            while (read(Told[0], &Byte, 1) == 1 && !(Line && Byte == '\n')) Text += Byte;
            return Text;
        };
        const std::string First = ReadTold(true);
        const bool Held = First == "held";
        SCOPED_TRACE(std::string("leases ") + (LeasesOn ? "on" : "off") + ", the holder: " + First);
        const std::string Did = AsNobody([&] { return Outcome(F.Save); });
        const std::string Report = Held ? ReadTold(false) : "";
        close(Told[0]);
        int Status = 0;
        waitpid(Holder, &Status, 0);
        if (!LeasesOn) {
            EXPECT_FALSE(Held) << "a lease was granted with leases switched off";
        }
        if (!Held) {
            EXPECT_EQ(First.rfind("no lease: ", 0), 0u) << "the holder did not ask for a lease";
        }
        EXPECT_EQ(Did, "saved");
        EXPECT_EQ(Report, Held ? "asked to let go while the file held " + Hex(F.Old) : "");
        EXPECT_EQ(Hex(ReadFile(F.Name)), Hex(F.New));
    }
}

TEST_F(StoredFiles, AFileWithAttributesOfItsOwnKeepsThem) {
    SetTheRecords();
    for (const TStoredFile& F : TheStoredFiles) {
        SCOPED_TRACE(F.Name);
        WriteFile(F.Name, F.Old);
        if (setxattr(F.Name.c_str(), "user.note", "kept", 4, 0) != 0)
            GTEST_SKIP() << "this file system keeps no attributes of a file's own (" << std::strerror(errno) << ")";
        EXPECT_EQ(Outcome(F.Save), "saved");
        EXPECT_EQ(Hex(ReadFile(F.Name)), Hex(F.New));
        char Note[8] = {};
        EXPECT_EQ(getxattr(F.Name.c_str(), "user.note", Note, sizeof Note - 1), 4);
        EXPECT_STREQ(Note, "kept");
    }
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"hiscore1.dat", "setting.dat"}));
}

namespace {

// A small memory-backed disk mounted at Path, the working folder while the object lives; it is
// always taken away again.
class TSmallDisk {
public:
    TSmallDisk(const std::string& Path, const char* Options) : Where(Path) {
        Mounted = mount("tmpfs", Path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, Options) == 0;
        Why = Mounted ? "" : std::strerror(errno);
        char Here[4096];
        Back = getcwd(Here, sizeof Here) ? Here : "/";
        if (Mounted && chdir(Path.c_str()) != 0) Why = "cannot enter it";
    }
    ~TSmallDisk() {
        if (chdir(Back.c_str()) != 0) return;
        if (Mounted && umount(Where.c_str()) != 0) umount2(Where.c_str(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    bool Ready() const { return Mounted && Why.empty(); }
    std::string Why;

private:
    std::string Where, Back;
    bool Mounted = false;
};

// Grows the file "filler" until the disk has no room for one byte more.
void FillTheDisk() {
    int Filler = open("filler", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const std::string Page(4096, 'x');
    while (write(Filler, Page.data(), Page.size()) > 0) {
    }
    while (write(Filler, "x", 1) > 0) {
    }
    close(Filler);
}
bool RoomForOneByte() {
    int Probe = open("probe", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool Room = Probe >= 0 && write(Probe, "x", 1) == 1;
    if (Probe >= 0) close(Probe);
    std::remove("probe");
    return Room;
}

}  // namespace

TEST_F(StoredFiles, OnAFullDiskTheOldFilesRoomTakesTheRecord) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    ASSERT_EQ(mkdir("disk", 0755), 0);
    TSmallDisk Disk(Folder->Path() + "/disk", "size=64k,mode=0755");
    if (!Disk.Ready()) GTEST_SKIP() << "no small tmpfs can be mounted here (" << Disk.Why << "), so no full disk";
    for (const TStoredFile& F : TheStoredFiles) WriteFile(F.Name, F.Old);
    FillTheDisk();
    ASSERT_FALSE(RoomForOneByte());
    SetTheRecords();
    for (const TStoredFile& F : TheStoredFiles) {
        SCOPED_TRACE(F.Name);
        EXPECT_EQ(Outcome(F.Save), "saved");
        EXPECT_EQ(Hex(ReadFile(F.Name)), Hex(F.New));
    }
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"filler", "hiscore1.dat", "setting.dat"}));

    // Without an old file there is no room for the record: the write error, and no file is left.
    std::remove("hiscore1.dat");
    FillTheDisk();
    ASSERT_FALSE(RoomForOneByte());
    EXPECT_EQ(Outcome(SaveBestScore), "EWriteError: Stream write error");
    EXPECT_EQ(FolderNames(), (std::set<std::string>{"filler", "setting.dat"}));
    EXPECT_EQ(BestScore, 1000u);
}

namespace {

// A save cut off in the middle by the end of its program.
std::size_t EndTheProgram(const void*, std::size_t, std::FILE*) { _exit(0); }

// Runs Body in a forked child; its exit code (or 128 + the signal that ended it).
int InChild(const std::function<int()>& Body) {
    pid_t Child = fork();
    if (Child == 0) _exit(Body());
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

// The name that a save cut off in a child left beside setting.dat.
std::string LeftBehindByACutOffSave() {
    std::set<std::string> Before = FolderNames();
    int Code = InChild([] {
        StoredFileWrite = EndTheProgram;
        Settings = TSettings{9, 9, 9};
        SaveSettings();
        return 1;
    });
    if (Code != 0) return "";
    for (const std::string& Name : FolderNames())
        if (!Before.count(Name)) return Name;
    return "";
}

// A save in another copy of the program that stops in its first write until told to go on.
int SaveStarted[2], SaveMayGoOn[2];
std::size_t WaitInTheWrite(const void* Data, std::size_t Size, std::FILE* File) {
    static bool Waited = false;
    char Signal = 's';
    if (!Waited && (write(SaveStarted[1], &Signal, 1) != 1 || read(SaveMayGoOn[0], &Signal, 1) != 1)) return 0;
    Waited = true;
    return std::fwrite(Data, 1, Size, File);
}

}  // namespace

TEST_F(StoredFiles, WhatACutOffSaveLeftIsNeverReadAndStaysAsEveryOtherFileOfTheFolder) {
    const std::string Old = Bytes({0x00, 0x08, 0x00});
    WriteFile("setting.dat", Old);
    const std::string Leftover = LeftBehindByACutOffSave();
    ASSERT_NE(Leftover, "") << "the cut-off save left nothing behind, so this shows nothing";
    EXPECT_EQ(ReadFile("setting.dat"), Old);
    Settings = TSettings{7, 7, 7};
    LoadSettings();
    EXPECT_TRUE(SameSettings(Settings, TSettings{0, 8, 0})) << Show(Settings);

    // A link planted under a leftover's name stays too, and so does its target.
    const std::string Planted = LeftBehindByACutOffSave();
    ASSERT_NE(Planted, "");
    ASSERT_EQ(unlink(Planted.c_str()), 0);
    WriteFile("other.dat", "keep");
    ASSERT_EQ(symlink("other.dat", Planted.c_str()), 0);

    Settings = TSettings{1, 16, 1};
    EXPECT_EQ(Outcome(SaveSettings), "saved");
    EXPECT_EQ(Hex(ReadFile("setting.dat")), Hex(Bytes({0x01, 0x10, 0x01})));
    EXPECT_EQ(FolderNames(), (std::set<std::string>{Leftover, "other.dat", Planted, "setting.dat"}));
    EXPECT_EQ(ReadFile("other.dat"), "keep");
    char Target[64] = {};
    EXPECT_EQ(readlink(Planted.c_str(), Target, sizeof Target - 1), 9);
    EXPECT_STREQ(Target, "other.dat");
}

TEST_F(StoredFiles, ASaveOfAnotherCopyOfTheProgramGoingOnMeanwhileIsNotDisturbed) {
    ASSERT_EQ(pipe(SaveStarted), 0);
    ASSERT_EQ(pipe(SaveMayGoOn), 0);
    WriteFile("setting.dat", Bytes({0x00, 0x08, 0x00}));
    pid_t Other = fork();
    if (Other == 0) {
        StoredFileWrite = WaitInTheWrite;
        Settings = TSettings{0, 16, 0};
        _exit(Outcome(SaveSettings) == "saved" ? 0 : 1);
    }
    char Signal = 0;
    ASSERT_EQ(read(SaveStarted[0], &Signal, 1), 1);
    Settings = TSettings{1, 8, 1};
    EXPECT_EQ(Outcome(SaveSettings), "saved");
    EXPECT_EQ(Hex(ReadFile("setting.dat")), Hex(Bytes({0x01, 0x08, 0x01})));
    EXPECT_EQ(FolderNames().size(), 2u) << "the other save's copy is still there";
    ASSERT_EQ(write(SaveMayGoOn[1], &Signal, 1), 1);
    int Status = 0;
    waitpid(Other, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the other save failed: " << Status;
    EXPECT_EQ(Hex(ReadFile("setting.dat")), Hex(Bytes({0x00, 0x10, 0x00})));
    EXPECT_EQ(FolderNames(), std::set<std::string>{"setting.dat"});
    for (int* Pipe : {SaveStarted, SaveMayGoOn}) {
        close(Pipe[0]);
        close(Pipe[1]);
    }
}

TEST_F(StoredFiles, TwoCopiesOfTheProgramSavingAtOnceAlwaysLeaveOneWholeRecord) {
    const TSettings Records[2] = {{1, 8, 1}, {0, 16, 0}};
    const std::string Written[2] = {Bytes({0x01, 0x08, 0x01}), Bytes({0x00, 0x10, 0x00})};
    const int SavesEach = 1000;
    enum { Fine = 0, SaveFailed = 10, SawSomethingElse = 11 };
    auto IsARecord = [&](const std::string& Data) { return Data == Written[0] || Data == Written[1]; };
    WriteFile("setting.dat", Written[0]);

    pid_t Copies[2];
    for (int i = 0; i < 2; ++i) {
        Copies[i] = fork();
        if (Copies[i] == 0) {
            Settings = Records[i];
            for (int n = 0; n < SavesEach; ++n) {
                if (Outcome(SaveSettings) != "saved") _exit(SaveFailed);
                if (!IsARecord(ReadFile("setting.dat"))) _exit(SawSomethingElse);
            }
            _exit(Fine);
        }
    }
    // A third program looks on while they save.
    int Looks = 0;
    std::vector<std::string> Seen;
    int Codes[2] = {-1, -1};
    for (int Running = 2; Running > 0;) {
        std::string Data = ReadFile("setting.dat");
        ++Looks;
        if (!IsARecord(Data) && Seen.size() < 5) Seen.push_back(Hex(Data));
        for (int i = 0; i < 2; ++i) {
            int Status = 0;
            if (Codes[i] == -1 && waitpid(Copies[i], &Status, WNOHANG) == Copies[i]) {
                Codes[i] = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
                --Running;
            }
        }
    }
    EXPECT_EQ(Codes[0], Fine) << "10: a save failed, 11: a save was followed by something else than a record";
    EXPECT_EQ(Codes[1], Fine);
    EXPECT_TRUE(Seen.empty()) << "the looker saw " << testing::PrintToString(Seen) << " in " << Looks << " looks";
    EXPECT_TRUE(IsARecord(ReadFile("setting.dat")));
    EXPECT_EQ(FolderNames(), std::set<std::string>{"setting.dat"});
}
