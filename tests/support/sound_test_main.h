#pragma once
// The main() of a test that plays sound: its own PulseAudio null sink as the output device, then
// the application and the test object.
//
//   int main(int argc, char** argv) { return zafi::test::runWithNullSink<TestMediaAudio>(argc, argv); }
#include "tests/support/pulse_null_sink.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

namespace zafi::test {

template <typename TestObject>
int runWithNullSink(int argc, char** argv)
{
    PulseNullSink sink;
    if (!sink.start()) {
        std::fprintf(stderr, "no PulseAudio null sink: %s\n", qPrintable(sink.error()));
        return 1;
    }
    QGuiApplication app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zafi::test
