#include "cli/options.h"

namespace daxie::cli {

std::variant<Options, UsageError> parseOptions(int argc, char** argv) {
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!optionsEnded && word == "-h") {
            options.help = true;  // what people type first; "-h" is no amount anyone means
        } else if (optionsEnded || !word.starts_with("--")) {
            options.amounts.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (word == "--encoding=utf-8" || word == "--encoding=UTF-8" || word == "--encoding=utf8") {
            options.encoding = Encoding::utf8;
        } else if (word == "--encoding=gbk" || word == "--encoding=GBK") {
            options.encoding = Encoding::gbk;
        } else if (word.starts_with("--encoding")) {
            return UsageError{"unknown encoding in " + std::string(word) + " (utf-8 or gbk)"};
        } else {
            return UsageError{"unknown option " + std::string(word)};
        }
    }
    return options;
}

}  // namespace daxie::cli
