#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlregistration.h>

namespace zafi {

// One entry of the navigation stack: a full page or a dialog, identified by its route name and
// built from its arguments.
class Route {
    Q_GADGET
    QML_VALUE_TYPE(route)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString page MEMBER page CONSTANT)
    Q_PROPERTY(QVariantMap arguments MEMBER arguments CONSTANT)
    Q_PROPERTY(bool isDialog MEMBER isDialog CONSTANT)
public:
    QString name; // the route name, e.g. "assessment"
    QString page; // the QML component that shows it, e.g. "AssessmentPage"
    QVariantMap arguments; // set as properties of the page, e.g. {"assessmentId": 12}
    bool isDialog = false; // shown above the pages instead of replacing them

    bool isValid() const { return !name.isEmpty(); }
    friend bool operator==(const Route& a, const Route& b)
    {
        return a.name == b.name && a.page == b.page && a.arguments == b.arguments && a.isDialog == b.isDialog;
    }
};

} // namespace zafi
