// Loading and saving the options and the best score: raw bytes, replaced whole on save.
#include "engine/stored_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/rtl_errors.h"
#include "platform/rtl_file.h"

TSettings Settings{0, 0, 0};
uint32_t BestScore = 0;

namespace {

std::size_t WriteToFile(const void* Data, std::size_t Size, std::FILE* File) {
    return std::fwrite(Data, 1, Size, File);
}

const char* SettingsFile = "setting.dat";
const char* BestScoreFile = "hiscore1.dat";

// Links followed at most from the stored file's name to the file itself, as the system does.
const int LinksFollowedAtMost = 40;
// Fresh names tried for a new copy before giving up on the copy.
const int CopyNamesTried = 100;
// Copies begun again when another copy of the program took ours for a leftover.
const int CopiesBegunAtMost = 8;
// A write that stopped short without the system saying why.
const int ShortWrite = -1;

// Copy ".<name>.XXXXXX" beside the file: six letters or digits make each copy's name its own.
const char CopyLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const std::size_t CopyLetterCount = sizeof CopyLetters - 1;
const std::size_t CopyNameLetters = 6;

// Copies the first bytes of the file over the target; the rest of the target stays.
void LoadRecord(const char* FileName, void* Target, std::size_t Size) {
    std::string Content;
    if (!ReadWholeFile(FileName, Content)) return;
    std::memcpy(Target, Content.data(), std::min(Size, Content.size()));
}

[[noreturn]] void CannotCreate(const char* FileName) {
    throw EFCreateError("Unable to create file \"" + std::string(FileName) + "\"");
}

[[noreturn]] void WriteStoppedShort() { throw EWriteError("Stream write error"); }

// "dir/" of "dir/name", "" of a bare name.
std::string FolderOf(const std::string& Path) {
    std::string::size_type Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}
std::string NameOf(const std::string& Path) { return Path.substr(FolderOf(Path).size()); }
std::string FolderToOpen(const std::string& Folder) { return Folder.empty() ? "." : Folder; }

// The file that a save writes: a symbolic link in the stored file's place is followed to its
// target (also a target that does not exist yet), so the link stays and its target gets the bytes.
std::string FileBehindLinks(const std::string& FileName) {
    std::string Path = FileName;
    for (int Link = 0; Link < LinksFollowedAtMost; ++Link) {
        char Target[PATH_MAX];
        ssize_t Length = readlink(Path.c_str(), Target, sizeof Target);
        if (Length <= 0 || Length >= static_cast<ssize_t>(sizeof Target)) return Path;
        std::string Next(Target, static_cast<std::size_t>(Length));
        Path = Next[0] == '/' ? Next : FolderOf(Path) + Next;
    }
    return Path;  // a loop of links: opening it fails as it would without this
}

bool IsLackOfSpace(int Error) { return Error == ENOSPC || Error == EDQUOT; }

// Six letters that no other save is likely to pick at the same moment: drawn from the system's
// own source of chance, never from the game's generator, whose draws the replays rely on.
std::string FreshLetters() {
    std::random_device Chance;
    std::uniform_int_distribution<std::size_t> Letter(0, CopyLetterCount - 1);
    std::string Letters;
    for (std::size_t i = 0; i < CopyNameLetters; ++i) Letters += CopyLetters[Letter(Chance)];
    return Letters;
}

bool IsCopyName(const std::string& Name, const std::string& FileName) {
    std::string Start = "." + FileName + ".";
    if (Name.size() != Start.size() + CopyNameLetters || Name.compare(0, Start.size(), Start) != 0) return false;
    return Name.find_first_not_of(CopyLetters, Start.size()) == std::string::npos;
}

// Writes the record through File and closes it; 0, or why the bytes did not all arrive.
int WriteAndClose(std::FILE* File, const void* Source, std::size_t Size, bool ToTheDisk) {
    errno = 0;
    int Error = 0;
    if (StoredFileWrite(Source, Size, File) != Size) Error = errno ? errno : ShortWrite;
    if (std::fflush(File) != 0 && Error == 0) Error = errno ? errno : ShortWrite;
    if (ToTheDisk && Error == 0 && fsync(fileno(File)) != 0) Error = errno;
    if (std::fclose(File) != 0 && Error == 0) Error = errno ? errno : ShortWrite;
    return Error;
}

// Removes the copies of this file that earlier saves left behind when they were cut off: a
// copy still locked belongs to a save going on in another copy of the program and stays, and
// so does anything that is not a plain file no longer than a record (a link, say).
void RemoveLeftovers(const std::string& Folder, const std::string& FileName, const std::string& OwnCopy,
                     std::size_t Size) {
    DIR* Dir = opendir(FolderToOpen(Folder).c_str());
    if (!Dir) return;
    while (dirent* Entry = readdir(Dir)) {
        std::string Name = Entry->d_name;
        if (Name == OwnCopy || !IsCopyName(Name, FileName)) continue;
        int Copy = openat(dirfd(Dir), Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (Copy < 0) continue;
        struct stat Opened, Named;
        if (fstat(Copy, &Opened) == 0 && S_ISREG(Opened.st_mode) && Opened.st_size <= static_cast<off_t>(Size) &&
            flock(Copy, LOCK_EX | LOCK_NB) == 0 && fstatat(dirfd(Dir), Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
            Named.st_dev == Opened.st_dev && Named.st_ino == Opened.st_ino)
            unlinkat(dirfd(Dir), Name.c_str(), 0);
        close(Copy);
    }
    closedir(Dir);
}

// Gives the new copy the old file's owner, group and mode; false when they cannot all be kept.
bool TakeOverOwnerAndMode(int Copy, const struct stat& Old) {
    struct stat Now;
    if (fstat(Copy, &Now) != 0) return false;
    if (Now.st_uid != Old.st_uid || Now.st_gid != Old.st_gid) {
        if (fchown(Copy, Old.st_uid, Old.st_gid) != 0) return false;
    }
    if (fchmod(Copy, Old.st_mode & 07777) != 0 || fstat(Copy, &Now) != 0) return false;
    return Now.st_uid == Old.st_uid && Now.st_gid == Old.st_gid && (Now.st_mode & 07777) == (Old.st_mode & 07777);
}

// Whether the file carries attributes beyond owner and mode (access lists, notes of other
// programs) that a new copy would not have. The security label that every file gets from its
// folder does not count.
bool HasOwnAttributes(int File) {
    char Names[1024];
    ssize_t Length = flistxattr(File, Names, sizeof Names);
    if (Length < 0) return errno == ERANGE;
    for (ssize_t At = 0; At < Length; At += static_cast<ssize_t>(std::strlen(Names + At)) + 1)
        if (std::strcmp(Names + At, "security.selinux") != 0) return true;
    return false;
}

enum class TCopyResult {
    Saved,         // the copy took the file's place
    FolderRefuses, // no copy can be made or filled here, or it could not keep owner and mode
    WriteFailed,   // the bytes did not reach the copy for another reason; the file is untouched
};

// Writes the record into a new copy beside the file, under a name of its own, made anew and
// never through a link; the copy takes the old one's owner and mode, reaches the disk and then
// takes the file's place in one step, so the file never holds less than a whole record.
TCopyResult SaveThroughCopy(const std::string& Path, const struct stat* Old, const void* Source, std::size_t Size) {
    const std::string Folder = FolderOf(Path), FileName = NameOf(Path);
    for (int Begun = 0; Begun < CopiesBegunAtMost; ++Begun) {
        std::string CopyName, CopyPath;
        int Copy = -1;
        for (int Tried = 0; Copy < 0 && Tried < CopyNamesTried; ++Tried) {
            CopyName = "." + FileName + "." + FreshLetters();
            CopyPath = Folder + CopyName;
            Copy = open(CopyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
            if (Copy < 0 && errno != EEXIST) return TCopyResult::FolderRefuses;
        }
        if (Copy < 0) return TCopyResult::FolderRefuses;
        // The lock says "being written" to the other copies of the program until the copy is closed.
        flock(Copy, LOCK_EX);
        RemoveLeftovers(Folder, FileName, CopyName, Size);

        auto Discard = [&] {
            unlink(CopyPath.c_str());
            close(Copy);
        };
        if (Old && !TakeOverOwnerAndMode(Copy, *Old)) {
            Discard();
            return TCopyResult::FolderRefuses;
        }
        int Writer = dup(Copy);
        std::FILE* File = Writer < 0 ? nullptr : fdopen(Writer, "wb");
        if (!File) {
            if (Writer >= 0) close(Writer);
            Discard();
            return TCopyResult::FolderRefuses;
        }
        int Error = WriteAndClose(File, Source, Size, true);
        if (Error != 0) {
            Discard();
            return IsLackOfSpace(Error) ? TCopyResult::FolderRefuses : TCopyResult::WriteFailed;
        }
        struct stat Written;
        bool StillNamed = fstat(Copy, &Written) == 0 && Written.st_nlink > 0;
        if (!StillNamed || rename(CopyPath.c_str(), Path.c_str()) != 0) {
            bool Taken = !StillNamed || errno == ENOENT;  // another save took our copy for a leftover
            Discard();
            if (Taken) continue;
            return TCopyResult::FolderRefuses;
        }
        int FolderHandle = open(FolderToOpen(Folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (FolderHandle >= 0) {
            fsync(FolderHandle);
            close(FolderHandle);
        }
        close(Copy);
        return TCopyResult::Saved;
    }
    return TCopyResult::FolderRefuses;
}

// The plain save: the file is created or emptied and receives the bytes. A file that this save
// created and could not fill is taken away again.
void SaveInPlace(const char* FileName, const std::string& Path, const void* Source, std::size_t Size) {
    const int Flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int Handle = open(Path.c_str(), Flags | O_CREAT | O_EXCL, 0666);
    bool Created = Handle >= 0;
    if (!Created && errno == EEXIST) Handle = open(Path.c_str(), Flags | O_TRUNC);
    if (Handle < 0) CannotCreate(FileName);
    fcntl(Handle, F_SETFL, fcntl(Handle, F_GETFL) & ~O_NONBLOCK);
    std::FILE* File = fdopen(Handle, "wb");
    if (!File) {
        close(Handle);
        if (Created) unlink(Path.c_str());
        CannotCreate(FileName);
    }
    if (WriteAndClose(File, Source, Size, false) != 0) {
        if (Created) unlink(Path.c_str());
        WriteStoppedShort();
    }
}

// Replaces the file with the record. A file that may not be written (or a folder in its place)
// raises the create error and stays as it is. Otherwise a copy takes the file's place, so that a
// failed or cut-off save never leaves a cut-short file; where the folder allows no copy (no
// write right, no space), and where a copy would not be the same file to its other names,
// readers or access lists (a file with more than one name or attributes of its own, not a
// plain file), the file is emptied and rewritten.
void SaveRecord(const char* FileName, const void* Source, std::size_t Size) {
    const std::string Path = FileBehindLinks(FileName);
    // Opening for writing, without emptying, asks the system whether this user may write it.
    int Existing = open(Path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (Existing < 0 && errno != ENOENT) CannotCreate(FileName);
    struct stat Old{};
    bool Shared = false;
    if (Existing >= 0) {
        bool Known = fstat(Existing, &Old) == 0;
        Shared = Known && (!S_ISREG(Old.st_mode) || Old.st_nlink > 1 || HasOwnAttributes(Existing));
        close(Existing);
        if (!Known) CannotCreate(FileName);
    }
    if (!Shared) {
        switch (SaveThroughCopy(Path, Existing >= 0 ? &Old : nullptr, Source, Size)) {
            case TCopyResult::Saved: return;
            case TCopyResult::WriteFailed: WriteStoppedShort();
            case TCopyResult::FolderRefuses: break;
        }
    }
    SaveInPlace(FileName, Path, Source, Size);
}

}  // namespace

TStoredFileWrite StoredFileWrite = WriteToFile;

void LoadSettings() { LoadRecord(SettingsFile, &Settings, sizeof Settings); }
void LoadBestScore() {
    uint8_t Bytes[4];
    PutLittleEndian32(BestScore, Bytes);
    LoadRecord(BestScoreFile, Bytes, sizeof Bytes);
    BestScore = LittleEndian32(Bytes);
}

void SaveSettings() { SaveRecord(SettingsFile, &Settings, sizeof Settings); }
void SaveBestScore() {
    uint8_t Bytes[4];
    PutLittleEndian32(BestScore, Bytes);
    SaveRecord(BestScoreFile, Bytes, sizeof Bytes);
}
