#include "model/x.h"
#include "render/x.h"
#include <SDL2/SDL.h>
