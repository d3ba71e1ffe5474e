#include "zafi_state/src/container.h"
