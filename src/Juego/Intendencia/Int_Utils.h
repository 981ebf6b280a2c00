#pragma once
// Small parts of the mission logic: the debug-text append, event codes, the unit lists the
// mission variants watch, the route bank, the zone reactions and the interlude records.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Juego/Comportamientos/RecPatrulla.h"

class CCampoGrabacarga;
class CMsb;
class CSector;
class CStreamGrabacarga;
class IBicho;

// Appends printf-formatted text to a debug text that never grows past uMax characters (what
// passes is cut).
void AnadeDebug(std::string& s, size_t uMax, const char* szFormato, ...) __attribute__((format(printf, 3, 4)));
inline const char* SiNo(bool b) { return b ? "SI" : "NO"; }
// At most four characters packed, the first in the most significant byte; empty or null gives 0.
int32_t CodigoEvento(const char* sz);
// The four characters of a code, for logs (zero bytes dropped).
std::string TextoCodigo(int32_t iCodigo);

// A list of units kept by token, with a living count that deaths lower instead of a recount.
class CListaBichosIntendencia {
 public:
  struct TEntrada {
    IBicho* pBicho = nullptr;
    char szToken[32] = {};
  };
  // One unresolved entry per token of the list; 1 (with an assertion) when the node is missing.
  int32_t Init(const CMsb* pLista);
  void Limpia();
  void Libera() { m_Entradas.clear(); }
  // Appends the unit; the new living count (a dead unit is reported and counted all the same).
  int32_t Mete(IBicho* pBicho);
  // The squad members present, by their fixed tokens.
  void MeteEscuadra();
  void NotificaMuerte(const IBicho* pBicho);
  bool Contiene(const IBicho* pBicho) const;
  // Every living member lies in the mission zone (true without living members).
  bool TodosEnZona(int32_t iZona) const;
  // Every entry finds its unit again by token.
  void Resuelve();
  int32_t CuentaVivos() const;
  void DebugInfo(std::string& s, size_t uMax, const char* szTitulo) const;
  // Presence word, initialised byte, 3 padding bytes, living count, member count, the tokens.
  // Reading leaves every entry unresolved. 0, or 1 for a broken record.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  int32_t m_iVivos = 0;
  std::vector<TEntrada> m_Entradas;
};

// The mission's named routes (BANCORUTAS's RUTAS), in reading order.
class CBancoRutas {
 public:
  // Never fails; routes that fail to read are left out.
  int32_t Init(const CMsb* pBanco);
  void Libera();
  // The first route of exactly this name; null when none. Valid until the bank changes.
  CRuta* BuscaRuta(const char* szNombre);
  bool GrabaCarga(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  std::vector<CRuta> m_Rutas;
};

// Loud sounds heard in a sector zone of a scenario raise an event.
class CReaccionesIntendencia {
 public:
  struct TReaccion {
    int32_t iEscenario = -1;
    uint8_t bSoloExplo = 0;
    uint8_t bRepetible = 0;
    uint8_t bDisparada = 0;
    int32_t iZona = -1;
    int32_t iEvento = 0;
  };
  // Never fails: a record without ESC, ZONA or EVENTO, or naming what does not exist, is logged
  // and never matches.
  int32_t Init(const CMsb* pLista);
  void Libera() { m_Reacciones.clear(), m_bInicializado = 0; }
  // A sound of kind iTipo in the sector; raises through the mission logic each reaction it fires.
  void Sonido(int32_t iTipo, const CSector* pSector);
  bool GrabaCarga(CCampoGrabacarga& c, bool bGraba);

  uint8_t m_bInicializado = 0;
  std::vector<TReaccion> m_Reacciones;
};

// A mission event that plays an interlude in a window, with the view a world viewer shows.
struct TEventoInterludio {
  int32_t iEvento = 0;
  char szFichero[30] = {};
  int32_t aiPosVentana[2] = {0, 0};
  int32_t iEscenario = -1;
  float afPosCamara[3] = {0, 0, 0};
  int32_t iCamara = 0;
  float fAngulo = 0, fInclinacion = 0, fZoom = 0;

  // 0, or 1 when EVENTO or ESCENARIO is missing.
  int32_t Init(const CMsb* pRegistro);
  // The 76 bytes of its saved form.
  void GrabaCarga(CCampoGrabacarga& c);
};
