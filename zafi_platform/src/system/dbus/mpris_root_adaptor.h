#pragma once
// The MPRIS 2 root interface of the module's player: a player that cannot be raised or quit
// from outside and has no track list.
#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace zafi {

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    explicit MprisRootAdaptor(QObject* parent) : QDBusAbstractAdaptor(parent) { }

    bool no() const { return false; }
    QStringList none() const { return {}; }
    // The application's name as the user knows it.
    QString identity() const;

public slots:
    void Raise() { }
    void Quit() { }
};

} // namespace zafi
