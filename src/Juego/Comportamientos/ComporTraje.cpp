/*
 * Holds what a uniform is and how worn it is, and offers that as an item that can be picked up.
 * Init fills m_Info from the mission data, Liga publishes its address on the unit, and PostInit
 * turns the prisoner zone's name into a number. Whoever reads the published record sees this same
 * m_Info, so later changes show there at once.
 */
#include "Juego/Comportamientos/ComporTraje.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Utils/DatoPorNombre.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/TablaTrajes.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
CDatoPorNombre g_DesgasteTrajes("TICKSDESGASTETRAJES");
}  // namespace

// Zone -1 means none, the same value a failed lookup gives. The zone's name is not touched; Init
// clears it.
void ComporTraje::Resetea() {
  m_Info = TInfoTraje{};
  m_Info.eTipo = TRAJE_NINGUNO;
  m_Info.eRango = RANGO_NINGUNO;
  m_Info.bDeNieve = 0;
  m_Info.iZonaInvisiblePreso = -1;
}

void ComporTraje::Desactiva() {
  Resetea();
  CComportamiento::Desactiva();
}

int32_t ComporTraje::Init(const CMsb* pMsb) {
  Desactiva();
  m_szZonaPreso[0] = '\0';
  const int32_t r = CComportamiento::Init(pMsb);
  if (r != 0) return r;
  // One buffer serves three texts, so each is converted before the next read overwrites it.
  char sz[100] = {};
  if (pMsb) pMsb->GetStringDef("TIPOTRAJE", sz, sizeof sz, "NINGUNTRAJE");
  m_Info.eTipo = pMsb ? BuscaTipoTraje(sz) : TRAJE_NINGUNO;
  if (pMsb) pMsb->GetStringDef("RANGO", sz, sizeof sz, "RANGO_NINGUNO");
  m_Info.eRango = pMsb ? BuscaRango(sz) : RANGO_NINGUNO;
  if (pMsb) pMsb->GetStringDef("ASPECTO", sz, sizeof sz, "ASPECTO_DEFAULT");
  m_Info.iAspecto = pMsb ? BuscaAspecto(sz) : 0;
  m_Info.bDeNieve = pMsb && pMsb->GetBoolDef("ESDENIEVE", false) ? 1 : 0;
  if (pMsb) pMsb->GetStringDef("ZONAPRESO", m_szZonaPreso, sizeof m_szZonaPreso, "");
  // Remaining wear starts equal to the total. With SEGASTA false it becomes SIN_DESGASTE, which
  // GetUsos tests for.
  m_Info.iDesgasteTotal = m_Info.iDesgasteRestante = g_DesgasteTrajes.Entero(0);
  if (pMsb && !pMsb->GetBoolDef("SEGASTA", true)) m_Info.iDesgasteRestante = TInfoTraje::SIN_DESGASTE;
  return 0;
}

int32_t ComporTraje::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_TRAJE, &m_Info, FC_GENERICO);
  return 0;
}

void ComporTraje::PostInit() {
  if (!m_szZonaPreso[0]) return;
  IIntendencia* pIntendencia = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
  m_Info.iZonaInvisiblePreso = pIntendencia ? pIntendencia->BuscaZona(m_szZonaPreso) : -1;
  ASSERTGLOG(m_Info.iZonaInvisiblePreso != -1, "El traje %s no reconoce la zona de presos %s.",
             m_pBicho ? m_pBicho->m_szToken : "", m_szZonaPreso);
}

bool ComporTraje::GetUsos(int32_t* piUsos, bool* pb) {
  if (m_Info.iDesgasteRestante == TInfoTraje::SIN_DESGASTE || m_Info.iDesgasteTotal <= 0) return false;
  // Percentage left, rounded down: 450 of 600 gives 75, and 1 of 600 gives 0. The 64-bit product
  // keeps large counts from overflowing.
  if (piUsos) *piUsos = int32_t(int64_t(m_Info.iDesgasteRestante) * 100 / m_Info.iDesgasteTotal);
  if (pb) *pb = false;
  return true;
}

int32_t ComporTraje::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporTraje", {INFO_ESPECIAL_TRAJE, &m_Info}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { Resetea(); },
      [&](bool g) {
        // Zeroed first because bytes 9 to 11, after the single byte at 8, are not filled.
        uint8_t img[28] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.I32(0, m_Info.eTipo);
          b.I32(4, m_Info.eRango);
          b.Byte(8, m_Info.bDeNieve);
          b.I32(12, m_Info.iZonaInvisiblePreso);
          b.I32(16, m_Info.iDesgasteRestante);
          b.I32(20, m_Info.iDesgasteTotal);
          b.I32(24, m_Info.iAspecto);
        });
      });
}
