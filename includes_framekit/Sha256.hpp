// SHA-256 digests (FIPS 180-4): journals name the exact level file they were recorded on by its digest.
// None of the libraries we link offers one. Feed bytes with add, read the digest once with getHexDigest.
#ifndef INCLUDES_FRAMEKIT_SHA256_HPP
#define INCLUDES_FRAMEKIT_SHA256_HPP

#include <string>

class Sha256
{
public:
    Sha256();

    void add(const void* parData, std::size_t parSize);
    // 64 lower-case hexadecimal digits; ends the digest (add nothing after it).
    std::string getHexDigest();

    static std::string hexDigestOf(const std::string& parData);
    // The digest of a plain file of at most parMaxBytes bytes, read as FileManager::readPlainFile reads it (a pipe
    // or a device never blocks, nothing past the limit is read). False with outProblem when it cannot be read.
    static bool hexDigestOfFile(const char* parFileName, std::size_t parMaxBytes, std::string& parHexDigest,
                                std::string& outProblem);

private:
    void processBlock(const unsigned char* parBlock);

    unsigned int state[8];
    unsigned char block[64];
    std::size_t blockSize;          // bytes waiting in block
    unsigned long long totalBytes;  // bytes added so far
};

#endif
