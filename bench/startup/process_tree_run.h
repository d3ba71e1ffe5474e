// One run of a program that starts helper processes of its own (Chromium: zygotes, renderer, GPU
// and utility processes), measured over its whole process tree.
#pragma once

#include <string>
#include <vector>

namespace zafi::bench {

struct TreeRun {
    bool ok = false; // started, exited with status 0 and its tree ended in time
    std::string error; // what went wrong when !ok
    double ms = 0; // fork of the program to the exit of its first process
    long largestRssKb = 0; // the largest peak RSS of any process of the tree (wait4's ru_maxrss)
    long treePssPeakKb = 0; // with sampleTree: the highest sum of PSS over the live tree
    int processes = 0; // with sampleTree: how many processes of the tree were seen (the program's own included)
};

// Starts argv[0] with argv, stdout and stderr to /dev/null, and waits until the first process and
// every process it left behind have ended (killing the tree after timeoutMs). A forked runner
// that is a child subreaper collects each process of the tree with wait4, so orphaned helpers
// are counted too; the runner itself is not. sampleTree reads the PSS of every live process of the
// tree every 5 ms; that costs the measured program ~15 % of its wall time (Chromium, measured), so
// time it in runs without.
TreeRun runProcessTree(const std::vector<std::string>& argv, int timeoutMs, bool sampleTree);

} // namespace zafi::bench
