// Feeds arbitrary bytes to the reference backend as one HTTP request: read by Boost.Beast's
// request parser as the server's engine reads it (bytes it refuses are the engine's 400, not
// looked at further), then answered by the service (API key, target and query decoding,
// router, headers, Range, JSON bodies) against a store in a scratch folder seeded with the
// demo fixtures and a small media folder.
//
// A finding: an exception out of the service (screen or answer), a 500, a status the contract
// (docs/backend-openapi.yaml) does not list for the operation, or a store that grew by more
// than the request could account for.

#include "zafi_backend/src/auth.h"
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/service.h"
#include "zafi_backend/src/store.h"

#include <boost/beast/http.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace http = boost::beast::http;
using namespace zafi::backend;

constexpr const char* kKey = "fuzz-key-0123456789";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "backend_request_fuzzer: %s\n", what.c_str());
    std::abort();
}

// The statuses the contract lists for each operation: path pattern ("{x}" one segment) and method.
struct Operation {
    std::vector<std::string> parts;
    std::string method;
    std::set<int> statuses;
};

std::vector<std::string> split(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The text of line after `indent` spaces, up to a ':' ending it (blanks after it allowed), when
// the line is indented exactly so; else empty.
std::string keyAt(const std::string& line, std::size_t indent)
{
    if (line.size() <= indent || line.find_first_not_of(' ') != indent)
        return {};
    const std::size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos || line[end] != ':')
        return {};
    return line.substr(indent, end - indent);
}

// Reads the paths, their methods and each method's response codes from the contract's layout
// (two-space steps: paths, methods, "responses", codes). Plain string tests, not std::regex:
// g++'s -O1 with the sanitizers warns inside <regex>.
std::vector<Operation> readContract(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        fail("cannot read the contract " + file.string());
    static const std::set<std::string> methods{"get", "post", "put", "patch", "delete"};
    std::vector<Operation> operations;
    std::string path, line;
    bool inPaths = false;
    while (std::getline(in, line)) {
        if (line == "paths:") {
            inPaths = true;
        } else if (!line.empty() && line[0] != ' ' && line[0] != '#') {
            inPaths = false;
        } else if (!inPaths) {
            continue;
        } else if (const std::string key = keyAt(line, 2); !key.empty() && key[0] == '/' && key.find(' ') == std::string::npos) {
            path = key;
        } else if (const std::string verb = keyAt(line, 4); methods.count(verb)) {
            std::string method = verb;
            for (char& c : method)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            operations.push_back(Operation{split(path), method, {}});
        } else if (line.size() >= 14 && line.find_first_not_of(' ') == 8 && line[8] == '\'' && line[12] == '\'' &&
                   line[13] == ':' &&
                   std::all_of(line.begin() + 9, line.begin() + 12, [](char c) { return c >= '0' && c <= '9'; }) &&
                   !operations.empty()) {
            operations.back().statuses.insert(std::stoi(line.substr(9, 3)));
        }
    }
    if (operations.empty())
        fail("no operations in the contract");
    return operations;
}

const Operation* operationOf(const std::vector<Operation>& operations, const std::string& method, const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return nullptr; // not a path of any operation (the router matches none either)
    const std::vector<std::string> parts = split(path);
    const std::string asked = method == "HEAD" ? "GET" : method; // GET routes answer HEAD too
    for (const Operation& op : operations) {
        if (op.method != asked || op.parts.size() != parts.size())
            continue;
        bool fits = true;
        for (std::size_t i = 0; i < parts.size() && fits; ++i)
            fits = (op.parts[i].size() > 2 && op.parts[i].front() == '{') || op.parts[i] == parts[i];
        if (fits)
            return &op;
    }
    return nullptr;
}

// The logical size of the store (pages in use, the write-ahead log included).
class StoreSize {
public:
    explicit StoreSize(const fs::path& db)
    {
        if (sqlite3_open_v2(db.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail("cannot open the store to measure it");
    }
    ~StoreSize() { sqlite3_close(_db); }
    std::int64_t bytes() const { return pragma("page_count") * pragma("page_size"); }

private:
    std::int64_t pragma(const char* name) const
    {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("PRAGMA ") + name;
        std::int64_t value = -1;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        if (value < 0)
            fail(std::string("cannot read PRAGMA ") + name);
        return value;
    }
    sqlite3* _db = nullptr;
};

struct Backend {
    fs::path dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<Service> service;
    std::unique_ptr<StoreSize> size;
    std::vector<Operation> contract;
    std::int64_t grown = 0, allowance = 0; // over every input so far
};

Backend* g_backend = nullptr;

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_backend = new Backend;
    Backend* b = g_backend;
    char pattern[] = "/tmp/zafi-fuzz-backend-XXXXXX";
    if (!mkdtemp(pattern))
        fail("no scratch folder");
    b->dir = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_backend->dir, ignored);
    });
    b->contract = readContract(ZAFI_FUZZ_CONTRACT);
    const fs::path db = b->dir / "store.sqlite";
    b->store = openStore(db.string());
    const std::vector<ContentItem> items = readFixtureFolder(ZAFI_FUZZ_BACKEND_FIXTURES);
    b->store->replaceContent("fuzz", items);
    auto content = std::make_shared<const Content>(buildContent(b->store->loadContent()));
    // Media to serve with byte ranges; the rest of what the content names is missing (404).
    writeFile(b->dir / "media" / "exercises" / "chin-tucks.mp4", std::string(1000, 'v'));
    writeFile(b->dir / "media" / ".hidden" / "secret.mp4", "hidden");
    ServiceOptions options;
    options.mediaDir = (b->dir / "media").string();
    // Small bounds, so that the generated workouts reach them within a run: past them the store
    // must stop growing (freed pages are used again).
    options.workouts = WorkoutRetention{4, 16};
    b->service = std::make_unique<Service>(content, *b->store, ApiKeys({kKey}), options);
    b->size = std::make_unique<StoreSize>(db);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Backend& b = *g_backend;
    http::request_parser<http::string_body> parser;
    parser.header_limit(16 * 1024);
    parser.body_limit(1 << 20);
    parser.eager(true);
    boost::beast::error_code ec;
    parser.put(boost::asio::buffer(data, size), ec);
    if (ec || !parser.is_done())
        return 0; // refused or incomplete: the engine's own answer
    auto& message = parser.get();

    // As the engine does: the header is screened first (key, route, query), then the whole
    // request answered.
    Request request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message)
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    request.parseTarget();

    const std::int64_t before = b.size->bytes();
    Response response;
    try {
        if (std::optional<Response> early = b.service->screen(request)) {
            response = std::move(*early);
        } else {
            request.body = message.body();
            response = b.service->answer(request);
        }
    } catch (const std::exception& e) {
        fail(std::string("the service threw: ") + e.what());
    }
    const int status = response.status;
    const std::string said = request.method + " " + request.target + " answered " + std::to_string(status) + ": " + response.body;
    if (status == 500)
        fail(said);

    // Operations of the contract answer what it lists; the rest: refused routes and keys, the
    // media (ranges, validators), the index page. Only the API reads a query (and may refuse it).
    std::set<int> allowed;
    if (const Operation* op = operationOf(b.contract, request.method, request.path))
        allowed = op->statuses;
    else if (request.path.rfind("/api/", 0) == 0)
        allowed = {401, 404};
    else if (request.path.rfind("/media/", 0) == 0 && (request.method == "GET" || request.method == "HEAD"))
        allowed = {200, 206, 304, 404, 416};
    else
        allowed = {200, 401, 404};
    if (!allowed.count(status))
        fail("a status the contract does not list: " + said);

    // What a request may add to the store: about what it carries, plus a few pages of the
    // store's own (an index page split, a new table page). Over many inputs the slack may add up
    // only to a fixed amount: a store that grows a little more with every request (say, by a
    // workout per query) fails once the sum is out of reach.
    const std::int64_t grown = b.size->bytes() - before;
    const std::int64_t carried = 4 * std::int64_t(request.target.size() + request.body.size());
    b.allowance += carried;
    b.grown += grown;
    if (grown > carried + 4 * 4096)
        fail("the store grew by " + std::to_string(grown) + " bytes for one request: " + said);
    if (b.grown > b.allowance + (1 << 20))
        fail("the store grew by " + std::to_string(b.grown) + " bytes over the inputs so far, more than they carried (" +
             std::to_string(b.allowance) + " bytes and 1 MiB); the last one: " + said);
    return 0;
}
