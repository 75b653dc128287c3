// Loading and saving the options and the best score: raw bytes, replaced whole on save.
#include "engine/stored_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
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

// Bare names in the working folder (the program's own): a copy is made, and the folder put on
// the disk, in ".".
const char* SettingsFile = "setting.dat";
const char* BestScoreFile = "hiscore1.dat";

// A write that stopped short without the system saying why.
const int ShortWrite = -1;

// Copies the first bytes of the file over the target; the rest of the target stays.
void LoadRecord(const char* FileName, void* Target, std::size_t Size) {
    std::string Content;
    if (ReadFileStart(FileName, Size, Content)) std::memcpy(Target, Content.data(), Content.size());
}

[[noreturn]] void WriteStoppedShort() { throw EWriteError("Stream write error"); }

// Whether the file carries attributes of its own (an access list, another program's notes);
// the security label that every file gets does not count.
bool HasOwnAttributes(const char* Path) {
    char Names[1024];
    ssize_t Length = llistxattr(Path, Names, sizeof Names);
    if (Length < 0) return errno == ERANGE;
    for (ssize_t At = 0; At < Length; At += static_cast<ssize_t>(std::strlen(Names + At)) + 1)
        if (std::strcmp(Names + At, "security.selinux") != 0) return true;
    return false;
}

// Writes the record over the start of the open file, cuts the file to the record's length and
// puts it on the disk, then closes it: 0, or why the bytes did not all arrive. Nothing of the
// old record goes before the new bytes are written.
int WriteRecord(int Handle, const void* Source, std::size_t Size) {
    std::FILE* File = fdopen(Handle, "wb");  // fdopen empties nothing
    if (!File) {
        close(Handle);
        return ShortWrite;
    }
    errno = 0;
    int Error = 0;
    if (StoredFileWrite(Source, Size, File) != Size) Error = errno ? errno : ShortWrite;
    if (std::fflush(File) != 0 && Error == 0) Error = errno ? errno : ShortWrite;
    if (Error == 0 && (ftruncate(Handle, static_cast<off_t>(Size)) != 0 || fsync(Handle) != 0)) Error = errno;
    if (std::fclose(File) != 0 && Error == 0) Error = errno ? errno : ShortWrite;
    return Error;
}

// Gives the copy the old file's group and mode, or a first file's 0666 less the umask.
bool TakeGroupAndMode(int Copy, const struct stat* Old) {
    const mode_t Mask = umask(0);
    umask(Mask);  // put back at once: one thread does all
    const mode_t Mode = Old ? Old->st_mode & 07777 : 0666 & ~Mask;
    struct stat Now;
    return (!Old || fchown(Copy, static_cast<uid_t>(-1), Old->st_gid) == 0) && fchmod(Copy, Mode) == 0 &&
           fstat(Copy, &Now) == 0 && (Now.st_mode & 07777) == Mode;
}

// Writes the record into a copy beside the file, made under a name of its own, which reaches
// the disk and then takes the file's place in one step: the file always holds a whole record.
// False, with nothing changed, where no copy can stand in for the file: one that got an access
// list or attributes from the folder would not be the player's file. A copy left by a crash is
// a hidden file of at most a record that nothing reads: it stays.
bool SaveThroughCopy(const char* FileName, const struct stat* Old, const void* Source, std::size_t Size) {
    std::string CopyName = "." + std::string(FileName) + ".XXXXXX";
    int Copy = mkostemp(&CopyName[0], O_CLOEXEC);
    if (Copy < 0) return false;
    if (!TakeGroupAndMode(Copy, Old) || HasOwnAttributes(CopyName.c_str())) {
        close(Copy);
        unlink(CopyName.c_str());
        return false;
    }
    const int Error = WriteRecord(Copy, Source, Size);
    if (Error == 0 && rename(CopyName.c_str(), FileName) == 0) {
        int Folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (Folder >= 0) {
            fsync(Folder);
            close(Folder);
        }
        return true;
    }
    unlink(CopyName.c_str());
    // On a full disk the old file's own room still takes the record.
    if (Error != 0 && !((Error == ENOSPC || Error == EDQUOT) && Old)) WriteStoppedShort();
    return false;
}

// Opens the regular file that the name leads to for writing, without emptying it; -1 when it
// may not be written or is no regular file. Only the system follows links, under its own rules
// and limit. The name is first opened as a place alone (O_PATH), which opens no pipe or device
// and waits for nothing; a regular file found there is then opened through that very handle
// (the system's /proc/self/fd), so nothing put in its place meanwhile is written, and the open
// waits while another program's lease on the file is let go. Where there is no /proc (a chroot,
// a small container) the name itself is opened, for a regular file only and waiting for nothing
// (another program's lease then refuses the save at once). Where there is no file yet (or a
// link to one not there yet) the system makes it, waiting for nothing: a pipe put there
// meanwhile is opened at once and then refused.
int OpenInPlace(const char* FileName) {
    struct stat Found;
    int Handle = -1;
    const int Place = open(FileName, O_PATH | O_CLOEXEC);
    if (Place >= 0 && fstat(Place, &Found) == 0 && S_ISREG(Found.st_mode)) {
        Handle = open(("/proc/self/fd/" + std::to_string(Place)).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (Handle < 0 && errno == ENOENT) Handle = OpenRegularFile(FileName, O_WRONLY);
    } else if (Place < 0 && errno == ENOENT)
        Handle = open(FileName, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (Place >= 0) close(Place);
    if (Handle >= 0 && (fstat(Handle, &Found) != 0 || !S_ISREG(Found.st_mode))) {
        close(Handle);
        return -1;
    }
    return Handle;
}

// Replaces the file with the record: through a copy when there is no file yet, or a plain file
// of one name, this user's own and writable to them, without attributes of its own, which a
// copy can stand in for whole; in place for everything else, so that its links, other names,
// owner, mode and access lists stay as they are.
void SaveRecord(const char* FileName, const void* Source, std::size_t Size) {
    struct stat Old;
    const int Looked = lstat(FileName, &Old);
    const bool NoFileYet = Looked != 0 && errno == ENOENT;
    const bool PlainOwnFile = Looked == 0 && S_ISREG(Old.st_mode) && Old.st_nlink == 1 && Old.st_uid == geteuid() &&
                              faccessat(AT_FDCWD, FileName, W_OK, AT_EACCESS) == 0 && !HasOwnAttributes(FileName);
    if ((NoFileYet || PlainOwnFile) && SaveThroughCopy(FileName, NoFileYet ? nullptr : &Old, Source, Size)) return;
    int Handle = OpenInPlace(FileName);
    if (Handle < 0) throw EFCreateError("Unable to create file \"" + std::string(FileName) + "\"");
    if (WriteRecord(Handle, Source, Size) != 0) WriteStoppedShort();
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
