/*
 * Serves assessments, dimensions and stored answers as JSON wrapped in a "result" member. A test
 * fills Data through edit(), the handlers read it under the same mutex, and an accepted POST
 * appends to the values that the next GET of assessment_values returns. What the client sent is
 * read back from the server's request record through submissions() and count(), apart from what
 * was stored.
 */
#pragma once
// A small in-memory assessments backend on a loopback test server: the four list requests, one
// assessment by id, and submissions that are stored (or refused with the statuses queued in
// postStatuses). Handlers run on the server's threads, so the state sits behind a mutex.
#include "tests/support/test_http_server.h"
#include "zafi_platform/src/json.h"

#include <deque>
#include <mutex>
#include <optional>

namespace zafi::test {

// An assessment as the backend sends it, with three values "1".."3" (ids id*10+1..3).
inline json::object assessmentJson(int id, const char* type, bool bilateral = false, std::optional<int> seriesId = std::nullopt,
                                   const char* thumbnail = "t.png", const char* question = "", const char* video = "")
{
    // Value ids stay distinct between assessments: id 4 gets 41, 42 and 43, and id 5 starts at 51.
    json::array values;
    for (int k = 1; k <= 3; ++k)
        values.emplace_back(json::object{{"id", id * 10 + k},
                                         {"description", "Value " + std::to_string(k)},
                                         {"assessment_id", id},
                                         {"value", std::to_string(k)},
                                         {"assessment_value_image", ""}});
    json::object a{{"id", id},
                   {"partner_id", 1},
                   {"label", "Assessment " + std::to_string(id)},
                   {"assessment_thumbnail", thumbnail},
                   {"assessment_video", video},
                   {"assessment_type", type},
                   {"cues", json::array{"Stand tall"}},
                   {"description", "About " + std::to_string(id)},
                   {"available_assessment_values", std::move(values)},
                   {"is_bilateral", bilateral},
                   {"assessment_question", question}};
    // Without a series the key is left out altogether, not sent as null.
    if (seriesId)
        a["assessment_series_id"] = *seriesId;
    return a;
}

class FakeAssessmentsBackend {
public:
    struct Data {
        json::array assessments;
        json::object dimensions{{"assessment_series", json::array{}}, {"assessment_categories", json::array{}}};
        json::array values; // stored answers (UserAssessmentValue shape)
        std::deque<int> postStatuses; // answers to the next POSTs; 200 once empty
        int assessmentsDelayMs = 0; // delay of GET /api/v1/assessments
    };

    // The handlers capture `this`, so they are registered in the body, once the mutex and the data
    // exist.
    FakeAssessmentsBackend()
    {
        server.on("GET", "/api/v1/assessments", [this](const RecordedRequest&) {
            std::lock_guard lock(_mutex);
            TestReply reply = result(_data.assessments);
            // The delay travels in the reply, so the handler does not sleep while holding the
            // mutex.
            reply.delay = std::chrono::milliseconds(_data.assessmentsDelayMs);
            return reply;
        });
        server.on("GET", "/api/v1/assessments_dimensions", [this](const RecordedRequest&) {
            std::lock_guard lock(_mutex);
            return result(_data.dimensions);
        });
        server.on("GET", "/api/v1/assessment_values", [this](const RecordedRequest&) {
            std::lock_guard lock(_mutex);
            return result(_data.values);
        });
        server.on("POST", "/api/v1/assessment_values", [this](const RecordedRequest& r) { return post(r); });
        server.on("POST", "/api/v1/events", TestReply::json(200, R"({"result": null})"));
        server.otherwise([this](const RecordedRequest& r) {
            const QString prefix = QStringLiteral("/api/v1/assessments/");
            if (r.method == "GET" && r.path.startsWith(prefix)) {
                std::lock_guard lock(_mutex);
                // The rest of the path is the id, so /api/v1/assessments/12 looks up 12; text that
                // is not a number becomes 0. An id with no match falls through to the 404.
                const std::int64_t id = r.path.mid(prefix.size()).toLongLong();
                for (const json::value& a : _data.assessments)
                    if (a.at("id").as_int64() == id)
                        return result(a);
            }
            return TestReply::json(404, R"({"error": "not found"})");
        });
    }

    // Runs `f` on the data with the mutex held, so a test can change it while the server is
    // answering. `f` must not call edit() again or wait for a request to this backend, because the
    // mutex is not recursive and the handlers need it.
    template <class F>
    void edit(F f)
    {
        std::lock_guard lock(_mutex);
        f(_data);
    }
    // The "assessment_values" objects of the POSTs received, in order.
    QList<json::object> submissions() const
    {
        QList<json::object> out;
        // Taken from the requests, not from the stored values, and no status is checked, so a
        // refused POST is listed too. Only the first element of each body is read.
        for (const RecordedRequest& r : server.requests()) {
            if (r.method != "POST" || r.path != QLatin1String("/api/v1/assessment_values"))
                continue;
            const json::value body = json::parse(r.body.toStdString());
            out.append(body.at(0).at("assessment_values").as_object());
        }
        return out;
    }
    int count(const QByteArray& method, const QString& path) const
    {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.method == method && r.path == path ? 1 : 0;
        return n;
    }

    TestHttpServer server;

private:
    static TestReply result(const json::value& v)
    {
        const std::string body = json::serialize(json::object{{"result", v}});
        return TestReply::json(200, QByteArray::fromStdString(body));
    }
    // Takes one queued status per POST and stores the answers only if it is 200. With {503, 200}
    // queued, the first POST is refused and leaves the values untouched, while the second is
    // stored, as are those after it.
    TestReply post(const RecordedRequest& r)
    {
        std::lock_guard lock(_mutex);
        int status = 200;
        if (!_data.postStatuses.empty()) {
            status = _data.postStatuses.front();
            _data.postStatuses.pop_front();
        }
        if (status != 200)
            return TestReply::json(status, R"({"error": "refused"})");
        const json::value body = json::parse(r.body.toStdString());
        const json::object& submission = body.at(0).as_object();
        // Keys are assessment ids written as text: {"4": "2"} is stored with assessment_id 4 and
        // value "2". A key that does not start with a number makes std::stoll throw.
        for (const auto& [key, answer] : submission.at("assessment_values").as_object()) {
            // The id is the count before appending plus one, so the third stored answer gets 3. A
            // repeated answer to the same assessment adds another entry and leaves the earlier one
            // in place.
            json::object stored{{"id", std::int64_t(_data.values.size() + 1)},
                                {"user_id", submission.at("user_id")},
                                {"zafi_user_id", 1},
                                {"partner_id", 1},
                                {"assessment_id", std::stoll(std::string(key))},
                                {"value", nullptr},
                                {"left_value", nullptr},
                                {"right_value", nullptr}};
            // An object carries one answer per side and must have both left_value and right_value;
            // `value` then stays null. Any other answer goes into `value`, and both sides stay
            // null.
            if (answer.is_object()) {
                stored["left_value"] = answer.at("left_value");
                stored["right_value"] = answer.at("right_value");
            } else {
                stored["value"] = answer;
            }
            _data.values.emplace_back(std::move(stored));
        }
        return result(nullptr);
    }

    mutable std::mutex _mutex;
    Data _data;
};

} // namespace zafi::test
