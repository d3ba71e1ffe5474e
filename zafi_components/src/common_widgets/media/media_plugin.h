#pragma once
// Finds and loads the media plugin (zafi_media_qt/) the first time a player asks for it. Qt
// Multimedia comes into the process with it, not before.
//
//   if (MediaBackend* backend = mediaBackend())
//       engine = backend->createEngine(std::move(events), true);
//   else
//       fail(mediaBackendError());
//
// Where it looks, first found wins: $ZAFI_MEDIA_PLUGIN (a file), then `zafi2/` (the folder is
// named after the major version) beside the binary that holds this code (libZafiModule.so,
// installed or in the build tree), then, for a binary inside the build tree only, the build
// tree's `zafi2/` (programs and tests that link the module's
// static libraries). An installed library never looks into the tree it was built in.
#include "zafi_platform/src/media/media_engine.h"

#include <QString>

namespace zafi {

// The plugin's backend, loaded on the first call; null when no plugin could be loaded or Qt
// Multimedia has no backend here that the plugin can use.
[[nodiscard]] MediaBackend* mediaBackend();
// Why mediaBackend() is null; empty when it is not.
[[nodiscard]] QString mediaBackendError();
// The file the backend came from (loading it if need be); empty when it could not be loaded.
[[nodiscard]] QString mediaPluginPath();

} // namespace zafi
