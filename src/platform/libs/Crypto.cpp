// OpenSSL's libcrypto, loaded at the first provider sign-in (PKCE hashes and random state).
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/libs/OnFirstUse.h"

namespace {
wl::LibraryOnFirstUse& Crypto() {
    static wl::LibraryOnFirstUse library("libcrypto.so.3");
    return library;
}
}  // namespace

WL_FORWARD(Crypto, int, RAND_bytes, (unsigned char* buffer, int count), (buffer, count), 0)
WL_FORWARD(Crypto, const EVP_MD*, EVP_sha256, (void), (), nullptr)
WL_FORWARD(Crypto, int, EVP_Digest,
           (const void* data, size_t count, unsigned char* digest, unsigned int* size, const EVP_MD* type,
            ENGINE* engine),
           (data, count, digest, size, type, engine), 0)
