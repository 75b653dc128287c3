// Opening regular files, block reads, reads of a file's first bytes and the working folder.
#include "platform/rtl_file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl_errors.h"

namespace {

// Tells whether the folder part of FileName exists. A name without a slash means the working
// folder and counts as present, and a leading slash keeps "/" as the folder. For
// "nofolder/absent.abk" it stats "nofolder", which lets a missing file be told apart from a
// missing folder.
bool FolderOfPathExists(const std::string& FileName) {
    std::string::size_type Slash = FileName.rfind('/');
    if (Slash == std::string::npos) return true;
    std::string Folder = FileName.substr(0, Slash == 0 ? 1 : Slash);
    struct stat Info;
    return stat(Folder.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

}  // namespace

int OpenRegularFile(const std::string& FileName, int Access) {
    // O_PATH opens no data, so a pipe or device here is not touched; this handle serves only the
    // fstat below.
    const int Place = open(FileName.c_str(), O_PATH | O_CLOEXEC);
    if (Place < 0) return -1;
    struct stat Looked, Opened;
    // Why stays EACCES when the name is no regular file, so that is the reason the caller sees.
    int Handle = -1, Why = EACCES;
    // O_NONBLOCK: a pipe put in the file's place after the look is opened at once, and refused
    // below; the regular file itself is read and written as without it, only another program's
    // lease on it makes the open fail at once instead of waiting.
    if (fstat(Place, &Looked) == 0 && S_ISREG(Looked.st_mode)) {
        Handle = open(FileName.c_str(), Access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (Handle < 0) Why = errno;
    }
    close(Place);
    // Device and inode must match the looked-at file, so anything put in its place between the two
    // opens is refused.
    if (Handle >= 0 && (fstat(Handle, &Opened) != 0 || !S_ISREG(Opened.st_mode) || Opened.st_dev != Looked.st_dev ||
                        Opened.st_ino != Looked.st_ino)) {
        close(Handle);
        Handle = -1;
    }
    // errno is set last because the close calls may have changed it.
    if (Handle < 0) errno = Why;
    return Handle;
}

TBlockFile::TBlockFile(const std::string& FileName) : File(nullptr) {
    const int Handle = OpenRegularFile(FileName);
    if (Handle >= 0 && (File = fdopen(Handle, "rb")) != nullptr) return;
    // errno is taken before close can change it; when fdopen fails, the handle still has to be
    // closed here.
    int Code = errno;
    if (Handle >= 0) close(Handle);
    if (Code == ENOENT) throw InOutError(FolderOfPathExists(FileName) ? 2 : 3);
    if (Code == ENOTDIR) throw InOutError(3);
    if (Code == EACCES || Code == EPERM || Code == EISDIR) throw InOutError(5);
    throw SystemInOutError(Code);
}

TBlockFile::~TBlockFile() {
    if (File) std::fclose(File);
}

void TBlockFile::Read(void* Buffer, std::size_t Size) {
    if (Size == 0) return;
    // A short read with the stream's error flag and a nonzero errno reports the system's error;
    // anything else is taken as the end of the file, code 100.
    if (std::fread(Buffer, 1, Size, File) != Size) {
        if (std::ferror(File) && errno) throw SystemInOutError(errno);
        throw InOutError(100);
    }
}

long TBlockFile::Remaining() {
    // Saves the position, seeks to the end and back again; any failure gives 0, and at byte 40 of
    // a 100-byte file it returns 60.
    long Here = std::ftell(File);
    if (Here < 0 || std::fseek(File, 0, SEEK_END) != 0) return 0;
    long End = std::ftell(File);
    std::fseek(File, Here, SEEK_SET);
    return End > Here ? End - Here : 0;
}

// Bytes 01 02 03 04 give 0x04030201.
uint32_t LittleEndian32(const uint8_t* Bytes) {
    return static_cast<uint32_t>(Bytes[0]) | static_cast<uint32_t>(Bytes[1]) << 8 |
           static_cast<uint32_t>(Bytes[2]) << 16 | static_cast<uint32_t>(Bytes[3]) << 24;
}

void PutLittleEndian32(uint32_t Value, uint8_t* Bytes) {
    for (int i = 0; i < 4; ++i) Bytes[i] = static_cast<uint8_t>(Value >> (8 * i));
}

bool ReadFileStart(const std::string& FileName, std::size_t Size, std::string& Content) {
    const int Handle = OpenRegularFile(FileName);
    if (Handle < 0) return false;
    Content.assign(Size, '\0');
    std::size_t Got = 0;
    // read may return fewer bytes than asked, so the loop repeats until Size bytes, end of file
    // (0) or an error (-1); Now starts at 0, so a Size of 0 returns true.
    ssize_t Now = 0;
    while (Got < Size && (Now = read(Handle, &Content[Got], Size - Got)) > 0) Got += static_cast<std::size_t>(Now);
    close(Handle);
    Content.resize(Got);
    return Now >= 0;
}

bool SetCurrentDir(const std::string& Folder) { return chdir(Folder.c_str()) == 0; }

std::string ProgramPath() {
    char Path[PATH_MAX];
    // readlink writes no terminating zero; one byte is kept spare, and the returned length builds
    // the string.
    ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
    if (Length <= 0) return std::string();
    return std::string(Path, static_cast<std::size_t>(Length));
}

std::string ProgramFolder() {
    const std::string Program = ProgramPath();
    std::string::size_type Slash = Program.rfind('/');
    // The trailing slash is kept: "/opt/game/run" gives "/opt/game/".
    return Slash == std::string::npos ? "." : Program.substr(0, Slash + 1);
}
