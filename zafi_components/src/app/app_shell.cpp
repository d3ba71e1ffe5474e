/*
 * Mirrors the module's keys and the two theme providers into members that QML reads, and sorts
 * each change by its effect. Listeners copy the new value into its member; a start-page change
 * then goes through restart() to the navigator, while a colour, font, app bar or theme change goes
 * through rebuildTheme() and appearanceChanged. Leaving the module runs apart from this, as a
 * coroutine that needs only the container: it reports the usage counters first and asks for the
 * view to be closed afterwards.
 */
#include "zafi_components/src/app/app_shell.h"

#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/services/request_envelope.h"
#include "zafi_components/src/theme/bundled_fonts.h"
#include "zafi_components/src/theme/theme_providers.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

namespace {

QCoro::Task<void> reportThenClose(state::Container& ref)
{
    // Taken before the first suspension: ref is only a reference, and the container may be gone
    // when the coroutine resumes. The counters are copied into the coroutine's frame for the same
    // reason.
    const state::LifeToken::Guard alive = ref.lifeGuard();
    const UsageData usage = ref.read(usageDataManagerProvider);
    // The bridge lives as long as the report is on its way; sendData logs every failure.
    if (const std::shared_ptr<MethodChannelService> bridge = ref.read(invokeMethodChannelProvider)) {
        QString report = usage.toJson();
        co_await bridge->sendData(std::move(report));
    }
    // Must come before the next use of ref, since reading a provider from a destroyed container
    // would be undefined behaviour.
    if (!alive.alive())
        co_return; // the host took the module away before its answer came
    // Nobody awaits this task, so an exception leaving it would go unnoticed; it ends here as a
    // warning.
    try {
        if (const std::shared_ptr<SystemUi> ui = ref.read(systemUiProvider))
            ui->closeView();
    } catch (...) {
        // The host regains control by its own means.
        const QString lost = failureText(std::current_exception());
        qCWarning(lcComponents, "the view could not be closed: %s", qPrintable(lost));
    }
}

} // namespace

void exitSDK(state::Container& ref)
{
    // A QCoro task starts running at once and goes on after its Task object is destroyed, so
    // dropping the handle here does not cancel the report.
    [[maybe_unused]] QCoro::Task<void> leaving = reportThenClose(ref);
}

AppShell::AppShell(state::Container& container, Navigator& navigator, QObject* parent)
    : QObject(parent), _container(container), _navigator(navigator)
{
    const ModuleKeys keys = container.read(moduleKeysManagerProvider);
    _startingPage = keys.startingPage();
    _assessmentId = keys.assessmentId();
    _reliefId = keys.reliefId();
    _primaryColor = keys.primaryColor();
    _isAppBarTransparent = keys.isAppBarTransparent();
    _fontFamily = keys.fontFamily();

    // The ids are read when the first page is chosen; changing them alone reopens nothing.
    _subscriptions.push_back(container.listen(moduleKeysManagerProvider.select(&ModuleKeys::assessmentId),
                                              [this](const std::optional<int>& id) { _assessmentId = id; }));
    _subscriptions.push_back(container.listen(moduleKeysManagerProvider.select(&ModuleKeys::reliefId),
                                              [this](const std::optional<int>& id) { _reliefId = id; }));
    _subscriptions.push_back(
        container.listen(moduleKeysManagerProvider.select(&ModuleKeys::startingPage), [this](const QString& page) {
            // When one update changes both the page and an id, restart() must not combine the new
            // page with the old id. The signal comes last, so its receivers find the navigator
            // already reset.
            _startingPage = page;
            // The ids of the same update must be current.
            const ModuleKeys now = _container.read(moduleKeysManagerProvider);
            _assessmentId = now.assessmentId();
            _reliefId = now.reliefId();
            restart();
            emit startingPageChanged();
        }));
    _subscriptions.push_back(
        container.listen(moduleKeysManagerProvider.select(&ModuleKeys::primaryColor), [this](const QString& c) {
            _primaryColor = c;
            rebuildTheme();
        }));
    _subscriptions.push_back(container.listen(moduleKeysManagerProvider.select(&ModuleKeys::isAppBarTransparent), [this](bool t) {
        _isAppBarTransparent = t;
        rebuildTheme();
    }));
    _subscriptions.push_back(
        container.listen(moduleKeysManagerProvider.select(&ModuleKeys::fontFamily), [this](const QString& f) {
            _fontFamily = f;
            rebuildTheme();
        }));
    _subscriptions.push_back(container.listen(colorThemeNotifierProvider, [this](const ColorTheme& c) {
        _colors = c;
        rebuildTheme();
    }));
    _subscriptions.push_back(container.listen(textThemeNotifierProvider, [this](const TextTheme& t) {
        _text = t;
        rebuildTheme();
    }));
    // Both themes must be in their members before buildAppTheme reads them. The first theme is
    // built directly rather than by rebuildTheme(), so construction emits no appearanceChanged.
    _colors = container.read(colorThemeNotifierProvider);
    _text = container.read(textThemeNotifierProvider);
    _theme = buildAppTheme(_colors, _text, _primaryColor, _isAppBarTransparent, _fontFamily);
    registerBundledFontWeights(bundledWeightsFor(_theme.textTheme));
    // Comes last, so the theme and its font weights are in place before the navigator gets its
    // first route.
    restart();
}

AppShell* AppShell::create(QQmlEngine* engine, QJSEngine*)
{
    AppShell* shell = ModuleContext::of(engine).appShell();
    if (!shell)
        qFatal("The App singleton needs a module with its shell");
    // Without this the engine would take ownership of the singleton it got from a factory function
    // and delete a shell that belongs to the module.
    QJSEngine::setObjectOwnership(shell, QJSEngine::CppOwnership);
    return shell;
}

void AppShell::rebuildTheme()
{
    // Always builds from all five inputs, so a listener only has to update its own member before
    // calling this.
    _theme = buildAppTheme(_colors, _text, _primaryColor, _isAppBarTransparent, _fontFamily);
    // A host theme may name weights not added yet: they are there before any view asks.
    registerBundledFontWeights(bundledWeightsFor(_theme.textTheme));
    emit appearanceChanged();
}

void AppShell::restart()
{
    _navigator.reset(startRoute(_startingPage, _assessmentId, _reliefId));
}

QString AppShell::countText(int count, const QString& translated) const
{
    return englishPlural(translated, count);
}

void AppShell::exitSDK()
{
    zafi::exitSDK(_container);
}

} // namespace zafi
