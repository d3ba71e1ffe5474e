/*
 * Keeps at most one translator installed, matching the catalogue chosen for the current locale
 * tag. A change removes the old translator, tries the new one and then retranslates the registered
 * engines.
 */
#include "zafi_components/src/app/module_language.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/persistence/module_locale.h"

namespace zafi {

// The subscription is the last member, so the fields its callback uses are constructed before it
// and destroyed after it.
ModuleLanguage::ModuleLanguage(state::Container& container)
    : _subscription(container.listen(moduleLocaleProvider, [this](const QString& tag) { apply(tag); }))
{
    apply(container.read(moduleLocaleProvider));
}

ModuleLanguage::~ModuleLanguage()
{
    if (_translator)
        QCoreApplication::removeTranslator(_translator.get());
}

void ModuleLanguage::addEngine(QQmlEngine* engine)
{
    // Needs no retranslation: installed translators serve the whole application, so a new engine's
    // texts already use the current one.
    _engines.append(engine);
}

void ModuleLanguage::removeEngine(QQmlEngine* engine)
{
    _engines.removeAll(engine);
}

void ModuleLanguage::apply(const QString& tag)
{
    const QString catalogue = catalogueForLanguage(tag);
    if (catalogue == _catalogue)
        return;
    if (_translator) {
        QCoreApplication::removeTranslator(_translator.get());
        _translator.reset();
    }
    // Stays empty if loading fails, so a later update asking for "de" again differs from it and
    // tries once more.
    _catalogue.clear();
    if (!catalogue.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        // For the catalogue "de" this gives ":/zafi/i18n/zafi_de.qm".
        const QString path = QStringLiteral(":/zafi/i18n/zafi_%1.qm").arg(catalogue);
        if (translator->load(path) && QCoreApplication::installTranslator(translator.get())) {
            _translator = std::move(translator);
            _catalogue = catalogue;
        } else {
            qCWarning(lcComponents, "the catalogue %s could not be loaded; the module reads in English", qPrintable(path));
        }
    } else if (!tag.isEmpty()) {
        qCDebug(lcComponents, "no catalogue for the language %s; the module reads in English", qPrintable(tag));
    }
    // Every qsTr() binding is evaluated again.
    for (const QPointer<QQmlEngine>& engine : std::as_const(_engines))
        if (engine)
            engine->retranslate();
}

} // namespace zafi
