// Loading and saving the options and the best score: raw bytes, replaced whole on save.
#include "engine/stored_files.h"

#include <algorithm>
#include <cstring>
#include <string>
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

// Copies the first bytes of the file over the target; the rest of the target stays.
void LoadRecord(const char* FileName, void* Target, std::size_t Size) {
    std::string Content;
    if (!ReadWholeFile(FileName, Content)) return;
    std::memcpy(Target, Content.data(), std::min(Size, Content.size()));
}

// Writes the record into a new file beside the old one, then puts it in the old one's place,
// so that a failed save never leaves a cut-short file behind.
void SaveRecord(const char* FileName, const void* Source, std::size_t Size) {
    std::string Temporary = std::string(FileName) + ".new";
    std::FILE* File = std::fopen(Temporary.c_str(), "wb");
    if (!File) throw EFCreateError("Unable to create file \"" + std::string(FileName) + "\"");
    bool Written = StoredFileWrite(Source, Size, File) == Size;
    Written = std::fflush(File) == 0 && Written;
    Written = fsync(fileno(File)) == 0 && Written;
    Written = std::fclose(File) == 0 && Written;
    if (!Written) {
        std::remove(Temporary.c_str());
        throw EWriteError("Stream write error");
    }
    if (std::rename(Temporary.c_str(), FileName) != 0) {
        std::remove(Temporary.c_str());
        throw EFCreateError("Unable to create file \"" + std::string(FileName) + "\"");
    }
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
