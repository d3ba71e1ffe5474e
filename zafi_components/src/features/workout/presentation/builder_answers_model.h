#pragma once
// The answer buttons of one session-builder question.
#include "zafi_components/src/features/workout/domain/question_answer.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace zafi {

class BuilderAnswersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { DescriptionRole = Qt::UserRole + 1, SelectedRole };

    explicit BuilderAnswersModel(QObject* parent = nullptr) : QAbstractListModel(parent) { }

    // Rows that stay are updated in place, so the buttons are not made again.
    void setAnswers(const QList<QuestionAnswer>& answers);
    int count() const { return int(_answers.size()); }
    const QuestionAnswer& answerAt(int row) const { return _answers.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return {{DescriptionRole, "description"}, {SelectedRole, "selected"}}; }

signals:
    void countChanged();

private:
    QList<QuestionAnswer> _answers;
};

} // namespace zafi
