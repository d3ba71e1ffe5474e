/*
 * Defines the module's log category, with debug messages off by default.
 */
#include "zafi_module/src/module_logging.h"

namespace zafi {
Q_LOGGING_CATEGORY(lcModule, "zafi.module", QtInfoMsg)
} // namespace zafi
