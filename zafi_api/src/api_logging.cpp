/*
 * Defines the lcApi category, whose default level keeps debug messages off until logging rules
 * enable them.
 */
#include "zafi_api/src/api_logging.h"

namespace zafi {
Q_LOGGING_CATEGORY(lcApi, "zafi.api", QtInfoMsg)
} // namespace zafi
