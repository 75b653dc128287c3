// A picture that SDL could not make: the error names the picture and SDL's own reason.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/rtl_errors.h"

class EPictureError : public Exception {
public:
    using Exception::Exception;
};

// Made itself when SDL made it; otherwise raises EPictureError "Unable to make What: reason".
SDL_Surface* PictureOrFail(SDL_Surface* Made, const std::string& What);
