// libcrypto is loaded the first time a SHA-1 or MD5 digest is taken, not when the program starts
// (platform/on_demand_library.h): a scan that takes no digest never loads it. Each libcrypto
// function the program calls is defined here.
#include <openssl/evp.h>

#include "platform/on_demand_library.h"

namespace {

OnDemandLibrary libcrypto(ROMSIFT_LIBCRYPTO_SONAME, "SHA-1 and MD5 digests cannot be taken");

}  // namespace

extern "C" {
ROMSIFT_ON_DEMAND(libcrypto, EVP_MD_CTX*, EVP_MD_CTX_new, (), ())
ROMSIFT_ON_DEMAND(libcrypto, void, EVP_MD_CTX_free, (EVP_MD_CTX * context), (context))
ROMSIFT_ON_DEMAND(libcrypto, const EVP_MD*, EVP_sha1, (), ())
ROMSIFT_ON_DEMAND(libcrypto, const EVP_MD*, EVP_md5, (), ())
ROMSIFT_ON_DEMAND(libcrypto, int, EVP_DigestInit_ex,
                  (EVP_MD_CTX * context, const EVP_MD* kind, ENGINE* engine),
                  (context, kind, engine))
ROMSIFT_ON_DEMAND(libcrypto, int, EVP_DigestUpdate,
                  (EVP_MD_CTX * context, const void* data, size_t count), (context, data, count))
ROMSIFT_ON_DEMAND(libcrypto, int, EVP_DigestFinal_ex,
                  (EVP_MD_CTX * context, unsigned char* digest, unsigned int* size),
                  (context, digest, size))
}
