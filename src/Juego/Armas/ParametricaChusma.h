#pragma once
// The crowd parameter tables: the vision, weapon and crowd types that scripted allies and crowds
// take their senses, weapon and look from, read from the crowd parameter file when a mission's
// world starts and freed when the world is released. One instance for the program
// (g_ParametricaChusma); the free functions below act on it. Main thread only.
#include <cstdint>
#include <memory>

class CMsb;
class CStreamGrabacarga;

constexpr int32_t TAM_NOMBRE_TIPO_CHUSMA = 32;  // names hold 31 characters and their zero

// A vision type; its saved form is these 56 bytes in this order.
struct TTipoVista {
  char szNombre[TAM_NOMBRE_TIPO_CHUSMA];
  float fRangoCorto;
  float fRangoNormal;
  float fRangoLargo;
  float fAmplitudCorta;  // fields of view, degrees
  float fAmplitudNormal;
  float fAmplitudLarga;
};

// A weapon type; its saved form is these 56 bytes in this order.
struct TTipoArma {
  char szNombre[TAM_NOMBRE_TIPO_CHUSMA];
  float fAlcanceMax;
  int32_t iCadencia;
  uint8_t bMunicionFinita;
  uint8_t abRelleno[3];  // carried through saved games as found
  int32_t iBalasIniciales;
  int32_t iBalasPorDisparo;
  int32_t iTipoItem;  // InfoEspecial item type of its shot type (TipoItemPorNombreArma); 0: none
};

// A crowd type: its four names are its saved form (128 bytes); the two references are found by
// name in the other tables (null when they hold no such name).
struct TTipoChusma {
  char szNombre[TAM_NOMBRE_TIPO_CHUSMA];
  char szAnim[TAM_NOMBRE_TIPO_CHUSMA];  // the member's .ANI name
  char szVista[TAM_NOMBRE_TIPO_CHUSMA];
  char szArma[TAM_NOMBRE_TIPO_CHUSMA];
  TTipoVista* pVista;
  TTipoArma* pArma;
};

class CParametricaChusma {
 public:
  // Reads TIPOS_VISTA, TIPOS_ARMA and TIPOS_CHUSMA from the document's root: 0 when all three
  // were read; 1 when one is missing or empty, and when the tables are loaded already (nothing
  // changes then). What a failed read allocated stays until Libera.
  int32_t Carga(const CMsb* pRaiz);
  // When loaded: every table freed, not loaded, not valid.
  void Libera();
  bool Cargada() const { return m_bCargada != 0; }
  bool Valida() const { return m_bValida != 0; }

  // Case-blind searches by name. The crowd search needs valid tables; the vision and weapon
  // searches only loaded ones (the crowd table resolves its names while a load is under way).
  TTipoChusma* BuscaChusma(const char* szNombre) const;
  TTipoVista* BuscaVista(const char* szNombre) const;
  TTipoArma* BuscaArma(const char* szNombre) const;
  // Counts and elements when valid (0 and null otherwise, and for an index out of range).
  int32_t NumChusma() const { return m_bValida ? m_Chusma.n : 0; }
  int32_t NumVista() const { return m_bValida ? m_Vista.n : 0; }
  int32_t NumArma() const { return m_bValida ? m_Arma.n : 0; }
  TTipoChusma* Chusma(int32_t i) const { return Elemento(m_Chusma, i); }
  TTipoVista* Vista(int32_t i) const { return Elemento(m_Vista, i); }
  TTipoArma* Arma(int32_t i) const { return Elemento(m_Arma, i); }

  // The "PRCH" block of the world's saved section: 0, or 1 on a short, cut or refused block
  // (logged); a failed read leaves the tables freed.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  template <class T>
  struct TTabla {
    std::unique_ptr<T[]> p;  // null: no table
    int32_t n = 0;
  };
  template <class T>
  T* Elemento(const TTabla<T>& t, int32_t i) const {
    return m_bValida && t.p && i >= 0 && i < t.n ? &t.p[i] : nullptr;
  }
  void Vacia();
  void ResuelveReferencias(TTipoChusma& c) const;
  template <class T, class FnLee>
  bool LeeTabla(const CMsb* pRaiz, const char* szSeccion, TTabla<T>& t, FnLee fnLee);
  bool GrabaCargaTablas(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bCargada = 0;
  uint8_t m_bValida = 0;
  TTabla<TTipoVista> m_Vista;
  TTabla<TTipoArma> m_Arma;
  TTabla<TTipoChusma> m_Chusma;
};
extern CParametricaChusma g_ParametricaChusma;

// The tables' operations as the rest of the game calls them, on g_ParametricaChusma.
int32_t CargaParametricaChusma(const CMsb* pRaiz);
void LiberaParametricaChusma();
bool ParametricaChusmaValida();
TTipoChusma* BuscaTipoChusma(const char* szNombre);
TTipoVista* BuscaTipoVista(const char* szNombre);
TTipoArma* BuscaTipoArma(const char* szNombre);
int32_t GetNumTiposChusma();
int32_t GetNumTiposVista();
int32_t GetNumTiposArma();
TTipoChusma* GetTipoChusma(int32_t i);
TTipoVista* GetTipoVista(int32_t i);
TTipoArma* GetTipoArma(int32_t i);
int32_t GrabaCargaParametricaChusma(bool bGraba, CStreamGrabacarga* pStream);

// The InfoEspecial item type of a SHOOT text (PISTOLA 12, FUSIL 13, METRALLETA 57, RIFLE_FRANCO 14,
// ARPON 61, BAZOOKA 37, GRANADA 38, compared without regard to case); 0 for any other text.
int32_t TipoItemPorNombreArma(const char* szTexto);
