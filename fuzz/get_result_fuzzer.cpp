// Feeds arbitrary input to the host bridge's "getResult" handler (MethodChannelService::
// _receiveFromHost) in a module container. The container is made once; before each input the
// module keys and the usage counters are set back to their first state, so that every input
// starts from the same keys.
//
// Input layout: one mode byte, then the argument, then optionally a NUL byte and what the
// backend answers to the theme request.
//   mode bit 0  0: the argument is the bytes as a text (what a host sends);
//               1: the argument is the bytes parsed as a JSON value (a text when they do not parse)
//   mode bit 1  0: the theme request fails; 1: it answers the bytes after the NUL parsed as JSON
//               (fails when they do not parse)
//
// The handler may only answer null or fail with MethodCallError (the error answer to the host).
// Afterwards the usage counters are zero; after an error answer the module keys are unchanged.
// The theme fetcher never suspends, so every handler task ends within the call; one that does not
// is a failure too.

#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

using namespace zafi;

enum class Outcome { running, answered, errorAnswer, otherFailure };

QCoro::Task<json::value> themeAnswer(std::optional<json::value> theme)
{
    if (!theme) {
        const std::runtime_error failure("the theme request failed");
        throw failure;
    }
    co_return *theme;
}

QCoro::Task<void> drive(std::shared_ptr<MethodChannelService> service, MethodCall call, Outcome* outcome)
{
    try {
        const json::value answer = co_await service->_receiveFromHost(std::move(call));
        *outcome = answer.is_null() ? Outcome::answered : Outcome::otherFailure;
    } catch (const MethodCallError&) {
        *outcome = Outcome::errorAnswer;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected failure: %s\n", e.what());
        *outcome = Outcome::otherFailure;
    } catch (...) {
        *outcome = Outcome::otherFailure;
    }
}

// What the theme request answers for the input being run.
std::optional<json::value> g_theme;

state::Container& moduleContainer()
{
    static state::Container container({
        themeFetcherProvider.overrideWithValue(ThemeFetcher([](QString, QString) { return themeAnswer(g_theme); })),
        userEventPosterProvider.overrideWithValue(UserEventPoster([](const QString&, const QString&) {})),
    });
    return container;
}

std::optional<json::value> parse(std::string_view text)
{
    json::error_code error;
    json::value value = json::parse(json::string_view(text.data(), text.size()), error);
    if (error)
        return std::nullopt;
    return value;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "get_result_fuzzer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\0');
    const std::string_view argumentBytes = rest.substr(0, cut);
    const std::string_view themeBytes = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

    json::value argument = json::string(json::string_view(argumentBytes.data(), argumentBytes.size()));
    if (mode & 1) {
        if (std::optional<json::value> parsed = parse(argumentBytes))
            argument = std::move(*parsed);
    }
    g_theme = (mode & 2) ? parse(themeBytes) : std::nullopt;

    Outcome outcome = Outcome::running;
    {
        state::Container& container = moduleContainer();
        container.invalidate(moduleKeysManagerProvider);
        container.invalidate(usageDataManagerProvider);
        if (!(container.read(moduleKeysManagerProvider) == ModuleKeys{}) ||
            !(container.read(usageDataManagerProvider) == UsageData{}))
            fail("the keys and counters did not go back to their first state");
        container.notifier(usageDataManagerProvider).incrementAssessmentsStarted();
        const ModuleKeys before = container.read(moduleKeysManagerProvider);

        auto service = std::make_shared<MethodChannelService>(container);
        (void)drive(service, MethodCall{QStringLiteral("getResult"), std::move(argument)}, &outcome);
        service.reset();

        switch (outcome) {
        case Outcome::running: fail("the handler did not finish");
        case Outcome::otherFailure: fail("the handler failed with something other than an error answer");
        case Outcome::errorAnswer:
            if (!(container.read(moduleKeysManagerProvider) == before))
                fail("an error answer changed the module keys");
            break;
        case Outcome::answered: break;
        }
        if (!(container.read(usageDataManagerProvider) == UsageData{}))
            fail("the usage counters were not reset");
    }
    return 0;
}
