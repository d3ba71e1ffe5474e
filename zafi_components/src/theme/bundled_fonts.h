#pragma once
// The font files bundled with the module's resources.
#include <QList>
#include <QString>
#include <QStringList>

namespace zafi {

struct TextTheme;

// Where the build puts zafi_components/assets/fonts/ among the module's resources.
inline const QString kBundledFontsPath = QStringLiteral(":/Zafi/assets/fonts");

// Adds every .ttf and .otf file under kBundledFontsPath to the application's font database and
// gives the families they hold (sorted, each once). Files are added only once; later calls give
// the same families. Needs a QGuiApplication. Gives an empty list when the build bundled no
// fonts, so text then falls back to the platform's fonts.
QStringList registerBundledFonts();

// Adds the bundled files of these weights (100..900, read from the file names, as in
// "Montserrat_600SemiBold.ttf") that are not added yet. Each file costs start-up time and memory,
// so the module adds only the weights its text theme uses, and more when a host theme asks.
// Needs a QGuiApplication (does nothing without one); GUI thread only.
void registerBundledFontWeights(const QList<int>& weights);

// The weight a font file's name ends with: "_", a hundred from 100 to 900, letters, then ".ttf"
// or ".otf" ("Montserrat_800ExtraBold.ttf" is 800); 0 for any other name.
[[nodiscard]] int bundledFontWeight(QStringView fileName);

// The weights of the bundled family (kDefaultFontFamily) that views of this text theme show:
// those of its styles in that family, and the heavier heading the error screen sets itself.
[[nodiscard]] QList<int> bundledWeightsFor(const TextTheme& theme);

} // namespace zafi
