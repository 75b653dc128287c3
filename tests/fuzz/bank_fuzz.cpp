// Fuzzing the picture-bank reader: any file must give a picture or an input/output error.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/bank.h"
#include "platform/rtl_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    // Memory-backed when the machine has it: the reader is what is tested, not the disk.
    static const std::string Path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/brimtaloon-bank-fuzz-" + std::to_string(getpid()) + ".abk";
    std::FILE* File = std::fopen(Path.c_str(), "wb");
    if (!File) return 0;
    std::fwrite(Data, 1, Size, File);
    std::fclose(File);
    int32_t Header[9];
    try {
        SDL_FreeSurface(ReadBank(Path, Header));
    } catch (const EInOutError&) {
    }
    return 0;
}
