// The key of the stored texts, shared by the game and by the tool that stores the texts.
#pragma once
#include <cstddef>

// Ten bytes that hide the texts from a casual look at the program file; they protect nothing.
inline constexpr char TextKeyBytes[] = {'K', 'v', '9', '#', 'r', 'T', '2', 'm', '&', 'x'};
inline constexpr std::size_t TextKeyLength = sizeof TextKeyBytes;
static_assert(TextKeyLength == 10, "the text key is ten bytes long");
