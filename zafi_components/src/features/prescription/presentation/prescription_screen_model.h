#pragma once
// PrescriptionScreen: the cache lookup of the exercise's video. While it loads the screen shows
// PrescriptionLoading, on an error the common error screen, with a value the player on the
// cached copy (file) or, on a miss, on the video's URL (file empty).
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionScreenModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // A PrescribedExercise; read once, when the screen is complete.
    Q_PROPERTY(zafi::PrescribedExerciseValue prescribedExercise MEMBER _exercise NOTIFY exerciseChanged)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    // One lookup per screen; the cache never looks the same URL up again meanwhile.
    explicit PrescriptionScreenModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }
    QString file() const { return _file; }

signals:
    void exerciseChanged();

protected:
    void attached() override;
    void present(const CachedFile& entry) { _file = entry ? entry->filePath : QString(); }

private:
    PrescribedExerciseValue _exercise;
    QString _file;
};

} // namespace zafi
