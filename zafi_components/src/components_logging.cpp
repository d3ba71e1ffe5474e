/*
 * Defines the components' logging category; debug messages stay off unless logging rules enable
 * them.
 */
#include "zafi_components/src/components_logging.h"

namespace zafi {
Q_LOGGING_CATEGORY(lcComponents, "zafi.components", QtInfoMsg)
} // namespace zafi
