/*
 * Takes SHA-1 and MD5 over the same bytes in one pass. A context exists only for a wanted digest,
 * so a null pointer means "not wanted" at every step: the constructor starts the contexts, Feed
 * passes each block to those that exist, and Finish stores the results and drops them.
 */
#include "zip/rom_digester.h"

#include <openssl/evp.h>

#include "text/romsift_error.h"

namespace {

struct ContextDelete {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDelete>;

Context StartDigest(const EVP_MD* kind)
{
    Context context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), kind, nullptr) != 1)
        throw RomsiftError("The crypto library cannot take a digest");
    return context;
}

// EVP_DigestFinal_ex writes before the length is compared, so Digest must have room for the
// context's algorithm: 20 bytes for SHA-1, 16 for MD5.
template <typename Digest>
Digest FinishDigest(EVP_MD_CTX* context)
{
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1 || length != digest.size())
        throw RomsiftError("The crypto library cannot take a digest");
    return digest;
}

}  // namespace

struct RomDigester::Contexts {
    Context sha1;
    Context md5;
};

RomDigester::RomDigester(WantedDigests wanted) : m_contexts(std::make_unique<Contexts>())
{
    if (wanted.sha1) m_contexts->sha1 = StartDigest(EVP_sha1());
    if (wanted.md5) m_contexts->md5 = StartDigest(EVP_md5());
}

// Defaulted here because unique_ptr needs the complete Contexts to delete it.
RomDigester::~RomDigester() = default;

void RomDigester::Feed(const void* data, size_t count)
{
    if (m_contexts->sha1) EVP_DigestUpdate(m_contexts->sha1.get(), data, count);
    if (m_contexts->md5) EVP_DigestUpdate(m_contexts->md5.get(), data, count);
}

void RomDigester::Finish(RomHashes& hashes)
{
    // A digest that was not wanted keeps whatever value the hashes already held.
    if (m_contexts->sha1) hashes.sha1 = FinishDigest<Sha1Digest>(m_contexts->sha1.get());
    if (m_contexts->md5) hashes.md5 = FinishDigest<Md5Digest>(m_contexts->md5.get());
    m_contexts->sha1.reset();
    m_contexts->md5.reset();
}

void DigestBytes(WantedDigests wanted, const void* data, size_t count, RomHashes& hashes)
{
    RomDigester digester(wanted);
    digester.Feed(data, count);
    digester.Finish(hashes);
}
