// The door in the saved game, after a load, and its developer panel.
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Unidades/BloqueCampos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/UtilesTransfer.h"


// One routine serves both directions. On a load the whole block is read before the first field
// call and the fields are then taken from it; on a save the fields fill it and Escribe sends it at
// the end. The sequence of calls is therefore the record's layout, and moving, adding or resizing
// one changes what older saves mean.
int32_t C_Puerta::GrabaBloque(bool bGraba, CStreamGrabacarga* pStream) {
  CBloqueCampos b(bGraba, TAM_BLOQUE);
  if (!bGraba && b.Lee(pStream) != 0) return 1;
  b.U8(m_bTieneMarco);
  b.U8(m_bDerribando);
  b.U8(m_bGolpeRecibido);
  b.U8(m_bAnimar);
  b.I32(m_iRadioCharco);
  b.V3(m_vPosCharco);
  b.I32(m_iEstado);
  b.I32(m_iIdZona);
  b.I32(m_iTicks);
  b.U8(m_bEnInterior);
  b.Texto(m_szAbi, sizeof m_szAbi);
  b.Texto(m_szAbiDoble, sizeof m_szAbiDoble);
  b.Texto(m_szCambioMapa, sizeof m_szCambioMapa);
  // These filler bytes hold their place in the layout; without them each later field would be
  // taken three bytes too early.
  b.Relleno(3);
  b.I32(m_iCambioMapa);
  b.I32(m_iAnguloHoja1);
  b.I32(m_iAnguloHoja2);
  b.I32(m_iAnguloAbierta);
  b.I32(m_iAncho);
  b.I32(m_iAlto);
  b.I32(m_iGrosor);
  b.V3(m_vPosGrafico);
  b.V3(m_vPosGraficoDoble);
  for (TVector3& v : m_Marco) b.V3(v);
  b.U8(m_bDoble);
  b.U8(m_bCerraduraForzada);
  b.U8(m_bAbriendo);
  b.U8(m_bAlarmaSonando);
  b.I32(m_iFliAlarma);
  b.I32(m_iTicksAlarma);
  // The alarm's sound id follows the world's requests alone: a load finds the sound under it.
  b.I32(m_iSonidoAlarma);
  b.I32(m_iTicksAbierta);
  b.I32(m_iNumHojas);
  // Tested before Escribe, so a block that fails the check is not written. On a load the members
  // are already overwritten by now, and the caller cleans up through FallaCarga.
  if (!b.Completo()) return 1;
  if (bGraba) return b.Escribe(pStream);
  // Only a load gets here. The count bounds the loops over m_Hojas, so anything but 1 or 2 is
  // replaced from the double flag: a loaded 7 becomes 2 on a double door and 1 on a single one.
  if (m_iNumHojas != 1 && m_iNumHojas != 2) m_iNumHojas = m_bDoble ? 2 : 1;
  return 0;
}

// The stream order is a 4-byte header, the destination sector, a 56-byte block, the sister's and
// the own unit, the recent users and the forcing point. The header is a block of its own because
// the sector reference has to follow it directly.
int32_t C_Puerta::GrabaInfo(bool bGraba, CStreamGrabacarga* pStream) {
  TInfoPuerta& i = m_Info;
  CBloqueCampos cabeza(bGraba, 4);
  if (!bGraba && cabeza.Lee(pStream) != 0) return 1;
  cabeza.U8(i.m_bTieneDestino);
  cabeza.Relleno(3);
  if ((bGraba && cabeza.Escribe(pStream) != 0) || GrabaCargaSector(bGraba, &i.m_pSectorDestino, pStream) != 0) return 1;
  // The 56 bytes are 12 for the destination, 8 for map and angle, 8 flags, 16 for four integers, 5
  // flags, 3 of filler and 4 for the best angle. A new field must keep this sum and the constant
  // in step.
  CBloqueCampos b(bGraba, 56);
  if (!bGraba && b.Lee(pStream) != 0) return 1;
  b.V3(i.m_vDestino);
  b.I32(i.m_iEscenarioDestino);
  b.I32(i.m_iAnguloDestino);
  // The order of this list is the order of the bytes in the save, whatever the order of the
  // members in the struct.
  for (uint8_t* p : {&i.m_bBloqueada, &i.m_bSellada, &i.m_bCandada, &i.m_bCerrada, &i.m_bCerradaConLlave, &i.m_bForzable,
                     &i.m_bSoloAgachado, &i.m_bSoloCanijos})
    b.U8(*p);
  b.I32(i.m_iModoAlEntrar);
  b.I32(i.m_iTipo);
  b.I32(i.m_iAnimAntes);
  b.I32(i.m_iAnimDespues);
  for (uint8_t* p : {&i.m_bTieneMejorAngulo, &i.m_bSePuedeMirar, &i.m_bDerribada, &i.m_bBuscadorNoEncuentra,
                     &i.m_bAlarmarAlForzar})
    b.U8(*p);
  b.Relleno(3);
  b.I32(i.m_iMejorAngulo);
  if (!b.Completo() || (bGraba && b.Escribe(pStream) != 0)) return 1;
  if (GrabaCargaBicho(bGraba, &i.m_pHermana, pStream) != 0 || GrabaCargaBicho(bGraba, &i.m_pPropia, pStream) != 0)
    return 1;
  if (GrabaCargaListaBichos(bGraba, i.m_UsuariosRecientes, pStream) != 0) return 1;
  return GrabaCargaPosicion(bGraba, &i.m_PuntoParaForzar, pStream);
}

int32_t C_Puerta::GrabaListas(bool bGraba, CStreamGrabacarga* pStream) {
  uint32_t n = static_cast<uint32_t>(m_Recientes.size());
  if (GrabaCargaCampo(pStream, bGraba, &n, 4) != 0) return 1;
  if (!bGraba) {
    // The count is checked at 8 bytes an entry before the vector is sized, so a damaged count
    // can't ask for a huge allocation. With 80 bytes left, 10 entries pass and 11 are refused.
    if (n > pStream->DameRestantes() / 8) {
      GLOG("ERR: <C_Puerta> %u usuarios recientes mayor que los datos que quedan\n", n);
      return 1;
    }
    // The entries exist with null units before the loop below fills them, so the same loop can
    // save and load, and a failure halfway leaves no wild pointers.
    m_Recientes.assign(n, TReciente{0, nullptr});
  }
  for (TReciente& r : m_Recientes)
    if (GrabaCargaCampo(pStream, bGraba, &r.iEdad, 4) != 0 || GrabaCargaBicho(bGraba, &r.pBicho, pStream) != 0)
      return 1;
  if (GrabaCargaListaBichos(bGraba, m_Otros, pStream) != 0) return 1;
  return GrabaCargaEventoSonidoRef(bGraba, &m_pSonido, pStream);
}

// Common way out for a failure in either direction. It returns 1 so that grabacarga can release,
// deactivate and report the error in one statement.
int32_t C_Puerta::FallaCarga() {
  LiberaRecientes();
  LiberaVolumenesHojas();
  CComportamiento::Desactiva();
  return 1;
}

int32_t C_Puerta::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    // The door is emptied before anything is read, so nothing of its previous state survives in a
    // member that the record does not reach.
    Desactiva();
    ReiniciaMiembros();
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return FallaCarga();
  // Tested after the base part in both directions, so the record of an inactive door ends here.
  if (!m_bActivo) return 0;
  if (GrabaBloque(bGraba, pStream) != 0 || GrabaInfo(bGraba, pStream) != 0 || GrabaListas(bGraba, pStream) != 0)
    return FallaCarga();
  // Whether a leaf has a record depends on its name and on the double flag, which GrabaBloque has
  // just restored; the leaves can't be read before that block.
  if (m_szAbi[0] && m_Hojas[0].Serializa(bGraba, pStream) != 0) return FallaCarga();
  if (m_bDoble && m_szAbiDoble[0] && m_Hojas[1].Serializa(bGraba, pStream) != 0) return FallaCarga();
  CBloqueCampos antiguos(bGraba, 20);
  if (!bGraba && antiguos.Lee(pStream) != 0) return FallaCarga();
  for (int32_t& v : m_ParametrosAntiguos) antiguos.I32(v);
  if (bGraba && antiguos.Escribe(pStream) != 0) return FallaCarga();
  return 0;
}

// Rebuilds what the stream holds only as ids or unit references: the links from the unit, the
// zone, the sister's behaviour and the leaf volumes. It relies on the sister unit already having
// its behaviour.
void C_Puerta::PostCarga() {
  if (!m_pBicho) return;
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  m_pBicho->m_pInfoEspecial = &m_Info;
  if (HojasListas()) {
    ColocaHojas();
    // Only a closed door whose lock was never forced stays unclipped, the same rule RunMovimiento
    // applies when a door finishes closing.
    if (m_iEstado != CERRADA || m_bCerraduraForzada) RecortaHojas(true);
  }
  m_pZona = nullptr;
  // A negative id means no zone. An unknown one is logged and leaves the pointer null, which the
  // zone searches treat as nobody there.
  if (g_pMundo && m_iIdZona >= 0) {
    m_pZona = g_pMundo->GetZonaPuerta(static_cast<uint32_t>(m_iIdZona));
    if (!m_pZona) GLOG("ERR: <C_Puerta> %s: no se encuentra su zona %d\n", m_pBicho->m_szToken, m_iIdZona);
  }
  // Null when there is no sister or her behaviour is not a door; Run and RunEstado test for it
  // before moving her.
  m_pComporHermana = m_Info.m_pHermana ? dynamic_cast<C_Puerta*>(m_Info.m_pHermana->m_pComportamiento) : nullptr;
  CreaVolumenesHojas();
  // A sounding alarm plays on for the ticks it had left: its physical sound came back with the
  // world's sounds under its saved id, and its logical one too unless it was lost.
  if (m_bAlarmaSonando && m_Info.m_bAlarmarAlForzar && !m_pSonido)
    m_pSonido = CreaSonidoLogicoContinuo(static_cast<uint32_t>(m_iFliAlarma), m_pBicho->m_Pos.vPos,
                                         m_pBicho->m_Pos.pSector, m_pBicho);
}

// ---- Developer panel ----

void C_Puerta::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string recientes;
  for (const TReciente& r : m_Recientes) {
    recientes += "\t\t";
    recientes += r.pBicho ? r.pBicho->m_szToken : "";
    recientes += "\n";
  }
  if (m_Recientes.empty()) recientes = "No hay bichos\n";
  // The accented letter is one byte, 0xED in Latin-1, written as an escape so that it does not
  // depend on the encoding of the source.
  const auto si = [](uint8_t b) { return b ? "S\xED" : "No"; };
  const TInfoPuerta& i = m_Info;
  const char* szModo = i.m_iModoAlEntrar == 1 ? "ANDAR" : (i.m_iModoAlEntrar == 2 ? "BUCEAR" : "No cambia el modo");
  static constexpr const char* kTipos[] = {"PUERTA", "TRAMPILLA SUBMARINA", "PASO_ENTRE_INTERIORES", "AGUJERO"};
  // The type is clamped to the four names: -1 shows as PUERTA and 9 as AGUJERO, so an odd value
  // can't index past the table.
  const char* szTipo = kTipos[i.m_iTipo < 0 ? 0 : (i.m_iTipo > 3 ? 3 : i.m_iTipo)];
  const TDescriptorPos& f = i.m_PuntoParaForzar;
  // Sector and map show as -1 when the point has no sector or the world service is not set.
  const int32_t iSec = f.pSector && g_ServiciosGrabacarga.pMundo ? g_ServiciosGrabacarga.pMundo->NumeroSector(f.pSector) : -1;
  const int32_t iEsc =
      f.pSector && g_ServiciosGrabacarga.pMundo ? g_ServiciosGrabacarga.pMundo->IndiceMapaDeSector(f.pSector) : -1;
  char szCuerpo[2048];
  // snprintf cuts the text at the buffer's size. The recent users come first, so a very long list
  // pushes out the last fields instead of overrunning the buffer.
  std::snprintf(szCuerpo, sizeof szCuerpo,
                "%s\nBloqueado:         %s\nPos. destino:      %d %d %d\nEsc. destino:      %d\nAng. destino:      "
                "%d\nSellada:           %s\nCandada:           %s\nCerrada con llave: %s\nForzable:          "
                "%s\nS\xF3lo agachados:    %s\nS\xF3lo canijos:      %s\nModo al entrar:    %s\nTipo de puerta:    "
                "%s\nHermano:           %s\nEstado:            %s\nPuntoParaForzar:   %.3f,%.3f,%.3f (Sec = %d, Esc = %d)\n",
                recientes.c_str(), i.EstaBloqueada() ? "SI" : "NO", det::to_int32(i.m_vDestino.x),
                det::to_int32(i.m_vDestino.y), det::to_int32(i.m_vDestino.z), i.m_iEscenarioDestino,
                det::to_int32(det::degrees_from_angle(static_cast<uint32_t>(i.m_iAnguloDestino))), si(i.m_bSellada),
                si(i.m_bCandada), si(i.m_bCerradaConLlave), si(i.m_bForzable), si(i.m_bSoloAgachado),
                si(i.m_bSoloCanijos), szModo, szTipo, i.m_pHermana ? i.m_pHermana->m_szToken : "NO TIENE",
                i.m_bCerrada ? "Cerrada" : "Abierta", static_cast<double>(f.vPos.x), static_cast<double>(f.vPos.y),
                static_cast<double>(f.vPos.z), iSec, iEsc);
  pTraza->AddEntry("TRANSFER: ", "Bichos recientes...", szCuerpo);
}
