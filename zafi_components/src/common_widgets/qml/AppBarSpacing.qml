import QtQuick

// An empty gap that keeps content clear of an app bar.
Item {
    implicitWidth: 1 // a column does not place items without width
    implicitHeight: 91
    height: 91
}
