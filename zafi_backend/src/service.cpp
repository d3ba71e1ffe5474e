/*
 * Answers the backend's HTTP requests: the JSON API under /api/, media files, metrics and a
 * readiness check. screen() can refuse a request from its header alone; answer() checks the key
 * and user, then serves media itself or runs the handler the router finds. Handlers read the
 * shared content and the store, and build their answer with sendResult or sendSuccess. They refuse
 * by throwing Refusal, which guarded() turns into an error body, while other exceptions become a
 * 500 in answer(). Both paths end in finished(), which counts and logs the outcome.
 */
#include "zafi_backend/src/service.h"

#include "zafi_backend/src/fields.h"
#include "zafi_backend/src/media.h"
#include "zafi_backend/src/logic.h"
#include "zafi_backend/src/wire.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>

namespace zafi::backend {
namespace {

constexpr std::string_view kMediaPrefix = "/media/";
constexpr unsigned kMaxJsonDepth = 32; // nesting of arrays and objects in a request body
constexpr std::size_t kMaxSubmissions = 100; // users' submissions in one batch of answers
using Clock = std::chrono::steady_clock;

// A request the backend refuses, with the status and the reason sent back.
struct Refusal {
    // Refusal does not derive from std::exception, so the catch in answer() would let it through.
    // A handler that may throw one has to be registered through guarded().
    int status;
    std::string message;
};

void send(Response& res, int status, const json::value& body)
{
    res.status = status;
    res.body = json::serialize(body);
    res.contentType = "application/json; charset=utf-8";
}

// Resource-client answers carry their payload in "result".
void sendResult(Response& res, json::value result)
{
    send(res, 200, json::object{{"result", std::move(result)}});
}

// Request-client answers add "success".
void sendSuccess(Response& res, json::value result)
{
    send(res, 200, json::object{{"success", true}, {"result", std::move(result)}});
}

// Every refusal has the same body, readable by both clients: "success" false and the reason.
void sendFailure(Response& res, int status, const std::string& message)
{
    send(res, status, json::object{{"success", false}, {"error_message", message}});
}

// The whole text must be one number that fits 64 bits: "12x", an empty text and an overflowing
// number all give nullopt. A minus sign and leading zeros are accepted here, unlike in parseId():
// "-5" gives -5 and "07" gives 7.
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

// An id in text: canonical decimal only ("7", not "07" or "+7").
std::optional<std::int64_t> parseId(std::string_view text)
{
    // The canonical check comes first, so each id has a single spelling and two different keys of
    // a JSON object cannot name the same assessment.
    return isCanonicalId(text) ? parseInteger(text) : std::nullopt;
}

std::string userIdOf(const Request& req)
{
    const std::string id = req.param("user_id");
    if (id.empty())
        throw Refusal{400, "the query parameter \"user_id\" is required"};
    if (id.size() > 256)
        throw Refusal{400, "\"user_id\" is longer than 256 characters"};
    return id;
}

// "application/json", in any case, optionally followed by parameters ("; charset=utf-8").
bool isJsonType(std::string_view type)
{
    // Without a semicolon find() gives npos and substr() keeps the whole text. Blanks are trimmed
    // after the cut, so "application/json ; charset=utf-8" is accepted too.
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.remove_suffix(1);
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t'))
        type.remove_prefix(1);
    constexpr std::string_view kJson = "application/json";
    // Only the received text is lowered, so kJson itself must stay in lower case. The size
    // comparison comes first because std::equal is given no end for kJson.
    return type.size() == kJson.size() && std::equal(type.begin(), type.end(), kJson.begin(),
                                                     [](char a, char b) { return std::tolower((unsigned char)a) == b; });
}

json::value jsonBody(const Request& req)
{
    // The content type is checked before the body is parsed, so a form post gets 415 even if its
    // text happens to be valid JSON.
    if (!isJsonType(req.header("Content-Type")))
        throw Refusal{415, "the body must be JSON (content-type application/json)"};
    try {
        return parseStrictJson(req.body, kMaxJsonDepth);
    } catch (const ShapeError& e) {
        throw Refusal{400, e.what()};
    }
}

// Valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // code collects the payload bits of one character, and least is the smallest code point
        // that needs a sequence of this length. A code below it was written with too many bytes:
        // C0 AF decodes to 0x2F, which is under 0x80, so it is refused as overlong.
        std::uint32_t code = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. For E2 82 AC the code grows from 0x2 to 0x82
            // and then to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogates have to be excluded by value, since their bytes are otherwise well formed: ED
        // A0 80 decodes to 0xD800 and passes the check against least.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool isDigits(const std::string& s, std::size_t maxLength)
{
    // The text keeps its form, leading zeros included. With a limit of 6 the largest number
    // accepted is 999999.
    return !s.empty() && s.size() <= maxLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// An answer must be one of the assessment's values, or for a video slider a whole number of seconds.
void checkAnswer(const Assessment& a, const std::string& answer)
{
    // A slider's answer is not looked up in the assessment's values; 1 to 6 digits are enough, so
    // "90" passes while "1.5" and "-3" do not.
    if (a.type == "Video-Slider") {
        if (!isDigits(answer, 6))
            throw Refusal{400, "assessment " + std::to_string(a.id) + " takes a whole number of seconds, not \"" + answer + "\""};
        return;
    }
    // The comparison is of exact texts, so for a listed value "3" the answers "03" and "3 " are
    // refused.
    for (const AvailableValue& v : a.values)
        if (v.value == answer)
            return;
    throw Refusal{400, "\"" + answer + "\" is not a value of assessment " + std::to_string(a.id)};
}

// [{"user_id": "...", "assessment_values": {"42": "3", "43": {"left_value": "2", "right_value": "4"}}}]
std::vector<UserSubmission> readSubmissions(const Content& content, const json::value& body)
{
    // Reads and checks the whole batch before returning. One bad entry throws, so the caller gets
    // either all submissions or none and has stored nothing by then.
    const json::array* list = body.if_array();
    if (!list || list->empty())
        throw Refusal{400, "the body must be a non-empty array of submissions"};
    // The limit counts submissions, not answers. It is tested before the loop so that an oversized
    // batch is turned away without looking at its entries.
    if (list->size() > kMaxSubmissions)
        throw Refusal{413, "a batch holds at most " + std::to_string(kMaxSubmissions) +
                               " submissions; send the rest in further batches"};
    std::vector<UserSubmission> out;
    for (const Fields& item : elements(*list, "body")) {
        UserSubmission s;
        s.userId = item.text("user_id");
        if (s.userId.empty() || s.userId.size() > 256)
            throw Refusal{400, "\"user_id\" must hold 1 to 256 characters"};
        const json::value* values = item.value("assessment_values");
        if (!values || !values->is_object() || values->get_object().empty())
            throw Refusal{400, "\"assessment_values\" must be a non-empty object"};
        for (const auto& member : values->get_object()) {
            const std::string key(member.key());
            const auto id = parseId(key);
            // A key that is not a canonical id and an id the content does not know both end as a
            // null pointer here, and so share one refusal.
            const Assessment* a = id ? content.assessment(*id) : nullptr;
            if (!a)
                throw Refusal{400, "\"" + key + "\" is not the id of an assessment"};
            SubmittedValue v;
            v.assessmentId = a->id;
            // The assessment decides the shape of the answer, not the client. A one-sided one
            // fills only value, a two-sided one fills leftValue and rightValue, and an answer in
            // the other shape is refused. This keeps the two forms from being mixed in one stored
            // value.
            if (!a->bilateral) {
                if (!member.value().is_string())
                    throw Refusal{400, "assessment " + key + " is one-sided: its answer is a plain value"};
                v.value = std::string(member.value().get_string());
                checkAnswer(*a, *v.value);
            } else {
                if (!member.value().is_object())
                    throw Refusal{400, "assessment " + key + " is two-sided: its answer is {\"left_value\", \"right_value\"}"};
                const Fields sides(member.value(), "assessment_values." + key);
                v.leftValue = sides.text("left_value");
                v.rightValue = sides.text("right_value");
                sides.finish();
                checkAnswer(*a, *v.leftValue);
                checkAnswer(*a, *v.rightValue);
            }
            s.values.push_back(std::move(v));
        }
        item.finish();
        out.push_back(std::move(s));
    }
    return out;
}

bool isUsableHost(const std::string& host)
{
    // The Host header becomes part of the media links in answers, so only characters of a host
    // name, a port or a bracketed IPv6 address may pass. "[::1]:8080" is accepted; "a/b" and
    // "user@host" are not, because a slash or an at sign would change what the link means.
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

} // namespace

// The request handling behind Service, nested so that it can reach the service's private members.
// The handlers installed in the router capture this object's address, so it must stay in place for
// as long as the router may call them; Service holds it through a unique_ptr.
struct Service::Routes {
    using Handler = Router::Handler;
    Service& s;

    const Content& content() const { return *s._content; }

    MediaUrls media(const Request& req) const
    {
        // The configured public URL wins over what the client sent. Without it the links follow
        // the Host header, so they lead back to the address the client used, and a missing or
        // unusable Host falls back to the listening address.
        if (s._options.publicUrl)
            return MediaUrls(*s._options.publicUrl);
        const std::string host = req.header("Host");
        return MediaUrls(isUsableHost(host) ? "http://" + host : s._listenUrl);
    }

    // Runs a handler, turning refusals and malformed bodies into JSON error answers.
    template <class F>
    Handler guarded(F handler) const
    {
        // The handler is copied into the returned closure, so it may be a temporary. Only the two
        // expected kinds of failure are caught; anything else passes on to answer(). A failure
        // replaces the status, body and content type, but headers the handler has already set stay
        // in the response.
        return [handler](const Request& req, Response& res) {
            try {
                handler(req, res);
            } catch (const Refusal& r) {
                sendFailure(res, r.status, r.message);
            } catch (const ShapeError& e) {
                sendFailure(res, 400, e.what());
            }
        };
    }

    void install(Router& server)
    {
        // Handlers registered without guarded(), like this one, must not throw Refusal.
        server.get("/", [](const Request&, Response& res) {
            send(res, 200, json::object{{"service", "zafi-backend"}, {"api", "/api/v1"}, {"media", "/media/"}});
        });
        // For the operator's scraper, with a key of its own; without one configured, not there.
        server.get("/metrics", [this](const Request& req, Response& res) {
            // The path lies outside /api/, so the API key check in answer() does not apply and the
            // handler has to check its own set of keys. With no metrics keys configured the answer
            // is the same 404 as for an unknown path.
            if (s._metricsKeys.size() == 0) {
                sendFailure(res, 404, "not found");
            } else if (!s._metricsKeys.accepts(req.header("Authorization"))) {
                res.setHeader("WWW-Authenticate", "Apikey");
                sendFailure(res, 401, "missing or unknown metrics key");
            } else {
                res.status = 200;
                res.contentType = "text/plain; version=0.0.4; charset=utf-8";
                res.body = s._metrics.render();
            }
        });
        // Readiness for load balancers: this instance serves and its database answers.
        server.get("/healthz", [this](const Request&, Response& res) {
            // The status code carries the result: 200 when the store is ready and 503 when it is
            // not, so a balancer need not read the body.
            if (s._store.ready())
                send(res, 200, json::object{{"status", "ready"}});
            else
                sendFailure(res, 503, "the database does not answer");
        });
        installAssessments(server);
        installPrescriptions(server);
        installReliefEventsTheme(server);
        installWorkouts(server);
        installHealth(server);
    }

    // GET and HEAD under /media/: the file, its first asked range, or 416 with the size.
    void serveMedia(const Request& req, Response& res) const
    {
        // The path must begin with the media prefix, which isMedia() has established before this
        // is called; substr() would throw on a path shorter than the prefix.
        const MediaFolder::Opened opened = s._media.open(std::string_view(req.path).substr(kMediaPrefix.size()));
        const std::optional<MediaFolder::File>& file = opened.file;
        // Running out of descriptors is a passing state of the server and says nothing about the
        // file. It gets a 503 with Retry-After, since a 404 would tell the client that the file
        // does not exist.
        if (!file && opened.failure == MediaFolder::Failure::OutOfDescriptors) {
            sendFailure(res, 503, "the server has too many files open; try again shortly");
            res.setHeader("Retry-After", "1");
            return;
        }
        if (!file) {
            sendFailure(res, 404, "not found");
            return;
        }
        // The full size is kept apart because Content-Range has to name it even when only a part
        // of the file is sent.
        const std::uint64_t size = file->whole.length;
        // A Range sent with an If-Range that names another version of the file gets it whole.
        const RangeChoice range = ifRangeHolds(req.header("If-Range"), file->etag, file->lastModified)
                                      ? chooseRange(req.header("Range"), size)
                                      : RangeChoice{};
        // This answer leaves before the caching headers and the file are set, so the response
        // holds only the JSON reason and the size the client can use to correct its range.
        if (range.kind == RangeChoice::Kind::Unsatisfiable) {
            sendFailure(res, 416, "the range starts past the end of the file (" + std::to_string(size) + " bytes)");
            res.setHeader("Content-Range", "bytes */" + std::to_string(size));
            return;
        }
        res.status = 200;
        res.contentType = file->contentType;
        res.setHeader("Accept-Ranges", "bytes");
        res.setHeader("Cache-Control", "public, max-age=3600");
        res.setHeader("ETag", file->etag);
        res.setHeader("Last-Modified", file->lastModified);
        // The response starts out as the whole file with status 200, and a range then only narrows
        // it. An ignored or absent Range therefore needs no branch of its own.
        res.file = file->whole;
        if (range.kind == RangeChoice::Kind::Part) {
            res.status = 206;
            res.file->offset = range.first;
            res.file->length = range.length;
            // The last position in Content-Range is inclusive, hence the minus one: first 100 and
            // length 50 in a file of 1000 bytes give "bytes 100-149/1000".
            res.setHeader("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                               std::to_string(range.first + range.length - 1) + "/" + std::to_string(size));
        }
    }

    static bool isMedia(const Request& req)
    {
        // rfind() with position 0 can match only at the start, which makes it a prefix test. Other
        // methods under /media/ are not media requests; they go to the router, which has no such
        // route, and end as 404.
        return req.path.rfind(kMediaPrefix, 0) == 0 && (req.method == "GET" || req.method == "HEAD");
    }

    // What is known from the header alone: the key, the route, the query's text (only the API
    // reads a query; the health check, the index page and media ignore theirs).
    std::optional<Response> screen(Request& req) const
    {
        // Returns nullopt when the request may go on, otherwise the finished refusal. The order of
        // the checks decides which status is sent: without a valid key an API request gets 401
        // whether or not its route exists, so unknown paths are not revealed to a caller without a
        // key.
        Response res;
        const bool api = req.path.rfind("/api/", 0) == 0;
        if (api && !s._keys.accepts(req.header("Authorization"))) {
            res.setHeader("WWW-Authenticate", "Apikey");
            // match() also fills the request's matches, route and writes, so after screen() the
            // caller can already tell whether the request will store something. Media requests
            // skip the router and leave these fields as they were.
            sendFailure(res, 401, "missing or unknown API key (send \"Authorization: Apikey <key>\")");
        } else if (!isMedia(req) && !s._router.match(req)) {
            sendFailure(res, 404, "not found");
        } else if (api && !std::all_of(req.params.begin(), req.params.end(),
                                       [](const auto& p) { return isUtf8(p.first) && isUtf8(p.second); })) {
            sendFailure(res, 400, "the query is not UTF-8 text");
        } else if (const std::optional<Refusal> r = wrongUser(req)) {
            sendFailure(res, r->status, r->message);
        } else {
            return std::nullopt;
        }
        // A refused request is counted and logged here with a duration near zero. One that is let
        // through is left to answer(), which calls finished() itself, so it is not counted twice.
        finished(req, res, Clock::now());
        return res;
    }

    // Behind a gateway: the gateway's user header is there, and the query names no other user.
    std::optional<Refusal> wrongUser(const Request& req) const
    {
        // Without a configured gateway header this check is off, and outside /api/ it does not
        // apply.
        if (!s._options.trustedUserHeader || req.path.rfind("/api/", 0) != 0)
            return std::nullopt;
        if (req.header(*s._options.trustedUserHeader).empty())
            return Refusal{401, "the gateway's user header " + *s._options.trustedUserHeader + " is missing"};
        // A query without "user_id" passes, because not every route needs one; the routes that do
        // ask for it through userIdOf(). A mismatch is 403 and a missing gateway header 401.
        if (req.hasParam("user_id") && req.param("user_id") != req.header(*s._options.trustedUserHeader))
            return Refusal{403, "\"user_id\" is not the user the gateway authenticated"};
        return std::nullopt;
    }

    // A user id from a body: behind a gateway it must be the authenticated user.
    void checkUser(const Request& req, const std::string& userId) const
    {
        // wrongUser() sees only the query, so a handler that takes a user id from its body has to
        // call this before it stores anything under that id.
        if (s._options.trustedUserHeader && userId != req.header(*s._options.trustedUserHeader))
            throw Refusal{403, "\"user_id\" is not the user the gateway authenticated"};
    }

    void finished(const Request& req, const Response& res, Clock::time_point started) const
    {
        // Metrics are grouped by the route's pattern and not by the path: "/api/v1/assessments/42"
        // counts under "/api/v1/assessments/{id}". Otherwise each id or file name would open a
        // series of its own. Requests that matched nothing share "(none)".
        const std::string route = !req.route.empty() ? req.route : isMedia(req) ? "/media/{path}" : "(none)";
        s._metrics.observe(req.method, route, res.status, std::chrono::duration<double>(Clock::now() - started).count());
        if (s._options.log) {
            // The mutex is static and so shared by all services in the process. It keeps the
            // pieces of one log line together when several threads finish at the same time.
            static std::mutex m;
            const std::lock_guard lock(m);
            std::cerr << req.method << " " << req.path << " " << res.status << "\n";
        }
    }

    Response answer(Request& req) const
    {
        // The clock starts before the checks, so the measured time covers them as well as the
        // handler. The key and user checks of screen() are repeated here, which makes them hold
        // even if a caller has not screened the request.
        const Clock::time_point started = Clock::now();
        Response res;
        try {
            if (req.path.rfind("/api/", 0) == 0 && !s._keys.accepts(req.header("Authorization"))) {
                res.setHeader("WWW-Authenticate", "Apikey");
                sendFailure(res, 401, "missing or unknown API key (send \"Authorization: Apikey <key>\")");
            } else if (const std::optional<Refusal> r = wrongUser(req)) {
                sendFailure(res, r->status, r->message);
            } else if (isMedia(req)) {
                serveMedia(req, res);
            } else if (const Handler* handler = s._router.match(req)) {
                (*handler)(req, res);
            } else {
                sendFailure(res, 404, "not found");
            }
        } catch (const std::exception& e) {
            // The details go to the error log only; the client is told no more than "internal
            // error".
            std::cerr << "zafi-backend: " << req.method << " " << req.path << " failed: " << e.what() << "\n";
            // The handler may have failed halfway, so the response is started afresh. Otherwise
            // headers or a file it had already set would go out with the 500.
            res = Response{};
            sendFailure(res, 500, "internal error");
        }
        finished(req, res, started);
        return res;
    }

    void installAssessments(Router& server)
    {
        server.get("/api/v1/assessments", guarded([this](const Request& req, Response& res) {
                       const MediaUrls m = media(req);
                       json::array list;
                       for (const Assessment& a : content().assessments)
                           list.emplace_back(assessmentJson(content(), a, m));
                       sendResult(res, std::move(list));
                   }));
        server.get("/api/v1/assessments/{id}", guarded([this](const Request& req, Response& res) {
                       // The result of parseInteger() can be dereferenced without a test because
                       // the router lets only canonical ids of up to 18 digits reach the handler.
                       // The same holds for the other routes with "{id}".
                       const Assessment* a = content().assessment(*parseInteger(req.matches[1]));
                       if (!a)
                           throw Refusal{404, "no assessment " + req.matches[1]};
                       sendResult(res, assessmentJson(content(), *a, media(req)));
                   }));
        server.get("/api/v1/assessments_dimensions", guarded([this](const Request& req, Response& res) {
                       sendResult(res, dimensionsJson(content(), media(req)));
                   }));
        server.get("/api/v1/assessment_values", guarded([this](const Request& req, Response& res) {
                       const std::string user = userIdOf(req);
                       json::array list;
                       for (const StoredValue& v : s._store.latestValues(user))
                           list.emplace_back(userValueJson(content(), user, v));
                       sendResult(res, std::move(list));
                   }));
        server.post("/api/v1/assessment_values", guarded([this](const Request& req, Response& res) {
                        // The order matters: the batch is read and checked in full, then each user
                        // is compared with the gateway's, and only then is everything stored in
                        // one call. A foreign user in the last submission thus refuses the batch
                        // before the first one is stored.
                        const std::vector<UserSubmission> submissions = readSubmissions(content(), jsonBody(req));
                        for (const UserSubmission& submission : submissions)
                            checkUser(req, submission.userId);
                        json::array stored;
                        for (const auto& [user, v] : s._store.addValues(submissions))
                            stored.emplace_back(userValueJson(content(), user, v));
                        sendResult(res, std::move(stored));
                    }));
    }

    void installPrescriptions(Router& server)
    {
        server.get("/api/v1/body_segments/body_segment_exercises", guarded([this](const Request& req, Response& res) {
                       const std::string user = userIdOf(req);
                       const std::string exclude = req.param("exclude_all_equipment");
                       // An absent parameter arrives as an empty text and counts as false. Other
                       // spellings such as "1" or "True" are refused, so a typing error does not
                       // silently bring the equipment exercises back.
                       if (!exclude.empty() && exclude != "true" && exclude != "false")
                           throw Refusal{400, "\"exclude_all_equipment\" must be true or false"};
                       const MediaUrls m = media(req);
                       json::array list;
                       // The segments are worked out from the user's latest values on each
                       // request, so newly stored answers show up in the next one.
                       for (const SegmentResult& r : evaluateSegments(content(), s._store.latestValues(user)))
                           list.emplace_back(bodySegmentExercisesJson(r, m, exclude == "true"));
                       sendResult(res, std::move(list));
                   }));
        server.get("/api/v1/partner_exercises/{id}", guarded([this](const Request& req, Response& res) {
                       const Exercise* e = content().exercise(*parseInteger(req.matches[1]));
                       if (!e)
                           throw Refusal{404, "no exercise " + req.matches[1]};
                       sendResult(res, prescribedExerciseJson(*e, media(req)));
                   }));
    }

    void installReliefEventsTheme(Router& server)
    {
        server.post("/api/v1/relief/{id}/next_page", guarded([this](const Request& req, Response& res) {
                        // The flow is looked up before the body is read, so an unknown flow gives
                        // 404 even when the body is malformed.
                        const ReliefFlow* flow = content().reliefFlow(*parseInteger(req.matches[1]));
                        if (!flow)
                            throw Refusal{404, "no relief flow " + req.matches[1]};
                        const json::value body = jsonBody(req);
                        const Fields f(body, "body");
                        const std::int64_t current = f.integer("current_node");
                        std::map<std::string, std::string> answers;
                        const json::value* values = f.value("assessment_values");
                        // A missing member and one that is not an object both end as a null
                        // pointer and get the same refusal. An empty object is accepted, unlike in
                        // a batch of submissions.
                        const json::object* object = values ? values->if_object() : nullptr;
                        if (!object)
                            throw Refusal{400, "\"assessment_values\" must be an object of texts"};
                        for (const auto& member : *object) {
                            if (!member.value().is_string())
                                throw Refusal{400, "\"assessment_values\" must map texts to texts"};
                            answers[std::string(member.key())] = std::string(member.value().get_string());
                        }
                        f.finish();
                        // guarded() knows only Refusal and ShapeError, so a ReliefError is
                        // translated here to reach the client as a 400 with its reason. The route
                        // is a POST only because it takes a body: it stores nothing, which is why
                        // it is registered with Effect::Reads against the default of post().
                        try {
                            sendResult(res, reliefResponseJson(nextReliefNode(*flow, current, answers)));
                        } catch (const ReliefError& e) {
                            throw Refusal{400, e.what()};
                        }
                    }),
                    Router::Effect::Reads);
        server.post("/api/v1/events", guarded([this](const Request& req, Response& res) {
                        const json::value body = jsonBody(req);
                        const Fields f(body, "event");
                        StoredEvent e;
                        e.userId = f.text("user_id");
                        e.name = f.text("name");
                        // Both lengths are checked before checkUser(), so an empty user id is
                        // reported as a malformed event and not as a foreign user.
                        if (e.userId.empty() || e.userId.size() > 256 || e.name.empty() || e.name.size() > 128)
                            throw Refusal{400, "an event needs a \"user_id\" (1 to 256 characters) and a \"name\" (1 to 128)"};
                        checkUser(req, e.userId);
                        e.refType = f.optionalText("ref_type");
                        e.refId = f.optionalText("ref_id");
                        if (const json::value* p = f.value("properties")) {
                            if (!p->is_object())
                                throw Refusal{400, "\"properties\" must be an object or null"};
                            // The limit applies to the JSON as written out again, not as received,
                            // so blanks between tokens cost nothing: {"a": 1} counts as the 7
                            // bytes of {"a":1}.
                            e.properties = json::serialize(*p);
                            if (e.properties->size() > s._options.maxEventPropertiesBytes)
                                throw Refusal{413, "an event's \"properties\" hold at most " +
                                                       std::to_string(s._options.maxEventPropertiesBytes) + " bytes of JSON"};
                        }
                        f.finish();
                        // The event is stored in the last step, once nothing in the body is left
                        // to refuse.
                        sendResult(res, json::object{{"id", s._store.addEvent(e)}});
                    }));
        server.get("/api/v1/theme", guarded([this](const Request&, Response& res) {
                       if (!content().theme)
                           throw Refusal{404, "no theme is configured"};
                       sendResult(res, *content().theme);
                   }));
    }

    // Shared end of both ways to generate a workout. The request object is part of what identifies
    // a stored workout, so a caller must put into it the inputs that are to tell two workouts
    // apart.
    void sendWorkout(Response& res, const std::string& user, const WorkoutPlan& plan, const json::object& request,
                     const MediaUrls& m, bool head)
    {
        json::object body = workoutTemplateBodyJson(content(), plan, m);
        // The same inputs give the same workout: it is stored once and handed out again. A HEAD
        // stores nothing: it answers as the GET would for a workout already kept, else with id 0.
        const std::string requestText = json::serialize(request), bodyText = json::serialize(body);
        // Both texts are made before the body is moved into the answer below. The lookup for HEAD
        // uses the same user, request and body as the storing call, which is what lets the two
        // agree on a workout already kept.
        const std::optional<StoredWorkout> stored =
            head ? s._store.findWorkout(user, requestText, bodyText)
                 : s._store.addWorkout(user, plan.templateId, requestText, bodyText, s._options.workouts);
        // The fallback can apply only to a HEAD that found nothing; it shows id 0 and the present
        // time.
        const StoredWorkout shown = stored.value_or(StoredWorkout{0, Store::now()});
        sendSuccess(res, workoutJson(content(), shown.id, std::move(body), shown.createdAt));
    }

    void installWorkouts(Router& server)
    {
        server.get("/api/v1/exercises/equipment", guarded([this](const Request&, Response& res) {
                       json::array list;
                       for (const Equipment& e : content().equipment)
                           list.emplace_back(equipmentJson(e));
                       sendSuccess(res, std::move(list));
                   }));
        server.get("/api/v1/workout_templates/attributes", guarded([this](const Request&, Response& res) {
                       sendSuccess(res, templateAttributesJson(content().builder));
                   }));
        // A user id is demanded here although the list does not depend on it.
        server.get("/api/v1/workout_templates/list", guarded([this](const Request& req, Response& res) {
                       (void)userIdOf(req);
                       std::vector<std::string> tags;
                       if (req.hasParam("tags")) {
                           const std::string value = req.param("tags"); // a temporary: keep it alive
                           std::string_view all = value;
                           while (!all.empty()) {
                               // min() turns "no further comma" into the end of the text, so the
                               // last tag needs no special case. For "a,,b" the loop takes "a",
                               // skips the empty piece, takes "b" and stops with nothing left.
                               const std::size_t comma = std::min(all.find(','), all.size());
                               if (comma > 0)
                                   tags.emplace_back(all.substr(0, comma));
                               // Steps over the comma as well, but not past the end:
                               // remove_prefix() must not be given more than the remaining length.
                               all.remove_prefix(std::min(comma + 1, all.size()));
                           }
                       }
                       const MediaUrls m = media(req);
                       json::array list;
                       for (const WorkoutTemplate& t : content().templates) {
                           // Without the parameter each template is listed. With it, one shared
                           // tag is enough. An empty "tags=" yields no tags, and any_of over none
                           // is false, so the list comes out empty.
                           const bool listed =
                               !req.hasParam("tags") || std::any_of(tags.begin(), tags.end(), [&t](const std::string& tag) {
                                   return std::find(t.tags.begin(), t.tags.end(), tag) != t.tags.end();
                               });
                           if (listed)
                               list.emplace_back(workoutTemplateJson(content(), t, m));
                       }
                       sendSuccess(res, std::move(list));
                   }));
        server.get("/api/v1/workout_templates/{id}/generate_workout", guarded([this](const Request& req, Response& res) {
                       const std::string user = userIdOf(req);
                       const WorkoutTemplate* t = content().workoutTemplate(*parseInteger(req.matches[1]));
                       if (!t)
                           throw Refusal{404, "no workout template " + req.matches[1]};
                       // Only the template's id goes into the request text, so further query
                       // parameters do not lead to another stored workout. The route is a GET but
                       // stores its result, hence Effect::Writes; the router clears the writes
                       // flag for HEAD, and sendWorkout() is told of it separately.
                       sendWorkout(res, user, planFromTemplate(content(), *t), json::object{{"template_id", t->id}}, media(req),
                                   req.method == "HEAD");
                   }),
                   Router::Effect::Writes);
        server.get("/api/v1/workout_templates/generate_workout_from_attributes",
                   guarded([this](const Request& req, Response& res) {
                       const std::string user = userIdOf(req);
                       BuilderRequest b;
                       json::object request;
                       for (const auto& [key, value] : req.params) {
                           // Every parameter is recorded, even one the builder does not use, and
                           // becomes part of the text that identifies the stored workout. Adding
                           // an unrelated parameter to the query therefore counts as a different
                           // request.
                           request[key] = value;
                           if (key == "duration") {
                               b.duration = parseInteger(value);
                               if (!b.duration)
                                   throw Refusal{400, "\"duration\" must be a whole number of minutes"};
                           } else if (key == "area_of_body") {
                               b.areaOfBody = value;
                           } else if (key == "modality") {
                               // The text between the brackets is not read; only the value counts.
                               // "available_equipment[0]=7" and "available_equipment[1]=9" give
                               // the equipment 7 and 9.
                               b.modality = value;
                           } else if (key.rfind("available_equipment[", 0) == 0 && key.back() == ']') {
                               const auto id = parseId(value);
                               if (!id)
                                   throw Refusal{400, "\"" + key + "\" must hold an equipment id"};
                               b.equipment.push_back(*id);
                           }
                       }
                       const std::vector<SegmentResult> segments = evaluateSegments(content(), s._store.latestValues(user));
                       auto plan = planFromAttributes(content(), b, segments);
                       // The plan is either a workout or the reason why none could be built.
                       if (const std::string* reason = std::get_if<std::string>(&plan)) {
                           // Finding no workout is a valid outcome, not a bad request, so the
                           // status stays 200 and the client has to look at "success". Nothing is
                           // stored in this case.
                           send(res, 200, json::object{{"success", false}, {"result", nullptr}, {"error_message", *reason}});
                           return;
                       }
                       sendWorkout(res, user, std::get<WorkoutPlan>(plan), request, media(req), req.method == "HEAD");
                   }),
                   Router::Effect::Writes);
    }

    void installHealth(Router& server)
    {
        server.get(
            "/api/v1/movement_health/score", guarded([this](const Request& req, Response& res) {
                const auto score = movementHealthScore(content(), s._store.latestValues(userIdOf(req)));
                // A user without a score still gets a successful answer, with null in place of the
                // number.
                sendSuccess(res, json::object{{"movement_health_score", score ? json::value(*score) : json::value(nullptr)}});
            }));
        server.get("/api/v1/body_segments/user_body_flags", guarded([this](const Request& req, Response& res) {
                       json::array flags;
                       for (const SegmentResult& r : evaluateSegments(content(), s._store.latestValues(userIdOf(req))))
                           flags.emplace_back(bodyFlagJson(r));
                       sendSuccess(res, std::move(flags));
                   }));
    }
};

// The key set and the media folder are built from the member _options, because the parameter has
// been moved from by then. Members are initialized in the order the class declares them, so
// _options must stay declared before both. Routes keeps a reference to this service, which must
// therefore not change its address.
Service::Service(std::shared_ptr<const Content> content, Store& store, ApiKeys keys, ServiceOptions options)
    : _content(std::move(content)), _store(store), _keys(std::move(keys)), _options(std::move(options)),
      _metricsKeys(_options.metricsKeys), _media(_options.mediaDir), _routes(std::make_unique<Routes>(Routes{*this}))
{
    _routes->install(_router);
    // A missing media folder is only reported; the service starts all the same and its API works
    // without it. An empty setting means no folder is wanted and gives no message.
    if (!_options.mediaDir.empty() && !_media.exists())
        std::cerr << "zafi-backend: media folder " << _options.mediaDir
                  << " does not exist; run scripts/make-media to create the demo media\n";
}

// Defined here, where Routes is a complete type, because the unique_ptr needs that to destroy it.
Service::~Service() = default;

Response Service::answer(Request& request) const
{
    return _routes->answer(request);
}

std::optional<Response> Service::screen(Request& request) const
{
    return _routes->screen(request);
}

// Gives callers the same error body as the handlers use when there is no request to pass to
// answer(). Such a response is neither counted nor logged here.
Response Service::failure(int status, const std::string& message)
{
    Response res;
    sendFailure(res, status, message);
    return res;
}

} // namespace zafi::backend
