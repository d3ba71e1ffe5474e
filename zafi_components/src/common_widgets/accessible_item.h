#pragma once
// The accessible node of every Qt Quick item of the module is Qt's own (QAccessibleQuickItem)
// plus the states Qt 6.4 leaves out: disabled (the item is not enabled, itself or through a
// parent) and expandable / expanded / collapsed (from AccessibleState). Screen readers are told
// when either changes.
//
// installAccessibleItems() puts it in place of Qt's for the whole process; the module's view
// calls it before loading, and AccessibleLayer / AccessibleState call it too, so that views
// loaded on their own get it. Qt asks the factories for an object's most derived class first
// and Qt Quick answers only for "QQuickItem", so this factory answers first.

namespace zafi {

// Idempotent; safe before or after the first window.
void installAccessibleItems();

} // namespace zafi
