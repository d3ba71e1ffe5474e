// The floors for time to content: bare Qt Quick windows that show what a page of the module shows
// with nothing of the module. Each opens its window, then waits for a line on stdin (the
// benchmark's start) before it asks the backend for anything.
//
//   zafi-content-floor list BASE_URL API_KEY USER_ID
//       the assessment list: the JSON it is made of (theme, assessments, series and categories,
//       the user's answers) fetched at once with XMLHttpRequest, then one ListView row per entry
//       with its thumbnail in an Image decoded at its display size
//   zafi-content-floor video URL
//       a MediaPlayer playing URL into a VideoOutput
//
// What it shows is logged with the time: "floor: image ready" per thumbnail, "floor: first video
// frame" once; the benchmark reads these lines with Qt's frame log (QT_LOGGING_RULES).
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>

namespace {

constexpr auto kList = R"(import QtQuick
Rectangle {
    id: root
    color: "white"
    property var rows: []
    property int pending: 4
    property var answers: ({})
    function get(path, done) {
        const request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState !== XMLHttpRequest.DONE)
                return
            done(request.status === 200 ? JSON.parse(request.responseText).result : null)
            if (--root.pending === 0)
                root.build()
        }
        request.open("GET", baseUrl + path)
        request.setRequestHeader("Authorization", "Apikey " + apiKey)
        request.send()
    }
    function build() {
        const done = {}
        for (const value of answers.values || [])
            done[value.assessment_id] = true
        const list = []
        for (const category of answers.dimensions ? answers.dimensions.assessment_categories : []) {
            for (const series of category.assessment_series)
                list.push({title: series.name, description: series.description, thumbnail: series.thumbnail_url, done: false})
            if (category.assessment_series.length === 0)
                for (const a of answers.assessments || [])
                    if (a.assessment_thumbnail)
                        list.push({title: a.label, description: a.description, thumbnail: a.assessment_thumbnail,
                                   done: done[a.id] === true})
        }
        rows = list
    }
    Component.onCompleted: {
        get("/api/v1/theme", r => answers.theme = r)
        get("/api/v1/assessments", r => answers.assessments = r)
        get("/api/v1/assessments_dimensions", r => answers.dimensions = r)
        get("/api/v1/assessment_values?user_id=" + encodeURIComponent(userId), r => answers.values = r)
    }
    ListView {
        anchors.fill: parent
        anchors.topMargin: 220
        model: root.rows
        spacing: 12
        delegate: Row {
            required property var modelData
            x: 28
            spacing: 16
            Image {
                width: 82
                height: 82
                sourceSize.width: 82
                sourceSize.height: 82
                fillMode: Image.PreserveAspectFit
                source: modelData.thumbnail
                onStatusChanged: if (status === Image.Ready) console.log("floor: image ready")
            }
            Column {
                width: 220
                anchors.verticalCenter: parent.verticalCenter
                Text { width: parent.width; text: modelData.title; elide: Text.ElideRight; font.pixelSize: 16 }
                Text { width: parent.width; text: modelData.description; wrapMode: Text.Wrap; maximumLineCount: 2
                       elide: Text.ElideRight; font.pixelSize: 14; color: "grey" }
            }
        }
    }
}
)";

constexpr auto kVideo = R"(import QtQuick
import QtMultimedia
Rectangle {
    id: root
    color: "white"
    property bool shown: false
    MediaPlayer {
        id: player
        source: videoUrl
        videoOutput: output
        Component.onCompleted: play()
    }
    VideoOutput {
        id: output
        width: parent.width
        height: width * 9 / 16
    }
    Connections {
        target: output.videoSink
        function onVideoFrameChanged() {
            if (!root.shown) {
                root.shown = true
                console.log("floor: first video frame")
            }
        }
    }
}
)";

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool list = args.size() == 5 && args[1] == QLatin1String("list");
    const bool video = args.size() == 3 && args[1] == QLatin1String("video");
    if (!list && !video) {
        std::fprintf(stderr, "usage: zafi-content-floor list BASE_URL API_KEY USER_ID | video URL\n");
        return 2;
    }
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(Qt::white);
    view.resize(390, 844);
    view.show();

    QQmlComponent component(view.engine());
    QSocketNotifier start(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&start, &QSocketNotifier::activated, &app, [&] {
        start.setEnabled(false);
        char line[64];
        if (read(STDIN_FILENO, line, sizeof line) <= 0) { // the benchmark went away
            app.quit();
            return;
        }
        QQmlContext* context = view.rootContext();
        if (list) {
            context->setContextProperty(QStringLiteral("baseUrl"), args[2]);
            context->setContextProperty(QStringLiteral("apiKey"), args[3]);
            context->setContextProperty(QStringLiteral("userId"), args[4]);
        } else {
            context->setContextProperty(QStringLiteral("videoUrl"), args[2]);
        }
        component.setData(list ? kList : kVideo, QUrl());
        QObject* root = component.create();
        if (!root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            app.exit(1);
            return;
        }
        view.setContent(QUrl(), &component, root);
    });
    return app.exec();
}
