#pragma once
// Runs the real zafi-backend binary on a free loopback port with its own temporary database, and
// talks to it over HTTP. Also a strict shape check for the JSON it answers.
#include <boost/json.hpp>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

namespace zafi::backend::test {
namespace json = boost::json;

// Holds the database's write lock from outside the server until destroyed.
class WriteLock {
public:
    virtual ~WriteLock() = default;
};

class BackendProcess {
public:
    // The store the tests run against: SQLite, or PostgreSQL with ZAFI_TEST_STORE=postgresql (a
    // real server of the test's own, see postgres_server.h).
    static bool usesPostgres();
    // Why the store cannot be had (PostgreSQL missing), or empty: a test skips with it.
    static QString storeUnavailable();

    // dir holds the database (db.sqlite) and the media folder (media/); extra are further options.
    BackendProcess(const QString& dir, QStringList extra = {}, bool withKeys = true);
    ~BackendProcess();

    void setEnvironment(const QString& name, const QString& value);
    // Runs in the child between fork and exec (limits, CPU affinity).
    void setChildModifier(std::function<void()> modifier) { _process.setChildProcessModifier(std::move(modifier)); }
    // Starts and waits for the URL line (and the key line when the key is generated).
    bool start();
    void stop();
    // Runs to the end (for start-up failures); returns the exit code, or -1 if it kept running.
    int runToExit(QString* errorText);
    // Runs a command of the program ("seed", "delete-user ID") on this folder's database to its
    // end; returns the exit code (-1: it did not end), with stdout and stderr in output.
    int runCommand(const QStringList& command, QString* output);

    [[nodiscard]] const std::string& url() const { return _url; }
    [[nodiscard]] int port() const;
    [[nodiscard]] qint64 pid() const { return _process.processId(); }
    [[nodiscard]] const std::string& generatedKey() const { return _generatedKey; }
    [[nodiscard]] QString stderrText() { return QString::fromUtf8(_process.readAllStandardError()); }
    [[nodiscard]] QProcess& process() { return _process; }
    // Everything it printed so far, both streams (the lines start() read included).
    [[nodiscard]] QString printed();
    // The database file.
    [[nodiscard]] QString databasePath() const { return _dir + "/db.sqlite"; }
    // Runs one SQL statement on its database from outside the server; the first column of each
    // row as text. Throws std::runtime_error.
    std::vector<std::string> query(const std::string& sql) const;
    // Takes the database's write lock (a write waits; reads go on).
    [[nodiscard]] std::unique_ptr<WriteLock> lockWrites() const;

    static inline const std::string kKey1 = "test-key-0123456789";
    static inline const std::string kKey2 = "second-key-abcdef";

private:
    QStringList arguments() const;
    int seed(QString* errorText); // PostgreSQL: the content is stored by the seed command
    std::string _dbUri; // PostgreSQL: the database of this folder
    QString _dir;
    QStringList _extra;
    bool _withKeys;
    QProcess _process;
    std::string _url, _generatedKey;
    QString _printed;
};

struct Reply {
    int status = 0; // 0: no answer
    std::string body;
    std::string contentType;
    std::map<std::string, std::string> headers;
    json::value json; // null when the body is not JSON
};

class Http {
public:
    explicit Http(const std::string& url, std::string key = BackendProcess::kKey1);
    ~Http();
    Reply get(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query = {},
              std::vector<std::pair<std::string, std::string>> headers = {});
    Reply head(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query = {});
    Reply post(const std::string& path, const json::value& body);
    Reply postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                  std::vector<std::pair<std::string, std::string>> headers = {});
    void setKey(std::optional<std::string> key) { _key = std::move(key); }

private:
    std::unique_ptr<httplib::Client> _client;
    std::optional<std::string> _key;
};

// Expected JSON kinds of members.
enum class Kind { Int, Text, Bool, Array, Object, IntOrNull, TextOrNull, ObjectOrNull, Null };
using Shape = std::vector<std::pair<std::string, Kind>>;

// Empty when value is an object with exactly these members, in this order, of these kinds;
// otherwise a description of the first difference.
QString shapeError(const json::value& value, const Shape& shape);

// Runs one SQL statement on a SQLite database file (outside the server); the first column of each
// row as text. Throws std::runtime_error.
std::vector<std::string> sqliteQuery(const QString& file, const std::string& sql);

// The submission body of the module: [{"user_id": user, "assessment_values": values}].
json::value submission(const std::string& user, json::object values);

} // namespace zafi::backend::test
