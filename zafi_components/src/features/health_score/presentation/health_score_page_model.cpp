/*
 * Gives the health score page its rows, colours and list switch, based on the state
 * healthScoreControllerProvider delivers. present stores each state, and the properties are
 * computed from that copy when they are read. toggleSeeAll passes the choice to the controller,
 * which supplies the matching list; this model does not shorten the list itself.
 */
#include "zafi_components/src/features/health_score/presentation/health_score_page_model.h"

#include "zafi_components/src/features/health_score/application/health_score_controller.h"

#include <QCoreApplication>

namespace zafi {

QColor bodyFlagStatusColor(const QString& status)
{
    // The comparison is case-sensitive, so "red" ends up black. fromRgba reads the bytes as alpha,
    // red, green, blue: 0xFFF05449 is opaque, with red F0, green 54 and blue 49.
    if (status == QLatin1String("RED"))
        return QColor::fromRgba(0xFFF05449);
    if (status == QLatin1String("GREEN"))
        return QColor::fromRgba(0xFF38BFA7);
    if (status == QLatin1String("YELLOW"))
        return QColor::fromRgba(0xFFF1E643);
    return QColor(Qt::black);
}

// Has the same three cases as bodyFlagStatusColor. A status added to only one of them would give a
// coloured square that is read out as "neutral", or the reverse.
QString bodyFlagStatusWord(const QString& status)
{
    if (status == QLatin1String("RED"))
        return QCoreApplication::translate("BodyFlagStatus", "red");
    if (status == QLatin1String("GREEN"))
        return QCoreApplication::translate("BodyFlagStatus", "green");
    if (status == QLatin1String("YELLOW"))
        return QCoreApplication::translate("BodyFlagStatus", "yellow");
    return QCoreApplication::translate("BodyFlagStatus", "neutral");
}

HealthScorePageModel::HealthScorePageModel(QObject* parent) : AsyncPageModel(Reload::ShowLoading, parent)
{
    // Fresh content (another user's) starts with the short list.
    connect(this, &AsyncPageModel::changed, this, [this] {
        // Loading and failure both reset the switch. A change that arrives with data leaves it
        // alone, so the list swapped in by toggleSeeAll does not undo the toggle.
        if (status() != PageStatus::Data)
            setSeeAll(false);
    });
}

void HealthScorePageModel::attached()
{
    watch(healthScoreControllerProvider, &HealthScorePageModel::present);
}

void HealthScorePageModel::setSeeAll(bool seeAll)
{
    if (_seeAll == seeAll)
        return;
    _seeAll = seeAll;
    emit seeAllChanged();
}

void HealthScorePageModel::toggleSeeAll()
{
    if (!isAttached() || !seeAllOffered())
        return;
    // The switch is flipped first, and the call below passes its new value: from false it becomes
    // true and the full list is requested.
    setSeeAll(!_seeAll);
    container().notifier(healthScoreControllerProvider).setList(_seeAll);
}

QVariantList HealthScorePageModel::bodyFlags() const
{
    QVariantList out;
    // _state is only replaced by present and not cleared on loading or failure, so the status
    // decides whether its flags may be listed.
    if (status() != PageStatus::Data)
        return out;
    out.reserve(_state.userBodyFlags.size());
    for (qsizetype i = 0; i < _state.userBodyFlags.size(); ++i) {
        const UserBodyFlag& f = _state.userBodyFlags[i];
        out.append(QVariantMap{{QStringLiteral("label"), f.label},
                               {QStringLiteral("status"), f.status},
                               {QStringLiteral("statusColor"), bodyFlagStatusColor(f.status)},
                               {QStringLiteral("statusWord"), bodyFlagStatusWord(f.status)},
                               {QStringLiteral("shaded"), i % 2 == 0}});
    }
    return out;
}

} // namespace zafi
