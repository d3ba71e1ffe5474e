#pragma once
// The media plugin's logging category, "zafi.media".
#include <QLoggingCategory>

namespace zafi {
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
}
