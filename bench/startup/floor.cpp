// The floor for start-up: a bare Qt Quick window showing one Text, exiting after its first frame.
//   zafi-startup-floor [--stay] [--slide]
// --stay keeps it open (the idle benchmark's floor); --slide adds one rectangle sliding to and fro
// (the motion of a loading placeholder, with nothing else).
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    QByteArray qml = "import QtQuick\nRectangle { color: \"white\"; Text { anchors.centerIn: parent; text: \"directory\" }";
    if (args.contains(QStringLiteral("--slide")))
        qml += "\nRectangle { width: 100; height: 40; color: \"#E0E0E0\"; y: 100"
               "\n NumberAnimation on x { from: 0; to: 290; duration: 1500; loops: Animation.Infinite } }";
    qml += "\n}";
    component.setData(qml, QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.setColor(Qt::white);
    view.resize(390, 844);
    if (!args.contains(QStringLiteral("--stay")))
        QObject::connect(
            &view, &QQuickWindow::frameSwapped, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); },
            Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
