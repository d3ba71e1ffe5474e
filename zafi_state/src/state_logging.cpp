/*
 * Defines the zafi.state logging category, which drops debug messages by default.
 */
#include "zafi_state/src/state_logging.h"

namespace zafi {
Q_LOGGING_CATEGORY(lcState, "zafi.state", QtInfoMsg)
} // namespace zafi
