#pragma once
// The demo media under /media/: files are served only when their canonical path lies inside the
// media folder, is a regular file, and no part of it below the folder starts with a dot.
#include "zafi_backend/src/http_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zafi::backend {

// What a Range header asks of a file of a given size. One range only: a list of several is
// answered with the whole file (RFC 9110 lets a server ignore Range), as is a malformed header.
struct RangeChoice {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t first = 0, length = 0; // for Part
};
[[nodiscard]] RangeChoice chooseRange(std::string_view rangeHeader, std::uint64_t size);

// Whether a request's If-Range (an entity tag or a date) still names this version of the file, so
// that its Range applies; a weak tag or any other date never does.
[[nodiscard]] bool ifRangeHolds(std::string_view ifRange, const std::string& etag, const std::string& lastModified);

class MediaFolder {
public:
    // An empty or missing folder serves nothing.
    explicit MediaFolder(const std::string& dir);
    [[nodiscard]] bool exists() const { return !_root.empty(); }

    struct File {
        FilePart whole; // the open file, offset 0, its size
        std::string contentType;
        std::string etag; // strong: changes with the file's size or modification time
        std::string lastModified; // HTTP date
    };
    enum class Failure { NotFound, OutOfDescriptors };
    struct Opened {
        std::optional<File> file;
        Failure failure = Failure::NotFound; // without a file: why
    };
    // The file at relative (percent-decoded, below the folder).
    [[nodiscard]] Opened open(std::string_view relative) const;

private:
    std::string _root; // canonical, without a trailing slash
};

} // namespace zafi::backend
