// Sound slots: loading WAV files in the formats taken, the sound-off rule, fixed and free channels,
// the volume, freeing.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <tuple>

#include "engine/sound_format.h"
#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"
#include "support/test_support.h"

namespace {

// The engine's sound slots, 0 to EngineSlots - 1.
constexpr int EngineSlots = static_cast<int>(std::tuple_size<decltype(TSpriteEngine::Sounds)>::value);

// The spinning loops and the reel stop are short, so a test sees a single play end;
// the other sounds last long enough to be still playing when a test looks.
uint32_t FramesOf(int Slot) {
    const bool Short =
        Slot == SoundReelStop || Slot == SoundReel1Spin || Slot == SoundReel2Spin || Slot == SoundReel3Spin;
    return Short ? SoundSampleRate / 2 : SoundSampleRate * 3 / 2;
}

// Waits up to Limit milliseconds for Channel to fall silent; true when it did.
bool FallsSilent(int Channel, Uint32 Limit) {
    Uint32 Start = SDL_GetTicks();
    while (Mix_Playing(Channel)) {
        if (SDL_GetTicks() - Start > Limit) return false;
        SDL_Delay(10);
    }
    return true;
}

// The channels now playing Chunk.
int ChannelsPlaying(Mix_Chunk* Chunk) {
    int N = 0;
    for (int Channel = 0; Channel < Mix_AllocateChannels(-1); ++Channel)
        if (Mix_Playing(Channel) && Mix_GetChunk(Channel) == Chunk) ++N;
    return N;
}

}  // namespace

// An engine on a headless screen with the audio device it opened, and the sound file of every
// slot of the table written into gamedata/ of a fresh folder.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::make_unique<TempDir>();
        mkdir("gamedata", 0755);
        for (const TSoundSlot& S : SoundSlots)
            WriteFile(DataDir + S.File, WavBytes(FramesOf(S.Slot), 200 + 40 * S.Slot));
        StartScreen(320, 200, 16);
        SpriteEngine = new TSpriteEngine();
        SoundEnabled = true;
    }
    void TearDown() override {
        if (SpriteEngine) SpriteEngine->Shutdown();
        Mix_CloseAudio();
        StopScreen();
        SoundEnabled = true;
        Folder.reset();
    }
    void LoadAll() {
        for (const TSoundSlot& S : SoundSlots) SpriteEngine->LoadSound(S.Slot, DataDir + S.File);
    }
    Mix_Chunk* Slot(int I) { return SpriteEngine->Sounds[static_cast<std::size_t>(I)]; }

    std::unique_ptr<TempDir> Folder;
};

// What the table cannot show entry by entry: its slots rise (so each number is used once) and
// lie within the engine's slots, and no file is named twice.
TEST(SoundSlotTable, SlotsRiseWithinTheEnginesSlotsAndEachFileIsNamedOnce) {
    std::set<std::string> Files;
    int Previous = -1;
    for (const TSoundSlot& S : SoundSlots) {
        EXPECT_GT(S.Slot, Previous) << S.File << ": the slots are loaded in rising order, each once";
        EXPECT_LT(S.Slot, EngineSlots) << S.File;
        EXPECT_TRUE(Files.insert(S.File).second) << S.File << " is named twice";
        Previous = S.Slot;
    }
}

TEST_F(Sound, EngineOpensTheDeviceAtUnsigned8BitStereo22050WithEightChannels) {
    int Frequency = 0, Channels = 0;
    Uint16 Format = 0;
    ASSERT_NE(Mix_QuerySpec(&Frequency, &Format, &Channels), 0);
    EXPECT_EQ(Frequency, SoundSampleRate);
    EXPECT_EQ(Format, AUDIO_U8);
    EXPECT_EQ(Channels, 2);
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
}

TEST_F(Sound, EveryTableSoundLoadsAndTheOtherSlotsStayEmpty) {
    LoadAll();
    std::set<int> Filled;
    for (const TSoundSlot& S : SoundSlots) Filled.insert(S.Slot);
    for (int I = 0; I < EngineSlots; ++I) EXPECT_EQ(Slot(I) != nullptr, Filled.count(I) == 1) << "slot " << I;
}

TEST_F(Sound, WithSoundOffOnlyTheLightningPlays) {
    LoadAll();
    SoundEnabled = false;
    for (const TSoundSlot& S : SoundSlots) {
        SpriteEngine->PlaySound(static_cast<int8_t>(S.Slot), -1, false);
        SpriteEngine->PlaySound(static_cast<int8_t>(S.Slot), 3, true);
    }
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(ChannelsPlaying(Slot(SoundLightning)), 2);

    SoundEnabled = true;  // read anew at every play
    SpriteEngine->PlaySound(SoundCoinIn, -1, false);
    EXPECT_EQ(ChannelsPlaying(Slot(SoundCoinIn)), 1);
}

TEST_F(Sound, APlayOnAFixedChannelReplacesTheLoopThereAndPlaysOnce) {
    LoadAll();
    SpriteEngine->PlaySound(SoundReel1Spin, 1, true);
    SpriteEngine->PlaySound(SoundReel2Spin, 2, true);
    SpriteEngine->PlaySound(SoundReel3Spin, 3, true);
    SpriteEngine->PlaySound(SoundReelStop, 1, false);
    SpriteEngine->PlaySound(SoundReelStop, 2, false);
    EXPECT_EQ(Mix_GetChunk(1), Slot(SoundReelStop));
    EXPECT_EQ(Mix_GetChunk(2), Slot(SoundReelStop));
    EXPECT_EQ(Mix_Playing(-1), 3);

    // The stop sounds once and the loops it replaced do not come back; the untouched loop on
    // channel 3 outlasts many of its own lengths.
    EXPECT_TRUE(FallsSilent(1, 3000));
    EXPECT_TRUE(FallsSilent(2, 3000));
    SDL_Delay(700);
    EXPECT_FALSE(Mix_Playing(1));
    EXPECT_FALSE(Mix_Playing(2));
    EXPECT_TRUE(Mix_Playing(3));
    EXPECT_EQ(Mix_GetChunk(3), Slot(SoundReel3Spin));
}

TEST_F(Sound, TheSameSlotTwiceOnTheFreeChannelPlaysOnTwoChannelsUntilNoneIsFree) {
    LoadAll();
    SpriteEngine->PlaySound(SoundWinBell, -1, false);
    SpriteEngine->PlaySound(SoundWinBell, -1, false);
    EXPECT_EQ(ChannelsPlaying(Slot(SoundWinBell)), 2);
    EXPECT_TRUE(Mix_Playing(0));
    EXPECT_TRUE(Mix_Playing(1));

    for (int I = 0; I < 7; ++I) SpriteEngine->PlaySound(SoundBigWin, -1, false);
    EXPECT_EQ(Mix_Playing(-1), 8);
    EXPECT_EQ(ChannelsPlaying(Slot(SoundWinBell)), 2) << "a play with every channel busy replaces nothing";
    EXPECT_EQ(ChannelsPlaying(Slot(SoundBigWin)), 6);
}

TEST_F(Sound, SetVolumeSetsEveryChannel) {
    for (int Channel = 0; Channel < 8; ++Channel) ASSERT_EQ(Mix_Volume(Channel, -1), MIX_MAX_VOLUME);
    SpriteEngine->SetMusicVolume(63);
    SpriteEngine->SetVolume(63);
    for (int Channel = 0; Channel < 8; ++Channel) EXPECT_EQ(Mix_Volume(Channel, -1), 63) << "channel " << Channel;
}

TEST_F(Sound, AFileThatCannotBeLoadedLeavesTheSlotEmptyAndSilent) {
    struct Case {
        const char* What;
        bool Present;
        std::string Bytes;
    } Cases[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"not a WAV file", true, "this is not a sound at all"},
        {"header without its format block", true, WavBytes(SoundSampleRate, 300).substr(0, 20)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::remove("gamedata/lightning.wav");
        if (C.Present) WriteFile("gamedata/lightning.wav", C.Bytes);
        SpriteEngine->LoadSound(SoundLightning, "gamedata/lightning.wav");
        EXPECT_EQ(Slot(SoundLightning), nullptr);
        SpriteEngine->PlaySound(SoundLightning, -1, false);
        SpriteEngine->PlaySound(SoundLightning, 2, true);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    SpriteEngine->LoadSound(SoundCoinIn, "gamedata/coin_i.wav");  // the other slots play on
    SpriteEngine->PlaySound(SoundCoinIn, -1, false);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

namespace {

// 2000 sample frames of silence in the format given.
std::string SilentWav(int Channels, uint32_t Rate, int Bits, int Format = 1) {
    return WavBytes(2000, 0, Rate, Channels, Bits, Format);
}

// Bytes of a big-endian number, as AIFF files hold them.
std::string BigEndian(uint32_t V, int Bytes) {
    std::string Out;
    for (int i = Bytes - 1; i >= 0; --i) Out += static_cast<char>((V >> (8 * i)) & 0xFF);
    return Out;
}

}  // namespace

TEST_F(Sound, AWavLoadsOnlyInAFormatThatTheConverterTakesSafely) {
    const std::string Silence(2000, '\x80');
    std::string ListFirst = SilentWav(1, 22050, 8);
    ListFirst.insert(12, "LIST" + Bytes({4, 0, 0, 0}) + "INFO");
    std::string ShortFormat = SilentWav(1, 22050, 8);
    ShortFormat.replace(16, 4, Bytes({14, 0, 0, 0}));
    ShortFormat.erase(34, 2);
    // An AIFF file of 8-bit mono at 2 Hz (the rate an 80-bit float), and a VOC file of the
    // same at 1 Hz.
    const std::string Aiff = "FORM" + BigEndian(4 + 26 + 16 + 2000, 4) + "AIFF" + "COMM" + BigEndian(18, 4) +
                             BigEndian(1, 2) + BigEndian(2000, 4) + BigEndian(8, 2) +
                             Bytes({0x40, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0}) + "SSND" + BigEndian(8 + 2000, 4) +
                             BigEndian(0, 4) + BigEndian(0, 4) + Silence;
    const std::string Voc = std::string("Creative Voice File\x1a") + Bytes({26, 0, 0x14, 0x01, 0x1F, 0x11}) +
                            Bytes({9, (12 + 2000) & 0xFF, (12 + 2000) >> 8, 0, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0}) +
                            Silence + Bytes({0});
    // A table, one row a case, kept as written.
    // clang-format off
    struct Case {
        const char* What;
        std::string Bytes;
        bool Loads;
    } Cases[] = {
        {"8-bit mono at 22050 Hz, as the game's own sounds", SilentWav(1, 22050, 8), true},
        {"8-bit mono at the lowest rate taken", SilentWav(1, LowestSoundRate, 8), true},
        {"16-bit mono at the lowest rate taken, the format nearest a crash there", SilentWav(1, LowestSoundRate, 16), true},
        {"16-bit stereo at the highest rate taken", SilentWav(2, HighestSoundRate, 16), true},
        {"a list block before the format block", ListFirst, true},
        {"0 Hz", SilentWav(1, 0, 8), false},
        {"1 Hz", SilentWav(1, 1, 8), false},
        {"just under the lowest rate taken", SilentWav(1, LowestSoundRate - 1, 8), false},
        {"just over the highest rate taken", SilentWav(1, HighestSoundRate + 1, 8), false},
        {"4294967295 Hz", SilentWav(1, 4294967295u, 16), false},
        {"no channel", SilentWav(0, 22050, 8), false},
        {"256 channels, which the converter takes for none", SilentWav(256, 22050, 8), false},
        {"3 channels", SilentWav(3, 22050, 16), false},
        {"compressed samples (IMA ADPCM)", SilentWav(1, 22050, 4, 0x11), false},
        {"a format block of 14 bytes", ShortFormat, false},
        {"an AIFF file at 2 Hz", Aiff, false},
        {"a VOC file at 1 Hz", Voc, false},
    };
    // clang-format on
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        WriteFile("gamedata/lightning.wav", C.Bytes);
        SpriteEngine->LoadSound(SoundLightning, "gamedata/lightning.wav");
        EXPECT_EQ(Slot(SoundLightning) != nullptr, C.Loads);
        // Looped, so that a short sound at a high rate is still playing when the channels are
        // counted.
        SpriteEngine->PlaySound(SoundLightning, -1, true);
        EXPECT_EQ(Mix_Playing(-1), C.Loads ? 1 : 0);
        Mix_HaltChannel(-1);
        Mix_FreeChunk(Slot(SoundLightning));
        SpriteEngine->Sounds[SoundLightning] = nullptr;
    }
}

TEST_F(Sound, WithoutAnAudioDeviceEverySlotStaysEmpty) {
    Mix_CloseAudio();
    LoadAll();
    for (int I = 0; I < EngineSlots; ++I) EXPECT_EQ(Slot(I), nullptr) << "slot " << I;
    for (const TSoundSlot& S : SoundSlots) SpriteEngine->PlaySound(static_cast<int8_t>(S.Slot), -1, false);
}

TEST_F(Sound, ShutdownFreesEveryChunk) {
    LoadAll();
    // Freeing a chunk stops every channel that plays it: with each sound looping on a
    // channel of its own, silence after the shutdown shows that every chunk was freed.
    Mix_AllocateChannels(static_cast<int>(SoundSlots.size()));
    for (std::size_t I = 0; I < SoundSlots.size(); ++I)
        SpriteEngine->PlaySound(static_cast<int8_t>(SoundSlots[I].Slot), static_cast<int8_t>(I), true);
    ASSERT_EQ(Mix_Playing(-1), static_cast<int>(SoundSlots.size()));
    SpriteEngine->Shutdown();
    EXPECT_EQ(SpriteEngine, nullptr);
    EXPECT_EQ(Mix_Playing(-1), 0);
}
