import QtQuick
import Zafi

// The full-screen preview of the next prescription: "GET READY" over a 5 s count-down, the
// next exercise's name and video. Back closes it (the player below stays as it was); Next, or
// the end of the count-down, opens the next exercise in place of the player.
Rectangle {
    id: dialog
    objectName: "prescriptionPreview"
    property string routeName
    property int index
    property var prescribedExercise
    // What screen readers call it; Back is its way out.
    readonly property string dialogTitle: qsTr("Next prescription")
    color: App.colors.zafiBeige

    PrescriptionPreviewModel {
        id: preview
        index: dialog.index
        prescribedExercise: dialog.prescribedExercise
    }
    // Told once as it opens (often by itself, at the end of an exercise); its count-down is not.
    Component.onCompleted: AccessibleLayer.announce(qsTr("Get ready: %1 starts in %2 seconds").arg(preview.name).arg(preview.secondsText))

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: column
            width: dialog.width
            topPadding: 56

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                RoundedButton {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "assets/icon_arrow_back.svg"
                    objectName: "previewBack"
                    accessibleName: qsTr("Back")
                    hideShadow: App.colors.hideDropShadow
                    onTapped: preview.close()
                }
                Column {
                    leftPadding: 40
                    rightPadding: 40
                    width: 100 + 80
                    ZafiText {
                        width: 100
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("get ready").toUpperCase()
                        style: App.theme.textTheme.labelMedium
                    }
                    Item {
                        width: 100
                        height: seconds.implicitHeight
                        ZafiText {
                            y: 3
                            width: parent.width
                            visible: !App.colors.hideDropShadow
                            horizontalAlignment: Text.AlignHCenter
                            text: seconds.text
                            style: App.theme.textTheme.displayMedium
                            color: "#29000000"
                            wrapMode: Text.NoWrap
                            exposed: false
                        }
                        ZafiText {
                            id: seconds
                            objectName: "previewCountDown"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: preview.secondsText
                            // A count-down never wraps: wider than its column it overflows evenly.
                            wrapMode: Text.NoWrap
                            style: App.theme.textTheme.displayMedium
                            color: App.colors.prescriptions
                        }
                    }
                }
                RoundedButton {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "assets/icon_arrow_next.svg"
                    objectName: "previewNext"
                    accessibleName: qsTr("Next")
                    hideShadow: App.colors.hideDropShadow
                    onTapped: preview.goToNextPrescription()
                }
            }
            Item { width: 1; height: 72 }
            ZafiText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("next prescription").toUpperCase()
                style: App.theme.textTheme.labelSmall
                color: App.colors.prescriptions
            }
            Item { width: 1; height: 8 }
            ZafiText {
                objectName: "previewName"
                x: 36
                width: parent.width - 72
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: preview.name
                style: App.theme.textTheme.headlineMedium
                color: App.colors.zafiNavy
                heading: true
            }
            Item {
                width: parent.width
                height: 300 + 72
                RoundedContainer {
                    objectName: "previewVideoBox"
                    x: (parent.width - width) / 2
                    y: 36
                    width: Math.min(300, parent.width - 72)
                    height: 300
                    // The picture's own corners are rounded: clipping the box would cut its shadow.
                    CachedVideoPlayer {
                        anchors.fill: parent
                        radius: 20
                        url: preview.videoUrl
                    }
                }
            }
        }
    }
    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        showShadow: false
        backgroundColor: App.colors.zafiBeige
    }
}
