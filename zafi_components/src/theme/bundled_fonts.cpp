#include "zafi_components/src/theme/bundled_fonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>

namespace zafi {

QStringList registerBundledFonts()
{
    if (!qGuiApp)
        return {}; // the font database needs the application object; nothing is cached yet
    static const QStringList families = [] {
        QStringList found;
        QDirIterator it(kBundledFontsPath, {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const int id = QFontDatabase::addApplicationFont(it.next());
            if (id >= 0)
                found += QFontDatabase::applicationFontFamilies(id);
        }
        found.sort();
        found.removeDuplicates();
        return found;
    }();
    return families;
}

} // namespace zafi
