// Keeps the screen on through the platform's screen wake until it is killed: a client that
// goes without releasing what it holds.
#include "zafi_platform/src/system/screen_wake.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::shared_ptr<zafi::ScreenWake> wake = zafi::systemScreenWake();
    const zafi::ScreenWake::Hold hold = wake->hold();
    return app.exec();
}
