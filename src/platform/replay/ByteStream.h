#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace wl {

/// Little-endian fixed-width numbers and LEB128 varints appended to a byte string.
class ByteWriter {
public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void Fixed(uint64_t v, int bytes);
    void Varint(uint64_t v);
    void Signed(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void F32(float v);
    void F64(double v);
    void Text(std::string_view v);
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

/// Reads what ByteWriter wrote. Reading past the end, an overlong varint or a text longer than
/// its limit sets failed() and gives zeros from then on, so a caller checks once at the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : in_(bytes) {}
    uint8_t U8();
    uint64_t Fixed(int bytes);
    uint64_t Varint();
    int64_t Signed();
    float F32();
    double F64();
    std::string Text(size_t limit);
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ == in_.size(); }
    size_t remaining() const { return in_.size() - pos_; }
    void Fail() { failed_ = true; }

private:
    std::string_view in_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace wl
