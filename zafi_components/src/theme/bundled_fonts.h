#pragma once
// The font files bundled with the module's resources.
#include <QString>
#include <QStringList>

namespace zafi {

// Where the build puts zafi_components/assets/fonts/ among the module's resources.
inline const QString kBundledFontsPath = QStringLiteral(":/Zafi/assets/fonts");

// Adds every .ttf and .otf file under kBundledFontsPath to the application's font database and
// gives the families they hold (sorted, each once). The files are added only on the first call;
// later calls give the same families. Needs a QGuiApplication. Gives an empty list when the build
// bundled no fonts, so text then falls back to the platform's fonts.
QStringList registerBundledFonts();

} // namespace zafi
