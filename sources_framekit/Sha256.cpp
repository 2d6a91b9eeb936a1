/*
 * Computes SHA-256 digests as 64 lowercase hexadecimal characters. Input goes through add, which
 * gathers it into 64-byte blocks and has processBlock fold each full one into state; getHexDigest
 * then pads the message, folds in the last block and prints state. An object serves one message:
 * the padding passes through the same add, so getHexDigest must come once, after the last piece.
 * The static helpers wrap this for a string or a whole file.
 */
#include "Sha256.hpp"

#include "FileManager.hpp"

#include <cstdio>
#include <cstring>

namespace
{
    const unsigned int roundConstants[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

    // parBits must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined. Bits
    // pushed out on the right return on the left: 1 rotated by 1 gives 0x80000000.
    unsigned int rotateRight(unsigned int parValue, int parBits)
    {
        return (parValue >> parBits) | (parValue << (32 - parBits));
    }
}

Sha256::Sha256() : blockSize(0), totalBytes(0)
{
    const unsigned int initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::memcpy(state, initial, sizeof(state));
}

// Pieces may have any size, and how the message is cut does not change the digest. Between calls
// blockSize stays within 0 to 63. With 60 bytes waiting, adding 10 takes 4, processes the block,
// then keeps the other 6.
void Sha256::add(const void* parData, std::size_t parSize)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(parData);
    totalBytes += parSize;
    while (parSize > 0)
    {
        const std::size_t taken = parSize < 64 - blockSize ? parSize : 64 - blockSize;
        std::memcpy(block + blockSize, bytes, taken);
        blockSize += taken;
        bytes += taken;
        parSize -= taken;
        if (blockSize == 64)
        {
            processBlock(block);
            blockSize = 0;
        }
    }
}

std::string Sha256::getHexDigest()
{
    // Padding: one 1 bit, zeros up to 56 bytes modulo 64, then the message length in bits, big-endian.
    const unsigned long long totalBits = totalBytes * 8;
    const unsigned char one = 0x80;
    add(&one, 1);
    const unsigned char zero = 0;
    while (blockSize != 56)
        add(&zero, 1);
    unsigned char length[8];
    for (int i = 0; i < 8; i++)
        length[i] = static_cast<unsigned char>(totalBits >> (56 - 8 * i));
    add(length, 8);

    char hex[65];
    for (int i = 0; i < 8; i++)
        std::snprintf(hex + 8 * i, 9, "%08x", state[i]);
    return std::string(hex, 64);
}

std::string Sha256::hexDigestOf(const std::string& parData)
{
    Sha256 digest;
    digest.add(parData.data(), parData.size());
    return digest.getHexDigest();
}

bool Sha256::hexDigestOfFile(const char* parFileName, std::size_t parMaxBytes, std::string& parHexDigest,
                             std::string& outProblem)
{
    std::string content;
    // On failure parHexDigest keeps its former value.
    if (FileManager::readPlainFile(parFileName, parMaxBytes, content, outProblem) != FileManager::READ_OK)
        return false;
    parHexDigest = hexDigestOf(content);
    return true;
}

void Sha256::processBlock(const unsigned char* parBlock)
{
    unsigned int w[64];
    for (int i = 0; i < 16; i++)
        w[i] = (static_cast<unsigned int>(parBlock[4 * i]) << 24) | (static_cast<unsigned int>(parBlock[4 * i + 1]) << 16) |
               (static_cast<unsigned int>(parBlock[4 * i + 2]) << 8) | static_cast<unsigned int>(parBlock[4 * i + 3]);
    for (int i = 16; i < 64; i++)
    {
        const unsigned int s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const unsigned int s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    unsigned int a = state[0], b = state[1], c = state[2], d = state[3];
    unsigned int e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; i++)
    {
        const unsigned int s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const unsigned int choice = (e & f) ^ (~e & g);
        const unsigned int temp1 = h + s1 + choice + roundConstants[i] + w[i];
        const unsigned int s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const unsigned int majority = (a & b) ^ (a & c) ^ (b & c);
        const unsigned int temp2 = s0 + majority;
        // The order matters: each variable takes its neighbour's value before that neighbour is
        // overwritten.
        h = g;
        g = f;
        f = e;
        e = d + temp1;
        d = c;
        c = b;
        b = a;
        a = temp1 + temp2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}
