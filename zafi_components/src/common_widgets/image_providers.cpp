#include "zafi_components/src/common_widgets/image_providers.h"

#include <QQmlEngine>

#include "zafi_components/src/common_widgets/asset_image_provider.h"
#include "zafi_components/src/common_widgets/icon_image_provider.h"
#include "zafi_components/src/common_widgets/shadow_image_provider.h"

namespace zafi {

void addImageProviders(QQmlEngine* engine)
{
    // The engine takes ownership of each provider, so they are not deleted here and every engine
    // needs its own.
    engine->addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
    engine->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
    engine->addImageProvider(QStringLiteral("shadow"), new ShadowImageProvider);
}

} // namespace zafi
