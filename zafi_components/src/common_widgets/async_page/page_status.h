#pragma once
// What a page that shows an asynchronous value shows now: its loading view, the common error
// screen, or its content. Every page model's `status` is one of these:
//
//   AsyncPage { model: list; loading: ...; content: ... }   // picks the view by list.status
//   visible: list.status === PageStatus.Error
#include <QObject>
#include <QQmlEngine>

namespace zafi {

class PageStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")
public:
    enum Value { Loading, Error, Data };
    Q_ENUM(Value)
};

} // namespace zafi
