/*
 * Holds the fixed table of dashboard tiles and filters it by the item names the host has enabled.
 * The table keeps its texts as untranslated source strings; dashboardTiles translates them on
 * copies at each call.
 */
#include "zafi_components/src/features/dashboard/domain/dashboard_tiles.h"

#include "zafi_components/src/navigation/routes.h"

#include <QCoreApplication>

namespace zafi {

const QList<DashboardTile>& allDashboardTiles()
{
    // Built once, on the first call, and shared by reference afterwards. QT_TRANSLATE_NOOP only
    // marks a text for the translation tools and leaves it as it is. Its context has to match the
    // "DashboardTile" passed to translate() below, or the lookup finds nothing and the source text
    // is shown.
    static const QList<DashboardTile> tiles{
        {QStringLiteral("assessments"), QT_TRANSLATE_NOOP("DashboardTile", "Assessments"),
         QT_TRANSLATE_NOOP("DashboardTile", "Assess your movement health with a short series of functional tests."),
         QStringLiteral("assets/icon_assessments.svg"), AssessmentsPage::route()},
        {QStringLiteral("prescriptions"), QT_TRANSLATE_NOOP("DashboardTile", "Prescriptions"),
         QT_TRANSLATE_NOOP("DashboardTile", "See the best exercises for your body, based on your assessment results."),
         QStringLiteral("assets/icon_prescriptions.svg"), PrescriptionsPage::route()},
        {QStringLiteral("session-builder"), QT_TRANSLATE_NOOP("DashboardTile", "Session Builder"),
         QT_TRANSLATE_NOOP("DashboardTile", "Create a session custom-tailored to challenge you at the right level."),
         QStringLiteral("assets/icon_buildr.svg"), SessionBuilderPage::route()},
        {QStringLiteral("minis"), QT_TRANSLATE_NOOP("DashboardTile", "Your Sessions"),
         QT_TRANSLATE_NOOP("DashboardTile", "Choose a short pre-made session to improve how you feel, fast."),
         QStringLiteral("assets/icon_minis.svg"), SessionsPage::route()},
        // This one icon's name is written with hyphens.
        {QStringLiteral("health-score"), QT_TRANSLATE_NOOP("DashboardTile", "zafi Health Score"),
         QT_TRANSLATE_NOOP("DashboardTile", "Check in on your movement health to see where to focus next."),
         QStringLiteral("assets/icon-health-score.svg"), HealthScorePage::route()},
    };
    return tiles;
}

QList<DashboardTile> dashboardTiles(const std::optional<QStringList>& dashboardItems)
{
    QList<DashboardTile> out;
    if (!dashboardItems)
        return out;
    // The loop runs over the table and not over the given list, which fixes the order and drops
    // repeats and unknown names: {"minis", "other", "assessments", "minis"} gives the assessments
    // tile, then the minis tile.
    for (const DashboardTile& tile : allDashboardTiles())
        if (dashboardItems->contains(tile.item, Qt::CaseSensitive)) {
            // The shared table has to keep its source texts, as they are the keys for the lookup,
            // so the translation goes into a copy. Translating at each call also lets a translator
            // installed after the table was built take effect.
            DashboardTile shown = tile;
            shown.title = QCoreApplication::translate("DashboardTile", tile.title.toUtf8().constData());
            shown.description = QCoreApplication::translate("DashboardTile", tile.description.toUtf8().constData());
            out.append(std::move(shown));
        }
    return out;
}

} // namespace zafi
