import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The module's slider: one handle on a rounded track 24 high, reporting the handle's position
// when the user lets go of it.
//
//   CustomSlider { min: 0; max: duration; values: [position]; onDragCompleted: value => seek(value) }
//
// `values` holds the handle position (its first element). The track and the covered part can be
// pressed and dragged as well as the handle.
//
// Screen readers get a slider named accessibleName (the question it answers) from min to max in
// steps of `step`, with `valueText` (what the position means, e.g. the answer's text) as its
// description, and are told of each new value and text. A value set through the accessibility
// interface, like a drag, snaps to a step and ends in dragCompleted; so do the keys: the arrows
// move it a step, Page Up / Page Down a tenth of the range (a step at least), Home and End to
// its ends.
Slider {
    id: slider
    property var values: [0]
    property real min: 0
    property real max: 1
    property real step: 1
    property string accessibleName: qsTr("Slider")
    property string valueText
    signal dragCompleted(real value)

    readonly property color coveredColor: !enabled ? "#B5B5B5"
                                          : (App.colors.sliderInputColor.valid ? App.colors.sliderInputColor : App.colors.assessments)
    readonly property color trackColor: !enabled ? "#E5E5E5"
                                        : (App.colors.sliderInputBackgroundColor.valid ? App.colors.sliderInputBackgroundColor : "#F6E0A6")
    readonly property color handleColor: App.colors.sliderInputIconColor.valid ? App.colors.sliderInputIconColor : App.colors.assessments
    readonly property real handleSize: 40
    readonly property real chevronUnit: handleSize * 0.7 / 48

    from: min
    to: max
    value: values && values.length > 0 ? values[0] : min
    stepSize: step
    focusPolicy: Qt.NoFocus
    live: true
    padding: 0
    implicitWidth: 200
    implicitHeight: handleSize + 8
    // The node screen readers use is the proxy below: Qt 6.4 reads the range of a slider from
    // minimumValue/maximumValue and writes `value` directly, which would move the handle without
    // an answer.
    Accessible.ignored: true

    onPressedChanged: {
        if (!pressed)
            dragCompleted(value)
    }

    // Snaps to a step inside the range.
    function snapped(v) {
        const stepped = step > 0 ? min + Math.round((v - min) / step) * step : v
        return Math.max(min, Math.min(max, stepped))
    }

    Item {
        id: proxy
        anchors.fill: parent
        z: 1 // its focus ring lies over the track and the handle
        property real value: slider.value
        readonly property real minimumValue: slider.min
        readonly property real maximumValue: slider.max
        readonly property real stepSize: slider.step
        Accessible.role: Accessible.Slider
        Accessible.name: slider.accessibleName
        Accessible.description: slider.valueText
        Accessible.focusable: true
        Accessible.ignored: !slider.visible || AccessibleLayer.covered
        AccessibleState.value: slider.value
        // The keyboard reaches the slider through here and answers as a drag would.
        activeFocusOnTab: true
        Keys.onPressed: event => {
            const page = Math.max(slider.step, Math.round((slider.max - slider.min) / 10 / slider.step) * slider.step)
            const targets = {
                [Qt.Key_Right]: slider.value + slider.step, [Qt.Key_Up]: slider.value + slider.step,
                [Qt.Key_Left]: slider.value - slider.step, [Qt.Key_Down]: slider.value - slider.step,
                [Qt.Key_PageUp]: slider.value + page, [Qt.Key_PageDown]: slider.value - page,
                [Qt.Key_Home]: slider.min, [Qt.Key_End]: slider.max
            }
            if (!(event.key in targets) || !slider.enabled)
                return
            event.accepted = true
            const chosen = slider.snapped(targets[event.key])
            if (chosen !== slider.value)
                slider.dragCompleted(chosen)
        }
        onValueChanged: {
            if (value === slider.value)
                return
            // A change from a screen reader: answer it as a drag that ended there, then follow
            // the slider again.
            const chosen = slider.snapped(value)
            value = Qt.binding(() => slider.value)
            slider.dragCompleted(chosen)
        }
        FocusRing { shown: proxy.activeFocus; radius: height / 2 }
    }

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 24

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: slider.trackColor
            ZafiShadow { radius: parent.radius; color: "#29000000"; offsetY: 3; blur: 6 }
        }
        Rectangle {
            // The covered part, from the start to the middle of the handle.
            width: Math.min(parent.width, slider.visualPosition * (parent.width - slider.handleSize) + slider.handleSize / 2 + 12)
            height: parent.height
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: slider.trackColor }
                GradientStop { position: 1; color: slider.coveredColor }
            }
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.handleSize
        height: slider.handleSize
        radius: width / 2
        color: slider.enabled ? slider.handleColor : "#B5B5B5"
        ZafiShadow { radius: parent.radius; color: "#29000000"; offsetY: 3; blur: 6 }
        // Two chevrons of a 24-unit icon grid side by side, moved together (8 right, 4 left),
        // the pair scaled to 70 % of the handle (chevronUnit).
        Row {
            anchors.centerIn: parent
            ZafiIcon {
                name: "assets/icon_chevron_left.svg"
                color: "white"
                size: Math.round(24 * slider.chevronUnit)
                transform: Translate { x: 8 * slider.chevronUnit }
            }
            ZafiIcon {
                name: "assets/icon_chevron_right.svg"
                color: "white"
                size: Math.round(24 * slider.chevronUnit)
                transform: Translate { x: -4 * slider.chevronUnit }
            }
        }
    }
}
