/*
 * Loads and saves the statistics file with POSIX calls. Loading reads a regular file up to just
 * past 64 KiB and parses it. A file that is too large or malformed is renamed aside to a .damaged
 * name so a fresh one can be written; if that rename fails, mayWrite is cleared. Saving writes
 * path.tmp, syncs it, renames it over the target and syncs the folder, so the target holds either
 * the old text or the new text whole. Each failure becomes a translated message with the path and
 * the strerror reason.
 */
#include "presentation/statistics_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "texts/texts.h"

namespace qel {

namespace {

// A real statistics file is a few hundred bytes; anything far larger is not ours.
constexpr off_t MaxFileBytes = 64 * 1024;

bool exists(const std::string& path) {
    // lstat counts a dangling symbolic link as existing, so such a name is not picked as the
    // damaged name.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads the whole file; false (errno set) when it cannot be read. `tooLarge` marks a file
// larger than any statistics file.
bool readAll(const std::string& path, std::string& out, bool& tooLarge) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Directories, FIFOs and other non-regular files are refused with EINVAL, so the caller has a
    // reason to report.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
        // Reading stops once the data exceeds 64 KiB, so at most one buffer past the limit is
        // read; a file of exactly 65536 bytes is read whole.
        if (static_cast<off_t>(out.size()) > MaxFileBytes) {
            tooLarge = true;
            break;
        }
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure so the loop cannot spin forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is durable only once the folder itself reaches the disk.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string failure(const std::string& path, int error) {
    return text(Tx::StatsNotSaved, {{"path", path}, {"reason", std::strerror(error)}});
}

} // namespace

std::string damagedPathFor(const std::string& path) {
    std::string candidate = path + ".damaged";
    // The names tried are .damaged, .damaged2 and so on up to .damaged999; after that .damaged999
    // is returned even if it exists.
    for (int n = 2; exists(candidate) && n < 1000; ++n) candidate = path + ".damaged" + std::to_string(n);
    return candidate;
}

StatsLoad loadStatistics(const std::string& path) {
    StatsLoad result;
    std::string data;
    bool tooLarge = false;
    if (!readAll(path, data, tooLarge)) {
        // A missing file is a normal first run: no message, and the statistics stay empty.
        if (errno != ENOENT)
            result.message = text(Tx::StatsNotRead, {{"path", path}, {"reason", std::strerror(errno)}});
        return result;
    }
    if (!tooLarge) {
        if (auto parsed = Statistics::parse(data)) {
            result.stats = *parsed;
            return result;
        }
    }
    // Damaged: keep it for the user under another name and start afresh.
    const std::string aside = damagedPathFor(path);
    if (::rename(path.c_str(), aside.c_str()) == 0)
        result.message = text(Tx::StatsDamaged, {{"path", path}, {"aside", aside}});
    else {
        // The damaged file is still at the path, so saving would overwrite it.
        result.mayWrite = false;
        result.message = text(Tx::StatsDamagedKept, {{"path", path}, {"reason", std::strerror(errno)}});
    }
    return result;
}

StatsSave saveStatistics(const std::string& path, const Statistics& stats) {
    StatsSave result;
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.message = failure(path, errno);
        return result;
    }
    const bool written = writeAll(fd, stats.serialize()) && ::fsync(fd) == 0;
    // errno is captured here because close may change it.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        // When the write and sync succeeded, the close error is reported; otherwise the write or
        // sync error is.
        const int e = written ? errno : writeError;
        ::unlink(temp.c_str());
        result.message = failure(path, e);
        return result;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        result.message = failure(path, e);
        return result;
    }
    // A failed folder sync is ignored, and the save still counts as done.
    syncFolder(folderOf(path));
    result.ok = true;
    return result;
}

} // namespace qel
