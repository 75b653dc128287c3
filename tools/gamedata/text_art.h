// Reads the readable sources: one directive per line, or a block header followed by rows of art.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace gamedata {

// One directive ("legend . maroon") or one block ("glyphs 3 !?.ABCDEF" and its rows).
struct ArtEntry {
    std::vector<std::string> Words;  // the header line split at blanks
    std::vector<std::string> Rows;   // the art rows of a block, one character per pixel
    int Line = 0;                    // line number of the header in the file
};

struct ArtFile {
    std::string Path;
    std::vector<ArtEntry> Entries;

    // "file:line: " for messages about an entry.
    std::string Where(const ArtEntry& Entry) const;
};

// Lines starting with ';' are comments, and so is the end of a header line from a ';' word. A line whose first word is
// one of BlockKeywords starts a block: the lines after it, up to a blank line, are its rows. Every other line is a
// directive.
ArtFile ReadArtFile(const std::string& Path, const std::set<std::string>& BlockKeywords);

// Reads a whole file, failing with a clear message when it cannot be opened.
std::string ReadWholeFile(const std::string& Path);

// Parses a whole decimal or 0x-prefixed hexadecimal number, failing with Where in the message.
long ParseNumber(const std::string& Word, const std::string& Where);
double ParseReal(const std::string& Word, const std::string& Where);

}  // namespace gamedata
