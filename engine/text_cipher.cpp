// Deciphering of the stored texts with the text key.
#include "engine/text_cipher.h"

#include "engine/text_key.h"

const std::string TextKey(TextKeyBytes, TextKeyLength);

void DecodeText(const std::string& Key, const std::string& Data, std::string& Res) {
    if (Key.empty()) {
        Res += Data;
        return;
    }
    const std::size_t Half = Key.size() / 2;
    // Res keeps what it already holds; the plain bytes are appended after it.
    Res.reserve(Res.size() + Data.size());
    for (std::size_t i = 0; i < Data.size(); ++i) {
        unsigned DataByte = static_cast<unsigned char>(Data[i]);
        unsigned KeyByte = static_cast<unsigned char>(Key[i % Key.size()]);
        // The unsigned subtraction may wrap, and the mask keeps the low byte: data 3, key byte 4,
        // Half 5 gives (3 - 4 - 5) & 0xFF = 250.
        Res += static_cast<char>((DataByte - KeyByte - Half) & 0xFFu);
    }
}
