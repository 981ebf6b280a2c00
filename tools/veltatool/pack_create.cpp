// veltatool pack create OUT.PCK DIR: writes DIR (its name as the root entry) as a pack.
// Written on its own from the layout: 48-byte entries {name[36], type, size, offset} little-endian;
// a directory's listing follows its entry directly, so that depth-first reading finds every entry;
// file data comes after all listings.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "veltatool/pack_local.h"

namespace fs = std::filesystem;

namespace veltatool {
namespace {

struct Node {
  std::string name;  // upper case
  fs::path source;
  bool is_dir = false;
  uint64_t size = 0;
  std::vector<Node> children;
};

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Fills node with the tree below dir, depth first. False means error is set and the tree is
// incomplete; entries that are neither directories nor regular files are left out.
bool scan(const fs::path& dir, Node& node, std::string& error) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    Node child{upper(entry.path().filename().string()), entry.path(), entry.is_directory(), 0, {}};
    // The name field has 36 bytes, so 35 leaves at least one zero byte at the end. put_entry
    // copies without checking and relies on this limit, which pack_create applies to the root name
    // as well.
    if (child.name.size() > 35) {
      error = "name longer than 35 characters: " + entry.path().string();
      return false;
    }
    if (child.is_dir) {
      if (!scan(entry.path(), child, error)) return false;
    } else if (entry.is_regular_file()) {
      child.size = entry.file_size();
    } else {
      continue;
    }
    node.children.push_back(std::move(child));
  }
  // Sorting makes the order of entries independent of the file system's, and puts equal names side
  // by side, so the check below need only compare neighbours. Names are already upper case here:
  // a.txt and A.TXT both become A.TXT and are refused.
  std::sort(node.children.begin(), node.children.end(),
            [](const Node& a, const Node& b) { return a.name < b.name; });
  for (size_t i = 1; i < node.children.size(); ++i)
    if (node.children[i].name == node.children[i - 1].name) {
      error = "names differing only in case: " + node.children[i].source.string();
      return false;
    }
  return true;
}

// Counts the entries emit writes for this directory's listing: one per child, those of each
// subdirectory, and an end marker per directory. The two must stay in step, since the start of the
// file data is computed from this count before anything is emitted.
size_t count_entries(const Node& dir) {
  size_t n = 1;  // end marker
  for (const auto& c : dir.children) n += 1 + (c.is_dir ? count_entries(c) : 0);
  return n;
}

void put_u32(std::vector<unsigned char>& out, uint32_t v) {
  // Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_entry(std::vector<unsigned char>& out, const std::string& name, uint32_t type, uint64_t size,
               uint64_t offset) {
  unsigned char field[36] = {};
  std::copy(name.begin(), name.end(), field);
  out.insert(out.end(), field, field + 36);
  put_u32(out, type);
  put_u32(out, static_cast<uint32_t>(size));
  put_u32(out, static_cast<uint32_t>(offset));
}

struct Writer {
  std::vector<unsigned char> listing;
  // Pointers into the Node tree, which must stay alive and unchanged until the data has been
  // written.
  std::vector<const Node*> files;  // in data order
  uint64_t data_pos;

  void emit(const Node& dir) {
    for (const auto& c : dir.children) {
      if (c.is_dir) {
        // listing.size() is taken before this entry is appended, so adding 48 gives the position
        // just after it, where emit(c) puts the child's listing.
        put_entry(listing, c.name, 1, 0, listing.size() + 48);
        emit(c);
      } else {
        put_entry(listing, c.name, 0, c.size, data_pos);
        data_pos += c.size;
        // The data is later written in this order without seeking, so the order must match the way
        // data_pos advances.
        files.push_back(&c);
      }
    }
    put_entry(listing, "", 0xFF, 0, 0);
  }
};

}  // namespace

int pack_create(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: veltatool pack create OUT.PCK DIR\n");
    return 2;
  }
  fs::path dir = fs::path(args[1]).lexically_normal();
  // A trailing slash survives normalisation and leaves an empty filename: "data/" becomes "data",
  // which then names the root.
  if (dir.filename().empty()) dir = dir.parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "veltatool pack: not a directory: %s\n", args[1]);
    return 1;
  }
  Node root{upper(dir.filename().string()), dir, true, 0, {}};
  std::string error;
  if (root.name.empty() || root.name.size() > 35) error = "bad root directory name";
  if (error.empty()) scan(dir, root, error);
  if (!error.empty()) {
    std::fprintf(stderr, "veltatool pack: %s\n", error.c_str());
    return 1;
  }
  Writer w;
  // One entry for the root plus the counted ones. A root holding a single file has 1 + 2 entries,
  // so its data starts at 144.
  w.data_pos = 48 * (1 + count_entries(root));
  put_entry(w.listing, root.name, 1, 0, 48);
  w.emit(root);
  // After emit, data_pos is the total size of the pack. It is summed in 64 bits, and this limit
  // ensures that the sizes and offsets already narrowed to 32 bits lost nothing.
  if (w.data_pos > 0x7FFFFFFF) {
    std::fprintf(stderr, "veltatool pack: tree larger than 2 GB\n");
    return 1;
  }
  // Written aside and renamed when complete: a run that stops half way (a full disk, a signal)
  // leaves the previous pack, or none, under the name, never a cut one.
  const fs::path final_path = args[0];
  fs::path part = final_path;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(w.listing.data()), static_cast<std::streamsize>(w.listing.size()));
  for (const Node* f : w.files) {
    std::ifstream in(f->source, std::ios::binary);
    std::vector<char> bytes(f->size);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The listing already holds the size found by scan, so a file that has since shrunk would
    // shift all data after it. One that has grown is read only up to the recorded size.
    if (static_cast<uint64_t>(in.gcount()) != f->size) {
      std::fprintf(stderr, "veltatool pack: cannot read %s\n", f->source.c_str());
      out.close();
      fs::remove(part, ec);
      return 1;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  // Tested after close, so that it covers a failed open, failed writes and the final flush
  // together.
  if (!out) {
    std::fprintf(stderr, "veltatool pack: cannot write %s\n", args[0]);
    fs::remove(part, ec);
    return 1;
  }
  fs::rename(part, final_path, ec);
  if (ec) {
    std::fprintf(stderr, "veltatool pack: cannot write %s: %s\n", args[0], ec.message().c_str());
    fs::remove(part, ec);
    return 1;
  }
  return 0;
}

}  // namespace veltatool
