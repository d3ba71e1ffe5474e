#pragma once
// The logging category of this library. Failures swallowed on purpose log at debug level with
// what was lost; unexpected ones warn.
#include <QLoggingCategory>

namespace zafi {
Q_DECLARE_LOGGING_CATEGORY(lcApi)
} // namespace zafi
