/*
 * Defines the platform's logging category, with debug messages off by default.
 */
#include "zafi_platform/src/platform_logging.h"

namespace zafi {
Q_LOGGING_CATEGORY(lcPlatform, "zafi.platform", QtInfoMsg)
} // namespace zafi
