// Reading the readable texts of assets/texts and checking them before they are stored.
//
// The file format, the same for all four texts:
// - a line whose first character is "#" is a comment and is left out;
// - the memo and the caption are their lines joined with "\n" (no line break after the
//   last line); the caption is a single line;
// - the title and the page are written as rows of text-screen cells, one row a line, and are
//   their rows joined without any break; blank lines are left out, and every row but the
//   last holds exactly the row width (14 cells for the title, 40 for the page).
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

enum class TextLayout {
    Lines,       // plain lines of printable ASCII, joined with "\n"
    SingleLine,  // one line of printable ASCII
    Rows         // rows of text-screen cells, joined without a break
};

// One stored text: where its plain form lives, what it becomes, how long it is.
struct StoredText {
    const char* FileName;    // in assets/texts
    const char* StoredName;  // the constant of the stored form
    std::size_t Length;      // bytes of the plain text, and so of the stored form
    TextLayout Layout;
    std::size_t RowWidth;  // Rows only
};

inline const StoredText StoredTexts[] = {
    {"memo.txt", "EncMemoText", 1839, TextLayout::Lines, 0},
    {"caption.txt", "EncCaption", 33, TextLayout::SingleLine, 0},
    {"title.txt", "EncTitle", 14, TextLayout::Rows, 14},
    {"page.txt", "EncPageText", 482, TextLayout::Rows, 40},
};

// The text-screen cells that read as text: lower-case letters and digits, "?" (the empty
// cell, between words), and the punctuation glyphs "R" (an apostrophe), "S" (a colon), "-",
// "+" and "=". A space would show the see-through reel-window cell; other upper-case letters
// and punctuation show pictures.
inline bool IsReadableCell(char C) {
    if ((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9')) return true;
    switch (C) {
        case '?':
        case 'R':
        case 'S':
        case '-':
        case '+':
        case '=': return true;
        default: return false;
    }
}

// The plain text read from a file, or the reasons it cannot be stored.
struct PlainText {
    std::string Text;
    std::vector<std::string> Errors;  // "file:line:column: what is wrong", in file order
};

namespace PlainTextDetail {

inline std::string Where(const StoredText& Text, std::size_t Line, std::size_t Column) {
    std::string S = Text.FileName;
    S += ":" + std::to_string(Line);
    if (Column > 0) S += ":" + std::to_string(Column);
    return S + ": ";
}

inline std::string ByteName(char C) {
    char Buf[16];
    std::snprintf(Buf, sizeof Buf, "byte 0x%02X", static_cast<unsigned char>(C));
    return Buf;
}

// Why C may not stand in a text of this layout, or "" when it may.
inline std::string CharacterFault(const StoredText& Text, char C) {
    bool Printable = C >= 0x20 && C <= 0x7E;
    if (Text.Layout != TextLayout::Rows) {
        if (C == '\r') return "a carriage return (save the file with plain \"\\n\" line ends)";
        return Printable ? "" : ByteName(C) + " is not printable ASCII";
    }
    if (IsReadableCell(C)) return "";
    if (C == ' ') return "a space shows the see-through reel-window cell; write \"?\" instead";
    if (C >= 'A' && C <= 'Z')
        return std::string("\"") + C +
               "\" draws a picture glyph; only \"R\" (apostrophe) and \"S\" (colon) read as text";
    if (!Printable) return ByteName(C) + " has no cell on the text screens";
    return std::string("\"") + C +
           "\" cannot be drawn as text; use a-z, 0-9, \"?\", \"R\", \"S\", \"-\", \"+\" or \"=\"";
}

}  // namespace PlainTextDetail

// Reads the plain form of Text from the file content Content and checks every rule: the
// characters allowed in its layout, the row widths and the exact length.
inline PlainText ReadPlainText(const StoredText& Text, const std::string& Content) {
    using namespace PlainTextDetail;
    PlainText Result;
    std::size_t LineNo = 0;
    std::size_t TextLines = 0;
    std::size_t LastRowLine = 0;
    std::size_t LastRowWidth = 0;
    std::size_t Start = 0;
    while (Start < Content.size()) {
        std::size_t End = Content.find('\n', Start);
        if (End == std::string::npos) End = Content.size();
        std::string Line = Content.substr(Start, End - Start);
        Start = End + 1;
        ++LineNo;
        if (!Line.empty() && Line[0] == '#') continue;
        if (Text.Layout == TextLayout::Rows && Line.empty()) continue;

        for (std::size_t i = 0; i < Line.size(); ++i) {
            std::string Fault = CharacterFault(Text, Line[i]);
            if (!Fault.empty()) Result.Errors.push_back(Where(Text, LineNo, i + 1) + Fault);
        }
        if (Text.Layout == TextLayout::Rows) {
            if (LastRowLine > 0 && LastRowWidth != Text.RowWidth)
                Result.Errors.push_back(Where(Text, LastRowLine, 0) + "a row of " + std::to_string(LastRowWidth) +
                                        " cells; every row but the last holds " + std::to_string(Text.RowWidth));
            LastRowLine = LineNo;
            LastRowWidth = Line.size();
        } else if (TextLines > 0) {
            if (Text.Layout == TextLayout::SingleLine)
                Result.Errors.push_back(Where(Text, LineNo, 0) + "the text must be a single line");
            Result.Text += '\n';
        }
        Result.Text += Line;
        ++TextLines;
    }
    if (Text.Layout == TextLayout::Rows && LastRowWidth > Text.RowWidth)
        Result.Errors.push_back(Where(Text, LastRowLine, 0) + "a row of " + std::to_string(LastRowWidth) +
                                " cells; a row holds at most " + std::to_string(Text.RowWidth));
    if (Result.Text.size() != Text.Length)
        Result.Errors.push_back(std::string(Text.FileName) + ": the text holds " + std::to_string(Result.Text.size()) +
                                " bytes; it must hold exactly " + std::to_string(Text.Length));
    return Result;
}
