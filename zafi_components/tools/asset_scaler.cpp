// Writes the copy of a PNG asset that the module's asset provider reads in place of scaling the
// picture when it is shown (see asset_image_provider.h), scaled by the provider's own code:
//
//   zafi-asset-scaler SOURCE.png WIDTHxHEIGHT OUT.png
//
// Run by the build; fails when the picture does not scale to exactly that size.
#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

#include "zafi_components/src/common_widgets/asset_image_provider.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList wh = args.size() == 4 ? args[2].split(QLatin1Char('x')) : QStringList();
    if (wh.size() != 2) {
        std::fprintf(stderr, "usage: zafi-asset-scaler SOURCE.png WIDTHxHEIGHT OUT.png\n");
        return 2;
    }
    const QSize size(wh[0].toInt(), wh[1].toInt());
    const QImage scaled = zafi::AssetImageProvider::decodeFile(args[1], QSize(size.width(), 0));
    if (scaled.size() != size) {
        std::fprintf(stderr, "zafi-asset-scaler: %s scales to %dx%d, not %s\n", qPrintable(args[1]), scaled.width(),
                     scaled.height(), qPrintable(args[2]));
        return 1;
    }
    // A PNG holds straight 8-bit pixels as they are; premultiplied ones it would change.
    if (scaled.format() != QImage::Format_ARGB32 && scaled.format() != QImage::Format_RGB32) {
        std::fprintf(stderr, "zafi-asset-scaler: %s scales to pixels a PNG cannot hold as they are (format %d)\n",
                     qPrintable(args[1]), int(scaled.format()));
        return 1;
    }
    if (!scaled.save(args[3], "png")) {
        std::fprintf(stderr, "zafi-asset-scaler: cannot write %s\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
