// The squad member's two inventory orders: an object handed from one inventory to another, and
// an object moved to another cell of its inventory.
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/ServiciosUnidades.h"

namespace {

CBicho* Unidad(IBicho* p) { return dynamic_cast<CBicho*>(p); }

bool PartidaRed() {
  int32_t iBando = 0;
  bool bVersus = false;
  return g_ServiciosUnidades.fnPartidaRed && g_ServiciosUnidades.fnPartidaRed(iBando, bVersus);
}

}  // namespace

// The union: destination, source, object, cell x and y, orientation.
void CComporUsuario::PasaObjeto(const TOrdenUsuario& orden) {
  const auto& f = orden.u.InfoObjeto;
  CBicho* pDestino = Unidad(f.apBicho[0]);
  CBicho* pOrigen = Unidad(f.apBicho[1]);
  CBicho* pObjeto = Unidad(f.apBicho[2]);
  if (!pObjeto) return;
  pObjeto->MarcaEnContenedor(false);
  if (!pOrigen || !pDestino || !CompruebaHuecoInventario(orden)) return;
  // A refused move leaves the object where it was: nobody is told of it.
  if (!pOrigen->TransfiereA(pObjeto, pDestino, f.aiValores[0], f.aiValores[1], f.b)) return;
  if (pDestino != m_pBicho) {
    pObjeto->MarcaEnContenedor(false);
    pDestino->RecibeMensaje(MSG_TE_PONGO_BICHO, reinterpret_cast<intptr_t>(pObjeto));
    return;
  }
  pOrigen->RecibeMensaje(MSG_TE_QUITO_BICHO, reinterpret_cast<intptr_t>(pObjeto));
  TomaObjeto(pObjeto);
}

// The union: owner, object, cell x and y, orientation.
void CComporUsuario::ColocaObjeto(const TOrdenUsuario& orden) {
  const auto& f = orden.u.InfoObjeto;
  CBicho* pDueno = Unidad(f.apBicho[0]);
  CBicho* pObjeto = Unidad(f.apBicho[1]);
  if (!pObjeto) return;
  pObjeto->MarcaEnContenedor(false);
  if (pDueno && CompruebaHuecoInventario(orden)) pDueno->ColocaEnCuadricula(pObjeto, f.aiValores[0], f.aiValores[1], f.b);
}

// A negative cell lies off every grid, whoever sent the order. Outside network play the interface
// has checked the cell already (one object in the way is its swap); in one, the order may be a
// tick late and is checked against the destination's grid as it is now, where a place another
// object holds is refused.
bool CComporUsuario::CompruebaHuecoInventario(const TOrdenUsuario& orden) const {
  const auto& f = orden.u.InfoObjeto;
  if (f.aiValores[0] < 0 || f.aiValores[1] < 0) return false;
  if (!PartidaRed()) return true;
  if (!m_pBicho->m_pCuadricula) return false;
  const bool bPasa = orden.eVerbo == V_PASA_OBJETO;
  const CBicho* pDestino = Unidad(f.apBicho[0]);
  const CBicho* pObjeto = Unidad(f.apBicho[bPasa ? 2 : 1]);
  const TInfoObjeto* pBloqueo = nullptr;
  return pDestino && pDestino->m_pCuadricula &&
         pDestino->m_pCuadricula->CabeEn(pObjeto, f.aiValores[0], f.aiValores[1], f.b != 0, pBloqueo) && !pBloqueo;
}
