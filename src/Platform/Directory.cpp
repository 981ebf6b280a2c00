/*
 * Lists a folder and keeps the entries whose names fit a wildcard pattern. list_directory adds "."
 * and ".." itself, since the standard iterator skips them, then filters with name_matches and
 * sorts with before. Matching and sorting share one ASCII-only case folding, so bytes above 127
 * compare unchanged.
 */
#include "Platform/Directory.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive order, then bytes, so that the order is total.
bool before(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    // The unsigned comparison puts bytes above 127 after ASCII even where char is signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

DirectoryEntry entry_of(const std::filesystem::directory_entry& e) {
  std::error_code ec;
  DirectoryEntry d;
  d.name = e.path().filename().string();
  d.directory = e.is_directory(ec);
  const auto perms = e.status(ec).permissions();
  // Tests only the owner's write bit: mode 0444 gives true, 0644 false. A failed status query also
  // gives false.
  d.read_only = !ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
  return d;
}

}  // namespace

bool name_matches(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  // Greedy match with one back-tracking point for the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // The last star takes one more character and matching resumes behind it. For "*ab" on "aab",
      // the mismatch at the second "a" moves mark from 0 to 1, and "ab" then fits.
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<DirectoryEntry> list_directory(const std::string& folder, std::string_view pattern) {
  std::vector<DirectoryEntry> list;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  if (ec) return list;
  for (const DirectoryEntry& dot : {DirectoryEntry{".", true, false}, DirectoryEntry{"..", true, false}})
    if (name_matches(dot.name, pattern)) list.push_back(dot);
  // A failed increment ends the loop, and the entries gathered so far are still sorted and
  // returned.
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    DirectoryEntry e = entry_of(*it);
    if (name_matches(e.name, pattern)) list.push_back(std::move(e));
  }
  std::sort(list.begin(), list.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) { return before(a.name, b.name); });
  return list;
}

}  // namespace platform
