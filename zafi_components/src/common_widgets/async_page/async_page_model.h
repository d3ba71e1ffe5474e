#pragma once
// AsyncPageModel: the base of a page model that shows an asynchronous value of the state
// container. It owns the subscription, the status and the reload policy; the page only presents
// the data:
//
//   class AssessmentsPageModel : public zafi::AsyncPageModel {   // the base named with its namespace, for QML tools
//       Q_OBJECT
//       QML_ELEMENT
//   public:
//       explicit AssessmentsPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::KeepData, parent) { }
//   protected:
//       void attached() override { watch(assessmentsProvider, &AssessmentsPageModel::present); }
//   private:
//       void present(const QList<AssessmentCategory>& categories);
//   };
//
// present() runs with every new value, before `changed` is emitted; while the page shows Loading
// or Error what was presented last stays in the model. A reload that keeps what is shown emits
// nothing. The page's QML shape is AsyncPage.qml.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/common_widgets/async_page/page_status_rule.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

#include <type_traits>

namespace zafi {

class AsyncPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the page models")
    Q_PROPERTY(zafi::PageStatus::Value status READ status NOTIFY changed)
public:
    using Reload = PageStatusRule::Reload;

    PageStatus::Value status() const { return _rule.status(); }
    // What the page shows while the same user's value loads again (see PageStatusRule).
    Reload reload() const { return _rule.reload(); }

signals:
    // The status or anything presented changed.
    void changed();

protected:
    AsyncPageModel(Reload reload, QObject* parent) : ViewModel(parent), _rule(reload) { }

    // Watches `provider` (an async provider, a member of an async family or an async notifier's
    // provider) instead of whatever was watched before, and hands each new value to `present`
    // of the page; the provider's current state is shown at once.
    template <class P, class Page, class T>
    void watch(const P& provider, void (Page::*present)(const T&))
    {
        static_assert(std::is_base_of_v<AsyncPageModel, Page>);
        _rule.reset();
        _subscription = container().listen(
            provider,
            [this, present](const state::AsyncValue<T>& value) {
                const bool fresh = _rule.next(value, ruleUserId());
                if (fresh)
                    (static_cast<Page*>(this)->*present)(value.value());
                shown(fresh, value.hasError() && !value.isLoading() ? value.errorMessage() : QString());
            },
            true);
    }
    // A status the page sets itself, for a value it does not watch; emits changed.
    void setStatus(PageStatus::Value status);

private:
    // The user the value is watched for: what KeepData compares (empty for ShowLoading, which
    // never looks).
    QString ruleUserId() const;
    // Emits changed unless nothing shown changed; logs the failure behind an error screen.
    void shown(bool presented, const QString& error);

    PageStatusRule _rule;
    PageStatus::Value _shownStatus = PageStatus::Loading;
    state::Subscription _subscription;
};

} // namespace zafi
