#include "zafi_components/src/theme/bundled_fonts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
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

} // namespace

// Read by hand, as the file names are listed above: a regular expression would bring PCRE's
// compiler and its pages into every start.
int bundledFontWeight(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || (name.sliced(dot + 1) != u"ttf" && name.sliced(dot + 1) != u"otf"))
        return 0;
    const qsizetype underscore = name.first(dot).lastIndexOf(u'_');
    if (underscore < 0 || dot - underscore < 4)
        return 0;
    const QStringView hundreds = name.sliced(underscore + 1, 3);
    if (hundreds[0] < u'1' || hundreds[0] > u'9' || hundreds[1] != u'0' || hundreds[2] != u'0')
        return 0;
    for (QChar c : name.sliced(underscore + 4, dot - underscore - 4))
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return 0;
    return (hundreds[0].unicode() - u'0') * 100;
}

namespace {

BundledFiles& bundled()
{
    static BundledFiles files = [] {
        BundledFiles found;
        // Without name filters: QDirIterator matches those with a regular expression.
        QDirIterator it(kBundledFontsPath, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String(".ttf")) && !path.endsWith(QLatin1String(".otf")))
                continue;
            if (const int weight = bundledFontWeight(QFileInfo(path).fileName()))
                found.byWeight[weight].append(path);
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
