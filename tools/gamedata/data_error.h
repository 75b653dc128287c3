// The error every step of the game-data maker raises: a message that names the file and line.
#pragma once

#include <stdexcept>
#include <string>

namespace gamedata {

struct DataError : std::runtime_error {
    explicit DataError(const std::string& Message) : std::runtime_error(Message) {}
};

[[noreturn]] inline void Fail(const std::string& Message) { throw DataError(Message); }

}  // namespace gamedata
