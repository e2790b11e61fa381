// pack_assets FRONTEND_DIR OUT_DIR [EXCLUDE_FILE]
// Embeds the built web front end: compresses every carried file, indexes the paths with a
// perfect hash and writes the table as sources for the program to compile in.
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "emit_sources.h"
#include "packed_assets.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: pack_assets FRONTEND_DIR OUT_DIR [EXCLUDE_FILE]\n";
    return 2;
  }
  const std::filesystem::path frontend = argv[1];
  if (!std::filesystem::is_directory(frontend)) {
    std::cerr << "pack_assets: " << frontend << " is not a folder; build the web front end first\n";
    return 1;
  }
  nimo::pack::ExcludePatterns exclude;
  if (argc == 4) {
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) {
      std::cerr << "pack_assets: cannot read " << argv[3] << "\n";
      return 1;
    }
    exclude = nimo::pack::ExcludePatterns::parse(
        std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  auto result = nimo::pack::pack_files(nimo::pack::collect_files(frontend, exclude),
                                       std::thread::hardware_concurrency());
  if (!result.assets) {
    std::cerr << "pack_assets: " << result.error << "\n";
    return 1;
  }
  if (const std::string error = nimo::pack::emit_sources(*result.assets, argv[2]); !error.empty()) {
    std::cerr << "pack_assets: " << error << "\n";
    return 1;
  }
  return 0;
}
