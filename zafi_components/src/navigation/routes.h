#pragma once
// The route constructors: every page and every dialog of the module has one, and every navigation
// goes through them. A route is built by `<Page>::route(arguments)` in C++ and by
// `Routes.<constructor>(arguments)` in QML; both come from the one table in route_table.h, where a
// new page or dialog gets its row.
#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <qqmlregistration.h>

#include "zafi_components/src/navigation/route.h"
#include "zafi_components/src/navigation/route_table.h"

// How routes.h and routes.cpp read a row's arguments.
#define ZAFI_ROUTE_PARAMETER(type, name) type name
#define ZAFI_ROUTE_ARGUMENT_NAME(type, name) name

namespace zafi {

// The QML file behind a route: "qrc:/Zafi/<page>.qml"; empty, with a critical log line, when
// the route's QML is not in the module (a broken build).
[[nodiscard]] QString componentUrl(const Route& route);

// One struct per row, e.g. `struct AssessmentPage { static Route route(int assessmentId); }`.
#define ZAFI_DECLARE_ROUTE(Type, qmlConstructor, name, args, ...)                                                                \
    struct Type {                                                                                                                \
        static constexpr const char* kRouteName = name;                                                                          \
        static Route route(args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__));                                                             \
    };
#define ZAFI_DECLARE_NAMED_ROUTE(Type, qmlConstructor, args, ...)                                                                \
    struct Type {                                                                                                                \
        static Route route(const QString& name, args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__));                                        \
    };
ZAFI_ROUTE_TABLE(ZAFI_DECLARE_ROUTE, ZAFI_DECLARE_ROUTE, ZAFI_DECLARE_NAMED_ROUTE)
#undef ZAFI_DECLARE_ROUTE
#undef ZAFI_DECLARE_NAMED_ROUTE

// The first page for a start-page value (compared exactly, case-sensitive); a value that is not
// one of startingPages() opens the directory.
Route startRoute(const QString& startingPage, std::optional<int> assessmentId, std::optional<int> reliefId);
// Every start-page value startRoute() knows, the directory's first.
QStringList startingPages();

// The route constructors for QML: `Navigator.push(Routes.assessment(12))`.
#define ZAFI_FORWARD_ROUTE(Type, qmlConstructor, name, args, ...)                                                                \
    Q_INVOKABLE zafi::Route qmlConstructor(args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__)) const                                        \
    {                                                                                                                            \
        return Type::route(args(ZAFI_ROUTE_ARGUMENT_NAME, __VA_ARGS__));                                                         \
    }
#define ZAFI_FORWARD_NAMED_ROUTE(Type, qmlConstructor, args, ...)                                                                \
    Q_INVOKABLE zafi::Route qmlConstructor(const QString& name, args(ZAFI_ROUTE_PARAMETER, __VA_ARGS__)) const                   \
    {                                                                                                                            \
        return Type::route(name, args(ZAFI_ROUTE_ARGUMENT_NAME, __VA_ARGS__));                                                   \
    }
class RoutesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON
public:
    using QObject::QObject;
    ZAFI_ROUTE_TABLE(ZAFI_FORWARD_ROUTE, ZAFI_FORWARD_ROUTE, ZAFI_FORWARD_NAMED_ROUTE)
};
#undef ZAFI_FORWARD_ROUTE
#undef ZAFI_FORWARD_NAMED_ROUTE

} // namespace zafi
