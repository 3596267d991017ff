#pragma once
// MD5 message digest (RFC 1321): a cheap fingerprint of a text, so that work on an unchanged text can
// be skipped. Not for security. Every call keeps its state in its own context, so any thread may hash.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

using TMD5Digest = std::array<uint8_t, 16>;

struct TMD5Context {
    uint32_t State[4];
    uint64_t BitCount;
    uint8_t Buffer[64];
};

void MD5_Init(TMD5Context &Context);
// Count bytes of any size; a partial block waits in the context for the next call.
void MD5_Update(TMD5Context &Context, const void *Data, size_t Count);
// Pads, writes the digest and wipes the context.
void MD5_Final(TMD5Context &Context, TMD5Digest &Digest);

void MD5_Buffer(const void *Data, size_t Count, TMD5Digest &Digest);
// 32 upper-case hexadecimal digits, first byte first.
QString MD5_DigestToHex(const TMD5Digest &Digest);
// The digest of the text's UTF-16 code units in little-endian byte order (2 bytes per code unit).
QString MD5_StringToHex(const QString &Text);
