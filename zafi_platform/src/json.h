#pragma once
/// \file
/// The one JSON library of the project: Boost.JSON keeps object keys in insertion order and
/// tells signed, unsigned and floating-point numbers apart, which every wire format here needs.
/// QJsonObject sorts keys and folds integers into doubles, so it is never used on the wire.
#include <boost/json.hpp>

#include <QString>

namespace zafi {
namespace json = boost::json;

/// A JSON string as a QString (UTF-8).
inline QString toQString(const json::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
/// A QString as a JSON string (UTF-8).
inline json::string toJsonString(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return json::string(utf8.constData(), std::size_t(utf8.size()));
}
/// Compact JSON text of a value.
inline QString serializeToQString(const json::value& v)
{
    const std::string text = json::serialize(v);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace zafi
