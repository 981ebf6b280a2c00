/*
 * Points the process-wide file system at one folder for the life of a GameFiles object, and puts
 * the previous one back on destruction. Objects that overlap must therefore end in reverse order.
 */
#include "veltatool/game_reader.h"

#include <cstdio>
#include <filesystem>

#include "Base/Memoria.h"
#include "Platform/DebugOutput.h"

namespace fs = std::filesystem;

namespace veltatool {

GameFiles::GameFiles(const std::vector<std::string>& paths, const std::string& dir) : previous_(g_pGestorFicheros) {
  std::vector<fs::path> absolute;
  for (const std::string& p : paths) absolute.push_back(fs::absolute(p).lexically_normal());
  fs::path root = !dir.empty() ? fs::absolute(dir).lexically_normal()
                  : absolute.empty() ? fs::current_path()
                                     : absolute[0].parent_path();
  if (root.filename().empty() && root.has_relative_path()) root = root.parent_path();  // a trailing '/'
  // Climbs until no path needs "..": /g/a/x and /g/b/y start at /g/a and end at /g. A given dir is
  // climbed too, and the filesystem root stops the loop.
  for (const fs::path& p : absolute)
    while (p.lexically_relative(root).string().starts_with("..") && root.has_relative_path()) root = root.parent_path();
  // Needs the final root, since the loop above can still shorten it for a later path.
  for (const fs::path& p : absolute) names_.push_back(p.lexically_relative(root).generic_string());
  std::string raiz = root.generic_string();
  if (raiz.empty() || raiz.back() != '/') raiz += '/';
  files_.Init(raiz.c_str());
  g_pGestorFicheros = &files_;
  platform::set_debug_output_sink([](std::string_view line) {
    if (line.starts_with("ERR")) std::fwrite(line.data(), 1, line.size(), stderr);
  });
  base_ = InicializaBase() == 0;
}

GameFiles::~GameFiles() {
  // Only a base layer that started is released.
  if (base_) LiberaBase();
  platform::set_debug_output_sink({});
  g_pGestorFicheros = previous_;
}

int refused(const char* command, const std::string& path, const std::string& detail) {
  std::fprintf(stderr, "veltatool %s: %s refused (%s)\n", command, path.c_str(), detail.c_str());
  return 1;
}

}  // namespace veltatool
