#pragma once
// The QML singleton `Navigator`: each QML engine gets the navigator of the module it shows
// (ModuleContext), so that navigation/ knows nothing of modules and engines.
#include <QQmlEngine>

#include "zafi_components/src/navigation/navigator.h"

namespace zafi {

struct NavigatorSingleton {
    Q_GADGET
    QML_FOREIGN(zafi::Navigator)
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
public:
    static Navigator* create(QQmlEngine* engine, QJSEngine*);
};

} // namespace zafi
