#include "zafi_platform/src/system/app_lifecycle.h"

#include <QGuiApplication>

namespace zafi {

AppLifecycle::AppLifecycle(QObject* parent) : QObject(parent)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Inactive (a dialog of the system on top) is not a pause; hidden and suspended are.
            if (state == Qt::ApplicationActive)
                setPaused(false);
            else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
                setPaused(true);
        });
    }
}

void AppLifecycle::setPaused(bool paused)
{
    if (_paused == paused)
        return;
    _paused = paused;
    emit pausedChanged(paused);
    if (paused)
        emit pausedNow();
    else
        emit resumedNow();
}

} // namespace zafi
