/*
 * Builds the theme in one pass whose order matters: the primary colour and the recoloured text
 * come first, because the app bar and button styles read them back from the result. The three
 * button kinds start from one base and so share size and radius.
 */
#include "zafi_components/src/theme/app_theme.h"

#include "zafi_components/src/theme/border_radius.h"
#include "zafi_components/src/theme/hex_color.h"

namespace zafi {

AppTheme buildAppTheme(const ColorTheme& colors, const TextTheme& text, const QString& primaryColor, bool isAppBarTransparent,
                       const QString& fontFamily)
{
    const QColor white = argb(0xFFFFFFFF);
    const QColor black = argb(0xFF000000);

    AppTheme t;
    t.primaryColor = fromHex(primaryColor).value_or(argb(kDefaultPrimaryColor));
    const QColor primary = t.primaryColor;
    t.textTheme = text.withColor(colors.zafiBlack);
    t.pageBackground = white;

    // Filled by position in AppColorScheme's member order, each colour followed by its "on"
    // partner: primary with white, then 0xFF03DAC6 with black, and so on.
    t.colorScheme = {primary, white, argb(0xFF03DAC6), black, argb(0xFFB00020), white, white, black, white, black};

    t.appBar.centerTitle = true;
    // A transparent bar shows the page through it, so icons and title switch from white to the
    // primary colour to stay visible on the white page.
    t.appBar.backgroundColor = isAppBarTransparent ? argb(0x00000000) : primary;
    t.appBar.iconColor = isAppBarTransparent ? primary : white;
    t.appBar.titleStyle = t.textTheme.labelMedium.withColor(isAppBarTransparent ? primary : white).withFontFamily(fontFamily);

    t.buttonRadius = colors.ctaButtonRadius.value_or(kBigBorderRadiusCircular);

    ButtonStyle base;
    base.fixedSize = QSizeF(300, 50);
    base.radius = t.buttonRadius;

    // Filled buttons: without a host colour the enabled background is the primary colour and
    // the disabled one black at 12 % opacity.
    t.filledButton = base;
    t.filledButton.elevation = colors.hideDropShadow ? 0 : 6;
    t.filledButton.labelStyle = t.textTheme.labelLarge;
    t.filledButton.foreground = white;
    t.filledButton.background = colorOr(colors.ctaButtonActivated, primary);
    t.filledButton.disabledForeground = white;
    t.filledButton.disabledBackground = colorOr(colors.ctaButtonDeactivated, argb(0x1F000000));

    // Outlined and text buttons draw on the page: label in the primary colour, greyed when disabled.
    ButtonStyle flat = base;
    flat.labelStyle = t.textTheme.labelLarge;
    flat.foreground = primary;
    flat.background = argb(0x00000000);
    // The top byte is the opacity: 0x61 is 97 of 255, about 38 % black.
    flat.disabledForeground = argb(0x61000000);
    flat.disabledBackground = argb(0x00000000);

    t.outlinedButton = flat;
    t.outlinedButton.borderWidth = 1;
    t.outlinedButton.borderColor = primary;

    t.textButton = flat;
    return t;
}

} // namespace zafi
