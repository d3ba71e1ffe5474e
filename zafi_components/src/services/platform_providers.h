#pragma once
// The platform seams as providers, so that the module's code reaches them through the one
// container and tests replace them with overrides.
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "zafi_platform/src/channel/host_channel.h"
#include "zafi_platform/src/system/app_lifecycle.h"
#include "zafi_platform/src/system/media_controls.h"
#include "zafi_platform/src/system/screen_wake.h"
#include "zafi_platform/src/system/system_ui.h"
#include "zafi_platform/src/time/clock.h"
#include "zafi_state/src/container.h"

namespace zafi {

// The channel to the host; the module's entry overrides it with the real one.
inline const auto hostChannelProvider = state::Provider<std::shared_ptr<HostChannel>>::keepAlive(
    "hostChannelProvider", [](state::Ref&) { return std::shared_ptr<HostChannel>(); });

inline const auto systemUiProvider = state::Provider<std::shared_ptr<SystemUi>>::keepAlive(
    "systemUiProvider", [](state::Ref&) -> std::shared_ptr<SystemUi> { return std::make_shared<DesktopSystemUi>(); });

// Paused and resumed, from the application's state.
inline const auto appLifecycleProvider = state::Provider<std::shared_ptr<AppLifecycle>>::keepAlive(
    "appLifecycleProvider", [](state::Ref&) { return std::make_shared<AppLifecycle>(); });

// The clock every count-down reads (the device's boot-time clock); tests put a fake clock.
inline const auto clockProvider = state::Provider<std::shared_ptr<Clock>>::keepAlive(
    "clockProvider", [](state::Ref&) -> std::shared_ptr<Clock> { return SystemClock::instance(); });

// Keeps the screen on while a hold is taken (a timed exercise that counts down): the screen
// saver's inhibit on Linux, nothing where the platform has no way.
inline const auto screenWakeProvider =
    state::Provider<std::shared_ptr<ScreenWake>>::keepAlive("screenWakeProvider", [](state::Ref&) { return systemScreenWake(); });

// The system's media controls (MPRIS on Linux), where a timed exercise shows what plays.
inline const auto mediaControlsProvider = state::Provider<std::shared_ptr<MediaControls>>::keepAlive(
    "mediaControlsProvider", [](state::Ref&) { return systemMediaControls(); });

// Fetches the backend's theme object for a base URL and API key that are not stored yet, with
// a client of its own (GET "/api/v1/theme"). Throws on any failure; a backend without a theme
// (404) answers an empty object.
using ThemeFetcher = std::function<QCoro::Task<json::value>(QString apiBaseUrl, QString apiKey)>;
extern const state::Provider<ThemeFetcher> themeFetcherProvider;

// Posts one user event (the user id and the event name; its other fields empty) through the
// shared backend client (apiClientProvider, watched: new keys give a new poster); started,
// never awaited, failures swallowed.
using UserEventPoster = std::function<void(const QString& userId, const QString& eventName)>;
extern const state::Provider<UserEventPoster> userEventPosterProvider;

} // namespace zafi
