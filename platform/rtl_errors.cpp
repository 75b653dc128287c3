// Messages of the run-time layer's errors.
#include "platform/rtl_errors.h"

#include <cstring>

// A negative index prints with its sign: "List index (-1) out of bounds".
EListError::EListError(int32_t Index) : Exception("List index (" + std::to_string(Index) + ") out of bounds") {}

// Codes 2, 3, 5 and 100 get fixed messages; any other code goes to SystemInOutError for the
// system's own text.
EInOutError InOutError(int Code) {
    switch (Code) {
        case 2: return EInOutError(2, "File not found");
        case 3: return EInOutError(3, "Invalid filename");
        case 5: return EInOutError(5, "Access denied");
        case 100: return EInOutError(100, "Read past end of file");
        default: return SystemInOutError(Code);
    }
}

EInOutError SystemInOutError(int SystemCode) { return EInOutError(SystemCode, std::strerror(SystemCode)); }
