#pragma once
// The session builder page: loading, error or the question tiles, the answer taps, and
// "BUILD SESSION".
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/workout/presentation/builder_question_view.h"

#include <QQmlEngine>

namespace zafi {

class SessionBuilderPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // The four tiles (made once, when the questions first arrive; then updated in place).
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    // Names the tile list ("list-questions-<n>"): a new key closes every tile.
    Q_PROPERTY(int currentKey READ currentKey NOTIFY currentKeyChanged)
public:
    // The questions load again, empty, after a session was built from them: the loading view.
    explicit SessionBuilderPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }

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
    void validChanged();
    void currentKeyChanged();

protected:
    void attached() override;
    void present(const QList<WorkoutQuestion>& questions);

private:
    void setValid(bool valid);

    QList<BuilderQuestionView*> _questions; // children of this model
    bool _valid = true;
    int _currentKey = 0;
    state::Subscription _validity;
};

} // namespace zafi
