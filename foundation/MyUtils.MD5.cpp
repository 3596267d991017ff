/*
 * Computes MD5 digests of byte runs and texts, and spells digests in hexadecimal. A context goes
 * through MD5_Init, then MD5_Update as often as needed, then MD5_Final; since MD5_Final zeroes it,
 * it needs MD5_Init again before the next message. The running state, the bit count and the bytes
 * of an unfilled block live in that context, and Transform folds one 64-byte block at a time into
 * the state. MD5_Buffer and MD5_StringToHex run the whole sequence on a context of their own.
 */
#include "MyUtils.MD5.h"

#include <cstring>

namespace {

// Plain stores could be dropped as dead by the optimiser; these cannot.
void WipeBytes(void *Data, size_t Count) {
    volatile uint8_t *P = static_cast<volatile uint8_t *>(Data);
    while (Count--)
        *P++ = 0;
}

// N must lie between 1 and 31, since shifting 32 bits by 32 is undefined; the Shifts table stays
// within 4 to 23.
inline uint32_t RotateLeft(uint32_t X, int N) {
    return (X << N) | (X >> (32 - N));
}

// A bitwise choice: where X has a 1 the bit comes from Y, elsewhere from Z.
inline uint32_t F(uint32_t X, uint32_t Y, uint32_t Z) {
    return (X & Y) | (~X & Z);
}
// The same kind of choice with Z selecting: X where Z has a 1, Y elsewhere.
inline uint32_t G(uint32_t X, uint32_t Y, uint32_t Z) {
    return (X & Z) | (Y & ~Z);
}
inline uint32_t H(uint32_t X, uint32_t Y, uint32_t Z) {
    return X ^ Y ^ Z;
}
inline uint32_t I(uint32_t X, uint32_t Y, uint32_t Z) {
    return Y ^ (X | ~Z);
}

// T[i] = floor(2^32 * abs(sin(i + 1))).
constexpr uint32_t T[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The row is the round, the column the step modulo 4.
constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

void Transform(uint32_t State[4], const uint8_t Block[64]) {
    uint32_t X[16];
    // Words are put together low byte first, so bytes 01 02 03 04 give 0x04030201 whatever the
    // machine's byte order or the block's alignment.
    for (int K = 0; K < 16; ++K)
        X[K] = uint32_t(Block[4 * K]) | uint32_t(Block[4 * K + 1]) << 8 | uint32_t(Block[4 * K + 2]) << 16 |
               uint32_t(Block[4 * K + 3]) << 24;

    uint32_t A = State[0], B = State[1], C = State[2], D = State[3];
    for (int Step = 0; Step < 64; ++Step) {
        const int Round = Step / 16;
        uint32_t Fn;
        int Index;
        switch (Round) {
        case 0:
            Fn = F(B, C, D);
            Index = Step;
            break;
        case 1:
            Fn = G(B, C, D);
            // Each round reads all sixteen words once, in its own order: this one starts at 81 %
            // 16 = 1 and goes on with 6, 11, 0; the next starts at 101 % 16 = 5 and goes on with
            // 8, 11.
            Index = (5 * Step + 1) % 16;
            break;
        case 2:
            Fn = H(B, C, D);
            Index = (3 * Step + 5) % 16;
            break;
        default:
            Fn = I(B, C, D);
            Index = (7 * Step) % 16;
            break;
        }
        // Worked out before the four values move along, because it needs the old A and B. The
        // unsigned sums wrap modulo 2^32, as the algorithm requires.
        const uint32_t Next = B + RotateLeft(A + Fn + X[Index] + T[Step], Shifts[Round][Step % 4]);
        A = D;
        D = C;
        C = B;
        B = Next;
    }
    State[0] += A;
    State[1] += B;
    State[2] += C;
    State[3] += D;
    WipeBytes(X, sizeof(X));
}

} // namespace

void MD5_Init(TMD5Context &Context) {
    Context.State[0] = 0x67452301;
    Context.State[1] = 0xefcdab89;
    Context.State[2] = 0x98badcfe;
    Context.State[3] = 0x10325476;
    Context.BitCount = 0;
    std::memset(Context.Buffer, 0, sizeof(Context.Buffer));
}

void MD5_Update(TMD5Context &Context, const void *Data, size_t Count) {
    const uint8_t *Input = static_cast<const uint8_t *>(Data);
    // Must be read before BitCount grows, as it tells how many bytes already wait in the buffer:
    // after 70 bytes, 560 / 8 % 64 = 6.
    size_t Used = size_t(Context.BitCount / 8 % 64);
    Context.BitCount += uint64_t(Count) * 8;
    if (Used > 0) {
        const size_t Take = Count < 64 - Used ? Count : 64 - Used;
        std::memcpy(Context.Buffer + Used, Input, Take);
        Used += Take;
        Input += Take;
        Count -= Take;
        if (Used < 64) return;
        Transform(Context.State, Context.Buffer);
    }
    // Whole blocks are hashed straight from the input, without passing through the buffer.
    for (; Count >= 64; Input += 64, Count -= 64)
        Transform(Context.State, Input);
    // By now no earlier bytes wait, so the remainder, at most 63 bytes, goes to the buffer's
    // start.
    if (Count > 0) std::memcpy(Context.Buffer, Input, Count);
}

void MD5_Final(TMD5Context &Context, TMD5Digest &Digest) {
    uint8_t Length[8];
    // The length is saved before padding, because MD5_Update counts the padding bytes into
    // BitCount too.
    for (int K = 0; K < 8; ++K)
        Length[K] = uint8_t(Context.BitCount >> (8 * K));
    // One 0x80 byte, zeros up to 56 modulo 64, then the bit count.
    static const uint8_t Padding[64] = {0x80};
    const size_t Used = size_t(Context.BitCount / 8 % 64);
    // With 3 bytes waiting, 53 are added; with 60 waiting the length no longer fits, so 60 are
    // added and it lands in a further block. Either way the eight length bytes complete a block,
    // and nothing is left unhashed.
    MD5_Update(Context, Padding, Used < 56 ? 56 - Used : 120 - Used);
    MD5_Update(Context, Length, 8);
    for (int K = 0; K < 16; ++K)
        Digest[K] = uint8_t(Context.State[K / 4] >> (8 * (K % 4)));
    WipeBytes(&Context, sizeof(Context));
}

void MD5_Buffer(const void *Data, size_t Count, TMD5Digest &Digest) {
    TMD5Context Context;
    MD5_Init(Context);
    MD5_Update(Context, Data, Count);
    MD5_Final(Context, Digest);
}

QString MD5_DigestToHex(const TMD5Digest &Digest) {
    static const char Hex[] = "0123456789ABCDEF";
    QString S;
    S.reserve(32);
    for (uint8_t B : Digest) {
        S += QLatin1Char(Hex[B >> 4]);
        S += QLatin1Char(Hex[B & 15]);
    }
    return S;
}

QString MD5_StringToHex(const QString &Text) {
    TMD5Context Context;
    MD5_Init(Context);
    // Byte order is fixed here rather than taken from the machine's memory layout.
    uint8_t Chunk[128];
    const char16_t *Units = reinterpret_cast<const char16_t *>(Text.utf16());
    const qsizetype Length = Text.size();
    // Each full chunk of 64 code units is 128 bytes, two MD5 blocks, so a text of any length needs
    // only this fixed buffer. An empty text skips the loop and gets the digest of an empty
    // message.
    for (qsizetype Start = 0; Start < Length; Start += 64) {
        const qsizetype N = Length - Start < 64 ? Length - Start : 64;
        for (qsizetype K = 0; K < N; ++K) {
            Chunk[2 * K] = uint8_t(Units[Start + K]);
            Chunk[2 * K + 1] = uint8_t(Units[Start + K] >> 8);
        }
        MD5_Update(Context, Chunk, size_t(2 * N));
    }
    TMD5Digest Digest;
    MD5_Final(Context, Digest);
    return MD5_DigestToHex(Digest);
}
