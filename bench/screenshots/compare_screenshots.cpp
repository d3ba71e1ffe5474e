// Compares two folders of screenshots (the same file names), pixel by pixel: for each PNG the
// largest difference of any channel and how many pixels differ by more than the tolerance.
// Used to check that a change meant to be invisible is.
//
//   compare_screenshots BEFORE_DIR AFTER_DIR [TOLERANCE=8]
//
// Exits 1 when a picture is missing, changed size, or has pixels beyond the tolerance.
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: compare_screenshots BEFORE_DIR AFTER_DIR [TOLERANCE]\n");
        return 2;
    }
    const QDir before(QString::fromLocal8Bit(argv[1])), after(QString::fromLocal8Bit(argv[2]));
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
    bool ok = true;
    for (const QString& name : before.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QImage a = QImage(before.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(after.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (b.isNull() || a.size() != b.size()) {
            std::printf("%-60s %s\n", qPrintable(name), b.isNull() ? "missing" : "size changed");
            ok = false;
            continue;
        }
        int worst = 0;
        qint64 beyond = 0;
        QRect where; // of the pixels beyond the tolerance
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const int d = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                        std::abs(qBlue(ra[x]) - qBlue(rb[x])), std::abs(qAlpha(ra[x]) - qAlpha(rb[x]))});
                worst = std::max(worst, d);
                if (d > tolerance) {
                    ++beyond;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        if (worst > 0)
            std::printf(
                "%-52s largest difference %3d, %5lld pixels beyond %d%s\n", qPrintable(name), worst,
                static_cast<long long>(beyond), tolerance,
                beyond
                    ? qPrintable(
                          QStringLiteral(" in %1,%2 %3x%4").arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height()))
                    : "");
        ok = ok && beyond == 0;
    }
    std::printf(ok ? "all within the tolerance\n" : "some pictures differ\n");
    return ok ? 0 : 1;
}
