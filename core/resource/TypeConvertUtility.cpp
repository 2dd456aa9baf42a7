/*
 * Turns bytes into the hexadecimal text of their MD5 digest through OpenSSL. Both overloads end in
 * the pointer version, which uses one shared context, so calls must not run at the same time.
 */
#include "core/resource/TypeConvertUtility.h"

#include "engine/base/Log.h"

#include <memory>
#include <openssl/evp.h>

namespace Utility {

namespace {
struct HasherDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
// One hasher, made on first use and shared.
EVP_MD_CTX* hasher() {
    static std::unique_ptr<EVP_MD_CTX, HasherDeleter> ctx(EVP_MD_CTX_new());
    return ctx.get();
}
} // namespace

std::string TypeConvertUtility::ByteToHash(const std::vector<uint8_t>& bytes) {
    return ByteToHash(bytes.data(), bytes.size());
}

std::string TypeConvertUtility::ByteToHash(const void* data, size_t size) {
    if (!data || size == 0) return {};
    EVP_MD_CTX* ctx = hasher();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Initialising again on every call clears what the previous digest left in the shared context.
    if (!ctx || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1 || EVP_DigestUpdate(ctx, data, size) != 1 ||
        EVP_DigestFinal_ex(ctx, digest, &length) != 1) {
        eng::logError("ByteToHash: MD5 failed");
        return {};
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: a byte 0x3a becomes '3', then 'a'.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

} // namespace Utility
