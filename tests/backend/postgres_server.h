#pragma once
// A real PostgreSQL server for tests: initdb and pg_ctl from the Debian packages into a temporary
// folder, listening on a free loopback port, stopped with the object. Run as the test's own user;
// as root (which PostgreSQL refuses) as "nobody". Databases are made on demand.
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

struct pg_conn;

namespace zafi::backend::test {

class PostgresServer {
public:
    // The server of this test process, started on first use; null (with why) when PostgreSQL's
    // programs are missing or it does not start.
    static PostgresServer* shared(QString* why);

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool start(QString* why);
    void stop();
    // A libpq URI of the database name, made when it does not exist yet.
    std::string database(const std::string& name);
    [[nodiscard]] int port() const { return _port; }

private:
    QString _bin;
    QTemporaryDir _dir;
    int _port = 0;
    bool _running = false;
};

// Runs one SQL statement on a PostgreSQL database; the first column of each row as text. Throws
// std::runtime_error.
std::vector<std::string> postgresQuery(const std::string& uri, const std::string& sql);

// A connection that keeps a transaction open (for locks held from outside the server).
class PostgresSession {
public:
    explicit PostgresSession(const std::string& uri);
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;
    void exec(const std::string& sql);

private:
    pg_conn* _conn = nullptr;
};

} // namespace zafi::backend::test
