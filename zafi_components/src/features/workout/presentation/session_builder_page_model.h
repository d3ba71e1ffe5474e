#pragma once
// The session builder page: loading, error or the question tiles, the answer taps, and
// "BUILD SESSION".
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include "zafi_components/src/features/workout/presentation/builder_question_view.h"
#include "zafi_state/src/container.h"

namespace zafi {

class SessionBuilderPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // The four tiles (made once, when the questions first arrive; then updated in place).
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    // Names the tile list ("list-questions-<n>"): a new key closes every tile.
    Q_PROPERTY(int currentKey READ currentKey NOTIFY currentKeyChanged)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit SessionBuilderPageModel(QObject* parent = nullptr);

    Status status() const { return _status; }
    int questionCount() const { return int(_questions.size()); }
    Q_INVOKABLE zafi::BuilderQuestionView* question(int index) const { return _questions.value(index); }
    bool valid() const { return _valid; }
    int currentKey() const { return _currentKey; }

    // A tap on an answer button.
    Q_INVOKABLE void toggle(int question, int answer);
    // Closes the tiles, forgets any pre-made selection, drops the loaded workout and opens the
    // loading page.
    Q_INVOKABLE void buildSession();

signals:
    void changed();
    void validChanged();
    void currentKeyChanged();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<QList<WorkoutQuestion>>& value);
    void setValid(bool valid);

    Status _status = Loading;
    QList<BuilderQuestionView*> _questions; // children of this model
    bool _valid = true;
    int _currentKey = 0;
    state::Subscription _list;
    state::Subscription _validity;
};

} // namespace zafi
