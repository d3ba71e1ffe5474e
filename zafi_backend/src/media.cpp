/*
 * Opens files below one media folder and works out which bytes of them a request gets. The
 * constructor resolves the folder once into _root, and open measures each path against it, so an
 * empty _root refuses everything. A successful open yields the descriptor, size, content type,
 * entity tag and date. The size is what chooseRange needs, while ifRangeHolds compares the tag and
 * date as text. Refusals come back as values and not as exceptions.
 */
#include "zafi_backend/src/media.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace zafi::backend {
namespace {

// Strips only space and tab, and returns a view into the caller's bytes, which must outlive it.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Digits only, no sign, fits in 64 bits.
std::optional<std::uint64_t> number(std::string_view s)
{
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A value above 64 bits, such as 18446744073709551616, is reported as out of range here and
    // gives nothing instead of wrapping.
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Every part below the folder must be a plain name: not empty-named by "..", not hidden.
bool plainParts(std::string_view relative)
{
    // Empty parts pass, so "a//b" is accepted, and so is an empty string; open tests for that
    // itself.
    while (!relative.empty()) {
        const std::size_t slash = std::min(relative.find('/'), relative.size());
        const std::string_view part = relative.substr(0, slash);
        if (!part.empty() && part.front() == '.')
            return false;
        // The last part has no slash after it, so the step is capped at what is left: "b" removes
        // 1 character, not 2.
        relative.remove_prefix(std::min(slash + 1, relative.size()));
    }
    return true;
}

std::string contentTypeOf(std::string_view name)
{
    // Without a dot the extension stays empty and matches no entry. A dot in a folder name does no
    // harm: "a.b/c" gives "b/c", which is also unknown.
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::pair<const char*, const char*> kTypes[] = {
        {"mp4", "video/mp4"},   {"mp3", "audio/mpeg"},    {"m4a", "audio/mp4"},         {"wav", "audio/wave"},
        {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},   {"png", "image/png"},         {"gif", "image/gif"},
        {"webp", "image/webp"}, {"svg", "image/svg+xml"}, {"json", "application/json"}, {"txt", "text/plain"},
    };
    for (const auto& [e, type] : kTypes)
        if (ext == e)
            return type;
    return "application/octet-stream";
}

} // namespace

RangeChoice chooseRange(std::string_view header, std::uint64_t size)
{
    RangeChoice whole;
    header = trimmed(header);
    constexpr std::string_view kUnit = "bytes=";
    if (header.size() < kUnit.size() ||
        !std::equal(kUnit.begin(), kUnit.end(), header.begin(), [](char a, char b) { return a == std::tolower(b); }))
        return whole;
    const std::string_view spec = trimmed(header.substr(kUnit.size()));
    if (spec.find(',') != std::string_view::npos)
        return whole;
    const std::size_t dash = spec.find('-');
    if (dash == std::string_view::npos)
        return whole;
    const std::string_view from = trimmed(spec.substr(0, dash)), to = trimmed(spec.substr(dash + 1));
    RangeChoice part{RangeChoice::Kind::Part};
    // With size 1000, "-300" gives first 700 and length 300, and "-5000" is cut to the full 1000
    // bytes. A lone "-" has no number and selects the whole file.
    if (from.empty()) { // the last N bytes
        const auto n = number(to);
        if (!n)
            return whole;
        if (*n == 0 || size == 0)
            return {RangeChoice::Kind::Unsatisfiable};
        part.length = std::min(*n, size);
        part.first = size - part.length;
        return part;
    }
    const auto first = number(from);
    // An open end becomes the largest value, which the clipping below turns into the last byte.
    const auto last = to.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : number(to);
    if (!first || !last || *last < *first)
        return whole;
    // This also catches size 0, so size - 1 below cannot wrap. It comes after the syntax check:
    // "5-2" means the whole file even when 5 lies past the end.
    if (*first >= size)
        return {RangeChoice::Kind::Unsatisfiable};
    part.first = *first;
    // Both ends are inclusive, hence the + 1: "900-5000" of 1000 bytes gives 999 - 900 + 1 = 100.
    part.length = std::min(*last, size - 1) - *first + 1;
    return part;
}

MediaFolder::MediaFolder(const std::string& dir)
{
    if (dir.empty())
        return;
    // Given a null buffer, realpath allocates the result, so it must be freed.
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        struct stat st { };
        if (::stat(real, &st) == 0 && S_ISDIR(st.st_mode))
            _root = real;
        std::free(real);
    }
    if (_root == "/")
        _root.clear(); // never the whole file system
}

bool ifRangeHolds(std::string_view ifRange, const std::string& etag, const std::string& lastModified)
{
    ifRange = trimmed(ifRange);
    if (ifRange.empty())
        return true;
    if (ifRange.front() == '"')
        return ifRange == etag;
    // A weak tag starts with W and lands here, where it cannot equal a date. Dates are compared as
    // exact text, not parsed.
    return ifRange == lastModified;
}

MediaFolder::Opened MediaFolder::open(std::string_view relative) const
{
    // Reads errno, so it must be called right after the failed call, before anything else can
    // change it.
    const auto outOfDescriptors = [] { return errno == EMFILE || errno == ENFILE; };
    // A zero byte would cut the path short at c_str, so the name opened would differ from the one
    // tested.
    if (_root.empty() || relative.empty() || relative.find('\0') != std::string_view::npos || !plainParts(relative))
        return {};
    const std::string asked = _root + "/" + std::string(relative);
    char* real = ::realpath(asked.c_str(), nullptr);
    if (!real)
        return {std::nullopt, outOfDescriptors() ? Failure::OutOfDescriptors : Failure::NotFound};
    // The slash after the prefix matters: with root "/m", the path "/m2/a" shares the prefix but
    // has '2' where '/' must be. The length test comes first and keeps that index in range.
    const std::string canonical = real;
    std::free(real);
    // Inside the folder, and after symlinks are followed still no hidden part.
    if (canonical.size() <= _root.size() + 1 || canonical.compare(0, _root.size(), _root) != 0 ||
        canonical[_root.size()] != '/' || !plainParts(std::string_view(canonical).substr(_root.size() + 1)))
        return {};
    // O_NONBLOCK keeps a FIFO from blocking the open until a writer appears; the regular file test
    // below then rejects it.
    const int fd = ::open(canonical.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {std::nullopt, outOfDescriptors() ? Failure::OutOfDescriptors : Failure::NotFound};
    // From here the descriptor closes itself on every return, and after success when the last copy
    // of the pointer goes.
    auto owned = std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    // Asks the descriptor and not the path, so type, size and time belong to the file actually
    // opened.
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // The quotes are part of the tag. Size 1000 modified at 2.5 seconds after the epoch gives
    // "3e8-9502f900", both numbers in hexadecimal.
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1'000'000'000ULL +
                      static_cast<unsigned long long>(st.st_mtim.tv_nsec));
    std::tm tm{};
    gmtime_r(&st.st_mtim.tv_sec, &tm);
    char date[40];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return {File{FilePart{std::move(owned), 0, std::uint64_t(st.st_size)}, contentTypeOf(canonical), tag, date}};
}

} // namespace zafi::backend
