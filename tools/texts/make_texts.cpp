// The text encipherer: reads the readable texts and writes the C++ source of their stored forms.
//
// Usage: brim_make_texts TEXTS_FOLDER OUTPUT.cpp
// Exits with 1 and says why on standard error when a text cannot be stored; the output file is
// then left as it was.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/text_key.h"
#include "tools/texts/encode_text.h"
#include "tools/texts/plain_text.h"

namespace {

bool ReadFile(const std::string& Path, std::string& Content) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) return false;
    std::ostringstream Buf;
    Buf << In.rdbuf();
    Content = Buf.str();
    return !In.bad();
}

// One stored text as a C++ definition; every byte is an octal escape, so any byte, 0
// included, goes in and the length is given explicitly.
std::string Definition(const StoredText& Text, const std::string& Plain, const std::string& Stored) {
    std::string Out = "// " + std::string(Text.FileName) + ", " + std::to_string(Stored.size()) + " bytes\n";
    Out += "const std::string " + std::string(Text.StoredName) + "(\n";
    for (std::size_t i = 0; i < Stored.size(); i += 20) {
        Out += "    \"";
        for (std::size_t j = i; j < Stored.size() && j < i + 20; ++j) {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\%03o", static_cast<unsigned char>(Stored[j]));
            Out += Escape;
        }
        Out += "\"\n";
    }
    Out += "    , " + std::to_string(Plain.size()) + ");\n\n";
    return Out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TEXTS_FOLDER OUTPUT.cpp\n";
        return 1;
    }
    const std::string Folder = argv[1];
    const std::string Output = argv[2];
    const std::string Key(TextKeyBytes, TextKeyLength);

    std::string Source =
        "// The game's stored texts, made from assets/texts by brim_make_texts. Do not edit.\n"
        "#include \"engine/text_cipher.h\"\n\n";
    bool Failed = false;
    for (const StoredText& Text : StoredTexts) {
        std::string Path = Folder + "/" + Text.FileName;
        std::string Content;
        if (!ReadFile(Path, Content)) {
            std::cerr << Path << ": cannot be read\n";
            Failed = true;
            continue;
        }
        PlainText Plain = ReadPlainText(Text, Content);
        for (const std::string& Error : Plain.Errors) std::cerr << Folder << "/" << Error << "\n";
        if (!Plain.Errors.empty()) {
            Failed = true;
            continue;
        }
        Source += Definition(Text, Plain.Text, EncodeText(Key, Plain.Text));
    }
    if (Failed) {
        std::cerr << "brim_make_texts: the texts were not stored\n";
        return 1;
    }

    const std::string Temporary = Output + ".part";
    {
        std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
        Out << Source;
        Out.close();
        if (!Out) {
            std::cerr << Temporary << ": cannot be written\n";
            std::remove(Temporary.c_str());
            return 1;
        }
    }
    if (std::rename(Temporary.c_str(), Output.c_str()) != 0) {
        std::cerr << Output << ": cannot be replaced\n";
        std::remove(Temporary.c_str());
        return 1;
    }
    return 0;
}
