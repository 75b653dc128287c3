// Hiding a plain text for storage: the inverse of the game's DecodeText.
#pragma once
#include <string>

// The stored form of Plain: each byte plus the key byte at its position (the key starting
// again after its last byte) plus half the key's length, modulo 256. Key is not empty.
inline std::string EncodeText(const std::string& Key, const std::string& Plain) {
    const std::size_t Half = Key.size() / 2;
    std::string Stored;
    Stored.reserve(Plain.size());
    for (std::size_t i = 0; i < Plain.size(); ++i) {
        unsigned PlainByte = static_cast<unsigned char>(Plain[i]);
        unsigned KeyByte = static_cast<unsigned char>(Key[i % Key.size()]);
        Stored += static_cast<char>((PlainByte + KeyByte + Half) & 0xFFu);
    }
    return Stored;
}
