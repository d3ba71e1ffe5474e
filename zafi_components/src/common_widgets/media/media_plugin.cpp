#include "zafi_components/src/common_widgets/media/media_plugin.h"

#include "zafi_components/src/components_logging.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include <dlfcn.h>

namespace zafi {

namespace {

constexpr auto kPluginFile = "libzafi_media_qt.so";

QStringList candidates()
{
    QStringList paths;
    const QString fromEnvironment = qEnvironmentVariable("ZAFI_MEDIA_PLUGIN");
    if (!fromEnvironment.isEmpty())
        paths << fromEnvironment;
    Dl_info info{};
    QString binary;
    if (dladdr(reinterpret_cast<const void*>(&candidates), &info) != 0 && info.dli_fname)
        binary = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    if (!binary.isEmpty())
        paths << QFileInfo(binary).absoluteDir().filePath(QStringLiteral(ZAFI_MEDIA_PLUGIN_FOLDER "/") +
                                                          QLatin1String(kPluginFile));
#if defined(ZAFI_MEDIA_PLUGIN_BUILD_DIR) && defined(ZAFI_BUILD_TREE)
    // Only a binary that still lies in the build tree looks there: an installed library must never
    // load code from wherever the machine that built it kept its build.
    const QString tree = QDir(QStringLiteral(ZAFI_BUILD_TREE)).canonicalPath();
    if (!tree.isEmpty() && binary.startsWith(tree + QLatin1Char('/')))
        paths << QDir(QStringLiteral(ZAFI_MEDIA_PLUGIN_BUILD_DIR)).filePath(QLatin1String(kPluginFile));
    else
        qCDebug(lcComponents) << "media plugin: not looking in the build tree for" << binary;
#endif
    paths.removeDuplicates();
    return paths;
}

struct Loaded {
    MediaBackend* backend = nullptr;
    QString path;
    QString error;
};

Loaded load()
{
    Loaded result;
    QStringList failures;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path)) {
            failures << path + QStringLiteral(": not there");
            continue;
        }
        QPluginLoader loader(path); // never unloaded: engines and their Qt objects live on
        QObject* instance = loader.instance();
        auto* backend = qobject_cast<MediaBackend*>(instance);
        if (backend) {
            // No usable Qt Multimedia backend is the machine's state, not a fault of the SDK:
            // the module runs without video and sound.
            if (const QString reason = backend->unavailableReason(); !reason.isEmpty()) {
                result.error = QStringLiteral("no video or sound: ") + reason;
                qCDebug(lcComponents).noquote() << result.error;
                return result;
            }
            result.backend = backend;
            result.path = path;
            qCDebug(lcComponents) << "media plugin loaded from" << path;
            return result;
        }
        failures << path + QStringLiteral(": ") + (instance ? QStringLiteral("not a media plugin") : loader.errorString());
    }
    result.error = QStringLiteral("the media plugin could not be loaded (%1)").arg(failures.join(QStringLiteral("; ")));
    qCWarning(lcComponents).noquote() << result.error;
    return result;
}

const Loaded& loaded()
{
    static const Loaded instance = load();
    return instance;
}

} // namespace

MediaBackend* mediaBackend()
{
    return loaded().backend;
}

QString mediaBackendError()
{
    return loaded().error;
}

QString mediaPluginPath()
{
    return loaded().path;
}

} // namespace zafi
