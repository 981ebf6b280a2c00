// The window in the saved game and its developer panel.
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Unidades/BloqueCampos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// A block of plain fields written or read whole.
template <class F>
int32_t Bloque(bool bGraba, size_t n, CStreamGrabacarga* pStream, F campos) {
  // The same campos runs in both directions, so one list of fields fixes the layout for save and
  // load. A load fills the buffer before campos hands out the values; a save sends it on only
  // after campos has filled it.
  CBloqueCampos b(bGraba, n);
  if (!bGraba && b.Lee(pStream) != 0) return 1;
  campos(b);
  // A block that campos leaves incomplete fails here, before a save writes anything, so n has to
  // change together with the list of fields.
  if (!b.Completo()) return 1;
  return bGraba ? b.Escribe(pStream) : 0;
}

}  // namespace

// The sizes add up to TAM_BLOQUE: 70 + 70 for the two names, 5 flag bytes, 3 of padding and three
// 4-byte integers make 160.
int32_t C_Ventana::GrabaBloque(bool bGraba, CStreamGrabacarga* pStream) {
  return Bloque(bGraba, TAM_BLOQUE, pStream, [this](CBloqueCampos& b) {
    b.Texto(m_szCable, sizeof m_szCable);
    b.Texto(m_szCanalon, sizeof m_szCanalon);
    for (uint8_t* p : {&m_bClonar, &m_bMirarDesdeClon, &m_bColarseDesdeClon, &m_bEnListaVisi, &m_bSacarDeVisi}) b.U8(*p);
    b.Relleno(3);
    b.I32(m_iTicksInteresante);
    b.I32(m_iTicksInteresanteMax);
    b.I32(m_iMejorAnguloClon);
  });
}

// Blocks of plain fields alternate with references to sectors, cables and units, which go through
// their own helpers. The order of the calls is the stored format, and the || chains stop at the
// first failure.
int32_t C_Ventana::GrabaInfo(bool bGraba, CStreamGrabacarga* pStream) {
  TInfoVentana& i = m_Info;
  const auto sector = [&](CSector*& p) { return GrabaCargaSector(bGraba, &p, pStream) != 0; };
  const auto pos = [&](TDescriptorPos& p) { return GrabaCargaPosicion(bGraba, &p, pStream) != 0; };
  const auto i32 = [&](int32_t& v) {
    return Bloque(bGraba, 4, pStream, [&](CBloqueCampos& b) { b.I32(v); }) != 0;
  };
  if (Bloque(bGraba, 64, pStream, [&](CBloqueCampos& b) {
        b.U8(i.m_bSinPasa);
        b.U8(i.m_bTieneDestino);
        // The uses travel as two bytes, low one first, and are joined again afterwards. A load
        // thus takes the stored value and a save rebuilds the one it had: 9 (look and jump with
        // impulse) gives lo 9 and hi 0, then 9 again.
        uint32_t u = i.m_wUsos;  // the 16-bit word and the two bytes after it
        uint8_t lo = static_cast<uint8_t>(u), hi = static_cast<uint8_t>(u >> 8);
        b.U8(lo);
        b.U8(hi);
        i.m_wUsos = static_cast<uint16_t>(lo | (hi << 8));
        b.U8(i.m_bPrincipal);
        b.U8(i.m_bTieneMarco);
        b.Relleno(2);
        b.F32(i.m_fAlturaMarco);
        b.V3(i.m_vMarcoP1);
        b.V3(i.m_vMarcoP2);
        b.U8(i.m_bTienePosAsomado);
        b.Relleno(3);
        b.V3(i.m_vPosAsomado);
        b.V3(i.m_vPosCanalon);
      }) != 0 ||
      sector(i.m_pSectorCanalon))
    return 1;
  if (Bloque(bGraba, 28, pStream, [&](CBloqueCampos& b) {
        b.I32(i.m_bTieneEmpiezaSalto);
        b.V3(i.m_vEmpiezaSalto);
        b.V3(i.m_vSalto);
      }) != 0 ||
      sector(i.m_pSectorSalto) || Bloque(bGraba, 12, pStream, [&](CBloqueCampos& b) { b.V3(i.m_vAterrizaje); }) != 0 ||
      sector(i.m_pSectorAterrizaje))
    return 1;
  if (GrabaCargaCableRef(bGraba, &i.m_pCable, pStream) != 0 || GrabaCargaCableRef(bGraba, &i.m_pCanalon, pStream) != 0)
    return 1;
  if (GrabaCargaCampo(pStream, bGraba, &i.m_bPuedeDesenrollarEscala, 1) != 0 || pos(i.m_EscalaFuera) ||
      GrabaCargaBicho(bGraba, &i.m_pEscala, pStream) != 0 || pos(i.m_EscalaPie) || i32(i.m_iAnguloEscala) ||
      pos(i.m_EscalaMarco) || i32(i.m_iAnguloEscalaInverso) || sector(i.m_pSectorDestino))
    return 1;
  // The 60 bytes are 12 + 4 + 4, then 6 flags, 2 of padding, 4 for the best angle, 24 for the
  // facade points and 4 for the facade id.
  if (Bloque(bGraba, 60, pStream, [&](CBloqueCampos& b) {
        b.V3(i.m_vDestino);
        b.I32(i.m_iEscenarioDestino);
        b.I32(i.m_iAnguloDestino);
        for (uint8_t* p : {&i.m_bBloqueada, &i.m_bColarse, &i.m_bSinDummy, &i.m_bSoloCanijos, &i.m_bSellada,
                           &i.m_bTieneMejorAngulo})
          b.U8(*p);
        b.Relleno(2);
        b.I32(i.m_iMejorAngulo);
        b.V3(i.m_vPuntoFachada1);
        b.V3(i.m_vPuntoFachada2);
        b.I32(i.m_iFachada);
      }) != 0)
    return 1;
  if (GrabaCargaBicho(bGraba, &i.m_pHermana, pStream) != 0 || GrabaCargaBicho(bGraba, &i.m_pPropia, pStream) != 0)
    return 1;
  return GrabaCargaListaBichos(bGraba, i.m_UsuariosRecientes, pStream);
}

int32_t C_Ventana::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Members are reset before the base reads, since the early return for an inactive window would
  // otherwise leave the old ones in place.
  if (!bGraba) ReiniciaMiembros();
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) {
    // The base version is named explicitly: this class overrides Desactiva() with an empty body,
    // so a plain call would do nothing.
    CComportamiento::Desactiva();
    return 1;
  }
  // An inactive window adds nothing to the stream after the base's data.
  if (!m_bActivo) return 0;
  bool bFallo = GrabaBloque(bGraba, pStream) != 0;
  if (!bFallo) {
    uint32_t n = static_cast<uint32_t>(m_Recientes.size());
    bFallo = GrabaCargaCampo(pStream, bGraba, &n, 4) != 0;
    if (!bFallo && !bGraba) {
      // The count sizes an allocation, so it is first checked against the bytes left, at 8 a
      // record: with 80 left, 10 is accepted and 11 refused.
      if (n > pStream->DameRestantes() / 8) {
        GLOG("ERR: <C_Ventana> %u usuarios recientes mayor que los datos que quedan\n", n);
        bFallo = true;
      } else {
        // Blank records let the loop below serve both directions.
        m_Recientes.assign(n, TReciente{0, nullptr});
      }
    }
    for (size_t k = 0; !bFallo && k < m_Recientes.size(); ++k)
      bFallo = GrabaCargaCampo(pStream, bGraba, &m_Recientes[k].iEdad, 4) != 0 ||
               GrabaCargaBicho(bGraba, &m_Recientes[k].pBicho, pStream) != 0;
  }
  if (!bFallo) bFallo = GrabaInfo(bGraba, pStream) != 0;
  if (bFallo) {
    CComportamiento::Desactiva();
    return 1;
  }
  return 0;
}

void C_Ventana::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const auto si = [](bool b) { return b ? "S\xED" : "No"; };
  const TInfoVentana& i = m_Info;
  IMundoGrabacarga* m = g_ServiciosGrabacarga.pMundo;
  const char* szCable = i.m_pCable && m ? m->NombreCable(i.m_pCable) : "No tiene cable";
  const char* szCanalon = i.m_pCanalon && m ? m->NombreCable(i.m_pCanalon) : "No tiene canal\xF3n";
  // Only a secondary window, such as the clone, can show a facade here; a principal one shows "No"
  // whatever m_iFachada holds.
  const bool bFachada = !i.m_bPrincipal && i.GetFachada() != nullptr;
  char szCuerpo[1024];
  std::snprintf(szCuerpo, sizeof szCuerpo,
                "Bloqueada:  %s\nSellada:    %s\nDe mirar:   %s\nDe pasar:   %s\nDe saltar:  %s\nDe Colarse: "
                "%s\nHermana:    %s\nCable:      %s\nCanal\xF3n:    %s\nFachada:    %s\nS\xF3lo canijos:      %s\nSalto con "
                "impulso: %s\nInteresante para granadero: %s",
                si(i.EstaBloqueada()), si(i.m_bSellada), si(i.TieneUso(USO_MIRAR)), si(i.TieneUso(USO_PASAR)),
                si(i.TieneUso(USO_SALTAR)), si(i.m_bColarse), i.m_pHermana ? i.m_pHermana->m_szToken : "No tiene hermana",
                szCable, szCanalon, si(bFachada), si(i.m_bSoloCanijos), si(i.TieneUso(USO_SALTO_IMPULSO)),
                si(m_pBicho && (m_pBicho->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO)));
  pTraza->AddEntry("VENTANA: ", "Bichos recientes...", szCuerpo);
}
