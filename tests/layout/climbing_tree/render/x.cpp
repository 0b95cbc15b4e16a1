#include "model/x.h"
#include "render/x.h"
#include <@PLANTED_SDL2_HEADER@>
#include <render/x.h>
#include <vector>
#include <sys/stat.h>
#include <screen/x.h>
