// Errors of the run-time layer: every error carries a message, input/output errors a code too.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// Base of every error the game raises; `what()` is the message shown to the player.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// A file could not be opened or read: code 2 "File not found", 3 "Invalid filename",
// 5 "Access denied", 100 "Read past end of file", or the system's own code.
class EInOutError : public Exception {
public:
    EInOutError(int Code, const std::string& Message) : Exception(Message), ErrorCode(Code) {}
    int ErrorCode;
};

// An index outside an ordered list: "List index (%d) out of bounds".
class EListError : public Exception {
public:
    explicit EListError(int32_t Index);
};

// Stream errors of the stored files.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
class EFCreateError : public EStreamError {  // "Unable to create file "name""
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {  // "Stream write error"
public:
    using EStreamError::EStreamError;
};

// The input/output error for the code 2, 3, 5 or 100, with its standard message (any other
// code is taken for the system's).
EInOutError InOutError(int Code);
// The input/output error for an error number of the system, with the system's own message:
// the system's 5 is an input/output error of the device, not a refused access.
EInOutError SystemInOutError(int SystemCode);
