#pragma once
// The MPRIS 2 player interface: what plays (NowPlaying) as its properties, and its methods as
// MediaCommands. Seeking is not offered (CanSeek false): the position follows the count-down.
// Property changes go out as PropertiesChanged, except Position, which clients read when they
// need it (as MPRIS asks).
#include "zafi_platform/src/system/now_playing.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <functional>

namespace zafi {

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(double Volume READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlayPause)
    Q_PROPERTY(bool CanPause READ canPlayPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    MprisPlayerAdaptor(QObject* parent, std::function<void(MediaCommand)> onCommand);

    // New values; with a connection, the changed properties are signalled on it.
    void setPlaying(const NowPlaying& playing, QDBusConnection* signalOn);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    QVariantMap metadata() const;
    qlonglong position() const;
    bool canGoNext() const { return _playing.canGoNext; }
    bool canGoPrevious() const { return _playing.canGoPrevious; }
    bool canPlayPause() const { return _playing.canPlayPause; }
    bool canSeek() const { return false; }
    bool canControl() const { return true; }

public slots:
    void Next() { _onCommand(MediaCommand::Next); }
    void Previous() { _onCommand(MediaCommand::Previous); }
    void Pause() { _onCommand(MediaCommand::Pause); }
    void PlayPause() { _onCommand(MediaCommand::PlayPause); }
    // Nothing on screen stops more than a pause does.
    void Stop() { _onCommand(MediaCommand::Pause); }
    void Play() { _onCommand(MediaCommand::Play); }
    void Seek(qlonglong) { }
    void SetPosition(const QDBusObjectPath&, qlonglong) { }
    void OpenUri(const QString&) { }

private:
    std::function<void(MediaCommand)> _onCommand;
    NowPlaying _playing;
    int _track = 0; // a new track id for each new exercise
};

} // namespace zafi
