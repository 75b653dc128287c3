// Opening only regular files, block reads from a file that raise an input/output error on
// failure, reads of a file's first bytes, and the working folder.
#pragma once
#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Opens FileName for reading (Access O_RDONLY) or writing (O_WRONLY) only when it is a regular
// file, waiting for nothing: the name is first looked at with an open that opens nothing, so a
// pipe, a device or a folder there is never opened, and the file opened after the look must be
// the very file looked at. The handle, or -1 with errno set: the system's reason, or EACCES for
// anything but a regular file (or one put in the looked-at file's place meanwhile).
int OpenRegularFile(const std::string& FileName, int Access = O_RDONLY);

// A regular file opened for reading; every read asks for an exact number of bytes.
class TBlockFile {
public:
    // Opens FileName; raises EInOutError 2 (missing file), 3 (missing folder), 5 (refused, or
    // no regular file: a folder, a pipe, a device).
    explicit TBlockFile(const std::string& FileName);
    ~TBlockFile();
    TBlockFile(const TBlockFile&) = delete;
    TBlockFile& operator=(const TBlockFile&) = delete;

    // Reads exactly Size bytes or raises EInOutError 100 "Read past end of file".
    void Read(void* Buffer, std::size_t Size);
    // Bytes from the current position to the end of the file.
    long Remaining();

private:
    std::FILE* File;
};

// A 32-bit number stored least significant byte first, and back.
uint32_t LittleEndian32(const uint8_t* Bytes);
void PutLittleEndian32(uint32_t Value, uint8_t* Bytes);

// At most Size bytes from the start of a regular file, opened without waiting for anything (a
// lease of another program does not hold it up); false, and nothing read, when it cannot be
// opened or read or is no regular file (a pipe, a device, a folder), which is never opened.
bool ReadFileStart(const std::string& FileName, std::size_t Size, std::string& Content);

// Makes Folder the working folder; false when that fails.
bool SetCurrentDir(const std::string& Folder);

// The real path of the running program file, or "" when it cannot be found.
std::string ProgramPath();
// The folder of the running program file (its real path, up to the last separator), or "."
// when the program file cannot be found.
std::string ProgramFolder();
