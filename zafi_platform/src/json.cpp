#include "zafi_platform/src/json.h"
