#include "zafi_module/src/zafi_module.h"
