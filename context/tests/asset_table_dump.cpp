// asset_table_dump hashes   -> the script hashes of the embedded table, one a line, in order
// asset_table_dump paths    -> every embedded path, one a line, in slot order
// asset_table_dump get KEY  -> the decoded bytes of KEY on standard output (exit 1 if absent)
// Lets shell tests compare the embedded table with tools that know nothing of it.
#include <cstring>
#include <iostream>

#include "assets/embedded_assets.h"

int main(int argc, char** argv) {
  const auto table = nimo::assets::embedded_asset_table();
  if (argc == 2 && std::strcmp(argv[1], "hashes") == 0) {
    for (const auto& hash : table.hashes_for_page("/index.html")) std::cout << hash.text << '\n';
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "paths") == 0) {
    for (const auto& entry : table.iterate()) std::cout << entry.path << '\n';
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "get") == 0) {
    const auto bytes = table.get(argv[2]);
    if (!bytes) return 1;
    std::cout.write(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<std::streamsize>(bytes->size()));
    return 0;
  }
  std::cerr << "usage: asset_table_dump hashes | paths | get KEY\n";
  return 2;
}
