#pragma once
// The module's texts in the user's language: follows the locale the host sends and installs the
// catalogue of that language (compiled into the library as a resource, ":/zafi/i18n/") for the
// module's QML engine. With English, the default, no catalogue is loaded at all.
#include <QString>
#include <QTranslator>
#include <memory>

#include "zafi_state/src/container.h"

class QQmlEngine;

namespace zafi {

class ModuleLanguage {
public:
    // Listens from now on; the engine must outlive this object.
    ModuleLanguage(state::Container& container, QQmlEngine* engine);
    ~ModuleLanguage();
    ModuleLanguage(const ModuleLanguage&) = delete;
    ModuleLanguage& operator=(const ModuleLanguage&) = delete;

    // The catalogue in use ("de", "es", "en_XA"), empty for English.
    [[nodiscard]] QString catalogue() const { return _catalogue; }

private:
    void apply(const QString& tag);

    QQmlEngine* _engine;
    QString _catalogue;
    std::unique_ptr<QTranslator> _translator;
    state::Subscription _subscription;
};

} // namespace zafi
