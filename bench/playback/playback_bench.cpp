// An exercise playing: the module's prescription player against the least program that shows the
// same video on this renderer (zafi-playback-floor: QVideoSink -> QImage -> one painted item),
// both offscreen on the software renderer, both pinned to one core, run alternately.
//
//   zafi-playback-bench [ROUNDS=3] [--hogs N] [--core C=14] [--exercises N=20] [--media DIR] [--sound] [--heaptrack FILE]
//
// Per run: CPU time of the whole process (% of a core), wake-ups of its UI thread (context
// switches of the main thread per second), the longest frame render (Qt's render loop timing),
// the longest interval between frames overall and in the second after each cue the module's audio
// playlist opens, and frames later than twice the video's frame interval (the floor's median).
// --hogs starts N busy loops on the same core for every run. Then the memory: the module's RSS
// back on the list after the first exercise and after the last of N played one after the other.
// --sound gives both a PulseAudio null sink to play to (started here). --heaptrack runs that memory phase under heaptrack (ROUNDS 0 skips the rest) to tell a leak from
// the allocator's caching. The load average is printed with every figure. The video is the reference backend's demo media
// (scripts/make-media; default: build/media of this build).
#include "../support/host_process.h"
#include "tests/support/pulse_null_sink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using zafi::bench::Host;
using zafi::bench::Launch;
using zafi::bench::wait;

constexpr auto kApiKey = "playback-bench-key";
constexpr auto kUser = "playback-user";
constexpr auto kExercise = "Chin Tucks";
constexpr auto kVideo = "exercises/chin-tucks.mp4";

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0);
}

// Milliseconds on the clock Qt's "%{time boot}" message field reads.
qint64 nowMs()
{
    return QDeadlineTimer::current().deadline();
}

struct Usage {
    double cpuSeconds = 0;
    qint64 uiSwitches = 0;
};

Usage usageOf(qint64 pid)
{
    return Usage{zafi::bench::cpuSecondsOf(pid), zafi::bench::switchesOf(pid, QString::number(pid))};
}

qint64 rssKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// What the process logged: frames (when each was done, how long it took) and the moments the
// module handed an audio item to its player.
struct Log {
    std::vector<std::pair<double, int>> frames; // ms on the boot clock, render ms
    std::vector<std::pair<double, int>> audioItems; // ms, item index
};

Log readLog(const QString& path)
{
    Log log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return log;
    static const QRegularExpression frame(QStringLiteral("^\\s*(\\d+\\.\\d+) .*Frame rendered with .* renderloop in (\\d+)ms"));
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+\\.\\d+) .*audio playlist: item (\\d+) handed to the player"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (const QRegularExpressionMatch m = frame.match(line); m.hasMatch())
            log.frames.emplace_back(m.captured(1).toDouble() * 1000, m.captured(2).toInt());
        else if (const QRegularExpressionMatch a = item.match(line); a.hasMatch())
            log.audioItems.emplace_back(a.captured(1).toDouble() * 1000, a.captured(2).toInt());
    }
    return log;
}

struct Figures {
    bool ok = false;
    QString load;
    double cpuPercent = 0;
    double uiWakeups = 0;
    int maxRenderMs = 0;
    double maxIntervalMs = 0;
    double cueIntervalMs = -1; // -1: no cue in the stretch
    double medianIntervalMs = 0;
    int late = 0; // intervals over twice the video's
};

// The frames of [from, to] (boot-clock ms) and the audio items opened in it.
Figures figuresOf(const Log& log, qint64 from, qint64 to, double videoIntervalMs)
{
    Figures f;
    std::vector<double> intervals;
    double previous = -1;
    for (const auto& [at, renderMs] : log.frames) {
        if (at < double(from) || at > double(to))
            continue;
        f.maxRenderMs = std::max(f.maxRenderMs, renderMs);
        if (previous >= 0) {
            const double interval = at - previous;
            intervals.push_back(interval);
            f.maxIntervalMs = std::max(f.maxIntervalMs, interval);
            for (const auto& [cueAt, index] : log.audioItems)
                if (index > 0 && at >= cueAt && previous <= cueAt + 1000)
                    f.cueIntervalMs = std::max(f.cueIntervalMs, interval);
        }
        previous = at;
    }
    if (!intervals.empty()) {
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        f.medianIntervalMs = sorted[sorted.size() / 2];
        const double limit = 2 * (videoIntervalMs > 0 ? videoIntervalMs : f.medianIntervalMs);
        f.late = int(std::count_if(intervals.begin(), intervals.end(), [limit](double i) { return i > limit; }));
    }
    return f;
}

Launch launchOn(int core, const QString& errorFile)
{
    Launch launch;
    launch.wrapper = {QStringLiteral("taskset"), QStringLiteral("-c"), QString::number(core)};
    launch.environment = {{QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("ffmpeg")},
                          {QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.scenegraph.time.renderloop.debug=true\nzafi.components.debug=true")},
                          {QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{category} %{message}")}};
    launch.errorFile = errorFile;
    return launch;
}

bool submitAnswers(const zafi::bench::ReferenceBackend& backend)
{
    return backend.post(
        QStringLiteral("/api/v1/assessment_values"),
        R"([{"user_id": "playback-user", "assessment_values": {"3": {"left_value": "1", "right_value": "1"}, "5": "1"}}])");
}

// The count-down's seconds when it shows "M:SS", else -1.
int countDownSeconds(const QStringList& texts)
{
    static const QRegularExpression time(QStringLiteral("^(\\d+):(\\d\\d)$"));
    for (const QString& text : texts)
        if (const QRegularExpressionMatch m = time.match(text); m.hasMatch())
            return m.captured(1).toInt() * 60 + m.captured(2).toInt();
    return -1;
}

// Opens the exercise from the list and waits until its count-down runs; its seconds left.
int openExercise(Host& host)
{
    if (!host.command("tap", QString::fromLatin1(kExercise)) || !host.command("wait", QStringLiteral("Pause")))
        return -1;
    return countDownSeconds(host.texts());
}

struct Setup {
    QString media;
    int core = 14;
    int hogs = 0;
    QString heaptrack; // the memory run under heaptrack, its data written here (RSS then is heaptrack's)
};

// The module playing the exercise from its count-down's start to a second before its end.
Figures runModule(const Setup& setup, double videoIntervalMs)
{
    QTemporaryDir dir;
    const QString errors = dir.filePath("stderr");
    zafi::bench::ReferenceBackend backend(QStringLiteral(ZAFI_BACKEND_PATH),
                                          QStringLiteral(ZAFI_SOURCE_DIR "/zafi_backend/fixtures"), QString::fromLatin1(kApiKey),
                                          setup.media);
    Figures f;
    if (!submitAnswers(backend)) {
        std::printf("module: the answers were not taken (backend %s)\n", qPrintable(backend.url()));
        return f;
    }
    Host host(QStringLiteral(ZAFI_HOST_PATH), launchOn(setup.core, errors));
    if (!host.keys({{"apiBaseUrl", backend.url()}, {"apiKey", kApiKey}, {"userId", kUser}, {"startingPage", "prescriptions"}}) ||
        !host.command("wait", QString::fromLatin1(kExercise))) {
        std::printf("module: the prescriptions did not show\n");
        return f;
    }
    wait(1000);
    const int seconds = openExercise(host);
    if (seconds < 4) {
        std::printf("module: the exercise did not start (count-down %d)\n", seconds);
        return f;
    }
    const qint64 from = nowMs();
    const Usage before = usageOf(host.pid());
    const int stretchMs = (seconds - 1) * 1000;
    wait(stretchMs);
    const Usage after = usageOf(host.pid());
    const qint64 to = nowMs();
    f = figuresOf(readLog(errors), from, to, videoIntervalMs);
    f.ok = true;
    f.load = loadAverage();
    f.cpuPercent = 100 * (after.cpuSeconds - before.cpuSeconds) * 1000 / double(to - from);
    f.uiWakeups = double(after.uiSwitches - before.uiSwitches) * 1000 / double(to - from);
    return f;
}

Figures runFloor(const Setup& setup, const QString& video, int stretchMs)
{
    QTemporaryDir dir;
    const QString errors = dir.filePath("stderr");
    QProcess floor;
    launchOn(setup.core, errors).start(floor, QStringLiteral(ZAFI_BENCH_BIN_DIR "/zafi-playback-floor"), {video});
    wait(1500);
    const qint64 from = nowMs();
    const Usage before = usageOf(floor.processId());
    wait(stretchMs);
    const Usage after = usageOf(floor.processId());
    const qint64 to = nowMs();
    floor.kill();
    floor.waitForFinished(5000);
    Figures f = figuresOf(readLog(errors), from, to, 0);
    f.ok = f.medianIntervalMs > 0;
    f.load = loadAverage();
    f.cpuPercent = 100 * (after.cpuSeconds - before.cpuSeconds) * 1000 / double(to - from);
    f.uiWakeups = double(after.uiSwitches - before.uiSwitches) * 1000 / double(to - from);
    return f;
}

void print(const char* name, int round, const Figures& f)
{
    if (!f.ok) {
        std::printf("%-7s round %d: no figures\n", name, round);
        return;
    }
    std::printf("%-7s round %d  load %5s  cpu %6.1f %%  ui wake-ups %6.1f/s  max render %3d ms  median interval %5.1f ms  "
                "max interval %6.1f ms  at cues %6.1f ms  late %d\n",
                name, round, qPrintable(f.load), f.cpuPercent, f.uiWakeups, f.maxRenderMs, f.medianIntervalMs, f.maxIntervalMs,
                f.cueIntervalMs, f.late);
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// RSS back on the list after the first exercise and after the last of `count`.
void memory(const Setup& setup, int count)
{
    zafi::bench::ReferenceBackend backend(QStringLiteral(ZAFI_BACKEND_PATH),
                                          QStringLiteral(ZAFI_SOURCE_DIR "/zafi_backend/fixtures"), QString::fromLatin1(kApiKey),
                                          setup.media);
    if (!submitAnswers(backend))
        return;
    Launch launch = launchOn(setup.core, {});
    if (!setup.heaptrack.isEmpty())
        launch.wrapper << QStringLiteral("heaptrack") << QStringLiteral("-o") << setup.heaptrack;
    Host host(QStringLiteral(ZAFI_HOST_PATH), launch);
    if (!host.keys({{"apiBaseUrl", backend.url()}, {"apiKey", kApiKey}, {"userId", kUser}, {"startingPage", "prescriptions"}}) ||
        !host.command("wait", QString::fromLatin1(kExercise)))
        return;
    qint64 first = 0;
    for (int i = 1; i <= count; ++i) {
        if (openExercise(host) < 0) {
            std::printf("memory: exercise %d did not start\n", i);
            return;
        }
        wait(3000);
        if (!host.command("tap", QStringLiteral("Back")) || !host.command("wait", QString::fromLatin1(kExercise))) {
            std::printf("memory: exercise %d did not go back to the list\n", i);
            return;
        }
        wait(1500);
        const qint64 rss = rssKiB(host.pid());
        if (i == 1)
            first = rss;
        if (i == 1 || i == count)
            std::printf("memory  load %5s  RSS after exercise %2d: %6.1f MiB\n", qPrintable(loadAverage()), i,
                        double(rss) / 1024);
        if (i == count && first > 0)
            std::printf("memory  after %d / after 1: %.3fx (target <= 1.05x)\n", count, double(rss) / double(first));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Setup setup;
    setup.media = QStringLiteral(ZAFI_BENCH_MEDIA_DIR);
    int rounds = 3;
    int exercises = 20;
    bool sound = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == QLatin1String("--hogs") && !next.isEmpty())
            setup.hogs = next.toInt(), ++i;
        else if (a == QLatin1String("--core") && !next.isEmpty())
            setup.core = next.toInt(), ++i;
        else if (a == QLatin1String("--exercises") && !next.isEmpty())
            exercises = next.toInt(), ++i;
        else if (a == QLatin1String("--media") && !next.isEmpty())
            setup.media = next, ++i;
        else if (a == QLatin1String("--sound"))
            sound = true;
        else if (a == QLatin1String("--heaptrack") && !next.isEmpty())
            setup.heaptrack = next, ++i;
        else if (bool number = false; a.toInt(&number) >= 0 && number)
            rounds = a.toInt();
        else {
            std::fprintf(stderr, "usage: zafi-playback-bench [ROUNDS=3] [--hogs N] [--core C=14] [--exercises N=20] [--media "
                                 "DIR] [--heaptrack FILE]\n");
            return 2;
        }
    }
    const QString video = QDir(setup.media).filePath(QString::fromLatin1(kVideo));
    if (!QFile::exists(video)) {
        std::fprintf(stderr, "no %s: run scripts/make-media first\n", qPrintable(video));
        return 1;
    }
    zafi::test::PulseNullSink sink; // --sound: module and floor play to a PulseAudio null sink
    if (sound && !sink.start()) {
        std::fprintf(stderr, "no PulseAudio null sink: %s\n", qPrintable(sink.error()));
        return 1;
    }
    std::printf("core %d, %d hog(s), %s, video %s\n", setup.core, setup.hogs, sound ? "sound to a null sink" : "no sound device",
                qPrintable(video));
    std::vector<std::unique_ptr<QProcess>> hogs;
    for (int i = 0; i < setup.hogs; ++i) {
        auto hog = std::make_unique<QProcess>();
        hog->start(QStringLiteral("taskset"), {QStringLiteral("-c"), QString::number(setup.core), QStringLiteral("sh"),
                                               QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        hog->waitForStarted(5000);
        hogs.push_back(std::move(hog));
    }
    std::vector<Figures> module, floor;
    double videoIntervalMs = 0;
    for (int round = 1; round <= rounds; ++round) {
        const bool floorFirst = round % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == floorFirst) {
                Figures f = runFloor(setup, video, 20000);
                print("floor", round, f);
                if (f.ok) {
                    floor.push_back(f);
                    if (videoIntervalMs == 0 && setup.hogs == 0)
                        videoIntervalMs = f.medianIntervalMs;
                }
            } else {
                Figures f = runModule(setup, videoIntervalMs);
                print("module", round, f);
                if (f.ok)
                    module.push_back(f);
            }
        }
    }
    const auto medianOf = [](const std::vector<Figures>& runs, auto field) {
        std::vector<double> values;
        for (const Figures& f : runs)
            values.push_back(double(f.*field));
        return median(values);
    };
    if (!module.empty() && !floor.empty()) {
        const double mCpu = medianOf(module, &Figures::cpuPercent), fCpu = medianOf(floor, &Figures::cpuPercent);
        const double mWake = medianOf(module, &Figures::uiWakeups), fWake = medianOf(floor, &Figures::uiWakeups);
        std::printf("median  cpu module %.1f %% / floor %.1f %% = %.2fx (target 0.88x)\n", mCpu, fCpu, mCpu / fCpu);
        std::printf("median  ui wake-ups module %.1f/s, floor %.1f/s (target floor + 2)\n", mWake, fWake);
        std::printf(
            "worst   render module %.0f ms, floor %.0f ms (target 16.7 ms)\n",
            [&] {
                double m = 0;
                for (const Figures& f : module)
                    m = std::max(m, double(f.maxRenderMs));
                return m;
            }(),
            [&] {
                double m = 0;
                for (const Figures& f : floor)
                    m = std::max(m, double(f.maxRenderMs));
                return m;
            }());
    }
    for (auto& hog : hogs) {
        hog->kill();
        hog->waitForFinished(5000);
    }
    hogs.clear();
    if (exercises > 0)
        memory(setup, exercises);
    return 0;
}
