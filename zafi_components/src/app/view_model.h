#pragma once
// The base of every page's and view's model. QML creates it; once QML has set its properties
// it is attached to the module that shows it and starts watching its providers. When the view
// goes, the model goes, and its subscriptions with it.
//
//   class AssessmentsPageModel : public ViewModel {
//       Q_OBJECT
//       QML_ELEMENT
//       ...
//   protected:
//       void attached() override { _list = container().listen(assessmentsProvider, [this](auto&) { emit changed(); }); }
//   private:
//       state::Subscription _list;
//   };
//
// C++ tests attach a model by hand with attachTo().
#include <QObject>
#include <QQmlParserStatus>

namespace zafi::state {
class Container;
}

namespace zafi {
class ModuleContext;
class Navigator;

class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit ViewModel(QObject* parent = nullptr) : QObject(parent) { }
    void attachTo(ModuleContext& context);
    bool isAttached() const { return _context != nullptr; }

protected:
    // Called once, with the container and navigator available.
    virtual void attached() = 0;
    state::Container& container() const;
    Navigator& navigator() const;
    ModuleContext& context() const { return *_context; }

    void classBegin() override { }
    void componentComplete() override;

private:
    ModuleContext* _context = nullptr;
};

} // namespace zafi
