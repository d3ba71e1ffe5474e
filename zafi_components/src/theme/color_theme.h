/*
 * Carries named colour settings from C++ to QML as one plain value. Fields with a fixed default
 * are exposed directly as members, while fields that may be unset are std::optional in C++ and
 * reach QML through private getters that turn an empty optional into an invalid QVariant.
 * colorThemeFromJson starts from the defaults given here and overwrites what the host supplies;
 * the result is then compared, hashed and printed as a whole. A new field needs a property, a
 * member and a row in the table of color_theme.cpp, and an optional one also needs a getter.
 */
#pragma once
// The module's named colours and colour switches, built from the host's "colors" map.
#include "zafi_platform/src/json.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// Only the declaration of operator<< names QDebug, so a forward declaration is enough here;
// color_theme.cpp includes the full header.
class QDebug;

namespace zafi {

// An immutable value: build it with colorThemeFromJson, change a copy. Optional colours and the
// button radius read as undefined in QML when they are not set (bind with `?? fallback`).
struct ColorTheme {
    // A gadget has properties but no change signals, so a QML binding sees a new colour only when
    // the property holding the whole theme changes. MEMBER properties can also be written through
    // the meta-object, while those with only READ cannot. The macro leaves the access at private,
    // which is why public: has to follow the property list.
    Q_GADGET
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
    Q_PROPERTY(QVariant healthScoreBackground READ _healthScoreBackground)
    Q_PROPERTY(QVariant prescriptionsBackground READ _prescriptionsBackground)
    Q_PROPERTY(QVariant dashboardBackground READ _dashboardBackground)
    Q_PROPERTY(QVariant dashboardItemsBackground READ _dashboardItemsBackground)
    Q_PROPERTY(QVariant dashboardIconsColor READ _dashboardIconsColor)
    Q_PROPERTY(QVariant sliderInputColor READ _sliderInputColor)
    Q_PROPERTY(QVariant sliderInputBackgroundColor READ _sliderInputBackgroundColor)
    Q_PROPERTY(QVariant sliderInputIconColor READ _sliderInputIconColor)
    Q_PROPERTY(QVariant ctaButtonRadius READ _ctaButtonRadius)
    Q_PROPERTY(QVariant ctaButtonDeactivated READ _ctaButtonDeactivated)
    Q_PROPERTY(QVariant ctaButtonActivated READ _ctaButtonActivated)
    Q_PROPERTY(QVariant assessmentsItemsBackground READ _assessmentsItemsBackground)
    Q_PROPERTY(QVariant assessmentsBackground READ _assessmentsBackground)
    Q_PROPERTY(QVariant assessmentInputButtonActivated READ _assessmentInputButtonActivated)
    Q_PROPERTY(QVariant assessmentInputButtonDeactivated READ _assessmentInputButtonDeactivated)
    Q_PROPERTY(QVariant assessmentInputDropdownActivated READ _assessmentInputDropdownActivated)
    Q_PROPERTY(QVariant assessmentInputDropdownDeactivated READ _assessmentInputDropdownDeactivated)
    Q_PROPERTY(QVariant assessmentCompleteBackground READ _assessmentCompleteBackground)
    Q_PROPERTY(QVariant assessmentLabelMedium READ _assessmentLabelMedium)
    Q_PROPERTY(QVariant sessionsBackground READ _sessionsBackground)
    Q_PROPERTY(QVariant sessionsItemsBackground READ _sessionsItemsBackground)
    Q_PROPERTY(QVariant sessionPreviewInfoBoxBackground READ _sessionPreviewInfoBoxBackground)
    Q_PROPERTY(QVariant sessionWorkoutBackground READ _sessionWorkoutBackground)
    Q_PROPERTY(QVariant sessionWorkoutCountdown READ _sessionWorkoutCountdown)

public:
    using OptionalColor = std::optional<QColor>;

    // The literals are 0xAARRGGBB: 0xFFF9F7F4 is opaque with red 249, green 247 and blue 244.
    // fromRgba keeps the alpha byte, whereas the QColor constructor that takes the same number
    // ignores it.
    QColor zafiBeige = QColor::fromRgba(0xFFF9F7F4);
    QColor zafiNavy = QColor::fromRgba(0xFF172957);
    QColor zafiBlack = QColor::fromRgba(0xFF4F4F4F);
    // Starts with the same value as zafiBlack but has its own key, so a host that wants both
    // changed must send both.
    QColor zafiGrey = QColor::fromRgba(0xFF4F4F4F);
    QColor prescriptions = QColor::fromRgba(0xFF38BFA7);
    QColor prescriptionsLight = QColor::fromRgba(0xFFEAF9F6);
    QColor assessments = QColor::fromRgba(0xFF3E66B9);
    QColor assessmentsLight = QColor::fromRgba(0xFFE7EBF4);
    QColor session = QColor::fromRgba(0xFFF58E65); // key "session_builder"
    QColor sessionLight = QColor::fromRgba(0xFFFEF3EF); // key "session_builder_light"
    // This equals the default of zafiNavy but is not linked to it: a host that sends only
    // "zafi_navy" leaves this colour, and healthScore below, at the old navy.
    QColor iconsColor = QColor::fromRgba(0xFF172957);
    bool hideDropShadow = false;
    bool showAssessmentPreviewCloseIcon = false;
    QColor dashboard = QColor::fromRgba(0xFFF1EBE3);
    QColor dashboardLight = QColor::fromRgba(0xFFF5F1EB);
    QColor healthScore = QColor::fromRgba(0xFF172957);
    QColor healthScoreLight = QColor::fromRgba(0xFFE7E9EE);
    QColor successState = QColor::fromRgba(0xFF43BE4D);
    // The fields from here on start unset, and being unset is a state of its own: it differs from
    // every set colour, a fully transparent one included. Giving one of them a default here would
    // stop the fallbacks in QML bindings from being used.
    OptionalColor healthScoreBackground;
    OptionalColor prescriptionsBackground;
    OptionalColor dashboardBackground;
    OptionalColor dashboardItemsBackground;
    OptionalColor dashboardIconsColor;
    OptionalColor sliderInputColor;
    OptionalColor sliderInputBackgroundColor;
    OptionalColor sliderInputIconColor;
    std::optional<double> ctaButtonRadius;
    OptionalColor ctaButtonDeactivated;
    OptionalColor ctaButtonActivated;
    OptionalColor assessmentsItemsBackground;
    OptionalColor assessmentsBackground;
    OptionalColor assessmentInputButtonActivated;
    OptionalColor assessmentInputButtonDeactivated;
    OptionalColor assessmentInputDropdownActivated;
    OptionalColor assessmentInputDropdownDeactivated;
    OptionalColor assessmentCompleteBackground;
    OptionalColor assessmentLabelMedium;
    OptionalColor sessionsBackground;
    OptionalColor sessionsItemsBackground;
    OptionalColor sessionPreviewInfoBoxBackground;
    OptionalColor sessionWorkoutBackground;
    OptionalColor sessionWorkoutCountdown;

    // Takes in every member, so a new one is compared without further work. An unset optional
    // equals only another unset one.
    bool operator==(const ColorTheme&) const = default;

    // "ColorTheme(zafiBeige: Color(0xfff9f7f4), ..., sessionWorkoutCountdown: null)"
    [[nodiscard]] QString toString() const;

private:
    static QVariant _qml(const OptionalColor& c) { return c ? QVariant(*c) : QVariant(); }
    // The getters can be private because the code moc generates for the properties belongs to this
    // struct; C++ code reads the optional members directly. The leading underscore keeps each
    // getter apart from the data member, since a function and a field of one class cannot share a
    // name.
    QVariant _healthScoreBackground() const { return _qml(healthScoreBackground); }
    QVariant _prescriptionsBackground() const { return _qml(prescriptionsBackground); }
    QVariant _dashboardBackground() const { return _qml(dashboardBackground); }
    QVariant _dashboardItemsBackground() const { return _qml(dashboardItemsBackground); }
    QVariant _dashboardIconsColor() const { return _qml(dashboardIconsColor); }
    QVariant _sliderInputColor() const { return _qml(sliderInputColor); }
    QVariant _sliderInputBackgroundColor() const { return _qml(sliderInputBackgroundColor); }
    QVariant _sliderInputIconColor() const { return _qml(sliderInputIconColor); }
    // Written out because _qml takes only an optional colour; the double reaches QML as a number.
    QVariant _ctaButtonRadius() const { return ctaButtonRadius ? QVariant(*ctaButtonRadius) : QVariant(); }
    QVariant _ctaButtonDeactivated() const { return _qml(ctaButtonDeactivated); }
    QVariant _ctaButtonActivated() const { return _qml(ctaButtonActivated); }
    QVariant _assessmentsItemsBackground() const { return _qml(assessmentsItemsBackground); }
    QVariant _assessmentsBackground() const { return _qml(assessmentsBackground); }
    QVariant _assessmentInputButtonActivated() const { return _qml(assessmentInputButtonActivated); }
    QVariant _assessmentInputButtonDeactivated() const { return _qml(assessmentInputButtonDeactivated); }
    QVariant _assessmentInputDropdownActivated() const { return _qml(assessmentInputDropdownActivated); }
    QVariant _assessmentInputDropdownDeactivated() const { return _qml(assessmentInputDropdownDeactivated); }
    QVariant _assessmentCompleteBackground() const { return _qml(assessmentCompleteBackground); }
    QVariant _assessmentLabelMedium() const { return _qml(assessmentLabelMedium); }
    QVariant _sessionsBackground() const { return _qml(sessionsBackground); }
    QVariant _sessionsItemsBackground() const { return _qml(sessionsItemsBackground); }
    QVariant _sessionPreviewInfoBoxBackground() const { return _qml(sessionPreviewInfoBoxBackground); }
    QVariant _sessionWorkoutBackground() const { return _qml(sessionWorkoutBackground); }
    QVariant _sessionWorkoutCountdown() const { return _qml(sessionWorkoutCountdown); }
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

// Lives in the namespace of ColorTheme so that QHash and QSet find it by argument-dependent
// lookup. Whatever it mixes in must be equal for themes that compare equal.
[[nodiscard]] size_t qHash(const ColorTheme& theme, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const ColorTheme& theme);

} // namespace zafi
