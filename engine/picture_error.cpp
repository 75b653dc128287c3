// Turning a picture that SDL could not make into an error that says which and why.
#include "engine/picture_error.h"

SDL_Surface* PictureOrFail(SDL_Surface* Made, const std::string& What) {
    if (!Made) throw EPictureError("Unable to make " + What + ": " + SDL_GetError());
    return Made;
}
