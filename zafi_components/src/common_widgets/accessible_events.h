#pragma once
// The change events a screen reader on Linux acts on, with their texts, for what Qt 6.4's AT-SPI
// bridge sends without one or not at all: a name or description change arrives there carrying
// the object instead of the new text (Orca cannot speak it), and an expanded or collapsed change
// is never sent. These go out on the bridge's own accessibility-bus connection, from the node's
// own object path, so that a screen reader takes them for the item's. Elsewhere (no AT-SPI, no
// screen reader listening) they do nothing; TalkBack and VoiceOver read Qt's own events.
//
//   AccessibleEvents::nameChanged(item, "Play");           // the focused button's new name
//   AccessibleEvents::stateChanged(item, "expanded", on);  // a header opened or closed
#include <QObject>
#include <QString>

namespace zafi::AccessibleEvents {

void nameChanged(QObject* item, const QString& name);
void descriptionChanged(QObject* item, const QString& description);
// `state` is the AT-SPI state name ("expanded", ...).
void stateChanged(QObject* item, const char* state, bool on);

} // namespace zafi::AccessibleEvents
