#include "platform/x.h"
