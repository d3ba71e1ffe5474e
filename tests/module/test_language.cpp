// The user's language: the "locale" key, the catalogues and their plural forms, the header that
// tells the backend, and every page read in the pseudo-locale and in German at 375x667 (no text
// left untranslated, none clipped or lying over another).
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include "tests/components/every_route.h"
#include "tests/components/route_opener.h"
#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/test_http_server.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/persistence/module_locale.h"
#include "zafi_components/src/utils/text_helpers.h"

using namespace zafi;
using zafi::test::RecordedRequest;
using zafi::test::ReferenceBackend;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;
using zafi::testing::OpenModule;

namespace {

QString keysFor(const QString& baseUrl, const QString& startingPage, const QString& extra)
{
    QString keys =
        QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "%2")").arg(baseUrl, startingPage);
    if (!extra.isEmpty())
        keys += QStringLiteral(", ") + extra;
    return keys + QLatin1Char('}');
}

// The "Accept-Language" values of the content requests so far (the theme request precedes the
// keys and goes without); "(none)" for a request that had none.
QStringList languagesSent(const TestHttpServer& server)
{
    QStringList sent;
    for (const RecordedRequest& r : server.requests())
        if (r.path.startsWith(QLatin1String("/api/v1/")) && r.path != QLatin1String("/api/v1/theme"))
            sent << (r.hasHeader("accept-language") ? QString::fromUtf8(r.header("accept-language")) : QStringLiteral("(none)"));
    sent.removeDuplicates();
    return sent;
}

// What Qt's network stack sends as "Accept-Language" when a request sets none.
QString defaultLanguageHeader(TestHttpServer& server)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.baseUrl() + QStringLiteral("/probe"))));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
        return QStringLiteral("(no answer to the probe)");
    reply->deleteLater();
    for (const RecordedRequest& r : server.requests())
        if (r.path == QLatin1String("/probe"))
            return r.hasHeader("accept-language") ? QString::fromUtf8(r.header("accept-language")) : QStringLiteral("(none)");
    return QStringLiteral("(no probe)");
}

// Every text of the backend's fixtures, simplified and in lower case: what pages show of the
// backend's content, which no catalogue translates.
void collectStrings(const json::value& v, QSet<QString>& into)
{
    if (v.is_string()) {
        for (const QString& line : toQString(v.get_string()).split(QLatin1Char('\n')))
            into.insert(line.simplified().toLower());
    } else if (v.is_array()) {
        for (const json::value& item : v.get_array())
            collectStrings(item, into);
    } else if (v.is_object()) {
        for (const auto& [key, item] : v.get_object())
            collectStrings(item, into);
    }
}
QSet<QString> backendTexts()
{
    QSet<QString> texts{QStringLiteral("sample")}; // the routes' sample arguments
    QDirIterator it(qEnvironmentVariable("ZAFI_SOURCE_DIR") + QStringLiteral("/zafi_backend/fixtures"), {"*.json"});
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        json::error_code ec;
        const json::value v = json::parse(file.readAll().toStdString(), ec);
        if (!ec)
            collectStrings(v, texts);
    }
    return texts;
}

// The part of a text that reads in English in the pseudo-locale: what is left once the
// bracketed (translated) parts and the backend's content are taken out. Empty when none is.
QString untranslatedPart(const QString& text, const QSet<QString>& content)
{
    static const QRegularExpression bracketed(QStringLiteral(R"(\[[^\[\]]*\])"));
    static const QRegularExpression edges(QStringLiteral(R"(^[\W\d_]+|[\W\d_]+$)"));
    static const QRegularExpression letter(QStringLiteral(R"(\p{L})"));
    QString rest = text;
    // Inside out: a translated text may hold another ("[[Àsséssméñts l] çàrd]").
    for (QString before; before != rest;) {
        before = rest;
        rest.replace(bracketed, QStringLiteral("\n"));
    }
    for (QString piece : rest.split(QLatin1Char('\n'))) {
        piece = piece.simplified();
        if (content.contains(piece.toLower()))
            continue;
        piece.remove(edges);
        if (piece.contains(letter) && !content.contains(piece.toLower()))
            return piece;
    }
    return {};
}

// Where a text item paints its text, in window coordinates.
QRectF paintedRect(const QQuickItem* text)
{
    const qreal w = text->property("contentWidth").toReal();
    const qreal h = text->property("contentHeight").toReal();
    const int hAlign = text->property("horizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    const qreal x = hAlign == Qt::AlignRight ? text->width() - w : hAlign == Qt::AlignHCenter ? (text->width() - w) / 2 : 0;
    const qreal y = vAlign == Qt::AlignBottom ? text->height() - h : vAlign == Qt::AlignVCenter ? (text->height() - h) / 2 : 0;
    return text->mapRectToScene(QRectF(x, y, w, h));
}

// Texts cut short (elided, or more lines than they may show; the backend's content may be, by
// design), cut by their own box, by an ancestor that clips or by the screen's sides, and texts that lie over one another (a text's own shadow, the same text in the same
// place, does not count).
QStringList layoutFaults(QQuickWindow* window, const QList<Inspector::Found>& found, const QSet<QString>& content)
{
    QStringList faults;
    struct Painted {
        QString text;
        QRectF rect;
        const QQuickItem* scroller; // the list it scrolls in, or null
    };
    QList<Painted> painted;
    for (const Inspector::Found& f : found) {
        QQuickItem* item = f.item;
        if (!item || !item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            continue;
        const QString name = QLatin1Char('"') + f.text + QLatin1Char('"');
        const QRectF rect = paintedRect(item);
        if (item->property("truncated").toBool()) {
            if (!content.contains(f.text.simplified().toLower()))
                faults << name + QStringLiteral(" is cut short");
        }
        // Wider or taller than its box is no fault while it paints whole (a count-down overflows
        // its column evenly); it is when the text clips itself.
        else if (item->clip() && (item->property("contentWidth").toReal() > item->width() + 1 ||
                                  item->property("contentHeight").toReal() > item->height() + 1))
            faults << name + QStringLiteral(" is cut by its own box (%1x%2 in %3x%4)")
                                 .arg(item->property("contentWidth").toReal())
                                 .arg(item->property("contentHeight").toReal())
                                 .arg(item->width())
                                 .arg(item->height());
        // A list scrolls its rows (or a row its tiles) out of sight on purpose: along the way it
        // scrolls, the screen's and its own edges cut nothing.
        bool scrollsAcross = false;
        bool scrollsDown = false;
        for (const QQuickItem* a = item->parentItem(); a; a = a->parentItem()) {
            if (a->inherits("QQuickFlickable")) {
                scrollsAcross = scrollsAcross || a->property("contentWidth").toReal() > a->width() + 1;
                scrollsDown = scrollsDown || a->property("contentHeight").toReal() > a->height() + 1;
            }
        }
        if (!scrollsAcross && (rect.left() < -0.5 || rect.right() > window->width() + 0.5))
            faults << name + QStringLiteral(" runs off the screen's side");
        for (QQuickItem* a = item->parentItem(); a; a = a->parentItem()) {
            if (!a->clip())
                continue;
            const QRectF box = a->mapRectToScene(a->boundingRect());
            // A line's box holds the font's leading and descent above and below its glyphs: a
            // fifth of a line out of sight cuts nothing one can see.
            const qreal slack = 0.2 * rect.height() / qMax(1, item->property("lineCount").toInt());
            const bool cut = (!scrollsAcross && (rect.left() < box.left() - 0.5 || rect.right() > box.right() + 0.5)) ||
                             (!scrollsDown && (rect.top() < box.top() - slack || rect.bottom() > box.bottom() + slack));
            if (cut && rect.intersects(box))
                faults << name + QStringLiteral(" is cut by %1 (text %2,%3 %4x%5 in %6,%7 %8x%9)")
                                     .arg(QString::fromLatin1(a->metaObject()->className()))
                                     .arg(rect.x())
                                     .arg(rect.y())
                                     .arg(rect.width())
                                     .arg(rect.height())
                                     .arg(box.x())
                                     .arg(box.y())
                                     .arg(box.width())
                                     .arg(box.height());
            break;
        }
        // Content scrolls under a bar or button that floats above its list on purpose: texts
        // meet only within the same list, or both outside any.
        const QQuickItem* scroller = item->parentItem();
        while (scroller && !scroller->inherits("QQuickFlickable"))
            scroller = scroller->parentItem();
        for (const Painted& other : std::as_const(painted)) {
            const QRectF both = rect.intersected(other.rect);
            const bool shadow = other.text == f.text && (rect.center() - other.rect.center()).manhattanLength() < 6;
            if (both.width() > 1 && both.height() > 1 && !shadow && other.scroller == scroller)
                faults << name + QStringLiteral(" lies over \"") + other.text + QLatin1Char('"');
        }
        painted.append({f.text, rect, scroller});
    }
    return faults;
}

// Waits until the page has come to rest and its texts stayed the same for a while (its content
// arrived, or it settled on its loading or error state).
void settle(OpenModule& m)
{
    m.waitForPages();
    QStringList before = m.inspector->texts();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(150);
        const QStringList now = m.inspector->texts();
        if (now == before && m.inspector->pagesSettled())
            return;
        before = now;
    }
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void languageTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag"); // "-" for a text that is refused
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("German") << "de"
                                << "de"
                                << "de";
        QTest::newRow("region in any case") << "de-at"
                                            << "de-AT"
                                            << "de";
        QTest::newRow("Android's underscore") << "es_MX"
                                              << "es-MX"
                                              << "es";
        QTest::newRow("language in capitals") << "ES"
                                              << "es"
                                              << "es";
        QTest::newRow("script and region") << "zh-Hant-TW"
                                           << "zh-Hant-TW"
                                           << "";
        QTest::newRow("private use keeps its case") << "de-x-Formal"
                                                    << "de-x-Formal"
                                                    << "de";
        QTest::newRow("pseudo-locale") << "en-xa"
                                       << "en-XA"
                                       << "en_XA";
        QTest::newRow("English") << "en"
                                 << "en"
                                 << "";
        QTest::newRow("British English") << "en-GB"
                                         << "en-GB"
                                         << "";
        QTest::newRow("no texts for French") << "fr"
                                             << "fr"
                                             << "";
        QTest::newRow("empty") << ""
                               << "-"
                               << "";
        QTest::newRow("a blank inside") << "de DE"
                                        << "-"
                                        << "";
        QTest::newRow("a header's line break") << "de\r\nX-Evil: 1"
                                               << "-"
                                               << "";
        QTest::newRow("trailing hyphen") << "de-"
                                         << "-"
                                         << "";
        QTest::newRow("one letter") << "d"
                                    << "-"
                                    << "";
        QTest::newRow("digits first") << "12-DE"
                                      << "-"
                                      << "";
        QTest::newRow("subtag too long") << "de-abcdefghi"
                                         << "-"
                                         << "";
    }
    void languageTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QFETCH(QString, catalogue);
        const std::optional<QString> read = normalizedLanguageTag(text);
        QCOMPARE(read.value_or(QStringLiteral("-")), tag);
        if (read)
            QCOMPARE(catalogueForLanguage(*read), catalogue);
    }

    // Plural forms come from the catalogue of the language; English needs none.
    void pluralForms_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en 1") << "" << qint64(1) << "1 minute";
        QTest::newRow("en 0") << "" << qint64(0) << "0 minutes";
        QTest::newRow("en 2") << "" << qint64(2) << "2 minutes";
        QTest::newRow("de 1") << "de" << qint64(1) << "1 Minute";
        QTest::newRow("de 0") << "de" << qint64(0) << "0 Minuten";
        QTest::newRow("de 21") << "de" << qint64(21) << "21 Minuten";
        QTest::newRow("es 1") << "es" << qint64(1) << "1 minuto";
        QTest::newRow("es 5") << "es" << qint64(5) << "5 minutos";
        QTest::newRow("pseudo 1") << "en_XA" << qint64(1) << "[1 mîñûté l]";
        QTest::newRow("pseudo 2") << "en_XA" << qint64(2) << "[2 mîñûtés l]";
    }
    void pluralForms()
    {
        QFETCH(QString, catalogue);
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QTranslator translator;
        if (!catalogue.isEmpty()) {
            QVERIFY(translator.load(QStringLiteral(":/zafi/i18n/zafi_%1.qm").arg(catalogue)));
            QVERIFY(QCoreApplication::installTranslator(&translator));
        }
        QCOMPARE(countText(count, QT_TRANSLATE_N_NOOP("Count", "%n minute(s)")), expected);
        QCoreApplication::removeTranslator(&translator);
    }

    // The key picks the texts and goes to the backend with every content request, through both
    // clients (the assessments through the resource client, the sessions through the other).
    void keysChooseTheLanguage_data()
    {
        QTest::addColumn<QString>("extraKeys");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QString>("backText");
        // Without a locale the header is what Qt's network stack sends of itself ("default").
        QTest::newRow("none") << ""
                              << "default"
                              << "Something went wrong."
                              << "GO BACK";
        QTest::newRow("German") << R"("locale": "de")"
                                << "de"
                                << "Etwas ist schiefgelaufen."
                                << "ZURÜCK";
        QTest::newRow("Austrian, Android's way") << R"("locale": "de_at")"
                                                 << "de-AT"
                                                 << "Etwas ist schiefgelaufen."
                                                 << "ZURÜCK";
        QTest::newRow("Mexican Spanish") << R"("locale": "es-MX")"
                                         << "es-MX"
                                         << "Algo salió mal."
                                         << "VOLVER";
        QTest::newRow("French: English texts") << R"("locale": "fr")"
                                               << "fr"
                                               << "Something went wrong."
                                               << "GO BACK";
        QTest::newRow("null: English") << R"("locale": null)"
                                       << "default"
                                       << "Something went wrong."
                                       << "GO BACK";
    }
    void keysChooseTheLanguage()
    {
        QFETCH(QString, extraKeys);
        QFETCH(QString, header);
        QFETCH(QString, errorText);
        QFETCH(QString, backText);
        TestHttpServer server;
        server.otherwise(TestReply::json(500, R"({"error": "down"})"));
        OpenModule m;
        QVERIFY(m.waitForText("Powered by"));
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("assessments"), extraKeys)));
        QVERIFY2(m.waitForText(errorText, 8000), qPrintable(m.inspector->texts().join(" | ")));
        QVERIFY(m.waitForText(backText));
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("minis"), extraKeys)));
        const auto asked = [&server](const QString& path) {
            const QList<RecordedRequest> requests = server.requests();
            return std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& r) { return r.path == path; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked(QStringLiteral("/api/v1/workout_templates/list")), 8000);
        QVERIFY(asked(QStringLiteral("/api/v1/assessments")));
        if (header == QLatin1String("default"))
            header = defaultLanguageHeader(server);
        QCOMPARE(languagesSent(server), QStringList{header});
    }

    // A text that is no language tag is refused and changes nothing; "en" goes back to English.
    void badLocaleIsRefusedAndEnglishComesBack()
    {
        TestHttpServer server;
        server.otherwise(TestReply::json(500, R"({"error": "down"})"));
        OpenModule m;
        QVERIFY(m.waitForText("Powered by"));
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": "de")")));
        QVERIFY(m.waitForText("Teste deine Bewegungen"));
        QVERIFY(!m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": "de DE")")));
        QVERIFY(!m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": 7)")));
        QTest::qWait(100);
        QVERIFY(m.inspector->texts().contains("Teste deine Bewegungen"));
        QCOMPARE(m.module->container().read(moduleLocaleProvider), QStringLiteral("de"));
        // The close button is named in German too, and still takes Escape's back action.
        QVERIFY(m.inspector->texts().contains("Schließen"));
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": "en")")));
        QVERIFY(m.waitForText("Test your moves"));
        QVERIFY(m.inspector->texts().contains("Close"));
    }

    // The spoken fallback's engines are made in the user's language; keys without a locale leave
    // the factory as it is.
    void speechFollowsTheLocale()
    {
        struct CountingFactory : SpeechEngineFactory {
            SpeechEngine* create(SpeechEngine::Events, QObject*) override { return nullptr; }
        };
        auto speech = std::make_shared<CountingFactory>();
        speech->setLocale(QLocale(QLocale::Japanese));
        TestHttpServer server;
        server.otherwise(TestReply::json(500, R"({"error": "down"})"));
        OpenModule m(QSize(390, 844),
                     {speechEngineFactoryProvider.overrideWithValue(std::shared_ptr<SpeechEngineFactory>(speech))});
        QVERIFY(m.waitForText("Powered by"));
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), {})));
        QCOMPARE(speech->locale().language(), QLocale::Japanese);
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": "es-MX")")));
        QCOMPARE(speech->locale().language(), QLocale::Spanish);
        QCOMPARE(speech->locale().territory(), QLocale::Mexico);
        QVERIFY(m.getResult(keysFor(server.baseUrl(), QStringLiteral("directory"), R"("locale": "fr")")));
        QCOMPARE(speech->locale().language(), QLocale::French);
    }

    // Every page and dialog of the route table, with the reference backend's content, at the
    // small phone size: in the pseudo-locale every text of the module is bracketed (a text that
    // is not has no translation) and none is cut or lies over another; German is checked for
    // the layout too. Screenshots of each page land in the build's screenshots/.
    void everyPageReads_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("pseudo-locale") << "en-XA";
        QTest::newRow("German") << "de";
    }
    void everyPageReads()
    {
        QFETCH(QString, locale);
        ReferenceBackend backend;
        if (!backend.started())
            QSKIP("the reference backend did not start (ZAFI_BACKEND)");
        const QSet<QString> content = backendTexts();
        // Answers of two assessments: the prescriptions have exercises to show.
        const QString user = QStringLiteral("walk-user");
        QVERIFY(backend.submitAnswers(user,
                                      json::object{{"3", json::object{{"left_value", "1"}, {"right_value", "1"}}}, {"5", "1"}}));
        OpenModule m(QSize(375, 667));
        QVERIFY(m.getResult(backend.keys(user, QStringLiteral("directory"), QStringLiteral(R"("locale": "%1")").arg(locale))));
        QStringList faults;
        const auto check = [&](const QString& screen) {
            settle(m);
            const QList<Inspector::Found> found = m.inspector->visibleTexts();
            if (locale == QLatin1String("en-XA"))
                for (const Inspector::Found& f : found)
                    if (const QString rest = untranslatedPart(f.text, content); !rest.isEmpty())
                        faults << screen + QStringLiteral(": untranslated \"") + rest + QStringLiteral("\" in \"") + f.text +
                                      QLatin1Char('"');
            for (const QString& fault : layoutFaults(m.module->view(), found, content))
                faults << screen + QStringLiteral(": ") + fault;
        };
        for (const Route& route : testing::everyRoute()) {
            if (!testing::openRoute(m, route)) {
                faults << route.name + QStringLiteral(": did not open");
                continue;
            }
            check(route.name);
            m.screenshot(QStringLiteral("language-%1-%2").arg(locale, route.name));
            if (route.isDialog)
                m.module->navigator()->reset(DirectoryPage::route());
        }

        // A whole session, from its overview through each of its screens to its completion.
        QVERIFY(m.getResult(
            backend.keys(user, QStringLiteral("workout"), QStringLiteral(R"("workoutId": 6, "locale": "%1")").arg(locale))));
        const QString getStarted = QCoreApplication::translate("SessionDetailsPage", "Get Started");
        const QString next = QCoreApplication::translate("SessionCountdownRow", "Next");
        const QString exercises = QCoreApplication::translate("WorkoutSessionCompleteScreen", "Exercises");
        QVERIFY2(m.waitForText(getStarted, 10000), qPrintable(m.inspector->texts().join(" | ")));
        check(QStringLiteral("workout overview"));
        m.screenshot(QStringLiteral("language-%1-workout-overview").arg(locale));
        QVERIFY(m.tapSettled(getStarted));
        for (int step = 0; step < 16 && !m.inspector->texts().contains(exercises); ++step) {
            check(QStringLiteral("session step %1").arg(step));
            if (step < 3)
                m.screenshot(QStringLiteral("language-%1-workout-step-%2").arg(locale).arg(step));
            QVERIFY(m.tapSettled(next));
        }
        QVERIFY2(m.waitForText(exercises), qPrintable(m.inspector->texts().join(" | ")));
        check(QStringLiteral("session complete"));
        m.screenshot(QStringLiteral("language-%1-workout-complete").arg(locale));

        // The prescription player, opened from the list of the user's prescriptions.
        QVERIFY(
            m.getResult(backend.keys(user, QStringLiteral("prescriptions"), QStringLiteral(R"("locale": "%1")").arg(locale))));
        QVERIFY2(m.waitForText(QStringLiteral("Chin Tucks"), 10000), qPrintable(m.inspector->texts().join(" | ")));
        check(QStringLiteral("prescriptions"));
        QVERIFY(m.tapSettled(QStringLiteral("Chin Tucks")));
        QVERIFY(QTest::qWaitFor([&] { return m.module->navigator()->topName() == QLatin1String("prescription"); }, 8000));
        QVERIFY(m.waitForText(QCoreApplication::translate("VideoPlayerControls", "Pause"), 10000));
        check(QStringLiteral("prescription player"));
        m.screenshot(QStringLiteral("language-%1-prescription-player").arg(locale));

        faults.removeDuplicates();
        for (const QString& fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults, listed above")));
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
