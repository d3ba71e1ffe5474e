/*
 * Splices a decimal key over a text's braced placeholder, whatever name the braces hold.
 */
#include "zafi_api/src/backend_operations.h"

namespace zafi {

QString fillPlaceholder(std::string_view text, std::optional<qint64> key)
{
    const QString written = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const qsizetype open = written.indexOf(u'{');
    Q_ASSERT(open < 0 || key);
    if (open < 0 || !key)
        return written;
    const qsizetype close = written.indexOf(u'}', open);
    // For "/api/v1/assessments/{id}" and key 7, open is 20 and close 23, giving
    // "/api/v1/assessments/7".
    return written.left(open) + QString::number(*key) + written.mid(close + 1);
}

} // namespace zafi
