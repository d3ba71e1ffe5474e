// An exercise playing: the module's prescription player against the least programs that show the
// same video (zafi-playback-floor: QVideoSink -> QImage -> one painted item; with --qml a bare
// MediaPlayer + VideoOutput), all pinned to one core, run alternately.
//
//   zafi-playback-bench [ROUNDS=3] [--hogs N] [--core C=14] [--exercises N=20] [--media DIR] [--sound] [--heaptrack FILE]
//
// Per run, offscreen on the software renderer, module against the painted floor: CPU time of the
// whole process (% of a core), timer wake-ups of the UI thread a second (its poll calls that
// returned on their time-out, counted by perf: timer_wakeups.h), the longest frame render (Qt's
// render loop timing), the longest interval between frames overall and in the second after each
// cue the module's audio playlist opens, and frames later than twice the video's frame interval
// (the floor's median). Then the loop seam on an X display of its own (Xvfb, OpenGL through Mesa,
// since a VideoOutput shows nothing on the software renderer): module, painted floor and QML
// floor each grab every frame and count those whose video box shows no picture after the first
// picture (frame_probe.h). --hogs starts N busy loops on the same core for every run. Then the
// memory: the module's RSS back on the list after the first exercise and after the last of N
// played one after the other. --sound gives all a PulseAudio null sink to play to (started
// here). --heaptrack runs that memory phase under heaptrack (ROUNDS 0 skips the rest) to tell a
// leak from the allocator's caching. The load average is printed with every figure. The video is
// the reference backend's demo media (scripts/make-media; default: build/media of this build).
#include "../support/host_process.h"
#include "../support/statistics.h"
#include "../support/timed_log.h"
#include "../support/timer_wakeups.h"
#include "../support/virtual_display.h"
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
using zafi::bench::nowMs;
using zafi::bench::wait;

constexpr auto kApiKey = "playback-bench-key";
constexpr auto kUser = "playback-user";
constexpr auto kExercise = "Chin Tucks";
constexpr auto kVideo = "exercises/chin-tucks.mp4";

using zafi::bench::TimerWakeups;

qint64 rssKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// What the process logged: frames (when each was done, how long it took), the moments the
// module handed an audio item to its player, and with a probe whether each frame showed a picture.
struct Log {
    std::vector<std::pair<double, int>> frames; // ms on the boot clock, render ms
    std::vector<std::pair<double, int>> audioItems; // ms, item index
    std::vector<std::pair<double, bool>> probes; // ms, a picture shown
};

Log readLog(const QString& path)
{
    Log log;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return log;
    static const QRegularExpression frame(QStringLiteral("^\\s*(\\d+\\.\\d+) .*Frame rendered with .* renderloop in (\\d+)ms"));
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+\\.\\d+) .*audio playlist: item (\\d+) handed to the player"));
    static const QRegularExpression probe(QStringLiteral("^\\s*(\\d+\\.\\d+) .*frame probe: (picture|blank)"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        if (const QRegularExpressionMatch m = frame.match(line); m.hasMatch())
            log.frames.emplace_back(m.captured(1).toDouble() * 1000, m.captured(2).toInt());
        else if (const QRegularExpressionMatch a = item.match(line); a.hasMatch())
            log.audioItems.emplace_back(a.captured(1).toDouble() * 1000, a.captured(2).toInt());
        else if (const QRegularExpressionMatch p = probe.match(line); p.hasMatch())
            log.probes.emplace_back(p.captured(1).toDouble() * 1000, p.captured(2) == QLatin1String("picture"));
    }
    return log;
}

struct Figures {
    bool ok = false;
    QString load;
    double cpuPercent = 0;
    double timerWakeups = -1; // a second; -1: not counted
    double pollWakeups = -1; // every return of the UI thread's poll, a second
    int maxRenderMs = 0;
    double maxIntervalMs = 0;
    double cueIntervalMs = -1; // -1: no cue in the stretch
    double medianIntervalMs = 0;
    int late = 0; // intervals over twice the video's
    int probed = 0; // frames probed from the first picture on
    int blank = 0; // of those, frames that showed no picture
    double maxProbeIntervalMs = 0; // between probed frames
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
    bool pictureSeen = false;
    double previousProbe = -1;
    for (const auto& [at, picture] : log.probes) {
        if (at > double(to))
            break;
        pictureSeen = pictureSeen || picture;
        if (pictureSeen) {
            ++f.probed;
            f.blank += picture ? 0 : 1;
            if (previousProbe >= 0 && at >= double(from))
                f.maxProbeIntervalMs = std::max(f.maxProbeIntervalMs, at - previousProbe);
            previousProbe = at;
        }
    }
    return f;
}

// How one run is made: offscreen, or on an X display with every frame probed.
struct Run {
    QString display;
    bool probe = false;
};

// The CPU time and timer wake-ups of a stretch of a run.
class Stretch {
public:
    explicit Stretch(qint64 pid, bool countWakeups) : _pid(pid)
    {
        if (countWakeups)
            _wakeups.start(pid);
        _from = nowMs();
        _cpu = zafi::bench::cpuSecondsOf(pid);
    }
    void end(Figures& f)
    {
        const double cpu = zafi::bench::cpuSecondsOf(_pid);
        _to = nowMs();
        const TimerWakeups::Counts counts = _wakeups.stop();
        const double seconds = double(_to - _from) / 1000;
        f.cpuPercent = 100 * (cpu - _cpu) / seconds;
        if (counts.ok) {
            f.timerWakeups = double(counts.timer) / seconds;
            f.pollWakeups = double(counts.all) / seconds;
        }
    }
    qint64 from() const { return _from; }
    qint64 to() const { return _to; }

private:
    qint64 _pid;
    TimerWakeups _wakeups;
    qint64 _from = 0;
    qint64 _to = 0;
    double _cpu = 0;
};

Launch launchOn(int core, const QString& errorFile, const QString& display = {})
{
    Launch launch;
    launch.display = display;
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
    bool countWakeups = false; // perf can count them here
    QString heaptrack; // the memory run under heaptrack, its data written here (RSS then is heaptrack's)
};

// The module playing the exercise from its count-down's start to a second before its end.
Figures runModule(const Setup& setup, double videoIntervalMs, const Run& run = {})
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
    Host host(QStringLiteral(ZAFI_HOST_PATH), launchOn(setup.core, errors, run.display),
              run.probe ? QStringList{QStringLiteral("--probe-video")} : QStringList{});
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
    Stretch stretch(host.pid(), setup.countWakeups && !run.probe);
    wait((seconds - 1) * 1000);
    stretch.end(f);
    const double cpu = f.cpuPercent, timer = f.timerWakeups, poll = f.pollWakeups;
    f = figuresOf(readLog(errors), stretch.from(), stretch.to(), videoIntervalMs);
    f.ok = true;
    f.load = QString::fromStdString(zafi::bench::loadAverage());
    f.cpuPercent = cpu;
    f.timerWakeups = timer;
    f.pollWakeups = poll;
    return f;
}

Figures runFloor(const Setup& setup, const QString& video, int stretchMs, bool qml, const Run& run = {})
{
    QTemporaryDir dir;
    const QString errors = dir.filePath("stderr");
    QProcess floor;
    QStringList arguments;
    if (qml)
        arguments << QStringLiteral("--qml");
    if (run.probe)
        arguments << QStringLiteral("--probe");
    launchOn(setup.core, errors, run.display)
        .start(floor, QStringLiteral(ZAFI_BENCH_BIN_DIR "/zafi-playback-floor"), arguments << video);
    wait(1500);
    Figures f;
    Stretch stretch(floor.processId(), setup.countWakeups && !run.probe);
    wait(stretchMs);
    stretch.end(f);
    floor.kill();
    floor.waitForFinished(5000);
    const double cpu = f.cpuPercent, timer = f.timerWakeups, poll = f.pollWakeups;
    f = figuresOf(readLog(errors), stretch.from(), stretch.to(), 0);
    f.ok = f.medianIntervalMs > 0 || f.probed > 0;
    f.load = QString::fromStdString(zafi::bench::loadAverage());
    f.cpuPercent = cpu;
    f.timerWakeups = timer;
    f.pollWakeups = poll;
    return f;
}

void print(const char* name, int round, const Figures& f)
{
    if (!f.ok) {
        std::printf("%-11s round %d: no figures\n", name, round);
        return;
    }
    std::printf("%-11s round %d  load %5s  cpu %6.1f %%  ui timer wake-ups %5.1f/s (all %5.1f/s)  max render %3d ms  "
                "median interval %5.1f ms  max interval %6.1f ms  at cues %6.1f ms  late %d\n",
                name, round, qPrintable(f.load), f.cpuPercent, f.timerWakeups, f.pollWakeups, f.maxRenderMs, f.medianIntervalMs,
                f.maxIntervalMs, f.cueIntervalMs, f.late);
    std::fflush(stdout);
}

void printSeam(const char* name, const Figures& f)
{
    if (!f.ok) {
        std::printf("seam  %-11s no figures\n", name);
        return;
    }
    std::printf("seam  %-11s load %5s  frames probed %4d  without a picture %d  max interval %6.1f ms (grabbing every frame)\n",
                name, qPrintable(f.load), f.probed, f.blank, f.maxProbeIntervalMs);
    std::fflush(stdout);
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
            std::printf("memory  load %5s  RSS after exercise %2d: %6.1f MiB\n", zafi::bench::loadAverage().c_str(), i,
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
                                 "DIR] [--sound] [--heaptrack FILE]\n");
            return 2;
        }
    }
    const QString video = QDir(setup.media).filePath(QString::fromLatin1(kVideo));
    if (!QFile::exists(video)) {
        std::fprintf(stderr, "no %s: run scripts/make-media first\n", qPrintable(video));
        return 1;
    }
    zafi::test::PulseNullSink sink; // --sound: module and floors play to a PulseAudio null sink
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
    if (const QString why = TimerWakeups::unavailableReason(); why.isEmpty())
        setup.countWakeups = true;
    else
        std::printf("ui timer wake-ups not counted: %s\n", qPrintable(why));
    std::vector<Figures> module, floor;
    double videoIntervalMs = 0;
    for (int round = 1; round <= rounds; ++round) {
        const bool floorFirst = round % 2 == 0;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == floorFirst) {
                Figures f = runFloor(setup, video, 20000, false);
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
        return zafi::bench::median(values);
    };
    const auto worstOf = [](const std::vector<Figures>& runs, auto field) {
        double worst = -1;
        for (const Figures& f : runs)
            worst = std::max(worst, double(f.*field));
        return worst;
    };
    if (!module.empty() && !floor.empty()) {
        const double mCpu = medianOf(module, &Figures::cpuPercent), fCpu = medianOf(floor, &Figures::cpuPercent);
        std::printf("median  cpu                   module %6.1f %%   floor %6.1f %%   = %.2fx (target 0.88x)\n", mCpu, fCpu,
                    mCpu / fCpu);
        if (setup.countWakeups) {
            const double mWake = medianOf(module, &Figures::timerWakeups), fWake = medianOf(floor, &Figures::timerWakeups);
            std::printf("median  ui timer wake-ups     module %6.1f/s   floor %6.1f/s   = floor %+.1f (target floor + 2)\n",
                        mWake, fWake, mWake - fWake);
            std::printf("median  ui poll returns (all) module %6.1f/s   floor %6.1f/s\n", medianOf(module, &Figures::pollWakeups),
                        medianOf(floor, &Figures::pollWakeups));
        }
        std::printf("worst   render                module %6.0f ms  floor %6.0f ms  (target 16.7 ms)\n",
                    worstOf(module, &Figures::maxRenderMs), worstOf(floor, &Figures::maxRenderMs));
        const double frame = videoIntervalMs > 0 ? videoIntervalMs : medianOf(floor, &Figures::medianIntervalMs);
        std::printf("worst   interval at cues      module %6.1f ms  floor's worst anywhere %6.1f ms  (target %.1f ms: 2x the "
                    "video's frame)\n",
                    worstOf(module, &Figures::cueIntervalMs), worstOf(floor, &Figures::maxIntervalMs), 2 * frame);
        std::printf("worst   interval (loop seam)  module %6.1f ms  floor %6.1f ms  (target the floor's)\n",
                    worstOf(module, &Figures::maxIntervalMs), worstOf(floor, &Figures::maxIntervalMs));
    }
    // The loop seam, every frame grabbed: on an X display, where the QML floor shows its video too.
    if (rounds > 0) {
        zafi::bench::VirtualDisplay display({QStringLiteral("taskset"), QStringLiteral("-c"), QString::number(setup.core)});
        if (display.name().isEmpty()) {
            std::printf("seam  not measured: %s\n", qPrintable(display.error()));
        } else {
            const Run probed{display.name(), true};
            const Figures m = runModule(setup, videoIntervalMs, probed);
            printSeam("module", m);
            const Figures painted = runFloor(setup, video, 12000, false, probed);
            printSeam("floor", painted);
            const Figures qml = runFloor(setup, video, 12000, true, probed);
            printSeam("qml floor", qml);
            std::printf("seam    frames without a picture after the first: module %d / floor %d / qml floor %d (target 0)\n",
                        m.blank, painted.blank, qml.blank);
        }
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
