// zafi-backend: the reference backend of the ZAFI SDK Module. See --help.
#include "zafi_backend/src/auth.h"
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/fields.h"
#include "zafi_backend/src/service.h"
#include "zafi_backend/src/store.h"

#include <boost/json.hpp>
#include <httplib.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/stat.h>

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

const char* const kUsage = R"(Usage: zafi-backend [options]

The reference backend of the ZAFI SDK Module: every request the module sends, seeded demo
content, users' answers and events in SQLite, and the demo media with byte ranges.

Options:
  --host ADDR        address to listen on (default 127.0.0.1)
  --port N           port to listen on; 0 picks a free one (default 8080)
  --db PATH          SQLite database (default $XDG_DATA_HOME/zafi-backend/zafi-backend.db,
                     i.e. ~/.local/share/zafi-backend/zafi-backend.db)
  --fixtures DIR     folder of the content fixtures (*.json) to seed the database from
                     (default: the repository's zafi_backend/fixtures); without it the
                     content already in the database is served
  --media DIR        folder served under /media/ (default: the repository's build/media,
                     made by scripts/make-media)
  --public-url URL   base of media URLs in answers (default: http:// + the request's Host)
  --api-key KEY      accept this API key; repeatable. Also ZAFI_BACKEND_API_KEYS=K1,K2.
                     With no key given, a random key is made on first start, kept in
                     <db>.apikey (mode 0600) and printed on the second line of stdout.
  --theme FILE       serve this theme object ("colors", "text_styles") at /api/v1/theme;
                     without it the theme answers 404 unless the fixtures enable theirs
  --threads N        request threads (default 32); each open keep-alive connection
                     holds one while it is in use
  --log              log each request (method, path, status) to stderr
  --media-manifest   print "path<TAB>text" for every media file the content names, then exit
  --help             show this text

stdout: line 1 is the URL the server listens on (e.g. http://127.0.0.1:40123),
        line 2 "api-key: KEY" when the key was generated. Everything else goes to stderr.
Requests to /api/ need the header "Authorization: Apikey KEY".
)";

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::optional<std::string> db, fixtures, media, publicUrl, theme;
    std::vector<std::string> keys;
    int threads = 32;
    bool log = false, manifest = false;
};

[[noreturn]] void usageError(const std::string& message)
{
    std::cerr << "zafi-backend: " << message << "\nTry zafi-backend --help\n";
    std::exit(2);
}

int toInt(const std::string& text, int min, int max, const std::string& option)
{
    try {
        std::size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size() && v >= min && v <= max)
            return v;
    } catch (const std::exception&) { }
    usageError(option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

void addKeys(std::vector<std::string>& keys, const std::string& list, const std::string& source)
{
    std::stringstream in(list);
    std::string key;
    while (std::getline(in, key, ',')) {
        if (key.empty())
            continue;
        if (!isValidApiKey(key))
            usageError(source + ": an API key must be visible ASCII without ',' or blanks");
        keys.push_back(key);
    }
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            const std::string key = value();
            if (!isValidApiKey(key))
                usageError("--api-key: an API key must be visible ASCII without ',' or blanks");
            o.keys.push_back(key);
        } else if (arg == "--theme")
            o.theme = value();
        else if (arg == "--threads")
            o.threads = toInt(value(), 1, 256, arg);
        else if (arg == "--log")
            o.log = true;
        else if (arg == "--media-manifest")
            o.manifest = true;
        else
            usageError("unknown option " + arg);
    }
    if (const char* env = std::getenv("ZAFI_BACKEND_API_KEYS"))
        addKeys(o.keys, env, "ZAFI_BACKEND_API_KEYS");
    if (o.publicUrl) {
        while (!o.publicUrl->empty() && o.publicUrl->back() == '/')
            o.publicUrl->pop_back();
        if (o.publicUrl->rfind("http://", 0) != 0 && o.publicUrl->rfind("https://", 0) != 0)
            usageError("--public-url must start with http:// or https://");
    }
    return o;
}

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

std::string digestOf(const std::vector<ContentItem>& items)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    for (const ContentItem& item : items) {
        const std::string head = item.kind + '\0' + std::to_string(item.position) + '\0';
        EVP_DigestUpdate(ctx, head.data(), head.size());
        EVP_DigestUpdate(ctx, item.doc.data(), item.doc.size());
        EVP_DigestUpdate(ctx, "\0", 1);
    }
    unsigned char out[32];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, out, &length);
    EVP_MD_CTX_free(ctx);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static const char* digits = "0123456789abcdef";
        hex += digits[out[i] >> 4];
        hex += digits[out[i] & 15];
    }
    return hex;
}

// The fixture folder to seed from: the one given, else the repository's when it exists.
std::optional<fs::path> fixtureFolder(const Options& o)
{
    if (o.fixtures)
        return fs::path(*o.fixtures);
#ifdef ZAFI_BACKEND_FIXTURES_DIR
    if (fs::is_directory(ZAFI_BACKEND_FIXTURES_DIR))
        return fs::path(ZAFI_BACKEND_FIXTURES_DIR);
#endif
    return std::nullopt;
}

// Debian's httplib listens with a backlog of 5, so a burst of new connections loses SYNs and
// waits a second for the retry. Listening again on the bound socket raises the backlog.
class BackendServer : public httplib::Server {
public:
    void widenBacklog(int backlog) { ::listen(svr_sock_, backlog); }
};

json::object readTheme(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read theme file " + file);
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    json::value v = json::parse(text.str(), ec);
    if (ec || !v.is_object())
        throw std::runtime_error(file + ": a theme file holds one JSON object");
    checkTheme(v.get_object());
    return v.get_object();
}

int run(const Options& o)
{
    const std::optional<fs::path> fixtures = fixtureFolder(o);
    if (o.manifest) {
        if (!fixtures)
            throw std::runtime_error("no fixture folder; pass --fixtures DIR");
        const Content content = buildContent(readFixtureFolder(*fixtures));
        for (const auto& entry : content.mediaManifest()) {
            std::string text = entry.text;
            for (char& c : text)
                if (c == '\t' || c == '\n' || c == '\r')
                    c = ' ';
            std::cout << entry.path << '\t' << text << '\n';
        }
        return 0;
    }

    const fs::path db = o.db ? fs::path(*o.db) : defaultDb();
    if (db.has_parent_path() && !fs::exists(db.parent_path())) {
        fs::create_directories(db.parent_path());
        fs::permissions(db.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
    }
    Store store(db.string());

    if (fixtures) {
        const std::vector<ContentItem> items = readFixtureFolder(*fixtures);
        (void)buildContent(items); // refuse inconsistent fixtures before they replace anything
        const std::string digest = digestOf(items);
        if (store.contentDigest() != digest) {
            store.replaceContent(digest, items);
            std::cerr << "zafi-backend: content seeded from " << fixtures->string() << "\n";
        }
    }
    const std::vector<ContentItem> stored = store.loadContent();
    if (stored.empty())
        throw std::runtime_error("the database holds no content; pass --fixtures DIR to seed it");
    auto content = std::make_shared<Content>(buildContent(stored));
    if (o.theme)
        content->theme = readTheme(*o.theme);

    std::vector<std::string> keys = o.keys;
    std::optional<std::string> generatedKey;
    if (keys.empty()) {
        generatedKey = loadOrCreateKeyFile(fs::path(db.string() + ".apikey"));
        keys.push_back(*generatedKey);
    }

    ServiceOptions serviceOptions;
    serviceOptions.publicUrl = o.publicUrl;
    serviceOptions.log = o.log;
    std::string mediaDir = o.media.value_or("");
#ifdef ZAFI_BACKEND_MEDIA_DIR
    if (!o.media)
        mediaDir = ZAFI_BACKEND_MEDIA_DIR;
#endif
    serviceOptions.mediaDir = mediaDir;
    Service service(content, store, ApiKeys(keys), serviceOptions);

    BackendServer server;
    const int threads = o.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(std::size_t(threads)); };
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(1 << 20);
    service.install(server);

    int port = o.port;
    if (port == 0)
        port = server.bind_to_any_port(o.host);
    else if (!server.bind_to_port(o.host, port))
        port = -1;
    if (port <= 0)
        throw std::runtime_error("cannot listen on " + o.host + ":" + std::to_string(o.port));
    server.widenBacklog(SOMAXCONN);
    const std::string hostPart = o.host.find(':') != std::string::npos ? "[" + o.host + "]" : o.host;
    const std::string url = "http://" + hostPart + ":" + std::to_string(port);
    service.setListenUrl(url);

    std::cout << url << std::endl;
    if (generatedKey)
        std::cout << "api-key: " << *generatedKey << std::endl;
    std::cerr << "zafi-backend: serving " << content->assessments.size() << " assessments, " << content->exercises.size()
              << " exercises, " << content->reliefFlows.size() << " relief flows; database " << db.string() << "; media "
              << (mediaDir.empty() ? "(none)" : mediaDir) << "\n";

    // SIGINT and SIGTERM stop the server cleanly: a thread waits for them; no work in a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        if (signal == SIGINT || signal == SIGTERM)
            server.stop();
    });
    const bool ok = server.listen_after_bind();
    if (waiter.joinable()) {
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Block the stop signals in every thread; the waiter in run() receives them with sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    ::umask(077); // the database and its key file hold users' data: owner only

    const Options options = parse(argc, argv);
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "zafi-backend: " << e.what() << "\n";
        return 1;
    }
}
