#pragma once
// The shot support: whether a shot of one of the 74 kinds can reach a unit, a dummy or a position,
// and the shot itself. A test or a shot copies the kind's profile row into a descriptor on the
// stack, fills in shooter and target, runs the tests the row asks for and hands the descriptor
// to Dispara (direct hit, bullet, explosion with its effects, sounds).
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/Disparos.h"

class CBala;
class CBicho;
class CDummy;
class CSector;

// Four-character code, first character in the most significant byte.
constexpr uint32_t Fli(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}

struct TDescriptorDisparo {
  int32_t iTipo = 0;
  int32_t iClaseArma = 0;     // first index of the range table
  int32_t iFilaImpacto = 0;   // row of the impact-kind table
  uint8_t bCantidad = 0;      // the impact's amount is replaced (no row sets it)
  int32_t iCantidad = -1;
  uint8_t bRangoTest = 1;     // range test in the can-hit operations
  uint8_t bRangoDisparo = 1;  // range test in the test-and-fire operations
  uint8_t bLineaFuego = 1;
  uint8_t bTestArco = 0;
  uint8_t bRangoPorAltura = 0;
  int32_t iMetodoLinea = 1;   // 1 clear segment, 2 thrown object, other: the test fails
  float fFactorAltura = 0.0f;
  float fArco = 0.0f;         // degrees
  float fDistanciaMinima = 0.0f;
  uint32_t uSonido = 0;
  uint32_t uSonidoLogico = 0;
  CBicho* pTirador = nullptr;
  TVector3 vTirador{0, 0, 0};
  TVector3 vVentana{0, 0, 0};
  CSector* pSectorTirador = nullptr;
  CSector* pSectorVentana = nullptr;
  CBicho* pVentana = nullptr;
  uint8_t bTocaSonido = 0;
  uint8_t bEmiteSonidoLogico = 0;
  uint32_t uSonidoImpacto = 0;
  uint32_t uSonidoLogicoImpacto = 0;
  CBicho* pBlanco = nullptr;  // the target unit, or the dummy's owner
  TVector3 vBlanco{0, 0, 0};
  TVector3 vDueno{0, 0, 0};
  CSector* pSectorBlanco = nullptr;
  CSector* pSectorDueno = nullptr;
  uint8_t bTocaSonidoImpacto = 0;
  uint8_t bEmiteSonidoLogicoImpacto = 0;
  uint8_t bFogueo = 0;
  uint8_t bBala = 0;
  uint8_t bPorVentana = 0;
  uint8_t bDummy = 0;
  uint8_t bImpactaEnCamino = 0;
  uint8_t bExplosion = 0;
  int32_t bEfectos = 0;
  int32_t iTipoExplosion = 3;
  int32_t iTipoEfecto = 1;
  uint8_t bSinTests = 0;
  int32_t iEscenarioBlanco = -1;
  int32_t iCategoriaSonido = 1;
  uint8_t bProbando = 0;
};

// The kind's profile row (row i is kind i); null off the table.
const TDescriptorDisparo* GetPerfilDisparo(int32_t iTipo);
const char* GetNombreTipoDisparo(int32_t iTipo);
constexpr int32_t NUM_CLASES_ARMA = 14;
constexpr int32_t NUM_CLASES_BLANCO = 9;
// range[weapon class][target class][difficulty]; 0 off the table.
float GetRangoDisparo(int32_t iClaseArma, int32_t iClaseBlanco, int32_t iDificultad);

bool CompruebaRango(const TDescriptorDisparo& d, int32_t iClaseBlanco);
bool CompruebaRangoPorAltura(const TDescriptorDisparo& d, int32_t iClaseBlanco);
bool CompruebaArcoVentana(const TDescriptorDisparo& d);
// Thrown objects: a line that reaches the other end either way, or an obstacle lower than both ends.
bool HayLineaDeFuego(const TVector3* a, const TVector3* b, CSector* sa, CSector* sb);
// A new bullet of the shooter's side; null without shooter or for another side.
CBala* CreaBala(const CBicho* pTirador);
bool Dispara(TDescriptorDisparo& d);

// Can-hit (no world change) and test-and-fire operations; `bComprueba` runs the tests first.
bool PuedeDispararABicho(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararABichoDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararADummy(int32_t iTipo, CBicho* pTirador, CDummy* pDummy, int32_t iClase);
bool PuedeDispararADummyDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CDummy* pDummy, int32_t iClase);
bool PuedeDispararAPos(int32_t iTipo, CBicho* pTirador, const TVector3& v, int32_t iEscenario, int32_t iClase);
bool PuedeDispararAPosDeOtroEscenario(int32_t iTipo, CBicho* pTirador, const TVector3& v, int32_t iEscenario,
                                      int32_t iClase);
bool PuedeDispararAPosADistancia(int32_t iTipo, CBicho* pTirador, const TVector3& v, int32_t iEscenario,
                                 int32_t iClase);
void DisparaABicho(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase, bool bComprueba);
void DisparaABichoDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase, bool bComprueba);
void DisparaADummy(int32_t iTipo, CBicho* pTirador, CDummy* pDummy, int32_t iClase, bool bComprueba);
void DisparaADummyDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CDummy* pDummy, int32_t iClase, bool bComprueba);
void DisparaAPos(int32_t iTipo, CBicho* pTirador, const TVector3& v, int32_t iEscenario, int32_t iClase,
                 bool bComprueba);
void DisparaAPosDeOtroEscenario(int32_t iTipo, CBicho* pTirador, const TVector3& v, int32_t iEscenario,
                                int32_t iClase, bool bComprueba);
void DisparaAPosAnonimo(int32_t iTipo, const TVector3& v, int32_t iEscenario, int32_t iClase, bool bComprueba);

// Where the shots' noises go; tests put a recorder in its place.
class ISalidaDisparos {
 public:
  virtual ~ISalidaDisparos() = default;
  // A category below 0 plays the sound without one.
  virtual void Sonido(uint32_t uFli, const TVector3& v, int32_t iEscenario, int32_t iCategoria, const char* szEmisor);
  virtual void SonidoLogico(uint32_t uFli, const TVector3& v, CSector* pSector, CBicho* pEmisor);
};
ISalidaDisparos& SalidaDisparos();
void SetSalidaDisparos(ISalidaDisparos* pSalida);  // null: the world's sounds

// The support the shot wrappers reach through g_pApoyoDisparo.
IApoyoDisparo& GetApoyoDisparo();
