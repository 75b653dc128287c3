// Handing a regular file to SDL through the run-time layer's own open.
#include "engine/regular_file_rw.h"

#include <unistd.h>

#include <cstdio>

#include "platform/rtl_file.h"

SDL_RWops* OpenRegularFileRW(const std::string& FileName) {
    const int Handle = OpenRegularFile(FileName);
    if (Handle < 0) return nullptr;
    std::FILE* File = fdopen(Handle, "rb");
    if (!File) {
        close(Handle);
        return nullptr;
    }
    SDL_RWops* Read = SDL_RWFromFP(File, 1);
    if (!Read) std::fclose(File);
    return Read;
}
