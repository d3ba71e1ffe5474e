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
    readonly property bool busy: _slideRunning !== null
    // The pages, bottom to top (a new array on every change, so that depth and currentItem follow).
    property var _items: []

    // The page at `index` (0 = the bottom one), or null.
    function get(index: int): Item {
        return index >= 0 && index < _items.length ? _items[index] : null
    }

    // Creates the page of `url` with `properties` on top; `immediate` skips its slide.
    function push(url, properties, immediate) {
        _endSlide()
        const covered = currentItem
        const item = _create(url, properties)
        if (!item)
            return
        if (covered)
            PageLifetime.deactivating(covered)
        // The focus and the slide first: who follows currentItem finds both settled.
        _show(item)
        if (covered) {
            if (immediate === true)
                covered.visible = false
            else
                _slide(item, covered, 1, covered, [])
        }
        _items = _items.concat([item])
    }

    // Puts the page of `url` in place of the top one, which is destroyed after the slide.
    function replace(url, properties) {
        _endSlide()
        const old = currentItem
        const item = _create(url, properties)
        if (!item)
            return
        if (old)
            PageLifetime.deactivating(old)
        _show(item)
        if (old)
            _slide(item, old, 1, null, [old])
        _items = _items.slice(0, old ? _items.length - 1 : _items.length).concat([item])
    }

    // Leaves the `toDepth` lowest pages; those above them are destroyed after the slide.
    function pop(toDepth: int) {
        _endSlide()
        if (toDepth < 1 || toDepth >= _items.length)
            return
        const leaving = []
        for (let i = _items.length - 1; i >= toDepth; --i) {
            PageLifetime.deactivating(_items[i])
            leaving.push(_items[i])
        }
        const top = leaving[0]
        const target = _items[toDepth - 1]
        _show(target)
        for (let i = 1; i < leaving.length; ++i)
            leaving[i].visible = false
        _slide(target, top, -1, null, leaving)
        _items = _items.slice(0, toDepth)
    }

    // Destroys every page at once.
    function clear() {
        _endSlide()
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
    // Animators move what is drawn; the pages' x stays where they come to rest (0), so that
    // what finds items by their place (the inspector, a screen reader) sees them there.
    function _slide(entering: Item, exiting: Item, direction: int, hideWhenDone: Item, destroyWhenDone) {
        // Mirrored layouts slide the other way.
        const forward = LayoutMirroring.enabled ? -direction : direction
        // Untyped: a cast to the inline component's type gives null at run time in Qt 6.4.
        const animation = slideComponent.createObject(stack, {
            entering: entering, exiting: exiting, enterFrom: forward * stack.width, exitTo: -forward * stack.width,
            hideWhenDone: hideWhenDone, destroyWhenDone: destroyWhenDone
        })
        animation.finished.connect(() => {
            if (stack) // gone with the module while the slide ran
                stack._slideDone(animation)
        })
        _slideRunning = animation
        animation.start()
    }

    // Ends the running slide at once: a change comes before it is over.
    function _endSlide() {
        if (_slideRunning)
            _slideDone(_slideRunning)
    }

    // An animator stops only on a later frame, so a slide ended early is let go and finishes
    // unseen: its pages are already where it would leave them.
    function _slideDone(finished: var) {
        if (finished !== _slideRunning)
            return
        _slideRunning = null
        if (finished.hideWhenDone) {
            finished.hideWhenDone.visible = false
            finished.hideWhenDone.x = 0
        }
        for (let i = 0; i < finished.destroyWhenDone.length; ++i)
            _discard(finished.destroyWhenDone[i])
        finished.stop()
        finished.destroy()
    }

    property var _slideRunning: null

    component SlideAnimation: ParallelAnimation {
        id: animation
        property Item entering
        property Item exiting
        property real enterFrom
        property real exitTo
        property Item hideWhenDone
        property var destroyWhenDone: []
        XAnimator { target: animation.entering; from: animation.enterFrom; to: 0; duration: 400; easing.type: Easing.OutCubic }
        XAnimator { target: animation.exiting; from: 0; to: animation.exitTo; duration: 400; easing.type: Easing.OutCubic }
    }
    Component {
        id: slideComponent
        SlideAnimation { }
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
