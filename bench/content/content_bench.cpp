// Time to content: how long a person waits for what they asked for, in the module and in a floor
// program (zafi-content-floor, floor.cpp) in the same run, the two alternating, both offscreen and
// served by one reference backend started here:
//
// - the assessment list: from the host's "getResult" that opens the module on it to the first
//   frame with every thumbnail drawn; the floor fetches the same JSON with XMLHttpRequest and
//   shows it in a ListView of Images;
// - the player: from the tap on an exercise of the prescription list to the first frame showing
//   its video; the floor plays the same file from the same backend with a MediaPlayer into a
//   VideoOutput.
//
// Every run is a fresh process with an empty media cache, its window up and at rest before the
// clock starts (when the request is written to it). The clock stops at the first frame rendered
// after the last picture became ready, read from the process's frame log. It prints each
// figure's median and quartiles beside the floor's, the ratio of the medians and the quartiles
// of the pairs' ratios (the spread), and the load average.
//
//   zafi-content-bench [PAIRS=21] [--list-only | --player-only] [--media DIR]
//
// Pin it to quiet cores (the programs it starts inherit them): taskset -c 10,11 zafi-content-bench
#include "../support/host_process.h"
#include "../support/statistics.h"
#include "../support/timed_log.h"

#include <QDir>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

using zafi::bench::Host;
using zafi::bench::Launch;
using zafi::bench::nowMs;
using zafi::bench::TimedLine;
using zafi::bench::wait;

constexpr auto kApiKey = "content-bench-key";
constexpr auto kUser = "content-user";
constexpr auto kExercise = "Chin Tucks";
constexpr auto kVideo = "/media/exercises/chin-tucks.mp4";
constexpr int kTimeoutMs = 20000;
constexpr int kQuietMs = 1000; // no picture became ready for so long: the page is complete

// A fresh process's surroundings: an empty cache, its log in a file.
struct Run {
    QTemporaryDir home;
    QString log = home.filePath(QStringLiteral("stderr"));
    Launch launch()
    {
        Launch l;
        l.environment = {{QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache"))},
                         {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data"))},
                         {QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config"))},
                         {QStringLiteral("QT_MEDIA_BACKEND"), QStringLiteral("ffmpeg")}};
        l.errorFile = log;
        zafi::bench::logTimed(l, {QStringLiteral("qt.quick.image.debug=true"), QStringLiteral("zafi.components.debug=true")});
        return l;
    }
};

// What marks a picture shown in each program's log.
bool imageReady(const QString& text)
{
    return text.contains(QLatin1String("floor: image ready")) || text.contains(QLatin1String("cached image:"));
}

bool videoShown(const QString& text)
{
    return text.contains(QLatin1String("floor: first video frame")) ||
           text.contains(QLatin1String("video view: first frame painted"));
}

struct Shown {
    double ms; // from the request to the frame that shows it all
    int pictures; // marks seen
};

// Waits until the log shows the page complete; the time from `start` to the first frame after the
// last mark, or none.
std::optional<Shown> timeToContent(const QString& log, qint64 start, bool (*mark)(const QString&), bool many)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kTimeoutMs) {
        wait(50);
        const std::vector<TimedLine> lines = zafi::bench::readTimedLog(log);
        double last = -1;
        int marks = 0;
        for (const TimedLine& line : lines)
            if (line.ms >= double(start) && mark(line.text))
                last = line.ms, ++marks;
        if (last < 0 || (many && double(nowMs()) - last < kQuietMs))
            continue;
        if (const std::optional<double> frame = zafi::bench::firstFrameAfter(lines, last))
            return Shown{*frame - double(start), marks};
    }
    return std::nullopt;
}

// The window has rendered and nothing has moved for a while.
void settle(const QString& log)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kTimeoutMs && !zafi::bench::firstFrameAfter(zafi::bench::readTimedLog(log), 0))
        wait(20);
    wait(1000);
}

QJsonObject keys(const zafi::bench::ReferenceBackend& backend, const char* page)
{
    return {{"apiBaseUrl", backend.url()}, {"apiKey", kApiKey}, {"userId", kUser}, {"startingPage", page}};
}

std::optional<Shown> moduleList(const zafi::bench::ReferenceBackend& backend)
{
    Run run;
    Host host(QStringLiteral(ZAFI_HOST_PATH), run.launch());
    if (!host.command("wait", QStringLiteral("Test your moves")))
        return std::nullopt;
    settle(run.log);
    const qint64 start = nowMs();
    host.post({{"id", 1},
               {"method", "getResult"},
               {"arguments", QString::fromUtf8(QJsonDocument(keys(backend, "assessments")).toJson(QJsonDocument::Compact))}});
    return timeToContent(run.log, start, imageReady, true);
}

std::optional<Shown> modulePlayer(const zafi::bench::ReferenceBackend& backend)
{
    Run run;
    Host host(QStringLiteral(ZAFI_HOST_PATH), run.launch());
    if (!host.keys(keys(backend, "prescriptions")) || !host.command("wait", QString::fromLatin1(kExercise)))
        return std::nullopt;
    settle(run.log);
    const qint64 start = nowMs();
    host.post({{"command", "tap"}, {"text", kExercise}});
    return timeToContent(run.log, start, videoShown, false);
}

std::optional<Shown> floorRun(const QStringList& arguments, bool (*mark)(const QString&), bool many)
{
    Run run;
    QProcess floor;
    run.launch().start(floor, QStringLiteral(ZAFI_BENCH_BIN_DIR "/zafi-content-floor"), arguments);
    settle(run.log);
    const qint64 start = nowMs();
    floor.write("go\n");
    floor.waitForBytesWritten(5000);
    const std::optional<Shown> shown = timeToContent(run.log, start, mark, many);
    floor.kill();
    floor.waitForFinished(5000);
    return shown;
}

struct Figure {
    const char* name;
    std::vector<double> module, floor;
};

void print(const Figure& f)
{
    using zafi::bench::quantile;
    const double m = zafi::bench::median(f.module), fl = zafi::bench::median(f.floor);
    const std::vector<double> r = zafi::bench::ratios(f.module, f.floor);
    std::printf("%-30s %7.1f ms (%6.1f-%6.1f)   %7.1f ms (%6.1f-%6.1f)   %5.2fx   %4.2f-%4.2f   %s\n", f.name, m,
                quantile(f.module, 0.25), quantile(f.module, 0.75), fl, quantile(f.floor, 0.25), quantile(f.floor, 0.75), m / fl,
                quantile(r, 0.25), quantile(r, 0.75), m / fl <= 1.3 ? "met" : "not met");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int pairs = 21;
    bool list = true, player = true;
    QString media = QStringLiteral(ZAFI_BENCH_MEDIA_DIR);
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--list-only"))
            player = false;
        else if (a == QLatin1String("--player-only"))
            list = false;
        else if (a == QLatin1String("--media") && i + 1 < args.size())
            media = args.at(++i);
        else if (a.toInt() > 0)
            pairs = a.toInt();
        else {
            std::fprintf(stderr, "usage: zafi-content-bench [PAIRS=21] [--list-only | --player-only] [--media DIR]\n");
            return 2;
        }
    }
    if (!QFile::exists(QDir(media).filePath(QStringLiteral("exercises/chin-tucks.mp4")))) {
        std::fprintf(stderr, "no demo media in %s: run scripts/make-media first\n", qPrintable(media));
        return 1;
    }
    zafi::bench::ReferenceBackend backend(QStringLiteral(ZAFI_BACKEND_PATH),
                                          QStringLiteral(ZAFI_SOURCE_DIR "/zafi_backend/fixtures"), QString::fromLatin1(kApiKey),
                                          media);
    // Answers, so that the user has prescriptions.
    if (!backend.post(
            QStringLiteral("/api/v1/assessment_values"),
            R"([{"user_id": "content-user", "assessment_values": {"3": {"left_value": "1", "right_value": "1"}, "5": "1"}}])")) {
        std::fprintf(stderr, "the backend at %s did not take the answers\n", qPrintable(backend.url()));
        return 1;
    }
    const QStringList listFloor = {QStringLiteral("list"), backend.url(), QString::fromLatin1(kApiKey),
                                   QString::fromLatin1(kUser)};
    const QStringList videoFloor = {QStringLiteral("video"), backend.url() + QString::fromLatin1(kVideo)};

    const std::string loadBefore = zafi::bench::loadAverage();
    Figure listFigure{"assessment list, thumbnails", {}, {}};
    Figure playerFigure{"player, first video frame", {}, {}};
    for (int pair = 0; pair < pairs; ++pair) {
        // Which of the two goes first alternates from pair to pair.
        const bool floorFirst = pair % 2 == 1;
        const auto measure = [&](Figure& figure, auto module, auto floor) {
            std::optional<Shown> m, f;
            if (floorFirst)
                f = floor(), m = module();
            else
                m = module(), f = floor();
            if (!m || !f) {
                std::printf("%s, pair %d: %s did not show its content in time\n", figure.name, pair + 1,
                            !m ? "the module" : "the floor");
                return;
            }
            figure.module.push_back(m->ms);
            figure.floor.push_back(f->ms);
            std::printf("%-30s pair %2d: module %7.1f ms (%d shown), floor %7.1f ms (%d shown), %5.2fx (load %s)\n", figure.name,
                        pair + 1, m->ms, m->pictures, f->ms, f->pictures, m->ms / f->ms, zafi::bench::loadAverage().c_str());
            std::fflush(stdout);
        };
        if (list)
            measure(
                listFigure, [&] { return moduleList(backend); }, [&] { return floorRun(listFloor, imageReady, true); });
        if (player)
            measure(
                playerFigure, [&] { return modulePlayer(backend); }, [&] { return floorRun(videoFloor, videoShown, false); });
    }
    std::printf("\n%s build; %d alternating pairs; load average %s before, %s after\n", ZAFI_BENCH_BUILD_TYPE, pairs,
                loadBefore.c_str(), zafi::bench::loadAverage().c_str());
    std::printf("%-30s %-29s %-29s %-7s %-11s %s\n", "median (quartiles)", "module", "floor", "ratio", "pairs' q1-q3",
                "target <= 1.3x");
    if (list)
        print(listFigure);
    if (player)
        print(playerFigure);
    return 0;
}
