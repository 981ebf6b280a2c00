#pragma once
// The squad's spoken replies: for every squad member and two crowd voices, the lists of reply
// recordings of "DATA\SONIDOS\ESA\ESA.MSB", one reply played at a time as a streamed sound. The
// interface root decides who speaks and how (CSupraInterfaz::TocaSonidoESA); this chooses the
// recording and plays it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Base/RefSegura.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Unidades/AcUsuario.h"

class CMsb;

// Reply kinds: the units' own (TRespuestaVoz) and one of the interface's.
enum : int32_t { ESA_LIBRE = 8 };

class CSonidosESA {
 public:
  static constexpr const char* FICHERO = "DATA\\SONIDOS\\ESA\\ESA.MSB";
  static constexpr int32_t NUM_VOCES = 10, NUM_TIPOS = 9, NUM_TONOS = 2, NUM_AUDIENCIAS = 2;
  // The crowd allies' two voices.
  static constexpr int32_t VOZ_CHUSMA_1 = 8, VOZ_CHUSMA_2 = 9;
  // Of every five replies the sixth comes from the rare list.
  static constexpr int32_t REPLICAS_ANTES_DE_RARA = 5;
  static constexpr int32_t TAM_NOMBRE = 256;

  // The recordings of one list, played in turn.
  struct TLista {
    std::vector<std::string> nombres;
    int32_t iPosicion = 0;
  };
  struct TEntrada {
    std::array<TLista, 2> listas;  // main, rare
  };

  CSonidosESA() = default;
  ~CSonidosESA();
  CSonidosESA(const CSonidosESA&) = delete;
  CSonidosESA& operator=(const CSonidosESA&) = delete;

  // Opens ESA.MSB (or an MSB text) and loads, for each ally sub-interface's name, its voice into
  // the slot of its face type, then CHUSMA_01 and CHUSMA_02. A voice that loads nothing logs and
  // leaves every reply silent.
  void Carga(const std::vector<std::string>& aliados, const char* szTexto = nullptr);
  // A reply of the unit (bPrecavido: the quiet tone; bMultiple: as the voice of a selection).
  void Toca(IBicho* pBicho, int32_t iTipo, bool bPrecavido, bool bMultiple);
  // The last reply's stream still plays (false while nothing is loaded).
  bool Sonando() const;
  void Libera();

  bool EstaCargado() const { return m_bCargado; }
  const std::string& GetUltimoFichero() const { return m_sUltimo; }
  int32_t GetUltimoTipo() const { return m_iUltimoTipo; }
  int32_t GetVozChusma() const { return m_iVozChusma; }
  int32_t GetContador() const { return m_iContador; }
  const TEntrada& GetEntrada(int32_t iVoz, int32_t iTipo, int32_t iTono, int32_t iAudiencia) const {
    return m_aEntradas[Indice(iVoz, iTipo, iTono, iAudiencia)];
  }

 private:
  static size_t Indice(int32_t iVoz, int32_t iTipo, int32_t iTono, int32_t iAudiencia) {
    return size_t(((iVoz * NUM_TIPOS + iTipo) * NUM_TONOS + iTono) * NUM_AUDIENCIAS + iAudiencia);
  }
  bool CargaVoz(const CMsb* pRaiz, const char* szVoz, int32_t iIndice);
  void Para();

  std::vector<TEntrada> m_aEntradas = std::vector<TEntrada>(size_t(NUM_VOCES * NUM_TIPOS * NUM_TONOS * NUM_AUDIENCIAS));
  int32_t m_iUltimoTipo = NUM_TIPOS;  // none
  CRefSegura<IBicho> m_refUltimoHablante;
  CRefSegura<IBicho> m_refUltimoChusma;
  int32_t m_iVozChusma = VOZ_CHUSMA_1;
  std::string m_sUltimo;
  int32_t m_iStream = 0;
  bool m_bCargado = false;
  int32_t m_iContador = 0;
};
