// Deciphering of the stored texts, the four texts the game shows, and the tool that stores them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/text_cipher.h"
#include "support/test_support.h"
#include "tools/texts/encode_text.h"
#include "tools/texts/plain_text.h"

namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------
// The rule: plain byte = (stored byte - key byte - half the key length) mod 256.

struct DecodeCase {
    // The case's name, handed to ByCaseName for the test's name.
    const char* Name;
    std::string Key;
    std::string Data;
    // What the result already holds before DecodeText runs, to show that it appends rather than
    // replaces.
    std::string ResBefore;
    std::string Expected;
};

class DecodeTextRule : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextRule, AppendsThePlainBytes) {
    const DecodeCase& Case = GetParam();
    std::string Res = Case.ResBefore;
    DecodeText(Case.Key, Case.Data, Res);
    EXPECT_EQ(Res, Case.Expected);
}

// A ten-byte key whose first byte alone is 100: positions 0, 10 and 20 of a text use it.
const std::string FirstByteKey = "\x64"s + std::string(9, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextRule,
    ::testing::Values(
        // 110 - 100 - 5 = 5 where the key starts again, 110 - 0 - 5 = 'i' elsewhere.
        DecodeCase{"KeyStartsAgainAtThe11thAnd21stByte", FirstByteKey, std::string(21, '\x6E'), "",
                   "\x05"s + "iiiiiiiii" + "\x05" + "iiiiiiiii" + "\x05"},
        DecodeCase{"TextShorterThanTheKeyUsesItsFirstBytes", "ABCDEFGHIJ", "GIK", "", "\x01\x02\x03"s},
        // 3 - 200 - 5 = -202, which wraps to 54, the digit 6.
        DecodeCase{"DifferenceBelowZeroWrapsAround", std::string(10, '\xC8'), "\x03", "", "6"},
        DecodeCase{"LargestShortfallWrapsToOne", "\xFF", "\x00"s, "", "\x01"},
        // 'F' is 'A' + 5: exactly the key byte plus half the key gives 0, kept in the result.
        DecodeCase{"KeyBytePlusHalfGivesZeroKeptInTheResult", std::string(10, 'A'), "FGF", "", "\x00\x01\x00"s},
        // Key length 3: half is 1. 'z' = 122; 122 - 97 - 1 = 24, - 98 - 1 = 23, - 99 - 1 = 22.
        DecodeCase{"OddKeyLengthDropsTheRemainderOfTheHalf", "abc", "zzzz", "", "\x18\x17\x16\x18"},
        DecodeCase{"OneByteKeyHasHalfZero", "\x01", "bcd", "", "abc"},
        DecodeCase{"ExistingResultIsKeptInFront", "\x01", "bcd", "abc", "abcabc"},
        DecodeCase{"EmptyDataAppendsNothing", "ABCDEFGHIJ", "", "kept", "kept"},
        DecodeCase{"EmptyKeyLeavesTheBytesAsTheyAre", "", "\x00\xFFz"s, "", "\x00\xFFz"s}),
    ByCaseName());

// The plain text is every byte value 0 to 255 repeated once per key byte, plus one more byte; it
// must come back unchanged after EncodeText and DecodeText.
TEST(DecodeText, RecoversEveryByteValueAtEveryKeyPosition) {
    std::string Plain;
    for (int Round = 0; Round < static_cast<int>(TextKey.size()); ++Round)
        for (int Value = 0; Value < 256; ++Value) Plain += static_cast<char>(Value);
    Plain += 'x';  // 2561 bytes: each value meets each key byte once, and the key never lines up
    std::string Res;
    DecodeText(TextKey, EncodeText(TextKey, Plain), Res);
    EXPECT_EQ(Res, Plain);
}

// Deciphering twice must give equal results, and one plain byte for each stored byte.
TEST(DecodeText, SameStoredTextDeciphersTheSameEachTime) {
    std::string First;
    std::string Second;
    DecodeText(TextKey, EncPageText, First);
    DecodeText(TextKey, EncPageText, Second);
    EXPECT_EQ(First, Second);
    EXPECT_EQ(First.size(), EncPageText.size());
}

// ---------------------------------------------------------------------------------------------
// The four stored texts.

std::string ReadSourceFile(const std::string& Name) {
    // BRIM_SOURCE_DIR comes from the build; an unreadable file records a failure and yields an
    // empty string.
    std::ifstream In(std::string(BRIM_SOURCE_DIR) + "/assets/texts/" + Name, std::ios::binary);
    EXPECT_TRUE(In) << Name;
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// A fresh result string, so only the deciphered bytes are returned.
std::string Decoded(const std::string& Stored) {
    std::string Res;
    DecodeText(TextKey, Stored, Res);
    return Res;
}

// Maps a text's StoredName to the compiled-in stored string; any name not matched falls through to
// EncPageText.
const std::string& StoredForm(const StoredText& Text) {
    const std::string Name = Text.StoredName;
    if (Name == "EncMemoText") return EncMemoText;
    if (Name == "EncCaption") return EncCaption;
    if (Name == "EncTitle") return EncTitle;
    return EncPageText;
}

bool OnlyReadableCells(const std::string& Text) {
    // The characters allowed in a cell text: lower-case letters, digits, '?', 'R', 'S' and "-+=".
    return Text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789?RS-+=") == std::string::npos;
}

bool OnlyPrintableAsciiLines(const std::string& Text) {
    // A newline is allowed; where char is signed, bytes above 0x7F are negative and fail the check
    // against 0x20.
    for (char C : Text)
        if (C != '\n' && (C < 0x20 || C > 0x7E)) return false;
    return true;
}

TEST(StoredTexts, KeyIsTenBytes) { EXPECT_EQ(TextKey.size(), 10u); }

TEST(StoredTexts, HaveTheirExactLengths) {
    EXPECT_EQ(EncMemoText.size(), 1839u);
    EXPECT_EQ(EncCaption.size(), 33u);
    EXPECT_EQ(EncTitle.size(), 14u);
    EXPECT_EQ(EncPageText.size(), 482u);
}

// Each readable source file must pass ReadPlainText with no errors and equal the deciphered stored
// form.
TEST(StoredTexts, DecipherToTheirReadableFiles) {
    for (const StoredText& Text : StoredTexts) {
        SCOPED_TRACE(Text.FileName);
        PlainText Plain = ReadPlainText(Text, ReadSourceFile(Text.FileName));
        EXPECT_TRUE(Plain.Errors.empty());
        EXPECT_EQ(Decoded(StoredForm(Text)), Plain.Text);
    }
}

// The stored forms must not hold the game's name in either case.
TEST(StoredTexts, DoNotShowTheNameInTheClear) {
    for (const std::string* Stored : {&EncMemoText, &EncCaption, &EncTitle, &EncPageText}) {
        EXPECT_EQ(Stored->find("Brimtaloon"), std::string::npos);
        EXPECT_EQ(Stored->find("brimtaloon"), std::string::npos);
    }
}

TEST(StoredTexts, TitleAndPageHoldOnlyCellsThatReadAsText) {
    std::string Title = Decoded(EncTitle);
    std::string Page = Decoded(EncPageText);
    EXPECT_TRUE(OnlyReadableCells(Title)) << Title;
    EXPECT_TRUE(OnlyReadableCells(Page)) << Page;
}

// 482 bytes are 12 full rows of 40 cells plus 2; at each boundary, End being 40, 80 and so on to
// 480, a row runs on when neither its last cell nor the next row's first is '?'. The first
// boundary is reported as row 3.
TEST(StoredTexts, PageBreaksNoWordAcrossRows) {
    std::string Page = Decoded(EncPageText);
    ASSERT_EQ(Page.size(), 482u);
    for (std::size_t End = 40; End < Page.size(); End += 40) {
        bool Split = Page[End - 1] != '?' && Page[End] != '?';
        EXPECT_FALSE(Split) << "row " << 3 + End / 40 - 1 << " runs on into the next: " << Page.substr(End - 40, 40);
    }
}

TEST(StoredTexts, MemoIsPlainTextInNarrowLinesWithCredits) {
    std::string Memo = Decoded(EncMemoText);
    EXPECT_TRUE(OnlyPrintableAsciiLines(Memo));
    std::istringstream Lines(Memo);
    for (std::string Line; std::getline(Lines, Line);) EXPECT_LE(Line.size(), 40u) << Line;
    // Lines are at most 40 bytes, and the credits and the reset line must appear.
    EXPECT_NE(Memo.find("Brimtaloon by Kelvoran"), std::string::npos);
    EXPECT_NE(Memo.find("RESET HI-SCORE"), std::string::npos);
}

TEST(StoredTexts, CaptionIsOneLineNamingTheGame) {
    std::string Caption = Decoded(EncCaption);
    EXPECT_EQ(Caption.find('\n'), std::string::npos);
    EXPECT_TRUE(OnlyPrintableAsciiLines(Caption));
    // rfind from position 0 finds only a match at the start, so the caption must begin with the
    // name.
    EXPECT_EQ(Caption.rfind("Brimtaloon", 0), 0u) << Caption;
}

// ---------------------------------------------------------------------------------------------
// Reading and checking the readable texts before they are stored.

struct ReadCase {
    const char* Name;
    StoredText Text;
    std::string Content;
    // Whole-text comparison is made only for cases that expect success.
    std::string ExpectedText;   // checked when ExpectedError is empty
    // Only the first error is checked, and only that it contains this text.
    std::string ExpectedError;  // a part of the first error
};

class ReadPlainTextRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPlainTextRules, ReadsOrRejects) {
    const ReadCase& Case = GetParam();
    PlainText Plain = ReadPlainText(Case.Text, Case.Content);
    if (Case.ExpectedError.empty()) {
        // On a failure the first error is printed so the cause shows.
        EXPECT_TRUE(Plain.Errors.empty()) << (Plain.Errors.empty() ? "" : Plain.Errors[0]);
        EXPECT_EQ(Plain.Text, Case.ExpectedText);
    } else {
        ASSERT_FALSE(Plain.Errors.empty());
        EXPECT_NE(Plain.Errors[0].find(Case.ExpectedError), std::string::npos) << Plain.Errors[0];
    }
}

// Memo8 must hold exactly 8 bytes in lines; Caption5 is one line of 5 bytes; Rows3 holds 8 cells
// in rows of 3, where the last row may be shorter but not wider.
const StoredText Memo8{"m.txt", "M", 8, TextLayout::Lines, 0};
const StoredText Caption5{"c.txt", "C", 5, TextLayout::SingleLine, 0};
const StoredText Rows3{"r.txt", "R", 8, TextLayout::Rows, 3};
// The real title entry, with its exact length of 14 and its cell rules.
const StoredText& TitleText = StoredTexts[2];  // title.txt

// Errors carry the file name, the line and, for a bad byte, its column counted from 1; in "ab\tcd"
// the tab is column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPlainTextRules,
    ::testing::Values(
        ReadCase{"LinesJoinWithBreaksKeepBlankLinesDropComments", Memo8, "# note\nab\n\n# x\ncd\ne\n", "ab\n\ncd\ne",
                 ""},
        ReadCase{"LastLineNeedsNoLineEnd", Memo8, "ab\n\ncd\ne", "ab\n\ncd\ne", ""},
        ReadCase{"CarriageReturnIsRefused", Memo8, "ab\r\ncd\r\ne", "", "m.txt:1:3: a carriage return"},
        ReadCase{"TabIsRefused", Memo8, "ab\tcd\ne", "", "m.txt:1:3: byte 0x09 is not printable"},
        ReadCase{"MemoOfWrongLength", Memo8, "abcdef", "", "holds 6 bytes; it must hold exactly 8"},
        ReadCase{"CaptionIsOneLine", Caption5, "# c\nab cd\n", "ab cd", ""},
        ReadCase{"CaptionOfTwoLines", Caption5, "ab\ncd\n", "", "c.txt:2: the text must be a single line"},
        ReadCase{"RowsJoinWithoutBreaksSkipBlankLines", Rows3, "# rows\nab?\n\nc-d\nRS\n", "ab?c-dRS", ""},
        ReadCase{"ShortRowBeforeTheLast", Rows3, "ab\nc-d?\nRS\n", "", "r.txt:1: a row of 2 cells"},
        ReadCase{"LastRowTooWide", Rows3, "ab?\nc-d+=\n", "", "r.txt:2: a row of 5 cells"},
        ReadCase{"TitleAsStored", TitleText, "# t\n??brimtaloon??\n", "??brimtaloon??", ""},
        ReadCase{"TitleWithSpaces", TitleText, "  brimtaloon  \n", "", "title.txt:1:1: a space shows the see-through"},
        ReadCase{"TitleWithCapital", TitleText, "??Brimtaloon??\n", "", "title.txt:1:3: \"B\" draws a picture glyph"},
        ReadCase{"TitleWithFullStop", TitleText, "??brimtaloon.?\n", "", "title.txt:1:13: \".\" cannot be drawn"},
        ReadCase{"TitleOneCellShort", TitleText, "??brimtaloon?\n", "", "holds 13 bytes; it must hold exactly 14"},
        ReadCase{"TitleWithLatin1Byte", TitleText, "??brimtaloon?\xB0\n", "", "byte 0xB0 has no cell"}),
    ByCaseName());

// ---------------------------------------------------------------------------------------------
// The tool itself, run on a folder of texts made here.

class MakeTextsTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs and tests from sharing a folder; anything
        // left from an earlier run is removed first.
        Folder =
            std::filesystem::temp_directory_path() / ("brim_texts_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Write("memo.txt", std::string(1839, 'm'));
        Write("caption.txt", std::string(33, 'c') + "\n");
        Write("title.txt", "??brimtaloon??\n");
        std::string Page;
        for (int Row = 0; Row < 12; ++Row) Page += std::string(40, '?') + "\n";
        Write("page.txt", Page + "??\n");
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    void Write(const std::string& Name, const std::string& Content) {
        // The temporary stream writes and closes the file at the end of the statement.
        std::ofstream(Folder / Name, std::ios::binary) << Content;
    }

    // Runs the tool; gives its exit status and what it printed.
    int Run(std::string& Output) {
        // The tool is built beside the program folder, in the build's tools folder.
        const std::string Tool =
            (std::filesystem::path(BRIM_BIN_DIR).parent_path() / "tools" / "brim_make_texts").string();
        // Paths are single-quoted for the shell; 2>&1 brings the tool's error messages into
        // Output.
        const std::string Command =
            "'" + Tool + "' '" + Folder.string() + "' '" + (Folder / "out.cpp").string() + "' 2>&1";
        FILE* Pipe = popen(Command.c_str(), "r");
        if (Pipe == nullptr) return -1;
        char Buf[256];
        while (std::fgets(Buf, sizeof Buf, Pipe) != nullptr) Output += Buf;
        // pclose gives the wait status, which is 0 only when the tool exited with 0.
        return pclose(Pipe);
    }

    std::string OutputFile() {
        // A missing out.cpp gives an empty string.
        std::ifstream In(Folder / "out.cpp", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    }

    std::filesystem::path Folder;
};

TEST_F(MakeTextsTool, WritesTheFourStoredTexts) {
    std::string Output;
    ASSERT_EQ(Run(Output), 0) << Output;
    std::string Source = OutputFile();
    for (const char* Name : {"EncMemoText", "EncCaption", "EncTitle", "EncPageText"})
        EXPECT_NE(Source.find("const std::string "s + Name + "("), std::string::npos) << Name;
    EXPECT_NE(Source.find(", 1839);"), std::string::npos);
}

TEST_F(MakeTextsTool, RefusesABadTextAndKeepsTheOldOutput) {
    Write("out.cpp", "old");
    Write("page.txt", std::string(40, '?') + "\n" + std::string(440, '?') + "  \n");
    std::string Output;
    EXPECT_NE(Run(Output), 0);
    EXPECT_NE(Output.find("page.txt:2:441: a space shows the see-through"), std::string::npos) << Output;
    EXPECT_NE(Output.find("page.txt:2: a row of 442 cells"), std::string::npos) << Output;
    EXPECT_NE(Output.find("the texts were not stored"), std::string::npos) << Output;
    EXPECT_EQ(OutputFile(), "old");
}

TEST_F(MakeTextsTool, RefusesAMissingText) {
    // Without caption.txt the tool must fail and name the unreadable file.
    std::filesystem::remove(Folder / "caption.txt");
    std::string Output;
    EXPECT_NE(Run(Output), 0);
    EXPECT_NE(Output.find("caption.txt: cannot be read"), std::string::npos) << Output;
}

}  // namespace
