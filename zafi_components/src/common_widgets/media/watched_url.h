#pragma once
// The `url` of a media view model and the subscription that follows it: a new URL is announced
// and, while the model is attached, watched again at once.
//
//   _url([this](const QString& url) { return container().listen(provider(url), onValue, true); })
//   void setUrl(const QString& url) { _url.set(url, isAttached(), [this] { emit urlChanged(); }); }
//   void attached() override { _url.watch(); }
#include "zafi_state/src/core.h"

#include <QString>

#include <functional>
#include <utility>

namespace zafi {

class WatchedUrl {
public:
    using Watch = std::function<state::Subscription(const QString& url)>;
    explicit WatchedUrl(Watch watch) : _watch(std::move(watch)) { }

    [[nodiscard]] const QString& value() const { return _url; }
    // Takes `url` unless it is the one held: then `announce`, then (when `attached`) watch it.
    void set(const QString& url, bool attached, const std::function<void()>& announce)
    {
        if (_url == url)
            return;
        _url = url;
        announce();
        if (attached)
            watch();
    }
    // Watches the URL held, in place of what was watched before.
    void watch() { _subscription = _watch(_url); }

private:
    Watch _watch;
    QString _url;
    state::Subscription _subscription;
};

} // namespace zafi
