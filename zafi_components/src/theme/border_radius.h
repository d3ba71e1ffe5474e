#pragma once
// Corner radii (circular, the same on all four corners), in logical pixels.
namespace zafi {
inline constexpr double kSmallBorderRadiusCircular = 10;
inline constexpr double kMediumBorderRadiusCircular = 20;
inline constexpr double kBigBorderRadiusCircular = 50;
} // namespace zafi
