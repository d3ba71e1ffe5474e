#pragma once
// The module's named colours and colour switches, built from the host's "colors" map.
#include "zafi_components/src/theme/theme_key.h"
#include "zafi_platform/src/json.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// Only the declaration of operator<< names QDebug, so a forward declaration is enough here;
// color_theme.cpp includes the full header.
class QDebug;

namespace zafi {

// An immutable value: build it with colorThemeFromJson, change a copy. An optional colour that is
// not set is an invalid QColor (in QML `valid` is false: bind with `c.valid ? c : fallback`); the
// button radius reads -1 in QML when it is not set.
struct ColorTheme {
    Q_GADGET
    QML_VALUE_TYPE(colorTheme)
    Q_PROPERTY(QColor zafiBeige MEMBER zafiBeige)
    Q_PROPERTY(QColor zafiNavy MEMBER zafiNavy)
    Q_PROPERTY(QColor zafiBlack MEMBER zafiBlack)
    Q_PROPERTY(QColor zafiGrey MEMBER zafiGrey)
    Q_PROPERTY(QColor prescriptions MEMBER prescriptions)
    Q_PROPERTY(QColor prescriptionsLight MEMBER prescriptionsLight)
    Q_PROPERTY(QColor assessments MEMBER assessments)
    Q_PROPERTY(QColor assessmentsLight MEMBER assessmentsLight)
    Q_PROPERTY(QColor session MEMBER session)
    Q_PROPERTY(QColor sessionLight MEMBER sessionLight)
    Q_PROPERTY(QColor iconsColor MEMBER iconsColor)
    Q_PROPERTY(bool hideDropShadow MEMBER hideDropShadow)
    Q_PROPERTY(bool showAssessmentPreviewCloseIcon MEMBER showAssessmentPreviewCloseIcon)
    Q_PROPERTY(QColor dashboard MEMBER dashboard)
    Q_PROPERTY(QColor dashboardLight MEMBER dashboardLight)
    Q_PROPERTY(QColor healthScore MEMBER healthScore)
    Q_PROPERTY(QColor healthScoreLight MEMBER healthScoreLight)
    Q_PROPERTY(QColor successState MEMBER successState)
    Q_PROPERTY(QColor healthScoreBackground MEMBER healthScoreBackground)
    Q_PROPERTY(QColor prescriptionsBackground MEMBER prescriptionsBackground)
    Q_PROPERTY(QColor dashboardBackground MEMBER dashboardBackground)
    Q_PROPERTY(QColor dashboardItemsBackground MEMBER dashboardItemsBackground)
    Q_PROPERTY(QColor dashboardIconsColor MEMBER dashboardIconsColor)
    Q_PROPERTY(QColor sliderInputColor MEMBER sliderInputColor)
    Q_PROPERTY(QColor sliderInputBackgroundColor MEMBER sliderInputBackgroundColor)
    Q_PROPERTY(QColor sliderInputIconColor MEMBER sliderInputIconColor)
    Q_PROPERTY(double ctaButtonRadius READ _ctaButtonRadius)
    Q_PROPERTY(QColor ctaButtonDeactivated MEMBER ctaButtonDeactivated)
    Q_PROPERTY(QColor ctaButtonActivated MEMBER ctaButtonActivated)
    Q_PROPERTY(QColor assessmentsItemsBackground MEMBER assessmentsItemsBackground)
    Q_PROPERTY(QColor assessmentsBackground MEMBER assessmentsBackground)
    Q_PROPERTY(QColor assessmentInputButtonActivated MEMBER assessmentInputButtonActivated)
    Q_PROPERTY(QColor assessmentInputButtonDeactivated MEMBER assessmentInputButtonDeactivated)
    Q_PROPERTY(QColor assessmentInputDropdownActivated MEMBER assessmentInputDropdownActivated)
    Q_PROPERTY(QColor assessmentInputDropdownDeactivated MEMBER assessmentInputDropdownDeactivated)
    Q_PROPERTY(QColor assessmentCompleteBackground MEMBER assessmentCompleteBackground)
    Q_PROPERTY(QColor assessmentLabelMedium MEMBER assessmentLabelMedium)
    Q_PROPERTY(QColor sessionsBackground MEMBER sessionsBackground)
    Q_PROPERTY(QColor sessionsItemsBackground MEMBER sessionsItemsBackground)
    Q_PROPERTY(QColor sessionPreviewInfoBoxBackground MEMBER sessionPreviewInfoBoxBackground)
    Q_PROPERTY(QColor sessionWorkoutBackground MEMBER sessionWorkoutBackground)
    Q_PROPERTY(QColor sessionWorkoutCountdown MEMBER sessionWorkoutCountdown)

public:
    QColor zafiBeige = QColor::fromRgba(0xFFF9F7F4);
    QColor zafiNavy = QColor::fromRgba(0xFF172957);
    QColor zafiBlack = QColor::fromRgba(0xFF4F4F4F);
    QColor zafiGrey = QColor::fromRgba(0xFF4F4F4F);
    QColor prescriptions = QColor::fromRgba(0xFF38BFA7);
    QColor prescriptionsLight = QColor::fromRgba(0xFFEAF9F6);
    QColor assessments = QColor::fromRgba(0xFF3E66B9);
    QColor assessmentsLight = QColor::fromRgba(0xFFE7EBF4);
    QColor session = QColor::fromRgba(0xFFF58E65); // key "session_builder"
    QColor sessionLight = QColor::fromRgba(0xFFFEF3EF); // key "session_builder_light"
    QColor iconsColor = QColor::fromRgba(0xFF172957);
    bool hideDropShadow = false;
    bool showAssessmentPreviewCloseIcon = false;
    QColor dashboard = QColor::fromRgba(0xFFF1EBE3);
    QColor dashboardLight = QColor::fromRgba(0xFFF5F1EB);
    QColor healthScore = QColor::fromRgba(0xFF172957);
    QColor healthScoreLight = QColor::fromRgba(0xFFE7E9EE);
    QColor successState = QColor::fromRgba(0xFF43BE4D);
    // Optional: invalid unless the host sets them.
    QColor healthScoreBackground;
    QColor prescriptionsBackground;
    QColor dashboardBackground;
    QColor dashboardItemsBackground;
    QColor dashboardIconsColor;
    QColor sliderInputColor;
    QColor sliderInputBackgroundColor;
    QColor sliderInputIconColor;
    std::optional<double> ctaButtonRadius;
    QColor ctaButtonDeactivated;
    QColor ctaButtonActivated;
    QColor assessmentsItemsBackground;
    QColor assessmentsBackground;
    QColor assessmentInputButtonActivated;
    QColor assessmentInputButtonDeactivated;
    QColor assessmentInputDropdownActivated;
    QColor assessmentInputDropdownDeactivated;
    QColor assessmentCompleteBackground;
    QColor assessmentLabelMedium;
    QColor sessionsBackground;
    QColor sessionsItemsBackground;
    QColor sessionPreviewInfoBoxBackground;
    QColor sessionWorkoutBackground;
    QColor sessionWorkoutCountdown;

    // Takes in every member, so a new one is compared without further work. An unset optional
    // equals only another unset one.
    bool operator==(const ColorTheme&) const = default;

    // "ColorTheme(zafiBeige: Color(0xfff9f7f4), ..., sessionWorkoutCountdown: null)"
    [[nodiscard]] QString toString() const;

private:
    double _ctaButtonRadius() const { return ctaButtonRadius.value_or(-1); }
};

// Builds the colour theme from the host's "colors" map. Absent or null entries keep their
// defaults. A malformed entry never fails the whole theme: a colour that is not a hex text, a
// switch that is not a truth value or a radius that is not a non-negative number is ignored and
// that one field keeps its default. A "colors" value that is not an object (null included) gives
// the default theme.
[[nodiscard]] ColorTheme colorThemeFromJson(const json::object& colors);
// For a value whose kind is not known yet. A json::object argument picks the overload above, as
// the exact match.
[[nodiscard]] ColorTheme colorThemeFromJson(const json::value& colors);

// Every key of the "colors" map in the order the module reads them, with what it takes and its
// default ("#F9F7F4"; "not set" for the optional ones).
[[nodiscard]] QList<ThemeKey> colorThemeKeys();

// Lives in the namespace of ColorTheme so that QHash and QSet find it by argument-dependent
// lookup. Whatever it mixes in must be equal for themes that compare equal.
[[nodiscard]] size_t qHash(const ColorTheme& theme, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const ColorTheme& theme);

} // namespace zafi
