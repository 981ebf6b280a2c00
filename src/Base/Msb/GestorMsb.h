#pragma once
// The MSB document manager (g_pGestorMsb) and the documents it hands out.
//
// Every document from LoadFile/LoadText/LoadMemoria belongs to the caller, who closes it with
// CGestorMsb::Close. The manager keeps a table of up to five open documents; a sixth is handed out
// unregistered (its nodes still answer: binary nodes know their own document).
#include <cstddef>
#include <cstdint>
#include <memory>

class CMsb;
class CTokenizadorMsb;
struct TErrorParser;
class CCacheMacros;
class CArenaMsb;

// An entry of a binary record: the tag's offset in the tag text and the value's node index.
struct TEntradaMsbBin {
  uint32_t uOffsetTag;
  uint32_t uNodo;
};

class CFicheroMsb {
 public:
  virtual ~CFicheroMsb() = default;
  // Releases the tree (and tables) and clears the valid flag.
  virtual void Libera() { m_bValido = false; m_pRaiz = nullptr; }
  // Table queries of the binary form; the text document answers null, 0 or false.
  virtual CMsb* GetNodo(uint32_t) const { return nullptr; }
  virtual bool Contiene(const CMsb*) const { return false; }
  virtual uint32_t GetNumLista(uint32_t) const { return 0; }
  virtual CMsb* GetElementoLista(uint32_t, uint32_t) const { return nullptr; }
  virtual uint32_t GetNumTags(uint32_t) const { return 0; }
  virtual const TEntradaMsbBin* GetEntrada(uint32_t, uint32_t) const { return nullptr; }
  virtual CMsb* BuscaTag(uint32_t, const char*) const { return nullptr; }
  virtual const char* GetTextoTag(uint32_t) const { return nullptr; }
  virtual const char* GetTextoCadena(uint32_t) const { return nullptr; }

  bool EsValido() const { return m_bValido; }
  // The document's first value; lives until the document is closed.
  CMsb* GetRaiz() const { return m_pRaiz; }

 protected:
  bool m_bValido = false;
  CMsb* m_pRaiz = nullptr;
};

class CFicheroMsbTexto : public CFicheroMsb {
 public:
  CFicheroMsbTexto();
  ~CFicheroMsbTexto() override;
  void Libera() override;
  // Parses the first value of a NUL-terminated text; logs the error box and stays invalid on failure.
  void Carga(const char* szTexto);
  // The same with a macro cache that already holds macros (fuzzing, tests).
  void Carga(const char* szTexto, CCacheMacros& cache);

 private:
  std::unique_ptr<CArenaMsb> m_pArena;  // the whole tree: dropped at once, without a walk
};

class CGestorMsb {
 public:
  static constexpr int NUM_DOCUMENTOS = 5;

  ~CGestorMsb() { m_bInit = false; }
  void Init();

  // Reads a text or binary ("BSMB") file through the file system.
  CFicheroMsb* LoadFile(const char* szFichero);
  // Parses a NUL-terminated text that stays the caller's.
  CFicheroMsb* LoadText(const char* szTexto);
  // A whole file image already in memory (text needs no NUL: it ends at `n`).
  CFicheroMsb* LoadMemoria(const char* pDatos, size_t n);
  void Close(CFicheroMsb* pFichero);
  // The open document whose tables hold the node, or null.
  CFicheroMsb* BuscaDocumento(const CMsb* pNodo);

  // The text grammar's entry and the macro instance reader. The node returned is the caller's.
  static CMsb* ParseValor(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache);
  static CMsb* ParseMacro(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache);

 private:
  CFicheroMsb* Registra(std::unique_ptr<CFicheroMsb> pFichero);

  bool m_bInit = false;
  CFicheroMsb* m_Tabla[NUM_DOCUMENTOS] = {};
  CFicheroMsb* m_pUltimoEncontrado = nullptr;
};

extern CGestorMsb* g_pGestorMsb;
