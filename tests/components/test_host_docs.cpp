// The host documentation against the tables the module reads the keys with: the colour and text
// style tables are written from the code, the start pages and dashboard items are checked value
// by value. A host that follows the document gets what the module does.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "zafi_components/src/features/dashboard/domain/dashboard_tiles.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/theme/color_theme.h"
#include "zafi_components/src/theme/text_theme.h"

using namespace zafi;

namespace {

const QString kDocument = QStringLiteral("docs/host-integration.md");

QString sourcePath(const QString& relative)
{
    return qEnvironmentVariable("ZAFI_SOURCE_DIR") + QLatin1Char('/') + relative;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines between "<!-- NAME: ... -->" and "<!-- end of NAME -->": where they start in the
// text and how long they are; a start of -1 when the markers are missing.
struct Region {
    qsizetype start = -1;
    qsizetype length = 0;
};

Region regionOf(const QString& text, const QString& name)
{
    const qsizetype open = text.indexOf(QStringLiteral("<!-- ") + name + QStringLiteral(":"));
    const qsizetype close = text.indexOf(QStringLiteral("<!-- end of ") + name + QStringLiteral(" -->"));
    if (open < 0 || close < open)
        return {};
    const qsizetype start = text.indexOf(QLatin1Char('\n'), open) + 1;
    return {start, close - start};
}

QString table(const QString& keyHeading, const QList<ThemeKey>& keys)
{
    QString out = QStringLiteral("| %1 | takes | default |\n|---|---|---|\n").arg(keyHeading);
    for (const ThemeKey& k : keys) {
        // A colour in code quotes: to Doxygen "#" and a word is a link.
        const QString value =
            k.defaultValue.startsWith(QLatin1Char('#')) ? QLatin1Char('`') + k.defaultValue + QLatin1Char('`') : k.defaultValue;
        out += QStringLiteral("| \"%1\" | %2 | %3 |\n").arg(k.key, k.takes, value);
    }
    return out;
}

// The quoted values of the first column of a table.
QStringList firstColumn(const QString& lines)
{
    static const QRegularExpression row(QStringLiteral("^\\| \"([^\"]*)\" \\|"), QRegularExpression::MultilineOption);
    QStringList values;
    for (auto it = row.globalMatch(lines); it.hasNext();)
        values.append(it.next().captured(1));
    return values;
}

// The generated tables, by the name of their region.
QList<std::pair<QString, QString>> generatedTables()
{
    return {{QStringLiteral("colour keys"), table(QStringLiteral("\"colors\" key"), colorThemeKeys())},
            {QStringLiteral("text styles"), table(QStringLiteral("\"text_styles\" key"), textStyleKeys())}};
}

// The document with every generated table as the module has it.
QString withGeneratedTables(QString text)
{
    for (const auto& [name, expected] : generatedTables())
        if (const Region r = regionOf(text, name); r.start >= 0)
            text.replace(r.start, r.length, expected);
    return text;
}

} // namespace

class TestHostDocs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        _text = readAll(sourcePath(kDocument));
        QVERIFY2(!_text.isEmpty(), qPrintable(sourcePath(kDocument)));
    }

    // Every key in the order the module reads them, with its default. The 42 colour keys and 15
    // text styles come from the tables of color_theme.cpp and text_theme.cpp.
    void themeTablesAreTheModules_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("expected");
        for (const auto& [name, expected] : generatedTables())
            QTest::newRow(qPrintable(name)) << name << expected;
    }
    void themeTablesAreTheModules()
    {
        QFETCH(QString, region);
        QFETCH(QString, expected);
        const Region r = regionOf(_text, region);
        QVERIFY2(r.start >= 0, qPrintable(kDocument + ": no markers for the " + region));
        if (_text.mid(r.start, r.length) == expected)
            return;
        // The document as it should be, for the developer to look at and copy over.
        const QString path =
            qEnvironmentVariable("ZAFI_BINARY_DIR", QStringLiteral(".")) + QStringLiteral("/host-integration.md");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(withGeneratedTables(_text).toUtf8());
        QFAIL(qPrintable(
            QStringLiteral("%1: the %2 differ from the module's table; %3 has them as they are").arg(kDocument, region, path)));
    }

    // The values a host may send, each listed once, in the module's order.
    void listedValuesAreTheModules_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QStringList>("values");
        QStringList items;
        for (const DashboardTile& tile : allDashboardTiles())
            items.append(tile.item);
        QTest::newRow("start pages") << "start pages" << startingPages();
        QTest::newRow("dashboard items") << "dashboard items" << items;
    }
    void listedValuesAreTheModules()
    {
        QFETCH(QString, region);
        QFETCH(QStringList, values);
        const Region r = regionOf(_text, region);
        QVERIFY2(r.start >= 0, qPrintable(kDocument + ": no markers for the " + region));
        QCOMPARE(firstColumn(_text.mid(r.start, r.length)), values);
    }

private:
    QString _text;
};

QTEST_GUILESS_MAIN(TestHostDocs)
#include "test_host_docs.moc"
