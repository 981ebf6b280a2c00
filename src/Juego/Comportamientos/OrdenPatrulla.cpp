/*
 * Compares patrol orders and writes them out as text for the debug panel. DebugInfo has TextoDebug
 * fill a local buffer, which takes the kind's name from NombreTipo. Nothing here changes an order.
 */
#include "Juego/Comportamientos/OrdenPatrulla.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Indexed by TTipo, so the names must follow the enum's order: VE_A_PUNTO is 4 and its name is the
// fifth. A new kind needs its name at the same place and a larger NUM_TIPOS.
const char* const kNombres[TOrdenPatrulla::NUM_TIPOS] = {
    "NINGUNA",       "HAZTE_INVISIBLE", "HAZTE_VISIBLE",       "DISTRAETE",
    "VE_A_PUNTO",    "VE_A_TARGET",     "PASA_POR_TRANSFER",   "VE_A_PUNTO_EN_FORMACION",
    "VE_A_PUNTO_Y_ENCARA", "ENFUNDA",   "MIRA_ALREDEDOR",      "ENCARA_ANGULO",
    "ENCARA_POSICION", "ATIENDE_CADAVER", "DISPARA_FOGUEO",    "CAMBIA_POSTURA",
    "DEJA_LO_QUE_HACES", "SE_FANTASMA", "DEJA_DE_SER_FANTASMA", "APUNTA",
    "APUNTA_QUIETO", "APUNTA_CON_RETARDO", "DISPARA",          "DETEN",
    "ESPERA",        "BUSCA",           "PATEA",               "ECHA_BULLA",
    "SAL_DE_HABITACULO", "ESCANEA",     "DEJA_DE_ESCANEAR",    "COGE",
    "ENTRA_EN_CARCEL", "DEJAS_DE_ESTAR_DETENIDO",
};

int32_t IndiceSector(const CSector* s) { return s ? int32_t(s->m_nIndice) : -1; }

// Coordinates must match exactly, with no tolerance, and sectors are compared by address.
bool MismaPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  return a.vPos.x == b.vPos.x && a.vPos.y == b.vPos.y && a.vPos.z == b.vPos.z && a.pSector == b.pSector;
}

// Two targets on the same unit still differ when one of their three stored positions does.
bool MismoTarget(const TTarget& a, const TTarget& b) {
  return a == b && MismaPos(a.m_PosBicho, b.m_PosBicho) && MismaPos(a.m_PosDummy, b.m_PosDummy) &&
         MismaPos(a.m_PosDuenoDummy, b.m_PosDuenoDummy);
}

}  // namespace

const char* TOrdenPatrulla::NombreTipo(int32_t iTipo) {
  return iTipo >= 0 && iTipo < NUM_TIPOS ? kNombres[iTipo] : "DESCONOCIDO";
}

bool TOrdenPatrulla::operator==(const TOrdenPatrulla& o) const {
  return Tipo == o.Tipo && Angulo == o.Angulo && Tiempo == o.Tiempo && Postura == o.Postura &&
         MismaPos(DescPos, o.DescPos) && Velocidad == o.Velocidad && Corriendo == o.Corriendo && Bicho == o.Bicho &&
         MismoTarget(Target, o.Target);
}

void TOrdenPatrulla::TextoDebug(char* sz, int32_t iLong) const {
  // A unit takes precedence over a dummy when the target has both.
  const char* szClase = Target.m_pBicho ? "Bicho" : Target.m_pDummy ? "Dummy" : "Nada";
  const CBicho* pDueno = Target.GetBicho();
  const TDescriptorPos& pt = Target.GetDescriptorPos();
  char szTarget[200];
  std::snprintf(szTarget, sizeof szTarget, "%s %s (%f %f %f/%d)", szClase, pDueno ? pDueno->m_szToken : "Nadie",
                double(pt.vPos.x), double(pt.vPos.y), double(pt.vPos.z), IndiceSector(pt.pSector));
  // iLong must not be negative, since it becomes an unsigned size; longer text is cut. The angle
  // is printed in degrees, with 2147483648 as 180, so 1073741824 shows as 90.
  std::snprintf(sz, size_t(iLong),
                "Tipo: %s\nBicho: %s\nTarget: %s\nDescPos: (%f, %f, %f/%d)\nVelocidad: %f\nCorriendo: %s\nPostura: "
                "%u\nTiempo: %u\nAngulo: %f\n",
                NombreTipo(Tipo), Bicho ? Bicho->m_szToken : "NINGUNO", szTarget, double(DescPos.vPos.x),
                double(DescPos.vPos.y), double(DescPos.vPos.z), IndiceSector(DescPos.pSector), double(Velocidad),
                Corriendo ? "Si" : "No", Postura, Tiempo, double(Angulo) * 180.0 / 2147483648.0);
}

void TOrdenPatrulla::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[800];
  TextoDebug(sz, int32_t(sizeof sz));
  pTraza->AddEntry("Orden: ", "", sz);
}
