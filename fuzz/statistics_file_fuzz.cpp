// libFuzzer target: any bytes as the statistics file beside the user's data. The text parser
// on its own, and the whole load from a real file (a damaged one is moved aside). Nothing may
// crash or grow; whatever the parser accepts must write back to the same text and read again
// to the same counts, so a loaded file never changes when it is saved unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "presentation/statistics.h"
#include "presentation/statistics_file.h"

namespace {

// One folder per fuzzing process, removed with its files at the end.
struct Folder {
    Folder() {
        char pattern[] = "/tmp/qel-stats-fuzz-XXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~Folder() {
        if (path.empty()) return;
        std::remove((path + "/statistics.txt").c_str());
        std::remove((path + "/statistics.txt.damaged").c_str());
        ::rmdir(path.c_str());
    }
    std::string path;
};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto parsed = qel::Statistics::parse(text)) {
        const std::string again = parsed->serialize();
        const auto reread = qel::Statistics::parse(again);
        if (!reread || !(*reread == *parsed)) std::abort();
    }
    if (folder.path.empty()) return 0;
    const std::string file = folder.path + "/statistics.txt";
    writeFile(file, data, size);
    const qel::StatsLoad load = qel::loadStatistics(file);
    if (!load.message.empty() && load.stats != qel::Statistics{}) std::abort();
    std::remove(file.c_str());
    std::remove((file + ".damaged").c_str());
    return 0;
}
