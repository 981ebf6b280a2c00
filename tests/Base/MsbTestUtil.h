#pragma once
// Shared helpers of the MSB tests: documents that close themselves and a scratch install directory.
#include <memory>
#include <string>
#include <string_view>

#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Support/CapturaLog.h"

namespace msbtest {

using LogCapture = test_support::LogCapture;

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
#include "Support/GlobalScope.h"

namespace msbtest {

// A scratch install directory served by the file system, and a document manager.
struct MsbFiles {
  test_support::ScratchDir dir;
  CGestorFicheros files;
  CGestorMsb gestor;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &files};
  test_support::ScopedGlobal<CGestorMsb> conGestor{g_pGestorMsb, &gestor};

  MsbFiles() {
    files.Init(dir.root().c_str());
    gestor.Init();
  }
  void macro(const std::string& name, const std::string& text) const {
    dir.write("DATA/MACROS/" + name + ".MAC", text);
  }
  Doc load_text(const std::string& text) { return Doc(gestor.LoadText(text.c_str()), {&gestor}); }
  Doc load_file(const std::string& name) { return Doc(gestor.LoadFile(name.c_str()), {&gestor}); }
};

}  // namespace msbtest
