// Without libFuzzer a harness is linked with this main, which feeds it every
// file named on the command line (a directory: every file under it, as
// libFuzzer reads a corpus), so that a GCC build checks the same properties
// over the checked-in seeds and over any crash input handed to it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool runFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot open %s\n", file.string().c_str());
        return false;
    }
    const std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.string().c_str());
        return false;
    }
    // A buffer of exactly the input's size, as libFuzzer passes it, so that
    // AddressSanitizer (the sanitize preset builds this replay) sees a read
    // one byte past the end.
    const std::vector<std::uint8_t> bytes(read.begin(), read.end());
    // Named first, so that the last name before an abort is the culprit.
    std::fprintf(stderr, "Running: %s\n", file.string().c_str());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

// The regular files under the path in a fixed order, so that a run is
// repeatable; the path itself if it is a file.
std::vector<fs::path> inputsOf(const fs::path& path, std::error_code& error) {
    std::vector<fs::path> files;
    if (!fs::is_directory(path, error)) {
        if (fs::is_regular_file(path, error)) files.push_back(path);
        return files;
    }
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_DIRECTORY...\n", argv[0]);
        return 2;
    }
    std::size_t ran = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        std::error_code error;
        if (!fs::exists(path, error)) {
            std::fprintf(stderr, "replay: %s does not exist\n", argv[i]);
            return 1;
        }
        const std::vector<fs::path> files = inputsOf(path, error);
        if (error) {
            std::fprintf(stderr, "replay: %s: %s\n", argv[i], error.message().c_str());
            return 1;
        }
        // A seed directory that lost its files would otherwise pass by
        // checking nothing.
        if (files.empty()) {
            std::fprintf(stderr, "replay: %s holds no input file\n", argv[i]);
            return 1;
        }
        for (const fs::path& file : files) {
            if (!runFile(file)) return 1;
            ++ran;
        }
    }
    std::printf("replay: ran %zu inputs\n", ran);
    return 0;
}
