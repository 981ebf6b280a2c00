#pragma once
// Shared helpers of the MSB tests: log capture and documents that close themselves.
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Platform/DebugOutput.h"

namespace msbtest {

// Collects every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    platform::set_debug_output_sink([this](std::string_view s) { text_ += s; });
  }
  ~LogCapture() { platform::set_debug_output_sink({}); }
  const std::string& text() const { return text_; }
  size_t count(std::string_view needle) const {
    size_t n = 0;
    for (size_t p = text_.find(needle); p != std::string::npos; p = text_.find(needle, p + 1)) ++n;
    return n;
  }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

struct DocCloser {
  CGestorMsb* gestor;
  void operator()(CFicheroMsb* p) const { gestor->Close(p); }
};
using Doc = std::unique_ptr<CFicheroMsb, DocCloser>;

// The node's text form (AppendText), as the macro expander would substitute it.
inline std::string Texto(const CMsb* pMsb) {
  CBufferTexto b;
  b.Reset();
  if (pMsb) pMsb->AppendText(b);
  return b.GetTexto();
}

}  // namespace msbtest

#include "Base/GestorFicheros.h"
#include "FileTestSupport.h"

namespace msbtest {

// A scratch install directory served by the file system, and a document manager.
struct MsbFiles {
  test_support::ScratchDir dir;
  CGestorFicheros files;
  CGestorFicheros* saved_files = nullptr;
  CGestorMsb gestor;
  CGestorMsb* saved_gestor = nullptr;

  MsbFiles() {
    files.Init(dir.root().c_str());
    saved_files = g_pGestorFicheros;
    g_pGestorFicheros = &files;
    gestor.Init();
    saved_gestor = g_pGestorMsb;
    g_pGestorMsb = &gestor;
  }
  ~MsbFiles() {
    g_pGestorFicheros = saved_files;
    g_pGestorMsb = saved_gestor;
  }
  void macro(const std::string& name, const std::string& text) const {
    dir.write("DATA/MACROS/" + name + ".MAC", text);
  }
  Doc load_text(const std::string& text) { return Doc(gestor.LoadText(text.c_str()), {&gestor}); }
  Doc load_file(const std::string& name) { return Doc(gestor.LoadFile(name.c_str()), {&gestor}); }
};

}  // namespace msbtest
