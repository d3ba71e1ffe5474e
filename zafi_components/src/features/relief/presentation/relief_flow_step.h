#pragma once
// What a page of the relief flow uses to move the flow on: the answers it hands over (none for a
// finished exercise) go to the flow controller of its relief id, which asks for the next page.
//
//   ReliefFlowStep { id: step; reliefId: root.reliefId }
//   AssessmentContent { customAction: values => step.fetchNextPage(values) }
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace zafi {

class ReliefFlowStep : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int reliefId MEMBER _reliefId NOTIFY reliefIdChanged)
public:
    using ViewModel::ViewModel;

    // The answer map of the page ({"12": "3"}), or nothing.
    Q_INVOKABLE void fetchNextPage(const QVariantMap& values = {});

signals:
    void reliefIdChanged();

protected:
    void attached() override { }

private:
    int _reliefId = 0;
};

} // namespace zafi
