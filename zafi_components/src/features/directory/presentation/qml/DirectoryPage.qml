import QtQuick
import Zafi

// The directory, the default start page: one card for the assessments and one for the
// prescriptions, between an app bar with the logo and the module's close button and the
// "Powered by" footer. Built on Qt Quick's own items: the start page loads neither the Controls
// style nor the templates (Qt Quick Templates cost a start a tenth of its time and 2.6 MiB).
Item {
    id: page
    property string routeName
    readonly property string _assetName: "assets/zafi_logo_white.svg"

    // The page itself is no tab a screen reader or the keyboard should stop on.
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        color: App.theme.pageBackground
    }

    ZafiAppBar {
        id: header
        width: parent.width
        gradient: Gradient {
            GradientStop { position: 0; color: App.colors.zafiNavy }
            GradientStop { position: 1; color: App.colors.assessments }
        }
        elevation: App.colors.hideDropShadow ? 0 : 3
        titleItem: Image {
            height: 16
            sourceSize.height: 16
            fillMode: Image.PreserveAspectFit
            source: "image://icon/" + page._assetName
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTr("zafi")
        }
        CloseSdkButton { iconColor: "white" }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width
            // room below the last card for its shadow
            bottomPadding: 24

            Item { width: 1; height: 32 }
            DirectorySection {
                anchors.horizontalCenter: parent.horizontalCenter
                lead: qsTr("Test your moves")
                title: qsTr("Assessments")
                sectionColor: App.colors.assessments
                thumbnail: "assets/assessments_thumbnail.png"
                onOpened: Navigator.push(Routes.assessments())
            }
            Item { width: 1; height: 40 }
            DirectorySection {
                anchors.horizontalCenter: parent.horizontalCenter
                lead: qsTr("Improve your moves")
                title: qsTr("Prescriptions")
                sectionColor: App.colors.prescriptions
                thumbnail: "assets/prescriptions_thumbnail.png"
                onOpened: Navigator.push(Routes.prescriptions())
            }
        }
    }

    PoweredByBottom {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        z: 1
        showShadow: false
    }
}
