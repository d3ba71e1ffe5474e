#pragma once
// The dialogs that are open, for the QML dialog layer; the Navigator (navigator.h) owns it and is
// the only one that changes it.
#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include "zafi_components/src/navigation/route.h"

namespace zafi {

// The dialogs that are open, bottom to top, for the QML dialog layer.
class DialogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { UrlRole = Qt::UserRole + 1, PropertiesRole, NameRole, KeyRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class Navigator;
    struct Entry {
        Route route;
        int key;
    };
    void append(const Route& route, int key);
    void removeFrom(int row);
    QList<Entry> _entries;
};

} // namespace zafi
