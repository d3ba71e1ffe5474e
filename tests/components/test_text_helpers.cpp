// The small text helpers and the styled question line with its rich-text form.
#include "zafi_components/src/theme/hex_color.h"
#include "zafi_components/src/theme/styled_text.h"
#include "zafi_components/src/utils/text_helpers.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

using namespace zafi;

namespace {

// The two styles share size and weight and differ in colour alone, so colour is what tells a side
// run from a normal one in describe() and in the rich-text test.
const TextStyle kNormal = TextStyle::of(24, 800).withColor(argb(0xFF4F4F4F));
const TextStyle kSide = TextStyle::of(24, 800).withColor(argb(0xFF3E66B9));

// Runs written as "n:text" (normal style) or "s:text" (side style).
QStringList describe(const TextRuns& runs)
{
    QStringList out;
    for (const TextRun& run : runs) {
        // A run in neither style gets "?:", which no expected list contains, so a wrong style
        // fails the comparison.
        const QString tag = run.style == kNormal ? "n:" : run.style == kSide ? "s:" : "?:";
        out << tag + run.text;
    }
    return out;
}

// Holds copies of the text and the format, because the document they come from is gone when
// fragmentsOf() returns.
struct Fragment {
    QString text;
    QTextCharFormat format;
};

// Loads the markup into a QTextDocument and reads back what Qt made of it, so the tests judge the
// shown result and not the HTML string. plain is written without a check and must not be null;
// blocks may be left out.
QList<Fragment> fragmentsOf(const QString& html, QString* plain, int* blocks = nullptr)
{
    QTextDocument doc;
    doc.setHtml(html);
    *plain = doc.toPlainText();
    if (blocks)
        *blocks = doc.blockCount();
    QList<Fragment> out;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.append({it.fragment().text(), it.fragment().charFormat()});
    }
    return out;
}

} // namespace

// The table-driven tests come in pairs: the _data slot fills the rows, then Qt Test calls the slot
// of the same name once per row, where QFETCH reads the columns by name. Many slots carry the name
// of the helper they test, so the calls inside them need the zafi:: prefix; without it the name
// would find the slot.
class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void controlledSplit_data();
    void controlledSplit();
    void generateListText_data();
    void generateListText();
    void richTextKeepsRunsAndStyles();
    void richTextEscapes_data();
    void richTextEscapes();

    void toCapitalized_data();
    void toCapitalized();
    void toTitleCase_data();
    void toTitleCase();
    void toMinutesFormat_data();
    void toMinutesFormat();
    void countText_data();
    void countText();
    void addBreakLinesToList_data();
    void addBreakLinesToList();
    void elementsAppearInBothList();
};

// A text with a marker gives exactly three parts, head, marker and tail, and a text without one
// gives a single part. Joined again, the parts are the text itself.
void TestTextHelpers::controlledSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("middle") << "Raise your {side} arm" << QStringList{"Raise your ", "{side}", " arm"};
    // The empty head is kept, so the marker stays at index 1 wherever it stands.
    QTest::newRow("start") << "{side} arm" << QStringList{"", "{side}", " arm"};
    QTest::newRow("end") << "Raise {side}" << QStringList{"Raise ", "{side}", ""};
    QTest::newRow("alone") << "{side}" << QStringList{"", "{side}", ""};
    // The split is at the first marker and the rest is left whole, so a tail can still hold a
    // marker; generateListText has a row for that case.
    QTest::newRow("second stays in the tail") << "A {side} B {side} C" << QStringList{"A ", "{side}", " B {side} C"};
    QTest::newRow("no marker") << "Raise your arm" << QStringList{"Raise your arm"};
    QTest::newRow("empty") << "" << QStringList{""};
    QTest::newRow("case matters") << "a {Side} b" << QStringList{"a {Side} b"};
    QTest::newRow("broken marker") << "a {side b" << QStringList{"a {side b"};
}

void TestTextHelpers::controlledSplit()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(zafi::controlledSplit(text), parts);
}

// In the expected runs the first two characters are the tag and the rest is the run's exact text.
// "s: Left" is therefore the text " Left": the blank in front belongs to the run, as it does in "
// Side".
void TestTextHelpers::generateListText_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("bilateral");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");

    QTest::newRow("marker in the middle") << "Left" << true << "Raise your {side} arm"
                                          << QStringList{"n:Raise your ", "s: Left", "n: Side", "n: arm"};
    // A marker decides by itself: the bilateral flag changes the result just in texts without one,
    // as the two "no marker" rows show.
    QTest::newRow("marker, one-sided question still gets side runs")
        << "Left" << false << "Raise your {side} arm" << QStringList{"n:Raise your ", "s: Left", "n: Side", "n: arm"};
    QTest::newRow("marker with empty side") << "" << false << "Raise your {side} arm"
                                            << QStringList{"n:Raise your ", "s: ", "n: Side", "n: arm"};
    QTest::newRow("no marker, bilateral") << "Right" << true << "Raise your arm"
                                          << QStringList{"n:Raise your arm", "s: Right", "n: Side"};
    QTest::newRow("no marker, one-sided") << "Left" << false << "Raise your arm" << QStringList{"n:Raise your arm"};
    // The split leaves " B {side} C" as the tail. A part that holds a marker is replaced whole by
    // the side runs, so " B " and " C" do not show up in the result.
    QTest::newRow("second marker swallows the tail")
        << "Left" << true << "A {side} B {side} C" << QStringList{"n:A ", "s: Left", "n: Side", "s: Left", "n: Side"};
    QTest::newRow("marker first, empty head skipped")
        << "Left" << true << "{side} leg" << QStringList{"s: Left", "n: Side", "n: leg"};
    QTest::newRow("marker last, empty tail skipped")
        << "Left" << true << "Stand on {side}" << QStringList{"n:Stand on ", "s: Left", "n: Side"};
    // Here the empty text keeps its run, unlike an empty head or tail beside a marker, so the list
    // starts with "n:".
    QTest::newRow("empty question, bilateral") << "Left" << true << "" << QStringList{"n:", "s: Left", "n: Side"};
}

void TestTextHelpers::generateListText()
{
    QFETCH(QString, side);
    QFETCH(bool, bilateral);
    QFETCH(QString, text);
    QFETCH(QStringList, runs);
    QCOMPARE(describe(zafi::generateListText(side, bilateral, kNormal, kSide, text)), runs);
}

void TestTextHelpers::richTextKeepsRunsAndStyles()
{
    // The two blanks before "arm" matter because HTML folds a row of blanks into one unless the
    // markup prevents it.
    const TextRuns runs = zafi::generateListText("Left", true, kNormal, kSide, "Raise your {side}  arm");
    QString plain;
    const QList<Fragment> fragments = fragmentsOf(toRichText(runs), &plain);
    // Blanks are kept exactly: "your " + " Left" shows two blanks, as do the two before "arm".
    QCOMPARE(plain, QStringLiteral("Raise your  Left Side  arm"));
    // Neighbouring runs of one style merge into one fragment.
    QCOMPARE(fragments.size(), 3);
    // Four runs went in: "Raise your ", " Left", " Side" and "  arm". The last two share a style,
    // so the side run is fragment 1 between two normal ones, which the loop below relies on.
    QCOMPARE(fragments[1].text, QStringLiteral(" Left"));
    for (int i = 0; i < fragments.size(); ++i) {
        const QTextCharFormat& f = fragments[i].format;
        const TextStyle& style = i == 1 ? kSide : kNormal;
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Montserrat"});
        QCOMPARE(f.intProperty(QTextFormat::FontPixelSize), 24);
        QCOMPARE(f.fontWeight(), 800);
        QCOMPARE(f.foreground().color(), style.color);
    }

    // A style with no size or colour adds neither; a translucent colour keeps its alpha.
    TextStyle plainStyle;
    plainStyle.fontWeight = 300;
    const QList<Fragment> other =
        fragmentsOf(toRichText({{"a", plainStyle}, {"b", plainStyle.withColor(argb(0x803E66B9))}}), &plain);
    QCOMPARE(other.size(), 2);
    QVERIFY(!other[0].format.hasProperty(QTextFormat::FontPixelSize));
    QVERIFY(!other[0].format.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(other[0].format.fontWeight(), 300);
    // rgba() packs the alpha into the top byte, so a lost alpha would read 0xFF3E66B9.
    QCOMPARE(other[1].format.foreground().color().rgba(), 0x803E66B9u);
}

// The text lands in the HTML body and the family in a style value inside a tag, so the two need
// different escaping. Each row expects the text back exactly as given, whatever the family holds.
void TestTextHelpers::richTextEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("shown");

    QTest::newRow("markup in text") << "<b>bold</b> & <img src=x>"
                                    << "Montserrat"
                                    << "<b>bold</b> & <img src=x>";
    // If the ampersands were not escaped, the document would decode these and show "& <".
    QTest::newRow("entity-looking text") << "&amp; &lt;"
                                         << "Montserrat"
                                         << "&amp; &lt;";
    QTest::newRow("quotes in text") << R"(say "hi" it's)"
                                    << "Montserrat"
                                    << R"(say "hi" it's)";
    // toPlainText() gives "\n" for a line break and for a new paragraph alike; the block count in
    // the test tells them apart.
    QTest::newRow("line break") << "Bands\nMat"
                                << "Montserrat"
                                << "Bands\nMat";
    QTest::newRow("family with quotes") << "x"
                                        << R"(O'Brien "Sans")"
                                        << "x";
    // If the quote closed the CSS string, the text would turn red at 90 pixels, which the checks
    // for no foreground and size 14 would catch.
    QTest::newRow("family breaking out of css") << "x"
                                                << R"(a'; color:red; font-size:90px; ')"
                                                << "x";
    // If the quote closed the tag, "y" would join the shown text and the comparison with "x" would
    // fail.
    QTest::newRow("family breaking out of the tag") << "x"
                                                    << R"("><b>y</b><span ")"
                                                    << "x";
    QTest::newRow("backslash in family") << "x"
                                         << R"(A\'B)"
                                         << "x";
}

void TestTextHelpers::richTextEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QString, shown);

    const TextStyle style = TextStyle::of(14, 400).withFontFamily(family);
    QString plain;
    int blocks = 0;
    const QList<Fragment> fragments = fragmentsOf(toRichText({{text, style}}), &plain, &blocks);
    QCOMPARE(plain, shown);
    QCOMPARE(blocks, 1); // a line break, not a new paragraph
    for (const Fragment& f : fragments) {
        QCOMPARE(f.format.fontFamilies().toStringList(), QStringList{family});
        QCOMPARE(f.format.intProperty(QTextFormat::FontPixelSize), 14);
        // The style has no colour, so a foreground here could only come from the text or the
        // family being read as markup.
        QVERIFY(!f.format.hasProperty(QTextFormat::ForegroundBrush));
        QCOMPARE(f.format.fontWeight(), 400);
    }
}

// The first character is raised and the others are lowered, so capitals inside a word do not
// survive.
void TestTextHelpers::toCapitalized_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("upper") << "FULL"
                           << "Full";
    QTest::newRow("lower") << "body"
                           << "Body";
    QTest::newRow("one letter") << "a"
                                << "A";
    QTest::newRow("mixed") << "mObIlItY"
                           << "Mobility";
    QTest::newRow("digit first") << "3RD"
                                 << "3rd";
    QTest::newRow("blank first") << " aB"
                                 << " ab";
    QTest::newRow("non-ascii") << QStringLiteral("ÉLAN") << QStringLiteral("Élan");
    // Each of these letters takes two QChar units in UTF-16. Raising the first unit alone would
    // change nothing, so the row needs a conversion of the whole code point.
    QTest::newRow("letter beyond the BMP") << QStringLiteral("\U00010428\U00010400") << QStringLiteral("\U00010400\U00010428");
}

void TestTextHelpers::toCapitalized()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(zafi::toCapitalized(text), expected);
}

void TestTextHelpers::toTitleCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("runs of blanks") << "FULL  body   strength"
                                    << "Full Body Strength";
    QTest::newRow("single word") << "core"
                                 << "Core";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("numbers stay") << "Phase 1 / 3"
                                  << "Phase 1 / 3";
    QTest::newRow("leading and trailing runs become one blank") << "  upper body  "
                                                                << " Upper Body ";
    QTest::newRow("only blanks") << "   "
                                 << " ";
    // The tab is part of the word, so "exercise" stands inside a single word and stays lower case.
    QTest::newRow("tabs are not blanks") << "next\texercise"
                                         << "Next\texercise";
    QTest::newRow("hyphenated word is one word") << "LOW-IMPACT cardio"
                                                 << "Low-impact Cardio";
}

void TestTextHelpers::toTitleCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(zafi::toTitleCase(text), expected);
}

void TestTextHelpers::toMinutesFormat_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << qint64(0) << "0:00";
    QTest::newRow("5") << qint64(5) << "0:05";
    QTest::newRow("59") << qint64(59) << "0:59";
    QTest::newRow("60") << qint64(60) << "1:00";
    QTest::newRow("75") << qint64(75) << "1:15";
    QTest::newRow("600") << qint64(600) << "10:00";
    QTest::newRow("3599") << qint64(3599) << "59:59";
    // 3661 = 61 * 60 + 1; there is no hour part.
    QTest::newRow("hours stay minutes") << qint64(3661) << "61:01";
    QTest::newRow("negative") << qint64(-75) << "-1:15";
    // -5 / 60 is 0 in integer division and has no sign, so the minus must come from the seconds
    // and not from the minutes.
    QTest::newRow("negative below a minute") << qint64(-5) << "-0:05";
    // The magnitude 9223372036854775808 does not fit into qint64, so negating the value would
    // overflow. 153722867280912930 * 60 leaves a rest of 8.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-153722867280912930:08";
}

void TestTextHelpers::toMinutesFormat()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(zafi::toMinutesFormat(seconds), expected);
}

void TestTextHelpers::countText_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one is singular") << qint64(1) << "1 minute";
    QTest::newRow("zero is plural") << qint64(0) << "0 minutes";
    QTest::newRow("two") << qint64(2) << "2 minutes";
    QTest::newRow("eleven") << qint64(11) << "11 minutes";
    QTest::newRow("twenty-one stays plural") << qint64(21) << "21 minutes";
    // The singular is for exactly 1; the number without its sign does not count.
    QTest::newRow("minus one") << qint64(-1) << "-1 minutes";
}

void TestTextHelpers::countText()
{
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    // The macro marks the text for the translation tools and hands it on untranslated.
    QCOMPARE(zafi::countText(count, QT_TRANSLATE_N_NOOP("Count", "%n minute(s)")), expected);
}

void TestTextHelpers::addBreakLinesToList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QStringList{} << "None";
    QTest::newRow("one") << QStringList{"Mat"} << "Mat";
    QTest::newRow("two, no trailing break") << QStringList{"Mat", "Resistance band"} << "Mat\nResistance band";
    // A list with one empty label is not an empty list: it gives the label itself and not "None".
    QTest::newRow("one empty label") << QStringList{""} << "";
}

void TestTextHelpers::addBreakLinesToList()
{
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    QCOMPARE(zafi::addBreakLinesToList(items), expected);
}

void TestTextHelpers::elementsAppearInBothList()
{
    const QStringList category{"upper body", "mobility"};
    QVERIFY(zafi::elementsAppearInBothList(QStringList{"core", "mobility"}, category));
    QVERIFY(!zafi::elementsAppearInBothList(QStringList{"core", "Mobility"}, category)); // exact text
    QVERIFY(!zafi::elementsAppearInBothList(QStringList{}, category));
    QVERIFY(!zafi::elementsAppearInBothList(category, QStringList{}));
    // Positions do not matter: 3 stands at index 2 in one list and at index 1 in the other.
    QVERIFY(zafi::elementsAppearInBothList(QList<int>{1, 2, 3}, QList<int>{9, 3}));
    QVERIFY(!zafi::elementsAppearInBothList(QList<int>{1, 2, 3}, QList<int>{4}));
}

QTEST_MAIN(TestTextHelpers)
#include "test_text_helpers.moc"
