/*
 * Builds reply bodies: the marker comes from the seat count, and each record gets "@" and a line
 * feed. The address file is one such body holding a single record.
 */
#include "core/reply_format.h"

namespace qel::gs {

const char* markerFor(int seats) { return seats == 4 ? "QELGS4P" : "QELGS2P"; }

std::string replyBody(int seats, const std::vector<std::string>& records) {
    std::string body = markerFor(seats);
    for (const std::string& r : records) body += r + "@\n";
    return body + "|";
}

std::string addressFileBody(int seats, const std::string& host, int port, const std::string& scriptPath,
                            bool post) {
    const std::string record = "Shttp://" + host + ":" + std::to_string(port) + "$" + scriptPath + "!" +
                               (post ? "P" : "G") + "1.1";
    return replyBody(seats, {record});
}

} // namespace qel::gs
