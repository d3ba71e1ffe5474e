#include "zafi_components/src/services/method_channel_service.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/host_keys.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

void MethodChannelService::initChannel()
{
    try {
        const std::shared_ptr<HostChannel> channel = ref.read(hostChannelProvider);
        if (!channel)
            return;
        // The handler keeps the service (and with it the container access) for the life of
        // the channel registration.
        std::shared_ptr<MethodChannelService> self = shared_from_this();
        channel->setMethodCallHandler([self](MethodCall call) { return self->_receiveFromHost(std::move(call)); });
    } catch (...) {
        qCWarning(lcComponents, "the host channel could not be read; the module will not hear from the host: %s",
                  qPrintable(failureText(std::current_exception())));
    }
}

// The text is taken by value so that it lives in the coroutine while the host answers. No member
// is used after the wait, and the local channel pointer keeps the channel alive until then.
QCoro::Task<void> MethodChannelService::sendData(QString data)
{
    try {
        const std::shared_ptr<HostChannel> channel = ref.read(hostChannelProvider);
        if (!channel)
            co_return;
        co_await channel->invokeMethod(QStringLiteral("receiveResult"), json::value(toJsonString(data)));
    } catch (...) {
        const QString lost = failureText(std::current_exception());
        qCWarning(lcComponents, "the usage report did not reach the host: %s", qPrintable(lost));
    }
}

QCoro::Task<json::value> MethodChannelService::_receiveFromHost(MethodCall call)
{
    // A call by another name is answered with null, the same answer a successful "getResult"
    // gives.
    if (call.method != QLatin1String("getResult"))
        co_return json::value();
    try {
        co_return co_await handleGetResult(std::move(call.arguments));
    } catch (const PlatformException& e) {
        const QString lost = QString::fromUtf8(e.what());
        qCWarning(lcComponents, "\"getResult\" was left unanswered: %s", qPrintable(lost));
        co_return json::value();
    }
}

QCoro::Task<json::value> MethodChannelService::handleGetResult(json::value argument)
{
    // Keep the service alive across the theme request.
    const std::shared_ptr<MethodChannelService> self = shared_from_this();
    ref.invalidate(usageDataManagerProvider);

    HostKeys keys = readHostKeys(argument);
    ModuleKeysUpdate& update = keys.update;
    if (!keys.hasTheme) {
        // Empty maps replace the stored ones, whatever the backend says.
        update.textTheme = json::object();
        update.colorTheme = json::object();
        const state::LifeToken::Guard alive = ref.lifeGuard();
        try {
            const ThemeFetcher fetch = ref.read(themeFetcherProvider);
            const json::value theme = co_await fetch(*update.apiBaseUrl, update.apiKey);
            if (!theme.is_object())
                throw std::runtime_error("the theme is not an object");
            if (const json::value* v = theme.get_object().if_contains("text_styles"); v && !v->is_null()) {
                if (!v->is_object())
                    throw std::runtime_error("\"text_styles\" is not an object");
                update.textTheme = v->get_object();
            }
            if (const json::value* v = theme.get_object().if_contains("colors"); v && !v->is_null()) {
                if (!v->is_object())
                    throw std::runtime_error("\"colors\" is not an object");
                update.colorTheme = v->get_object();
            }
        } catch (...) {
            // The theme is optional: run with what was read.
            const QString lost = failureText(std::current_exception());
            qCDebug(lcComponents, "the module runs with the default theme; the theme was not read: %s", qPrintable(lost));
        }
        if (!alive.alive())
            co_return json::value(); // the module closed while the theme was on its way
    }

    // Each call is the whole configuration: a key it leaves out is emptied. A host that meant to
    // change the theme alone has lost its backend access now, and its next page will fail.
    if (const QStringList emptied = emptiedKeys(ref.read(moduleKeysManagerProvider), update); !emptied.isEmpty())
        qCWarning(lcComponents,
                  "\"getResult\" emptied %s, which the previous call set: every \"getResult\" is the whole "
                  "configuration, so a theme change sends all the keys again (ModuleKeys::toJson())",
                  qPrintable(emptied.join(QStringLiteral(", "))));
    ref.notifier(moduleKeysManagerProvider).updateModuleKeys(update);
    co_return json::value();
}

} // namespace zafi
