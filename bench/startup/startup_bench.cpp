// Start-up of the module against the floor: each program is started N times offscreen, the two
// alternating, and exits after its first frame; the wall time from fork to exit (the whole
// process) and the peak RSS are recorded. It prints each program's median with its quartiles,
// the ratio of the medians, the quartiles of the pairs' ratios (the spread) and the load average
// before and after. Pin it to quiet cores: `taskset -c 12,13 zafi-startup-bench 21`.
//
//   zafi-startup-bench [--chromium] [--also HOST]... [RUNS]      (RUNS: 21 unless given)
//
// --also adds another build of zafi-host (an older one, say) to every round, right after the
// module: before and after a change measured side by side, in one run, against the same floor.
//
// --chromium adds, in the same rounds, the directory written as a static page
// (bench/startup/directory.html, the module's own asset files) rendered by headless Chromium:
// the wall time from its start to its exit with the screenshot written, and the peak RSS of its
// largest process (and the sampled peak of the PSS summed over its process tree). Without a Chromium
// (`apt-get install -y chromium`, or ZAFI_CHROMIUM=/path) that part is skipped with a message.
#include "process_tree_run.h"
#include "../support/statistics.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zafi::bench::loadAverage;
using zafi::bench::median;
using zafi::bench::quantile;
using zafi::bench::ratios;

struct Run {
    double ms;
    long rssKb;
};

Run runOnce(const std::vector<std::string>& argv)
{
    std::fflush(nullptr); // nothing buffered is written twice by the child
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return {ms, usage.ru_maxrss};
}

// "q1-q3" of a series, with the format of its values.
std::string quartiles(const std::vector<double>& v, const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, quantile(v, 0.25), quantile(v, 0.75));
    return text;
}

// Drops the file's pages from the page cache, so that the warm-up run reads it back the way a
// program is read from disk. How the pages came into the cache shows in the peak RSS: a binary
// just written by the linker or `cp` sits in large folios, and each fault then maps more of it
// (measured: 1 MiB more for the same zafi-host binary).
void evictFromPageCache(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// ZAFI_CHROMIUM, else Debian's browser binary itself (not the /usr/bin/chromium script, which adds
// the flags of /etc/chromium.d and $CHROMIUM_FLAGS), else `chromium` on the PATH.
std::optional<std::string> findChromium()
{
    if (const char* given = std::getenv("ZAFI_CHROMIUM"); given && *given)
        return access(given, X_OK) == 0 ? std::optional<std::string>(given) : std::nullopt;
    if (access("/usr/lib/chromium/chromium", X_OK) == 0)
        return "/usr/lib/chromium/chromium";
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/chromium";
        if (end > at && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = end + 1;
    }
    return std::nullopt;
}

std::string versionOf(const std::string& binary)
{
    const std::string command = "'" + binary + "' --version 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char line[256];
        if (std::fgets(line, sizeof line, p))
            out = line;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out.empty() ? "(version unknown)" : out;
}

bool isPng(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    return in.read(magic, 8) && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0;
}

// Headless Chromium writing one screenshot of the page at width x height, with a fresh profile.
class Chromium {
public:
    Chromium(std::string binary, std::string page, fs::path work)
        : _binary(std::move(binary)), _page(std::move(page)), _work(std::move(work))
    { }

    std::vector<std::string> flags() const
    {
        std::vector<std::string> f = {"--headless=new",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--no-default-browser-check",
                                      "--disable-extensions",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--disable-default-apps",
                                      "--mute-audio",
                                      "--hide-scrollbars",
                                      "--force-device-scale-factor=1"};
        if (geteuid() == 0)
            f.push_back("--no-sandbox"); // Chromium refuses to start as root with its sandbox
        return f;
    }

    // One run; the screenshot is left at shot. Exits the benchmark when Chromium fails.
    zafi::bench::TreeRun run(int width, int height, const fs::path& shot, bool sampleTree = false)
    {
        const fs::path profile = _work / ("profile-" + std::to_string(_count++));
        std::vector<std::string> argv = {_binary};
        for (const std::string& f : flags())
            argv.push_back(f);
        argv.push_back("--user-data-dir=" + profile.string());
        argv.push_back("--window-size=" + std::to_string(width) + "," + std::to_string(height));
        argv.push_back("--screenshot=" + shot.string());
        argv.push_back("file://" + _page);
        std::error_code ignored;
        fs::remove(shot, ignored);
        const zafi::bench::TreeRun r = zafi::bench::runProcessTree(argv, 60000, sampleTree);
        fs::remove_all(profile, ignored);
        if (!r.ok || !isPng(shot)) {
            std::fprintf(stderr, "chromium failed: %s\n", r.ok ? "no screenshot written" : r.error.c_str());
            std::exit(1);
        }
        return r;
    }

private:
    std::string _binary, _page;
    fs::path _work;
    int _count = 0;
};

const char* verdict(double ratio, double target)
{
    return ratio >= target ? "met" : "not met";
}

} // namespace

int main(int argc, char** argv)
{
    bool withChromium = false;
    int runs = 21;
    std::vector<std::string> others;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--chromium") == 0) {
            withChromium = true;
        } else if (std::strcmp(argv[i], "--also") == 0 && i + 1 < argc && access(argv[i + 1], X_OK) == 0) {
            others.emplace_back(argv[++i]);
        } else if (argv[i][0] == '-' || std::atoi(argv[i]) < 1) {
            std::fprintf(stderr, "usage: zafi-startup-bench [--chromium] [--also HOST]... [RUNS]\n");
            return 2;
        } else {
            runs = std::atoi(argv[i]);
        }
    }
    const std::string dir = ZAFI_BENCH_BIN_DIR;
    const std::vector<std::string> module = {ZAFI_HOST_PATH, "--offscreen", "--exit-after-first-frame"};
    const std::vector<std::string> floor = {dir + "/zafi-startup-floor"};

    std::optional<Chromium> chromium;
    std::string chromiumBinary;
    fs::path work;
    const std::string page = std::string(ZAFI_SOURCE_DIR) + "/bench/startup/directory.html";
    if (withChromium) {
        const std::optional<std::string> found = findChromium();
        if (!found) {
            std::printf("chromium: not installed (apt-get install -y chromium, or ZAFI_CHROMIUM=/path/to/it): "
                        "the Chromium comparison is skipped\n\n");
        } else {
            for (const char* font : {"Montserrat_400Regular.ttf", "Montserrat_800ExtraBold.ttf"})
                if (!fs::exists(fs::path(ZAFI_SOURCE_DIR) / "zafi_components/assets/fonts" / font)) {
                    std::fprintf(stderr, "%s: missing; run scripts/make-assets first\n", font);
                    return 1;
                }
            char tmpl[] = "/tmp/zafi-startup-chromium-XXXXXX";
            if (!mkdtemp(tmpl)) {
                std::perror("mkdtemp");
                return 1;
            }
            work = tmpl;
            chromiumBinary = *found;
            chromium.emplace(chromiumBinary, page, work);
        }
    }

    const std::string loadBefore = loadAverage();
    for (const std::string& program : {module[0], floor[0]})
        evictFromPageCache(program);
    for (const std::string& other : others)
        evictFromPageCache(other);
    runOnce(module); // warm the file cache
    runOnce(floor);
    std::vector<std::vector<double>> oTime(others.size()), oRss(others.size());
    for (const std::string& other : others)
        runOnce({other, module[1], module[2]});
    const fs::path shot = work / "directory.png";
    if (chromium)
        chromium->run(390, 844, shot);
    std::vector<double> mTime, fTime, mRss, fRss, cTime, cRss, cProcesses, cTree;
    for (int i = 0; i < runs; ++i) {
        const Run m = runOnce(module);
        const Run f = runOnce(floor);
        mTime.push_back(m.ms);
        fTime.push_back(f.ms);
        mRss.push_back(double(m.rssKb));
        fRss.push_back(double(f.rssKb));
        for (std::size_t o = 0; o < others.size(); ++o) {
            const Run r = runOnce({others[o], module[1], module[2]});
            oTime[o].push_back(r.ms);
            oRss[o].push_back(double(r.rssKb));
        }
        if (chromium) {
            const zafi::bench::TreeRun c = chromium->run(390, 844, shot);
            cTime.push_back(c.ms);
            cRss.push_back(double(c.largestRssKb));
        }
    }
    const double mt = median(mTime), ft = median(fTime), mr = median(mRss) / 1024, fr = median(fRss) / 1024;
    std::vector<double> mRssMiB, fRssMiB;
    for (double kb : mRss)
        mRssMiB.push_back(kb / 1024);
    for (double kb : fRss)
        fRssMiB.push_back(kb / 1024);
    std::printf("runs: %d alternating pairs; load average %s before, %s after\n", runs, loadBefore.c_str(),
                loadAverage().c_str());
    std::printf("%-28s %10s %15s %11s %15s\n", "", "to exit", "(quartiles)", "peak RSS", "(quartiles)");
    std::printf("%-28s %7.1f ms %15s %7.1f MiB %15s\n", "module (directory)", mt, quartiles(mTime, "%.1f-%.1f").c_str(), mr,
                quartiles(mRssMiB, "%.1f-%.1f").c_str());
    std::printf("%-28s %7.1f ms %15s %7.1f MiB %15s\n", "floor (one Text)", ft, quartiles(fTime, "%.1f-%.1f").c_str(), fr,
                quartiles(fRssMiB, "%.1f-%.1f").c_str());
    std::printf("%-28s %9.2fx %15s %9.2fx %15s\n", "ratio of medians (pairs)", mt / ft,
                quartiles(ratios(mTime, fTime), "%.2f-%.2f").c_str(), mr / fr,
                quartiles(ratios(mRss, fRss), "%.2f-%.2f").c_str());
    std::printf("%-28s %10s %15s %10s\n", "target <= 1.3x, <= 1.3x", mt / ft <= 1.3 ? "met" : "not met", "",
                mr / fr <= 1.3 ? "met" : "not met");
    for (std::size_t o = 0; o < others.size(); ++o) {
        std::vector<double> oRssMiB;
        for (double kb : oRss[o])
            oRssMiB.push_back(kb / 1024);
        const double ot = median(oTime[o]), orss = median(oRssMiB);
        std::printf("\nalso %s\n", others[o].c_str());
        std::printf("%-28s %7.1f ms %15s %7.1f MiB %15s\n", "  to exit, peak RSS", ot, quartiles(oTime[o], "%.1f-%.1f").c_str(),
                    orss, quartiles(oRssMiB, "%.1f-%.1f").c_str());
        std::printf("%-28s %9.2fx %15s %9.2fx %15s\n", "  ratio to the floor", ot / ft,
                    quartiles(ratios(oTime[o], fTime), "%.2f-%.2f").c_str(), orss / fr,
                    quartiles(ratios(oRss[o], fRss), "%.2f-%.2f").c_str());
        std::printf("%-28s %9.2fx %15s %9.2fx %15s\n", "  module / this", mt / ot,
                    quartiles(ratios(mTime, oTime[o]), "%.2f-%.2f").c_str(), mr / orss,
                    quartiles(ratios(mRss, oRss[o]), "%.2f-%.2f").c_str());
    }
    if (!chromium)
        return 0;

    // Pictures of the last timed run and of the small phone, for compare_screenshots against
    // the module's build/screenshots (the same file names).
    const fs::path shots = fs::path(dir) / "chromium-screenshots";
    fs::create_directories(shots);
    fs::copy_file(shot, shots / "directory-390x844.png", fs::copy_options::overwrite_existing);
    chromium->run(375, 667, shots / "directory-375x667.png");
    // The tree's memory in runs of its own: sampling it slows Chromium down.
    const int treeRuns = std::min(runs, 5);
    for (int i = 0; i < treeRuns; ++i) {
        const zafi::bench::TreeRun c = chromium->run(390, 844, shot, true);
        cTree.push_back(double(c.treePssPeakKb));
        cProcesses.push_back(c.processes);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);

    const double ct = median(cTime), cr = median(cRss) / 1024, cs = median(cTree) / 1024;
    std::string flags;
    for (const std::string& f : chromium->flags())
        flags += " " + f;
    std::printf("\n%s\n  %s%s --user-data-dir=(fresh per run) --window-size=390,844 --screenshot=...\n"
                "  file://%s\n",
                versionOf(chromiumBinary).c_str(), chromiumBinary.c_str(), flags.c_str(), page.c_str());
    std::printf("%-28s %10s %16s %18s\n", "", "to exit", "peak RSS", "tree PSS sum");
    std::printf(
        "%-28s %8.3f s %10.1f MiB %14.1f MiB   (largest process; PSS summed over %.0f processes, %d more runs, every 5 ms)\n",
        "chromium (screenshot)", ct / 1000, cr, cs, median(cProcesses), treeRuns);
    std::printf("%-28s %8.3f s %10.1f MiB %14.1f MiB   (first frame; one process: its peak RSS, >= PSS)\n", "module (directory)",
                mt / 1000, mr, mr);
    std::printf("%-28s %9.2fx %14.2fx %16.2fx   faster, smaller (largest), smaller (tree)\n", "chromium / module", ct / mt,
                cr / mr, cs / mr);
    std::printf("%-28s %10s %15s\n", "target >= 10x, >= 5x", verdict(ct / mt, 10), verdict(cr / mr, 5));
    std::printf("screenshots: %s (compare_screenshots it against build/screenshots)\n", shots.c_str());
    return 0;
}
