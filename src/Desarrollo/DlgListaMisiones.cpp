/*
 * Fills a list box with the campaign's missions and starts the one selected. The list is built
 * once, in Crea, and its row number is the only link back to the campaign: Arranca uses the
 * selected row directly as the mission index. So the rows must stay unsorted and none may be
 * skipped while filling.
 */
#include "Desarrollo/DlgListaMisiones.h"

#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/GestorPartidas.h"

namespace {

void RegistraPlantillaMisiones() {
  // The template is registered once and outlives the dialog, so a second opening finds it and
  // leaves here.
  if (BuscaPlantillaDialogo(CDlgListaMisiones::PLANTILLA)) return;
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Misiones";
  p.iAncho = 502, p.iAlto = 268;  // 335 x 165 dialog units
  p.controles = {{CDlgListaMisiones::ID_LISTA, T::lista, "", {8, 8, 486, 216}},
                 {CDlgListaMisiones::ID_ARRANCAR, T::boton, "Arrancar", {394, 232, 100, 26}, EST_POR_DEFECTO}};
  RegistraPlantillaDialogo(CDlgListaMisiones::PLANTILLA, std::move(p));
}

}  // namespace

bool CDlgListaMisiones::Crea() {
  RegistraPlantillaMisiones();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  for (int32_t i = 0; g_pCampaign && i < g_pCampaign->GetNumMisiones(); ++i)
    ListAdd(ID_LISTA, g_pCampaign->GetMision(i)->sNombre.c_str());
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  SetNombre(TOKEN);
  return EstaCreado();
}

void CDlgListaMisiones::Arranca() {
  const int32_t i = ListGetCurSel(ID_LISTA);
  // ListGetCurSel gives a negative row when nothing is selected, as with an empty campaign; m is
  // then null and the dialog just ends.
  const TMisionCampaign* m = g_pCampaign && i >= 0 ? g_pCampaign->GetMision(i) : nullptr;
  if (m && g_pGestorPartidas) {
    // The mission has to be set before ArrancaMision, which takes no argument.
    g_pGestorPartidas->SetMision(m->sDirectorio.c_str(), m->sNombre.c_str());
    g_pGestorPartidas->ArrancaMision();
  }
  Termina(0);
}

int CDlgListaMisiones::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  if ((iId == ID_ARRANCAR && iCodigo == BN_CLICKED) || (iId == ID_LISTA && iCodigo == LBN_DBLCLK)) {
    Arranca();
    return 1;
  }
  return 0;
}
