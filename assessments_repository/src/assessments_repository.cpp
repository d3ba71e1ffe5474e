/*
 * Joins separate backend responses into the marked assessments and the category list the screens
 * show. Requests run as a chain of continuations, each started once the one before has succeeded,
 * while the helpers that mark assessments and build rows are plain functions without I/O. Rows
 * take their completeness from hasUserData, so a list has to be marked before rows are built from
 * it. The chains hold the client by shared pointer and never the repository itself.
 */
#include "assessments_repository/src/assessments_repository.h"

#include "zafi_api/src/failing_as.h"
#include "zafi_api/src/resources/assessments_resource.h"
#include "zafi_api/src/zafi_api.h"

#include <algorithm>

namespace zafi {

namespace {

// Sets hasUserData on a copy of each assessment, keeping the order and replacing whatever flag was
// there. Assessments 3, 5, 7 with values for 3, 3, 5 give true, true, false: repeated values do no
// harm, and no values at all clear every flag. Each assessment scans the values, so the cost is
// the product of the two sizes.
QList<Assessment> markAnswered(const QList<Assessment>& assessments, const QList<UserAssessmentValue>& values)
{
    QList<Assessment> marked;
    marked.reserve(assessments.size());
    for (const Assessment& assessment : assessments) {
        const bool answered = std::any_of(values.begin(), values.end(), [&assessment](const UserAssessmentValue& v) {
            return v.assessmentId == assessment.id;
        });
        marked.append(assessment.copyWith([answered](Assessment& a) { a.hasUserData = answered; }));
    }
    return marked;
}

// The assessment's id goes into both id and assessmentId. order is 0 for every such row, so
// sorting by it would not separate them.
AssessmentInfo singleAssessmentInfo(const Assessment& assessment)
{
    return AssessmentInfo{
        .id = assessment.id,
        .name = assessment.label,
        .order = 0,
        .description = assessment.description,
        .thumbnailUrl = assessment.assessmentThumbnail,
        .isComplete = assessment.hasUserData,
        .serieId = std::nullopt,
        .assessmentId = assessment.id,
        .assessments = {},
    };
}

AssessmentInfo seriesInfo(const AssessmentSerie& series, const QList<Assessment>& working)
{
    QList<Assessment> members;
    for (const Assessment& assessment : working) {
        // The optional is tested before it is dereferenced; an assessment without a series id
        // joins no series.
        if (assessment.assessmentSeriesId && *assessment.assessmentSeriesId == series.id)
            members.append(assessment);
    }
    // One answered member completes the series: with 3 answered and 5 not, the row is complete. A
    // series without members still gets a row, and any_of makes it incomplete where all_of would
    // make it complete.
    const bool complete = std::any_of(members.begin(), members.end(), [](const Assessment& a) { return a.hasUserData; });
    return AssessmentInfo{
        .id = series.id,
        .name = series.name,
        .order = series.order,
        .description = series.description,
        .thumbnailUrl = series.thumbnailUrl,
        .isComplete = complete,
        .serieId = series.id,
        .assessmentId = std::nullopt,
        .assessments = members,
    };
}

// The categories of the dimensions in their order, `order` copied and not applied. A category
// with series lists its series; one without lists every assessment that has a thumbnail. With
// no category at all, one nameless category lists every assessment.
QList<AssessmentCategory> buildCategories(const QList<Assessment>& working, const AssessmentsDimensions& dimensions)
{
    if (dimensions.assessmentCategories.isEmpty()) {
        QList<AssessmentInfo> infos;
        for (const Assessment& assessment : working)
            infos.append(singleAssessmentInfo(assessment));
        // Returned even when there are no assessments, so the result always holds at least one
        // category.
        return {AssessmentCategory{.id = 0, .name = QString(), .order = 0, .assessmentInfos = infos}};
    }
    QList<AssessmentCategory> categories;
    for (const api::AssessmentCategory& category : dimensions.assessmentCategories) {
        QList<AssessmentInfo> infos;
        if (!category.assessmentSeries.isEmpty()) {
            for (const AssessmentSerie& series : category.assessmentSeries)
                infos.append(seriesInfo(series, working));
        } else {
            // Nothing here ties an assessment to this category: two categories without series list
            // the same rows, including assessments that also belong to a series.
            for (const Assessment& assessment : working) {
                if (!assessment.assessmentThumbnail.isEmpty())
                    infos.append(singleAssessmentInfo(assessment));
            }
        }
        categories.append(
            AssessmentCategory{.id = category.id, .name = category.name, .order = category.order, .assessmentInfos = infos});
    }
    return categories;
}

// Requests 1 and 2: the assessments, marked from the user's values.
QCoro::Task<QList<Assessment>> markedAssessments(std::shared_ptr<const ZafiApi> api, QString userId)
{
    // The continuation owns copies of the client and the user id, because it runs after this
    // function has returned.
    return failingAs<GetAssessmentsFailure>(
        api->assessmentsResource().getAssessments(), [api, userId](QList<Assessment> assessments) {
            return failingAs<GetAssessmentsFailure>(
                api->assessmentsResource().getUserAssessmentsValues(userId),
                [assessments](const QList<UserAssessmentValue>& values) { return markAnswered(assessments, values); });
        });
}

// Requests 3 and 4: the dimensions, then the user's values again, which mark the assessments of
// requests 1 and 2 once more before the list is built.
QCoro::Task<QList<AssessmentCategory>> categoriesAfter(std::shared_ptr<const ZafiApi> api, QString userId,
                                                       QList<Assessment> assessments)
{
    return failingAs<GetAssessmentCategoriesFailure>(
        api->assessmentsResource().getAssessmenstDimensions(), [api, userId, assessments](AssessmentsDimensions dimensions) {
            return failingAs<GetAssessmentCategoriesFailure>(api->assessmentsResource().getUserAssessmentsValues(userId),
                                                             [assessments, dimensions](const QList<UserAssessmentValue>& values) {
                                                                 // The fresh marks overwrite the earlier ones: if
                                                                 // assessment 5 is first answered between requests 2
                                                                 // and 4, it shows as complete.
                                                                 return buildCategories(markAnswered(assessments, values),
                                                                                        dimensions);
                                                             });
        });
}

} // namespace

QCoro::Task<QList<Assessment>> AssessmentsRepository::getAssessments(QString userId) const
{
    return markedAssessments(_apiClient, std::move(userId));
}

// Requests 1 and 2 fail as they do in getAssessments (markedAssessments lets no ApiClientError
// through), requests 3 and 4 as the list.
QCoro::Task<QList<AssessmentCategory>> AssessmentsRepository::getAssessmentCategories(QString userId) const
{
    // userId is copied, not moved, because the first call and the capture both need it and
    // argument evaluation order is unspecified. Capturing the client instead of this lets the task
    // outlive the repository.
    return failingAs<GetAssessmentCategoriesFailure>(markedAssessments(_apiClient, userId),
                                                     [api = _apiClient, userId](QList<Assessment> assessments) {
                                                         return categoriesAfter(api, userId, std::move(assessments));
                                                     });
}

QCoro::Task<Assessment> AssessmentsRepository::getAssessment(qint64 id) const
{
    // An unknown id and a backend error end in the same failure type, so callers cannot tell them
    // apart by type.
    return failingAs<GetAssessmentFailure>(_apiClient->assessmentsResource().getAssessment(id), foundOr<GetAssessmentFailure>);
}

QCoro::Task<void> AssessmentsRepository::submitAssessmentValue(QString userId, json::object values) const
{
    // The resource takes the values first and the user second, the reverse of this method.
    return failingAs<SubmitAssessmentValue>(_apiClient->assessmentsResource().submitAssessmentValue(values, userId));
}

} // namespace zafi
