// The floor for start-up: a bare Qt Quick window showing one Text, exiting after its first frame.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"white\"; Text { anchors.centerIn: parent; text: \"directory\" } }",
                      QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.setColor(Qt::white);
    view.resize(390, 844);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
