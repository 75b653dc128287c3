// The attract screen: its page rebuilt every frame, the page switch every 1500 frames, the best
// score, and F1 to start a game.
#include "support/game_fixture.h"

#include "engine/text_cipher.h"
#include "engine/text_utils.h"
#include "game/intro.h"

namespace {

// Fixture for the attract screen: Open returns the intro sprite looked up by its name, or null, so
// every caller asserts on it before use.
class AttractScreen : public GameFixture {
protected:
    // Starts the game straight at the attract screen and runs its set-up frame.
    TIntro* Open() {
        // Start first, then switch the scene, then one frame, so the intro's set-up frame has run
        // and created its sprite before Find looks for it.
        Start();
        Scene = SceneIntro;
        Frames(1);
        return static_cast<TIntro*>(Find("00Intro"));
    }
    // The intro text is a 40 by 25 grid stored row by row (1000 characters), so row R starts at R
    // * 40; row 15, for example, is characters 600 to 639.
    static std::string Row(const std::string& Text, int R) { return Text.substr(static_cast<size_t>(R) * 40, 40); }
};

// Deciphers a stored text with TextKey into a fresh string, giving the plain text the intro is
// expected to show.
std::string Plain(const std::string& Stored) {
    std::string Text;
    DecodeText(TextKey, Stored, Text);
    return Text;
}

}  // namespace

TEST_F(AttractScreen, ShowsTheStoredPageFirstAndTheKeyHelpFromMove1500) {
    TIntro* Intro = Open();
    ASSERT_NE(Intro, nullptr);
    std::string Page = Plain(EncPageText), Title = Plain(EncTitle);
    Frames(1499);
    // Offset 120 is row 3, column 0, and offset 53 is row 1, column 13, of the 40-column grid.
    EXPECT_EQ(Intro->Text.substr(120, Page.size()), Page);
    EXPECT_EQ(Intro->Text.substr(53, 14), Title);
    for (int R : {0, 2, 16, 18, 19, 20, 21, 22, 23, 24}) EXPECT_EQ(Row(Intro->Text, R), std::string(40, '?')) << R;
    EXPECT_EQ(Row(Intro->Text, 15).substr(2), std::string(38, '?'));

    // The 1500th frame switches to the key help page and restarts the intro's tick count at 0.
    Frames(1);  // move 1500
    EXPECT_FALSE(Intro->ShowPage);
    EXPECT_EQ(Intro->Ticks, 0);
    EXPECT_EQ(Intro->Text.substr(TextIndex(3, 6, 40), 16), "during?the?gameS");
    EXPECT_EQ(Intro->Text.substr(TextIndex(3, 13, 40), 20), "press?Rf1R??to?start");
    for (int R : {0, 2, 3, 4, 5, 7, 11, 12, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24})
        EXPECT_EQ(Row(Intro->Text, R), std::string(40, '?')) << R;

    // Another 1500 frames switch back to the stored page, and the text keeps its full 1000
    // characters.
    Frames(1500);  // move 3000
    EXPECT_TRUE(Intro->ShowPage);
    EXPECT_EQ(Intro->Text.substr(120, Page.size()), Page);
    EXPECT_EQ(Intro->Text.size(), 1000u);
}

TEST_F(AttractScreen, BestScoreLineIsReadAnewAtEveryStart) {
    struct Case {
        std::string File;
        std::string Line;
    } Cases[] = {
        {"", "best?score?0?coins"},
        {std::string("\xff\xff\xff\xff", 4), "best?score?4294967295?coins"},
        {std::string("\xd2\x02\x96\x49", 4), "best?score?1234567890?coins"},
    };
    for (const Case& C : Cases) {
        // An empty case stands for no best-score file at all. Otherwise the four bytes are written
        // as the file, and the start must show the matching score.
        if (C.File.empty()) std::remove("hiscore1.dat");
        else WriteFile("hiscore1.dat", C.File);
        TIntro* Intro = Open();
        Frames(1);
        EXPECT_EQ(Intro->Text.substr(TextIndex(3, 17, 40), C.Line.size()), C.Line);
        // After the line that starts at column 3, the rest of row 17 is '?': 37 minus the line's
        // length cells remain.
        EXPECT_EQ(Row(Intro->Text, 17).substr(3 + C.Line.size()), std::string(37 - C.Line.size(), '?'));
        // Shutting down and resetting lets the next Open start a new game, which has to read the
        // best-score file again.
        ShutdownAfterError();
        ResetGameState();
    }
}

TEST_F(AttractScreen, F1HeldAtTheFirstMoveStartsAGameAndIsCleared) {
    Open();
    // F1 is held at the intro's first move; the start must clear it so the new game does not see
    // it too.
    Press(SDLK_F1);
    Frames(1);
    EXPECT_EQ(Scene, SceneNewGame);
    EXPECT_FALSE(Held(SDLK_F1));
    Frames(1);  // the new game's set-up
    EXPECT_NE(Find("00Text"), nullptr);
    EXPECT_EQ(Find("00Intro"), nullptr);
}

TEST_F(AttractScreen, NameIsAlways00IntroAndOtherKeysDoNothing) {
    Start();
    // One frame of the title scene runs first, so sprite ids have moved on; the intro's name must
    // still be "00Intro".
    Frames(1);  // a title scene first: ids move on
    Scene = SceneIntro;
    Frames(1);
    EXPECT_NE(Find("00Intro"), nullptr);
    for (SDLKey Key : {SDLK_c, SDLK_p, SDLK_v, SDLK_ESCAPE, SDLK_RETURN}) Press(Key);
    Frames(5);
    // None of these keys changes the scene: after five frames it is still SceneRunning.
    EXPECT_EQ(Scene, SceneRunning);
}
