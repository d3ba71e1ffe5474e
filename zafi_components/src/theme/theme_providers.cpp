/*
 * Builds the colour and text themes out of JSON in the module keys, watching one selected field at
 * a time. Absent colours give a default ColorTheme; absent text styles become an empty object, so
 * the font family still applies.
 */
#include "zafi_components/src/theme/theme_providers.h"

#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

ColorTheme ColorThemeNotifier::build()
{
    const std::optional<json::object> colors = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::colorTheme));
    return colors ? colorThemeFromJson(*colors) : ColorTheme{};
}

TextTheme TextThemeNotifier::build()
{
    const std::optional<json::object> styles = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::textTheme));
    const QString family = ref().watch(moduleKeysManagerProvider.select(&ModuleKeys::fontFamily));
    return textThemeFromJson(styles ? *styles : json::object(), family);
}

} // namespace zafi
