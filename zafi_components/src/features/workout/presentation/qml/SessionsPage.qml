import QtQuick
import Zafi

// The pre-made sessions ("minis"): the loading placeholder, the common error screen or the
// sessions, following the pre-made sessions controller.
AsyncPage {
    id: page
    property string routeName: "minis"

    model: SessionsPageModel { id: sessions }
    loading: WorkoutPregeneratedLoading {}
    content: WorkoutPregeneratedContent { model: sessions }
}
