/*
 * Plays one source once through a player of its own. attached() creates the player and starts a
 * coroutine that configures the audio session, loads the source and plays it. leave() releases the
 * player, and the coroutine checks for that after its wait, so a view that closed meanwhile stays
 * silent.
 */
#include "zafi_components/src/features/workout/presentation/session_sound_model.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_platform/src/media/audio_player.h"
#include "zafi_platform/src/system/app_lifecycle.h"
#include "zafi_state/src/container.h"

namespace zafi {

SessionSoundModel::~SessionSoundModel()
{
    leave();
}

void SessionSoundModel::attached()
{
    _player = container().read(audioPlayerFactoryProvider)->create();
    _lifecycle = container().read(appLifecycleProvider);
    if (_lifecycle)
        connect(_lifecycle.get(), &AppLifecycle::pausedNow, this, [this] {
            if (!_left)
                _player->stop();
        });
    (void)start();
}

QCoro::Task<void> SessionSoundModel::start()
{
    const std::weak_ptr<const int> life = _life;
    const std::shared_ptr<AudioSession> session = container().read(audioSessionProvider);
    try {
        QCoro::Task<void> configuring = session->configureForSpokenAudio();
        co_await std::move(configuring);
    } catch (const std::exception& e) {
        qCDebug(lcComponents) << "session sound" << _source << "not played: the audio session refused:" << e.what();
        co_return;
    }
    // Expiry is tested first, because reading _left is not valid once the model is destroyed.
    if (life.expired() || _left)
        co_return;
    _player->setPlaylist({_source}, true);
    // No sound starts in the background, nor later for a view that opened there.
    if (_lifecycle && _lifecycle->paused()) {
        qCDebug(lcComponents) << "session sound" << _source << "not played: the application is in the background";
        co_return;
    }
    _player->play();
}

void SessionSoundModel::leave()
{
    // The destructor calls this again after an explicit leave(); the flag keeps that second call
    // from releasing twice.
    if (_left)
        return;
    _left = true;
    if (_lifecycle)
        disconnect(_lifecycle.get(), nullptr, this, nullptr);
    // There is no player when the model goes away before attached() ran.
    if (_player)
        _player->release();
}

} // namespace zafi
