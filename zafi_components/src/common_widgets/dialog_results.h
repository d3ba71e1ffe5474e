#pragma once
// How a dialog route closes itself and tells its opener what was chosen. Dialogs are routes
// (`Navigator.push(Routes.alertDialog("leave", ...))`); the dialog closes with
//
//   Dialogs.close(routeName, result)      // QML; result e.g. "confirm", "cancel" or false
//
// which pops the dialog when it is the top route and then reports `closed(name, result)`. The
// page that opened it listens:
//
//   Connections { target: Dialogs; function onClosed(name, result) { ... } }
//
// C++ view models reach the same object with DialogResults::of(navigator()).
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace zafi {
class Navigator;

class DialogResults : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Dialogs)
    QML_SINGLETON
public:
    // One per navigator, owned by it.
    static DialogResults& of(Navigator& navigator);
    static DialogResults* create(QQmlEngine* engine, QJSEngine*);

    // Closes the dialog named `name` if it is the top route, then reports the result. A dialog
    // that is not on top (closed already, or covered) is left alone and nothing is reported, so
    // that a second tap on a closing dialog reports nothing twice. Returns whether it closed.
    Q_INVOKABLE bool close(const QString& name, const QVariant& result = QVariant(false));

signals:
    void closed(const QString& name, const QVariant& result);

private:
    explicit DialogResults(Navigator& navigator);
    Navigator& _navigator;
};

} // namespace zafi
