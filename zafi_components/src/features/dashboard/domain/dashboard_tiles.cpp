/*
 * Holds the fixed table of dashboard tiles and filters it by the items the host enabled. The
 * filter walks the table and looks each tile up in the given list, not the other way round, which
 * is what settles the order and drops duplicates and unknown names.
 */
#include "zafi_components/src/features/dashboard/domain/dashboard_tiles.h"

#include "zafi_components/src/navigation/routes.h"

namespace zafi {

const QList<DashboardTile>& allDashboardTiles()
{
    // Built once, on the first call, and shared by reference afterwards, so the page routes are
    // also created only then. The first string of each entry is the key matched against the host's
    // items, so changing it disables the tile for hosts that send the old value.
    static const QList<DashboardTile> tiles{
        {QStringLiteral("assessments"), QStringLiteral("Assessments"),
         QStringLiteral("Assess your movement health with a short series of functional tests."),
         QStringLiteral("assets/icon_assessments.svg"), AssessmentsPage::route()},
        {QStringLiteral("prescriptions"), QStringLiteral("Prescriptions"),
         QStringLiteral("See the best exercises for your body, based on your assessment results."),
         QStringLiteral("assets/icon_prescriptions.svg"), PrescriptionsPage::route()},
        {QStringLiteral("session-builder"), QStringLiteral("Session Builder"),
         QStringLiteral("Create a session custom-tailored to challenge you at the right level."),
         QStringLiteral("assets/icon_buildr.svg"), SessionBuilderPage::route()},
        {QStringLiteral("minis"), QStringLiteral("Your Sessions"),
         QStringLiteral("Choose a short pre-made session to improve how you feel, fast."),
         QStringLiteral("assets/icon_minis.svg"), SessionsPage::route()},
        // This one icon's name is written with hyphens.
        {QStringLiteral("health-score"), QStringLiteral("zafi Health Score"),
         QStringLiteral("Check in on your movement health to see where to focus next."),
         QStringLiteral("assets/icon-health-score.svg"), HealthScorePage::route()},
    };
    return tiles;
}

QList<DashboardTile> dashboardTiles(const std::optional<QStringList>& dashboardItems)
{
    QList<DashboardTile> out;
    if (!dashboardItems)
        return out;
    // The items "minis", "assessments", "minis" give two tiles, Assessments and then Your
    // Sessions.
    for (const DashboardTile& tile : allDashboardTiles())
        if (dashboardItems->contains(tile.item, Qt::CaseSensitive))
            out.append(tile);
    return out;
}

} // namespace zafi
