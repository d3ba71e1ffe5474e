/*
 * Declares a Qt test whose slots share one temporary directory and one backend process object.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace zafi::backend::test {
class BackendProcess;
}

class TestBackendCrosscheck : public QObject {
    Q_OBJECT
public:
    TestBackendCrosscheck();
    /* Out of line because unique_ptr cannot delete the BackendProcess that is only
       forward-declared here. */
    ~TestBackendCrosscheck() override;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void assessmentReads();
    void prescriptionReads();
    void reliefFlowsToTheirEnd();
    void eventsAndTheme();
    void workoutReads();
    void answersChangeTheNextReads();

private:
    QTemporaryDir _dir;
    std::unique_ptr<zafi::backend::test::BackendProcess> _backend;
};
