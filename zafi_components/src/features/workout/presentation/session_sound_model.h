#pragma once
// A sound played once when a session view opens (the phase's welcome, the completion's
// complete): its own player, whatever the audio settings say. It stops when the application
// goes to the background and is released with the view (or by leave(), when the page starts
// leaving). Any audio problem ends it silently.
//
//   SessionSoundModel { id: sound; source: "qrc:/Zafi/assets/audio/audio-welcome.mp3" }
//   function leaving() { sound.leave() }
#include "zafi_components/src/app/view_model.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

namespace zafi {

class AudioPlaylistPlayer;
class AppLifecycle;

class SessionSoundModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the view is complete.
    Q_PROPERTY(QUrl source MEMBER _source NOTIFY sourceChanged)
public:
    explicit SessionSoundModel(QObject* parent = nullptr) : ViewModel(parent) { }
    ~SessionSoundModel() override;

    Q_INVOKABLE void leave();

signals:
    void sourceChanged();

protected:
    void attached() override;

private:
    QCoro::Task<void> start();

    QUrl _source;
    std::shared_ptr<AudioPlaylistPlayer> _player;
    std::shared_ptr<AppLifecycle> _lifecycle;
    bool _left = false;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

} // namespace zafi
