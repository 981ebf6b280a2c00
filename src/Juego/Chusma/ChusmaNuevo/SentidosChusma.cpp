// The crowd senses' state and section.
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"

#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

void C_SentidosChusma::Limpia() {
  CBicho* pBicho = m_pBicho;
  *this = C_SentidosChusma{};
  m_pBicho = pBicho;
  m_Evento.Limpia();
}

void C_SentidosChusma::Run(int32_t iValor) {
  m_uValor = uint32_t(iValor);
  // A collision is news for one tick only.
  m_bColision = m_pColision ? 1 : 0;
  m_pColision = nullptr;
}

void C_SentidosChusma::ReportaAtacante(const TDescriptorPos& pos, CBicho* pAtacante) {
  m_PosAtacante = pos;
  m_pAtacante = pAtacante;
  m_bAtacado = 1;
}

int32_t C_SentidosChusma::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  const int32_t g = bGraba ? 1 : 0;
  c.U32(m_uValor);
  if (!c.Bien() || m_Evento.grabacarga(bGraba, pStream) != 0 || GrabaCargaPosicion(g, &m_PosAtacante, pStream) != 0)
    return 1;
  c.Byte(m_bAtacado);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pAtacante, pStream) != 0) return 1;
  c.Byte(m_bReacciona);
  c.Byte(m_bBazooka);
  c.Byte(m_bColision);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pColision, pStream) != 0) return 1;
  c.Byte(m_bVistaGlobal);
  c.Byte(m_abReservados[0]);
  c.Byte(m_abReservados[1]);
  return c.Bien() ? 0 : 1;
}
