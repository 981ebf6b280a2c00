#pragma once
// The mission's list of animated faces for the interface windows, read from
// "DATA\ANIMS\SECUENCIAS3D.MSB". With the preference CARAS3D each face is an .ABI animation whose
// sequences are rendered frame by frame on demand (and optionally kept per sequence); without it
// each face is one still picture of the faces library. FRAMEADO_ADAPTATIVO (with CARAS3D) gives a
// new picture every other request. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

class CMsb;
class GEGrafico;
class Secuencia3D;

// A play request of a 3D-sequence control, owned by the caller (one per animation shown).
struct TPeticionSecuencia3D {
  int32_t iSecuencia = 0;  // face id
  int32_t iValor = 0;      // sequence index within the face
  uint32_t uContador = 0;  // frame counter: 0 when the request becomes current
  uint8_t bFlag = 0;       // keep the rendered frames in the sequence's cache
  int32_t iValor2 = 0;
  uint8_t bReemplaza = 0;
};

// True for the ids of the user-order verbs, 0 to 266.
bool EsVerboValido(int32_t iVerbo);

class GestorGeneralSecuencias3D {
 public:
  struct BorraGrafico {
    void operator()(GEGrafico* p) const;
  };
  using GraficoPropio = std::unique_ptr<GEGrafico, BorraGrafico>;
  // One sequence of a face.
  struct TItem {
    int32_t iIdCara = 0;
    int32_t iSecuencia = 0;                  // index in the .ABI (0 without CARAS3D)
    Secuencia3D* pControlador = nullptr;     // shared by the face's items; owned through item 0
    GEGrafico* pGrafico = nullptr;           // the GRL picture, not owned
    uint32_t uNumFrames = 1;
    int32_t nCacheados = 0;
    std::unique_ptr<std::vector<GraficoPropio>> pCache;  // frames in order, once asked
  };
  struct TEntrada {
    std::vector<TItem> Items;
  };

  GestorGeneralSecuencias3D() = default;
  virtual ~GestorGeneralSecuencias3D();
  GestorGeneralSecuencias3D(const GestorGeneralSecuencias3D&) = delete;
  GestorGeneralSecuencias3D& operator=(const GestorGeneralSecuencias3D&) = delete;

  // Reads the face list with the preferences in force. 0; 1 (with a log line and no faces) when
  // the file does not load or has no SECUENCIAS list. A face whose animation does not load is kept
  // without sequences.
  int32_t Init();
  virtual void Libera();

  // The sequence index of a name (case-insensitive) in the first face with that id that has it;
  // 0 for a still face; -1 when none answers.
  int32_t BuscaSecuencia(int32_t iIdCara, const char* szNombre) const;
  // The picture for the request's counter, and the counter moved on (back to 0 after the last
  // frame: a smaller counter means the sequence played through). Null: keep showing the previous
  // picture. A picture not cached stays the face's and is overwritten by its next render (the same
  // graphic, so a control still showing it never shows freed memory). A face id that answers no
  // request is logged once until the next Init (a control asks every frame).
  GEGrafico* GetFrame(TPeticionSecuencia3D& peticion);

  int32_t NumEntradas() const { return int32_t(m_Lista.size()); }
  const TEntrada* GetEntrada(int32_t i) const {
    return i >= 0 && i < NumEntradas() ? m_Lista[size_t(i)].get() : nullptr;
  }

  uint8_t m_b3D = 0;          // CARAS3D: rendered faces (the controls anchor them at their base)
  uint8_t m_bAdaptativo = 0;  // FRAMEADO_ADAPTATIVO with CARAS3D
  uint8_t m_bIniciado = 0;

 private:
  void LeeEntrada(const CMsb& nodo);
  void AnadeSecuencias3D(TEntrada& entrada, const char* szAbi, GEGrafico* pGrafico);
  TItem* BuscaItem(const TPeticionSecuencia3D& peticion);
  GEGrafico* Renderiza(TItem& item, uint32_t uFrame);

  std::vector<std::unique_ptr<TEntrada>> m_Lista;
  std::vector<int32_t> m_IdsAvisados;  // face ids already logged as missing
};
