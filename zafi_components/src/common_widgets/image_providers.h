#pragma once
// Installs the module's image providers on an engine that shows its views:
// "asset" (bundled PNGs at the size shown), "icon" (tinted SVG icons) and "shadow" (drop shadows).
class QQmlEngine;

namespace zafi {
void addImageProviders(QQmlEngine* engine);
}
