#include "zafi_components/src/theme/bundled_fonts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QResource>

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/theme/text_theme.h"

namespace zafi {

namespace {

// The error screen's heading sets this weight whatever the theme says.
constexpr int kErrorHeadingWeight = 800;

struct BundledFiles {
    QHash<int, QStringList> byWeight; // files not added yet
    QStringList other; // files whose name carries no weight
    QStringList families; // of the files added so far
};

BundledFiles& bundled()
{
    static BundledFiles files = [] {
        BundledFiles found;
        static const QRegularExpression weightInName(QStringLiteral("_([1-9]00)[A-Za-z]*\\.(ttf|otf)$"));
        QDirIterator it(kBundledFontsPath, {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QRegularExpressionMatch m = weightInName.match(QFileInfo(path).fileName());
            if (m.hasMatch())
                found.byWeight[m.captured(1).toInt()].append(path);
            else
                found.other.append(path);
        }
        return found;
    }();
    return files;
}

void addFiles(BundledFiles& files, const QStringList& paths)
{
    for (const QString& path : paths) {
        // A font stored uncompressed in the resources is handed over where it lies: read as a
        // file it would be copied onto the heap (some 330 KB a weight) and kept there.
        const QResource resource(path);
        const int id = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                                 reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())))
                           : QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            files.families += QFontDatabase::applicationFontFamilies(id);
        else
            qCWarning(lcComponents) << "cannot add the bundled font" << path;
    }
    files.families.sort();
    files.families.removeDuplicates();
}

} // namespace

QStringList registerBundledFonts()
{
    if (!qGuiApp)
        return {}; // the font database needs the application object; nothing is cached yet
    BundledFiles& files = bundled();
    registerBundledFontWeights(files.byWeight.keys());
    addFiles(files, std::exchange(files.other, {}));
    return files.families;
}

void registerBundledFontWeights(const QList<int>& weights)
{
    if (!qGuiApp)
        return;
    BundledFiles& files = bundled();
    for (int weight : weights) {
        if (const QStringList paths = files.byWeight.take(weight); !paths.isEmpty())
            addFiles(files, paths);
    }
}

QList<int> bundledWeightsFor(const TextTheme& theme)
{
    QList<int> weights{kErrorHeadingWeight};
    for (const TextStyle& style : theme.styles()) {
        if (style.fontFamily == kDefaultFontFamily && !weights.contains(style.fontWeight))
            weights.append(style.fontWeight);
    }
    std::sort(weights.begin(), weights.end());
    return weights;
}

} // namespace zafi
