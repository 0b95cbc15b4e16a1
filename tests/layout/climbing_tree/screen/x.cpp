#include "platform/x.h"
#include "screen/x.h"
#include "model/x.h"
#include <@PLANTED_EMSCRIPTEN_HEADER@>
#include <render/x.h>
