/*
 * Writes and reads numbers and length-prefixed text as bytes, lowest byte first. A failed read
 * latches `failed_`, after which every read gives zero or an empty string.
 */
#include "platform/replay/ByteStream.h"

#include <bit>

namespace wl {

void ByteWriter::Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
}

// Seven bits per byte, with the high bit set while more follow: 300 becomes AC 02.
void ByteWriter::Varint(uint64_t v) {
    while (v >= 0x80) {
        U8(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    U8(static_cast<uint8_t>(v));
}

void ByteWriter::F32(float v) { Fixed(std::bit_cast<uint32_t>(v), 4); }
void ByteWriter::F64(double v) { Fixed(std::bit_cast<uint64_t>(v), 8); }

void ByteWriter::Text(std::string_view v) {
    Varint(v.size());
    out_.append(v);
}

uint8_t ByteReader::U8() {
    if (failed_ || pos_ >= in_.size()) {
        failed_ = true;
        return 0;
    }
    return static_cast<uint8_t>(in_[pos_++]);
}

uint64_t ByteReader::Fixed(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
    // Drops the bytes already gathered, so a cut-off number never comes back half read.
    return failed_ ? 0 : v;
}

uint64_t ByteReader::Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const uint8_t b = U8();
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return failed_ ? 0 : v;
    }
    failed_ = true;  // more than ten bytes: not a number this writer makes
    return 0;
}

// Undoes the zigzag order, where 0, 1, 2, 3 stand for 0, -1, 1, -2.
int64_t ByteReader::Signed() {
    const uint64_t v = Varint();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

float ByteReader::F32() { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4))); }
double ByteReader::F64() { return std::bit_cast<double>(Fixed(8)); }

std::string ByteReader::Text(size_t limit) {
    const uint64_t size = Varint();
    // The size is checked before anything is copied, so a damaged length cannot cause a huge
    // allocation.
    if (failed_ || size > limit || size > remaining()) {
        failed_ = true;
        return {};
    }
    std::string v(in_.substr(pos_, size));
    pos_ += size;
    return v;
}

}  // namespace wl
