#pragma once
// AssessmentsPage: the assessment list.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>
#include <QVariant>

namespace zafi {

// AssessmentsPage. "loading" on a first load and after a change of user id; "data" (with the
// previous rows) while an invalidated list is fetched again; "error" when the fetch failed.
class AssessmentsPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // [{name, rows: [{title, description, imageUrl, isComplete}]}], in list order.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    explicit AssessmentsPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    QString status() const { return _status; }
    QVariantList sections() const { return _sections; }
    // The row tap: counts a started assessment, then opens the assessment or the series.
    Q_INVOKABLE void tap(int section, int row);

signals:
    void changed();

protected:
    void attached() override;

private:
    QString _status = QStringLiteral("loading");
    QVariantList _sections;
    QList<QList<AssessmentListItemInfo>> _rows;
    QString _dataUserId; // the user the rows shown belong to
    state::Subscription _list;
};

} // namespace zafi
