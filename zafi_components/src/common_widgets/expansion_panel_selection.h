#pragma once
// The open panel of an accordion (ZafiExpansionPanelList) in which at most one panel is open.
// Panels are identified by their whole-number value, not by position, so the open panel survives
// a redraw with new panels. Every open or close is reported with `expansion(index, isExpanded)`.
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <optional>

namespace zafi {

class ExpansionPanelSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasOpenPanel READ hasOpenPanel NOTIFY openPanelChanged)
    Q_PROPERTY(int openValue READ openValue NOTIFY openPanelChanged) // meaningful when hasOpenPanel
public:
    using QObject::QObject;
    bool hasOpenPanel() const { return _open.has_value(); }
    int openValue() const { return _open.value_or(0); }

    // Whether the panel with this value is shown expanded.
    Q_INVOKABLE bool isExpanded(int value) const { return _open == value; }

    // A press on the panel at `index`, `values` being the panels' values in list order. The other
    // panels that share the open value are reported closed, then the pressed one is opened or,
    // if it was open, closed, and reported.
    Q_INVOKABLE void press(const QList<int>& values, int index);

signals:
    void openPanelChanged();
    void expansion(int index, bool isExpanded);

private:
    std::optional<int> _open;
};

} // namespace zafi
