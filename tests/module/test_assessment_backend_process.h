#pragma once
// The reference backend for the assessment UI tests: zafi-backend (from ZAFI_BACKEND) on a free
// loopback port with a fresh database, the repository's fixtures and the demo media (made at
// build time), and a way to read back what its store holds for a user.
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <map>

#include "tests/support/stop_process.h"
#include "zafi_platform/src/json.h"

namespace zafi::test {

class ReferenceBackend {
public:
    static inline const QString kApiKey = QStringLiteral("assessment-ui-key-0123");

    // extraArguments go after the usual ones (for example "--public-url", to serve the media
    // from elsewhere).
    explicit ReferenceBackend(const QStringList& extraArguments = {})
    {
        _process.setProgram(qEnvironmentVariable("ZAFI_BACKEND"));
        _process.setArguments(
            QStringList{"--port", "0", "--db", _dir.filePath("db.sqlite"), "--media", qEnvironmentVariable("ZAFI_DEMO_MEDIA"),
                        "--fixtures", qEnvironmentVariable("ZAFI_SOURCE_DIR") + "/zafi_backend/fixtures", "--api-key", kApiKey} +
            extraArguments);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ZAFI_BACKEND_API_KEYS");
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        _process.start();
        if (!_process.waitForStarted(5000))
            return;
        while (!_process.canReadLine())
            if (!_process.waitForReadyRead(10000))
                return;
        _url = QString::fromUtf8(_process.readLine().trimmed());
    }
    ~ReferenceBackend() { stopProcess(_process); }
    bool started() const { return _url.startsWith(QLatin1String("http://127.0.0.1:")); }
    QString url() const { return _url; }
    QString errors() { return QString::fromUtf8(_process.readAllStandardError()); }

    // The keys a host sends to open the module on `startingPage` for `user`.
    QString keys(const QString& user, const QString& startingPage, const QString& extra = {}) const
    {
        json::object k{{"apiBaseUrl", toJsonString(_url)},
                       {"apiKey", toJsonString(kApiKey)},
                       {"userId", toJsonString(user)},
                       {"startingPage", toJsonString(startingPage)}};
        QString text = serializeToQString(k);
        if (!extra.isEmpty())
            text.insert(text.size() - 1, QStringLiteral(",") + extra);
        return text;
    }

    // Stores answers for `user` as the module submits them ({"<id>": "value"} or
    // {"<id>": {"left_value": ..., "right_value": ...}}); true when the backend took them.
    bool submitAnswers(const QString& user, const json::object& answers)
    {
        QNetworkRequest request(QUrl(_url + QStringLiteral("/api/v1/assessment_values")));
        request.setRawHeader("Authorization", "Apikey " + kApiKey.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        const json::array body{json::object{{"user_id", toJsonString(user)}, {"assessment_values", answers}}};
        QNetworkReply* reply = _network.post(request, QByteArray::fromStdString(json::serialize(body)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status == 200;
    }

    // The user's latest answer per assessment as the module sends them:
    // {"<id>": "value"} or {"<id>": {"left_value": ..., "right_value": ...}}, ids ascending.
    QString storedAnswers(const QString& user)
    {
        QUrl address(_url + QStringLiteral("/api/v1/assessment_values"));
        address.setQuery(QUrlQuery{{QStringLiteral("user_id"), user}});
        QNetworkRequest request(address);
        request.setRawHeader("Authorization", "Apikey " + kApiKey.toUtf8());
        QNetworkReply* reply = _network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        json::error_code ec;
        const json::value v = json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
        if (ec || !v.is_object() || !v.as_object().contains("result"))
            return QStringLiteral("unreadable: ") + QString::fromUtf8(body);
        std::map<std::int64_t, json::value> byId;
        for (const json::value& stored : v.at("result").as_array()) {
            const json::object& o = stored.as_object();
            const std::int64_t id = o.at("assessment_id").as_int64();
            if (o.at("value").is_string())
                byId[id] = o.at("value");
            else
                byId[id] = json::object{{"left_value", o.at("left_value")}, {"right_value", o.at("right_value")}};
        }
        json::object out;
        for (const auto& [id, answer] : byId)
            out[std::to_string(id)] = answer;
        return serializeToQString(out);
    }

    // The names of the events stored for `user`, oldest first (read from the store itself).
    QStringList events(const QString& user)
    {
        QStringList names;
        const QString connection = QStringLiteral("events-%1").arg(quintptr(this));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(_dir.filePath("db.sqlite"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT e.name FROM events e JOIN users u ON u.id = e.user_id "
                                         "WHERE u.external_id = ? ORDER BY e.id"));
                q.addBindValue(user);
                if (q.exec())
                    while (q.next())
                        names.append(q.value(0).toString());
            }
        }
        QSqlDatabase::removeDatabase(connection);
        return names;
    }
    // Stops serving (the process ends); what it stored stays readable.
    void stop() { stopProcess(_process); }

private:
    QTemporaryDir _dir;
    QProcess _process;
    QString _url;
    QNetworkAccessManager _network;
};

} // namespace zafi::test
