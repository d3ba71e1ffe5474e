// zafi-backend: the reference backend of the ZAFI SDK Module. See --help.
#include "zafi_backend/src/auth.h"
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/fields.h"
#include "zafi_backend/src/http_server.h"
#include "zafi_backend/src/service.h"
#include "zafi_backend/src/store.h"

#include <boost/json.hpp>
#include <openssl/evp.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace zafi::backend;

namespace {

// Printed by --help alone; a usage error only points to it. The defaults in this text are typed
// out by hand, while the values in force come from Options, ServerLimits, ServerThreads and the
// like, so a changed default or range has to be changed here too.
const char* const kUsage = R"(Usage: zafi-backend [serve] [options]
       zafi-backend seed [--db DB] [--fixtures DIR]
       zafi-backend delete-user USER_ID [--db DB]

The reference backend of the ZAFI SDK Module: every request the module sends, seeded demo
content, users' answers and events in SQLite or PostgreSQL, and the demo media with byte ranges.

Commands:
  serve              serve HTTP (the default). With a SQLite database the content is seeded
                     from the fixtures first when they changed; PostgreSQL is never seeded
                     by a serving instance: run "seed" once per content release
  seed               store the content of the fixture folder in the database, then exit
  delete-user ID     remove every answer, event and workout of one user, then exit

Options:
  --host ADDR        address to listen on (default 127.0.0.1)
  --port N           port to listen on; 0 picks a free one (default 8080)
  --db DB            a SQLite file, or a PostgreSQL URI (postgresql://user@host/db; a
                     password is better kept in ~/.pgpass or PGPASSWORD than here). Also
                     ZAFI_BACKEND_DB. Default $XDG_DATA_HOME/zafi-backend/zafi-backend.db,
                     i.e. ~/.local/share/zafi-backend/zafi-backend.db
  --fixtures DIR     folder of the content fixtures (*.json) to seed the database from
                     (default: the repository's zafi_backend/fixtures); without it the
                     content already in the database is served
  --media DIR        folder served under /media/ (default: the repository's build/media,
                     made by scripts/make-media)
  --public-url URL   base of media URLs in answers (default: http:// + the request's Host)
  --api-key KEY      accept this API key; repeatable. Also ZAFI_BACKEND_API_KEYS=K1,K2.
                     With no key given, a random key is made on first start and kept in
                     the key file (mode 0600), whose path is printed on the second line
  --api-key-file F   where the generated key is kept (default <db>.apikey for SQLite; needed
                     for PostgreSQL when no key is given)
  --metrics-key KEY  serve Prometheus metrics at /metrics to "Authorization: Apikey KEY"
                     (a key of their own; repeatable; also ZAFI_BACKEND_METRICS_KEYS). Without
                     one, /metrics is not there
  --trusted-user-header NAME  behind a gateway that authenticates users and puts the user's id
                     in header NAME: a request without it is refused (401), one whose
                     user_id (query or body) is another user's too (403)
  --theme FILE       serve this theme object ("colors", "text_styles") at /api/v1/theme;
                     without it the theme answers 404 unless the fixtures enable theirs
  --threads N        event-loop threads (default: the CPUs this process may use, at most
                     16); open and idle connections hold none
  --db-threads N     threads that run reading requests (default: twice the usable CPUs)
  --db-write-threads N  threads that run storing requests (default 2)
  --max-connections N      open connections at most (default 4096); one more is
                           answered 503 and closed
  --max-connections-per-address N  open connections from one client address (default
                           512; 0: no cap, e.g. behind a proxy that all clients share)
  --max-header-bytes N     request line and header fields together (default 16384)
  --max-headers N          header fields of one request (default 100)
  --max-body-bytes N       body of one request (default 1048576)
  --max-body-bytes-in-flight N  bodies being read at once, together (default 67108864);
                           past it a request is answered 503
  --first-byte-timeout-ms MS  time for a new connection's first byte (default 5000)
  --header-timeout-ms MS   time for a request's header from its first byte (default 10000)
  --body-timeout-ms MS     time for a request's body (default 30000)
  --idle-timeout-ms MS     keep-alive wait for the next request (default 30000)
  --drain-timeout-ms MS    on SIGTERM, time for requests under way to finish (default 10000)
  --max-event-bytes N      an event's "properties" as JSON, at most (default 16384)
  --event-retention-days N events older than this are removed, hourly (default 365;
                           0 keeps them)
  --workouts-per-user N    generated workouts kept per user (default 50)
  --workouts-kept N        generated workouts kept in all (default 100000); past either
                           bound a new workout removes the ones handed out longest ago
  --log              log each request (method, path, status) to stderr
  --media-manifest   print "path<TAB>text" for every media file the content names, then exit
  --help             show this text

stdout: line 1 is the URL the server listens on (e.g. http://127.0.0.1:40123),
        line 2 "api-key-file: PATH" when the key was generated (the key itself is never
        printed). Everything else goes to stderr.
Requests to /api/ need the header "Authorization: Apikey KEY". GET /healthz answers 200 while
the database answers (for load balancers), 503 otherwise. SIGTERM and SIGINT drain: no new
connections, requests under way are finished and answered, then the process exits.
)";

enum class Command { Serve, Seed, DeleteUser };

// What parse() gathers from the command line and the environment. An empty optional means "not
// given", which lets run() choose a fallback that depends on other settings, such as a key file
// named after the database.
struct Options {
    Command command = Command::Serve;
    std::string userToDelete;
    std::string host = "127.0.0.1";
    int port = 8080;
    std::optional<std::string> db, fixtures, media, publicUrl, theme, keyFile;
    std::vector<std::string> keys, metricsKeys;
    std::optional<std::string> trustedUserHeader;
    // Filled from the usable CPUs first; --threads, --db-threads and --db-write-threads then each
    // replace one count and leave the other two.
    ServerThreads threads = ServerThreads::forUsableCpus();
    ServerLimits limits;
    // Read from a default ServiceOptions so that the number is kept in one place of the code.
    std::size_t maxEventBytes = ServiceOptions{}.maxEventPropertiesBytes;
    // 0 turns pruning off altogether: EventPruner then starts no thread.
    int eventRetentionDays = 365;
    WorkoutRetention workouts;
    bool log = false, manifest = false;
};

// Ends the process with status 2, apart from 1 for a failure in run() and 3 for an unknown user.
// Being noreturn, it lets toInt() and the value lambda end without a return. std::exit does not
// unwind the caller's stack, so call it only while nothing needs closing, as in parse().
[[noreturn]] void usageError(const std::string& message)
{
    std::cerr << "zafi-backend: " << message << "\nTry zafi-backend --help\n";
    std::exit(2);
}

// The whole text as a number within min..max, both included; anything else ends in usageError(),
// so a caller needs no check of its own. Text that is no number or overflows an int makes
// std::stoi throw, which leads to the same message.
int toInt(const std::string& text, int min, int max, const std::string& option)
{
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        // std::stoi stops at the first character that does not fit: "80x" gives 80 with used = 2
        // while the size is 3, so it is refused.
        if (used == text.size() && v >= min && v <= max)
            return v;
    } catch (const std::exception&) {
        // not a number: said below
    }
    usageError(option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

// Appends the keys of a comma-separated list, so keys from options and from the environment add up
// instead of replacing each other. Empty pieces are skipped: "K1,,K2" adds two keys and an empty
// list none. source only serves the error message.
void addKeys(std::vector<std::string>& keys, const std::string& list, const std::string& source)
{
    std::stringstream in(list);
    std::string key;
    while (std::getline(in, key, ',')) {
        if (key.empty())
            continue;
        // The message names where the key came from and not the key, which keeps it out of stderr.
        if (!isValidApiKey(key))
            usageError(source + ": an API key must be visible ASCII without ',' or blanks");
        keys.push_back(key);
    }
}

// Reads the command word, then the options, then the environment. An option given twice keeps its
// last value, except the key options, which collect. Whatever is wrong ends the process through
// usageError(), so the Options returned have passed the checks made here; files and folders are
// not looked at yet.
Options parse(int argc, char** argv)
{
    Options o;
    int first = 1;
    // The command word counts only as the very first argument. Without one, first stays 1 and the
    // command stays Serve, so a line that starts with an option serves.
    if (argc > 1 && std::string(argv[1]) == "serve") {
        first = 2;
    } else if (argc > 1 && std::string(argv[1]) == "seed") {
        o.command = Command::Seed;
        first = 2;
    } else if (argc > 1 && std::string(argv[1]) == "delete-user") {
        o.command = Command::DeleteUser;
        // An argument starting with "--" is taken for a forgotten id: otherwise "delete-user --db
        // FILE" would name the user "--db". rfind with position 0 tests the prefix only.
        if (argc < 3 || std::string(argv[2]).empty() || std::string(argv[2]).rfind("--", 0) == 0)
            usageError("delete-user needs the user's id");
        o.userToDelete = argv[2];
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop's own ++i
        // goes on to the next option. Call it once at most for an option, since each call uses up
        // an argument.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else if (arg == "--host")
            o.host = value();
        else if (arg == "--port")
            o.port = toInt(value(), 0, 65535, arg);
        else if (arg == "--db")
            o.db = value();
        else if (arg == "--fixtures")
            o.fixtures = value();
        else if (arg == "--media")
            o.media = value();
        else if (arg == "--public-url")
            o.publicUrl = value();
        else if (arg == "--api-key") {
            // One key per option, checked whole and not split at commas as addKeys() does for
            // --metrics-key.
            const std::string key = value();
            if (!isValidApiKey(key))
                usageError("--api-key: an API key must be visible ASCII without ',' or blanks");
            o.keys.push_back(key);
        } else if (arg == "--metrics-key") {
            addKeys(o.metricsKeys, value(), arg);
        } else if (arg == "--trusted-user-header") {
            o.trustedUserHeader = value();
            if (o.trustedUserHeader->empty())
                usageError("--trusted-user-header needs a header name");
        } else if (arg == "--theme")
            o.theme = value();
        else if (arg == "--api-key-file")
            o.keyFile = value();
        else if (arg == "--threads")
            o.threads.loops = toInt(value(), 1, 256, arg);
        else if (arg == "--db-threads")
            o.threads.readers = toInt(value(), 1, 1024, arg);
        else if (arg == "--db-write-threads")
            o.threads.writers = toInt(value(), 1, 256, arg);
        else if (arg == "--max-connections")
            o.limits.maxConnections = toInt(value(), 1, 1'000'000, arg);
        else if (arg == "--max-connections-per-address")
            o.limits.maxConnectionsPerAddress = toInt(value(), 0, 1'000'000, arg);
        else if (arg == "--max-body-bytes-in-flight")
            o.limits.maxBodyBytesInFlight = std::size_t(toInt(value(), 0, INT32_MAX, arg));
        else if (arg == "--first-byte-timeout-ms")
            o.limits.firstByteDeadline = std::chrono::milliseconds(toInt(value(), 1, 3'600'000, arg));
        else if (arg == "--drain-timeout-ms")
            o.limits.drainTimeout = std::chrono::milliseconds(toInt(value(), 0, 3'600'000, arg));
        else if (arg == "--max-event-bytes")
            o.maxEventBytes = std::size_t(toInt(value(), 2, 1 << 30, arg));
        else if (arg == "--event-retention-days")
            o.eventRetentionDays = toInt(value(), 0, 100'000, arg);
        else if (arg == "--workouts-per-user")
            o.workouts.perUser = toInt(value(), 1, 1'000'000, arg);
        else if (arg == "--workouts-kept")
            o.workouts.total = toInt(value(), 1, INT32_MAX, arg);
        else if (arg == "--max-header-bytes")
            o.limits.maxHeaderBytes = std::size_t(toInt(value(), 256, 1 << 24, arg));
        else if (arg == "--max-headers")
            o.limits.maxHeaderCount = std::size_t(toInt(value(), 1, 100'000, arg));
        else if (arg == "--max-body-bytes")
            o.limits.maxBodyBytes = std::size_t(toInt(value(), 0, 1 << 30, arg));
        else if (arg == "--header-timeout-ms")
            o.limits.headerDeadline = std::chrono::milliseconds(toInt(value(), 1, 3'600'000, arg));
        else if (arg == "--body-timeout-ms")
            o.limits.bodyDeadline = std::chrono::milliseconds(toInt(value(), 1, 3'600'000, arg));
        else if (arg == "--idle-timeout-ms")
            o.limits.idleTimeout = std::chrono::milliseconds(toInt(value(), 1, 3'600'000, arg));
        else if (arg == "--log")
            o.log = true;
        else if (arg == "--media-manifest")
            o.manifest = true;
        else
            usageError("unknown option " + arg);
    }
    // The environment is read after the options. Its keys are added to those already given; a
    // variable that is set but empty adds nothing.
    if (const char* env = std::getenv("ZAFI_BACKEND_API_KEYS"))
        addKeys(o.keys, env, "ZAFI_BACKEND_API_KEYS");
    if (const char* env = std::getenv("ZAFI_BACKEND_METRICS_KEYS"))
        addKeys(o.metricsKeys, env, "ZAFI_BACKEND_METRICS_KEYS");
    // Here the option wins: the variable only fills in for a missing --db, and an empty one counts
    // as unset.
    if (const char* env = std::getenv("ZAFI_BACKEND_DB"); env && *env && !o.db)
        o.db = env;
    if (o.publicUrl) {
        while (!o.publicUrl->empty() && o.publicUrl->back() == '/')
            o.publicUrl->pop_back();
        if (o.publicUrl->rfind("http://", 0) != 0 && o.publicUrl->rfind("https://", 0) != 0)
            usageError("--public-url must start with http:// or https://");
    }
    return o;
}

// Only works out the path; run() creates the folder. A variable that is set but empty is passed
// over like a missing one, and with neither of the two the database lands below the working
// directory.
fs::path defaultDb()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = ".";
    return base / "zafi-backend" / "zafi-backend.db";
}

// SHA-256 of all items in the order given, as 64 lower-case hex digits. seed() compares it with
// the digest stored beside the content, so a change to what is hashed here makes the next seeding
// replace the content once even if no fixture changed.
std::string digestOf(const std::vector<ContentItem>& items)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    for (const ContentItem& item : items) {
        // The NUL after each field keeps neighbours from running together: without it kind "a" at
        // position 12 and kind "a1" at position 2 would both hash as "a12". It must be the
        // character '\0', since adding the string "\0" would append nothing.
        const std::string head = item.kind + '\0' + std::to_string(item.position) + '\0';
        EVP_DigestUpdate(ctx, head.data(), head.size());
        EVP_DigestUpdate(ctx, item.doc.data(), item.doc.size());
        // Ends the document in the same way; the explicit length 1 is what makes the NUL count.
        EVP_DigestUpdate(ctx, "\0", 1);
    }
    // 32 bytes is the size of a SHA-256 digest; EVP_DigestFinal_ex reports the length it wrote,
    // which bounds the loop below.
    unsigned char out[32];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, out, &length);
    EVP_MD_CTX_free(ctx);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static const char* digits = "0123456789abcdef";
        // High half of the byte first: 0xA7 gives 10, "a", then 7, "7".
        hex += digits[out[i] >> 4];
        hex += digits[out[i] & 15];
    }
    return hex;
}

// The fixture folder to seed from: the one given, else the repository's when it exists.
std::optional<fs::path> fixtureFolder(const Options& o)
{
    // A folder named by the user is returned unchecked, so a wrong path is not silently replaced
    // by the repository's folder.
    if (o.fixtures)
        return fs::path(*o.fixtures);
#ifdef ZAFI_BACKEND_FIXTURES_DIR
    // The path is fixed when the program is built, and the program may run where that folder does
    // not exist; then there is simply no fixture folder.
    if (fs::is_directory(ZAFI_BACKEND_FIXTURES_DIR))
        return fs::path(ZAFI_BACKEND_FIXTURES_DIR);
#endif
    return std::nullopt;
}

// Raises the soft descriptor limit towards the hard one, enough for the connection cap with a
// descriptor spare for each connection's media file; lowers the cap when the system allows fewer
// descriptors, so that an open connection always has the descriptor its answer needs.
int connectionCapFor(int wanted, const ServerThreads& threads)
{
    // The database (a SQLite connection holds three files), each event loop's own (epoll, eventfd,
    // timerfd), the listening socket, standard files.
    const rlim_t spare = rlim_t(64 + 3 * (threads.readers + threads.writers) + 3 * threads.loops);
    // When the limit cannot be read there is nothing to reckon with, so the wanted cap stands.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;
    // Two descriptors a connection, its socket and a media file. With 4096 connections, 8 readers,
    // 2 writers and 4 loops, spare is 64 + 30 + 12 = 106 and need is 8298.
    const rlim_t need = 2 * rlim_t(wanted) + spare;
    // The soft limit is only ever raised, and no further than the hard one, beyond which an
    // unprivileged process may not go. It is read back after setting, so the check below works
    // with the limit in force even if setting it failed.
    if (limit.rlim_cur < need) {
        limit.rlim_cur = std::min(need, limit.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur < need) {
        // The inverse of need: a limit of 1024 with a spare of 106 leaves (1024 - 106) / 2 = 459
        // connections. The comparison comes first because rlim_t is unsigned and the subtraction
        // would wrap around to a huge number when the limit is below spare. The result is never
        // under 1.
        const int cap = limit.rlim_cur > spare + 2 ? int((limit.rlim_cur - spare) / 2) : 1;
        std::cerr << "zafi-backend: the descriptor limit allows " << cap << " connections, not " << wanted << "\n";
        return cap;
    }
    return wanted;
}

// Loads the --theme file and lets checkTheme() look at it before returning it. run() calls this
// before it listens, so an unreadable file or one that is not a JSON object stops the start with a
// message instead of showing up in an answer.
json::object readTheme(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read theme file " + file);
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    // With an error code, bad JSON is reported in ec instead of thrown, so the message below can
    // name the file. An empty file is an error as well.
    json::value v = json::parse(text.str(), ec);
    if (ec || !v.is_object())
        throw std::runtime_error(file + ": a theme file holds one JSON object");
    checkTheme(v.get_object());
    return v.get_object();
}

// Seeds the store from the fixture folder when its content differs; refuses inconsistent fixtures
// before they replace anything.
void seed(Store& store, const fs::path& fixtures)
{
    const std::vector<ContentItem> items = readFixtureFolder(fixtures);
    (void)buildContent(items);
    const std::string digest = digestOf(items);
    // The digest is handed over together with the items, so a restart with unchanged fixtures
    // finds it equal and writes nothing.
    if (store.contentDigest() != digest) {
        store.replaceContent(digest, items);
        std::cerr << "zafi-backend: content seeded from " << fixtures.string() << "\n";
    } else {
        std::cerr << "zafi-backend: the content from " << fixtures.string() << " is stored already\n";
    }
}

// Prunes old events now and every hour until stopped.
class EventPruner {
public:
    // The Store is borrowed and must outlive this object; in run() it is declared earlier and so
    // destroyed later. With days at 0 neither the first pass nor the thread happens.
    EventPruner(Store& store, int days) : _store(store), _days(days)
    {
        if (_days > 0) {
            prune(); // before the first request
            _thread = std::thread([this] { loop(); });
        }
    }
    ~EventPruner()
    {
        {
            // The flag changes under the mutex so that loop() cannot test it, find it false and
            // then miss the notification before it sleeps. Without the notification the join could
            // take up to an hour.
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        // No thread was started when days is 0, and joining one that is not joinable throws.
        // Otherwise this waits for a pass under way, so _store is not used after destruction.
        if (_thread.joinable())
            _thread.join();
    }
    EventPruner(const EventPruner&) = delete;
    EventPruner& operator=(const EventPruner&) = delete;

private:
    // Called from the constructor and from the thread, always without _mutex held. Nothing derived
    // from std::exception leaves it: from the constructor it would stop the start, from the thread
    // it would end the process. A failed pass is tried again an hour later.
    void prune()
    {
        try {
            // Days become seconds back from now: 365 gives -31,536,000. The cast comes before the
            // product because an int would overflow from 24,856 days on, and the option allows
            // 100,000.
            const std::int64_t gone = _store.pruneEvents(Store::now(-std::int64_t(_days) * 86400));
            if (gone > 0)
                std::cerr << "zafi-backend: removed " << gone << " events older than " << _days << " days\n";
        } catch (const std::exception& e) {
            std::cerr << "zafi-backend: pruning events failed: " << e.what() << "\n";
        }
    }

    void loop()
    {
        std::unique_lock lock(_mutex);
        // wait_for returns the predicate's value: false after a full hour, which means another
        // pass, and true as soon as _stopping is set, which ends the loop. The predicate also
        // absorbs spurious wake-ups.
        while (!_wake.wait_for(lock, std::chrono::hours(1), [this] { return _stopping; })) {
            // The lock is released during the database work so that the destructor can set
            // _stopping meanwhile. It is taken again before the next wait, which tests the
            // predicate first and so ends at once when a stop came during the pass.
            lock.unlock();
            prune();
            lock.lock();
        }
    }

    Store& _store;
    int _days;
    std::mutex _mutex;
    std::condition_variable _wake;
    // Guarded by _mutex.
    bool _stopping = false;
    std::thread _thread;
};

// Carries out the chosen command and returns the exit status; failures leave as exceptions that
// main() turns into 1. The order of the locals matters when serving: store, service, pruner and
// server are destroyed in reverse, so whatever holds a reference goes before what it refers to.
int run(const Options& o)
{
    const std::optional<fs::path> fixtures = fixtureFolder(o);
    // Handled before the database is opened, so a manifest needs the fixtures alone and creates no
    // database file.
    if (o.manifest) {
        if (!fixtures)
            throw std::runtime_error("no fixture folder; pass --fixtures DIR");
        const Content content = buildContent(readFixtureFolder(*fixtures));
        for (const auto& entry : content.mediaManifest()) {
            std::string text = entry.text;
            // An entry is one line with a tab between path and text, so tabs and line breaks
            // inside the text would break the format; each becomes a blank.
            for (char& c : text)
                if (c == '\t' || c == '\n' || c == '\r')
                    c = ' ';
            std::cout << entry.path << '\t' << text << '\n';
        }
        return 0;
    }

    const std::string location = o.db ? *o.db : defaultDb().string();
    const bool postgres = isPostgresLocation(location);
    if (!postgres) {
        const fs::path db(location);
        // Only a folder created here gets its permissions set to owner only; one that exists keeps
        // its own. A bare file name has no parent path and needs no folder.
        if (db.has_parent_path() && !fs::exists(db.parent_path())) {
            fs::create_directories(db.parent_path());
            fs::permissions(db.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
        }
    }
    const std::unique_ptr<Store> store = openStore(location);

    if (o.command == Command::Seed) {
        if (!fixtures)
            throw std::runtime_error("no fixture folder; pass --fixtures DIR");
        seed(*store, *fixtures);
        return 0;
    }
    if (o.command == Command::DeleteUser) {
        // An unknown user gives status 3, so a script can tell it from a failure, which gives 1.
        const DeletedUser d = store->deleteUser(o.userToDelete);
        if (!d.found) {
            std::cerr << "zafi-backend: no user \"" << o.userToDelete << "\" is stored\n";
            return 3;
        }
        std::cout << "deleted user \"" << o.userToDelete << "\": " << d.values << " answers, " << d.events << " events, "
                  << d.workouts << " workouts\n";
        return 0;
    }

    // A single SQLite instance seeds itself (the demo); PostgreSQL instances, possibly of several
    // versions at once, only serve what "seed" stored.
    if (fixtures && !postgres)
        seed(*store, *fixtures);
    // What is served is read back from the database even right after seeding, so both kinds of
    // database take the same path, and a start without fixtures works as long as something was
    // seeded before.
    const std::vector<ContentItem> stored = store->loadContent();
    if (stored.empty())
        throw std::runtime_error(postgres ? "the database holds no content; run zafi-backend seed --db URI --fixtures DIR"
                                          : "the database holds no content; pass --fixtures DIR to seed it");
    auto content = std::make_shared<Content>(buildContent(stored));
    // A theme file replaces whatever theme the stored content brought, and does so before the
    // service gets the content.
    if (o.theme)
        content->theme = readTheme(*o.theme);

    std::vector<std::string> keys = o.keys;
    std::optional<fs::path> generatedKeyFile;
    // The key file is neither read nor created when at least one key came from an option or the
    // environment.
    if (keys.empty()) {
        if (!o.keyFile && postgres)
            throw std::runtime_error("with PostgreSQL give --api-key, ZAFI_BACKEND_API_KEYS or --api-key-file FILE");
        // The suffix is appended to the full name: "demo.db" gives "demo.db.apikey". A PostgreSQL
        // location is a URI and not a path to put a file beside, hence the demand above for an
        // explicit file.
        generatedKeyFile = o.keyFile ? fs::path(*o.keyFile) : fs::path(location + ".apikey");
        keys.push_back(loadOrCreateKeyFile(*generatedKeyFile));
    }

    ServiceOptions serviceOptions;
    serviceOptions.publicUrl = o.publicUrl;
    serviceOptions.log = o.log;
    serviceOptions.maxEventPropertiesBytes = o.maxEventBytes;
    serviceOptions.metricsKeys = o.metricsKeys;
    serviceOptions.trustedUserHeader = o.trustedUserHeader;
    serviceOptions.workouts = o.workouts;
    std::string mediaDir = o.media.value_or("");
#ifdef ZAFI_BACKEND_MEDIA_DIR
    if (!o.media)
        mediaDir = ZAFI_BACKEND_MEDIA_DIR;
#endif
    serviceOptions.mediaDir = mediaDir;
    Service service(content, *store, ApiKeys(keys), serviceOptions);
    // The first pass runs inside this constructor, so old events are dealt with before the server
    // listens.
    const EventPruner pruner(*store, o.eventRetentionDays);

    ServerLimits limits = o.limits;
    // Must come before the server is built from limits, and needs the final thread counts, since
    // each thread takes descriptors from the same allowance.
    limits.maxConnections = connectionCapFor(limits.maxConnections, o.threads);
    HttpHandlers handlers;
    // The handlers keep a reference to service, which is declared before the server and therefore
    // outlives it.
    handlers.screen = [&service](Request& request) { return service.screen(request); };
    handlers.answer = [&service](Request& request) { return service.answer(request); };
    handlers.refusal = [](int status, const std::string& message) { return Service::failure(status, message); };
    HttpServer server(std::move(handlers), limits, o.threads);
    Store& kept = *store;
    // The gauges are callbacks holding references to the server and the store, so they must not be
    // read once either is gone.
    service.metrics().addGauge(
        {"zafi_backend_open_connections", "Connections open now.", [&server] { return double(server.openConnections()); }});
    service.metrics().addGauge({"zafi_backend_body_bytes_in_flight", "Room taken by request bodies being read.",
                                [&server] { return double(server.bodyBytesInFlight()); }});
    service.metrics().addGauge({"zafi_backend_db_read_connections", "Read connections of the database pool.",
                                [&kept] { return double(kept.pool().readers); }});
    service.metrics().addGauge({"zafi_backend_db_idle_read_connections", "Read connections of the pool not in use.",
                                [&kept] { return double(kept.pool().idle); }});
    // Listening comes before the URL is printed, because with port 0 the real port is known only
    // now.
    const int port = server.listen(o.host, o.port);
    // A colon in the host marks an IPv6 address, which a URL needs in brackets so that the port
    // can be told apart: "::1" becomes "[::1]".
    const std::string hostPart = o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host;
    const std::string url = "http://" + hostPart + ":" + std::to_string(port);
    service.setListenUrl(url);

    // std::endl flushes, so a program reading this through a pipe gets the URL at once. A client
    // may connect straight away: the socket is listening already, and the connection waits until
    // run() takes it.
    std::cout << url << std::endl;
    if (generatedKeyFile)
        std::cout << "api-key-file: " << generatedKeyFile->string() << std::endl;
    std::cerr << "zafi-backend: serving " << content->assessments.size() << " assessments, " << content->exercises.size()
              << " exercises, " << content->reliefFlows.size() << " relief flows; database "
              << (postgres ? "PostgreSQL" : location) << "; media " << (mediaDir.empty() ? "(none)" : mediaDir) << "; "
              << o.threads.loops << " event loops, " << o.threads.readers << " + " << o.threads.writers << " request threads\n";

    // SIGINT and SIGTERM drain the server: a thread waits for them; no work in a handler.
    sigset_t stopSignals;
    // The same two signals that main() blocks; sigwait relies on their being blocked in all
    // threads, or the default action would end the process before the waiter saw them.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Tells the waiter that the signal it receives was sent from below to wake it, not from
    // outside to stop the server.
    std::atomic<bool> ended{false};
    std::thread waiter([&server, &ended, stopSignals] {
        int signal = 0;
        // Takes a single signal. Any that follow stay blocked and pending, so a second SIGTERM
        // does not shorten a drain; the drain timeout bounds it.
        sigwait(&stopSignals, &signal);
        if (!ended && (signal == SIGINT || signal == SIGTERM)) {
            std::cerr << "zafi-backend: draining\n";
            server.drain();
        }
    });
    server.run();
    // Must be set before the signal is sent, or the waiter would take the wake-up for a real
    // request, log "draining" and drain a server that has ended.
    ended = true;
    if (waiter.joinable()) {
        // If the server ended by itself the waiter still sits in sigwait and would never be joined
        // without this. If a real signal already ended it, the call has no effect; the handle
        // stays valid until the join.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    }
    std::cerr << "zafi-backend: stopped\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Block the stop signals in every thread; the waiter in run() receives them with sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to precede run(),
    // which starts them all.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the whole process;
    // ignored, it shows as an error of that one write.
    std::signal(SIGPIPE, SIG_IGN);
    ::umask(077); // the database and its key file hold users' data: owner only

    // Outside the try block because parse() reports its own errors and exits with status 2.
    const Options options = parse(argc, argv);
    try {
        // By the time an exception from here is caught, the locals of run() have been destroyed,
        // so the store is closed before the message is printed.
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "zafi-backend: " << e.what() << "\n";
        return 1;
    }
}
