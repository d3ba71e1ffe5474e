/*
 * Settles the media backend once, when the plugin is constructed, and then makes media and speech
 * engines on request. The constructor compares the environment's choice, or the preferred backend,
 * with the plugins found on disk and keeps the outcome as a text in _unavailable. An empty text
 * means a backend is usable; otherwise createEngine() returns null. Speech engines do not depend
 * on that text.
 */
#include "zafi_media_qt/src/qt_media_backend_plugin.h"

#include "zafi_media_qt/src/media_logging.h"
#include "zafi_media_qt/src/qt_media_engine.h"
#include "zafi_media_qt/src/qt_speech_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace zafi {

Q_LOGGING_CATEGORY(lcMedia, "zafi.media")

namespace {

constexpr auto kBackendVariable = "QT_MEDIA_BACKEND";
constexpr auto kPreferredBackend = "ffmpeg";

// The backends Qt Multimedia could load: the keys of the plugins in multimedia/ under Qt's
// plugin paths, read from their metadata (nothing is loaded).
QStringList installedBackends()
{
    QStringList keys;
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/multimedia"));
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
            // Goes by the file name's suffix alone, so other files in the folder are passed over
            // before a loader is made for them.
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QJsonObject meta = QPluginLoader(file.filePath()).metaData();
            if (meta.value(QLatin1String("IID")).toString() != QLatin1String("org.qt-project.Qt.QPlatformMediaPlugin"))
                continue;
            // One plugin may list several keys, and each counts as a backend name.
            for (const QJsonValue key : meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                keys << key.toString();
        }
    }
    // The same backend can turn up under more than one library path.
    keys.removeDuplicates();
    return keys;
}

// Sets the backend for the process, or says why there is none to use.
QString chooseBackend()
{
    const QStringList installed = installedBackends();
    const QString installedText = installed.isEmpty() ? QStringLiteral("none") : installed.join(QStringLiteral(", "));
    const QString chosen = qEnvironmentVariable(kBackendVariable);
    // A variable that is set but empty counts as not set. The match below is case-sensitive, so
    // "FFmpeg" is refused where "ffmpeg" is installed.
    if (!chosen.isEmpty()) {
        if (!installed.contains(chosen))
            return QStringLiteral("the media backend %1 set in %2 is not installed (installed: %3)")
                .arg(chosen, QLatin1String(kBackendVariable), installedText);
        qCDebug(lcMedia) << "media backend" << chosen << "as set in" << kBackendVariable;
        return {};
    }
    if (!installed.contains(QLatin1String(kPreferredBackend)))
        return QStringLiteral("Qt Multimedia's %1 backend is not installed (installed: %2)")
            .arg(QLatin1String(kPreferredBackend), installedText);
    // Changes the environment of the whole process, so a plugin instance made later finds this
    // value and takes it as the choice already made.
    qputenv(kBackendVariable, kPreferredBackend);
    qCDebug(lcMedia) << "media backend" << kPreferredBackend;
    return {};
}

} // namespace

QtMediaBackendPlugin::QtMediaBackendPlugin() : _unavailable(chooseBackend()) { }

MediaEngine* QtMediaBackendPlugin::createEngine(MediaEngine::Events events, bool withVideo, QObject* owner)
{
    if (!_unavailable.isEmpty())
        return nullptr;
    return new QtMediaEngine(std::move(events), withVideo, owner);
}

SpeechEngine* QtMediaBackendPlugin::createSpeechEngine(SpeechEngine::Events events, const QLocale& locale, QObject* owner,
                                                       QString* unavailable)
{
    // Not held back by _unavailable: create() makes its own checks and writes its own reason.
    return QtSpeechEngine::create(std::move(events), locale, owner, unavailable);
}

} // namespace zafi
