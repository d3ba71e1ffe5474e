#include "zafi_api/src/zafi_api.h"
