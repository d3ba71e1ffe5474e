#pragma once
// The base of every page's and view's model. QML creates it; once QML has set its properties
// it is attached to the module that shows it and starts watching its providers. When the view
// goes, the model goes, and its subscriptions with it.
//
//   class AssessmentsPageModel : public zafi::ViewModel {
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
//
// Models name their QML-registered base with its namespace (`public zafi::ViewModel`): Qt 6.4's
// QML type registrar finds a base class only by its qualified name, and without it QML tools
// see none of the base's properties.
#include <QObject>
#include <QQmlParserStatus>
#include <qqmlregistration.h>

#include <type_traits>

namespace zafi::state {
class Container;
}

namespace zafi {
class ModuleContext;
class Navigator;

class ViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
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

    // The setter of a property the model's subscriptions follow (the id of what it shows):
    // stores a new value, emits `notify` and, once attached, calls `rewatch` so the model
    // listens to the providers of the new value. An unchanged value does nothing.
    //
    //   void AssessmentPageModel::setAssessmentId(int id)
    //   {
    //       setWatched(_assessmentId, id, &AssessmentPageModel::assessmentIdChanged, &AssessmentPageModel::watch);
    //   }
    template <class Model, class T>
    void setWatched(T& field, const T& value, void (Model::*notify)(), void (Model::*rewatch)())
    {
        static_assert(std::is_base_of_v<ViewModel, Model>);
        if (field == value)
            return;
        field = value;
        Model* self = static_cast<Model*>(this);
        emit(self->*notify)();
        if (isAttached())
            (self->*rewatch)();
    }

    void classBegin() override { }
    void componentComplete() override;

private:
    ModuleContext* _context = nullptr;
};

} // namespace zafi
