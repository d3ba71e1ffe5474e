#pragma once
// The prescriptions list page: it watches prescriptionsProvider while it lives, says which
// screen to show and opens the player for a tile.
//
//   AsyncPage { model: PrescriptionsPageModel { id: list }; content: ... }
//   Repeater { model: list.sections; delegate: ... ListView { model: tiles } }   // roles below
//   RoundedContainer { tapAction: () => list.open(position) }
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/prescriptions/presentation/prescription_sections_model.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionsPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // Sections with the roles "label" (upper case) and "tiles" (roles "title", "imageUrl",
    // "position", "exerciseId").
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
    // Nothing is prescribed: the content shows its empty message.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    // The list is fetched again for another user only (the loading list then), and a fetch of
    // the same user's list keeps the tiles shown, as the assessment list does.
    explicit PrescriptionsPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::KeepData, parent) { }
    QAbstractItemModel* sections() { return &_sections; }
    bool empty() const { return _sections.rowCount() == 0; }

    // Pushes the player for the exercise at this running position, above the list.
    Q_INVOKABLE void open(int position);

protected:
    void attached() override;
    void present(const QList<BodySegmentExercise>& segments) { _sections.setSegments(segments); }

private:
    PrescriptionSectionsModel _sections;
};

} // namespace zafi
