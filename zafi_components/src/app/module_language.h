#pragma once
// The module's texts in the user's language: follows the locale the host sends and installs the
// catalogue of that language (compiled into the library as a resource, ":/zafi/i18n/") while the
// module runs, and has the QML engines that show the module evaluate their texts again. With
// English, the default, no catalogue is loaded at all.
#include <QList>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <memory>

#include "zafi_state/src/container.h"

class QQmlEngine;

namespace zafi {

class ModuleLanguage {
public:
    // Listens from now on.
    explicit ModuleLanguage(state::Container& container);
    ~ModuleLanguage();
    ModuleLanguage(const ModuleLanguage&) = delete;
    ModuleLanguage& operator=(const ModuleLanguage&) = delete;

    // An engine that shows the module's views: its texts follow each change of language.
    void addEngine(QQmlEngine* engine);
    void removeEngine(QQmlEngine* engine);

    // The catalogue in use ("de", "es", "en_XA"), empty for English.
    [[nodiscard]] QString catalogue() const { return _catalogue; }

private:
    void apply(const QString& tag);

    QList<QPointer<QQmlEngine>> _engines;
    QString _catalogue;
    std::unique_ptr<QTranslator> _translator;
    state::Subscription _subscription;
};

} // namespace zafi
