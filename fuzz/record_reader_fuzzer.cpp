// Feeds arbitrary bytes to one record reader (ZAFI_FUZZ_RECORD from ZAFI_FUZZ_HEADER). Input that
// is not JSON is skipped; a JSON array is read as a list of records, anything else as one record.
// The only failure a reader may raise is zafi::JsonReadError. Every record it returns must survive
// its own writer: reading the written JSON gives an equal record with the same hash and the same
// debug text. Anything else (another exception, a sanitizer report, a broken round trip) aborts.

#include ZAFI_FUZZ_HEADER
#include "zafi_api/src/json/json_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using Record = ZAFI_FUZZ_RECORD;

void checkRoundTrip(const Record& record)
{
    const zafi::json::value written(record.toJson());
    const Record again = Record::fromJson(written);
    if (!(again == record) || qHash(again, 1) != qHash(record, 1) || again.toString() != record.toString()) {
        std::fprintf(stderr, "round trip changed the record:\n  read:  %s\n  again: %s\n", qPrintable(record.toString()),
                     qPrintable(again.toString()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    boost::system::error_code error;
    const zafi::json::value value = zafi::json::parse(zafi::json::string_view(reinterpret_cast<const char*>(data), size), error);
    if (error)
        return 0;

    QList<Record> records;
    try {
        if (value.is_array())
            records = zafi::readJsonList<Record>(value);
        else
            records.append(Record::fromJson(value));
    } catch (const zafi::JsonReadError& e) {
        (void)e.path();
        return 0;
    }
    for (const Record& record : records)
        checkRoundTrip(record);
    return 0;
}
