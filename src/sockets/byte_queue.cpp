#include "sockets/byte_queue.h"

#include <algorithm>

namespace qel {

std::string_view ByteQueue::view(std::size_t maxBytes) const {
    return std::string_view(reinterpret_cast<const char*>(data()), std::min(maxBytes, size()));
}

void ByteQueue::append(const std::uint8_t* data, std::size_t count) {
    bytes_.insert(bytes_.end(), data, data + count);
}

void ByteQueue::append(std::string_view bytes) {
    append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void ByteQueue::consume(std::size_t count) {
    head_ += std::min(count, size());
    if (head_ == bytes_.size()) {
        clear();
    } else if (head_ >= 65536 && head_ * 2 >= bytes_.size()) {
        // Move the rest to the front once the consumed part outweighs it.
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

void ByteQueue::clear() {
    // Give a large block back rather than keep the peak of one big transfer for ever.
    if (bytes_.capacity() > (1u << 20))
        std::vector<std::uint8_t>().swap(bytes_);
    else
        bytes_.clear();
    head_ = 0;
}

} // namespace qel
