#pragma once
// The binary MSB form ("BSMB"): a read-only document of flat tables and the node classes that
// answer the node queries from them. Every node keeps its document, so it answers whether or not
// the manager's table has room for that document.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Base/BytesLE.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"

class CFicheroMsbBin;

namespace msb_detail {
// A tag's first eight bytes, zero after its end: equal keys of tags shorter than eight mean equal
// tags; longer ones still compare the rest as text.
constexpr size_t LONG_CLAVE_TAG = 8;
inline uint64_t ClaveTag(const char* sz) {
  uint64_t u = 0;
  for (size_t i = 0; i < LONG_CLAVE_TAG && sz[i]; ++i) u |= uint64_t(uint8_t(sz[i])) << (8 * i);
  return u;
}
// A key with no zero byte: the tag goes on past the key.
inline bool ClaveTagLarga(uint64_t u) { return (u >> (8 * (LONG_CLAVE_TAG - 1))) != 0; }
}  // namespace msb_detail

// A fixed set of distinct tags (at most 64) that a reader asks of many records. BuscaTags answers
// them all at once, each exactly as GetTagged would: a binary record in one walk of its entries
// (the first of equal tags wins, tags compare byte for byte), any other node tag by tag.
class CTablaTagsMsb {
 public:
  static constexpr int32_t MAX_TAGS = 64;
  CTablaTagsMsb(std::initializer_list<const char*> nombres);
  int32_t GetNum() const { return int32_t(m_Nombres.size()); }
  const char* GetNombre(int32_t i) const { return m_Nombres[size_t(i)]; }
  // The index of the tag (its key given), or -1.
  int32_t Busca(uint64_t uClave, const char* szTag) const;
  // Different for every table made in the run (documents remember answers by it).
  uint32_t GetId() const { return m_uId; }

 private:
  uint32_t m_uId;
  std::vector<const char*> m_Nombres;
  std::vector<uint64_t> m_Claves;
  std::vector<int8_t> m_Huecos;  // open addressing by key: index or -1
  uint32_t m_uDesplazamiento = 0;
};

// apNodos[i] = pMsb->GetTagged(tabla.GetNombre(i)) for every tag of the table (null pMsb: all null).
void BuscaTags(const CMsb* pMsb, const CTablaTagsMsb& tabla, const CMsb** apNodos);

// Node kinds: the kind field holds the character's code.
enum : uint32_t {
  MSB_BIN_CADENA = 'C',
  MSB_BIN_LISTA = 'I',
  MSB_BIN_DIFICULTAD = 'M',
  MSB_BIN_NUMERO = 'N',
  MSB_BIN_TAGS = 'T',
};

// Base of the binary nodes: one 32-bit value read against the owning document's tables.
class CMsbBin : public CMsb {
 public:
  int Load(uint32_t uValor) override;
  void Clear() override {}
  void Print(int32_t, bool) const override {}

  uint32_t GetValor() const { return m_uValor; }
  const CFicheroMsbBin* GetDocumento() const { return m_pDocumento; }

 protected:
  friend class CFicheroMsbBin;
  uint32_t m_uValor = 0;
  const CFicheroMsbBin* m_pDocumento = nullptr;
};

class CMsbCadenaBin : public CMsbBin {
 public:
  float GetFloat() const override;
  int32_t GetInt() const override;
  const char* GetStringPtr() const override { return Texto(); }
  void GetString(char* pBuffer, int32_t iLong) const override;
  void GetToken(char* szToken) const override;
  void GetStringAlloc(char** ppszSlot) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

 private:
  const char* Texto() const;
};

class CMsbListaBin : public CMsbBin {
 public:
  CMsb* GetIndexed(int32_t iIndice) const override;
  int32_t GetNumIndexed() const override;
  void Print(int32_t iIndent, bool bEnLista) const override;
};

class CMsbTagsBin : public CMsbBin {
 public:
  CMsb* GetTagged(const char* szTag) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;
};

class CMsbNumeroBin : public CMsbBin {
 public:
  float GetFloat() const override;
  int32_t GetInt() const override;
  bool GetBool() const override { return GetFloat() != 0.0f; }
  const char* GetStringPtr() const override { return ""; }
  void GetString(char* pBuffer, int32_t iLong) const override;
  void Print(int32_t iIndent, bool bEnLista) const override;
};

// Answers every query through the element of its list chosen by the current difficulty level.
class CMsbDificultadBin : public CMsbBin {
 public:
  CMsb* GetTagged(const char* szTag) const override;
  CMsb* GetIndexed(int32_t iIndice) const override;
  int32_t GetNumIndexed() const override;
  float GetFloat() const override;
  int32_t GetInt() const override;
  const char* GetStringPtr() const override;
  void GetString(char* pBuffer, int32_t iLong) const override;
  void GetToken(char* szToken) const override;
  void GetStringAlloc(char** ppszSlot) const override;
  bool GetBool() const override;
  void Print(int32_t iIndent, bool bEnLista) const override;

 private:
  const CMsb* Elemento() const;
};

class CFicheroMsbBin : public CFicheroMsb {
 public:
  CFicheroMsbBin() = default;
  ~CFicheroMsbBin() override { Libera(); }
  CFicheroMsbBin(const CFicheroMsbBin&) = delete;
  CFicheroMsbBin& operator=(const CFicheroMsbBin&) = delete;

  // Loads a whole file image beginning with "BSMB" (a copy of it; the second form keeps the
  // caller's image). Every count, index and offset is checked first; a bad image is refused with
  // a logged error and leaves the document invalid.
  void Carga(const uint8_t* pDatos, size_t n);
  void Carga(std::unique_ptr<char[]> pImagen, size_t n);
  void Libera() override;

  CMsb* GetNodo(uint32_t uIndice) const override;
  bool Contiene(const CMsb* pNodo) const override;
  uint32_t GetNumLista(uint32_t uLista) const override;
  CMsb* GetElementoLista(uint32_t uLista, uint32_t i) const override;
  uint32_t GetNumTags(uint32_t uRegistro) const override;
  const TEntradaMsbBin* GetEntrada(uint32_t uRegistro, uint32_t i) const override;
  CMsb* BuscaTag(uint32_t uRegistro, const char* szTag) const override;
  // Every tag of the table in the record, as BuscaTag would find each.
  void BuscaTags(uint32_t uRegistro, const CTablaTagsMsb& tabla, const CMsb** apNodos) const;
  const char* GetTextoTag(uint32_t uOffset) const override;
  const char* GetTextoCadena(uint32_t uOffset) const override;

  uint32_t GetNumNodos() const { return m_uNumNodos; }

 private:
  struct alignas(CMsbBin) TSlotNodo {
    std::byte datos[sizeof(CMsbBin)];
  };
  // A table of the image: `n` items of `tam` bytes (32-bit fields) from `p`, read field by field.
  struct TTabla {
    const uint8_t* p = nullptr;
    uint32_t n = 0;
    uint32_t tam = 8;
    uint32_t U32(uint64_t i, uint32_t campo) const { return LeeU32LE(p + i * tam + 4 * campo); }
  };
  struct TRango {
    uint32_t uCuenta, uPrimero;
  };
  TRango Rango(const TTabla& t, uint32_t i) const { return {t.U32(i, 0), t.U32(i, 1)}; }
  uint32_t Tipo(uint32_t v) const { return m_Nodos.U32(v, 0); }
  uint32_t Valor(uint32_t v) const { return m_Nodos.U32(v, 1); }

  void CargaImagen();
  bool LeeTablas();
  bool Valida();
  // The node graph: acyclic, nested no deeper than a text document may be, of bounded size once
  // unfolded into a tree. ValidaEnOrden answers in one pass for images in the writer's order
  // (-1 when the image is not), ValidaGrafo for any image.
  bool ValidaProfundidad() const;
  int32_t ValidaEnOrden() const;
  bool ValidaGrafo() const;
  // Makes the node objects, each checking its value against its table; false on a bad value.
  bool CreaNodos();

  std::unique_ptr<char[]> m_pImagen;  // the file image; the tables below point into it
  size_t m_nImagen = 0;
  TTabla m_Nodos, m_Registros, m_EntradasImagen, m_Listas, m_Elementos;
  const char* m_pTextoTags = nullptr;
  uint32_t m_nTextoTags = 0;
  const char* m_pTextoCadenas = nullptr;
  uint32_t m_nTextoCadenas = 0;

  std::unique_ptr<TSlotNodo[]> m_pNodos;
  uint32_t m_uNumNodos = 0;
  std::vector<TEntradaMsbBin> m_Entradas;  // the entry table, decoded (callers get pointers)
  std::vector<uint64_t> m_ClavesTags;      // the key of the tag text at each offset an entry names
  // For each table asked of the document, the index in it of the tag text at each offset (-2: not
  // worked out yet); tags are usually stored once, so records share the answers.
  struct TIndicesTabla {
    uint32_t uIdTabla;
    std::vector<int8_t> indices;
  };
  mutable std::vector<TIndicesTabla> m_IndicesTablas;
};
