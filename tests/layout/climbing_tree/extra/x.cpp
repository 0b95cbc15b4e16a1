#include "render/x.h"
