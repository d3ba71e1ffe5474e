/*
 * Checks Authorization headers against digests of the configured keys, and creates, validates and
 * stores keys. The ApiKeys constructor hashes every key once; accepts() cuts the key out of the
 * header and hashes it the same way, so only digests meet. loadOrCreateKeyFile returns either the
 * key found in the file or a new one from generateApiKey, and both satisfy isValidApiKey.
 */
#include "zafi_backend/src/auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace zafi::backend {
namespace {

std::array<unsigned char, 32> sha256(std::string_view text)
{
    std::array<unsigned char, 32> out{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), out.data(), &length, EVP_sha256(), nullptr) != 1 || length != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

} // namespace

ApiKeys::ApiKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        _digests.push_back(sha256(key));
}

bool ApiKeys::accepts(std::string_view authorization) const
{
    authorization = trim(authorization);
    constexpr std::string_view scheme = "apikey";
    // Also guards the index: a header of just "Apikey" has no character at scheme.size().
    // "Apikeyabc" fails for want of a blank, while "APIKEY  abc " passes on and yields the key
    // "abc".
    if (authorization.size() <= scheme.size() || (authorization[scheme.size()] != ' ' && authorization[scheme.size()] != '\t'))
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i])
            return false;
    const std::string_view key = trim(authorization.substr(scheme.size()));
    if (key.empty())
        return false;
    const auto digest = sha256(key);
    int matched = 0;
    for (const auto& known : _digests)
        matched |= CRYPTO_memcmp(known.data(), digest.data(), digest.size()) == 0 ? 1 : 0;
    return matched != 0;
}

// Blanks and control characters are refused, so trimming a header or a key file never changes a
// valid key.
bool isValidApiKey(std::string_view key)
{
    return !key.empty() && key.size() <= 512 &&
           std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127 && c != ','; });
}

std::string generateApiKey()
{
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for an API key");
    static const char* hex = "0123456789abcdef";
    std::string key;
    for (unsigned char b : bytes) {
        // High half first: the byte 0xa7 becomes "a7".
        key += hex[b >> 4];
        key += hex[b & 15];
    }
    return key;
}

std::string loadOrCreateKeyFile(const std::filesystem::path& file)
{
    struct stat st { };
    if (::stat(file.c_str(), &st) == 0) {
        // 077 covers all rights of group and others: 0640 leaves 040 and is tightened, 0600 leaves
        // 0.
        if ((st.st_mode & 077) != 0) {
            std::cerr << "zafi-backend: " << file << " was readable by others; its mode is now 0600\n";
            if (::chmod(file.c_str(), 0600) != 0)
                throw std::runtime_error("cannot chmod " + file.string() + ": " + std::strerror(errno));
        }
        std::ifstream in(file);
        std::string key;
        std::getline(in, key);
        key = std::string(trim(key));
        if (!isValidApiKey(key))
            throw std::runtime_error(file.string() + " holds no valid API key; delete it to make a new one");
        return key;
    }
    const std::string key = generateApiKey();
    // O_EXCL makes this fail if the file has appeared since the stat above, rather than overwrite
    // another process's key. The mode is set at creation, so the key never sits in a file open to
    // others.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create " + file.string() + ": " + std::strerror(errno));
    const std::string line = key + "\n";
    const bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot write " + file.string());
    return key;
}

} // namespace zafi::backend
