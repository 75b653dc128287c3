// Reads the readable sources: one directive per line, or a block header followed by rows of art.
#include "text_art.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "data_error.h"

namespace gamedata {

namespace {

// Stripping trailing carriage returns makes CRLF files read like LF files, and a line of only
// blanks becomes empty, which ends a block.
std::string TrimRight(std::string Text) {
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r')) Text.pop_back();
    return Text;
}

std::vector<std::string> SplitWords(const std::string& Line) {
    std::istringstream In(Line);
    std::vector<std::string> Words;
    for (std::string Word; In >> Word;) {
        // Only words starting with ';' end the line here, because a line whose first non-blank is
        // ';' is already skipped by IsComment.
        if (Word[0] == ';') break;  // the rest of the line is a comment
        Words.push_back(Word);
    }
    return Words;
}

bool IsComment(const std::string& Line) {
    // A line of only blanks is not a comment; it ends a block after trimming.
    const auto First = Line.find_first_not_of(" \t");
    return First != std::string::npos && Line[First] == ';';
}

}  // namespace

std::string ArtFile::Where(const ArtEntry& Entry) const { return Path + ":" + std::to_string(Entry.Line) + ": "; }

std::string ReadWholeFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    // Binary mode keeps every byte, so line ends are handled later by TrimRight.
    if (!In) Fail(Path + ": cannot open the file");
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

ArtFile ReadArtFile(const std::string& Path, const std::set<std::string>& BlockKeywords) {
    ArtFile File;
    File.Path = Path;
    std::istringstream In(ReadWholeFile(Path));
    // Block points into File.Entries, which gets no push_back while Block is set, because such
    // lines become rows, so the pointer stays valid.
    ArtEntry* Block = nullptr;
    int LineNo = 0;
    for (std::string Raw; std::getline(In, Raw);) {
        ++LineNo;
        const std::string Line = TrimRight(Raw);
        if (IsComment(Line)) continue;
        if (Line.empty()) {
            Block = nullptr;
            continue;
        }
        if (Block) {
            Block->Rows.push_back(Line);
            continue;
        }
        ArtEntry Entry;
        Entry.Words = SplitWords(Line);
        Entry.Line = LineNo;
        File.Entries.push_back(Entry);
        // Words is never empty here: the line is non-empty after trimming and does not start with
        // ';'.
        if (BlockKeywords.count(Entry.Words[0])) Block = &File.Entries.back();
    }
    return File;
}

long ParseNumber(const std::string& Word, const std::string& Where) {
    errno = 0;
    char* End = nullptr;
    const long Value = std::strtol(Word.c_str(), &End, 0);
    // Base 0 accepts decimal, 0x hexadecimal and a leading 0 as octal. An empty word, trailing
    // characters or an out-of-range value all fail.
    if (Word.empty() || *End != '\0' || errno != 0) Fail(Where + "'" + Word + "' is not a whole number");
    return Value;
}

double ParseReal(const std::string& Word, const std::string& Where) {
    errno = 0;
    char* End = nullptr;
    const double Value = std::strtod(Word.c_str(), &End);
    // The same checks apply: the whole word must parse, and overflow sets errno.
    if (Word.empty() || *End != '\0' || errno != 0) Fail(Where + "'" + Word + "' is not a number");
    return Value;
}

}  // namespace gamedata
