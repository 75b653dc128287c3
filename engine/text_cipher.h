// Deciphering of the four texts that the game keeps in hidden form, and the key they share.
#pragma once
#include <string>

// Appends to Res the plain text of Data: each byte minus the key byte at its position (the
// key starting again after its last byte) minus half the key's length, modulo 256. An empty
// Key hides nothing: Data is appended as it stands.
void DecodeText(const std::string& Key, const std::string& Data, std::string& Res);

// The key of every stored text (the bytes of engine/text_key.h).
extern const std::string TextKey;

// The stored texts: the options dialog's memo, the window caption, the attract screen's title
// and its text page, each as long as the table of texts (tools/texts/plain_text.h) says. Any
// byte may occur, 0 included.
extern const std::string EncMemoText;
extern const std::string EncCaption;
extern const std::string EncTitle;
extern const std::string EncPageText;
