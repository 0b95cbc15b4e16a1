#include "platform/x.h"
#include "screen/x.h"
#include "model/x.h"
#include <emscripten/emscripten.h>
#include <render/x.h>
