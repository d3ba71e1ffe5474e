// zafi-backend's HTTP limits, probed the way an attacker or a busy deployment would, against the
// real server on loopback: oversized requests, slow and idle clients, the connection cap, byte
// ranges, files outside the media folder, half-closed requests. Every probe is bounded in count
// and time.
#include "tests/backend/backend_harness.h"
#include "tests/backend/raw_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QLocale>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

using namespace zafi::backend::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// The range rows spell out the last byte, 18102, as text, so a new size means editing those rows
// too.
constexpr int kClipSize = 18103;

// Peak resident memory of a process in KiB.
long peakRssKb(qint64 pid)
{
    // VmHWM is the highest resident size so far and does not fall again. A short spike during a
    // probe therefore still shows when the value is read afterwards, and tests compare it with a
    // value taken before.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    // Reached when the process has gone or the line is absent.
    return -1;
}

std::string authorized(const std::string& path)
{
    return getRequest(path, "Authorization: Apikey " + BackendProcess::kKey1 + "\r\n");
}

// Ends with its own line break, so it can be placed between other header lines.
std::string keyHeader()
{
    return "Authorization: Apikey " + BackendProcess::kKey1 + "\r\n";
}

// The header of a POST of an event whose body (of length bytes) follows separately.
std::string eventHeader(std::size_t length, bool withKey, const std::string& path = "/api/v1/events")
{
    // The length is declared, not checked against what follows: callers send less, or nothing, to
    // hold a request open. Without a key the Authorization line is left out altogether.
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + (withKey ? keyHeader() : std::string()) +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// An event body of exactly length bytes (at least 60), padded inside its properties.
std::string eventBody(const std::string& user, std::size_t length)
{
    // Unpadded, the text has 49 bytes plus the user name. The last three characters are a quote
    // and two braces, so inserting before them puts the padding inside "pad". For "budget" and 100
    // that is 55 bytes and 45 letters p. A length below the unpadded size gives the unpadded body,
    // longer than asked.
    std::string body = R"({"user_id":")" + user + R"(","name":"n","properties":{"pad":""}})";
    body.insert(body.size() - 3, std::string(length > body.size() ? length - body.size() : 0, 'p'));
    return body;
}

// Linux lists one folder per thread under task; a process that has ended gives 0.
int threadCount(qint64 pid)
{
    return int(QDir("/proc/" + QString::number(pid) + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QByteArray clipBytes()
{
    // Every byte follows from its position: byte 1000 is 1000 % 251 = 247. Since 251 shares no
    // factor with block sizes such as 4096, a slice read from the wrong block differs from the
    // expected one.
    QByteArray bytes(kClipSize, '\0');
    for (int i = 0; i < kClipSize; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

} // namespace

// Tests that need no special settings share one server and its media folder; the others start
// their own in a fresh folder. The usual pattern is to hold or misuse some connections, then show
// with a new one that the server still serves.
class TestBackendLimits : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    // Shared by many tests, so each must leave it answering; several end by checking just that.
    std::unique_ptr<BackendProcess> _server;

    // The check for life after a probe: a fresh connection must get 200 for "/", which needs no
    // key, within 2 s.
    bool answers(int port)
    {
        RawClient probe(port);
        probe.send(getRequest("/"));
        const auto a = probe.read(2s);
        return a && a->status == 200;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();

    void oversizedRequestsAreRefusedCheaply_data();
    void oversizedRequestsAreRefusedCheaply();
    void slowAndIdleClientsDoNotStallOthers();
    void deadlinesDropSlowAndIdleClients_data();
    void deadlinesDropSlowAndIdleClients();
    void connectionCapAnswers503();
    void ranges_data();
    void ranges();
    void rangesReadOnlyWhatTheySend();
    void onlyPlainFilesInsideTheMediaFolder_data();
    void onlyPlainFilesInsideTheMediaFolder();
    void halfClosedRequestIsAnswered_data();
    void halfClosedRequestIsAnswered();

    void keyAndRouteAreCheckedBeforeTheBody_data();
    void keyAndRouteAreCheckedBeforeTheBody();
    void keylessBodiesCostNoMemory();
    void bodiesInFlightShareABoundedBudget();
    void silentConnectionsGetAShortDeadline();
    void connectionsPerAddressAreCapped();
    void headerCountAndBodySizeFollowTheirSettings_data();
    void headerCountAndBodySizeFollowTheirSettings();
    void ifRangeAndValidators_data();
    void ifRangeAndValidators();
    void descriptorPressureAnswers503NotMissing();
    void slowDatabaseDoesNotStallOtherConnections();
    void threadsFollowTheUsableCpus();
    void sigtermFinishesRequestsUnderWay();
};

void TestBackendLimits::initTestCase()
{
    // A skip here makes Qt Test skip the whole class, as no test could start a server.
    if (const QString why = BackendProcess::storeUnavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(_dir.isValid());
    const QString media = _dir.path() + "/media";
    QVERIFY(QDir().mkpath(media + "/sub"));
    // A short write counts as a failure too, since the range tests depend on the exact length.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(media + "/clip.mp4", clipBytes()));
    QVERIFY(write(media + "/.hidden.mp4", "hidden"));
    QVERIFY(write(media + "/sub/inner.jpg", "inner"));
    QVERIFY(write(_dir.path() + "/outside.txt", "outside"));
    QVERIFY(QFile::link("/etc/passwd", media + "/passwd.txt"));
    // This target lies beside the media folder, in the same temporary folder, so it is readable
    // and yet outside.
    QVERIFY(QFile::link(_dir.path() + "/outside.txt", media + "/outside.txt"));
    // The link has a harmless name and stays inside the folder; its target is the dotfile.
    QVERIFY(QFile::link(media + "/.hidden.mp4", media + "/shown.mp4"));
    // The permitted counterpart: without it, a server that refused all links would pass.
    QVERIFY(QFile::link(media + "/clip.mp4", media + "/alias.mp4"));
    // Sparse: 100 MB that take no disk.
    QFile big(media + "/big.mp4");
    // The size is far above the 10 MiB of growth the memory tests allow, so loading the file whole
    // would show.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(100 << 20));
    big.close();

    _server = std::make_unique<BackendProcess>(_dir.path(), QStringList{"--header-timeout-ms", "4000"});
    QVERIFY2(_server->start(), qPrintable(_server->stderrText()));
}

void TestBackendLimits::cleanupTestCase()
{
    _server.reset();
}

// A row is sent as head, then filler repeated, then tail. The tail ends the header in the rows
// that have one, so the server meets the excess before the request is complete.
void TestBackendLimits::oversizedRequestsAreRefusedCheaply_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("status"); // 0: answered that or closed without an answer (a flood)

    // Three million lines of 6 bytes make 18 MB, more than the growth allowed, so a server that
    // kept them would fail the memory check.
    QTest::newRow("millions of short header lines")
        << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n") << QByteArray("a: b\r\n") << 3'000'000 << QByteArray("\r\n") << 0;
    QTest::newRow("one huge header line") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\nX-Big: ") << QByteArray("a") << 40'000
                                          << QByteArray("\r\n\r\n") << 431;
    // With Host these are 151 fields in about 1 KB, so the refusal comes from their number and not
    // from their size.
    QTest::newRow("too many header fields") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n") << QByteArray("a: b\r\n") << 150
                                            << QByteArray("\r\n") << 431;
    // No key is sent, yet 413 is expected and not 401: the declared size is judged before the key.
    // No body byte follows.
    QTest::newRow("declared body over the limit")
        << QByteArray("POST /api/v1/events HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n") << QByteArray() << 0
        << QByteArray("Content-Length: 2000000\r\n\r\n") << 413;
    QTest::newRow("malformed request line") << QByteArray("NOT HTTP AT ALL\r\n\r\n") << QByteArray() << 0 << QByteArray() << 400;
}

void TestBackendLimits::oversizedRequestsAreRefusedCheaply()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, filler);
    QFETCH(int, repeat);
    QFETCH(QByteArray, tail);
    QFETCH(int, status);

    // Taken before connecting, so that all memory this request costs counts as growth.
    const long before = peakRssKb(_server->pid());
    RawClient client(_server->port());
    QVERIFY(client.send(head.toStdString()));
    // Sent in blocks; the server may stop reading and reset the connection long before the end.
    const std::string block = filler.repeated(std::max(1, 8192 / std::max<int>(1, int(filler.size())))).toStdString();
    const long perBlock = filler.isEmpty() ? 1 : long(block.size() / std::size_t(filler.size()));
    bool stillTaking = true;
    long sent = 0;
    // Full blocks go out while they fit into the count, and the rest follows below. 40,000 single
    // letters are four blocks of 8192 and a rest of 7232; 150 short lines are less than one block,
    // so they are all rest.
    for (; stillTaking && sent + perBlock <= repeat; sent += perBlock)
        stillTaking = client.send(block);
    if (stillTaking && repeat > sent)
        stillTaking = client.send(filler.repeated(int(repeat - sent)).toStdString());
    // Skipped once a send has failed: the peer has then stopped taking data, and an answer may
    // already be waiting.
    if (stillTaking)
        client.send(tail.toStdString());
    auto answer = client.read(3s);
    // Status 0 accepts silence, because a reset in the middle of a flood can discard the answer.
    // If one does arrive it is held to the same checks, with 431 as its status.
    if (status != 0 || answer) {
        QVERIFY2(answer, "no answer");
        QCOMPARE(answer->status, status == 0 ? 431 : status);
        // The connection has to end here: unread bytes of the refused request would otherwise be
        // taken for the start of the next one.
        QCOMPARE(answer->headers["connection"], std::string("close"));
        QVERIFY2(answer->body.find("\"success\":false") != std::string::npos, answer->body.c_str());
    }
    // In KiB, so the limit below is 10 MiB.
    const long growth = peakRssKb(_server->pid()) - before;
    QVERIFY2(growth < 10 * 1024, qPrintable(QString("peak RSS grew by %1 KiB").arg(growth)));
    QVERIFY(answers(_server->port()));
}

// 200 clients trickling their headers and 200 idle keep-alive clients are held while someone
// else still gets prompt answers.
void TestBackendLimits::slowAndIdleClientsDoNotStallOthers()
{
    const int port = _server->port();
    std::vector<std::unique_ptr<RawClient>> slow, idle;
    for (int i = 0; i < 200; ++i) {
        slow.push_back(std::make_unique<RawClient>(port));
        // The request line alone, without the blank line that ends a header, keeps the server
        // waiting for more.
        QVERIFY(slow.back()->send("GET /api/v1/assessments HTTP/1.1\r\n"));
    }
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawClient>(port));
        // A full exchange first: the client is then idle between requests, a different state from
        // one that has not finished its header.
        QVERIFY(idle.back()->send(getRequest("/")));
        const auto a = idle.back()->read(5s);
        QVERIFY(a && a->status == 200);
    }
    const std::string trickle = "X-Slow: 1\r\n";
    for (int round = 0; round < 20; ++round) {
        // One character per client and round. The line has 11, so rounds 0 to 10 complete one
        // header field and 11 to 19 begin the next; the header itself stays open throughout.
        for (auto& c : slow)
            c->send(trickle.substr(std::size_t(round) % trickle.size(), 1));
        // The clock starts before the connection is made, so a delay in accepting counts as well
        // as one in answering.
        const auto started = Clock::now();
        RawClient probe(port);
        QVERIFY(probe.send(authorized("/api/v1/assessments")));
        const auto a = probe.read(5s);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        QVERIFY2(a && a->status == 200, "the probe got no answer");
        QVERIFY2(took < 100ms, qPrintable(QString("the probe waited %1 ms").arg(took.count())));
        std::this_thread::sleep_for(20ms);
    }
    // Every idle client is still served on its own connection.
    for (auto& c : idle) {
        QVERIFY(c->send(getRequest("/")));
        const auto a = c->read(5s);
        QVERIFY(a && a->status == 200);
    }
}

void TestBackendLimits::deadlinesDropSlowAndIdleClients_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("header never finished") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n");
    // 100 bytes are promised and one is sent, which leaves the server waiting in the body.
    QTest::newRow("body never finished") << QByteArray::fromStdString(eventHeader(100, true) + "{");
    QTest::newRow("idle after an answer") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
}

void TestBackendLimits::deadlinesDropSlowAndIdleClients()
{
    QFETCH(QByteArray, sent);
    QTemporaryDir dir;
    // All three deadlines are equal, so one lower bound fits each row, whichever deadline applies
    // to it.
    BackendProcess server(dir.path(), {"--header-timeout-ms", "600", "--body-timeout-ms", "600", "--idle-timeout-ms", "600"});
    QVERIFY(server.start());
    RawClient client(server.port());
    QVERIFY(client.send(sent.toStdString()));
    // Started after the send, when the server's own 600 ms may already be running; the bound of
    // 400 ms leaves room for that. The 5 s wait above it is the upper limit.
    const auto started = Clock::now();
    QVERIFY(client.closedByPeer(5s));
    QVERIFY(Clock::now() - started >= 400ms); // dropped by its deadline, not at once
    QVERIFY(answers(server.port()));
}

void TestBackendLimits::connectionCapAnswers503()
{
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--max-connections", "3"});
    QVERIFY(server.start());
    // Keeping the clients in the vector keeps their connections open. Reading each answer shows
    // that the server has taken that connection before the next one is made.
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(server.port()));
        QVERIFY(held.back()->send(getRequest("/")));
        const auto a = held.back()->read();
        QVERIFY(a && a->status == 200);
    }
    // The fourth connection is accepted and told why it is turned away, then closed, so a client
    // can tell a full server from a dead one.
    RawClient over(server.port());
    over.send(getRequest("/"));
    auto refused = over.read();
    QVERIFY(refused);
    QCOMPARE(refused->status, 503);
    QCOMPARE(refused->headers["connection"], std::string("close"));
    QVERIFY(over.closedByPeer(3s));

    held.pop_back(); // a place frees up
    bool served = false;
    // The server learns of the closed connection a little later, so the test polls. Each attempt's
    // client is destroyed at the end of its round and does not occupy the place it is testing for.
    for (int attempt = 0; attempt < 40 && !served; ++attempt) {
        RawClient again(server.port());
        again.send(getRequest("/"));
        const auto a = again.read();
        served = a && a->status == 200;
        if (!served)
            std::this_thread::sleep_for(50ms);
    }
    QVERIFY(served);
}

void TestBackendLimits::ranges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentRange"); // empty: none
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("length");

    // This header is about 8 KB: long, but accepted, since its row expects 200 and the clip whole.
    // Answering each range separately would send the clip 2701 times.
    QByteArray many = "bytes=0-";
    for (int i = 0; i < 2700; ++i)
        many += ",0-";
    const QByteArray size = QByteArray::number(kClipSize);
    // Offsets count from 0, so the last byte is 18102. A length of -1 marks a row whose body is
    // not compared.
    QTest::newRow("no range") << QByteArray() << 200 << QByteArray() << 0 << kClipSize;
    QTest::newRow("from an offset") << QByteArray("bytes=1000-") << 206 << "bytes 1000-18102/" + size << 1000 << kClipSize - 1000;
    QTest::newRow("first byte") << QByteArray("bytes=0-0") << 206 << "bytes 0-0/" + size << 0 << 1;
    // The last 100 bytes start at 18103 - 100 = 18003.
    QTest::newRow("last bytes") << QByteArray("bytes=-100") << 206 << "bytes 18003-18102/" + size << kClipSize - 100 << 100;
    QTest::newRow("suffix longer than the file")
        << QByteArray("bytes=-99999") << 206 << "bytes 0-18102/" + size << 0 << kClipSize;
    QTest::newRow("end past the file") << QByteArray("bytes=0-999999999") << 206 << "bytes 0-18102/" + size << 0 << kClipSize;
    QTest::newRow("start past the file") << QByteArray("bytes=999999999-") << 416 << "bytes */" + size << 0 << -1;
    // The first offset that has no byte: 18102 would still be answered with 206.
    QTest::newRow("start at the size") << "bytes=" + size + "-" << 416 << "bytes */" + size << 0 << -1;
    QTest::newRow("empty suffix") << QByteArray("bytes=-0") << 416 << "bytes */" + size << 0 << -1;
    QTest::newRow("the same range 2700 times") << many << 200 << QByteArray() << 0 << kClipSize;
    QTest::newRow("overlapping ranges") << QByteArray("bytes=0-100,50-150") << 200 << QByteArray() << 0 << kClipSize;
    // From here on the header is not a usable byte range, so it is ignored and the file comes
    // whole; 416 is for well-formed ranges that lie outside the file.
    QTest::newRow("reversed range") << QByteArray("bytes=500-100") << 200 << QByteArray() << 0 << kClipSize;
    QTest::newRow("other unit") << QByteArray("items=0-10") << 200 << QByteArray() << 0 << kClipSize;
    QTest::newRow("not a number") << QByteArray("bytes=a-b") << 200 << QByteArray() << 0 << kClipSize;
    // Twenty nines exceed the largest unsigned 64-bit number, about 1.8e19. The row would fail if
    // the value wrapped round or were cut to a valid offset.
    QTest::newRow("past 64 bits") << QByteArray("bytes=99999999999999999999-") << 200 << QByteArray() << 0 << kClipSize;
}

void TestBackendLimits::ranges()
{
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(QByteArray, contentRange);
    QFETCH(int, first);
    QFETCH(int, length);

    RawClient client(_server->port());
    QVERIFY(
        client.send(getRequest("/media/clip.mp4", range.isEmpty() ? std::string() : "Range: " + range.toStdString() + "\r\n")));
    auto a = client.read();
    QVERIFY(a);
    QCOMPARE(a->status, status);
    // Asking count first tells an absent header from a present one; the row's empty text then
    // stands for absent.
    QCOMPARE(a->headers.count("content-range") ? a->headers["content-range"] : std::string(), contentRange.toStdString());
    if (length >= 0) {
        QCOMPARE(a->headers["content-type"], std::string("video/mp4"));
        QCOMPARE(a->headers["accept-ranges"], std::string("bytes"));
        // The expected bytes are cut from the same pattern the file was written with, so both the
        // offset and the length are checked.
        QCOMPARE(QByteArray::fromStdString(a->body), clipBytes().mid(first, length));
    }
    // The connection stays usable after any of these.
    QVERIFY(client.send(getRequest("/")));
    a = client.read();
    QVERIFY(a && a->status == 200);
}

// Ten clients at once on a 100 MB file: ranges near its start, and open-ended ranges whose
// clients read a little and leave, as video players do.
void TestBackendLimits::rangesReadOnlyWhatTheySend()
{
    const long before = peakRssKb(_server->pid());
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 10; ++i) {
        clients.push_back(std::make_unique<RawClient>(_server->port()));
        // Odd clients ask for one byte. Even ones start at 0, 2, 4, 6 and 8 million and ask for
        // all the rest, together about 500 MB.
        const std::string range = i % 2 ? "bytes=0-0" : "bytes=" + std::to_string(i * 1000000) + "-";
        QVERIFY(clients.back()->send(getRequest("/media/big.mp4", "Range: " + range + "\r\n")));
    }
    // The single bytes arrive although five large answers are pending on other connections.
    for (int i = 1; i < 10; i += 2) {
        const auto a = clients[std::size_t(i)]->read();
        QVERIFY(a && a->status == 206);
        QCOMPARE(a->body.size(), 1u);
    }
    std::this_thread::sleep_for(300ms); // the open-ended answers are under way
    // Closing in mid-answer is part of the test: the server has to give up these transfers and
    // still answer the check at the end.
    clients.clear();
    const long growth = peakRssKb(_server->pid()) - before;
    QVERIFY2(growth < 10 * 1024, qPrintable(QString("peak RSS grew by %1 KiB").arg(growth)));
    QVERIFY(answers(_server->port()));
}

// A refused path gets the same 404 as a missing file, so the answer does not reveal that something
// is there.
void TestBackendLimits::onlyPlainFilesInsideTheMediaFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("plain file") << "/media/clip.mp4" << 200;
    QTest::newRow("in a sub-folder") << "/media/sub/inner.jpg" << 200;
    QTest::newRow("symlink to a file inside") << "/media/alias.mp4" << 200;
    QTest::newRow("symlink to /etc/passwd") << "/media/passwd.txt" << 404;
    QTest::newRow("symlink out of the folder") << "/media/outside.txt" << 404;
    QTest::newRow("dotfile") << "/media/.hidden.mp4" << 404;
    QTest::newRow("symlink to a dotfile") << "/media/shown.mp4" << 404;
    QTest::newRow("folder") << "/media/sub" << 404;
    QTest::newRow("folder root") << "/media/" << 404;
    // The file named here exists, so the 404 comes from leaving the folder and not from a missing
    // file. The two encoded rows lead to the same file.
    QTest::newRow("parent") << "/media/../outside.txt" << 404;
    QTest::newRow("encoded parent") << "/media/%2e%2e/outside.txt" << 404;
    // Decoded, this is sub/../../outside.txt: one step back to the media folder and one beyond it.
    // A check made before decoding would see no slash at all.
    QTest::newRow("encoded slash") << "/media/sub%2f..%2f..%2foutside.txt" << 404;
    QTest::newRow("missing") << "/media/missing.mp4" << 404;
}

void TestBackendLimits::onlyPlainFilesInsideTheMediaFolder()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    RawClient client(_server->port());
    QVERIFY(client.send(getRequest(path.toStdString())));
    const auto a = client.read();
    QVERIFY(a);
    QCOMPARE(a->status, status);
    // Refusals must carry the JSON error body too, not just the status.
    if (status != 200)
        QVERIFY2(a->body.find("\"success\":false") != std::string::npos, a->body.c_str());
}

void TestBackendLimits::halfClosedRequestIsAnswered_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("GET") << QByteArray::fromStdString(authorized("/api/v1/assessments"));
    // The optional members are sent as null, which the server has to accept for the expected 200.
    const QByteArray body = R"({"user_id":"half","name":"opened","ref_type":null,"ref_id":null,"properties":null})";
    QTest::newRow("POST with a body") << "POST /api/v1/events HTTP/1.1\r\nHost: x\r\nAuthorization: Apikey " +
                                             QByteArray::fromStdString(BackendProcess::kKey1) +
                                             "\r\nContent-Type: application/json\r\nContent-Length: " +
                                             QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void TestBackendLimits::halfClosedRequestIsAnswered()
{
    QFETCH(QByteArray, request);
    RawClient client(_server->port());
    QVERIFY(client.send(request.toStdString()));
    // The server now reads end of input right after a complete request. It must not take that for
    // a client that has left, since the client can still receive.
    client.shutdownWrite();
    const auto a = client.read();
    QVERIFY2(a, "no answer to a half-closed request");
    QCOMPARE(a->status, 200);
    // With the client's sending side shut no further request can come, so the server must not keep
    // the connection waiting for one.
    QVERIFY(client.closedByPeer(3s));
}

void TestBackendLimits::keyAndRouteAreCheckedBeforeTheBody_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status"); // 0: the server waits for the body
    QTest::newRow("no key") << false << "/api/v1/events" << 401;
    // Beside the next row this fixes the order: without a key even an unknown route says 401, so
    // routes cannot be explored without one.
    QTest::newRow("no key, unknown route") << false << "/api/v1/nothing" << 401;
    QTest::newRow("key, unknown route") << true << "/api/v1/nothing" << 404;
    // The path exists for GET, as other tests show; a POST to it counts as an unknown route.
    QTest::newRow("key, a route that takes no body") << true << "/api/v1/assessments" << 404;
    QTest::newRow("key and route fine") << true << "/api/v1/events" << 0;
}

// The header alone decides a refusal: the declared body (1 MiB - 1) never has to arrive.
void TestBackendLimits::keyAndRouteAreCheckedBeforeTheBody()
{
    QFETCH(bool, withKey);
    QFETCH(QString, path);
    QFETCH(int, status);
    RawClient client(_server->port());
    // One byte below 1 MiB is a size the server takes, as the budget test shows with a full 1 MiB,
    // so the refusals here are not about size.
    QVERIFY(client.send(eventHeader((1 << 20) - 1, withKey, path.toStdString())));
    const auto answer = client.read(2s);
    // Silence is the right result for the accepted request, so this row waits the full 2 s.
    if (status == 0) {
        QVERIFY2(!answer, "answered before the body arrived");
        return;
    }
    QVERIFY2(answer, "no answer before the body");
    QCOMPARE(answer->status, status);
    // The body was announced but not read; on a kept connection its bytes would be parsed as a new
    // request.
    QCOMPARE(answer->headers.at("connection"), std::string("close"));
}

// 100 clients without a key each send 256 KiB of a declared 1 MiB body: they are refused at the
// header and what they send is dropped, not kept.
void TestBackendLimits::keylessBodiesCostNoMemory()
{
    QTemporaryDir dir;
    // A server of its own, so that its peak memory does not already contain what other tests used.
    BackendProcess server(dir.path());
    QVERIFY(server.start());
    const long before = peakRssKb(server.pid());
    std::vector<std::unique_ptr<RawClient>> clients;
    const std::string part(256 * 1024, 'x');
    // All headers go out before any body, so the hundred connections are open together.
    for (int i = 0; i < 100; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        clients.back()->send(eventHeader((1 << 20) - 1, false));
    }
    // The result is ignored, because the server may have closed a refused connection already. In
    // all this is 25 MiB, against 10 MiB of growth allowed below.
    for (auto& c : clients)
        c->send(part);
    int refused = 0;
    for (auto& c : clients) {
        const auto a = c->read(3s);
        refused += a && a->status == 401;
    }
    QCOMPARE(refused, 100);
    const long growth = peakRssKb(server.pid()) - before;
    QVERIFY2(growth < 10 * 1024, qPrintable(QString("peak RSS grew by %1 KiB").arg(growth)));
}

// With room for 4 MiB of bodies, clients with a key that declare 1 MiB each and stall: four are
// read, the others answered 503 at once; once the four finish, room is free again.
void TestBackendLimits::bodiesInFlightShareABoundedBudget()
{
    QTemporaryDir dir;
    // 4 << 20 is 4,194,304 bytes, exactly four bodies of 1 MiB, so the fifth is the first that
    // does not fit.
    BackendProcess server(dir.path(), {"--max-body-bytes-in-flight", QString::number(4 << 20)});
    QVERIFY(server.start());
    const std::size_t size = 1 << 20;
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 6; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        // Only the header is sent. The room is thus taken by declared length, before a byte of the
        // body arrives.
        QVERIFY(clients.back()->send(eventHeader(size, true)));
        std::this_thread::sleep_for(20ms); // in order: the first four take the room
    }
    for (std::size_t i = 4; i < clients.size(); ++i) {
        const auto a = clients[i]->read(3s);
        QVERIFY2(a, "no answer over the budget");
        QCOMPARE(a->status, 503);
    }
    // The four that hold the room now complete their bodies, which is what gives it back.
    for (std::size_t i = 0; i < 4; ++i) {
        QVERIFY(clients[i]->send(eventBody("budget", size)));
        const auto a = clients[i]->read(5s);
        QVERIFY(a);
        QCOMPARE(a->status, 413); // the properties are over their own cap: the body was read
    }
    // A small request is enough: it would still get 503 if the four finished bodies had not been
    // released, as they filled the budget to the last byte.
    RawClient again(server.port());
    QVERIFY(again.send(eventHeader(100, true)));
    QVERIFY(again.send(eventBody("budget", 100)));
    const auto a = again.read(5s);
    QVERIFY(a);
    QCOMPARE(a->status, 200);
}

// A connection that sends nothing is dropped after the first-byte deadline, long before the
// keep-alive wait; one that has started a request keeps the header's time.
void TestBackendLimits::silentConnectionsGetAShortDeadline()
{
    QTemporaryDir dir;
    // The two limits are far apart, so it is clear which of them ended a connection.
    BackendProcess server(dir.path(), {"--first-byte-timeout-ms", "500", "--header-timeout-ms", "20000"});
    QVERIFY(server.start());
    RawClient silent(server.port());
    RawClient started(server.port());
    QVERIFY(started.send("GET / HTTP/1.1\r\n"));
    // Waiting here also lets about the same time pass for the started connection, which completes
    // its header afterwards and must still be served.
    QVERIFY2(silent.closedByPeer(3s), "a silent connection was kept past its first-byte deadline");
    QVERIFY(started.send("Host: x\r\n\r\n"));
    const auto a = started.read(3s);
    QVERIFY2(a && a->status == 200, "a started request was dropped by the first-byte deadline");
}

// One address holds at most its share of the connections; another address is still served.
void TestBackendLimits::connectionsPerAddressAreCapped()
{
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--max-connections-per-address", "5"});
    QVERIFY(server.start());
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(std::make_unique<RawClient>(server.port()));
        QVERIFY(held.back()->send(getRequest("/")));
        // Each answer is read before the next connection opens, so all five are counted when the
        // sixth arrives.
        const auto a = held.back()->read();
        QVERIFY(a && a->status == 200);
    }
    RawClient over(server.port());
    // The connection itself succeeds; the refusal is an HTTP answer and not a failed connect.
    QVERIFY(over.connected());
    over.send(getRequest("/"));
    const auto refused = over.read();
    QVERIFY2(refused, "no answer to the connection over the address's cap");
    QCOMPARE(refused->status, 503);

    RawClient other(server.port(), "127.0.0.2");
    QVERIFY(other.connected());
    QVERIFY(other.send(getRequest("/")));
    const auto served = other.read();
    QVERIFY2(served && served->status == 200, "another address was refused");
}

void TestBackendLimits::headerCountAndBodySizeFollowTheirSettings_data()
{
    QTest::addColumn<int>("fields"); // header fields in all, Host included
    QTest::addColumn<int>("bodyBytes"); // -1: a GET without a body
    QTest::addColumn<int>("status");
    // Each limit is tried at its exact value and one above, so an off-by-one error in either
    // direction fails a row.
    QTest::newRow("exactly the fields allowed") << 10 << -1 << 200;
    QTest::newRow("one field more") << 11 << -1 << 431;
    QTest::newRow("a body of exactly the size allowed") << 5 << 1000 << 200;
    QTest::newRow("one byte more") << 5 << 1001 << 413;
}

void TestBackendLimits::headerCountAndBodySizeFollowTheirSettings()
{
    QFETCH(int, fields);
    QFETCH(int, bodyBytes);
    QFETCH(int, status);
    QTemporaryDir dir;
    // Small limits keep the requests short. The body rows use five fields, well under ten, so that
    // the size alone decides them.
    BackendProcess server(dir.path(), {"--max-headers", "10", "--max-body-bytes", "1000"});
    QVERIFY(server.start());
    std::string request;
    int count = 0;
    if (bodyBytes < 0) {
        request = "GET / HTTP/1.1\r\nHost: x\r\n";
        // Host is already there; the loop below adds X-Field-1 to X-Field-9 to reach ten.
        count = 1;
    } else {
        request = "POST /api/v1/events HTTP/1.1\r\nHost: x\r\n" + keyHeader() +
                  "Content-Type: application/json\r\nContent-Length: " + std::to_string(bodyBytes) + "\r\n";
        // Host, Authorization, Content-Type and Content-Length; for five fields the loop adds
        // X-Field-4 alone.
        count = 4;
    }
    for (; count < fields; ++count)
        request += "X-Field-" + std::to_string(count) + ": 1\r\n";
    request += "\r\n";
    // The body has exactly the declared length, so a 413 is about the size and not about a
    // mismatch.
    if (bodyBytes >= 0)
        request += eventBody("sized", std::size_t(bodyBytes));
    RawClient client(server.port());
    QVERIFY(client.send(request));
    const auto a = client.read(3s);
    QVERIFY(a);
    QCOMPARE(a->status, status);
}

void TestBackendLimits::ifRangeAndValidators_data()
{
    QTest::addColumn<QString>("ifRange"); // "etag", "date": the file's own; else sent as it stands
    QTest::addColumn<int>("status");
    QTest::newRow("no If-Range") << "" << 206;
    QTest::newRow("its entity tag") << "etag" << 206;
    QTest::newRow("its date") << "date" << 206;
    QTest::newRow("another entity tag") << "\"0-0\"" << 200;
    // The file's own tag with W/ before it. If-Range calls for a strong comparison, so a weak tag
    // does not match even when the file is unchanged.
    QTest::newRow("a weak tag") << "weak" << 200;
    QTest::newRow("another date") << "Thu, 01 Jan 1970 00:00:00 GMT" << 200;
}

// A player resuming a download sends If-Range with the version it has: a Range applies only to
// that version; a changed file comes whole.
void TestBackendLimits::ifRangeAndValidators()
{
    QFETCH(QString, ifRange);
    QFETCH(int, status);
    // The validators are read from a live answer, because they depend on the file this run has
    // just written.
    RawClient first(_server->port());
    QVERIFY(first.send(getRequest("/media/clip.mp4")));
    auto whole = first.read();
    QVERIFY(whole && whole->status == 200);
    const std::string etag = whole->headers["etag"], date = whole->headers["last-modified"];
    // Longer than two characters and quoted at both ends: a strong tag that is not empty.
    QVERIFY2(etag.size() > 2 && etag.front() == '"' && etag.back() == '"', etag.c_str());
    // The C locale is used since HTTP dates have English day and month names whatever the
    // machine's language.
    QVERIFY2(QLocale::c().toDateTime(QString::fromStdString(date), "ddd, dd MMM yyyy HH:mm:ss 'GMT'").isValid(), date.c_str());

    std::string value = ifRange.toStdString();
    if (ifRange == "etag")
        value = etag;
    else if (ifRange == "date")
        value = date;
    else if (ifRange == "weak")
        value = "W/" + etag;
    RawClient client(_server->port());
    // Bytes 100 to 199 are 100 bytes, both ends included. An empty value sends no If-Range at all,
    // and the range then applies unconditionally.
    QVERIFY(client.send(getRequest("/media/clip.mp4", "Range: bytes=100-199\r\n" +
                                                          (value.empty() ? std::string() : "If-Range: " + value + "\r\n"))));
    auto a = client.read();
    QVERIFY(a);
    QCOMPARE(a->status, status);
    QCOMPARE(a->body.size(), status == 206 ? 100u : std::size_t(kClipSize));
    // Partial and whole answers must name the same version, or a client could not join the pieces.
    QCOMPARE(a->headers["etag"], etag);
}

// With few descriptors, every media request is answered: the file (its descriptor was kept for
// it) or 503, never 404 for a file that exists, and accept failures do not flood the log.
void TestBackendLimits::descriptorPressureAnswers503NotMissing()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/media");
    // The file has to be too large to be sent ahead into socket buffers; otherwise a transfer
    // would finish and release its descriptor early.
    QFile big(dir.path() + "/media/big.mp4");
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(100 << 20));
    big.close();
    // Few threads keep the server's own use of descriptors small beside the limit of 120.
    BackendProcess server(dir.path(), {"--threads", "2", "--db-threads", "2", "--db-write-threads", "1"});
    // The limit applies to the server's process and not to the test, which needs descriptors for
    // 80 clients. Setting the hard limit too keeps an unprivileged server from raising it again.
    server.setChildModifier([] {
        const rlimit few{120, 120};
        ::setrlimit(RLIMIT_NOFILE, &few);
    });
    QVERIFY2(server.start(), qPrintable(server.stderrText()));
    std::vector<std::unique_ptr<RawClient>> clients;
    std::map<int, int> statuses;
    // A download needs a socket and an open file, so 80 of them would take 160 descriptors where
    // 120 are allowed.
    for (int i = 0; i < 80; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port()));
        clients.back()->send(getRequest("/media/big.mp4"));
        // Only the head is read, so the transfer stays unfinished and keeps its descriptors. No
        // answer is counted under 0.
        const auto a = clients.back()->readHead(3s);
        ++statuses[a ? a->status : 0];
    }
    QString seen;
    for (const auto& [status, count] : statuses)
        seen += QString(" %1: %2").arg(status).arg(count);
    QVERIFY2(statuses[200] > 0, qPrintable(seen));
    // The two must add up to all 80, so a 404 or a missing answer fails the test.
    QVERIFY2(statuses[200] + statuses[503] == 80, qPrintable(seen));
    clients.clear();
    // Served again once the server has seen its clients leave (their places come free).
    bool served = false;
    for (int attempt = 0; attempt < 40 && !served; ++attempt) {
        served = answers(server.port());
        if (!served)
            std::this_thread::sleep_for(50ms);
    }
    QVERIFY(served);
    // Stopped before its output is examined, so that messages from the shutdown are included.
    server.stop();
    QVERIFY2(server.printed().count("accept failed") <= 5, qPrintable(server.printed()));
}

// A request waiting on the database (another process holds its write lock) does not hold
// up an answer on another connection, even with one event loop.
void TestBackendLimits::slowDatabaseDoesNotStallOtherConnections()
{
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--threads", "1"});
    QVERIFY(server.start());
    // Held until reset; the event sent below cannot be stored before that.
    auto lock = server.lockWrites();

    RawClient writer(server.port());
    const std::string body = eventBody("waiting", 100);
    QVERIFY(writer.send(eventHeader(body.size(), true) + body));
    std::this_thread::sleep_for(200ms); // the write is waiting for the lock
    RawClient probe(server.port());
    QVERIFY(probe.send(authorized("/api/v1/assessments")));
    const auto a = probe.read(5s);
    // Released once the probe's result is in, so that answer came while the write was blocked. The
    // writer can then finish, and its 200 shows that waiting did it no harm.
    lock.reset();
    QVERIFY2(a && a->status == 200, "the probe waited for the database write of another connection");
    const auto stored = writer.read(10s);
    QVERIFY(stored);
    QCOMPARE(stored->status, 200);
}

// Pinned to one CPU, the server starts threads for one CPU, not for every core of the machine.
void TestBackendLimits::threadsFollowTheUsableCpus()
{
    // The CPU is chosen from those this process may use: in a container CPU 0 may not be among
    // them, and pinning to it would fail.
    cpu_set_t allowed;
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--event-retention-days", "0"});
    // Set in the child before the server runs; the threads it starts later inherit the same single
    // CPU.
    server.setChildModifier([cpu] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    });
    QVERIFY(server.start());
    // An answered request shows that the server is up and working before its threads are counted.
    QVERIFY(answers(server.port()));
    // main and the signal waiter, one event loop, two readers, two writers
    const int threads = threadCount(server.pid());
    QVERIFY2(threads <= 7, qPrintable(QString("%1 threads on one CPU").arg(threads)));
}

// SIGTERM while eight clients are in the middle of sending events: no new connection is taken,
// an idle keep-alive connection is closed, and each event under way is stored and answered.
void TestBackendLimits::sigtermFinishesRequestsUnderWay()
{
    QTemporaryDir dir;
    BackendProcess server(dir.path(), {"--drain-timeout-ms", "20000"});
    QVERIFY(server.start());
    RawClient idle(server.port());
    QVERIFY(idle.send(getRequest("/")));
    // Once answered, this connection is idle with no request under way, which is the kind a drain
    // may close at once.
    QVERIFY(idle.read());
    std::vector<std::unique_ptr<RawClient>> writers;
    std::vector<std::string> bodies;
    for (int i = 0; i < 8; ++i) {
        bodies.push_back(eventBody("draining", 2000));
        writers.push_back(std::make_unique<RawClient>(server.port()));
        // Header and half of the 2000-byte body: the server has accepted the request but cannot
        // answer it yet.
        QVERIFY(writers.back()->send(eventHeader(bodies.back().size(), true) + bodies.back().substr(0, 1000)));
    }
    std::this_thread::sleep_for(300ms); // every header has been read
    QCOMPARE(::kill(pid_t(server.pid()), SIGTERM), 0);
    QVERIFY2(idle.closedByPeer(3s), "an idle connection was kept open while draining");
    bool refused = false;
    // Closing the listening socket takes a moment after the signal, so a few late connections may
    // still succeed. The test polls until one fails, with about 2 s of pauses at most.
    for (int attempt = 0; attempt < 40 && !refused; ++attempt) {
        RawClient late(server.port());
        refused = !late.connected();
        if (!refused)
            std::this_thread::sleep_for(50ms);
    }
    QVERIFY2(refused, "new connections were still accepted while draining");
    // The second halves are sent after new connections are refused, so these requests are
    // certainly completed during the drain.
    for (std::size_t i = 0; i < writers.size(); ++i) {
        QVERIFY(writers[i]->send(bodies[i].substr(1000)));
        auto a = writers[i]->read(5s);
        QVERIFY2(a, "a request under way was dropped");
        QCOMPARE(a->status, 200);
        // The answer has to announce the close, so that the client does not send another request
        // on this connection.
        QCOMPARE(a->headers["connection"], std::string("close"));
    }
    // The wait is 10 s and the drain limit 20 s: ending in time shows that the server stopped
    // because its work was done, not because the limit ran out.
    QVERIFY(server.process().waitForFinished(10000));
    QCOMPARE(server.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(server.process().exitCode(), 0);
    // Asked after the process has ended, so the count shows what reached the database. Eight rows
    // mean that no event was lost and none stored twice.
    QCOMPARE(server.query("SELECT count(*) FROM events e JOIN users u ON u.id = e.user_id WHERE u.external_id = 'draining'"),
             std::vector<std::string>{"8"});
}

QTEST_GUILESS_MAIN(TestBackendLimits)
#include "test_backend_limits.moc"
