#include "model/x.h"
#include "render/x.h"
#include <SDL2/SDL.h>
#include <render/x.h>
#include <vector>
#include <sys/stat.h>
#include <screen/x.h>
