#include "screen/x.h"
