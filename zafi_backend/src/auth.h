#pragma once
// API keys: "Authorization: Apikey KEY". Keys are held only as SHA-256 digests and compared in
// constant time against every configured key, so neither timing nor an early exit tells a caller
// how much of a guess was right or which key matched.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zafi::backend {

class ApiKeys {
public:
    explicit ApiKeys(const std::vector<std::string>& keys);
    // Whether an Authorization header value carries a known key ("Apikey " in any case, then the key).
    [[nodiscard]] bool accepts(std::string_view authorization) const;
    [[nodiscard]] std::size_t size() const { return _digests.size(); }

private:
    std::vector<std::array<unsigned char, 32>> _digests;
};

// A key may hold visible ASCII except ',' (the separator of ZAFI_BACKEND_API_KEYS).
[[nodiscard]] bool isValidApiKey(std::string_view key);
// A new random key: 24 bytes from the system's CSPRNG, as 48 hex digits.
[[nodiscard]] std::string generateApiKey();
// Reads the key kept in file, or makes one and writes it there with mode 0600. A file readable by
// others is tightened to 0600 with a warning on stderr. Throws std::runtime_error.
[[nodiscard]] std::string loadOrCreateKeyFile(const std::filesystem::path& file);

} // namespace zafi::backend
