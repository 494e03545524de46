#pragma once
// A byte buffer that is filled at the back and consumed at the front without moving the
// rest on every read (several megabytes pass through it in chunks).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qel {

class ByteQueue {
public:
    std::size_t size() const { return bytes_.size() - head_; }
    bool empty() const { return size() == 0; }
    const std::uint8_t* data() const { return bytes_.data() + head_; }
    std::string_view view(std::size_t maxBytes) const;

    void append(const std::uint8_t* data, std::size_t count);
    void append(std::string_view bytes);
    void consume(std::size_t count);
    void clear();

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t head_ = 0;
};

} // namespace qel
