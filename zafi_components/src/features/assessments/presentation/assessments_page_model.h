#pragma once
// AssessmentsPage: the assessment list.
#include "assessments_repository/src/models/assessment_category.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"
#include "zafi_components/src/features/assessments/presentation/assessment_sections_model.h"

#include <QQmlEngine>

namespace zafi {

//   AsyncPage { model: AssessmentsPageModel { id: list }; content: ... }
//   ListView { model: list.sections; delegate: ... Repeater { model: rows } }   // roles below
class AssessmentsPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // Sections with the roles "name" and "rows" (roles "title", "description", "imageUrl",
    // "isComplete"), in list order.
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
public:
    // An invalidated list keeps its rows on screen while it is fetched again.
    explicit AssessmentsPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::KeepData, parent) { }
    AssessmentSectionsModel* sections() { return &_sections; }
    // The row tap: counts a started assessment, then opens the assessment or the series.
    Q_INVOKABLE void tap(int section, int row);

protected:
    void attached() override;
    void present(const QList<AssessmentCategory>& categories);

private:
    AssessmentSectionsModel _sections;
    QList<QList<AssessmentListItemInfo>> _rows;
};

} // namespace zafi
