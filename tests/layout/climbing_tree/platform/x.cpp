#include <@PLANTED_SDL_HEADER@>
#include "platform/x.h"
