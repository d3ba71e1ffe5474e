#pragma once
// AssessmentsPage: the assessment list.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"
#include "zafi_components/src/features/assessments/presentation/assessment_sections_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

//   AssessmentsPageModel { id: list }
//   Loader { sourceComponent: list.status === AssessmentsPageModel.Error ? errorView : ... }
//   ListView { model: list.sections; delegate: ... Repeater { model: rows } }   // roles below
class AssessmentsPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // Sections with the roles "name" and "rows" (roles "title", "description", "imageUrl",
    // "isComplete"), in list order.
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
public:
    // Loading on a first load and after a change of user id; Data (with the previous rows) while
    // an invalidated list is fetched again; Error when the fetch failed.
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit AssessmentsPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    Status status() const { return _status; }
    AssessmentSectionsModel* sections() { return &_sections; }
    // The row tap: counts a started assessment, then opens the assessment or the series.
    Q_INVOKABLE void tap(int section, int row);

signals:
    void changed();

protected:
    void attached() override;

private:
    Status _status = Loading;
    AssessmentSectionsModel _sections;
    QList<QList<AssessmentListItemInfo>> _rows;
    QString _dataUserId; // the user the rows shown belong to
    state::Subscription _list;
};

} // namespace zafi
