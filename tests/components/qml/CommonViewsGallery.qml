import QtQuick
import QtQuick.Controls.Basic
import Zafi

// Every common view, one section a page, for the offscreen tests and their screenshots.
// Not part of the module: the tests compile it into their own resources under qrc:/Zafi/.
Rectangle {
    id: gallery
    objectName: "gallery"
    property string routeName
    property string section: "buttons"
    // What the views reported, for the tests.
    property var lastDrag: null
    property var expansions: []
    property int containerTaps: 0
    property int buttonTaps: 0
    property int doubleTaps: 0
    property real keyedValue: 50
    signal keyedAnswer()
    color: "#F2F2F2"

    Loader {
        anchors.fill: parent
        sourceComponent: ({
            buttons: buttons, inputs: inputs, panels: panels, placeholders: placeholders, views: views,
            scaffold: scaffold, stack: stack, error: error, bars: bars, covered: covered
        })[gallery.section]
    }

    // A padded column filling the page.
    component Section: Item {
        default property alias content: column.data
        property alias spacing: column.spacing
        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 14
        }
    }

    component Caption: ZafiText {
        style: App.theme.textTheme.labelMedium
        color: App.colors.zafiNavy
    }

    Component {
        id: buttons
        Section {
            Caption { text: "CustomBackButton / CustomCloseButton"; heading: true }
            Row {
                spacing: 16
                CustomBackButton {}
                CustomCloseButton {}
            }
            Caption { text: "RoundedButton" }
            Row {
                spacing: 16
                RoundedButton {
                    icon: "assets/icon_sound.svg"; accessibleName: "Sound"
                    onTapped: gallery.buttonTaps++
                }
                RoundedButton {
                    icon: "assets/icon_info.svg"; accessibleName: "Info"
                    doubleTapAction: () => gallery.doubleTaps++
                    onTapped: gallery.buttonTaps++
                }
                RoundedButton { icon: "assets/clock_icon.svg"; accessibleName: "Clock" }
                RoundedButton { icon: "assets/icon_arrow_next.svg"; accessibleName: "Next"; size: 48; padding: 12 }
                RoundedButton { icon: "assets/icon_close.svg"; accessibleName: "No shadow"; hideShadow: true }
            }
            Caption { text: "RoundedContainer" }
            Row {
                spacing: 16
                RoundedContainer {
                    width: 140; height: 90
                    accessibleName: "Tappable container"
                    tapAction: () => gallery.containerTaps++
                    ZafiText { anchors.centerIn: parent; text: "tap me" }
                }
                RoundedContainer {
                    width: 140; height: 90
                    color: App.colors.zafiBeige
                    borderRadius: 10
                    ZafiIcon { anchors.centerIn: parent; name: "assets/empty_image.svg"; size: 56 }
                }
            }
            Caption { text: "ZafiButton" }
            ZafiButton { text: "GET STARTED" }
            ZafiButton { kind: "outlined"; text: "Outlined" }
            ZafiButton { kind: "text"; text: "See All Assessments" }
            ZafiButton { text: "Disabled"; enabled: false }
            Caption { text: "IconStatus" }
            Row {
                spacing: 16
                IconStatus { size: 25 }
                IconStatus { size: 35 }
                IconStatus { size: 25; isComplete: false }
            }
        }
    }

    Component {
        id: inputs
        Section {
            spacing: 16
            Caption { text: "CustomSlider" }
            CustomSlider {
                objectName: "slider"
                width: parent.width
                min: 0
                max: 10
                values: [gallery.lastDrag === null ? 2 : gallery.lastDrag]
                onDragCompleted: value => gallery.lastDrag = value
            }
            ZafiText { text: gallery.lastDrag === null ? "not dragged" : "dragged to " + Math.round(gallery.lastDrag) }
            CustomSlider { width: parent.width; min: 0; max: 1; values: [0.6]; enabled: false; accessibleName: "Disabled slider" }
            CustomSlider {
                width: parent.width
                min: 0
                max: 100
                step: 5
                values: [gallery.keyedValue]
                accessibleName: "Keyed slider"
                onDragCompleted: value => { gallery.keyedValue = value; gallery.keyedAnswer() }
            }
            Caption { text: "CircleCheckboxListTile" }
            Repeater {
                model: [["Exercise name", "Say the name of each exercise"], ["Form tips", "Hints on how to move"]]
                CircleCheckboxListTile {
                    required property var modelData
                    required property int index
                    value: index === 0
                    width: parent.width
                    title: modelData[0]
                    subtitle: modelData[1]
                    onChanged: checked => value = checked
                }
            }
            Caption { text: "InstructionsList" }
            InstructionsList {
                width: parent.width
                height: 220
                indicatorColor: App.colors.prescriptions
                instructions: ["Stand with your feet hip-width apart.",
                               "Lower your hips back and down as if sitting into a chair, keeping your chest up.",
                               "Push through your heels to stand."]
            }
        }
    }

    Component {
        id: panels
        Flickable {
            contentHeight: panelColumn.height + 48
            Column {
                id: panelColumn
                x: 0
                y: 24
                width: parent.width
                spacing: 12
                Caption { x: 24; text: "ZafiExpansionPanelList" }
                ZafiExpansionPanelList {
                    x: 16
                    width: parent.width - 32
                    iconColor: App.colors.assessments
                    expandIconColor: App.colors.successState
                    onExpansionCallback: (index, isExpanded) => gallery.expansions = gallery.expansions.concat([index + ":" + isExpanded])
                    Repeater {
                        model: [{id: 11, text: "Panel A", tap: true}, {id: 12, text: "Panel B", tap: true},
                                {id: 13, text: "Panel C", tap: false}]
                        ZafiExpansionPanelRadio {
                            id: panel
                            required property var modelData
                            value: modelData.id
                            canTapOnHeader: modelData.tap
                            header: ZafiText {
                                leftPadding: 16; rightPadding: 16; topPadding: 24; bottomPadding: 24
                                text: panel.modelData.text + (panel.canTapOnHeader ? "" : " (icon only)")
                                style: App.theme.textTheme.bodyLarge
                            }
                            body: Rectangle {
                                height: 60
                                color: "white"
                                radius: 10
                                ZafiText { anchors.centerIn: parent; text: "Body of " + panel.modelData.text }
                            }
                        }
                    }
                }
                Caption { x: 24; text: "ExpandedTileList" }
                ExpandedTileList {
                    objectName: "tileList"
                    width: parent.width
                    itemCount: 3
                    itemBuilder: Component {
                        ExpandedTile {
                            enabled: index !== 1
                            title: ZafiText {
                                text: ["Time", "Equipment (disabled)", "Body Area"][index]
                                style: App.theme.textTheme.headlineSmall
                                color: App.colors.zafiNavy
                            }
                            trailing: IconStatus { size: 25 }
                            content: Column {
                                spacing: 8
                                Repeater {
                                    model: 2
                                    ZafiText { required property int modelData; text: "Choice " + (modelData + 1) + " of tile " + index }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: placeholders
        ZafiSheen {
            objectName: "sheen"
            running: false
            phase: 0.45
            Column {
                y: 24
                width: parent.width
                spacing: 24
                TitlePlaceholder { titleWidth: 200 }
                Column {
                    width: parent.width
                    ListTileContentPlaceholder {}
                    ListTileContentPlaceholder {}
                }
                GridContentPlaceholder {}
                PlaceholderBox { x: 16; width: 300; height: 125; radius: 10 }
            }
        }
    }

    Component {
        id: scaffold
        ZafiScaffold {
            backgroundColor: App.colors.assessmentsLight
            foregroundColor: null
            heightTop: 220
            contentTopPadding: 72
            appBar: Row {
                spacing: 16
                CustomBackButton { y: 8 }
                RoundedContainer {
                    width: parent.width - 35 - 16
                    height: 51
                    borderRadius: 10
                    ZafiText { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "ZafiScaffold"; style: App.theme.textTheme.titleLarge }
                }
            }
            bottomBar: PoweredByBottom {}
            floatingActionButton: ZafiButton { text: "BUILD SESSION" }
            Column {
                x: 24
                width: parent.width - 48
                AppBarSpacing {}
                ZafiText { width: parent.width; text: "The content starts 72 below the top; the white sheet starts at 220."; style: App.theme.textTheme.bodyLarge }
            }
        }
    }

    Component {
        id: stack
        StackScaffold {
            backgroundColor: App.colors.sessionLight
            foregroundColor: App.colors.sessionsBackground
            Column {
                x: 24
                width: parent.width - 48
                AppBarSpacing {}
                ZafiText { text: "StackScaffold"; style: App.theme.textTheme.headlineLarge; color: App.colors.zafiNavy }
            }
        }
    }

    Component {
        id: error
        ErrorScreen {}
    }

    // Buttons under other things: a sheet that keeps every press, one over half of a button,
    // and a tint that takes none.
    Component {
        id: covered
        Section {
            Item {
                width: 220; height: 56
                ZafiButton { id: underSheet; width: 220; text: "Under the sheet"; onClicked: gallery.buttonTaps++ }
                Rectangle {
                    anchors.fill: underSheet
                    color: "#C0172957"
                    MouseArea { anchors.fill: parent }
                }
            }
            Item {
                width: 220; height: 56
                ZafiButton { id: halfCovered; width: 220; text: "Half covered"; onClicked: gallery.buttonTaps++ }
                Rectangle {
                    width: halfCovered.width / 2
                    height: halfCovered.height
                    color: "#C0172957"
                    MouseArea { anchors.fill: parent }
                }
            }
            Item {
                width: 220; height: 56
                ZafiButton { id: underTint; width: 220; text: "Under a tint"; onClicked: gallery.buttonTaps++ }
                Rectangle { anchors.fill: underTint; color: "#40F58E65" }
            }
        }
    }

    Component {
        id: bars
        Column {
            width: parent.width
            spacing: 24
            ZafiAppBar { width: parent.width; title: "Assessments" }
            ZafiAppBar {
                width: parent.width
                elevation: 3
                gradient: Gradient {
                    GradientStop { position: 0; color: App.colors.zafiNavy }
                    GradientStop { position: 1; color: App.colors.assessments }
                }
                titleItem: ZafiIcon { name: "assets/zafi_logo_white.svg"; width: 54; height: 16; sourceSize: Qt.size(54, 16) }
                CloseSdkButton { iconColor: "white" }
            }
            PoweredByBottom { width: parent.width }
            PoweredByBottom { width: parent.width; backgroundColor: App.colors.prescriptionsLight }
        }
    }

    // A part of the page made anew (as a player's views are): the focus goes to the new heading.
    Component {
        id: views
        Section {
            Loader {
                id: view
                property int shown: 0
                width: parent.width
                sourceComponent: shown === 0 ? viewA : viewB
            }
            Component {
                id: viewA
                Column {
                    ZafiText { text: "View A"; heading: true }
                    ZafiButton { text: "Swap"; onClicked: view.shown = 1 }
                }
            }
            Component {
                id: viewB
                Column {
                    ZafiText { text: "View B"; heading: true }
                    ZafiButton { text: "Swap back"; onClicked: view.shown = 0 }
                }
            }
        }
    }
}
