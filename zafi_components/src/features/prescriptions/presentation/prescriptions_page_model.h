#pragma once
// The prescriptions list page: it watches prescriptionsProvider while it lives, says which
// screen to show and opens the player for a tile.
//
//   PrescriptionsPageModel { id: list }
//   Loader { sourceComponent: list.status === PrescriptionsPageModel.Data ? content : ... }
//   Repeater { model: list.sections; delegate: ... ListView { model: tiles } }   // roles below
//   RoundedContainer { tapAction: () => list.open(position) }
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/prescriptions/presentation/prescription_sections_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionsPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // Sections with the roles "label" (upper case) and "tiles" (roles "title", "imageUrl",
    // "position", "exerciseId").
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
    // Nothing is prescribed: the content shows its empty message.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    // Loading also covers a fetch for another user: the list only fetches again when the user
    // id changes, and another user's list is not a refresh of the one shown.
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit PrescriptionsPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    Status status() const { return _status; }
    QAbstractItemModel* sections() { return &_sections; }
    bool empty() const { return _sections.rowCount() == 0; }

    // Pushes the player for the exercise at this running position, above the list.
    Q_INVOKABLE void open(int position);

signals:
    void changed();

protected:
    void attached() override;

private:
    Status _status = Loading;
    PrescriptionSectionsModel _sections;
    state::Subscription _list;
};

} // namespace zafi
