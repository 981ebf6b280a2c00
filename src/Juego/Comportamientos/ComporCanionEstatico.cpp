#include "Juego/Comportamientos/ComporCanionEstatico.h"

#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

int32_t ComporCanionEstatico::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_Info.SetTipo(TInfoVehiculo::CANION_ESTATICO);
  m_Info.SetPropietario(m_pBicho);
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VEHICULO, &m_Info);
  return 0;
}

void ComporCanionEstatico::Desliga() {
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
}

void ComporCanionEstatico::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho || !iParam) return;
  switch (iMensaje) {
    case MSG_COPILOTO_GIRA_CANION:
      // The record's first word is the angle; the second (a speed) waits for the real gun.
      m_pBicho->m_aAngulo = *reinterpret_cast<const uint32_t*>(iParam);
      m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
      break;
    case MSG_COPILOTO_DISPARA_PUNTO:
      m_UltimoPunto = *reinterpret_cast<const TDescriptorPos*>(iParam);
      ++m_iDisparos;
      break;
    default: break;  // MSG_COPILOTO_PARA_CANION: it never turns for more than the message
  }
}

int32_t ComporCanionEstatico::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCanionEstatico", {INFO_ESPECIAL_VEHICULO, &m_Info, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_iDisparos = 0;
        m_UltimoPunto = {{0.0f, 0.0f, 0.0f}, nullptr};
      },
      [&](bool g) {
        if (GrabaCargaI32(g, m_iDisparos, p) != 0) return 1;
        return GrabaCargaPosicion(g ? 1 : 0, &m_UltimoPunto, p) != 0 ? 1 : 0;
      });
}
