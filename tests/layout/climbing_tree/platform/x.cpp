#include <SDL.h>
#include "platform/x.h"
