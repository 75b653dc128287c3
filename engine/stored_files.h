// The two stored files: the options in setting.dat and the best score in hiscore1.dat.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The three options, byte by byte as setting.dat holds them.
struct TSettings {
    uint8_t FullScreen;  // 0: a 320 x 200 window; anything else: 640 x 480 full screen
    uint8_t ColorDepth;  // bits per pixel of the game's screen (8 or 16)
    uint8_t SoundOn;     // 0: sound off; anything else: on
};
static_assert(sizeof(TSettings) == 3, "setting.dat holds exactly three bytes");

extern TSettings Settings;
// The most coins held when a game ended.
extern uint32_t BestScore;

// Read the file into the variable as far as the file goes, at most the record; a missing file,
// or anything but a regular file (a pipe, a device), reads as empty and at once, unopened.
void LoadSettings();
void LoadBestScore();
// Replace the file whole with the record, keeping its owner, mode, links and access lists, and
// changing nothing else in the folder. A file that may not be written (or no regular file)
// raises EFCreateError and stays as it is; a write that stops short raises EWriteError. Where a
// copy can take the file's place the old file stays whole on any failure; elsewhere the old
// record is written over, never emptied first.
void SaveSettings();
void SaveBestScore();

// The write that saving uses; tests put a failing one in its place.
using TStoredFileWrite = std::size_t (*)(const void* Data, std::size_t Size, std::FILE* File);
extern TStoredFileWrite StoredFileWrite;
