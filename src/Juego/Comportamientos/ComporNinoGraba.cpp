// The child's saved form and debug panel.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

// Carries the child's private members through one stream in both directions: bGraba picks saving
// or loading, and the same calls run either way. Their order is the file format, so moving, adding
// or dropping a field puts older records out of step. Each method returns false at its first
// failure.
struct GrabaNino {
  CComporNino& c;
  bool bGraba;
  CStreamGrabacarga* p;

  // The play centre and the two angle words go as one 20-byte block, three floats and two 32-bit
  // words. The unit references, the positions and the transfer list follow, each through its own
  // helper.
  bool Referencias() {
    uint8_t centro[20] = {};
    const int32_t r = GrabaCargaBloque(bGraba, centro, p, [&](CBloqueCrudo& b) {
      b.F32(0, c.m_vCentroDeJuego.x), b.F32(4, c.m_vCentroDeJuego.y), b.F32(8, c.m_vCentroDeJuego.z);
      b.U32(12, c.m_nAnguloVueltas), b.U32(16, c.m_nIncAnguloVueltas);
    });
    if (r != 0) return false;
    auto& d = c.m_MsgDelata;
    for (CBicho** pp : {&d.pBichoDelator, &d.BichoVistoADelatar.pBicho})
      if (GrabaCargaBicho(bGraba, pp, p) != 0) return false;
    for (TDescriptorPos* pos :
         {&d.BichoVistoADelatar.Pos, &c.m_PosConfinamiento, &c.m_PosJapones, &c.m_PosPeligro, &c.m_PosDestino})
      if (GrabaCargaPosicion(bGraba, pos, p) != 0) return false;
    for (CBicho** pp : {&c.m_pDueno, &c.m_pBichoJaponesAlQueVoyAChivarme, &c.m_pBichoMuertoQueHeVisto, &c.m_pCompanero})
      if (GrabaCargaBicho(bGraba, pp, p) != 0) return false;
    if (GrabaCargaListaBichos(bGraba, c.m_ListaTransfers, p) != 0) return false;
    // An entry that comes back null is dropped, so the loaded list holds only real units and keeps
    // its oldest-first order.
    if (!bGraba) std::erase(c.m_ListaTransfers, nullptr);
    return GrabaCargaCampo(p, bGraba, &c.m_bEstoyConMisionero, 1) == 0;
  }

  // Each field has a fixed offset in the 236-byte image, whatever the layout of the class in
  // memory. Bytes 75, 113 to 115 and 159 belong to no field: m_szZonaHuida, for instance, takes 81
  // to 112 and the next 32-bit word starts at 116. The last float ends exactly at 236, so a field
  // added at the end needs a larger TAM_BLOQUE.
  bool Bloque() {
    uint8_t img[CComporNino::TAM_BLOQUE] = {};
    const int32_t r = GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& b) {
      b.I32(0, c.m_eEstado), b.I32(4, c.m_nTipoPuntoDeCentroDeJuego);
      b.Bytes(8, c.m_szMisionero, 32), b.Bytes(40, c.m_szCompanero, 32);
      b.Byte(72, c.m_bEstoyJugando), b.Byte(73, c.m_bElMisioneroHaDichoQueLosAliadosSonAmigos);
      b.Byte(74, c.m_bQuedateDondeEstas);
      b.I32(76, c.m_iZonaHuida), b.Byte(80, c.m_bEstoyEnZonaDeHuida), b.Bytes(81, c.m_szZonaHuida, 32);
      b.I32(116, c.m_iZonaConfinamiento), b.Byte(120, c.m_bEstoyEnZonaDeLaQueNoPuedoSalir);
      b.Bytes(121, c.m_szZonaConfinamiento, 32);
      b.Byte(153, c.m_bVeoMuerto), b.Byte(154, c.m_bVeoAliado);
      b.Byte(155, c.m_bElJapones_AlQueVoyAChivarme_NoPuedeAtendermeAhora), b.Byte(156, c.m_bCorre);
      b.Byte(157, c.m_bPuntoOpuesto), b.Byte(158, c.m_bNuevaOrdenMovimiento);
      b.I32(160, c.m_iReservado160), b.I32(164, c.m_iEscenarioConfinamiento);
      b.I32(168, c.m_nTiempo_ST_JUGANDO_PARADO);
      b.I32(172, c.m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO);
      b.I32(176, c.m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO);
      b.I32(180, c.m_nTiempoNegandome), b.I32(184, c.m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA);
      b.I32(188, c.m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN);
      b.I32(192, c.m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO), b.I32(196, c.m_nTiempoJuntoAMisionero);
      b.I32(200, c.m_nTiempo_ST_CORRIENDO_DESPAVORIDO), b.I32(204, c.m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO);
      b.I32(208, c.m_nCuentaDueno), b.I32(212, c.m_nCuentaMirada), b.I32(216, c.m_iReservado216);
      b.I32(220, c.m_nCuentaExplosivos);
      b.F32(224, c.m_fRadioVueltas), b.F32(228, c.m_fVelAndar), b.F32(232, c.m_fVelCorrer);
    });
    if (r != 0) return false;
    if (bGraba) return true;
    // The names are kept terminated whatever the file held.
    for (char* sz : {c.m_szMisionero, c.m_szCompanero, c.m_szZonaHuida, c.m_szZonaConfinamiento}) sz[31] = '\0';
    // A state must lie between 0 and 17; a saved 18, equal to NUM_ESTADOS, refuses the record.
    const bool bEstado = c.m_eEstado >= 0 && c.m_eEstado < CComporNino::NUM_ESTADOS;
    // Beside the three real kinds, 0 to 2, the value held while a centre is being chosen also
    // passes.
    const bool bCentro = c.m_nTipoPuntoDeCentroDeJuego >= -1 && c.m_nTipoPuntoDeCentroDeJuego <= 2;
    if (!bEstado || !bCentro)
      GLOG("ERR: ComporNino: estado %d o centro de juego %d no validos\n", c.m_eEstado, c.m_nTipoPuntoDeCentroDeJuego);
    return bEstado && bCentro;
  }

  // A 32-bit flag before each part tells whether it exists. On saving it comes from the pointer;
  // on loading the file's value replaces it, and a nonzero one creates an empty object first,
  // which its own grabacarga then fills.
  bool Partes() {
    uint32_t uHay = c.m_pVigilador ? 1 : 0;
    if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
    if (!bGraba && uHay) c.m_pVigilador = std::make_unique<Vigilador>();
    if (uHay && c.m_pVigilador->grabacarga(bGraba, p) != 0) return false;
    uHay = c.m_pGestor ? 1 : 0;
    if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return false;
    if (!bGraba && uHay) c.m_pGestor = std::make_unique<GestorMovimiento>();
    return !uHay || c.m_pGestor->grabacarga(p, bGraba) == 0;
  }
};

int32_t CComporNino::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // Loading may land on an object already in use, so its parts and members are cleared before
  // anything is read.
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  // An inactive behaviour, or one without a unit, has no body: its record ends with the base part,
  // and that is a success. The test must give the same answer on loading as on saving, or the
  // stream would be read out of step.
  if (!m_bActivo || !m_pBicho) return 0;
  GrabaNino g{*this, bGraba, p};
  // The first part that fails stops the chain. Its order is fixed by the format: generator,
  // references, state block, then watcher and movement manager.
  const bool bBien = m_Aleatorio.grabacarga(bGraba, p) == 0 && g.Referencias() && g.Bloque() && g.Partes();
  if (!bBien) {
    GLOG("ERR: ComporNino: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    Libera();
    CComportamiento::Desactiva();
    return 1;
  }
  if (!bGraba) {
    // The watcher is read before the movement manager exists, so the two can only be joined here,
    // once both are loaded.
    if (m_pVigilador) m_pVigilador->SetGestorMovimiento(m_pGestor.get());
    // What is published is the address of the byte, not its value, so it has to be handed over
    // again after a load.
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINO, &m_bEstoyConMisionero);
  }
  return 0;
}

// ---- Names and panel ----

const char* CComporNino::NombreEstado(int32_t e) {
  // The table follows the order of TEstado. Its size is NUM_ESTADOS, so a state added to the enum
  // but not here would compile and leave a null name in the last entry, which the panel would pass
  // to %s.
  static const char* const kNombres[NUM_ESTADOS] = {
      "ST_JUGANDO_PARADO",
      "ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO",
      "ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO",
      "ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO",
      "ST_YENDO_A_PUNTO_DE_CONFINAMIENTO",
      "ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA",
      "ST_HUYENDO_DE_ZONA_PELIGROSA",
      "ST_TIRANDOME_AL_SUELO",
      "ST_ESPERANDO_TIRADO_AL_SUELO",
      "ST_LEVANTANDOME_DEL_SUELO",
      "ST_YENDO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION",
      "ST_JUGANDO_JUNTO_A_MISIONERO_DESPUES_DE_OIR_DISPARO_O_EXPLOSION",
      "ST_CORRIENDO_DESPAVORIDO",
      "ST_CORRIENDO_A_JAPONES_MAS_PROXIMO",
      "ST_DELATANDO_POSICION_DE_ALIADO",
      "ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN",
      "ST_SIENDO_REGANADO",
      "ST_PASANDO_POR_TRANSFER"};
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : "DESCONOCIDO";
}

// A value outside the three kinds, -1 included, gives an empty string and not null, so the result
// can go straight to %s.
const char* CComporNino::NombreCentro(int32_t e) {
  switch (e) {
    case CENTRO_JUEGO_NINO: return "CENTRO_JUEGO_NINO";
    case CENTRO_JUEGO_MISIONERO: return "CENTRO_JUEGO_MISIONERO";
    case CENTRO_JUEGO_COMPANERO_DE_JUEGO: return "CENTRO_JUEGO_COMPANERO_DE_JUEGO";
    default: return "";
  }
}

void CComporNino::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
  char sz[2048];
  int n = 0;
  auto Anade = [&](const char* szFormato, auto... args) {
    // snprintf returns the length the whole text would have had, so n can pass the end of the
    // buffer, after which nothing more is added. With n at 2040, a text of 20 characters keeps 7
    // of them and the terminator, n becomes 2060 and later calls are skipped.
    if (n >= 0 && size_t(n) < sizeof sz) n += std::snprintf(sz + n, sizeof sz - size_t(n), szFormato, args...);
  };
  Anade("%s: %s %s", "Estado", NombreEstado(m_eEstado), "");
  Anade("\nEstado = %d", m_eEstado);
  Anade("\nm_nTipoPuntoDeCentroDeJuego = %s", NombreCentro(m_nTipoPuntoDeCentroDeJuego));
  const struct {
    const char* szFormato;
    const CBicho* p;
  } kUnidades[] = {{"\nDue\xF1o: %s", m_pDueno},
                   {"\nm_pBichoJaponesAlQueVoyAChivarme: %s", m_pBichoJaponesAlQueVoyAChivarme},
                   {"\nm_MsgDelata.pBichoDelator: %s", m_MsgDelata.pBichoDelator},
                   {"\nm_MsgDelata.BichoVistoADelatar.pBicho: %s", m_MsgDelata.BichoVistoADelatar.pBicho},
                   {"\nm_pBichoMuertoQueHeVisto: %s", m_pBichoMuertoQueHeVisto}};
  // The token is read from the unit itself, so an empty reference gets no line.
  for (const auto& u : kUnidades)
    if (u.p) Anade(u.szFormato, u.p->m_szToken);
  Anade("%s", "\n");
  const struct {
    const char* szNombre;
    uint8_t b;
  } kBytes[] = {{"m_bEstoyConMisionero", m_bEstoyConMisionero},
                {"m_bElMisioneroHaDichoQueLosAliadosSonAmigos", m_bElMisioneroHaDichoQueLosAliadosSonAmigos},
                {"m_bEstoyJugando", m_bEstoyJugando},
                {"m_bEstoyEnZonaDeHuida", m_bEstoyEnZonaDeHuida},
                {"m_bVeoMuerto", m_bVeoMuerto},
                {"m_bVeoAliado", m_bVeoAliado},
                {"m_bElJapones_AlQueVoyAChivarme_NoPuedeAtendermeAhora",
                 m_bElJapones_AlQueVoyAChivarme_NoPuedeAtendermeAhora},
                {"m_bCorre", m_bCorre}};
  for (const auto& k : kBytes) Anade("\n%s = %s", k.szNombre, k.b ? "true" : "false");
  Anade("%s", "\n");
  const struct {
    const char* szNombre;
    int32_t i;
  } kCuentas[] = {
      {"m_nTiempo_ST_JUGANDO_PARADO", m_nTiempo_ST_JUGANDO_PARADO},
      {"m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO",
       m_nTiempo_ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO},
      {"m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO",
       m_nTiempo_ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO},
      {"m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA", m_nTiempo_ST_HUYENDO_DE_ZONA_PELIGROSA},
      {"m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN", m_nTiempo_ST_PARADO_ESPERANDO_A_QUE_ME_REGANEN},
      {"m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO", m_nTiempo_ST_ESPERANDO_TIRADO_AL_SUELO},
      {"m_nTiempo_ST_CORRIENDO_DESPAVORIDO", m_nTiempo_ST_CORRIENDO_DESPAVORIDO},
      {"m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO", m_nTiempo_ST_DELATANDO_POSICION_DE_ALIADO}};
  for (const auto& k : kCuentas) Anade("\n%s = %d", k.szNombre, k.i);
  pTraza->AddEntry("ComporNino: ", "GENERAL", sz);
}
