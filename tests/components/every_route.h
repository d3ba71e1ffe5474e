#pragma once
// One route of every row of the route table, built with sample arguments of the row's types.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include "zafi_components/src/navigation/routes.h"

namespace zafi::testing {

// Not the types' defaults, so that a page that drops or converts one shows it.
template <class T>
T sampleRouteArgument();
template <>
inline int sampleRouteArgument<int>()
{
    return 3;
}
template <>
inline QString sampleRouteArgument<QString>()
{
    return QStringLiteral("Sample");
}
template <>
inline QColor sampleRouteArgument<QColor>()
{
    return QColor(0x12, 0x34, 0x56);
}
// A record the page cannot read: it must still take it.
template <>
inline QVariant sampleRouteArgument<QVariant>()
{
    return QVariant(QVariantMap{{QStringLiteral("id"), 3}});
}

#define ZAFI_SAMPLE_ARGUMENT(type, name) sampleRouteArgument<type>()
#define ZAFI_SAMPLE_ROUTE(Type, qmlConstructor, name, args, ...) Type::route(args(ZAFI_SAMPLE_ARGUMENT, __VA_ARGS__)),
#define ZAFI_SAMPLE_NAMED_ROUTE(Type, qmlConstructor, args, ...)                                                                 \
    Type::route(QStringLiteral(#qmlConstructor), args(ZAFI_SAMPLE_ARGUMENT, __VA_ARGS__)),

inline QList<Route> everyRoute()
{
    return {ZAFI_ROUTE_TABLE(ZAFI_SAMPLE_ROUTE, ZAFI_SAMPLE_ROUTE, ZAFI_SAMPLE_NAMED_ROUTE)};
}

#undef ZAFI_SAMPLE_ARGUMENT
#undef ZAFI_SAMPLE_ROUTE
#undef ZAFI_SAMPLE_NAMED_ROUTE

} // namespace zafi::testing
