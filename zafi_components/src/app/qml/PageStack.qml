import QtQuick
import Zafi

// The page layer: the pages the Navigator holds, bottom to top, the top one shown and given the
// keyboard focus, each sized to the layer. A page comes in from the right and the one it covers
// leaves to the left (push, replace); back slides the other way (pop): 400 ms, easing out, as
// the Basic style's StackView slides. Covered pages stay alive, hidden; popped and replaced
// pages are destroyed once their slide is over. While a slide runs the layer is `busy` and
// takes no taps; a new change first ends the running slide.
//
//   PageStack { id: pages; anchors.fill: parent }
//   pages.push(url, properties)            pages.replace(url, properties)
//   pages.pop(depth)                       pages.clear()
//
// Every page that stops being the current one (covered, popped, replaced, cleared) is reported
// to PageLifetime.deactivating() first, so that it can stop what only its screen needs.
FocusScope {
    id: stack
    objectName: "pageStack"

    readonly property int depth: _items.length
    readonly property Item currentItem: _items.length > 0 ? _items[_items.length - 1] : null
    readonly property bool busy: slide.running
    // The pages, bottom to top (a new array on every change, so that depth and currentItem follow).
    property var _items: []
    // What the running slide leaves behind once it is over.
    property Item _hideWhenDone: null
    property var _destroyWhenDone: []

    // The page at `index` (0 = the bottom one), or null.
    function get(index: int): Item {
        return index >= 0 && index < _items.length ? _items[index] : null
    }

    // Creates the page of `url` with `properties` on top; `immediate` skips its slide.
    function push(url, properties, immediate) {
        slide.complete()
        const covered = currentItem
        const item = _create(url, properties)
        if (!item)
            return
        if (covered)
            PageLifetime.deactivating(covered)
        _items = _items.concat([item])
        _show(item)
        if (covered) {
            if (immediate === true)
                covered.visible = false
            else
                _slide(item, covered, 1, covered, [])
        }
    }

    // Puts the page of `url` in place of the top one, which is destroyed after the slide.
    function replace(url, properties) {
        slide.complete()
        const old = currentItem
        const item = _create(url, properties)
        if (!item)
            return
        if (old)
            PageLifetime.deactivating(old)
        _items = _items.slice(0, old ? _items.length - 1 : _items.length).concat([item])
        _show(item)
        if (old)
            _slide(item, old, 1, null, [old])
    }

    // Leaves the `toDepth` lowest pages; those above them are destroyed after the slide.
    function pop(toDepth: int) {
        slide.complete()
        if (toDepth < 1 || toDepth >= _items.length)
            return
        const leaving = []
        for (let i = _items.length - 1; i >= toDepth; --i) {
            PageLifetime.deactivating(_items[i])
            leaving.push(_items[i])
        }
        const top = leaving[0]
        _items = _items.slice(0, toDepth)
        const target = currentItem
        _show(target)
        for (let i = 1; i < leaving.length; ++i)
            leaving[i].visible = false
        _slide(target, top, -1, null, leaving)
    }

    // Destroys every page at once.
    function clear() {
        slide.complete()
        const all = []
        for (let i = _items.length - 1; i >= 0; --i) {
            PageLifetime.deactivating(_items[i])
            all.push(_items[i])
        }
        _items = []
        for (let i = 0; i < all.length; ++i)
            _discard(all[i])
    }

    // Takes a page out of the scene at once (nothing may find or tap it any more) and destroys it
    // once the event loop comes back: it may be the page whose tap led here.
    function _discard(item: Item) {
        item.visible = false
        item.parent = null
        item.destroy()
    }

    function _create(url, properties): Item {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn("PageStack: cannot load", url, component.errorString())
            return null
        }
        const item = component.createObject(stack, properties) as Item
        if (!item) {
            console.warn("PageStack: cannot create", url)
            return null
        }
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        return item
    }

    function _show(item: Item) {
        item.x = 0
        item.visible = true
        item.focus = true
    }

    // Slides `entering` in and `exiting` out; direction 1 moves both to the left, -1 to the right.
    function _slide(entering: Item, exiting: Item, direction: int, hideWhenDone: Item, destroyWhenDone) {
        _hideWhenDone = hideWhenDone
        _destroyWhenDone = destroyWhenDone
        // Mirrored layouts slide the other way.
        const forward = LayoutMirroring.enabled ? -direction : direction
        enterAnimation.target = entering
        enterAnimation.from = forward * stack.width
        exitAnimation.target = exiting
        exitAnimation.to = -forward * stack.width
        entering.x = enterAnimation.from
        slide.start()
    }

    function _slideDone() {
        if (_hideWhenDone) {
            _hideWhenDone.visible = false
            _hideWhenDone.x = 0
        }
        for (let i = 0; i < _destroyWhenDone.length; ++i)
            _discard(_destroyWhenDone[i])
        _hideWhenDone = null
        _destroyWhenDone = []
        enterAnimation.target = null
        exitAnimation.target = null
    }

    ParallelAnimation {
        id: slide
        // Also when a new change completes it early.
        onRunningChanged: if (!running) stack._slideDone()
        // Property animations, not animators: a change that ends a slide early must find both
        // pages at their final places at once (an animator writes them back later).
        NumberAnimation { id: enterAnimation; property: "x"; to: 0; duration: 400; easing.type: Easing.OutCubic }
        NumberAnimation { id: exitAnimation; property: "x"; from: 0; duration: 400; easing.type: Easing.OutCubic }
    }

    // Pages take no taps while they slide (shown only then: a hidden item takes no press at all).
    MouseArea {
        anchors.fill: parent
        z: 1000
        visible: stack.busy
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
