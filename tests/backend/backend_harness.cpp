#include "tests/backend/backend_harness.h"

#include "tests/support/stop_process.h"

#include <httplib.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdlib>

namespace zafi::backend::test {

BackendProcess::BackendProcess(const QString& dir, QStringList extra, bool withKeys)
    : _dir(dir), _extra(std::move(extra)), _withKeys(withKeys)
{
    QDir(dir).mkpath("media");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("ZAFI_BACKEND_API_KEYS");
    _process.setProcessEnvironment(env);
}

BackendProcess::~BackendProcess()
{
    stop();
}

void BackendProcess::setEnvironment(const QString& name, const QString& value)
{
    QProcessEnvironment env = _process.processEnvironment();
    env.insert(name, value);
    _process.setProcessEnvironment(env);
    if (name == "ZAFI_BACKEND_API_KEYS")
        _withKeys = true; // keys are given: no key line follows the URL
}

QStringList BackendProcess::arguments() const
{
    QStringList args{"--port", "0", "--db", _dir + "/db.sqlite", "--media", _dir + "/media", "--fixtures", ZAFI_BACKEND_FIXTURES};
    if (_withKeys && !_process.processEnvironment().contains("ZAFI_BACKEND_API_KEYS"))
        args << "--api-key" << QString::fromStdString(kKey1) << "--api-key" << QString::fromStdString(kKey2);
    return args + _extra;
}

bool BackendProcess::start()
{
    _process.start(ZAFI_BACKEND_EXE, arguments());
    if (!_process.waitForStarted(5000))
        return false;
    const auto readLine = [this]() -> std::string {
        while (!_process.canReadLine())
            if (!_process.waitForReadyRead(10000))
                return {};
        const QByteArray line = _process.readLine();
        _printed += QString::fromUtf8(line);
        return line.trimmed().toStdString();
    };
    _url = readLine();
    if (!_withKeys) {
        // The generated key is never printed: the second line names the file that holds it.
        const std::string line = readLine();
        const std::string prefix = "api-key-file: ";
        QFile keyFile(QString::fromStdString(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string()));
        _generatedKey = keyFile.open(QIODevice::ReadOnly) ? keyFile.readLine().trimmed().toStdString() : std::string();
    }
    return _url.rfind("http://127.0.0.1:", 0) == 0;
}

std::vector<std::string> BackendProcess::query(const std::string& sql) const
{
    return sqliteQuery(databasePath(), sql);
}

QString BackendProcess::printed()
{
    _printed += QString::fromUtf8(_process.readAllStandardOutput()) + QString::fromUtf8(_process.readAllStandardError());
    return _printed;
}

int BackendProcess::port() const
{
    const std::size_t colon = _url.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(_url.c_str() + colon + 1);
}

void BackendProcess::stop()
{
    zafi::test::stopProcess(_process);
}

int BackendProcess::runToExit(QString* errorText)
{
    _process.start(ZAFI_BACKEND_EXE, arguments());
    if (!_process.waitForFinished(10000)) {
        stop();
        return -1;
    }
    if (errorText)
        *errorText = QString::fromUtf8(_process.readAllStandardError());
    return _process.exitCode();
}

Http::Http(const std::string& url, std::string key) : _client(std::make_unique<httplib::Client>(url)), _key(std::move(key))
{
    _client->set_connection_timeout(5);
    _client->set_read_timeout(10);
}

Http::~Http() = default;

namespace {

Reply toReply(const httplib::Result& result)
{
    Reply r;
    if (!result) {
        r.body = "no answer: " + httplib::to_string(result.error()); // says why in failure messages
        return r;
    }
    r.status = result->status;
    r.body = result->body;
    r.contentType = result->get_header_value("Content-Type");
    for (const auto& [k, v] : result->headers)
        r.headers[k] = v;
    boost::system::error_code ec;
    json::value v = json::parse(r.body, ec);
    if (!ec)
        r.json = std::move(v);
    return r;
}

// The key's Authorization header, then `extra`, each replacing a header of its name.
httplib::Headers requestHeaders(const std::optional<std::string>& key, std::vector<std::pair<std::string, std::string>> extra)
{
    httplib::Headers h;
    if (key)
        h.emplace("Authorization", "Apikey " + *key);
    for (auto& [k, v] : extra) {
        h.erase(k);
        h.emplace(std::move(k), std::move(v));
    }
    return h;
}

} // namespace

Reply Http::get(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query,
                std::vector<std::pair<std::string, std::string>> headers)
{
    const httplib::Headers h = requestHeaders(_key, std::move(headers));
    httplib::Params params;
    for (const auto& [k, v] : query)
        params.emplace(k, v);
    return toReply(_client->Get(path, params, h));
}

Reply Http::head(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query)
{
    const httplib::Headers h = requestHeaders(_key, {});
    httplib::Params params;
    for (const auto& [k, v] : query)
        params.emplace(k, v);
    return toReply(_client->Head(httplib::append_query_params(path, params), h));
}

Reply Http::post(const std::string& path, const json::value& body)
{
    return postRaw(path, json::serialize(body), "application/json; charset=utf-8");
}

Reply Http::postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                    std::vector<std::pair<std::string, std::string>> headers)
{
    const httplib::Headers h = requestHeaders(_key, std::move(headers));
    return toReply(_client->Post(path, h, body, contentType.c_str()));
}

QString shapeError(const json::value& value, const Shape& shape)
{
    const json::object* object = value.if_object();
    if (!object)
        return "not an object: " + QString::fromStdString(json::serialize(value));
    std::vector<std::string> keys;
    for (const auto& member : *object)
        keys.emplace_back(member.key());
    std::vector<std::string> expected;
    for (const auto& [k, kind] : shape)
        expected.push_back(k);
    if (keys != expected) {
        QStringList got, want;
        for (const auto& k : keys)
            got << QString::fromStdString(k);
        for (const auto& k : expected)
            want << QString::fromStdString(k);
        return "members [" + got.join(", ") + "], expected [" + want.join(", ") + "]";
    }
    for (const auto& [key, kind] : shape) {
        const json::value& v = object->at(key);
        bool ok = false;
        switch (kind) {
        case Kind::Int: ok = v.is_int64(); break;
        case Kind::Text: ok = v.is_string(); break;
        case Kind::Bool: ok = v.is_bool(); break;
        case Kind::Array: ok = v.is_array(); break;
        case Kind::Object: ok = v.is_object(); break;
        case Kind::IntOrNull: ok = v.is_int64() || v.is_null(); break;
        case Kind::TextOrNull: ok = v.is_string() || v.is_null(); break;
        case Kind::ObjectOrNull: ok = v.is_object() || v.is_null(); break;
        case Kind::Null: ok = v.is_null(); break;
        }
        if (!ok)
            return QString::fromStdString("\"" + key + "\" has the wrong JSON type: " + json::serialize(v));
    }
    return {};
}

std::vector<std::string> sqliteQuery(const QString& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> rows;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
        rc = SQLITE_OK;
    }
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("sqlite: " + error + " in " + sql);
    return rows;
}

json::value submission(const std::string& user, json::object values)
{
    return json::array{json::object{{"user_id", user}, {"assessment_values", std::move(values)}}};
}

} // namespace zafi::backend::test
