#pragma once
// The one failure raised by every record reader: where in the document reading stopped and why.

#include <QString>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace zafi {

// One step from the document root to the value being read, kept on the reader's stack: a member
// key of an object or an index into an array. Keys point at string literals of the record tables
// (or of the caller), so a path costs no allocation unless reading fails.
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* key = nullptr; // null for an array index
    std::size_t index = 0;

    constexpr JsonPath(const JsonPath* parentStep, const char* memberKey) : parent(parentStep), key(memberKey) { }
    constexpr JsonPath(const JsonPath* parentStep, std::size_t arrayIndex) : parent(parentStep), index(arrayIndex) { }

    // "workout_template_body.workout_blocks[0].exercises[2].duration"; "" for the root itself.
    [[nodiscard]] static QString text(const JsonPath* at);
};

class JsonReadError : public std::runtime_error {
public:
    JsonReadError(QString path, QString expected, QString found);

    // Where reading stopped ("" when the document itself has the wrong shape).
    [[nodiscard]] const QString& path() const noexcept { return _path; }
    // What the record wanted there, for example "an integer" or "one of \"Assessment\", ...".
    [[nodiscard]] const QString& expected() const noexcept { return _expected; }
    // What the document held there, for example "a text", "null" or "no value" for a missing key.
    [[nodiscard]] const QString& found() const noexcept { return _found; }

private:
    QString _path;
    QString _expected;
    QString _found;
};

} // namespace zafi
