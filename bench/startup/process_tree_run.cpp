#include "process_tree_run.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

namespace zafi::bench {
namespace {

using Clock = std::chrono::steady_clock;

// What the runner sends back through its pipe.
struct Report {
    int started = 0; // 1 once the program was forked
    int status = 0; // wait status of the program's first process
    double ms = 0;
    long largestKb = 0;
};

// The children of every thread of pid (a child belongs to the thread that forked it).
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> out;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(taskDir.c_str());
    if (!dir)
        return out; // already gone
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        std::ifstream in(taskDir + "/" + e->d_name + "/children");
        pid_t child = 0;
        while (in >> child)
            out.push_back(child);
    }
    closedir(dir);
    return out;
}

// Every live process below root, root excluded.
std::vector<pid_t> descendantsOf(pid_t root)
{
    std::vector<pid_t> all = childrenOf(root);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (pid_t c : childrenOf(all[i]))
            all.push_back(c);
    return all;
}

// Proportional set size: each shared page divided among the processes that map it, so the sum
// over a tree counts Chromium's binary and shared memory once (a sum of RSS would count them in
// every process).
long pssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long kb = 0;
    while (in >> key) {
        if (key == "Pss:" && in >> kb)
            return kb;
        in.ignore(4096, '\n');
    }
    return 0; // ended between the listing and here
}

[[noreturn]] void runner(const std::vector<std::string>& argv, int reportFd)
{
    // Orphans of the tree (a helper whose parent has ended) come to this process to be reaped.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    Report report;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid > 0) {
        report.started = 1;
        for (;;) {
            int status = 0;
            rusage usage{};
            const pid_t done = wait4(-1, &status, 0, &usage);
            if (done < 0) {
                if (errno == EINTR)
                    continue;
                break; // ECHILD: the whole tree has ended
            }
            // A process's ru_maxrss here is the larger of its own peak and that of the children it
            // reaped itself, so the largest over these is the largest of the whole tree.
            report.largestKb = std::max(report.largestKb, long(usage.ru_maxrss));
            if (done == pid) {
                report.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                report.status = status;
            }
        }
    }
    const ssize_t written = write(reportFd, &report, sizeof report);
    _exit(written == ssize_t(sizeof report) ? 0 : 1);
}

} // namespace

TreeRun runProcessTree(const std::vector<std::string>& argv, int timeoutMs, bool sampleTree)
{
    TreeRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.error = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    std::fflush(nullptr); // nothing buffered is written twice by the copies
    const pid_t runnerPid = fork();
    if (runnerPid == 0) {
        close(fds[0]);
        runner(argv, fds[1]);
    }
    close(fds[1]);
    if (runnerPid < 0) {
        close(fds[0]);
        run.error = std::string("fork: ") + std::strerror(errno);
        return run;
    }

    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    bool timedOut = false;
    pollfd reportReady{fds[0], POLLIN, 0};
    std::set<pid_t> seen;
    // Until the runner reports: without sampling, only a wait; with it, a sample every 5 ms.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int waitMs = timedOut ? 5 : int(std::clamp<long long>(left, 0, sampleTree ? 5 : timeoutMs));
        const int ready = poll(&reportReady, 1, waitMs);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            break;
        const std::vector<pid_t> tree = descendantsOf(runnerPid);
        if (sampleTree) {
            long sum = 0;
            for (pid_t p : tree) {
                sum += pssKb(p);
                seen.insert(p);
            }
            run.treePssPeakKb = std::max(run.treePssPeakKb, sum);
        }
        if (timedOut || Clock::now() >= deadline) {
            timedOut = true;
            for (pid_t p : tree) // the whole tree, and helpers started late
                kill(p, SIGKILL);
        }
    }
    Report report;
    const bool got = read(fds[0], &report, sizeof report) == ssize_t(sizeof report);
    close(fds[0]);
    int runnerStatus = 0;
    waitpid(runnerPid, &runnerStatus, 0);

    run.ms = report.ms;
    run.largestRssKb = report.largestKb;
    run.processes = int(seen.size());
    if (!got || !report.started)
        run.error = "could not start " + argv[0];
    else if (timedOut)
        run.error = argv[0] + " did not end within " + std::to_string(timeoutMs) + " ms (killed)";
    else if (!WIFEXITED(report.status) || WEXITSTATUS(report.status) != 0)
        run.error = argv[0] + (WIFEXITED(report.status) ? " exited with " + std::to_string(WEXITSTATUS(report.status))
                                                        : std::string(" was killed by a signal"));
    run.ok = run.error.empty();
    return run;
}

} // namespace zafi::bench
