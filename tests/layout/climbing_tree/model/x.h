#pragma once
  #  include "render/x.h"
#include "x.h"
// #include "render/y.h" is only a comment
#include "screen/x.h"
#include "../render/y.h"
#include "./x.h"
#include "../platform/x.h"
#include "../../outside/x.h"
